/*
 * Builds a modal dialog from a packed style number and returns the number of the button that
 * closed it. The style's bit groups choose the button set, the icon and the default button. Answer
 * buttons go through Answer(int), which stores the result and ends the dialog, whereas Help runs
 * its callback and ends nothing. ShowMessageBox creates the dialog, centres it over a visible
 * owner, runs it and reads the stored answer.
 */
#include "platform/ui/qt/message_box.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace bv::ui::qt {
namespace {

// One button: the answer it gives, its label, where an ampersand marks the shortcut letter, and
// the object name by which it can be found.
struct ButtonText {
    int result;
    const char* text;
    const char* name;
};

std::vector<ButtonText> ButtonsOf(int style) {
    const ButtonText ok{vbOK, "OK", "ok"}, cancel{vbCancel, "Cancel", "cancel"}, abort{vbAbort, "&Abort", "abort"},
        retry{vbRetry, "&Retry", "retry"}, ignore{vbIgnore, "&Ignore", "ignore"}, yes{vbYes, "&Yes", "yes"},
        no{vbNo, "&No", "no"};
    // The low three bits choose the set. For vbYesNo + vbQuestion + 256, which is 292, they give
    // 4, Yes and No.
    switch (style & 7) {
    case vbOKCancel: return {ok, cancel};
    case vbAbortRetryIgnore: return {abort, retry, ignore};
    case vbYesNoCancel: return {yes, no, cancel};
    case vbYesNo: return {yes, no};
    case vbRetryCancel: return {retry, cancel};
    default: return {ok};
    }
}

QStyle::StandardPixmap IconOf(int style) {
    // Bits 4 to 6 choose the icon: 292 gives 32, the question mark. SP_CustomBase stands for no
    // icon, and the constructor then hides the label.
    switch (style & 0x70) {
    case vbCritical: return QStyle::SP_MessageBoxCritical;
    case vbQuestion: return QStyle::SP_MessageBoxQuestion;
    case vbExclamation: return QStyle::SP_MessageBoxWarning;
    case vbInformation: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_CustomBase;
    }
}

}  // namespace

// The base class is initialised before options_, so the owner is read before the options are moved
// away.
MessageBoxDialog::MessageBoxDialog(MessageBoxOptions options) : QDialog(options.owner), options_(std::move(options)) {
    setObjectName("MessageBox");
    setWindowTitle(QString::fromStdString(options_.caption.empty() ? QApplication::applicationName().toStdString()
                                                                   : options_.caption));
    setModal(true);
    auto* top = new QHBoxLayout;
    icon_ = new QLabel(this);
    icon_->setObjectName("icon");
    if (QStyle::StandardPixmap p = IconOf(options_.style); p != QStyle::SP_CustomBase) {
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon_->setPixmap(style()->standardIcon(p, nullptr, this).pixmap(size, size));
    } else {
        icon_->hide();
    }
    top->addWidget(icon_, 0, Qt::AlignTop);
    text_ = new QLabel(QString::fromStdString(options_.text), this);
    text_->setObjectName("text");
    // Plain text, so that a message containing markup characters is shown as written.
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    top->addWidget(text_, 1);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    std::vector<QPushButton*> order;
    for (const ButtonText& b : ButtonsOf(options_.style)) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setObjectName(b.name);
        // An auto-default button becomes the default when it gets the focus; turning that off
        // leaves the default to the style bits.
        button->setAutoDefault(false);
        const int result = b.result;
        connect(button, &QPushButton::clicked, this, [this, result] { Answer(result); });
        // Help is not entered here, so Button() and reject() consider just the buttons that give
        // an answer.
        buttons_.emplace_back(result, button);
        order.push_back(button);
        row->addWidget(button);
    }
    if (options_.style & vbMsgBoxHelpButton) {
        help_ = new QPushButton("Help", this);
        help_->setObjectName("help");
        help_->setAutoDefault(false);
        // Help shows the topic and leaves the box open.
        connect(help_, &QPushButton::clicked, this, [this] {
            if (options_.help) options_.help(options_.helpFile, options_.helpTopic);
        });
        // Help does count for the default button: in an OK/Cancel box with Help, index 2 selects
        // it.
        order.push_back(help_);
        row->addWidget(help_);
    }
    // Bits 8 and 9 hold the index: 292 gives 1, the No button. An index past the row falls back to
    // the first button.
    const size_t which = static_cast<size_t>((options_.style >> 8) & 3);
    QPushButton* def = which < order.size() ? order[which] : order.front();
    def->setDefault(true);
    def->setFocus();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(row);
}

QPushButton* MessageBoxDialog::Button(int result) const {
    for (auto& [r, b] : buttons_)
        if (r == result) return b;
    return nullptr;
}

void MessageBoxDialog::Answer(int result) {
    // Stored before done(), so code that runs as the dialog finishes already reads the answer.
    answer_ = result;
    done(result);
}

// Escape and the close box answer Cancel where the set has one, OK for a lone OK, and do
// nothing for the sets without either.
void MessageBoxDialog::reject() {
    if (Button(vbCancel)) Answer(vbCancel);
    else if (buttons_.size() == 1) Answer(buttons_.front().first);
}

int ShowMessageBox(const MessageBoxOptions& options) {
    MessageBoxDialog box(options);
    // Over its owner's window, also when the owner was only just shown and the window
    // system has not placed it yet (a message at start-up).
    if (QWidget* owner = options.owner ? options.owner->window() : nullptr; owner && owner->isVisible()) {
        // The box has not been laid out yet, and centring needs its real size. For an owner
        // centred at (500, 400), a 300 by 100 box goes to (350, 350).
        box.adjustSize();
        box.move(owner->frameGeometry().center() - QPoint(box.width() / 2, box.height() / 2));
    }
    box.exec();
    return box.Answer();
}

}  // namespace bv::ui::qt
