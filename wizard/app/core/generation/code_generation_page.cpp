/*
 * Runs a build from a wizard page and reports it in the log pane. Run reads the setup, checks the
 * output folder, takes a workspace from the host, attaches the page as event sink and executes the
 * build. While that call is still running, the engine calls back into the On... methods, which
 * write the log, answer whether to cancel and record a failure. The busy_, cancel_ and
 * buildFailed_ flags tie the buttons, the events and Run together. PageInit has to come first,
 * since Run does nothing without a controller.
 */
#include "wizard/app/core/generation/code_generation_page.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "codegen/workspace/generation_setup.h"
#include "common/file_helpers.h"
#include "platform/com/com_error.h"
#include "platform/com/vb_collection.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/core/settings.h"
#include "wizard/project/enums.h"

namespace bv::wizard::generation {

using enum wizproj::Schema_CurrentLanguage;

namespace {

constexpr const char* kCrLf = "\r\n";
const std::string kStars(60, '*');

// A problem of the user's to mend: told without the request to report it.
struct UserProblem {
    std::string text;
};

}  // namespace

// Looks for trouble before the build starts. An empty folder or a path that cannot be made
// absolute gives no answer here and is left to the build itself.
std::optional<std::string> OutputFolderProblem(const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.empty()) return std::nullopt;
    std::error_code ec;
    fs::path at = fs::absolute(fs::path(folder), ec);
    if (ec) return std::nullopt;
    // The nearest part of the path that exists decides.
    while (!fs::exists(fs::symlink_status(at, ec)) && at.has_relative_path()) at = at.parent_path();
    const fs::file_status st = fs::status(at, ec);
    const std::string shown = at.string();
    if (fs::exists(st) && !fs::is_directory(st)) {
        // When the walk never moved up, the folder itself is the file; otherwise a parent is, and
        // the message names that parent.
        if (shown == fs::absolute(fs::path(folder), ec).string())
            return "The output folder '" + folder + "' is a file (" + std::strerror(ENOTDIR) + ")";
        return "The output folder '" + folder + "' cannot be made: '" + shown + "' is a file (" +
               std::strerror(ENOTDIR) + ")";
    }
    // Making an entry in a directory takes both write and search permission on it.
    if (fs::is_directory(st) && ::access(shown.c_str(), W_OK | X_OK) != 0)
        return "The output folder '" + folder + "' cannot be written in '" + shown + "' (" + std::strerror(errno) +
               ")";
    return std::nullopt;
}

std::string LanguageName(int32_t language) {
    switch (language) {
        case Schema_CurrentLanguage_CS: return "C#";
        case Schema_CurrentLanguage_CPP: return "C++";
        case Schema_CurrentLanguage_JAVA: return "Java";
        case Schema_CurrentLanguage_VB6: return "Visual Basic 6";
        // Callers pass -1 when no project is open and get the empty name.
        default: return {};
    }
}

