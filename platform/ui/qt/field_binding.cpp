/*
 * Ties a Qt control to a field in both directions. Observe carries field changes to the widget
 * with the widget's signals blocked, while Qt signals carry user actions back to the field. The
 * blocking is what stops an update from echoing between the two. Fields count characters in code
 * points and Qt in UTF-16 units, so selections are converted on the way through.
 */
#include "platform/ui/qt/field_binding.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSignalBlocker>
#include <algorithm>
#include <memory>

namespace bv::ui::qt {
namespace {

// Enabled, visible and focus requests, for every kind of control.
void FollowCommon(const Field& f, QWidget* w, int& focusSeen) {
    w->setEnabled(f.Enabled());
    w->setVisible(f.Visible());
    // The field counts its requests, so a changed count means a new one. Several requests since
    // the last look give one setFocus.
    if (f.FocusRequests() != focusSeen) {
        focusSeen = f.FocusRequests();
        w->setFocus(Qt::OtherFocusReason);
    }
}

template <class W, class Apply>
void Observe(Field& field, W* widget, Apply apply) {
    // Cleared by Qt when the widget dies, so a late notification finds null instead of a dangling
    // pointer.
    QPointer<W> guard(widget);
    // Starts at the present count, so requests made before the binding are not replayed. It is
    // shared because copies of the callback must see the same count.
    auto focusSeen = std::make_shared<int>(field.FocusRequests());
    auto follow = [guard, focusSeen, apply](const Field& f) {
        if (!guard) return;
        // Without this, setting the widget would emit its change signals and write the value back
        // to the field as if the user had entered it.
        const QSignalBlocker block(guard.data());
        apply(f, guard.data());
        FollowCommon(f, guard.data(), *focusSeen);
    };
    const int id = field.Observe(follow);
    // The handler refers to the field when the widget is destroyed, which is why the field has to
    // live longer.
    QObject::connect(widget, &QObject::destroyed, [&field, id] { field.Unobserve(id); });
    // Brings the widget into line at once, without waiting for the first change.
    follow(field);
}

}  // namespace

// A surrogate pair takes two units: for a letter, an emoji and a letter, 2 code points give
// position 3. A count past the end gives the text's length, and a negative one gives 0.
int Utf16Position(const QString& text, int32_t codePoints) {
    int pos = 0;
    for (int32_t n = 0; n < codePoints && pos < text.size(); ++n)
        pos += text.at(pos).isHighSurrogate() && pos + 1 < text.size() ? 2 : 1;
    return pos;
}

// The reverse walk: in the same text, position 3 gives 2. A position inside a pair counts the
// whole pair, so 2 gives 2 as well. Positions outside the text are clamped first.
int32_t CodePointPosition(const QString& text, int utf16) {
    utf16 = std::clamp(utf16, 0, static_cast<int>(text.size()));
    int32_t n = 0;
    for (int pos = 0; pos < utf16; ++n)
        pos += text.at(pos).isHighSurrogate() && pos + 1 < text.size() ? 2 : 1;
    return n;
}

// The selection of a line edit, in code points.
void ReadSelection(Field& field, QLineEdit* edit) {
    const QString text = edit->text();
    if (!edit->hasSelectedText()) {
        // With nothing selected, the caret is stored as a selection of length 0.
        field.SetSelection(CodePointPosition(text, edit->cursorPosition()), 0);
        return;
    }
    const int32_t start = CodePointPosition(text, edit->selectionStart());
    field.SetSelection(start, CodePointPosition(text, edit->selectionEnd()) - start);
}

void BindLineEdit(Field& field, QLineEdit* edit) {
    // Set while the widget itself updates the field: the field's old selection must not
    // be put back over what the user just did.
    auto fromWidget = std::make_shared<bool>(false);
    Observe(field, edit, [fromWidget](const Field& f, QLineEdit* e) {
        e->setReadOnly(f.ReadOnly());
        if (*fromWidget) return;
        const QString text = QString::fromStdString(f.Text());
        // Equal text is left alone because setText moves the caret to the end and drops the
        // selection.
        if (e->text() != text) e->setText(text);
        if (f.SelectionLength() > 0) {
            const int start = Utf16Position(text, f.SelectionStart());
            e->setSelection(start, Utf16Position(text, f.SelectionStart() + f.SelectionLength()) - start);
        } else if (e->hasSelectedText()) {
            e->deselect();
        }
    });
    // What the user selects reaches the field (find and replace read it there).
    QObject::connect(edit, &QLineEdit::selectionChanged, edit, [&field, edit, fromWidget] {
        *fromWidget = true;
        ReadSelection(field, edit);
        *fromWidget = false;
    });
    // textEdited comes from user edits and not from setText, so text set by the program does not
    // come back through here.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&field, edit, fromWidget](const QString& text) {
        *fromWidget = true;
        const bool taken = field.SetText(text.toStdString());
        if (taken) ReadSelection(field, edit);
        *fromWidget = false;
        // Refused, or changed again by an observer (a box that refills itself).
        if (const QString now = QString::fromStdString(field.Text()); now != edit->text()) {
            // Putting the text back can change the selection, and that signal must not reach the
            // field as a user's selection.
            const QSignalBlocker block(edit);
            edit->setText(now);
        }
    });
}

