#include "platform/ui/qt/field_binding.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>

namespace bv::ui::qt {
namespace {

// Enabled, visible and focus requests, for every kind of control.
void FollowCommon(const Field& f, QWidget* w, int& focusSeen) {
    w->setEnabled(f.Enabled());
    w->setVisible(f.Visible());
    if (f.FocusRequests() != focusSeen) {
        focusSeen = f.FocusRequests();
        w->setFocus(Qt::OtherFocusReason);
    }
}

template <class W, class Apply>
void Observe(Field& field, W* widget, Apply apply) {
    QPointer<W> guard(widget);
    auto focusSeen = std::make_shared<int>(field.FocusRequests());
    auto follow = [guard, focusSeen, apply](const Field& f) {
        if (!guard) return;
        const QSignalBlocker block(guard.data());
        apply(f, guard.data());
        FollowCommon(f, guard.data(), *focusSeen);
    };
    const int id = field.Observe(follow);
    QObject::connect(widget, &QObject::destroyed, [&field, id] { field.Unobserve(id); });
    follow(field);
}

}  // namespace

void BindLineEdit(Field& field, QLineEdit* edit) {
    Observe(field, edit, [](const Field& f, QLineEdit* e) {
        const QString text = QString::fromStdString(f.Text());
        if (e->text() != text) e->setText(text);
        if (f.SelectionLength() > 0) e->setSelection(f.SelectionStart(), f.SelectionLength());
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&field, edit](const QString& text) {
        if (!field.SetText(text.toStdString())) {
            const QSignalBlocker block(edit);
            edit->setText(QString::fromStdString(field.Text()));
        }
    });
}

void BindCheckBox(Field& field, QAbstractButton* box) {
    box->setCheckable(true);
    Observe(field, box, [](const Field& f, QAbstractButton* b) { b->setChecked(f.Checked()); });
    QObject::connect(box, &QAbstractButton::toggled, box, [&field](bool on) { field.SetChecked(on); });
}

void BindComboBox(Field& field, QComboBox* box) {
    Observe(field, box, [](const Field& f, QComboBox* c) {
        QStringList items;
        for (const std::string& s : f.Choices()) items << QString::fromStdString(s);
        QStringList shown;
        for (int i = 0; i < c->count(); ++i) shown << c->itemText(i);
        if (shown != items) {
            c->clear();
            c->addItems(items);
        }
        c->setCurrentIndex(f.Choice());
    });
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [&field](int index) { field.SetChoice(index); });
}

}  // namespace bv::ui::qt
