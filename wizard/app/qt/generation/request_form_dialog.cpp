/*
 * Lets the user fill in a template's request fields in a two-column grid, and reports whether the
 * form was accepted. The table's own editing is off: one text box and two pickers float over the
 * current value cell. Moving between cells drives the flow: CheckText vets the text, Leave stores
 * the value in its field and redraws the cell, Enter loads the next one, and Layout places the
 * editor. While loading_ or moving_ is set, CellChanged ignores the grid's moves. Values go into
 * the collection passed in as cells are left, before OK is pressed.
 */
#include "wizard/app/qt/generation/request_form_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <ctime>

#include "common/file_helpers.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/ole_date.h"

namespace bv::wizard::qt {
namespace {

enum class Editor { Text, Path, File, Date, Time, None };

// Matches type names exactly; a name not listed gets the plain text box, while a DateTime value is
// shown but cannot be edited here.
Editor EditorOf(const std::string& type) {
    if (type == "Path") return Editor::Path;
    if (type == "File") return Editor::File;
    if (type == "Date") return Editor::Date;
    if (type == "Time") return Editor::Time;
    if (type == "DateTime") return Editor::None;
    return Editor::Text;
}

bool IsText(Editor e) { return e == Editor::Text || e == Editor::Path || e == Editor::File; }

// The value's text; empty for null and for a value without one (an object).
QString TextOf(const com::Variant& v) {
    if (v.IsNull() || v.IsEmpty()) return {};
    try {
        return QString::fromStdString(com::CStr(v));
    } catch (const com::ComError&) {
        // An object has no text form and counts as empty, both in the grid and in the test for
        // required fields in Ok.
        return {};
    }
}

// The whole part is the day, the fraction the time: 2.25 is 1 January 1900, 06:00. The time is
// rounded to seconds and added to midnight, so 2.999999, which rounds to 86400 seconds, becomes
// the next midnight and not an invalid time.
QDateTime FromOle(double v) {
    const double days = std::floor(v);
    int64_t y = 0;
    unsigned m = 0, d = 0;
    com::CivilFromDays(static_cast<int64_t>(days) + com::kOleEpochDays, y, m, d);
    const int secs = static_cast<int>(std::lround((v - days) * 86400.0));
    return QDateTime(QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)), QTime(0, 0))
        .addSecs(secs);
}

// The reverse of FromOle. The integer division drops milliseconds: 06:00:00.900 on 1 January 1900
// is 21600 seconds, a quarter of a day, giving 2.25.
double ToOle(const QDateTime& t) {
    const QDate d = t.date();
    const int64_t days = com::DaysFromCivil(d.year(), static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
    return static_cast<double>(days - com::kOleEpochDays) + t.time().msecsSinceStartOfDay() / 1000 / 86400.0;
}

// The picker's starting point for a value: a date, a text that reads as one, else now.
QDateTime DateOf(const com::Variant& v) {
    if (v.vt() == com::VT_DATE) return FromOle(v.dblVal());
    if (!v.IsNull() && !v.IsEmpty()) {
        try {
            return FromOle(com::CDate(v).value);
        } catch (const com::ComError&) {
        }
    }
    return FromOle(com::OleDateFromTime(std::time(nullptr), true).value);
}

// A picker with the check box that clears its value (shown for optional fields).
QWidget* MakePicker(QWidget* parent, const char* name, const QString& format, QDateTimeEdit*& edit, QCheckBox*& check) {
    auto* pane = new QWidget(parent);
    pane->setObjectName(name);
    auto* row = new QHBoxLayout(pane);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    check = new QCheckBox(pane);
    check->setObjectName(QString(name) + "Check");
    edit = new QDateTimeEdit(pane);
    edit->setObjectName(QString(name) + "Edit");
    edit->setDisplayFormat(format);
    edit->setCalendarPopup(format.contains('y'));
    row->addWidget(check);
    row->addWidget(edit, 1);
    QObject::connect(check, &QCheckBox::toggled, edit, &QWidget::setEnabled);
    pane->hide();
    return pane;
}

}  // namespace

