#include "platform/ui/qt/field_binding.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>

namespace bv::ui::qt {
namespace {

TEST(FieldBindingTest, LineEditBothWaysWithADigitsOnlyValidator) {
    Field f;
    f.SetValidator(DigitsOnly);
    f.SetText("12");
    QWidget window;
    auto* edit = new QLineEdit(&window);
    BindLineEdit(f, edit);
    window.show();
    EXPECT_EQ(edit->text(), "12");
    edit->setFocus();
    edit->end(false);
    QTest::keyClicks(edit, "3x4");
    EXPECT_EQ(f.Text(), "1234");
    EXPECT_EQ(edit->text(), "1234");  // the letter is refused
    f.SetText("77");
    EXPECT_EQ(edit->text(), "77");
    f.SetEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
    f.SetVisible(false);
    EXPECT_FALSE(edit->isVisible());
}

TEST(FieldBindingTest, LineEditReadOnlyAndSelectionInCodePoints) {
    Field f;
    f.SetText("a\xF0\x9F\x98\x80" "bcd");  // a, U+1F600 (two UTF-16 units), b, c, d
    QWidget window;
    auto* edit = new QLineEdit(&window);
    BindLineEdit(f, edit);
    window.show();
    f.SetReadOnly(true);
    EXPECT_TRUE(edit->isReadOnly());
    f.SetReadOnly(false);
    f.SetSelection(2, 2);
    EXPECT_EQ(edit->selectedText(), "bc");
    // What the user selects reaches the field, in code points.
    edit->setSelection(1, 3);
    EXPECT_EQ(f.SelectionStart(), 1);
    EXPECT_EQ(f.SelectionLength(), 2);
    // Typing over a selection: the typed text stays, the old selection is not put back.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "xyz");
    EXPECT_EQ(edit->text(), "xyz");
    EXPECT_EQ(f.Text(), "xyz");
    EXPECT_EQ(f.SelectionLength(), 0);
    // An observer that changes the text again is shown.
    f.Observe([](const Field& g) {
        if (g.Text().empty()) const_cast<Field&>(g).SetText("back");
    });
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), "back");
}

TEST(FieldBindingTest, CheckBoxAndComboBox) {
    Field check, choice;
    QWidget window;
    auto* box = new QCheckBox("x", &window);
    auto* combo = new QComboBox(&window);
    choice.SetChoices({"C++", "C#", "Java"});
    choice.SetChoice(1);
    BindCheckBox(check, box);
    BindComboBox(choice, combo);
    window.show();
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "C#");
    box->click();
    EXPECT_TRUE(check.Checked());
    check.SetChecked(false);
    EXPECT_FALSE(box->isChecked());
    combo->setCurrentIndex(2);
    EXPECT_EQ(choice.Choice(), 2);
    choice.SetChoices({"VB6"});
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(combo->currentIndex(), -1);
    // A control that goes first leaves the field usable.
    delete combo;
    choice.SetChoice(0);
    EXPECT_EQ(choice.Choice(), 0);
}

TEST(FieldBindingTest, OptionButtonLabelProgressAndEditableCombo) {
    Field option, label, bar, combo;
    QWidget window;
    auto* radio = new QRadioButton("o", &window);
    auto* text = new QLabel(&window);
    auto* progress = new QProgressBar(&window);
    auto* edit = new QComboBox(&window);
    BindOptionButton(option, radio);
    BindLabel(label, text);
    BindProgressBar(bar, progress);
    combo.SetChoices({"/p/a.swproj", "/p/b.swproj"});
    BindEditableComboBox(combo, edit);
    window.show();
    // The field decides: a click selects, a second click keeps it, the logic may clear it.
    radio->click();
    EXPECT_TRUE(option.Checked());
    radio->click();
    EXPECT_TRUE(option.Checked());
    EXPECT_TRUE(radio->isChecked());
    option.SetChecked(false);
    EXPECT_FALSE(radio->isChecked());
    label.SetText("<b>plain</b>");
    EXPECT_EQ(text->text(), "<b>plain</b>");
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    bar.SetText("42");
    EXPECT_EQ(progress->value(), 42);
    bar.SetVisible(false);
    EXPECT_TRUE(progress->isHidden());
    // Picked from the list or typed, the text reaches the field.
    edit->setCurrentIndex(1);
    EXPECT_EQ(combo.Text(), "/p/b.swproj");
    combo.SetText("/q/typed.swproj");
    EXPECT_EQ(edit->currentText(), "/q/typed.swproj");
    EXPECT_EQ(edit->count(), 2);
}

}  // namespace
}  // namespace bv::ui::qt
