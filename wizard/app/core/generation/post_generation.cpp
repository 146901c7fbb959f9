/*
 * Carries out the steps that may follow a build: editing the post-build options, opening the
 * documentation and opening the project in a development environment. The steps do not call one
 * another, so their order is up to the caller, and OpenProject takes no PostBuildOptions, so the
 * caller also has to test openProject. HelpSteps and OpenProject both end in Open, which looks the
 * program up again and starts it with an absolute path. Where there is nothing to open they mostly
 * return without a word; Java projects get a warning instead.
 */
#include "wizard/app/core/generation/post_generation.h"

#include <filesystem>

#include "common/file_helpers.h"
#include "wizard/app/core/procedures.h"

namespace bv::wizard::generation {

using enum wizproj::Schema_CurrentLanguage;

namespace {

constexpr const char* kCrLf = "\r\n";

bool IsFile(const std::string& path) {
    // With an error code the check does not throw: a missing or unreachable path simply answers
    // false.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

}  // namespace

// The order here is the order in the chooser, whose preselected entry is the first one found.
// SelectItem saves the display text as the setting, so changing a text makes a remembered choice
// stop matching and the chooser appear again.
const std::vector<DevEnvironment> kDevEnvironments = {
    {"Visual Studio Code", "VSCODE", "code", true, true},
    {"Qt Creator", "QTCREATOR", "qtcreator", true, false},
    {"KDevelop", "KDEVELOP", "kdevelop", true, false},
    {"MonoDevelop", "MONODEVELOP", "monodevelop", false, true},
    {"Default application", "XDGOPEN", "xdg-open", true, true},
};

std::string JoinPath(const std::string& folder, const std::string& name) {
    // Without this an empty folder would turn "name" into "/name", a path at the root. Otherwise
    // "out" and "out/" both give "out/name".
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

PostGenerateDialog::PostGenerateDialog() {
    chkCompileHelp.SetText("Run Help Compiler");
    chkOpenCompiledHelp.SetText("Open Compiled Help File");
    chkOpenProject.SetText("Open Generated Project ");
    chkAlways.SetText("&Always use these options");
    chkCompileHelp.SetEnabled(false);
    // The observer holds this object's address, which is why the dialog can be neither copied nor
    // assigned.
    chkCompileHelp.Observe([this](const ui::Field&) { CompileHelpChanged(); });
}

void PostGenerateDialog::CompileHelpChanged() {
    // Opening depends on compiling, so clearing the compile box clears the open box as well.
    // Ticking it again enables the open box but does not bring its tick back.
    if (!chkCompileHelp.Checked()) chkOpenCompiledHelp.SetChecked(false);
    chkOpenCompiledHelp.SetEnabled(chkCompileHelp.Checked());
}

bool PostGeneration::ShowOptions(PostBuildOptions& postBuild, bool createDocumentation) {
    PostGenerateDialog dialog;
    if (createDocumentation) {
        dialog.chkOpenCompiledHelp.SetChecked(postBuild.openHelp);
        dialog.chkCompileHelp.SetChecked(postBuild.buildHelp);
        // Called directly so that the result does not depend on whether setting the box notified
        // the observer. With openHelp true and buildHelp false, the open box ends up cleared and
        // disabled.
        dialog.CompileHelpChanged();
    } else {
        dialog.chkOpenCompiledHelp.SetEnabled(false);
    }
    dialog.chkOpenProject.SetChecked(postBuild.openProject);
    // Cancelling leaves postBuild as it was and saves no setting, even if the "Always" box was
    // ticked.
    if (!dialogs_.ShowOptions(dialog)) return false;
    // Without documentation the two help boxes were never filled: they say nothing.
    if (createDocumentation) {
        postBuild.buildHelp = dialog.chkCompileHelp.Checked();
        postBuild.openHelp = dialog.chkOpenCompiledHelp.Checked();
    } else {
        postBuild.buildHelp = postBuild.openHelp = false;
    }
    postBuild.openProject = dialog.chkOpenProject.Checked();
    if (dialog.chkAlways.Checked()) wizard_.SaveOption(kPostGeneration, "False");
    return true;
}

// The library names come from the project file: one holding "/" would point the help
// outside its documentation folder, so it opens nothing.
std::string PostGeneration::HelpBaseName(const GenerationSetup& s) {
    // The four names are tested whatever the language is, so a "/" in the Java package also stops
    // the help of a C++ build.
    for (const std::string* name : {&s.csNamespace, &s.cppNamespace, &s.javaPackage, &s.vbComponent})
        if (name->find('/') != std::string::npos) return {};
    // For C++ with output folder "out" and namespace "lib" the result is
    // "out/DocumentationCPP/lib", to which HelpSteps adds ".html".
    switch (s.language) {
        case Schema_CurrentLanguage_CS: return JoinPath(s.output.outputPath, "DocumentationCS/" + s.csNamespace);
        case Schema_CurrentLanguage_CPP: return JoinPath(s.output.outputPath, "DocumentationCPP/" + s.cppNamespace);
        case Schema_CurrentLanguage_JAVA: return JoinPath(s.output.outputPath, "DocumentationJava/" + s.javaPackage);
        case Schema_CurrentLanguage_VB6: return JoinPath(s.output.outputPath, "DocumentationVB/" + s.vbComponent);
        default: return {};
    }
}

void PostGeneration::HelpSteps(const GenerationSetup& setup, const PostBuildOptions& postBuild) {
    if (!postBuild.buildHelp || !postBuild.openHelp) return;
    const std::string base = HelpBaseName(setup);
    if (base.empty()) return;
    const std::string page = base + ".html";
    // Cuts after the last "/", so "out/DocumentationCPP/lib" gives "out/DocumentationCPP/". The
    // base name always holds a "/" from its documentation folder, even when the output path is
    // empty.
    const std::string folder = base.substr(0, base.rfind('/') + 1);
    // Told only when there is help to open.
    const std::string* help = IsFile(page) ? &page : IsFolder(folder) ? &folder : nullptr;
    if (!help) return;
    log_.Append(std::string("Opening Library Specific Help File") + kCrLf);
    Open("xdg-open", *help);
}

std::string PostGeneration::ProjectFolder(const GenerationSetup& s) {
    // Any language other than C# gets the C++ folder; OpenProject lets only these two through.
    const char* source = s.language == Schema_CurrentLanguage_CS ? "SourceCodeCS/" : "SourceCodeCPP/";
    std::string folder = JoinPath(s.output.outputPath, source);
    if (s.output.createSampleApplication) folder += "SampleApp/";
    // For a C# build into "out" with a sample application this tries
    // "out/SourceCodeCS/SampleApp/". If that is missing, the answer is "out" itself, not the
    // library's folder in between.
    return IsFolder(folder) ? folder : s.output.outputPath;
}

void PostGeneration::OpenProject(const GenerationSetup& setup) {
    const bool cs = setup.language == Schema_CurrentLanguage_CS;
    if (setup.language == Schema_CurrentLanguage_JAVA) {
        WarningBox(ctx_, kWarnJavaIde, "Opening Java IDE not currently supported");
        return;
    }
    if (!cs && setup.language != Schema_CurrentLanguage_CPP) return;  // Visual Basic 6 has no environment here
    // Only environments that handle the language and are found now are offered, so a remembered
    // one that has been removed leads back to the chooser.
    std::vector<std::pair<std::string, std::string>> items;
    for (const DevEnvironment& e : kDevEnvironments)
        if ((cs ? e.cs : e.cpp) && finder_.Find(e.program)) items.emplace_back(e.displayText, e.code);
    std::string code;
    const bool ok = cs ? SelectItem("Select C# Compiler", kCSCompiler,
                                    "Please select the C# Development enviroment you wish to use to open the "
                                    "newly generated project.",
                                    items, code)
                       : SelectItem("Select C++ Compiler", kCPPCompiler,
                                    "Please select the C++ development enviroment you wish to use to open the "
                                    "newly generated project.",
                                    items, code);
    if (!ok) return;
    // The code leads back to the table row for the program to run. Codes must stay unique, or more
    // than one program would start.
    for (const DevEnvironment& e : kDevEnvironments)
        if (code == e.code) Open(e.program, ProjectFolder(setup));
}

bool PostGeneration::SelectItem(const std::string& title, const std::string& settingKey, const std::string& prompt,
                                const std::vector<std::pair<std::string, std::string>>& items,
                                std::string& chosenCode) {
    // Compared with the display text, not the code, because the text is what gets saved below.
    const std::string remembered = wizard_.GetOption(settingKey, kCompilerNotSet);
    for (const auto& [text, code] : items)
        if (text == remembered) {
            chosenCode = code;
            return true;
        }
    // Comes after the remembered choice and before the dialog, so an empty chooser is never shown.
    if (items.empty()) return false;
    SelectItemDialog dialog;
    dialog.caption = title;
    dialog.prompt = prompt;
    dialog.items = items;
    if (!dialogs_.ShowSelectItem(dialog)) return false;
    // The dialog sets this index, so it is checked before use: with three items only 0 to 2 count
    // as a pick.
    if (dialog.selected < 0 || dialog.selected >= static_cast<int>(items.size())) return false;
    const auto& [text, code] = items[static_cast<size_t>(dialog.selected)];
    chosenCode = code;
    // Saved only after a valid pick, so a cancelled chooser never replaces the remembered choice.
    if (dialog.chkAlwaysUse.Checked()) wizard_.SaveOption(settingKey, text);
    return true;
}

// A program that went away since the chooser looked is skipped, as one never found is.
// The target goes as an absolute path: the output folder comes from the project file, and
// a relative one starting with "-" would reach the program as an option.
void PostGeneration::Open(const std::string& program, const std::string& target) {
    const auto path = finder_.Find(program);
    if (!path) return;
    std::string absolute;
    try {
        absolute = FileHelpers::GetFullPathName(target);
    } catch (const std::exception&) {
        return;  // no current folder or an over-long name: nothing to open
    }
    // Program and target are separate entries in the argument list, so a folder name with spaces
    // stays one argument.
    starter_.Start({*path, absolute});
}

}  // namespace bv::wizard::generation
