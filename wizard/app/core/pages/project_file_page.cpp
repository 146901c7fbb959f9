#include "wizard/app/core/pages/project_file_page.h"

#include "common/file_helpers.h"
#include "platform/text/case_fold.h"
#include "platform/ui/file_dialog.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/core/wizard.h"
#include "wizard/project/bsw_wizard_project.h"

namespace bv::wizard {
ProjectFilePage::ProjectFilePage(WizardContext& ctx)
    : PageBase(ctx), options_({&optCreateProject, &optOpenProject}) {
    fraOpen.SetVisible(false);
    OnSelected(optCreateProject, [this] {
        cmbProjectFiles.SetText("");
        Refresh();
    });
    OnSelected(optOpenProject, [this] { Refresh(); });
}

void ProjectFilePage::PageInit(IWizardController& controller) {
    PageBase::PageInit(controller);
    std::vector<std::string> recent;
    for (const std::string& path : TheWizard().RecentItems().RecentItems())
        if (FileHelpers::FileExists(path)) recent.push_back(path);
    cmbProjectFiles.SetChoices(std::move(recent));
}

PageBase::Tooltips ProjectFilePage::MakeTooltips() {
    return {
        {&optCreateProject,
         {"Do you want to Create a new Wizard Project?",
          "Select this option and press 'Next' to Create a new Wizard Project."}},
        {&optOpenProject,
         {"Do you want to Open an existing Wizard Project?",
          "Select this option to Open an existing Wizard Project file.\r\n\r\nEnter the full path of your Wizard "
          "Project (.swproj) file, or press 'Browse', then press 'Next'."}},
        {&cmbProjectFiles,
         {"Which Wizard Project file do you want to Open?",
          "Specify which Wizard Project file you want to Open or select a recently opened project from the "
          "list.\r\n\r\nYou can use the Browse button to search for your Wizard Project file."}},
        {&btnFileSearch,
         {"Do you want to browse for your Wizard Project file?",
          "Click this button to browse for your Wizard Project file."}},
    };
}

void ProjectFilePage::Refresh() {
    fraOpen.SetVisible(optOpenProject.Checked());
    UpdateState();
}

void ProjectFilePage::PageShow(bool) {
    Wizard& w = TheWizard();
    if (w.WizProject()) {
        // Every pass through this page opens the project afresh on Next.
        cmbProjectFiles.SetText(w.ProjectFile());
        options_.Select(1);
        w.SetWizProject(nullptr);
    }
    Refresh();
}

bool ProjectFilePage::PageMoveNext() {
    if (optCreateProject.Checked()) return true;
    const std::string file = cmbProjectFiles.Text();
    if (TheWizard().OpenWizProject(file)) return true;
    const std::string& why = TheWizard().OpenProblem();
    WarningBox(ctx_, kWarnOpenProject,
               "Failed to open Wizard Project file:" + file + (why.empty() ? "" : "\r\n" + why) +
                   "\r\n\r\nYou have chosen to 'Open an Existing Wizard Project file (.swproj)'.\r\n\r\nPlease enter "
                   "the full path and file name of an existing Wizard Project file or select the\r\n'Create a New "
                   "Wizard Project from your XML Schema file (XSD, XDR, DTD)' option.");
    return false;
}

void ProjectFilePage::Browse() {
    std::string name = cmbProjectFiles.Text();
    if (BrowseForFile(kProjectBrowseTitle, kProjectBrowseFilter, kProjectBrowseExt, ui::kHideReadOnly, name))
        cmbProjectFiles.SetText(name);
}

void ProjectFilePage::FirstDisplay() {
    Wizard& w = TheWizard();
    const std::string file = w.CmdLineFileName;
    if (TrimBlanks(file).empty()) return;
    std::string extension;
    if (FileExtension(file, extension)) {
        if (text::UCase(extension) == "SWPROJ") {
            options_.Select(1);
            cmbProjectFiles.SetText(file);
        } else {
            options_.Select(0);
        }
        controller_->MoveNextPage();
    }
    // The file is used once.
    w.CmdLineFileName.clear();
}

}  // namespace bv::wizard
