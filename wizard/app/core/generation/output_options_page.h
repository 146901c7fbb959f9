// The fifth page, "Select Output Options": the output folder, the four generator options,
// the sample XML files of the sample application and the way into the mapping editor.
// It shows the project's output values whenever it is shown and stores them on Next and
// Back; going back also drops a mapping file made during this run of the wizard.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/field_model.h"
#include "wizard/app/core/generation/generation_controller.h"
#include "wizard/app/core/wizard_context.h"
#include "wizard/app/core/wizard_interfaces.h"

namespace bv::wizard::generation {

inline constexpr int32_t kOutputOptionsHelpId = 1007;
inline constexpr int kWarnGoBackMapping = 3008;
inline constexpr int kWarnLongOutputPath = 3009;
inline constexpr int kWarnSampleFileName = 3101;
// Longer output folders (in characters) are warned about.
inline constexpr size_t kLongOutputPath = 110;

// The file-open dialog for sample files: several files may be chosen; the answer is their
// full paths in the order given, none when the user cancelled.
struct SampleFileRequest {
    std::string title, filter, defaultExt, fileName;
};
class SampleFileChooser {
public:
    virtual ~SampleFileChooser() = default;
    virtual std::optional<std::vector<std::string>> Choose(const SampleFileRequest& request) = 0;
};

// Shows the mapping editor modally on the file name and the model.
using MappingEditorOpener = std::function<void(const std::string& mappingFile, com::Ptr<schema::ISchema> model)>;

struct PageTooltip {
    const char* control;  // the control's name
    const char* title;
    const char* text;
};
// The nine tooltips of the page, in their order.
extern const std::vector<PageTooltip> kOutputOptionsTooltips;

class OutputOptionsPage : public IWizardPage {
public:
    OutputOptionsPage(WizardContext& ctx, std::function<GenerationController&(IWizardController&)> controllerOf,
                      SampleFileChooser& chooser, MappingEditorOpener openMapping)
        : ctx_(ctx), controllerOf_(std::move(controllerOf)), chooser_(chooser), openMapping_(std::move(openMapping)) {}

    // Controls (a check box counts as set when checked).
    ui::Field txtOutputDir, btnOutputDirSearch;
    ui::Field chkMakeSample, chkIncludeDateInOutput, chkOutputProjectFiles, chkMakeDocs;
    ui::Field lstSampleFiles, btnAddFiles, btnRemoveFiles, btnReMapNames;

    // The list's entries and which are selected; the view is told of every change.
    const std::vector<std::string>& SampleFiles() const noexcept { return samples_; }
    bool Selected(size_t i) const { return i < selected_.size() && selected_[i]; }
    void SetSelected(size_t i, bool on);
    std::function<void()> sampleListChanged;
    // The tooltips the page made in PageInit (empty before).
    const std::vector<PageTooltip>& Tooltips() const noexcept { return tooltips_; }
    bool MappingOpened() const noexcept { return mappingOpened_; }
    // The owner window of the folder browser.
    intptr_t window = 0;

    // What the user does.
    void MakeSampleClicked() { ControlUpdate(); }
    void SampleListClicked() { ControlUpdate(); }
    void BrowseOutputDir();
    void AddFiles();
    void RemoveFiles();
    void ReMapNames();
    void OutputDirLostFocus();

    // --- IWizardPage
    void PageInit(IWizardController& controller) override;
    void PageShow(bool forward) override;
    void PageHide() override {}
    std::string PageTitle() const override { return "Select Output Options"; }
    std::string PageSummary() const override {
        return "Please enter the full path of the folder for your target files and select output options";
    }
    std::string PageDescription() const override { return {}; }
    std::string PageHelpFile() const override { return {}; }
    int32_t PageHelpID() const override { return kOutputOptionsHelpId; }
    bool PageVisible() const override { return true; }
    bool PageMoveNext() override;
    bool PageMoveBack() override;
    void PageTerminate() override;
    bool PageEnableNext(std::string&) override { return true; }
    bool PageEnableBack(std::string&) override { return true; }
    bool PageEnableButtons() override { return true; }

private:
    // Shows warning 3101 for a sample file name holding "|" and answers true for it.
    bool RefusedSampleFile(const std::string& file);
    // Writes the page's values to the project.
    void StoreOptions();

    void ControlUpdate();
    void ListChanged() {
        if (sampleListChanged) sampleListChanged();
    }

    WizardContext& ctx_;
    std::function<GenerationController&(IWizardController&)> controllerOf_;
    SampleFileChooser& chooser_;
    MappingEditorOpener openMapping_;
    IWizardController* controller_ = nullptr;
    GenerationController* wizard_ = nullptr;
    std::vector<PageTooltip> tooltips_;
    std::vector<std::string> samples_;
    std::vector<bool> selected_;
    std::string lastSampleFile_;
    bool mappingOpened_ = false;
};

}  // namespace bv::wizard::generation
