// ScriptRunner: runs compiled template scripts. For every template it needs it asks its
// owner for the compiled script (event CompileScript), runs the script's "MainSub" in a
// ScriptControl with the objects Sys, File and Misc, and hands the output back
// (OutputComplete). A failure ends the run and is described by the ScriptError that
// RunScript returns. Creatable as "BVScriptLib5.ScriptRunner".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "codegen/script/property_map.h"
#include "codegen/script/script_error.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/events.h"
#include "platform/script/script_control.h"

namespace bv::script {

class SystemObject;

// The events of a runner; the owner (the workspace) implements them.
class ScriptRunnerEvents {
public:
    virtual ~ScriptRunnerEvents() = default;
    // The compiled script of `sScriptFileName` into `sCompiledScript`; `bCancel` ends the
    // run; a non-empty `sErrorText` ends it with a compile error. May also throw.
    virtual void CompileScript(const std::string& sScriptFileName, const std::string& sOutputFileName,
                               std::string& sCompiledScript, bool& bCancel, std::string& sErrorText) = 0;
    // A template's output is complete; a non-empty `sErrorText` ends the run.
    virtual void OutputComplete(const std::string& sFileName, const std::string& sScriptOuput,
                                std::string& sErrorText) = 0;
    virtual void DebugOutput(const std::string& strOutput) { (void)strOutput; }
};

class ScriptRunner : public com::DispatchImpl<ScriptRunner> {
public:
    static const com::DispatchTable<ScriptRunner>& Table();
    // The main procedure of every compiled script.
    static constexpr const char* kMainProcedure = "MainSub";
    // The text of a build the user stopped, between templates or while a script runs.
    static constexpr const char* kCancelledBuild = "Cancelled Build";
    // How deep templates may process templates (Sys.ProcessTemplateFile), the start
    // template counted: a cycle ends here with an error that names it, long before the
    // stack runs out.
    static constexpr std::size_t kMaxTemplateNesting = 100;
    // Added to every VBScript engine: iif(Expr, TruePart, FalsePart).
    static const std::string& VbHelperCode();

    ScriptRunner();
    ~ScriptRunner() override;

    com::EventSource<ScriptRunnerEvents> Events;

    // Runs one template, the start of a build. Returns the run's error, or null.
    com::Ptr<ScriptError> RunScript(const std::string& TemplateFile, const std::string& OutputFile);

    const std::string& TemplatePath() const noexcept { return templatePath_; }
    void SetTemplatePath(const std::string& v) { templatePath_ = v; }
    const std::string& OutputPath() const noexcept { return outputPath_; }
    void SetOutputPath(const std::string& v) { outputPath_ = v; }
    // "VBScript" or "JavaScript" (or "JScript").
    const std::string& Language() const noexcept { return language_; }
    void SetLanguage(const std::string& v) { language_ = v; }
    const std::string& WorkspaceName() const noexcept { return workspaceName_; }
    void SetWorkspaceName(const std::string& v) { workspaceName_ = v; }
    com::Ptr<ScriptError> LastError() const { return scriptError_; }
    // Creates and keeps an empty one when none is set.
    com::Ptr<PropertyStringCol> PermProperties();
    void SetPermProperties(const com::Ptr<PropertyStringCol>& v) { permProperties_ = v; }
    com::Ptr<PropertyMap> Properties() const { return properties_; }
    com::Ptr<PropertyMap> ConstProperties() const { return constProperties_; }
    void SetConstProperties(const com::Ptr<PropertyMap>& v) { constProperties_ = v; }

    // Asked while scripts run (engine interrupt and host calls) and between templates:
    // true stops the build. Ctrl+C (platform/os) by default.
    void SetCancelCheck(std::function<bool()> check) { cancelCheck_ = std::move(check); }
    bool CancelRequested() const { return cancelCheck_ && cancelCheck_(); }
    // Throws the cancel error when a cancel was asked for.
    void CheckCancel() const;

    // The routine for one template: used by RunScript and by Sys.ProcessTemplateFile.
    // Records a failure in LastError() instead of raising it.
    void ProcessTemplate(const std::string& templateFile, const std::string& outputFile, SystemObject& sys);
    void RaiseDebugOutput(const std::string& text);
    // The templates being processed, the start template first and the running one last.
    const std::vector<std::string>& Nesting() const noexcept { return nesting_; }

private:
    // The control of `templateFile`, made and loaded with `script` on first use.
    com::Ptr<ScriptControl> PrepareScriptControl(const std::string& script, const std::string& templateFile,
                                                 const std::string& outputFile, SystemObject& sys,
                                                 com::Ptr<ScriptControl>& made);
    void Record(const std::string& errorText, const std::string& filename, int32_t line, int32_t column,
                const std::string& section, eFailedOperation op);
    void RecordCompileError(const com::ComError& e);

    std::string templatePath_;
    std::string outputPath_;
    std::string language_ = "VBScript";
    std::string workspaceName_;
    com::Ptr<ScriptError> scriptError_;
    com::Ptr<PropertyStringCol> permProperties_;
    com::Ptr<PropertyMap> constProperties_;
    com::Ptr<PropertyMap> properties_;
    com::Ptr<SystemObject> systemObj_;
    // One control per template file of the current run, by exact name.
    std::map<std::string, com::Ptr<ScriptControl>> engines_;
    std::function<bool()> cancelCheck_;
    std::vector<std::string> nesting_;
};

// The text of an error that came without a description: the standard text of its number,
// the number and its source ("Unspecified error (0x80004005) from BVHelperLib5.X.1").
std::string DescribeError(com::HRESULT number, const std::string& source);
// A nesting of templates as "Main.gen -> B.gen -> Main.gen": one round of the cycle when
// the last template repeats an earlier one, else the chain (its middle left out when long).
std::string NestingChain(const std::vector<std::string>& chain);

// The decoding of the file part of a compile error's position.
std::string UrlDecode(const std::string& text);

// Registers the creatable classes of BVScriptLib5 with the ClassRegistry.
void RegisterScriptLibClasses();

}  // namespace bv::script
