/*
 * Stands in for a screen: boxes, pop-ups and file dialogs are recorded and answered from presets
 * instead of being shown. A message box goes from its style bits to a button list, then to an
 * answer, then to a line on standard error. The current host sits in one static slot, which
 * CurrentUiHost fills with a headless host when it is empty.
 */
#include "platform/ui/headless_ui.h"

#include <cstdio>
#include <vector>

#include "platform/com/com_error.h"

namespace bv::ui {

void FileDialog::Cancelled() const {
    if (cancelError_)
        throw com::ComError(static_cast<com::HRESULT>(kErrorDialogCancel), "CommonDialog", "Cancel was selected.");
}

void HeadlessFileDialog::Show() {
    // Counted before the answer is looked at, so a cancel that throws is counted too.
    ++shown_;
    if (!answer_) {
        Cancelled();
        return;
    }
    SetFileName(*answer_);
}

namespace {

// The buttons of a box, in their order, and their names.
std::vector<int> ButtonsOf(int buttons) {
    // The low three bits choose the button set; icon and default-button bits are masked off.
    switch (buttons & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

const char* ButtonName(int b) {
    switch (b) {
    case vbOK: return "OK";
    case vbCancel: return "Cancel";
    case vbAbort: return "Abort";
    case vbRetry: return "Retry";
    case vbIgnore: return "Ignore";
    case vbYes: return "Yes";
    case vbNo: return "No";
    default: return "?";
    }
}

}  // namespace

int HeadlessUiHost::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    messages_.push_back({prompt, buttons, title});
    // The preset answer when the box has that button; otherwise its default button, as
    // pressing Enter would choose.
    const std::vector<int> has = ButtonsOf(buttons);
    int answer = 0;
    for (int b : has) {
        if (b == msgAnswer_) answer = b;
    }
    if (!answer) {
        // Bits 8 and 9 hold the default button's index: 0x100 gives 1, which is No in a Yes/No
        // box. An index past the last button falls back to the first.
        const size_t index = static_cast<size_t>((buttons >> 8) & 3);
        answer = index < has.size() ? has[index] : has.front();
    }
    // Nobody sees a headless box: the prompt and the answer go to standard error.
    std::string line = title.empty() ? prompt : title + ": " + prompt;
    line += " [";
    for (size_t i = 0; i < has.size(); ++i) line += std::string(i ? "/" : "") + ButtonName(has[i]);
    line += std::string("] -> ") + ButtonName(answer) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return answer;
}

void HeadlessUiHost::PopupMenu(Menu& menu, int flags) {
    popups_.push_back({Ptr<Menu>(&menu), flags});
}

Ptr<FileDialog> HeadlessUiHost::CreateFileDialog() {
    auto d = com::MakePtr<HeadlessFileDialog>();
    // The dialog gets its own copy, so a later SetFileDialogAnswer leaves dialogs already handed
    // out unchanged.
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
