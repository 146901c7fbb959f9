#include "wizard/app/core/wizard_frame.h"

#include <exception>

#include "platform/com/com_error.h"
#include "wizard/app/core/procedures.h"

namespace bv::wizard {
namespace {

// VB's "ActiveX component can't create object" and the first user error number.
constexpr int32_t kCannotCreate = 429;
constexpr int32_t kWizardLibError = static_cast<int32_t>(0x80040001u);

}  // namespace

WizardFrame::WizardFrame(WizardContext& ctx, FrameView& view, const PageFactory& pages, MakeWizard makeWizard,
                         intptr_t window)
    : ctx_(ctx), view_(view), factory_(pages), makeWizard_(std::move(makeWizard)), window_(window) {}

WizardFrame::~WizardFrame() = default;

template <class F>
void WizardFrame::Guarded(F&& f) {
    wizard::Guarded(ctx_, std::forward<F>(f));
}

void WizardFrame::Load() {
    Guarded([&] {
        current_ = 0;
        loading_ = true;
        view_.SetCaption(kBaseCaption);
        wizard_ = makeWizard_();
        wizard_->InitWizard(*this, window_);
        if (pages_.empty()) throw com::ComError(kWizardLibError, "BvWizardLib", "No Wizard Pages were added");
        for (HostedPage& p : pages_) p.page->PageInit(*this);
        view_.SetCaption(kBaseCaption);
        if (releaseCheck) releaseCheck();
        loading_ = false;
        ShowPage(1);
    });
}

IWizard& WizardFrame::Wizard() {
    if (!wizard_) FatalError(ctx_, 91, "Object variable or With block variable not set");
    return *wizard_;
}

IWizardPage& WizardFrame::AddWizardPage(const std::string& progId, const std::string& name) {
    std::shared_ptr<IWizardPage> page;
    std::string problem;
    try {
        page = factory_.Create(progId);
        if (!page) problem = "ActiveX component can't create object";
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!page) {
        FatalError(ctx_, kCannotCreate, "Failed to add the Wizard Page " + progId + ", " + name + "\r\n" + problem);
    }
    pages_.push_back({progId, name, page});
    view_.PageAdded(static_cast<int>(pages_.size()), pages_.back());
    return *page;
}

IWizardPage* WizardFrame::CurrentPage() {
    if (current_ < 1 || current_ > static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<size_t>(current_ - 1)].page.get();
}

void WizardFrame::ShowPage(int index) {
    if (IWizardPage* old = CurrentPage()) old->PageHide();
    const int previous = current_;
    current_ = index;
    view_.ShowPage(index);
    IWizardPage& page = *CurrentPage();
    view_.SetHeading(page.PageTitle(), page.PageSummary());
    page.PageShow(index > previous);
    UpdateState();
}

void WizardFrame::Next() {
    Guarded([&] {
        IWizardPage* page = CurrentPage();
        if (!page || !page->PageMoveNext()) return;
        for (int i = current_ + 1; i <= static_cast<int>(pages_.size()); ++i)
            if (pages_[static_cast<size_t>(i - 1)].page->PageVisible()) {
                ShowPage(i);
                break;
            }
        UpdateState();
    });
}

void WizardFrame::Back() {
    Guarded([&] {
        IWizardPage* page = CurrentPage();
        if (!page || !page->PageMoveBack()) return;
        for (int i = current_ - 1; i >= 1; --i)
            if (pages_[static_cast<size_t>(i - 1)].page->PageVisible()) {
                ShowPage(i);
                break;
            }
        UpdateState();
    });
}

void WizardFrame::UpdateState() {
    if (loading_) return;
    Guarded([&] {
        IWizardPage* page = CurrentPage();
        if (!page) return;
        ButtonState s;
        const bool back = page->PageEnableBack(s.backCaption);
        const bool next = page->PageEnableNext(s.nextCaption);
        s.buttonsEnabled = page->PageEnableButtons();
        s.nextEnabled = next;
        s.backEnabled = back && current_ != 1;  // never on page 1
        buttons_ = s;
        view_.SetButtons(s);
    });
}

void WizardFrame::Close() {
    if (!buttons_.buttonsEnabled) return;
    Guarded([&] {
        if (!wizard_ || !wizard_->Cancel()) return;
        Unload();
        view_.CloseWindow();
    });
}

void WizardFrame::Help() {
    if (!buttons_.buttonsEnabled) return;
    Guarded([&] {
        if (IWizardPage* page = CurrentPage()) Wizard().ShowHelp(*page);
    });
}

void WizardFrame::About() {
    if (!buttons_.buttonsEnabled) return;
    Guarded([&] { Wizard().ShowAbout(); });
}

void WizardFrame::Options() {
    if (!buttons_.buttonsEnabled) return;
    Guarded([&] { view_.ShowOptions(); });
}

void WizardFrame::Activated() {
    Guarded([&] {
        if (!activatedOnce_) {
            activatedOnce_ = true;
            if (onFirstActivation) onFirstActivation();
        }
    });
}

void WizardFrame::Unload() {
    Guarded([&] {
        for (HostedPage& p : pages_) p.page->PageTerminate();
        wizard_.reset();
        pages_.clear();
        current_ = 0;
    });
}

}  // namespace bv::wizard
