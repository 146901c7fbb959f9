#include "platform/ui/headless_ui.h"

#include "platform/com/com_error.h"

namespace bv::ui {

void FileDialog::Cancelled() const {
    if (cancelError_)
        throw com::ComError(static_cast<com::HRESULT>(kErrorDialogCancel), "CommonDialog", "Cancel was selected.");
}

void HeadlessFileDialog::Show() {
    ++shown_;
    if (!answer_) {
        Cancelled();
        return;
    }
    SetFileName(*answer_);
}

int HeadlessUiHost::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    messages_.push_back({prompt, buttons, title});
    return msgAnswer_;
}

void HeadlessUiHost::PopupMenu(Menu& menu, int flags) {
    popups_.push_back({Ptr<Menu>(&menu), flags});
}

Ptr<FileDialog> HeadlessUiHost::CreateFileDialog() {
    auto d = com::MakePtr<HeadlessFileDialog>();
    d->SetAnswer(fileAnswer_);
    dialogs_.push_back(d);
    return d;
}

namespace {
Ptr<UiHost>& HostSlot() {
    static Ptr<UiHost> host;
    return host;
}
}  // namespace

UiHost& CurrentUiHost() {
    Ptr<UiHost>& h = HostSlot();
    if (!h) h = com::MakePtr<HeadlessUiHost>();
    return *h;
}

void SetCurrentUiHost(Ptr<UiHost> host) { HostSlot() = std::move(host); }

}  // namespace bv::ui
