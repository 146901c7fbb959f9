/*
 * Drives MessageBoxDialog and ShowMessageBox as a user would, with synthetic clicks and key
 * presses, and checks the VB answer number that comes back. Most tests build the options with one
 * helper, show the dialog without blocking and read its answer directly. The two tests of
 * ShowMessageBox face a call that does not return until the box is answered, so they queue a
 * zero-delay timer first, and its callback finds the open box and clicks a button. An answer of 0
 * means that the box has not been answered yet.
 */
#include "platform/ui/qt/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace bv::ui::qt {
namespace {

// Leaves the owner and the help fields at their defaults; a test that needs them sets them on the
// returned options.
MessageBoxOptions Box(std::string text, int style, std::string caption = {}) {
    MessageBoxOptions o;
    o.text = std::move(text);
    o.style = style;
    o.caption = std::move(caption);
    return o;
}

TEST(MessageBoxTest, EachButtonSetAnswersVbNumbers) {
    struct Case {
        int style;
        std::vector<std::pair<const char*, int>> buttons;  // object name, answer
        int escape;                                        // answer to Escape, 0: stays open
    };
    // Escape gives vbCancel where the set has a Cancel button and vbOK where OK stands alone.
    // Abort/Retry/Ignore and Yes/No have no button that means leaving, so there the key must do
    // nothing.
    const std::vector<Case> cases = {
        {vbOKOnly, {{"ok", vbOK}}, vbOK},
        {vbOKCancel, {{"ok", vbOK}, {"cancel", vbCancel}}, vbCancel},
        {vbAbortRetryIgnore, {{"abort", vbAbort}, {"retry", vbRetry}, {"ignore", vbIgnore}}, 0},
        {vbYesNoCancel, {{"yes", vbYes}, {"no", vbNo}, {"cancel", vbCancel}}, vbCancel},
        {vbYesNo, {{"yes", vbYes}, {"no", vbNo}}, 0},
        {vbRetryCancel, {{"retry", vbRetry}, {"cancel", vbCancel}}, vbCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        for (auto [name, answer] : c.buttons) {
            // A click closes the box and fixes its answer, so each button needs a box of its own.
            MessageBoxDialog box(Box("Text", c.style, "Caption"));
            box.show();
            auto* b = box.findChild<QPushButton*>(name);
            ASSERT_NE(b, nullptr) << name;
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(box.Answer(), answer) << name;
            EXPECT_FALSE(box.isVisible());
        }
        // The lookups by name above would not notice an extra button; the count does, including a
        // Help button that the style did not ask for.
        EXPECT_EQ(MessageBoxDialog(Box("Text", c.style)).findChildren<QPushButton*>().size(), c.buttons.size());
        MessageBoxDialog box(Box("Text", c.style, "Caption"));
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_EQ(box.Answer(), c.escape);
        // Escape either answers and closes or does neither: for vbYesNo the answer stays 0 and the
        // box stays visible.
        EXPECT_EQ(box.isVisible(), c.escape == 0);
    }
}

TEST(MessageBoxTest, CaptionTextIconAndDefaultButton) {
    // The style is one number made of independent groups: button set, icon and default button.
    // Here they ask for Yes/No/Cancel, the question icon and the second button, so No is the
    // default and Yes is not.
    MessageBoxDialog box(Box("Line one\nLine two", vbYesNoCancel | vbQuestion | vbDefaultButton2, "Warning: W3001"));
    EXPECT_EQ(box.windowTitle(), "Warning: W3001");
    EXPECT_EQ(box.TextLabel()->text(), "Line one\nLine two");
    EXPECT_FALSE(box.IconLabel()->pixmap().isNull());
    EXPECT_TRUE(box.Button(vbNo)->isDefault());
    EXPECT_FALSE(box.Button(vbYes)->isDefault());

    // With no icon bits the label exists but holds a null pixmap, and with no default bits the
    // first button is the default.
    MessageBoxDialog plain(Box("x", vbOKOnly));
    EXPECT_TRUE(plain.IconLabel()->pixmap().isNull());
    EXPECT_TRUE(plain.Button(vbOK)->isDefault());
    // A default past the last button falls back to the first.
    MessageBoxDialog past(Box("x", vbOKCancel | vbDefaultButton4));
    // OK and Cancel are two buttons and the style asks for the fourth, so OK is the default.
    EXPECT_TRUE(past.Button(vbOK)->isDefault());
}

TEST(MessageBoxTest, HelpCallsTheCallbackAndLeavesTheBoxOpen) {
    std::vector<std::pair<std::string, int>> calls;
    MessageBoxOptions o = Box("Something failed", vbOKCancel | vbCritical | vbMsgBoxHelpButton, "Error: E2001");
    o.helpFile = "manual";
    o.helpTopic = 2001;
    // The callback gets the help file and topic exactly as they stand in the options; calls is
    // held by reference, so it must outlive the box.
    o.help = [&](const std::string& f, int t) { calls.emplace_back(f, t); };
    MessageBoxDialog box(o);
    box.show();
    ASSERT_NE(box.HelpButton(), nullptr);
    QTest::mouseClick(box.HelpButton(), Qt::LeftButton);
    // The second click proves that Help can be used again; it is no answer, so the box stays open
    // with 0 until Cancel is clicked.
    QTest::mouseClick(box.HelpButton(), Qt::LeftButton);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::pair<std::string, int>{"manual", 2001}));
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.Answer(), 0);
    QTest::mouseClick(box.Button(vbCancel), Qt::LeftButton);
    EXPECT_EQ(box.Answer(), vbCancel);
}