RequestFormDialog::RequestFormDialog(script::RequestFieldCol& fields, const std::string& caption, QWidget* parent)
    : QDialog(parent), fields_(fields) {
    setObjectName("frmUserRequest");
    // The fixed title, with the form's caption when the template gave its own.
    const QString own = QString::fromStdString(caption);
    // An empty caption or the stock caption gives the plain title; "Orders" gives "User Request
    // Form - Orders".
    setWindowTitle(own.isEmpty() || own == "User Data Request Form" ? QString("User Request Form")
                                                                     : "User Request Form - " + own);
    resize(498, 409);

    grid_ = new QTableWidget(this);
    grid_->setObjectName("grdProperties");
    grid_->setColumnCount(2);
    grid_->setHorizontalHeaderLabels({"Property Name", "Property Value"});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    grid_->setColumnWidth(0, 133);
    grid_->verticalHeader()->setMinimumSectionSize(22);
    grid_->verticalHeader()->setDefaultSectionSize(std::max(22, grid_->verticalHeader()->defaultSectionSize()));

    // The editors are children of the viewport, so the cell rectangles from visualRect serve as
    // their geometry unchanged.
    QWidget* cells = grid_->viewport();
    text_ = new QLineEdit(cells);
    text_->setObjectName("txtString");
    text_->setFrame(false);
    text_->hide();
    datePane_ = MakePicker(cells, "dtpkDate", "yyyy-MM-dd", date_, dateCheck_);
    timePane_ = MakePicker(cells, "dtpkTime", "HH:mm:ss", time_, timeCheck_);
    findPath_ = new QPushButton("...", cells);
    findPath_->setObjectName("cmdFindPath");
    findFile_ = new QPushButton("...", cells);
    findFile_->setObjectName("cmdFindFile");
    for (QPushButton* b : {findPath_, findFile_}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);  // the text box keeps the focus while picking
        b->hide();
    }

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("cmdCancel");
    cancel_->setAutoDefault(false);
    auto* strip = new QHBoxLayout;
    strip->addWidget(cancel_);
    strip->addStretch(1);
    strip->addWidget(ok_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 6);
    column->addWidget(grid_, 1);
    column->addLayout(strip);

    tell = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text, QMessageBox::Ok); };
    pickFolder = [this](const std::string& start) -> std::optional<std::string> {
        try {
            return FileHelpers::SelectDirectory(static_cast<intptr_t>(winId()), "Select Directory", start);
        } catch (const com::ComError&) {
            return std::nullopt;  // cancelled, or no folder to give
        }
    };
    pickFile = [this](const std::string& start) -> std::optional<std::string> {
        const QString file = QFileDialog::getOpenFileName(this, "Open", QString::fromStdString(start), "All Files (*)");
        if (file.isEmpty()) return std::nullopt;
        return file.toStdString();
    };

    connect(grid_, &QTableWidget::currentCellChanged, this, &RequestFormDialog::CellChanged);
    connect(ok_, &QPushButton::clicked, this, &RequestFormDialog::Ok);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        accepted_ = false;
        reject();
    });
    connect(findPath_, &QPushButton::clicked, this, [this] { Pick(true); });
    connect(findFile_, &QPushButton::clicked, this, [this] { Pick(false); });
    // The editor follows its cell when the grid scrolls or a column is resized.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Layout(); });
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Layout(); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { Layout(); });
    grid_->viewport()->installEventFilter(this);

    // Comes last, because selecting the first cell relies on the connections above to open its
    // editor.
    Load();
}

// Null outside the rows, which covers the -1 the grid reports when no cell is current.
script::RequestField* RequestFormDialog::FieldAt(int row) const {
    if (row < 0 || row >= fields_.Count()) return nullptr;
    return &fields_.At(static_cast<size_t>(row));
}

QWidget* RequestFormDialog::CurrentEditor() const {
    // Tests isHidden, not visibility: before the dialog is on screen no child is visible, yet the
    // first editor is already up.
    for (QWidget* w : {static_cast<QWidget*>(text_), datePane_, timePane_})
        if (!w->isHidden()) return w;
    return nullptr;
}

void RequestFormDialog::Load() {
    // Keeps grid signals from opening editors while the rows are half filled. It is cleared before
    // the first cell is selected, because that selection must reach Enter; a form without fields
    // gets no editor.
    loading_ = true;
    grid_->setRowCount(fields_.Count());
    for (int row = 0; row < fields_.Count(); ++row) {
        const script::RequestField& f = *FieldAt(row);
        auto* name = new QTableWidgetItem(QString::fromStdString(f.FieldDisplayName()));
        name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        name->setToolTip(name->text());
        grid_->setItem(row, 0, name);
        auto* value = new QTableWidgetItem;
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        value->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        grid_->setItem(row, 1, value);
        ShowValue(row);
    }
    loading_ = false;
    if (fields_.Count() > 0) grid_->setCurrentCell(0, 1);  // brings up the first editor
}

void RequestFormDialog::ShowValue(int row) {
    if (QTableWidgetItem* item = grid_->item(row, 1)) {
        const QString text = TextOf(FieldAt(row)->FieldValue());
        item->setText(text);
        item->setToolTip(text);
    }
}

