#include "platform/ui/qt/field_binding.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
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

}  // namespace
}  // namespace bv::ui::qt
