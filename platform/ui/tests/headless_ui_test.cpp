/*
 * Checks the UI host that works without a screen, where tests and unattended runs get answers from
 * presets. Message boxes, file dialogs and pop-up menus return at once and are recorded on the
 * host, so a test sets the answer first, makes the call and then reads the record. The last test
 * covers the process-wide current host, which has to be put back after use.
 */
#include "platform/ui/headless_ui.h"

#include <gtest/gtest.h>

#include "platform/com/com_error.h"

namespace bv::ui {
namespace {

using com::MakePtr;

TEST(HeadlessUi, MessageBoxesAreRecordedAndAnswered) {
    auto host = MakePtr<HeadlessUiHost>();
    // Nothing is preset yet, so a plain box answers with its one button, OK.
    EXPECT_EQ(host->MsgBox("Error x"), vbOK);
    host->SetMsgBoxAnswer(vbNo);
    EXPECT_EQ(host->MsgBox("Save?", vbYesNoCancel | vbQuestion, "Generator"), vbNo);
    ASSERT_EQ(host->Messages().size(), 2u);
    // Records are kept in call order, so index 1 is the second box, with its button and icon bits
    // unchanged.
    EXPECT_EQ(host->Messages()[1].prompt, "Save?");
    EXPECT_EQ(host->Messages()[1].buttons, vbYesNoCancel | vbQuestion);
    EXPECT_EQ(host->Messages()[1].title, "Generator");
}

// A box answers with a button it has: the preset one, or else its default button; the
// prompt and the answer go to standard error.
TEST(HeadlessUi, MessageBoxesAnswerAButtonTheyHave) {
    struct Case {
        int preset;
        int buttons;
        int answer;
        const char* shown;
    };
    // The first four rows preset OK on boxes without an OK button, so the default button decides.
    // In the fourth, the default is button 4 of two, which falls back to the first, Retry. The
    // fifth presets Yes on a box that has just OK, and the last three presets are among the
    // buttons and win.
    const Case cases[] = {
        {vbOK, vbYesNo, vbYes, "Q [Yes/No] -> Yes"},
        {vbOK, vbYesNo | vbDefaultButton2, vbNo, "Q [Yes/No] -> No"},
        {vbOK, vbYesNoCancel | vbDefaultButton3, vbCancel, "Q [Yes/No/Cancel] -> Cancel"},
        {vbOK, vbRetryCancel | vbDefaultButton4, vbRetry, "Q [Retry/Cancel] -> Retry"},
        {vbYes, vbOKOnly, vbOK, "Q [OK] -> OK"},
        {vbNo, vbYesNoCancel, vbNo, "Q [Yes/No/Cancel] -> No"},
        {vbIgnore, vbAbortRetryIgnore, vbIgnore, "Q [Abort/Retry/Ignore] -> Ignore"},
        {vbCancel, vbOKCancel, vbCancel, "Q [OK/Cancel] -> Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // A new host for each row, so no preset or record carries over from the row before.
        auto host = MakePtr<HeadlessUiHost>();
        host->SetMsgBoxAnswer(c.preset);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(host->MsgBox("Q", c.buttons), c.answer);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(c.shown) + "\n");
    }
    auto host = MakePtr<HeadlessUiHost>();
    ::testing::internal::CaptureStderr();
    // With a title the line starts with it and a colon. No answer is preset here, and Yes is the
    // box's first button.
    host->MsgBox("Overwrite?", vbYesNo, "Generator");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Generator: Overwrite? [Yes/No] -> Yes\n");
}

TEST(HeadlessUi, FileDialogCancelsAndRaisesOnlyWhenAsked) {
    auto host = MakePtr<HeadlessUiHost>();
    auto d = host->CreateFileDialog();
    d->SetFileName("keep");
    d->ShowOpen();
    // No answer is preset, so the dialog counts as cancelled: the name stays as it was, and with
    // CancelError off nothing is thrown.
    EXPECT_EQ(d->FileName(), "keep");
    d->SetCancelError(true);
    try {
        d->ShowSave();
        // Reached just when ShowSave returns normally; FAIL ends the test there.
        FAIL() << "no error";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), kErrorDialogCancel);
        EXPECT_EQ(e.description(), "Cancel was selected.");
    }
    host->SetFileDialogAnswer("/t/a.gen");
    auto chosen = host->CreateFileDialog();
    // CancelError matters on a cancel alone; with a preset file the dialog succeeds and does not
    // throw.
    chosen->SetCancelError(true);
    chosen->ShowOpen();
    EXPECT_EQ(chosen->FileName(), "/t/a.gen");
    // The dialogs were shown three times in all, but the record counts the two objects and not the
    // calls.
    EXPECT_EQ(host->Dialogs().size(), 2u);
}

TEST(HeadlessUi, PopupIsRecordedAndItemsClickAsPlainCalls) {
    auto host = MakePtr<HeadlessUiHost>();
    auto menu = MakePtr<Menu>("mnuCtx");
    auto open = menu->AddItem("Open");
    auto remove = menu->AddItem("Remove");
    // Collects the captions of clicked items, so one sink can serve both items and still tell them
    // apart.
    struct Sink : MenuItemEvents {
        std::vector<std::string> picked;
        void OnClick(MenuItem& i) override { picked.push_back(i.Caption()); }
    } sink;
    open->Events.Attach(&sink);
    remove->Events.Attach(&sink);
    host->PopupMenu(*menu, kPopupRightButton);
    ASSERT_EQ(host->Popups().size(), 1u);
    EXPECT_EQ(host->Popups()[0].menu, menu);
    EXPECT_EQ(host->Popups()[0].flags, kPopupRightButton);
    // Showing the menu headlessly records it and picks nothing; a test chooses an item by calling
    // its Click.
    EXPECT_TRUE(sink.picked.empty());
    // A disabled item swallows its Click, so just Open reaches the sink.
    remove->SetEnabled(false);
    menu->Find("Remove")->Click();
    menu->Find("Open")->Click();
    EXPECT_EQ(sink.picked, (std::vector<std::string>{"Open"}));
    // The sink is a local declared after the items and is destroyed before them, so it is detached
    // while it still exists.
    open->Events.Detach(&sink);
    remove->Events.Detach(&sink);
}

TEST(HeadlessUi, CurrentHostIsHeadlessUntilSet) {
    // The cast gives null for a host of another type, so this checks which kind is current before
    // one has been set.
    EXPECT_NE(dynamic_cast<HeadlessUiHost*>(&CurrentUiHost()), nullptr);
    auto mine = MakePtr<HeadlessUiHost>();
    SetCurrentUiHost(mine);
    EXPECT_EQ(&CurrentUiHost(), mine.get());
    // The current host is shared by the whole process; clearing it keeps this one from leaking
    // into tests that run later.
    SetCurrentUiHost(nullptr);
}

}  // namespace
}  // namespace bv::ui
