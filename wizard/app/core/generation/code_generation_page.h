// The sixth page, "<language> Code Generator": sets up a workspace from the project, runs
// the build with its log in the read-only editor and, after a successful build, offers
// the post-generation steps. The page is never left forward: Next reads "Generate" (run
// again) or, while a build runs, "Cancel".
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "codegen/workspace/workspace_events.h"
#include "wizard/app/core/generation/build_workspace.h"
#include "wizard/app/core/generation/generation_controller.h"
#include "wizard/app/core/generation/log_pane.h"
#include "wizard/app/core/generation/post_generation.h"
#include "wizard/app/core/generation/programs.h"
#include "wizard/app/core/wizard_context.h"
#include "wizard/app/core/wizard_interfaces.h"

namespace bv::wizard::generation {

inline constexpr int32_t kCodeGenerationHelpId = 1008;
inline constexpr int32_t kErrorGenerate = 9998;

// Why the output folder cannot be made or written, naming the part of its path that
// stands in the way and the system's reason; none when nothing is seen in the way.
std::optional<std::string> OutputFolderProblem(const std::string& folder);

// What pages 5 and 6 are given: the program's services and the way from the window to
// the controller.
struct GenerationServices {
    WizardContext& ctx;
    WorkspaceHost& host;
    PostGenerationDialogs& dialogs;
    const ProgramFinder& finder;
    ProgramStarter& starter;
    std::function<GenerationController&(IWizardController&)> controllerOf;
};

// "C#", "C++", "Java", "Visual Basic 6" for the project's languages; "" for another.
std::string LanguageName(int32_t language);

// Sets up a build (settings, template folder, template parameters) in the order the
// templates' contract lists them. `programFolder` has no trailing "/".
void SetUpWorkspace(BuildWorkspace& ws, const GenerationSetup& setup, const com::Ptr<schema::ISchema>& model,
                    const std::vector<com::Variant>& filterTags, const std::string& programFolder);

class CodeGenerationPage : public IWizardPage, private workspace::WorkSpaceEvents {
public:
    explicit CodeGenerationPage(GenerationServices services) : s_(std::move(services)) {}

    // The editor that shows the log; the view gives it before the page is shown.
    void SetLogPane(LogPane* pane) noexcept { log_ = pane; }
    bool Busy() const noexcept { return busy_; }
    bool CancelRequested() const noexcept { return cancel_; }
    bool BuildFailed() const noexcept { return buildFailed_; }

    // --- IWizardPage
    void PageInit(IWizardController& controller) override;
    void PageShow(bool forward) override;
    void PageHide() override {}
    std::string PageTitle() const override;
    std::string PageSummary() const override;
    std::string PageDescription() const override { return {}; }
    std::string PageHelpFile() const override { return {}; }
    int32_t PageHelpID() const override { return kCodeGenerationHelpId; }
    bool PageVisible() const override;
    bool PageMoveNext() override;
    bool PageMoveBack() override { return true; }
    void PageTerminate() override;
    bool PageEnableNext(std::string& caption) override;
    bool PageEnableBack(std::string&) override { return !busy_; }
    bool PageEnableButtons() override { return !busy_; }

private:
    void Run();
    void AfterBuild(const GenerationSetup& setup);
    void Append(const std::string& text);
    void UpdateState();
    // --- workspace events
    void OnBuildError(const com::Ptr<script::ScriptError>& oScriptError) override;
    void OnProcessFile(const std::string& sScriptName, const std::string& sOutputName) override;
    void OnDebugOutput(const std::string& strOutput) override;
    void OnCheckForCancel(bool& bCancelled) override;

    GenerationServices s_;
    IWizardController* controller_ = nullptr;
    GenerationController* wizard_ = nullptr;
    LogPane* log_ = nullptr;
    bool busy_ = false, cancel_ = false, buildFailed_ = false;
};

}  // namespace bv::wizard::generation
