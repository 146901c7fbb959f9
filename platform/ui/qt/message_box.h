// The message box of the Qt programs: caption, text, icon, VB's button sets with their
// default button and answer numbers, an optional owner, and a Help button that calls the
// help callback with the topic and leaves the box open. (A QMessageBox closes on every
// button, so this is a small QDialog of its own.)
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui_host.h"

class QLabel;
class QPushButton;

namespace bv::ui::qt {

using HelpCallback = std::function<void(const std::string& helpFile, int topic)>;

struct MessageBoxOptions {
    std::string text;
    int style = vbOKOnly;  // buttons + icon + default button (+ vbMsgBoxHelpButton)
    std::string caption;   // empty: the application's name
    std::string helpFile;
    int helpTopic = 0;
    HelpCallback help;
    QWidget* owner = nullptr;
};

class MessageBoxDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageBoxDialog(MessageBoxOptions options);
    // The answer (vbOK ... vbNo); 0 while the box is open.
    int Answer() const noexcept { return answer_; }
    // The button that answers `result`, or none.
    QPushButton* Button(int result) const;
    QPushButton* HelpButton() const noexcept { return help_; }
    QLabel* TextLabel() const noexcept { return text_; }
    QLabel* IconLabel() const noexcept { return icon_; }

    void reject() override;

private:
    void Answer(int result);

    MessageBoxOptions options_;
    std::vector<std::pair<int, QPushButton*>> buttons_;
    QPushButton* help_ = nullptr;
    QLabel* text_ = nullptr;
    QLabel* icon_ = nullptr;
    int answer_ = 0;
};

// Shows the box modally and gives the answer.
int ShowMessageBox(const MessageBoxOptions& options);

}  // namespace bv::ui::qt
