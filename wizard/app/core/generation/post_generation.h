// What the wizard does after a successful build: the options dialog, opening the
// generated documentation and opening the generated project in a development environment
// the user picks among those found on the search path.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/field_model.h"
#include "wizard/app/core/generation/generation_controller.h"
#include "wizard/app/core/generation/log_pane.h"
#include "wizard/app/core/generation/programs.h"
#include "wizard/app/core/settings.h"
#include "wizard/app/core/wizard_context.h"

namespace bv::wizard::generation {

inline constexpr const char* kPostGenerateCaption = "Post Generation Options";
inline constexpr const char* kSelectItemCaption = "Select Application Version";
inline constexpr int kWarnJavaIde = 3012;

// The options dialog ("Post Generation Options"). The help compiler box only shows the
// project's choice: the documentation is HTML already, so there is nothing to compile.
struct PostGenerateDialog {
    PostGenerateDialog();
    PostGenerateDialog(const PostGenerateDialog&) = delete;
    PostGenerateDialog& operator=(const PostGenerateDialog&) = delete;
    ui::Field chkCompileHelp, chkOpenCompiledHelp, chkOpenProject, chkAlways;
    // The open box follows the compile box.
    void CompileHelpChanged();
};

// The chooser ("&Always use this"): display texts with their codes, the first selected.
struct SelectItemDialog {
    std::string caption = kSelectItemCaption;
    std::string prompt;
    std::vector<std::pair<std::string, std::string>> items;  // display text, code
    int selected = 0;
    ui::Field chkAlwaysUse;
};

// Shows the two dialogs modally; true when closed with OK (the chooser's pick is
// `selected`).
class PostGenerationDialogs {
public:
    virtual ~PostGenerationDialogs() = default;
    virtual bool ShowOptions(PostGenerateDialog& dialog) = 0;
    virtual bool ShowSelectItem(SelectItemDialog& dialog) = 0;
};

// A development environment: the text the chooser shows (and the setting keeps), its
// code and the program that opens a folder.
struct DevEnvironment {
    const char* displayText;
    const char* code;
    const char* program;
    bool cpp, cs;
};
extern const std::vector<DevEnvironment> kDevEnvironments;

class PostGeneration {
public:
    PostGeneration(WizardContext& ctx, GenerationController& wizard, PostGenerationDialogs& dialogs,
                   const ProgramFinder& finder, ProgramStarter& starter, LogPane& log)
        : ctx_(ctx), wizard_(wizard), dialogs_(dialogs), finder_(finder), starter_(starter), log_(log) {}

    // The options dialog over `postBuild`; OK writes the boxes back and, with "&Always
    // use these options", turns the dialog (and every post-generation step) off.
    bool ShowOptions(PostBuildOptions& postBuild, bool createDocumentation);
    // With BuildHelp and OpenHelp: the documentation's start page, else its folder.
    void HelpSteps(const GenerationSetup& setup, const PostBuildOptions& postBuild);
    // Opens the generated project's folder in the chosen environment.
    void OpenProject(const GenerationSetup& setup);
    // The remembered choice when it is still offered, else the chooser. False: nothing
    // chosen.
    bool SelectItem(const std::string& title, const std::string& settingKey, const std::string& prompt,
                    const std::vector<std::pair<std::string, std::string>>& items, std::string& chosenCode);

    // "<OutputPath>/Documentation<lang>/<name>" (no extension); "" for another language.
    static std::string HelpBaseName(const GenerationSetup& setup);
    // The folder the environment opens: the sample application's or the library's
    // source folder, or the output folder when that is missing.
    static std::string ProjectFolder(const GenerationSetup& setup);

private:
    void Open(const std::string& program, const std::string& target);

    WizardContext& ctx_;
    GenerationController& wizard_;
    PostGenerationDialogs& dialogs_;
    const ProgramFinder& finder_;
    ProgramStarter& starter_;
    LogPane& log_;
};

// A folder path and a name joined by one "/".
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace bv::wizard::generation