// Hides all editors but keep, or all of them for null. Layout never passes a pick button, so both
// are hidden first and the one needed is shown again.
void RequestFormDialog::HideEditors(QWidget* keep) {
    for (QWidget* w : {static_cast<QWidget*>(text_), datePane_, timePane_, static_cast<QWidget*>(findPath_),
                       static_cast<QWidget*>(findFile_)}) {
        if (w == keep || w->isHidden()) continue;
        // The focus goes back to the grid first: a hidden focused editor would pass it on
        // as a Tab does, and the grid would move its current cell.
        if (w->isAncestorOf(QApplication::focusWidget())) grid_->setFocus(Qt::OtherFocusReason);
        w->hide();
    }
}

// Moves and shows the editor of the current cell without touching its contents, so scrolling or
// resizing in the middle of an edit loses nothing.
void RequestFormDialog::Layout() {
    // The value column takes what the name column leaves of the grid.
    const int valueWidth = std::max(0, grid_->viewport()->width() - grid_->columnWidth(0));
    if (grid_->columnWidth(1) != valueWidth) {
        // Without the blocker, setting the width would emit sectionResized, which is connected to
        // this method.
        const QSignalBlocker block(grid_->horizontalHeader());
        grid_->setColumnWidth(1, valueWidth);
    }
    const int row = grid_->currentRow();
    if (loading_ || grid_->currentColumn() != 1 || !FieldAt(row)) return;
    const Editor e = EditorOf(FieldAt(row)->FieldType());
    QWidget* keep = IsText(e) ? static_cast<QWidget*>(text_) : e == Editor::Date ? datePane_ : e == Editor::Time ? timePane_ : nullptr;
    HideEditors(keep);
    const QRect cell = grid_->visualRect(grid_->model()->index(row, 1));
    if (cell.width() <= 0 || cell.height() <= 0) return;
    // The button is square but takes at most half the cell: a cell 300 wide and 24 high gives a
    // 24-pixel button and 276 for the text, one 40 wide gives 20 each.
    const int button = std::min(cell.height(), cell.width() / 2);
    QWidget* editor = nullptr;
    switch (e) {
    case Editor::Text: editor = text_; break;
    case Editor::Path:
    case Editor::File: editor = text_; break;
    case Editor::Date: editor = datePane_; break;
    case Editor::Time: editor = timePane_; break;
    case Editor::None: return;
    }
    QRect place = cell;
    if (e == Editor::Path || e == Editor::File) {
        place.setWidth(cell.width() - button);
        QPushButton* b = e == Editor::Path ? findPath_ : findFile_;
        b->setGeometry(cell.left() + cell.width() - button, cell.top(), button, cell.height());
        b->show();
        b->raise();
    }
    editor->setGeometry(place);
    editor->show();
    editor->raise();
}

void RequestFormDialog::Enter(int row) {
    script::RequestField* f = FieldAt(row);
    if (loading_ || !f) return;
    // Layout runs first, as an editor must be shown before it can take the focus.
    Layout();
    const Editor e = EditorOf(f->FieldType());
    if (IsText(e)) {
        text_->setText(TextOf(f->FieldValue()));
        text_->selectAll();
        text_->setFocus();
    } else if (e == Editor::Date || e == Editor::Time) {
        QCheckBox* check = e == Editor::Date ? dateCheck_ : timeCheck_;
        QDateTimeEdit* edit = e == Editor::Date ? date_ : time_;
        check->setVisible(f->IsOptional());
        // Unticked just for an optional field whose value is null. A required one is ticked and
        // its box hidden, so it cannot be cleared.
        check->setChecked(!f->FieldValue().IsNull() || !f->IsOptional());
        edit->setDateTime(DateOf(f->FieldValue()));
        edit->setFocus();
    }
}

// Stores what the editor holds; the text must have passed CheckText before, as nothing is checked
// here.
void RequestFormDialog::Leave(int row) {
    script::RequestField* f = FieldAt(row);
    if (loading_ || !f) return;
    HideEditors(nullptr);
    const Editor e = EditorOf(f->FieldType());
    if (IsText(e)) {
        const QString text = text_->text();
        // Empty text clears an optional field to null; in a required field it is stored as an
        // empty text, which Ok refuses later.
        if (f->IsOptional() && text.isEmpty()) f->SetFieldValue(com::Variant::Null());
        else f->SetFieldValue(com::Variant(text.toStdString()));
    } else if (e == Editor::Date || e == Editor::Time) {
        QCheckBox* check = e == Editor::Date ? dateCheck_ : timeCheck_;
        QDateTimeEdit* edit = e == Editor::Date ? date_ : time_;
        // An unticked box clears an optional field. Otherwise the edit's whole date-time is
        // stored, so a time value carries its day as well.
        if (f->IsOptional() && !check->isChecked()) f->SetFieldValue(com::Variant::Null());
        else f->SetFieldValue(com::Variant(com::Date{ToOle(edit->dateTime())}));
    } else {
        return;
    }
    ShowValue(row);
}

