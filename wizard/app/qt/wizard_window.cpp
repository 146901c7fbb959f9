/*
 * Puts the wizard's frame into a Qt window: a heading, a summary, a stack of pages and a row of
 * buttons. Button presses go to the frame, which decides what happens and calls back into the
 * window to add and show pages, set texts, enable buttons or close it. Closing runs through both
 * sides, so two flags, closing_ and inCloseEvent_, keep the frame's decision and Qt's close event
 * from triggering each other again.
 */
#include "wizard/app/qt/wizard_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QVBoxLayout>

#include "wizard/app/qt/notice_dialogs.h"

namespace bv::wizard::qt {

WizardWindow::WizardWindow(WizardContext& ctx, const PageFactory& pages, WizardFrame::MakeWizard makeWizard,
                           MakeView makeView, QWidget* parent, BeforeLoad beforeLoad)
    : QWidget(parent), makeView_(std::move(makeView)) {
    setObjectName("WizardWindow");
    heading_ = new QLabel(this);
    heading_->setObjectName("heading");
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    summary_ = new QLabel(this);
    summary_->setObjectName("summary");
    summary_->setWordWrap(true);  // the pages' summaries run to two lines
    stack_ = new QStackedWidget(this);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto button = [this](const char* text, const char* name) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(name);
        return b;
    };
    about_ = button("&About", "about");
    options_ = button("&Options", "options");
    help_ = button("&Help", "help");
    back_ = button(kBackCaption, "back");
    next_ = button(kNextCaption, "next");
    close_ = button("&Close", "close");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(about_);
    buttons->addWidget(options_);
    buttons->addWidget(help_);
    buttons->addStretch(1);
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(summary_);
    layout->addWidget(stack_, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);
    resize(680, 420);

    // The frame gets this window as the host it calls back; winId() makes Qt create the native
    // window now if there is none yet.
    frame_ = std::make_unique<WizardFrame>(ctx, *this, pages, std::move(makeWizard), static_cast<intptr_t>(winId()));
    connect(back_, &QPushButton::clicked, this, [this] { frame_->Back(); });
    connect(next_, &QPushButton::clicked, this, [this] { frame_->Next(); });
    connect(close_, &QPushButton::clicked, this, [this] { frame_->Close(); });
    connect(help_, &QPushButton::clicked, this, [this] { frame_->Help(); });
    connect(about_, &QPushButton::clicked, this, [this] { frame_->About(); });
    connect(options_, &QPushButton::clicked, this, [this] { frame_->Options(); });
    // Next is the window's default button: Enter on a page (Generate on the last) presses it.
    next_->setDefault(true);
    // F1 anywhere in the window is Help.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [this] { frame_->Help(); });
    if (beforeLoad) beforeLoad(*this);
    // Loading comes last, since the frame's callbacks write to the widgets built above and
    // anything beforeLoad installs has to be in place by then.
    frame_->Load();
}

WizardWindow::~WizardWindow() {
    // Covers a window destroyed without being closed. The members and child widgets still exist in
    // this body, so callbacks made while unloading can use them.
    if (frame_ && frame_->Loaded()) frame_->Unload();
}

void WizardWindow::PageAdded(int, const HostedPage& page) {
    // A missing view builder, or one that returns null for a page, gives a centred label with the
    // page's name. Either way one widget is added per page, which keeps the stack's order equal to
    // the frame's.
    QWidget* view = makeView_ ? makeView_(page) : nullptr;
    if (!view) {
        auto* label = new QLabel(QString::fromStdString(page.name));
        label->setAlignment(Qt::AlignCenter);
        view = label;
    }
    view->setObjectName(QString::fromStdString(page.name));
    stack_->addWidget(view);
}

// The frame counts pages from 1 and the stack from 0, so page 1 is stack index 0.
void WizardWindow::ShowPage(int index) { stack_->setCurrentIndex(index - 1); }

void WizardWindow::SetHeading(const std::string& title, const std::string& summary) {
    heading_->setText(QString::fromStdString(title));
    summary_->setText(QString::fromStdString(summary));
}

void WizardWindow::SetButtons(const ButtonState& s) {
    back_->setText(QString::fromStdString(s.backCaption));
    next_->setText(QString::fromStdString(s.nextCaption));
    back_->setEnabled(s.backEnabled);
    next_->setEnabled(s.nextEnabled);
    for (QPushButton* b : {about_, close_, help_, options_}) b->setEnabled(s.buttonsEnabled);
}

void WizardWindow::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void WizardWindow::CloseWindow() {
    // Set before close(), because closeEvent reads it to accept. When the frame calls this from
    // within closeEvent, the flag alone is enough and a nested close() is avoided.
    closing_ = true;
    if (!inCloseEvent_) close();
}

void WizardWindow::ShowOptions() { ShowOptionsDialog(this); }

// The close box acts as the Close button: it asks Cancel first.
void WizardWindow::closeEvent(QCloseEvent* e) {
    // If the frame agrees to close, it calls CloseWindow, which sets closing_ before Close()
    // returns. If it stays false the user declined, and the event is ignored so the window
    // remains.
    if (!closing_) {
        inCloseEvent_ = true;
        frame_->Close();
        inCloseEvent_ = false;
    }
    if (closing_) e->accept();
    else e->ignore();
}

// Enter that no control took: on a focused button it presses that button, elsewhere the
// default button Next, as a dialog does.
void WizardWindow::keyPressEvent(QKeyEvent* e) {
    // Enter with Shift or from the keypad counts; with Ctrl, Alt or Meta the key goes on to
    // QWidget.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* target = focused && isAncestorOf(focused) ? focused : next_;
        // A disabled target is not replaced by another button: the key is still accepted and
        // nothing happens.
        if (target->isEnabled() && target->isVisible()) target->click();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool WizardWindow::event(QEvent* e) {
    // Events can reach this override before the constructor has made frame_, hence the null test.
    // The frame hears of each activation and has to decide itself what happens only once.
    if (e->type() == QEvent::WindowActivate && frame_) frame_->Activated();
    return QWidget::event(e);
}

}  // namespace bv::wizard::qt
