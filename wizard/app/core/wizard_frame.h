// The wizard window's logic: the page stack, showing pages, Back and Next with the
// skipping of invisible pages, the button states, Close through the controller's Cancel,
// loading and unloading. A FrameView shows it; nothing here knows a toolkit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wizard/app/core/page_factory.h"
#include "wizard/app/core/wizard_context.h"
#include "wizard/app/core/wizard_interfaces.h"

namespace bv::wizard {

inline constexpr const char* kBackCaption = "< &Back";
inline constexpr const char* kNextCaption = "&Next >";

struct ButtonState {
    std::string backCaption = kBackCaption, nextCaption = kNextCaption;
    bool backEnabled = false, nextEnabled = false;
    bool buttonsEnabled = true;  // About, Close, Help and Options
    bool operator==(const ButtonState&) const = default;
};

class FrameView {
public:
    virtual ~FrameView() = default;
    virtual void PageAdded(int /*index*/, const HostedPage& /*page*/) {}
    // Hides every page and shows page `index` (1-based).
    virtual void ShowPage(int index) = 0;
    virtual void SetHeading(const std::string& title, const std::string& summary) = 0;
    virtual void SetButtons(const ButtonState& state) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    // The frame has unloaded: the window goes.
    virtual void CloseWindow() = 0;
    virtual void ShowOptions() {}
};

class WizardFrame : public IWizardController {
public:
    using MakeWizard = std::function<std::unique_ptr<IWizard>()>;
    WizardFrame(WizardContext& ctx, FrameView& view, const PageFactory& pages, MakeWizard makeWizard,
                intptr_t window = 0);
    ~WizardFrame() override;

    // Loading: the controller adds the pages, each is initialised, page 1 is shown.
    void Load();
    void Next();
    void Back();
    // Close (the button, the close box, CloseWizard): asks Cancel; true unloads.
    void Close();
    void Help();
    void About();
    void Options();
    void Unload();
    int CurrentIndex() const noexcept { return current_; }
    bool Loaded() const noexcept { return wizard_ != nullptr; }
    const ButtonState& Buttons() const noexcept { return buttons_; }
    // Wizard II's hooks: the first activation (the demonstration prompt) and load
    // step 7 (the release check).
    std::function<void()> onFirstActivation, releaseCheck;
    void Activated();

    // --- IWizardController
    const std::vector<HostedPage>& PageStack() const override { return pages_; }
    IWizard& Wizard() override;
    IWizardPage& AddWizardPage(const std::string& progId, const std::string& name) override;
    IWizardPage* CurrentPage() override;
    void MoveNextPage() override { Next(); }
    void MovePreviousPage() override { Back(); }
    void CloseWizard() override { Close(); }
    void UpdateState() override;

private:
    // Runs one of the frame's operations; an unexpected error ends in the fatal report.
    template <class F>
    void Guarded(F&& f);
    void ShowPage(int index);

    WizardContext& ctx_;
    FrameView& view_;
    const PageFactory& factory_;
    MakeWizard makeWizard_;
    intptr_t window_;
    std::unique_ptr<IWizard> wizard_;
    std::vector<HostedPage> pages_;
    int current_ = 0;
    bool loading_ = false;
    bool activatedOnce_ = false;
    ButtonState buttons_;
};

}  // namespace bv::wizard
