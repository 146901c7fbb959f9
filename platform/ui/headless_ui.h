// The headless UiHost: records every message box and pop-up (for tests and the console
// log), answers message boxes with a preset answer (a button the box has), and gives file dialogs that answer
// cancel (or a preset name, for tests).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ui_host.h"

namespace bv::ui {

class HeadlessFileDialog : public FileDialog {
public:
    // Without an answer, ShowOpen and ShowSave cancel.
    void SetAnswer(std::optional<std::string> fileName) { answer_ = std::move(fileName); }
    void ShowOpen() override { Show(); }
    void ShowSave() override { Show(); }
    int ShowCount() const noexcept { return shown_; }

private:
    void Show();
    std::optional<std::string> answer_;
    int shown_ = 0;
};

class HeadlessUiHost : public UiHost {
public:
    struct Message {
        std::string prompt;
        int buttons = 0;
        std::string title;
    };
    struct Popup {
        Ptr<Menu> menu;
        int flags = 0;
    };

    int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = {}) override;
    void PopupMenu(Menu& menu, int flags = kPopupLeftButton) override;
    Ptr<FileDialog> CreateFileDialog() override;

    // What was shown, oldest first.
    const std::vector<Message>& Messages() const noexcept { return messages_; }
    const std::vector<Popup>& Popups() const noexcept { return popups_; }
    void ClearRecords() { messages_.clear(); popups_.clear(); }
    // The answer of every message box from now on (vbOK at first); a box without that
    // button answers its default button. Each box's prompt and answer are written to
    // standard error.
    void SetMsgBoxAnswer(int answer) noexcept { msgAnswer_ = answer; }
    // The name the next file dialogs choose; none: they cancel.
    void SetFileDialogAnswer(std::optional<std::string> name) { fileAnswer_ = std::move(name); }
    // The dialogs handed out, oldest first.
    const std::vector<Ptr<HeadlessFileDialog>>& Dialogs() const noexcept { return dialogs_; }

private:
    std::vector<Message> messages_;
    std::vector<Popup> popups_;
    std::vector<Ptr<HeadlessFileDialog>> dialogs_;
    int msgAnswer_ = vbOK;
    std::optional<std::string> fileAnswer_;
};

}  // namespace bv::ui
