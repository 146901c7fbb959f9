/*
 * Holds the workspace's settings and connects the host, the tree views, the managers and the
 * script runner. The constructor attaches to the runner; Init attaches to the tree views, builds
 * the base nodes and then makes the managers on top of them. Until Init has run, the manager
 * getters return null. Most changes of a setting go through SetDirtyFlag, which tells the host,
 * and the request methods only raise an event for the host to act on. The destructor undoes the
 * attachments, since the runner, trees and managers are shared objects that can live on.
 */
#include "codegen/workspace/workspace.h"

#include <utility>

#include "common/file_helpers.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/ui/headless_tree_view.h"

namespace bv::workspace {

// The names are what late-bound callers use, so their spelling has to stay, "OpenDoument" and
// "PersistantProperties" included. A member pointer carries no default arguments; Optional(1) is
// therefore given for the methods whose last argument has a default in the class.
const com::DispatchTable<WorkSpace>& WorkSpace::Table() {
    // Built on the first call and shared by all instances.
    static const com::DispatchTable<WorkSpace> t =
        com::DispatchTable<WorkSpace>("WorkSpace")
            .Put("UseOptionExplicit", &WorkSpace::SetUseOptionExplicit)
            .Get("UseOptionExplicit", &WorkSpace::UseOptionExplicit)
            .Get("PersistantProperties", &WorkSpace::PersistantProperties)
            .Get("StaticProperties", &WorkSpace::StaticProperties)
            .Put("WorkspaceName", &WorkSpace::SetWorkspaceName)
            .Get("WorkspaceName", &WorkSpace::WorkspaceName)
            .Put("Filename", &WorkSpace::SetFilename)
            .Get("Filename", &WorkSpace::Filename)
            .Get("WorkspacePath", &WorkSpace::WorkspacePath)
            .Get("IsDirty", &WorkSpace::IsDirty)
            .Method("SetDirty", &WorkSpace::SetDirty)
            .Put("ScriptStartTag", &WorkSpace::SetScriptStartTag)
            .Get("ScriptStartTag", &WorkSpace::ScriptStartTag)
            .Put("ScriptEndTag", &WorkSpace::SetScriptEndTag)
            .Get("ScriptEndTag", &WorkSpace::ScriptEndTag)
            .Put("ScriptLanguage", &WorkSpace::SetScriptLanguage)
            .Get("ScriptLanguage", &WorkSpace::ScriptLanguage)
            .Put("TemplatePath", &WorkSpace::SetTemplatePath)
            .Get("TemplatePath", &WorkSpace::TemplatePath)
            .Put("OutputPath", &WorkSpace::SetOutputPath)
            .Get("OutputPath", &WorkSpace::OutputPath)
            .Put("Encrypted", &WorkSpace::SetEncrypted)
            .Get("Encrypted", &WorkSpace::Encrypted)
            .Method("Init", &WorkSpace::Init)
            .Method("OpenWorkspace", &WorkSpace::OpenWorkspace, com::Optional(1))
            .Method("ReloadDocument", &WorkSpace::ReloadDocument)
            .Method("SaveWorkspace", &WorkSpace::SaveWorkspace)
            .Method("CloseWorkspace", &WorkSpace::CloseWorkspace, com::Optional(1))
            .Method("ExecuteScript", &WorkSpace::ExecuteScript)
            .Method("ExecuteScriptEx", &WorkSpace::ExecuteScriptEx, com::Optional(1))
            .Method("RemoveAddinManager", &WorkSpace::RemoveAddinManager)
            .Method("AddAddinManager", &WorkSpace::AddAddinManager)
            .Get("AddinManager", &WorkSpace::GetAddinManager)
            .Get("DataSourceManager", &WorkSpace::GetDataSourceManager)
            .Get("TemplateManager", &WorkSpace::GetTemplateManager)
            .Get("OutputFileManager", &WorkSpace::GetOutputFileManager)
            .Get("AddinManagers", &WorkSpace::AddinManagers)
            .Method("OpenDoument", &WorkSpace::OpenDoument)
            .Method("ShowWorkspaceProperties", &WorkSpace::ShowWorkspaceProperties);
    return t;
}

WorkSpace::WorkSpace() : runner_(com::MakePtr<script::ScriptRunner>()) {
    runner_->Events.Attach(this);
}

WorkSpace::~WorkSpace() {
    // Runner() hands the runner out, so it may outlive this object and must not keep a pointer to
    // it.
    runner_->Events.Detach(this);
    DetachTrees();
    // A late-bound caller may hold a manager longer than the workspace.
    if (templates_) templates_->Detach();
    if (dataSources_) dataSources_->Detach();
    if (outputs_) outputs_->Detach();
}

// Either view is null before the first Init. Init calls this before it replaces the views, so that
// a view given twice does not hold this sink twice.
void WorkSpace::DetachTrees() {
    if (tvTemplate_) tvTemplate_->Events.Detach(this);
    if (tvOutput_) tvOutput_->Events.Detach(this);
}

// Made on first use, so the result is never null, even before Init.
const Ptr<script::PropertyStringCol>& WorkSpace::PersistantProperties() {
    if (!persistant_) persistant_ = com::MakePtr<script::PropertyStringCol>();
    return persistant_;
}

const Ptr<script::PropertyMap>& WorkSpace::StaticProperties() {
    if (!static_) static_ = com::MakePtr<script::PropertyMap>();
    return static_;
}

// For "/home/me/gen/Project.gws" the result is "/home/me/gen". The error is raised when the name
// cannot be split, as with a workspace that has no file name yet.
std::string WorkSpace::WorkspacePath() const {
    std::string folder;
    if (!FileHelpers::SplitFilePath(filename_, folder))
        throw com::ComError(kNoWorkspaceFolder, "Workspace.Path",
                            "Failed to get the path from the workspace filename [" + filename_ + "]");
    return folder;
}

void WorkSpace::SetDirtyFlag(bool dirty) {
    // Set before the raise, so that a sink that reads IsDirty sees the new value.
    dirty_ = dirty;
    Events.Raise([](WorkSpaceEvents& s) { s.OnChanged(); });
}

void WorkSpace::SetScriptStartTag(const std::string& v) {
    // Checked before anything changes: a tag such as "<" raises, the old tag stays and OnChanged
    // is not raised. The size is counted in bytes, so one non-ASCII character can already fill it.
    if (v.size() != 2) throw com::ComError(1, "ScriptStartTag", "Script Start tag must be 2 chars");
    startTag_ = v;
    SetDirty();
}

void WorkSpace::SetScriptEndTag(const std::string& v) {
    if (v.size() != 2) throw com::ComError(1, "ScriptEndTag", "Script End tag must be 2 chars");
    endTag_ = v;
    SetDirty();
}

void WorkSpace::SetScriptLanguage(int32_t v) {
    language_ = v;
    SetDirty();
}

namespace {
// "gen" becomes "gen/", while "gen/" stays as it is, so a file name can be appended directly.
std::string WithSlash(const std::string& v) {
    return (!v.empty() && v.back() == '/') ? v : v + "/";
}
}  // namespace

void WorkSpace::SetTemplatePath(const std::string& v) {
    templatePath_ = WithSlash(v);
    SetDirtyFlag(true);
}

void WorkSpace::SetOutputPath(const std::string& v) {
    outputPath_ = WithSlash(v);
    SetDirtyFlag(true);
}

// The control is kept from one Init to the next, so a host may attach to its Events before Init
// and stays attached when the views are replaced.
const Ptr<TreeCtrl>& WorkSpace::WorkspaceTree() {
    if (!workspaceTree_) workspaceTree_ = com::MakePtr<TreeCtrl>();
    return workspaceTree_;
}

const Ptr<TreeCtrl>& WorkSpace::OutputTree() {
    if (!outputTree_) outputTree_ = com::MakePtr<TreeCtrl>();
    return outputTree_;
}

void WorkSpace::Init(const Ptr<ui::TreeView>& tvTemplate, const Ptr<ui::TreeView>& tvOutput) {
    // Set directly, so Init itself does not raise OnChanged here.
    dirty_ = true;
    // Has to come before the fields are overwritten; afterwards the former views could no longer
    // be reached to detach from them.
    DetachTrees();
    // A host without tree views (a script, a console program) passes none: the lists
    // then hang on trees of the workspace's own that are never shown.
    tvTemplate_ = tvTemplate ? tvTemplate : Ptr<ui::TreeView>(com::MakePtr<ui::HeadlessTreeView>());
    tvOutput_ = tvOutput ? tvOutput : Ptr<ui::TreeView>(com::MakePtr<ui::HeadlessTreeView>());
    if (tvTemplate_) tvTemplate_->Events.Attach(this);
    if (tvOutput_) tvOutput_->Events.Attach(this);
    tvTemplate_->Clear();
    tvOutput_->Clear();
    // Image 2 is ICON_FOLDER_CLOSED. The base node is the parent under which the control's
    // top-level wrappers add their nodes, so it has to exist before the control's Init.
    Ptr<ui::TreeViewNode> base = tvTemplate_->Add(nullptr, ui::TreeRelationship::Last, "", "Workspace", 2, 2);
    WorkspaceTree()->Init(tvTemplate_, base);
    base->SetExpanded(true);
    Ptr<ui::TreeViewNode> outBase = tvOutput_->Add(nullptr, ui::TreeRelationship::Last, "", "Workspace", 2, 2);
    OutputTree()->Init(tvOutput_, outBase);
    outBase->SetExpanded(true);

    templates_ = com::MakePtr<TemplateFileManager>();
    // Templates and data sources share the workspace tree, while outputs have their own. The
    // fields are filled by the accessor calls above. Each manager gets a plain pointer to this
    // workspace, which is why the destructor detaches them.
    templates_->Init(workspaceTree_, this);
    dataSources_ = com::MakePtr<DataSourceManager>();
    dataSources_->Init(workspaceTree_, this);
    outputs_ = com::MakePtr<OutputFileManager>();
    outputs_->Init(outputTree_, this);
}

// Attached to the tree views themselves and not to the TreeCtrl, so the base nodes, which have no
// wrapper, change their picture too. Image 1 is ICON_FOLDER_OPEN; both images are set so that the
// picture is the same whether or not the node is selected.
void WorkSpace::OnExpand(ui::TreeViewNode& node) {
    node.SetImage(1);
    node.SetSelectedImage(1);
}

void WorkSpace::OnCollapse(ui::TreeViewNode& node) {
    node.SetImage(2);
    node.SetSelectedImage(2);
}

// The workspace does not touch the file; without a sink the call has no effect.
void WorkSpace::ReloadDocument(const std::string& sFilename) {
    Events.Raise([&](WorkSpaceEvents& s) { s.OnRequestFileReload(sFilename); });
}

void WorkSpace::OpenDoument(const std::string& sFilename) {
    Events.Raise([&](WorkSpaceEvents& s) { s.OnRequestViewFile(sFilename); });
}

void WorkSpace::ShowWorkspaceProperties() {
    Events.Raise([](WorkSpaceEvents& s) { s.OnRequestShowWorkspaceProperties(); });
}

void RegisterExtLibClasses() {
    // The name is the one callers create the class by, so it is part of the library's interface.
    com::ClassRegistry::Instance().Register("BVCGExtLib5.WorkSpace", &com::MakeDispatch<WorkSpace>);
}

namespace {
// Constructed during static initialization, so a host need not pass the function on itself.
const com::LibraryRegistrar registrar(&RegisterExtLibClasses);
}

}  // namespace bv::workspace