void BindCheckBox(Field& field, QAbstractButton* box) {
    box->setCheckable(true);
    Observe(field, box, [](const Field& f, QAbstractButton* b) { b->setChecked(f.Checked()); });
    QObject::connect(box, &QAbstractButton::toggled, box, [&field](bool on) { field.SetChecked(on); });
}

namespace {

// Refills the box only when the field's choices differ from what it shows, so the
// current text and index survive an unrelated change of the field.
void ShowChoices(const Field& f, QComboBox* c) {
    QStringList items;
    for (const std::string& s : f.Choices()) items << QString::fromStdString(s);
    QStringList shown;
    for (int i = 0; i < c->count(); ++i) shown << c->itemText(i);
    if (shown != items) {
        c->clear();
        c->addItems(items);
    }
}

}  // namespace

void BindComboBox(Field& field, QComboBox* box) {
    Observe(field, box, [](const Field& f, QComboBox* c) {
        ShowChoices(f, c);
        // Set after the refill, because clearing and adding items moves the current index.
        c->setCurrentIndex(f.Choice());
    });
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [&field](int index) { field.SetChoice(index); });
}

void BindEditableComboBox(Field& field, QComboBox* box) {
    box->setEditable(true);
    Observe(field, box, [](const Field& f, QComboBox* c) {
        ShowChoices(f, c);
        const QString text = QString::fromStdString(f.Text());
        // Rewriting equal text would move the caret while the user is typing.
        if (c->currentText() != text) c->setEditText(text);
    });
    QObject::connect(box, &QComboBox::currentTextChanged, box,
                     [&field](const QString& text) { field.SetText(text.toStdString()); });
}

void BindOptionButton(Field& field, QAbstractButton* button) {
    button->setCheckable(true);
    // Qt also refuses to uncheck the checked button of an exclusive group, which would stop the
    // field from clearing this one.
    button->setAutoExclusive(false);
    Observe(field, button, [](const Field& f, QAbstractButton* b) { b->setChecked(f.Checked()); });
    QObject::connect(button, &QAbstractButton::clicked, button, [&field, button] {
        field.SetChecked(true);
        const QSignalBlocker block(button);
        button->setChecked(field.Checked());  // a click on the selected one keeps it
    });
}

void BindLabel(Field& field, QLabel* label) {
    label->setTextFormat(Qt::PlainText);
    Observe(field, label, [](const Field& f, QLabel* l) { l->setText(QString::fromStdString(f.Text())); });
}

void BindProgressBar(Field& field, QProgressBar* bar) {
    // The text "40" shows 40; text that is not a whole number gives 0.
    Observe(field, bar, [](const Field& f, QProgressBar* b) { b->setValue(QString::fromStdString(f.Text()).toInt()); });
}

}  // namespace bv::ui::qt
