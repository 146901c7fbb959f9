// The request form offscreen: the fields' captions, editors by type, the checks of typed
// values and their messages, OK's check of mandatory fields, Cancel, the pickers and the
// layout; and Show in a script's form through the display the wizard installs.
#include "wizard/app/qt/generation/request_form_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/ui/qt/testing/test_artefacts.h"

namespace bv::wizard::qt {
namespace {

using script::RequestFieldCol;
using script::UserRequestForm;

// Null gets a marker of its own, so a comparison can tell a field without a value from one holding
// an empty string. Other values go through CStr, so the integer 8080 compares as "8080".
std::string Text(const com::Variant& v) { return v.IsNull() ? "(null)" : com::CStr(v); }

// Each test adds its fields to fields_ first and then calls Open, which builds the dialog on that
// same collection. Refusals are collected in told_, so a test can check both the message and how
// many times it was told.
class RequestFormTest : public ::testing::Test {
protected:
    // Opens the dialog on the fields added so far.
    RequestFormDialog& Open() {
        dialog_ = std::make_unique<RequestFormDialog>(*fields_, "User Data Request Form");
        // Replaces the default message box, which would wait for a user and stop the test.
        dialog_->tell = [this](const QString& t) { told_.push_back(t.toStdString()); };
        dialog_->show();
        // Focus and cell rectangles are checked by the tests, and both are dependable only once
        // the window is really on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
        QApplication::processEvents();
        return *dialog_;
    }
    // Making the cell current is a real move, so the row left behind is checked and stored first;
    // if that is refused, the typing lands in the wrong row. selectAll makes the new text replace
    // the old. An empty `text` sends no keys and leaves the old text standing, so callers that
    // want an empty box must clear it themselves.
    void Type(int row, const QString& text) {
        dialog_->Grid()->setCurrentCell(row, 1);
        QLineEdit* box = dialog_->TextBox();
        ASSERT_TRUE(box->isVisible()) << row;
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // A click on a cell, as the user moves.
    void ClickCell(int row, int column) {
        // visualRect is in the viewport's coordinates, so the click goes to the viewport and not
        // to the table, whose headers would shift it.
        QTableWidget* g = dialog_->Grid();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, column)).center());
        QApplication::processEvents();
    }
    script::RequestField& Field(int row) { return fields_->At(static_cast<size_t>(row)); }

    // The dialog keeps a reference to this collection, so it is declared first: members are
    // destroyed in reverse order, and the dialog goes before its fields.
    com::Ptr<RequestFieldCol> fields_ = com::MakePtr<RequestFieldCol>();
    std::unique_ptr<RequestFormDialog> dialog_;
    std::vector<std::string> told_;
};

TEST_F(RequestFormTest, GridShowsCaptionsAndValuesAndTheFirstEditor) {
    // The fourth argument is the optional flag and the fifth the starting value. Without the flag
    // a field is mandatory, as the refusal of "Library name" in a later test shows.
    fields_->Add("port", "Port number", "UI2", false, com::Variant(int32_t{8080}));
    fields_->Add("note", "A note", "String", true);
    fields_->Add("stamp", "Made", "DateTime");
    RequestFormDialog& d = Open();
    // The caption given by Open, "User Data Request Form", adds nothing to the title; a caption of
    // the script's own is appended after a dash, as the display test at the end shows.
    EXPECT_EQ(d.windowTitle(), "User Request Form");
    QTableWidget* g = d.Grid();
    EXPECT_EQ(g->horizontalHeaderItem(0)->text(), "Property Name");
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Property Value");
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(0, 0)->text(), "Port number");
    EXPECT_EQ(g->item(0, 1)->text(), "8080");
    EXPECT_EQ(g->item(1, 1)->text(), "");
    // Made without a starting value, yet the cell must show something; the text itself is not
    // fixed here.
    EXPECT_FALSE(g->item(2, 1)->text().isEmpty());
    // The first value's editor is up with its text and the focus, over its cell.
    EXPECT_EQ(d.CurrentEditor(), d.TextBox());
    EXPECT_EQ(d.TextBox()->text(), "8080");
    EXPECT_TRUE(d.TextBox()->hasFocus());
    // The two rectangles are compared without mapping, which can hold only while the text box is
    // placed in the viewport's coordinates.
    EXPECT_EQ(d.TextBox()->geometry(), g->visualRect(g->model()->index(0, 1)));
    EXPECT_TRUE(d.OkButton()->isDefault());
    // "DateTime" has no editor; OK keeps its value.
    const std::string stamp = Text(Field(2).FieldValue());
    // Leaving row 0 checks and stores the port on the way, so its value is read back below as
    // well.
    ClickCell(2, 1);
    EXPECT_EQ(d.CurrentEditor(), nullptr);
    // "A note" is still empty at this point; OK succeeds all the same because that field is
    // optional.
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(d.Accepted());
    EXPECT_EQ(Text(Field(2).FieldValue()), stamp);
    EXPECT_EQ(Text(Field(0).FieldValue()), "8080");
    EXPECT_TRUE(told_.empty());
    ui::qt::testing::SaveGrab(d, "wizard/request_form.png");
}

