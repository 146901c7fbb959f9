// WorkSpace: the one class through which hosts use the workspace engine
// ("BVCGExtLib5.WorkSpace"). It holds the settings of one code-generation workspace, the
// two property sets that scripts see, the template, data-source and output managers, the
// add-ins, the dirty flag and the script runner a build uses.
//
//   auto ws = MakePtr<WorkSpace>();
//   ws->Init(templateTree, outputTree);
//   ws->OpenWorkspace("/home/me/gen/Project.gws");
//   ws->ExecuteScript();          // reports through ws->Events
//
// Folder paths (TemplatePath, OutputPath) keep a trailing "/"; names are appended to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "codegen/script/property_map.h"
#include "codegen/script/script_runner.h"
#include "codegen/template/template_file.h"
#include "codegen/workspace/addin_manager.h"
#include "codegen/workspace/file_managers.h"
#include "codegen/workspace/tree_ctrl.h"
#include "codegen/workspace/workspace_events.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/events.h"
#include "platform/ui/tree_view.h"

namespace bv::workspace {

// Error numbers of the workspace.
inline constexpr int32_t kNoStartFile = 100;         // a build without a start template
inline constexpr int32_t kUserCancelledClose = 21002;
inline constexpr int32_t kNoWorkspaceFolder = 21006;
// The highest workspace file version this library reads and the one it writes.
inline constexpr int32_t kWorkspaceVersion = 2;

// The template column of a script error at `errorColumn` of a compiled line that starts
// at `lineColumn` of its template: an expression line (isAutoOutput) lost the output
// directive and "(" in front; a column that falls inside them is the line's start.
int32_t MapErrorColumn(int32_t errorColumn, int32_t lineColumn, bool isAutoOutput, std::size_t directiveLength);

// A file's last-write time (seconds and nanoseconds) and size.
struct FileStamp {
    int64_t seconds = 0, nanoseconds = 0, size = 0;
    bool operator==(const FileStamp&) const = default;
};

class WorkSpace : public com::DispatchImpl<WorkSpace>,
                  private script::ScriptRunnerEvents,
                  private ui::TreeViewEvents {
public:
    static const com::DispatchTable<WorkSpace>& Table();
    WorkSpace();
    ~WorkSpace() override;

    com::EventSource<WorkSpaceEvents> Events;

    // Settings.
    bool UseOptionExplicit() const noexcept { return useOptionExplicit_; }
    void SetUseOptionExplicit(bool v) noexcept { useOptionExplicit_ = v; }
    const Ptr<script::PropertyStringCol>& PersistantProperties();
    const Ptr<script::PropertyMap>& StaticProperties();
    const std::string& WorkspaceName() const noexcept { return workspaceName_; }
    void SetWorkspaceName(const std::string& v) { workspaceName_ = v; }
    const std::string& Filename() const noexcept { return filename_; }
    void SetFilename(const std::string& v) { filename_ = v; }
    // The folder of Filename, without a trailing "/"; 21006 when it has none.
    std::string WorkspacePath() const;
    bool IsDirty() const noexcept { return dirty_; }
    // Sets the dirty flag and raises OnChanged, also when it was set.
    void SetDirty() { SetDirtyFlag(true); }
    // The library's own way to set the flag to a value; raises OnChanged.
    void SetDirtyFlag(bool dirty);
    const std::string& ScriptStartTag() const noexcept { return startTag_; }
    void SetScriptStartTag(const std::string& v);
    const std::string& ScriptEndTag() const noexcept { return endTag_; }
    void SetScriptEndTag(const std::string& v);
    int32_t ScriptLanguage() const noexcept { return language_; }
    void SetScriptLanguage(int32_t v);
    const std::string& TemplatePath() const noexcept { return templatePath_; }
    void SetTemplatePath(const std::string& v);
    const std::string& OutputPath() const noexcept { return outputPath_; }
    void SetOutputPath(const std::string& v);
    bool Encrypted() const noexcept { return encrypted_; }
    void SetEncrypted(bool v) noexcept { encrypted_ = v; }

    // Takes the host's two tree views, empties them, adds the "Workspace" base nodes and
    // makes new managers.
    void Init(const Ptr<ui::TreeView>& tvTemplate, const Ptr<ui::TreeView>& tvOutput);

    // Open, save and close (workspace_file.cpp).
    bool OpenWorkspace(const std::string& fn = {});
    bool SaveWorkspace();
    bool CloseWorkspace(bool bDontSave = false);

    // The build (build_driver.cpp).
    void ExecuteScript() { ExecuteScriptEx(); }
    void ExecuteScriptEx(const com::Variant& frmParent = com::Variant::Missing());
    // Run after each template's OnCheckForCancel so that a host's window messages (a
    // Cancel button) are processed; none by default.
    void SetMessagePump(std::function<void()> pump) { messagePump_ = std::move(pump); }
    const Ptr<script::ScriptRunner>& Runner() const noexcept { return runner_; }

    // Add-ins (addin_manager.cpp).
    void RemoveAddinManager(const std::string& sAddinProgID);
    Ptr<AddinManager> AddAddinManager(const std::string& sAddinProgID);
    Ptr<AddinManager> GetAddinManager(const std::string& sAddinProgID);
    const Ptr<AddinManagerCol>& AddinManagers();

    const Ptr<DataSourceManager>& GetDataSourceManager() const noexcept { return dataSources_; }
    const Ptr<TemplateFileManager>& GetTemplateManager() const noexcept { return templates_; }
    const Ptr<OutputFileManager>& GetOutputFileManager() const noexcept { return outputs_; }

    // Requests passed to the host.
    void ReloadDocument(const std::string& sFilename);
    void OpenDoument(const std::string& sFilename);
    void ShowWorkspaceProperties();

    // The tree controls, made on first use.
    const Ptr<TreeCtrl>& WorkspaceTree();
    const Ptr<TreeCtrl>& OutputTree();

private:
    // Runner events.
    void CompileScript(const std::string& sScriptFileName, const std::string& sOutputFileName,
                       std::string& sCompiledScript, bool& bCancel, std::string& sErrorText) override;
    void OutputComplete(const std::string& sFileName, const std::string& sScriptOuput,
                        std::string& sErrorText) override;
    void DebugOutput(const std::string& strOutput) override;
    // Tree view events: the folder pictures.
    void OnExpand(ui::TreeViewNode& node) override;
    void OnCollapse(ui::TreeViewNode& node) override;

    Ptr<tmpl::TemplateFile> CompileTemplate(const std::string& name) const;
    void MapErrorToTemplate(script::ScriptError& e) const;
    bool IsOutputUnchanged(const std::string& name, const std::string& text) const;
    void DetachTrees();

    bool dirty_ = true;
    bool useOptionExplicit_ = true;
    std::string filename_, workspaceName_;
    Ptr<script::PropertyStringCol> persistant_;
    Ptr<script::PropertyMap> static_;
    Ptr<TreeCtrl> workspaceTree_, outputTree_;
    Ptr<ui::TreeView> tvTemplate_, tvOutput_;
    std::string startTag_ = "<%", endTag_ = "%>";
    int32_t language_ = 0;
    std::string templatePath_ = "./", outputPath_ = "./";
    bool encrypted_ = false;
    Ptr<TemplateFileManager> templates_;
    Ptr<OutputFileManager> outputs_;
    Ptr<DataSourceManager> dataSources_;
    Ptr<AddinManagerCol> addins_;
    Ptr<script::ScriptRunner> runner_;
    std::function<void()> messagePump_;

    // The compiled-script cache of the running build, by template name: the script and
    // the template file's stamp when it was compiled. Kept in memory only, emptied before
    // and after a build.
    struct CachedScript {
        std::string script;
        FileStamp stamp;
    };
    std::map<std::string, CachedScript> compiled_;
};

// Registers "BVCGExtLib5.WorkSpace" with the ClassRegistry.
void RegisterExtLibClasses();

}  // namespace bv::workspace
