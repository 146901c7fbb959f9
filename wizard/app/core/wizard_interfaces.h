// The three interfaces between the wizard window and what it hosts: every page is an
// IWizardPage, the window is the IWizardController, the controller class is an IWizard.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bv::wizard {

class IWizardController;

class IWizardPage {
public:
    virtual ~IWizardPage() = default;
    virtual void PageInit(IWizardController& controller) = 0;
    virtual void PageShow(bool forward) = 0;
    virtual void PageHide() = 0;
    virtual std::string PageTitle() const = 0;
    virtual std::string PageSummary() const = 0;
    virtual std::string PageDescription() const = 0;
    virtual std::string PageHelpFile() const = 0;
    virtual int32_t PageHelpID() const = 0;
    virtual bool PageVisible() const = 0;
    virtual bool PageMoveNext() = 0;
    virtual bool PageMoveBack() = 0;
    virtual void PageTerminate() = 0;
    // The captions start as "&Next >" and "< &Back"; a page may change them.
    virtual bool PageEnableNext(std::string& caption) = 0;
    virtual bool PageEnableBack(std::string& caption) = 0;
    // About, Close, Help and Options (false while the page is busy).
    virtual bool PageEnableButtons() = 0;
};

class IWizard;

struct HostedPage {
    std::string progId;
    std::string name;
    std::shared_ptr<IWizardPage> page;
};

class IWizardController {
public:
    virtual ~IWizardController() = default;
    virtual const std::vector<HostedPage>& PageStack() const = 0;
    virtual IWizard& Wizard() = 0;
    virtual IWizardPage& AddWizardPage(const std::string& progId, const std::string& name) = 0;
    // None until the first page is shown.
    virtual IWizardPage* CurrentPage() = 0;
    virtual void MoveNextPage() = 0;
    virtual void MovePreviousPage() = 0;
    virtual void CloseWizard() = 0;
    virtual void UpdateState() = 0;
};

class IWizard {
public:
    virtual ~IWizard() = default;
    virtual void InitWizard(IWizardController& controller, intptr_t window) = 0;
    // True: the wizard may close.
    virtual bool Cancel() = 0;
    virtual void ShowAbout() = 0;
    virtual void ShowHelp(IWizardPage& page) = 0;
};

}  // namespace bv::wizard
