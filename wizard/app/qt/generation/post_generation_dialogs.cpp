/*
 * Shows two modal dialogs, the options offered after generation and a choice from a list, and
 * answers whether the user confirmed. Both are built afresh on the stack for each call, with check
 * boxes bound to the fields of the dialog object passed in, so the ticks reach the caller through
 * those fields. The shared helpers build a bound box, the button row and the minimum width.
 */
#include "wizard/app/qt/generation/post_generation_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/qt/field_binding.h"

namespace bv::wizard::qt {

namespace {

// Reads the caption once, so the field's text must be set before the call.
QCheckBox* BoundBox(ui::Field& field, const char* name, QWidget* parent) {
    auto* box = new QCheckBox(QString::fromStdString(field.Text()), parent);
    box->setObjectName(name);
    ui::qt::BindCheckBox(field, box);
    return box;
}

QDialogButtonBox* OkCancel(QDialog& d, const char* okName, const char* cancelName) {
    auto* buttons = new QDialogButtonBox(&d);
    QPushButton* okButton = buttons->addButton("&OK", QDialogButtonBox::AcceptRole);
    okButton->setObjectName(okName);
    okButton->setDefault(true);
    buttons->addButton("&Cancel", QDialogButtonBox::RejectRole)->setObjectName(cancelName);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    return buttons;
}

// Wide enough that the window manager shows the whole title beside its buttons.
void FitTitle(QDialog& d) {
    // With a title 300 pixels wide the dialog is at least 460 wide (300 plus kTitleBarRoom, 160);
    // a larger minimum already set is kept.
    const int title = QFontMetrics(QApplication::font()).horizontalAdvance(d.windowTitle());
    d.setMinimumWidth(std::max(d.minimumWidth(), title + kTitleBarRoom));
}

}  // namespace

bool QtPostGenerationDialogs::ShowOptions(generation::PostGenerateDialog& dialog) {
    QDialog d(owner_);
    d.setObjectName("frmPostGenerate");
    d.setWindowTitle(generation::kPostGenerateCaption);
    auto* layout = new QVBoxLayout(&d);
    layout->addWidget(BoundBox(dialog.chkCompileHelp, "chkCompileHelp", &d));
    layout->addWidget(BoundBox(dialog.chkOpenCompiledHelp, "chkOpenCompiledHelp", &d));
    layout->addWidget(BoundBox(dialog.chkOpenProject, "chkOpenProject", &d));
    layout->addWidget(BoundBox(dialog.chkAlways, "chkAlways", &d));
    layout->addWidget(OkCancel(d, "cmdOK", "cmdCancel"));
    FitTitle(d);
    // Cancel only changes the answer; nothing here restores fields that the boxes have changed.
    return d.exec() == QDialog::Accepted;
}

bool QtPostGenerationDialogs::ShowSelectItem(generation::SelectItemDialog& dialog) {
    QDialog d(owner_);
    d.setObjectName("frmSelectItem");
    d.setWindowTitle(QString::fromStdString(dialog.caption));
    auto* layout = new QVBoxLayout(&d);
    auto* label = new QLabel(QString::fromStdString(dialog.prompt), &d);
    label->setObjectName("lblText");
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* list = new QListWidget(&d);
    list->setObjectName("lvwItems");
    for (const auto& [text, code] : dialog.items) {
        auto* item = new QListWidgetItem(QString::fromStdString(text), list);
        item->setData(Qt::UserRole, QString::fromStdString(code));
    }
    // Preselects the first item so that OK works at once; on an empty list there is no row to
    // select.
    list->setCurrentRow(0);
    layout->addWidget(list);
    dialog.chkAlwaysUse.SetText("&Always use this");
    layout->addWidget(BoundBox(dialog.chkAlwaysUse, "chkAlwaysUse", &d));
    layout->addWidget(OkCancel(d, "btnOK", "btnCancel"));
    FitTitle(d);
    // A double-click on an item takes it, as OK does.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &d, &QDialog::accept);
    const bool ok = d.exec() == QDialog::Accepted;
    // Stored on Cancel as well. An empty list gives row -1, so OK without an item still answers
    // false.
    dialog.selected = list->currentRow();
    return ok && dialog.selected >= 0;
}

}  // namespace bv::wizard::qt
