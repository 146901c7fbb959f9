/*
 * Puts a modal window over a SchemaLoadDialog. The constructor binds the controls to the dialog's
 * fields and fills its pumpEvents, pause and hide hooks, through which the core drives the window.
 * The first showing queues Activate, which runs inside the loop of exec. Cancel, the close box and
 * Escape go to CancelClicked, and the window stays up until the hook hide sets finished_ and
 * accepts.
 */
#include "wizard/app/qt/pages/load_schema_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/qt/field_binding.h"
#include "wizard/app/core/procedures.h"

namespace bv::wizard::qt {

LoadSchemaWindow::LoadSchemaWindow(SchemaLoadDialog& dialog, QWidget* owner) : QDialog(owner), dialog_(dialog) {
    setObjectName("frmLoadSchema");
    setWindowTitle(QString::fromUtf8(kWizardTitle));
    setModal(true);
    auto* caption = new QLabel(QString::fromUtf8(kProcessingCaption), this);
    auto* stage = new QLabel(this);
    stage->setObjectName("lblCounterName");
    bar_ = new QProgressBar(this);
    bar_->setObjectName("pbSchemaProgress");
    bar_->setRange(0, 100);
    auto* counter = new QLineEdit(this);
    counter->setObjectName("txtCounter");
    counter->setReadOnly(true);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName("btnCancel");
    // Push buttons in a QDialog are auto-default, so without this Enter would press Cancel.
    cancel_->setAutoDefault(false);

    ui::qt::BindLabel(dialog_.stageLabel, stage);
    ui::qt::BindProgressBar(dialog_.progressBar, bar_);
    ui::qt::BindLineEdit(dialog_.counterBox, counter);
    dialog_.counterBox.SetReadOnly(true);
    connect(cancel_, &QPushButton::clicked, this, [this] { dialog_.CancelClicked(); });
    // Bound by hand: a binding would also follow the field's visibility.
    cancel_->setEnabled(dialog_.cancelButton.Enabled());
    // The observer stays on the field after the window has gone; the guard then makes it do
    // nothing.
    dialog_.cancelButton.Observe([guard = QPointer<QPushButton>(cancel_)](const ui::Field& f) {
        if (guard) guard->setEnabled(f.Enabled());
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(stage);
    layout->addWidget(bar_);
    layout->addWidget(counter);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    // AllEvents includes user input, so a click on Cancel is delivered while the caller is still
    // busy on this thread.
    dialog_.pumpEvents = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
    // A local event loop, not a sleep: the window goes on painting during the pause.
    dialog_.pause = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // finished_ comes first, so that closeEvent lets through a close from here on.
    dialog_.hide = [this] {
        finished_ = true;
        accept();
    };
}

// Activate is queued, not called, so that this handler returns first; started_ keeps a later
// showing from loading again.
void LoadSchemaWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (started_) return;
    started_ = true;
    QTimer::singleShot(0, this, [this] { dialog_.Activate(); });
}

// Until finished_ is set, a close is only a request to cancel: ignoring the event keeps the window
// up.
void LoadSchemaWindow::closeEvent(QCloseEvent* e) {
    if (finished_) return QDialog::closeEvent(e);
    dialog_.CancelClicked();
    e->ignore();
}

void LoadSchemaWindow::reject() {
    if (!finished_) dialog_.CancelClicked();
}

// The owner may be gone when the returned function runs; the window then opens without a parent.
ShowLoadDialog QtShowLoadDialog(QWidget* owner) {
    QPointer<QWidget> guard(owner);
    return [guard](SchemaLoadDialog& d) {
        LoadSchemaWindow w(d, guard.data());
        w.exec();
    };
}

}  // namespace bv::wizard::qt
