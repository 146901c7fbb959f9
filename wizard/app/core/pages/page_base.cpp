#include "wizard/app/core/pages/page_base.h"

#include "platform/com/com_error.h"
#include "wizard/app/core/wizard.h"
#include "wizard/project/bsw_wizard_project.h"

namespace bv::wizard {

void PageBase::PageInit(IWizardController& controller) {
    controller_ = &controller;
    wizard_ = &AsWizard(controller);
    tooltips_ = MakeTooltips();
}

void PageBase::PageTerminate() {
    controller_ = nullptr;
    wizard_ = nullptr;
    tooltips_.clear();
}

Wizard& PageBase::TheWizard() const {
    if (!wizard_) com::ThrowVbError(91);
    return *wizard_;
}

void PageBase::UpdateState() const {
    if (controller_) controller_->UpdateState();
}

}  // namespace bv::wizard
