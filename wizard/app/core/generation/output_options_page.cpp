/*
 * Carries the project's output settings into the page's controls and back: PageShow fills the
 * controls from the project, and PageMoveNext and PageMoveBack write them out through
 * StoreOptions. PageInit has to come first, because it sets the controller pointers the other
 * methods use until PageTerminate clears them. The sample files live in samples_, with a parallel
 * flag for each in selected_, and both must keep the same length. mappingOpened_ links the mapping
 * editor button to the question asked on the way back.
 */
#include "wizard/app/core/generation/output_options_page.h"

#include "platform/text/utf8.h"
#include "wizard/app/core/procedures.h"
#include "platform/ui/ui_host.h"

namespace bv::wizard::generation {

// Each entry is tied to its control by the member's name as text, so renaming a control means
// changing it here too. PageInit copies the table into tooltips_, and PageTerminate empties that
// copy.
const std::vector<PageTooltip> kOutputOptionsTooltips = {
    {"txtOutputDir", "Where do you want your output files to go?",
     "Specify where you want the output files to be generated.\r\n"
     "The folder will be created if it does not exist. \r\n\r\n"
     "Use the ... button to browse for your output folder."},
    {"btnOutputDirSearch", "Do you want to browse for your output folder?",
     "Click this button to browse for your output folder."},
    {"chkMakeDocs", "Do you want to generate HTML documentation?",
     "Check this box to generate HTML documentation for your project. \r\n\r\n"
     "This will slow down the generation process for large schema."},
    {"chkOutputProjectFiles", "Do you want to output project files?",
     "UnCheck this box to STOP the generatation of project files.\r\n\r\n"
     "This can be of use when you have to make changes to the project files, but incorporate the genration step "
     "in an automated build.\r\n"
     "WARNING: it is not recommended that this setting be disabled"},
    {"chkIncludeDateInOutput", "Do you want to dates in the source header blocks?",
     "Check this box to add the date the code was generated to the source header blocks.\r\n\r\n"
     "Dates can interfer with source control applications, making it look like files have been changed when "
     "they have only been re-generated"},
    {"chkMakeSample", "Do you want to generate a Sample Application?",
     "Check this box to generate a Sample Application for your project."},
    {"lstSampleFiles", "Do you have any XML files to load from the Sample Application?",
     "If you specify XML sample files, then the sample app will be generated\r\n"
     "with functions that load the files and demonstrate how they can be used."},
    {"btnAddFiles", "Do you want to add a sample XML file?", "Click this button to browse for your sample XML file."},
    {"btnRemoveFiles", "Do you want to remove a sample XML file?",
     "Click this button to remove the highlighted sample XML file from the list."},
};

void OutputOptionsPage::PageInit(IWizardController& controller) {
    controller_ = &controller;
    // The same wizard object seen through its generation interface. Its address is kept, so the
    // result of controllerOf_ has to live until PageTerminate.
    wizard_ = &controllerOf_(controller);
    chkMakeSample.SetText("Generate a Sample Application for my XML Files");
    chkIncludeDateInOutput.SetText("Include Date in Source File");
    chkOutputProjectFiles.SetText("Generate Project Files");
    chkMakeDocs.SetText("Generate HTML Documentation");
    btnOutputDirSearch.SetText("Browse...");
    btnAddFiles.SetText("Add...");
    btnRemoveFiles.SetText("Remove");
    btnReMapNames.SetText("Change Schema to Object &Mapping...");
    tooltips_ = kOutputOptionsTooltips;
}

void OutputOptionsPage::PageTerminate() {
    controller_ = nullptr;
    wizard_ = nullptr;
    tooltips_.clear();
}

void OutputOptionsPage::PageShow(bool forward) {
    const OutputOptions o = wizard_->LoadOutputOptions();
    txtOutputDir.SetText(o.outputPath);
    chkMakeDocs.SetChecked(o.createDocumentation);
    // A project that never stored these two values shows project files ticked and the date
    // unticked. StoreOptions writes both, so the defaults become explicit values after the first
    // Next or Back.
    chkOutputProjectFiles.SetChecked(o.outputProjectFiles.value_or(true));
    chkIncludeDateInOutput.SetChecked(o.outputDateInHeaderBlock.value_or(false));
    chkMakeSample.SetChecked(o.createSampleApplication);
    samples_ = o.sampleFiles;
    // Selection does not survive a new showing of the page. The flags are rebuilt to the length of
    // the new list because RemoveFiles reads both vectors with one index.
    selected_.assign(samples_.size(), false);
    ListChanged();
    // Only a page entered forward follows a fresh model from the language page; coming
    // back from the build keeps what the user did in the mapping editor.
    if (forward) mappingOpened_ = false;
    // Runs last because it reads the sample box and the flags set above.
    ControlUpdate();
}

// The generator receives the sample files joined by "|": a name holding one is refused
// with a warning.
bool OutputOptionsPage::RefusedSampleFile(const std::string& file) {
    // Once joined, "a|b.xml" would read as two files, "a" and "b.xml". The return value means
    // refused, so true tells the caller to leave the name out or stop.
    if (file.find('|') == std::string::npos) return false;
    WarningBox(ctx_, kWarnSampleFileName,
               "The sample file '" + file + "' cannot be used: '|' separates the sample files given to the generator.");
    return true;
}

bool OutputOptionsPage::PageMoveNext() {
    // A project file may bring such a name without the Add button: it keeps the page.
    for (const std::string& file : samples_)
        if (RefusedSampleFile(file)) return false;
    // Reached only when no name was refused, so a blocked Next leaves the project's stored values
    // untouched. The check above applies even while the sample application box is unticked.
    StoreOptions();
    return true;
}

void OutputOptionsPage::StoreOptions() {
    OutputOptions o;
    o.outputPath = txtOutputDir.Text();
    o.createDocumentation = chkMakeDocs.Checked();
    o.outputProjectFiles = chkOutputProjectFiles.Checked();
    o.outputDateInHeaderBlock = chkIncludeDateInOutput.Checked();
    o.createSampleApplication = chkMakeSample.Checked();
    // The whole list replaces the one in the project, including when the sample box is unticked,
    // so unticking it does not lose the entries.
    o.sampleFiles = samples_;
    wizard_->StoreOutputOptions(o);
}

bool OutputOptionsPage::PageMoveBack() {
    // Stored before the question below: a user who answers No stays on the page, but the project
    // already holds the page's values.
    StoreOptions();
    // A mapping file that was there before this run is kept, so there is nothing to ask or delete.
    if (!wizard_->IsNewMappingFile()) return true;
    if (mappingOpened_) {
        const int pressed = WarningBox(ctx_, kWarnGoBackMapping,
                                       "WARNING: You have changed the schema to object mapping,\r\n"
                                       "going '< Back' will delete any mapping changes you have made.\r\n\r\n"
                                       "Are you sure you want to go back?",
                                       ui::vbYesNo);
        if (pressed != ui::vbYes) return false;
    }
    // Also reached without a question when the editor was never opened, since the new file then
    // holds no edits made through this page.
    wizard_->DeleteMappingFile(wizard_->SchemaFullPath(), wizard_->CurrentLanguage());
    return true;
}

void OutputOptionsPage::SetSelected(size_t i, bool on) {
    // An index past the end is ignored. Changing a flag refreshes neither the list nor the
    // buttons; the Remove button follows when SampleListClicked runs ControlUpdate.
    if (i >= selected_.size() || selected_[i] == on) return;
    selected_[i] = on;
}

void OutputOptionsPage::ControlUpdate() {
    const bool sample = chkMakeSample.Checked();
    bool anySelected = false;
    for (bool s : selected_) anySelected = anySelected || s;
    lstSampleFiles.SetEnabled(sample);
    // Remove needs both the sample box and a selected entry. With the box ticked and two entries,
    // neither selected, Add is enabled and Remove is not.
    btnRemoveFiles.SetEnabled(sample && anySelected);
    btnAddFiles.SetEnabled(sample);
    // The pointer is null before PageInit and after PageTerminate, and a click handler may still
    // end up here then.
    if (controller_) controller_->UpdateState();
}

void OutputOptionsPage::BrowseOutputDir() {
    try {
        txtOutputDir.SetText(BrowseFolder(ctx_, window, "Select Output Directory", txtOutputDir.Text()));
    } catch (...) {
        // A failed browse leaves the folder as it was.
    }
}

void OutputOptionsPage::AddFiles() {
    std::vector<std::string> chosen;
    try {
        SampleFileRequest request{"Select Sample XML File", "XML Files (*.xml)|*.xml|All Files (*.*)|*.*", "*.xml",
                                  lastSampleFile_};
        auto answer = chooser_.Choose(request);
        // Cancelling and an empty answer both end here, which also guarantees that front() below
        // has an element.
        if (!answer || answer->empty()) return;
        chosen = std::move(*answer);
    } catch (...) {
        return;  // cancelling, or any failure of the dialog, ends the action quietly
    }
    for (const std::string& file : chosen) {
        // One refused name does not stop the others: of three chosen files with one refused, two
        // are added. A file already in the list is added again as a second entry.
        if (RefusedSampleFile(file)) continue;
        samples_.push_back(file);
        selected_.push_back(false);
    }
    // The next request starts from this name. It is the first file chosen, even if that one was
    // refused above.
    lastSampleFile_ = chosen.front();
    ListChanged();
    ControlUpdate();
}

void OutputOptionsPage::RemoveFiles() {
    // The index moves on only when an entry is kept, because erasing slides the next one into its
    // place. With A, B and C listed and A and B selected, position 0 is erased twice and then C is
    // passed over.
    for (size_t i = 0; i < samples_.size();) {
        if (selected_[i]) {
            samples_.erase(samples_.begin() + static_cast<std::ptrdiff_t>(i));
            selected_.erase(selected_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    ListChanged();
    ControlUpdate();
}

void OutputOptionsPage::ReMapNames() {
    mappingOpened_ = true;  // set first: it stays set when the user cancels the editor
    Guarded(ctx_, [&] {
        // Built from the same schema path and language that PageMoveBack hands to
        // DeleteMappingFile, so the two have to stay in step.
        const std::string file = NameMappingFileName(wizard_->SchemaFullPath(), wizard_->CurrentLanguage());
        openMapping_(file, wizard_->Schema());
    });
}

void OutputOptionsPage::OutputDirLostFocus() {
    // The limit counts characters, not bytes: 110 pass quietly and 111 bring the warning. It is
    // advice only, so the text stays as typed and Next is not blocked.
    if (text::Utf8Length(txtOutputDir.Text()) <= kLongOutputPath) return;
    WarningBox(ctx_, kWarnLongOutputPath,
               "You have selected a long output directory. \r\n"
               "Linux takes at most 255 bytes in one file or folder name and 4095 in a whole path.\r\n"
               "It Is posible that the generated files will exceed this limit, which will cause code generation "
               "to fail.\r\n"
               "It is recommended that you select an output folder lower down in the file structure");
}

}  // namespace bv::wizard::generation
