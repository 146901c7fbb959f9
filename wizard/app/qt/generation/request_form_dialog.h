// The request form in Qt: the dialog a template's UserRequestForm.Show opens during a
// build. One grid row per field, its label on the left and its value on the right; an
// editor laid over the current value cell that suits the field's type (a text box for
// text, numbers, folders and files, a date or a time picker, none for "DateTime"), folder
// and file pickers beside path fields, OK and Cancel. Values are written into the fields
// as the user leaves a cell; OK refuses while a field that is not optional has no value.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "codegen/script/request_form.h"

class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bv::wizard::qt {

class RequestFormDialog : public QDialog {
    Q_OBJECT
public:
    RequestFormDialog(script::RequestFieldCol& fields, const std::string& caption, QWidget* parent = nullptr);

    // True once OK has succeeded.
    bool Accepted() const noexcept { return accepted_; }

    QTableWidget* Grid() const noexcept { return grid_; }
    QLineEdit* TextBox() const noexcept { return text_; }
    // The pickers of "Date" and "Time" fields; the check box shows for optional fields
    // only, and cleared it means "no value".
    QDateTimeEdit* DatePicker() const noexcept { return date_; }
    QDateTimeEdit* TimePicker() const noexcept { return time_; }
    QCheckBox* DateCheck() const noexcept { return dateCheck_; }
    QCheckBox* TimeCheck() const noexcept { return timeCheck_; }
    QPushButton* FindPathButton() const noexcept { return findPath_; }
    QPushButton* FindFileButton() const noexcept { return findFile_; }
    QPushButton* OkButton() const noexcept { return ok_; }
    QPushButton* CancelButton() const noexcept { return cancel_; }
    // The editor over the current cell, or none ("DateTime", the name column).
    QWidget* CurrentEditor() const;

    // Where refusals are told ("Invalid input: ...", "Field '...' is not optional"); a
    // message box with OK by default.
    std::function<void(const QString&)> tell;
    // The pickers, given the text box's text; nothing when the user cancels. By default
    // the folder browser ("Select Directory") and a file-open dialog ("Open").
    std::function<std::optional<std::string>(const std::string&)> pickFolder, pickFile;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    script::RequestField* FieldAt(int row) const;
    void Load();
    void HideEditors(QWidget* keep);
    // Places the current row's editor over its cell (and hides the others).
    void Layout();
    void Enter(int row);
    // Stores the editor's value into the field of `row` and hides the editors.
    void Leave(int row);
    // The check of the text box for the field of `row`; false (and told) when refused.
    bool CheckText(int row);
    void CellChanged(int row, int column, int previousRow, int previousColumn);
    void Ok();
    void ShowValue(int row);
    void Pick(bool folder);

    script::RequestFieldCol& fields_;
    bool accepted_ = false;
    bool loading_ = false;
    bool moving_ = false;  // a move the dialog makes itself (a refused move put back)
    QTableWidget* grid_ = nullptr;
    QLineEdit* text_ = nullptr;
    QWidget* datePane_ = nullptr;
    QWidget* timePane_ = nullptr;
    QDateTimeEdit* date_ = nullptr;
    QDateTimeEdit* time_ = nullptr;
    QCheckBox* dateCheck_ = nullptr;
    QCheckBox* timeCheck_ = nullptr;
    QPushButton* findPath_ = nullptr;
    QPushButton* findFile_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// The display the wizard installs for builds: a RequestFormDialog owned by the wizard's
// window, shown modally. `shown` (for tests) runs once the dialog is on screen.
class QtRequestFormDisplay : public script::RequestFormDisplay {
public:
    explicit QtRequestFormDisplay(std::function<QWidget*()> owner) : owner_(std::move(owner)) {}
    bool Display(script::RequestFieldCol& oFields, const std::string& caption) override;
    std::function<void(RequestFormDialog&)> shown;

private:
    std::function<QWidget*()> owner_;
};

}  // namespace bv::wizard::qt
