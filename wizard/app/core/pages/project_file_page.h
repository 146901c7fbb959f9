// The first page, "Schemawright.ctrlWizPageSelProjectFile": create a new project (its
// schema is chosen on the next page) or open a project file, typed, browsed for or picked
// from the recent projects. Next opens it through the Wizard.
#pragma once

#include "wizard/app/core/pages/page_base.h"

namespace bv::wizard {

inline constexpr int32_t kWarnOpenProject = 3007;
inline constexpr const char* kProjectBrowseTitle = "Select Wizard Project File";
inline constexpr const char* kProjectBrowseFilter = "Schemawright Project (*.swproj)|*.swproj";
inline constexpr const char* kProjectBrowseExt = "*.swproj";

class ProjectFilePage : public PageBase {
public:
    explicit ProjectFilePage(WizardContext& ctx);

    void PageInit(IWizardController& controller) override;
    void PageShow(bool forward) override;
    std::string PageTitle() const override { return "Create or Open a Wizard Project"; }
    std::string PageSummary() const override {
        return "This page gives you the choice to Create a new Wizard Project or Open an existing Wizard Project.";
    }
    int32_t PageHelpID() const override { return 1001; }
    bool PageMoveNext() override;
    bool PageMoveBack() override { return false; }

    // The first display of the page, once the window is up: acts on the file named on
    // the command line, once.
    void FirstDisplay();
    // Browse: the chosen project file into the combo text; Cancel changes nothing.
    void Browse();

    ui::Field optCreateProject, optOpenProject, fraOpen, cmbProjectFiles, btnFileSearch;

protected:
    Tooltips MakeTooltips() override;

private:
    void Refresh();
    OptionGroup options_;
};

}  // namespace bv::wizard