// True also when there is nothing to check: another kind of field, or a hidden text box, whose
// contents may belong to an earlier row. A refusal reports the problem, returns the focus and
// stores nothing.
bool RequestFormDialog::CheckText(int row) {
    script::RequestField* f = FieldAt(row);
    if (!f || !IsText(EditorOf(f->FieldType())) || text_->isHidden()) return true;
    const std::string problem = script::CheckRequestText(*f, text_->text().toStdString());
    if (problem.empty()) return true;
    tell("Invalid input: " + QString::fromStdString(problem));
    text_->setFocus();
    return false;
}

// Only the value column has editors: leaving it checks and stores, entering it opens the next. On
// the first selection the previous cell is -1, -1, so there is nothing to leave.
void RequestFormDialog::CellChanged(int row, int column, int previousRow, int previousColumn) {
    if (loading_ || moving_) return;
    if (previousColumn == 1 && FieldAt(previousRow)) {
        if (!CheckText(previousRow)) {
            // Refused: the move is put back (once the grid has finished it) and the text
            // box keeps the focus.
            moving_ = true;
            QTimer::singleShot(0, this, [this, previousRow, previousColumn] {
                // moving_ is still set, so CellChanged ignores this move and the refused text
                // stays in the box instead of being reloaded by Enter.
                grid_->setCurrentCell(previousRow, previousColumn);
                moving_ = false;
                Layout();
                text_->setFocus();
            });
            return;
        }
        Leave(previousRow);
    }
    if (column == 1) Enter(row);
}

void RequestFormDialog::Ok() {
    // The value being edited is checked and stored; no editor stays up.
    const int row = grid_->currentRow();
    if (grid_->currentColumn() == 1 && FieldAt(row)) {
        if (!CheckText(row)) return;
        // Moves off the value cell with CellChanged silenced, so the text is not checked twice;
        // Leave is then called by hand.
        moving_ = true;
        grid_->setCurrentCell(row, 0);
        moving_ = false;
        Leave(row);
    }
    // Stops at the first required field without text. Say row 3 holds a required date that is
    // null: its cell is selected, the editor opens at the current time and the message appears; a
    // second OK stores that time and passes the row.
    for (int i = 0; i < fields_.Count(); ++i) {
        const script::RequestField& f = *FieldAt(i);
        if (f.IsOptional() || !TextOf(f.FieldValue()).isEmpty()) continue;
        grid_->setCurrentCell(i, 1);
        if (grid_->currentRow() == i && grid_->currentColumn() == 1 && CurrentEditor() == nullptr) Enter(i);
        tell("Field '" + QString::fromStdString(f.FieldDisplayName()) + "' is not optional");
        return;
    }
    accepted_ = true;
    accept();
}

void RequestFormDialog::Pick(bool folder) {
    // Cancelling gives no value and keeps the text. A pick goes into the box only; it is checked
    // and stored when the cell is left or OK is pressed.
    const auto chosen = (folder ? pickFolder : pickFile)(text_->text().toStdString());
    if (chosen) text_->setText(QString::fromStdString(*chosen));
    text_->setFocus();
}

void RequestFormDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Layout();
}

void RequestFormDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first editor came up before the dialog was on screen: place it and give it
    // the focus now.
    QTimer::singleShot(0, this, [this] {
        Layout();
        if (QWidget* e = CurrentEditor()) {
            if (e == text_) text_->setFocus();
            else if (e == datePane_) date_->setFocus();
            else time_->setFocus();
        }
    });
}

bool RequestFormDialog::eventFilter(QObject* watched, QEvent* event) {
    // The value column stretches after the viewport's resize: place the editor once it has.
    if (watched == grid_->viewport() && event->type() == QEvent::Resize) Layout();
    // A click on another cell is the text box losing the focus: it is checked first, and
    // a refused text keeps the click from moving.
    if (watched == grid_->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        // A click on empty space or on the same cell needs no check. For an edit in row 2, a click
        // on row 4 checks row 2 first; moves by keyboard skip this filter and are checked in
        // CellChanged.
        const QModelIndex target = grid_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        const int row = grid_->currentRow();
        if (target.isValid() && (target.row() != row || target.column() != grid_->currentColumn()) &&
            grid_->currentColumn() == 1 && !CheckText(row))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool QtRequestFormDisplay::Display(script::RequestFieldCol& oFields, const std::string& caption) {
    RequestFormDialog dialog(oFields, caption, owner_ ? owner_() : nullptr);
    // Posted, so that it runs inside exec's event loop, when the dialog is up; as the timer's
    // context, the dialog cancels the call if it goes first.
    if (shown) QTimer::singleShot(0, &dialog, [this, &dialog] { shown(dialog); });
    dialog.exec();
    return dialog.Accepted();
}

}  // namespace bv::wizard::qt
