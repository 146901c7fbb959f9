// The third page, "Schemawright.ctrlWizPageFilterElements", at its least: it is never
// shown (Back and Next skip it) and its filter is empty, which keeps every top-level
// element of the schema.
#pragma once

#include "wizard/app/core/pages/page_base.h"
#include "wizard/app/core/wizard.h"

namespace bv::wizard {

class FilterElementsPage : public PageBase, public IElementFilterPage {
public:
    explicit FilterElementsPage(WizardContext& ctx) : PageBase(ctx) {}

    void PageShow(bool) override {}
    std::string PageTitle() const override { return "Select Top-Level Elements"; }
    std::string PageSummary() const override { return {}; }
    int32_t PageHelpID() const override { return 0; }
    bool PageVisible() const override { return false; }
    bool PageMoveNext() override { return true; }

    com::Ptr<com::VbCollection> FilterListView() override { return com::MakePtr<com::VbCollection>(); }

protected:
    Tooltips MakeTooltips() override { return {}; }
};

}  // namespace bv::wizard