// Gathers the project's settings into one GenerationRequest and hands it to SetUpGeneration. The
// language decides which naming fields are filled: only C# and Java set a base namespace, and only
// VB6 sets a description and version numbers.
void SetUpWorkspace(BuildWorkspace& ws, const GenerationSetup& s, const com::Ptr<schema::ISchema>& model,
                    const std::vector<com::Variant>& filterTags, const std::string& programFolder) {
    const OutputOptions& out = s.output;
    workspace::GenerationRequest r;
    r.language = wizproj::LanguageTypeOf(s.language);
    switch (s.language) {
        case Schema_CurrentLanguage_CS:
            r.workspaceName = s.csNamespace;
            r.baseNamespace = s.csBaseNamespace;
            break;
        case Schema_CurrentLanguage_CPP: r.workspaceName = s.cppNamespace; break;
        case Schema_CurrentLanguage_JAVA:
            r.workspaceName = s.javaPackage;
            r.baseNamespace = s.javaBasePackage;
            break;
        case Schema_CurrentLanguage_VB6:
            r.workspaceName = s.vbComponent;
            r.vbDescription = s.vbDescription;
            r.vbMajor = s.vbMajor;
            r.vbMinor = s.vbMinor;
            r.vbRevision = s.vbRevision;
            break;
        default: break;
    }
    r.programFolder = programFolder;
    r.schemaFile = s.schemaFullPath;
    r.schemaKind = wizproj::SchemaKindOf(s.schemaType);
    r.xdrAllowAdditionalAttributes = s.xdrAllowAdditionalAttributes;
    r.xdrIgnoreSimpleElements = s.xdrIgnoreSimpleElements;
    r.outputPath = out.outputPath;
    r.generateDocs = out.createDocumentation;
    r.generateSample = out.createSampleApplication;
    // The output options page stores both before a build; these are its defaults.
    r.outputProjectFiles = out.outputProjectFiles.value_or(true);
    r.outputDateInHeaderBlock = out.outputDateInHeaderBlock.value_or(false);
    r.detailedTrace = com::Variant(false);  // the wizard has no detailed trace
    // Joins the names with bars and none at the ends: a.xml and b.xml become "a.xml|b.xml", and no
    // files give "".
    for (const std::string& f : out.sampleFiles) r.sampleFiles += (r.sampleFiles.empty() ? "" : "|") + f;
    r.schemaObject = com::Variant(model);
    // The collection is made even when there are no tags, so the request carries an empty filter
    // rather than a null one.
    r.elementFilter = com::MakePtr<com::VbCollection>();
    for (const com::Variant& tag : filterTags) r.elementFilter->Add(tag);
    FileHelpers::CreateDirectories(out.outputPath);
    workspace::SetUpGeneration(ws, r);
}

void CodeGenerationPage::PageInit(IWizardController& controller) {
    controller_ = &controller;
    wizard_ = &s_.controllerOf(controller);
}

// With both pointers null, Run and UpdateState do nothing and the page counts as not visible.
void CodeGenerationPage::PageTerminate() {
    controller_ = nullptr;
    wizard_ = nullptr;
}

std::string CodeGenerationPage::PageTitle() const {
    const int32_t lang = wizard_ && wizard_->ProjectOpen() ? wizard_->CurrentLanguage() : -1;
    return LanguageName(lang) + " Code Generator";
}

std::string CodeGenerationPage::PageSummary() const {
    const int32_t lang = wizard_ && wizard_->ProjectOpen() ? wizard_->CurrentLanguage() : -1;
    return "Generating your " + LanguageName(lang) + " class library...please be patient.";
}

bool CodeGenerationPage::PageVisible() const { return wizard_ && wizard_->ProjectOpen(); }

// Showing the page starts a build at once, whichever direction the user came from.
void CodeGenerationPage::PageShow(bool) { Run(); }

// One button has two roles. During a build it only sets a flag, and the build learns of it the
// next time it raises OnCheckForCancel. Returning false keeps the wizard on this page.
bool CodeGenerationPage::PageMoveNext() {
    if (busy_) cancel_ = true;
    else Run();
    return false;
}

bool CodeGenerationPage::PageEnableNext(std::string& caption) {
    caption = busy_ ? "Cancel" : "Generate";
    return true;
}

void CodeGenerationPage::Append(const std::string& text) {
    if (log_) log_->Append(text);
}

void CodeGenerationPage::UpdateState() {
    if (controller_) controller_->UpdateState();
}

