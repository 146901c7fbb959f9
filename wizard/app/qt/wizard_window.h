// The wizard window: heading, summary, the page area and the six buttons over the
// frame's logic. Slots run through the frame, which ends unexpected errors in the fatal
// report, so no exception reaches Qt's event loop.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QWidget>
#include <functional>
#include <memory>

#include "wizard/app/core/wizard_frame.h"

namespace bv::wizard::qt {

class WizardWindow : public QWidget, public FrameView {
    Q_OBJECT
public:
    using MakeView = std::function<QWidget*(const HostedPage&)>;
    // `beforeLoad` may fill the frame's hooks before the frame loads (in here).
    using BeforeLoad = std::function<void(WizardWindow&)>;
    WizardWindow(WizardContext& ctx, const PageFactory& pages, WizardFrame::MakeWizard makeWizard,
                 MakeView makeView = {}, QWidget* parent = nullptr, BeforeLoad beforeLoad = {});
    ~WizardWindow() override;

    WizardFrame& Frame() { return *frame_; }
    QPushButton* BackButton() const { return back_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* CloseButton() const { return close_; }
    QPushButton* HelpButton() const { return help_; }
    QPushButton* AboutButton() const { return about_; }
    QPushButton* OptionsButton() const { return options_; }
    QLabel* Heading() const { return heading_; }

    // --- FrameView
    void PageAdded(int index, const HostedPage& page) override;
    void ShowPage(int index) override;
    void SetHeading(const std::string& title, const std::string& summary) override;
    void SetButtons(const ButtonState& state) override;
    void SetCaption(const std::string& caption) override;
    void CloseWindow() override;
    void ShowOptions() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::unique_ptr<WizardFrame> frame_;
    MakeView makeView_;
    QLabel* heading_;
    QLabel* summary_;
    QStackedWidget* stack_;
    QPushButton *back_, *next_, *close_, *help_, *about_, *options_;
    bool closing_ = false, inCloseEvent_ = false;
};

}  // namespace bv::wizard::qt