TEST_F(RequestFormTest, TypedValuesAreCheckedByTypeBeforeTheCellIsLeft) {
    const char* types[] = {"UI1", "UI2", "UI4", "I1", "I2", "I4", "Float", "String"};
    // The type doubles as the field's name, and each type occurs once, so the lookup below finds
    // exactly one row for it.
    for (const char* t : types) fields_->Add(t, std::string("The ") + t, t);
    RequestFormDialog& d = Open();
    auto row = [&](const std::string& type) {
        for (int i = 0; i < fields_->Count(); ++i)
            if (Field(i).FieldType() == type) return i;
        return -1;
    };
    // Unsigned types take digits only, signed ones also take + and -. A point is in neither set,
    // so "1.5" in an I2 field is refused for its characters before any range matters.
    const std::string kU = "Invalid input: This is a numeric field it must contain only the characters (0123456789)";
    const std::string kS = "Invalid input: This is a numeric field it must contain only the characters (0123456789+-)";
    // The cases sit on both sides of the limits: 255 is stored for UI1 and 256 refused, -128 is
    // stored for I1 and -129 refused. They share one dialog and run in order, so each must end
    // with a text that lets the next one leave the row.
    struct Case {
        const char* type;
        const char* text;
        std::string told;  // empty: accepted and stored as typed
    } cases[] = {
        {"UI1", "255", ""},
        {"UI1", "256", "Invalid input: The value must be in the range 0 to 255"},
        {"UI2", "1a", kU},
        {"UI2", "65535", ""},
        {"UI4", "4294967295", ""},
        {"UI4", "4294967296", "Invalid input: The value must be in the range 0 to 4294967295"},
        {"I1", "-128", ""},
        {"I1", "127", ""},
        {"I1", "128", "Invalid input: The value must be in the range -128 to 127"},
        {"I1", "-129", "Invalid input: The value must be in the range -128 to 127"},
        {"I2", "-32768", ""},
        {"I2", "32768", "Invalid input: The value must be in the range -32768 to 32767"},
        {"I2", "1.5", kS},
        {"I4", "-2147483648", ""},
        {"Float", "1.5e3", ""},
        {"String", "any text 1..5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        const int r = row(c.type);
        Type(r, c.text);
        // Cleared after Type, which may itself have left another row, so that only the click below
        // can add a message.
        told_.clear();
        // The target must be another row, since a click on the current cell is no move and runs no
        // check. UI1 sits in row 0 and so goes to row 1; the rest go to row 0.
        ClickCell(r == 0 ? 1 : 0, 1);
        if (c.told.empty()) {
            EXPECT_TRUE(told_.empty()) << (told_.empty() ? "" : told_[0]);
            EXPECT_EQ(Text(Field(r).FieldValue()), c.text);
            EXPECT_EQ(d.Grid()->item(r, 1)->text().toStdString(), c.text);
        } else {
            // Exactly one message: putting the refused row back is also a move, and it must not
            // run the check a second time.
            ASSERT_EQ(told_.size(), 1u);
            EXPECT_EQ(told_[0], c.told);
            // Refused: the row stays current with its text, the focus in the text box.
            EXPECT_EQ(d.Grid()->currentRow(), r);
            EXPECT_EQ(d.TextBox()->text().toStdString(), c.text);
            EXPECT_TRUE(d.TextBox()->hasFocus());
            // A valid value has to replace the refused one. With "256" still in the UI1 row, the
            // next case could not move on to UI2 to type "1a".
            d.TextBox()->clear();
            QTest::keyClicks(d.TextBox(), "1");
        }
    }
    // A conversion that fails (two points, an empty number) is refused with its reason,
    // optional field or not.
    for (const char* text : {"1..5", ""}) {
        Type(row("Float"), text);
        // Type sends no keys for the empty case, so the number from the round before is still in
        // the box until it is cleared here.
        if (!*text) d.TextBox()->clear();
        told_.clear();
        ClickCell(0, 1);
        ASSERT_EQ(told_.size(), 1u) << text;
        // Only the prefix is fixed; the next line asks merely that some reason follows it, because
        // the wording comes from the failed conversion.
        EXPECT_EQ(told_[0].rfind("Invalid input: ", 0), 0u);
        EXPECT_GT(told_[0].size(), std::string("Invalid input: ").size());
        d.TextBox()->setText("2");
    }
}

TEST_F(RequestFormTest, OkRefusesAnEmptyMandatoryFieldAndCancelKeepsWhatWasLeft) {
    fields_->Add("name", "Library name", "String");
    fields_->Add("note", "Note", "String", true, com::Variant(std::string("was")));
    RequestFormDialog& d = Open();
    // Emptied, the optional field becomes null; the mandatory one an empty string.
    Type(1, "");
    // Type(1, "") only brings up the editor with "was" in it; this line does the emptying.
    d.TextBox()->clear();
    ClickCell(0, 1);
    EXPECT_TRUE(Field(1).FieldValue().IsNull());
    EXPECT_EQ(d.Grid()->item(1, 1)->text(), "");
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    // The whole list is compared, so it also proves that the null in the optional "Note" raised no
    // message.
    ASSERT_EQ(told_, (std::vector<std::string>{"Field 'Library name' is not optional"}));
    EXPECT_FALSE(d.Accepted());
    EXPECT_TRUE(d.isVisible());
    // The refusal has to leave the user on the offending row with its editor focused; the typing
    // below relies on that and goes straight into the box.
    EXPECT_EQ(d.Grid()->currentRow(), 0);
    EXPECT_EQ(d.CurrentEditor(), d.TextBox());
    EXPECT_TRUE(d.TextBox()->hasFocus());
    // Typed and accepted with Enter on the default button.
    QTest::keyClicks(d.TextBox(), "Acme");
    // Name is still the current cell, so OK itself must store "Acme" before it looks for missing
    // values.
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(d.Accepted());
    EXPECT_EQ(Text(Field(0).FieldValue()), "Acme");
}

TEST_F(RequestFormTest, DatesAndTimesThroughThePickers) {
    // Converted to a date first, so the field starts with a real date value; "must" below starts
    // with plain text that is no date.
    fields_->Add("day", "Day", "Date", true, com::Variant(com::CDate(com::Variant(std::string("2024-02-29")))));
    fields_->Add("at", "At", "Time", true);
    fields_->Add("must", "Must", "Date", false, com::Variant(std::string("no date")));
    RequestFormDialog& d = Open();
    // No click is needed: opening the form already brings up the editor of row 0. The name also
    // tells the date editor from the time editor.
    ASSERT_EQ(d.CurrentEditor()->objectName(), "dtpkDate");
    EXPECT_TRUE(d.DateCheck()->isVisible());
    EXPECT_EQ(d.DatePicker()->date(), QDate(2024, 2, 29));
    d.DatePicker()->setDate(QDate(2025, 3, 1));
    ClickCell(1, 1);
    // Both sides are compared as date numbers, so the result does not depend on how a date is
    // written out.
    EXPECT_EQ(com::CDate(Field(0).FieldValue()).value, com::CDate(com::Variant(std::string("2025-03-01"))).value);
    // The optional time: its check box cleared, it stores null and shows nothing.
    ASSERT_EQ(d.CurrentEditor()->objectName(), "dtpkTime");
    // The field starts without a value, and a cleared check box means no value, so the time below
    // would not be stored without this.
    d.TimeCheck()->setChecked(true);
    d.TimePicker()->setTime(QTime(13, 45, 0));
    // Enters the row that holds the text "no date"; the picker has to cope with it and raise
    // nothing.
    ClickCell(2, 1);
    // Only the time is looked for, whatever else the cell shows: 13:45:00 has to appear on the
    // twelve-hour clock as 1:45:00 PM.
    EXPECT_NE(d.Grid()->item(1, 1)->text().indexOf("1:45:00 PM"), -1) << d.Grid()->item(1, 1)->text().toStdString();
    ClickCell(1, 1);
    d.TimeCheck()->setChecked(false);
    ClickCell(0, 1);
    EXPECT_TRUE(Field(1).FieldValue().IsNull());
    EXPECT_EQ(d.Grid()->item(1, 1)->text(), "");
    // A mandatory date whose default is no date: the picker has no check box and starts
    // from now; nothing fails.
    ClickCell(2, 1);
    EXPECT_FALSE(d.DateCheck()->isVisible());
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(d.Accepted());
    // The text the field started with has been replaced by a value of date type, not by a date
    // written as a string.
    EXPECT_EQ(Field(2).FieldValue().vt(), com::VT_DATE);
}

TEST_F(RequestFormTest, PickersFillTheTextBoxOrLeaveIt) {
    fields_->Add("dir", "Output folder", "Path", false, com::Variant(std::string("/old")));
    fields_->Add("file", "Input file", "File");
    RequestFormDialog& d = Open();
    // Empty to begin with, which is how a picker reports that the user cancelled.
    std::optional<std::string> answer;
    std::string asked;
    // Both pickers share one lambda and neither opens a real dialog. It reads `answer` when
    // called, so changing that variable between clicks changes what the next pick returns.
    d.pickFolder = d.pickFile = [&](const std::string& start) {
        asked = start;
        return answer;
    };
    QTableWidget* g = d.Grid();
    const QRect cell = g->visualRect(g->model()->index(0, 1));
    ASSERT_TRUE(d.FindPathButton()->isVisible());
    EXPECT_FALSE(d.FindFileButton()->isVisible());
    // The button ends at the cell's right edge, and the widths on the next line must add up to the
    // cell's, so text box and button share the cell with no gap or overlap.
    EXPECT_EQ(d.FindPathButton()->geometry().right(), cell.right());
    EXPECT_EQ(d.TextBox()->geometry().width() + d.FindPathButton()->width(), cell.width());
    QTest::mouseClick(d.FindPathButton(), Qt::LeftButton);  // cancelled
    // The picker is given the text now in the box as its starting point; since it returned
    // nothing, the box must stay as it was.
    EXPECT_EQ(asked, "/old");
    EXPECT_EQ(d.TextBox()->text(), "/old");
    answer = "/new/folder";
    QTest::mouseClick(d.FindPathButton(), Qt::LeftButton);
    EXPECT_EQ(d.TextBox()->text(), "/new/folder");
    EXPECT_EQ(Text(Field(0).FieldValue()), "/old");  // stored only on leaving
    ClickCell(1, 1);
    EXPECT_EQ(Text(Field(0).FieldValue()), "/new/folder");
    ASSERT_TRUE(d.FindFileButton()->isVisible());
    answer = "/x/in.xml";
    QTest::mouseClick(d.FindFileButton(), Qt::LeftButton);
    // The file row has not been left, so the picked path is in the text box alone. This mandatory
    // field passes only if OK stores the current editor before checking.
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(d.Accepted());
    EXPECT_EQ(Text(Field(1).FieldValue()), "/x/in.xml");
}

TEST_F(RequestFormTest, ResizedTheGridFillsTheDialogAndTheEditorFollowsItsCell) {
    fields_->Add("a", "A", "String");
    fields_->Add("b", "B", "String");
    RequestFormDialog& d = Open();
    // The second row is used so that the editor's place depends on the row height as well as on
    // the column width.
    ClickCell(1, 1);
    // Larger first and then smaller, so the grid and the editor have to follow in both directions.
    for (QSize size : {QSize(700, 500), QSize(360, 260)}) {
        d.resize(size);
        // Runs the event loop for a moment, so that the resize and any layout it sets off are done
        // before positions are read.
        QTest::qWait(50);
        QTableWidget* g = d.Grid();
        EXPECT_EQ(g->geometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(g->width(), d.width());
        // The limits are loose on purpose: the strip below the grid stays under 60 pixels and OK
        // ends within about 20 of the right edge, without tying the test to a style's exact
        // margins.
        EXPECT_LT(d.height() - g->height(), 60);
        EXPECT_GT(d.OkButton()->geometry().right(), d.width() - 20);
        EXPECT_GT(d.OkButton()->y(), g->geometry().bottom());
        // The cell rectangle is asked for again after each resize; one taken earlier would
        // describe the old column width.
        EXPECT_EQ(d.TextBox()->geometry(), g->visualRect(g->model()->index(1, 1)));
    }
}

// Show in a script's form: the wizard's display opens the dialog; cancelled after an edit
// that was left, Show raises 21008 and the field keeps the edit; filled and accepted, the
// values come back.
TEST(RequestFormDisplayTest, ShowFillsOrCancelsThroughTheWizardsDisplay) {
    QWidget owner;
    owner.show();
    QtRequestFormDisplay display([&] { return &owner; });
    // The installed pointer refers to a local object, so it has to be reset at the end of the
    // test, before `display` goes out of scope.
    script::SetRequestFormDisplay(&display);
    auto form = com::MakePtr<UserRequestForm>();
    form->Properties()->Add("port", "Port", "UI2", false, com::Variant(int32_t{8080}));
    form->Properties()->Add("name", "Name", "String");
    std::string title;
    // Runs while Show is still waiting on the modal dialog, so it must end by closing it, or Show
    // would not return.
    display.shown = [&](RequestFormDialog& d) {
        title = d.windowTitle().toStdString();
        EXPECT_EQ(d.parentWidget(), &owner);
        EXPECT_TRUE(d.isModal());
        d.TextBox()->setText("9090");
        // The move to the second row is what stores 9090 in the field. Cancel comes after it and
        // does not take it back.
        d.Grid()->setCurrentCell(1, 1);
        QTest::mouseClick(d.CancelButton(), Qt::LeftButton);
    };
    try {
        form->Show();
        // Reached only when Show returns normally, which would mean the cancel was lost.
        ADD_FAILURE() << "a cancelled form did not raise";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), script::kUserCancelledForm);
        EXPECT_EQ(e.source(), "UserRequestForm.Show");
        EXPECT_EQ(e.description(), "User cancelled data collection form");
    }
    EXPECT_EQ(title, "User Request Form");
    EXPECT_EQ(Text(form->Properties()->Item(com::Variant(std::string("port")))->FieldValue()), "9090");

    // The same form is shown a second time, so this run also checks that a cancelled form can be
    // used again with the values it kept.
    form->SetWindowCaption("Build settings");
    display.shown = [&](RequestFormDialog& d) {
        title = d.windowTitle().toStdString();
        EXPECT_EQ(d.TextBox()->text(), "9090");  // starts from what the fields hold
        // Leaves the port unchanged at 9090, which passes its UI2 check, and brings up the empty
        // Name editor.
        d.Grid()->setCurrentCell(1, 1);
        QTest::keyClicks(d.TextBox(), "Acme");
        // Return in the text box has to reach OK, which stores "Acme" from the cell still being
        // edited and closes the dialog, so Show returns without raising.
        QTest::keyClick(d.TextBox(), Qt::Key_Return);  // the default button
    };
    form->Show();
    EXPECT_EQ(title, "User Request Form - Build settings");
    EXPECT_EQ(Text(form->Properties()->Item(com::Variant(std::string("name")))->FieldValue()), "Acme");
    script::SetRequestFormDisplay(nullptr);
}

}  // namespace
}  // namespace bv::wizard::qt
