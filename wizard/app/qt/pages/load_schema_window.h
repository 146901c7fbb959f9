// The schema loading dialog in Qt: a modal QDialog over SchemaLoadDialog. Its activation
// runs once the dialog is up; Cancel and the close box ask the parse to stop.
#pragma once

#include <QDialog>

#include "wizard/app/core/pages/schema_load_dialog.h"

class QProgressBar;
class QPushButton;

namespace bv::wizard::qt {

class LoadSchemaWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoadSchemaWindow(SchemaLoadDialog& dialog, QWidget* owner = nullptr);
    QProgressBar* ProgressBar() const { return bar_; }
    QPushButton* CancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;  // Escape

private:
    SchemaLoadDialog& dialog_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    bool started_ = false, finished_ = false;
};

// Shows the Qt dialog modally, owned by `owner`.
ShowLoadDialog QtShowLoadDialog(QWidget* owner);

}  // namespace bv::wizard::qt