void CodeGenerationPage::Run() {
    // The pump can deliver window events in the middle of ExecuteScript, so a second call may
    // arrive while the first is still on the stack; it must not start another build.
    if (busy_ || !wizard_) return;
    busy_ = true;
    cancel_ = false;
    // Stays null until the host has given a workspace, so the cleanup after the handlers knows
    // whether there is anything to detach from.
    BuildWorkspace* ws = nullptr;
    try {
        if (log_) log_->New(true);
        const GenerationSetup setup = wizard_->ReadSetup();
        // Thrown before a workspace is requested, so a bad folder is reported without setting up
        // an engine.
        if (auto problem = OutputFolderProblem(setup.output.outputPath)) throw UserProblem{*problem};
        ws = &s_.host.GetWorkspace();
        ws->Attach(this);
        SetUpWorkspace(*ws, setup, wizard_->Schema(), wizard_->FilterTags(), s_.ctx.ProgramFolder());
        buildFailed_ = false;
        Append(std::string("*** Starting Code Generation ***") + kCrLf);
        ws->ExecuteScript();
        Append(std::string("*** Code Generation Complete ***") + kCrLf + kCrLf);
        // A build error arrives as an event, not necessarily as an exception, so the flag set by
        // OnBuildError decides whether the follow-up steps are offered.
        if (!buildFailed_ && wizard_->GetBoolOption(kPostGeneration, true))
            AfterBuild(setup);
    } catch (const UserProblem& p) {
        ErrorBox(s_.ctx, kErrorGenerate, std::string("Failed to generate code for schema") + kCrLf + p.text);
    } catch (const com::ComError& e) {
        ErrorBox(s_.ctx, kErrorGenerate,
                 std::string("Failed to generate code for schema") + kCrLf + e.description() + kCrLf + kCrLf +
                     "Please report the details to Brevant Support.");
    } catch (const std::exception& e) {
        ErrorBox(s_.ctx, kErrorGenerate,
                 std::string("Failed to generate code for schema") + kCrLf + e.what() + kCrLf + kCrLf +
                     "Please report the details to Brevant Support.");
    }
    // All outcomes pass through here, and the order matters: RunFinished may destroy the
    // workspace, so the page detaches first. The buttons are refreshed last because they read
    // busy_.
    if (ws) ws->Detach(this);
    s_.host.RunFinished();
    busy_ = false;
    UpdateState();
}

// Called from inside Run, so busy_ is still set and the Back button stays disabled while the
// dialogs are open. Exceptions thrown here end up in Run's handlers.
void CodeGenerationPage::AfterBuild(const GenerationSetup& setup) {
    // Without a log pane (no view) the steps still run; their log line goes nowhere.
    struct : LogPane {
        void New(bool) override {}
        void Append(const std::string&) override {}
    } noLog;
    PostGeneration post(s_.ctx, *wizard_, s_.dialogs, s_.finder, s_.starter, log_ ? *log_ : noLog);
    // The dialog works on a copy. If ShowOptions returns false, the stored options stay as they
    // were and no step runs.
    PostBuildOptions postBuild = wizard_->PostBuild();
    if (!post.ShowOptions(postBuild, setup.output.createDocumentation)) return;
    wizard_->SetPostBuild(postBuild);
    // Saved before the steps start, so the choices are kept even if opening the project or
    // building the help throws.
    wizard_->SaveProject();
    if (postBuild.openProject) post.OpenProject(setup);
    if (postBuild.buildHelp) post.HelpSteps(setup, postBuild);
}

// Writes the banner, then the place and text of the error if one was passed. Without an error
// object the build still counts as failed.
void CodeGenerationPage::OnBuildError(const com::Ptr<script::ScriptError>& e) {
    Append(kStars + kCrLf);
    Append(std::string("************************ FATAL ERROR ***********************") + kCrLf);
    Append(kStars + kCrLf);
    if (e) {
        Append("Template File : " + e->filename() + kCrLf);
        Append("    Line      : " + std::to_string(e->LineNo()) + kCrLf);
        Append("    Column    : " + std::to_string(e->ColumnNo()) + kCrLf);
        Append("Error         : " + e->ErrorText() + kCrLf);
        // The suggestions depend on the system's English wording within the error text; other
        // errors are logged without them.
        if (e->ErrorText().find("Permission denied") != std::string::npos) {
            Append(std::string("Suggestions   : Close all projects or help files for the library you are generating.") +
                   kCrLf);
            Append(std::string("              : Ensure you have write permission to the output directory.") + kCrLf);
        }
    }
    buildFailed_ = true;
    UpdateState();
}

// Logs only the file name of the output, without its folder, and refreshes the wizard before the
// engine goes on.
void CodeGenerationPage::OnProcessFile(const std::string&, const std::string& sOutputName) {
    Append("Generating : " + FileHelpers::GetFileName(sOutputName) + kCrLf);
    UpdateState();
}

// The text is dropped; the event serves only to refresh the wizard's state.
void CodeGenerationPage::OnDebugOutput(const std::string&) { UpdateState(); }

// Assigns the flag in both cases, so a false here overwrites whatever value was passed in.
void CodeGenerationPage::OnCheckForCancel(bool& bCancelled) { bCancelled = cancel_; }

}  // namespace bv::wizard::generation