TEST(MessageBoxTest, ShowIsModalAndGivesTheAnswer) {
    QWidget owner;
    owner.show();
    // Must be queued before ShowMessageBox, which blocks: the timer fires inside the box's own
    // event loop. Queued afterwards it would never get its turn.
    QTimer::singleShot(0, [&owner] {
        // A dialog with a parent is still a window of its own, so it is listed among the top-level
        // widgets beside its owner.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<MessageBoxDialog*>(w); box && box->isVisible()) {
                EXPECT_EQ(box->parentWidget(), &owner);
                box->Button(vbNo)->click();
            }
    });
    MessageBoxOptions o = Box("Save?", vbYesNo);
    o.owner = &owner;
    EXPECT_EQ(ShowMessageBox(o), vbNo);
}

// A box raised while its owner is being shown (a message at start-up) stands over the
// owner, wherever the owner is.
TEST(MessageBoxTest, TheBoxStandsOverItsOwner) {
    // Two places are tried because a box put at a fixed spot, or centred on the screen, could
    // match one owner by chance.
    for (QPoint at : {QPoint(0, 0), QPoint(400, 300)}) {
        QWidget owner;
        owner.setGeometry(QRect(at, QSize(500, 400)));
        owner.show();
        QRect box, over;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<MessageBoxDialog*>(w); b && b->isVisible()) {
                    // Both rectangles are read before the click, while the box is still on the
                    // screen. Frame geometry includes the window borders, so the two are measured
                    // alike.
                    box = b->frameGeometry();
                    over = owner.frameGeometry();
                    b->Button(vbOK)->click();
                }
        });
        MessageBoxOptions o = Box("W3007", vbOKOnly);
        o.owner = &owner;
        ShowMessageBox(o);
        // A default QRect is empty, so this fails if the timer found no visible box and the
        // comparison below would mean nothing.
        ASSERT_FALSE(box.isEmpty());
        // Allows a few pixels for rounding and frames: centres that differ by 2 across and 2 down
        // give 4 and pass, 3 and 2 give 5 and fail.
        EXPECT_LE((box.center() - over.center()).manhattanLength(), 4)
            << box.x() << "," << box.y() << " over " << over.x() << "," << over.y();
    }
}

}  // namespace
}  // namespace bv::ui::qt
