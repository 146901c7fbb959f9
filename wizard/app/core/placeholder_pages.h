// The six pages' ProgIDs and names, and a placeholder page under each until the page
// itself is there.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "wizard/app/core/page_factory.h"
#include "wizard/app/core/wizard_interfaces.h"

namespace bv::wizard {

struct PageId {
    const char* progId;
    const char* name;
};
// The six pages in their order.
extern const std::array<PageId, 6> kPageIds;

// A page that only shows its name, lets both moves happen and enables every button.
class PlaceholderPage : public IWizardPage {
public:
    explicit PlaceholderPage(std::string title) : title_(std::move(title)) {}
    void PageInit(IWizardController&) override {}
    void PageShow(bool) override {}
    void PageHide() override {}
    std::string PageTitle() const override { return title_; }
    std::string PageSummary() const override { return "This page comes with a later version."; }
    std::string PageDescription() const override { return {}; }
    std::string PageHelpFile() const override { return {}; }
    int32_t PageHelpID() const override { return 0; }
    bool PageVisible() const override { return true; }
    bool PageMoveNext() override { return true; }
    bool PageMoveBack() override { return true; }
    void PageTerminate() override {}
    bool PageEnableNext(std::string&) override { return true; }
    bool PageEnableBack(std::string&) override { return true; }
    bool PageEnableButtons() override { return true; }

private:
    std::string title_;
};

// The six ProgIDs, each giving a placeholder page.
void RegisterPlaceholderPages(PageFactory& factory);

}  // namespace bv::wizard
