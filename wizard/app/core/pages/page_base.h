// What the wizard's pages share: the controller and the Wizard they keep from PageInit to
// PageTerminate, the answers most pages give, and their tooltips.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/field_model.h"
#include "wizard/app/core/pages/page_controls.h"
#include "wizard/app/core/wizard_context.h"
#include "wizard/app/core/wizard_interfaces.h"

namespace bv::wizard {

class Wizard;

class PageBase : public IWizardPage {
public:
    explicit PageBase(WizardContext& ctx) : ctx_(ctx) {}

    void PageInit(IWizardController& controller) override;
    void PageHide() override {}
    std::string PageDescription() const override { return {}; }
    std::string PageHelpFile() const override { return {}; }
    bool PageVisible() const override { return true; }
    bool PageMoveBack() override { return true; }
    void PageTerminate() override;
    bool PageEnableNext(std::string&) override { return true; }
    bool PageEnableBack(std::string&) override { return true; }
    bool PageEnableButtons() override { return true; }

    // The controls' tooltips, made by PageInit.
    using Tooltips = std::vector<std::pair<ui::Field*, Tooltip>>;
    const Tooltips& PageTooltips() const noexcept { return tooltips_; }
    WizardContext& Context() const noexcept { return ctx_; }

protected:
    // The tooltips of the page's controls.
    virtual Tooltips MakeTooltips() = 0;
    // The Wizard; error 91 outside PageInit .. PageTerminate.
    Wizard& TheWizard() const;
    bool HasWizard() const noexcept { return wizard_ != nullptr; }
    void UpdateState() const;

    WizardContext& ctx_;
    IWizardController* controller_ = nullptr;
    Wizard* wizard_ = nullptr;
    Tooltips tooltips_;
};

}  // namespace bv::wizard
