// The wizard's small dialogs, modal over their owner: the options, the demonstration
// prompt, the new-release notice and About. Each is a view over its form in core.
#pragma once

#include <QDialog>
#include <string>

#include "wizard/app/core/options_form.h"
#include "wizard/app/core/startup_notices.h"
#include "wizard/app/core/wizard_context.h"
#include "wizard/app/core/wizard_frame.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace bv::wizard::qt {

// Each dialog holds its form, whose fields must outlive the boxes bound to them: the
// destructors delete those boxes first.

// "Wizard Options": "&OK" stores the four boxes, "&Cancel" and the close box nothing.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* owner);
    ~OptionsDialog() override;
    OptionsForm& Form() { return form_; }
    QCheckBox* Box(int index) const { return boxes_[index]; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    OptionsForm form_;
    QCheckBox* boxes_[4];
    QPushButton *ok_, *cancel_;
};

// The demonstration prompt: "&Yes" and "&No" answer and store the check box; the close
// box stores nothing.
class DemoPromptDialog : public QDialog {
    Q_OBJECT
public:
    DemoPromptDialog(WizardContext& ctx, QWidget* owner);
    ~DemoPromptDialog() override;
    QCheckBox* DontAsk() const { return dontAsk_; }
    QPushButton* YesButton() const { return yes_; }
    QPushButton* NoButton() const { return no_; }
    QLabel* TextLabel() const { return text_; }

private:
    DemoPrompt prompt_;
    QLabel* text_;
    QCheckBox* dontAsk_;
    QPushButton *yes_, *no_;
};

// The new-release notice: the news as plain text, read-only; "&Close" stores the check box.
class ReleaseNoticeDialog : public QDialog {
    Q_OBJECT
public:
    ReleaseNoticeDialog(const std::string& news, QWidget* owner);
    ~ReleaseNoticeDialog() override;
    QPlainTextEdit* News() const { return news_; }
    QCheckBox* DontTell() const { return dontTell_; }
    QPushButton* CloseButton() const { return close_; }

private:
    ReleaseNotice notice_;
    QPlainTextEdit* news_;
    QCheckBox* dontTell_;
    QPushButton* close_;
};

// About: the caption, the version and what the program does.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* owner);
};

void ShowOptionsDialog(QWidget* owner);
void ShowDemoPrompt(WizardContext& ctx, QWidget* owner);
void ShowReleaseNotice(const std::string& news, QWidget* owner);
void ShowAboutDialog(QWidget* owner);

// Fills the frame's start-up hooks (set them before it loads): the demonstration prompt
// at the first activation unless DisableShowDemo, and the release check through `fetch`
// with its notice owned by `owner`.
void InstallStartupNotices(WizardFrame& frame, WizardContext& ctx, QWidget* owner, FetchText fetch);

}  // namespace bv::wizard::qt
