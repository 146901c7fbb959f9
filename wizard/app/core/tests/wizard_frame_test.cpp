/*
 * Checks the frame that leads the user through the wizard's pages: which page is shown, in what
 * order pages are called, when the buttons work and how errors end the program. The frame gets its
 * pages from a factory by ProgID, after a scripted wizard has named them in InitWizard. The
 * scripted pages write the frame's calls to one shared log and answer its questions from public
 * flags, which a test may change between steps. A fake view records what would be on screen.
 */
#include "wizard/app/core/wizard_frame.h"

#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/core/placeholder_pages.h"
#include "wizard/app/core/tests/fake_context.h"

namespace bv::wizard {
namespace {

// A page whose answers the test sets; it logs the frame's calls.
class ScriptedPage : public PlaceholderPage {
public:
    // The pages hold one log by reference, so the order of calls across different pages can be
    // seen, not just the order within each.
    ScriptedPage(std::string name, std::vector<std::string>& log) : PlaceholderPage(name), name_(name), log_(log) {}
    void PageInit(IWizardController&) override { log_.push_back(name_ + " init"); }
    void PageShow(bool forward) override { log_.push_back(name_ + (forward ? " show forward" : " show back")); }
    void PageHide() override { log_.push_back(name_ + " hide"); }
    void PageTerminate() override { log_.push_back(name_ + " terminate"); }
    bool PageVisible() const override { return visible; }
    bool PageMoveNext() override {
        // This is tested before throwStd, so a test that wants the standard exception must first
        // switch throwOnNext off.
        if (throwOnNext) throw com::ComError(5, "page", "Invalid procedure call or argument");
        if (throwStd) throw std::out_of_range("vector");
        return moveNext;
    }
    bool PageEnableNext(std::string& caption) override {
        // The caption arrives holding the frame's own text. Leaving it alone keeps "&Next >";
        // writing to it replaces the button's caption.
        if (!nextCaption.empty()) caption = nextCaption;
        return enableNext;
    }
    bool PageEnableBack(std::string&) override { return enableBack; }
    bool PageEnableButtons() override { return buttons; }
    int32_t PageHelpID() const override { return helpId; }

    bool throwOnNext = false, throwStd = false;
    bool visible = true, moveNext = true, enableNext = true, enableBack = true, buttons = true;
    std::string nextCaption;
    int32_t helpId = 0;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class FakeView : public FrameView {
public:
    // Page numbers are kept as a list, because the path through the pages matters; for the
    // heading, caption and buttons the last state is enough.
    void ShowPage(int index) override { shown.push_back(index); }
    void SetHeading(const std::string& t, const std::string&) override { heading = t; }
    void SetButtons(const ButtonState& s) override { buttons = s; }
    void SetCaption(const std::string& c) override { caption = c; }
    void CloseWindow() override { closed = true; }
    std::vector<int> shown;
    std::string heading, caption;
    ButtonState buttons;
    bool closed = false;
};

class ScriptedWizard : public IWizard {
public:
    ScriptedWizard(std::vector<std::string> ids, bool& cancel, std::vector<int>& help)
        : ids_(std::move(ids)), cancel_(cancel), help_(help) {}
    void InitWizard(IWizardController& c, intptr_t) override {
        for (const std::string& id : ids_) c.AddWizardPage(id, "page_" + id);
    }
    bool Cancel() override { return cancel_; }
    void ShowAbout() override {}
    void ShowHelp(IWizardPage& p) override { help_.push_back(p.PageHelpID()); }

private:
    std::vector<std::string> ids_;
    bool& cancel_;
    std::vector<int>& help_;
};

class WizardFrameTest : public ::testing::Test {
protected:
    void Make(std::vector<std::string> ids) {
        for (const char* n : {"p1", "p2", "p3", "p4"}) {
            auto page = std::make_shared<ScriptedPage>(n, log_);
            pages_[n] = page;
            // The factory hands out the very object kept in pages_. That lets a test alter a
            // page's answers through P() after the frame has taken it; a newly made page would be
            // out of reach.
            factory_.Register(std::string("Test.") + n, [page] { return page; });
        }
        for (auto& id : ids) id = "test." + id;  // ProgIDs compare without case
        // The ids are copied into the creator, as the parameter is gone once Make returns. The
        // wizard gets cancel_ and help_ by reference, so a test can change the answer later and
        // read the help calls.
        frame_ = std::make_unique<WizardFrame>(ctx_, view_, factory_, [this, ids] {
            return std::make_unique<ScriptedWizard>(ids, cancel_, help_);
        });
    }
    ScriptedPage& P(const char* n) { return *pages_[n]; }

    FakeContext ctx_;
    FakeView view_;
    PageFactory factory_;
    std::map<std::string, std::shared_ptr<ScriptedPage>> pages_;
    std::vector<std::string> log_;
    std::vector<int> help_;
    bool cancel_ = true;
    // Declared last and therefore destroyed first, while the context, view, factory and log that
    // the frame and its pages refer to still exist.
    std::unique_ptr<WizardFrame> frame_;
};

TEST_F(WizardFrameTest, CallsInOrderAndBackNeverOnPageOne) {
    Make({"p1", "p2", "p3"});
    frame_->Load();
    EXPECT_EQ(view_.caption, "Brevant XML Data Binding Wizard 2006");
    EXPECT_EQ(frame_->CurrentIndex(), 1);
    EXPECT_FALSE(view_.buttons.backEnabled);  // the page says yes; page 1 says no
    EXPECT_TRUE(view_.buttons.nextEnabled);
    EXPECT_EQ(view_.buttons.backCaption, "< &Back");
    EXPECT_EQ(view_.buttons.nextCaption, "&Next >");
    frame_->Next();
    EXPECT_TRUE(view_.buttons.backEnabled);
    frame_->Back();
    frame_->Close();
    EXPECT_TRUE(view_.closed);
    // Every page is initialised before the first one is shown, and a page is hidden before the
    // next appears. Closing terminates the pages in their order, including "p3", which was never
    // shown. The current page gets no hide call before that.
    EXPECT_EQ(log_, (std::vector<std::string>{"p1 init", "p2 init", "p3 init", "p1 show forward", "p1 hide",
                                              "p2 show forward", "p2 hide", "p1 show back", "p1 terminate",
                                              "p2 terminate", "p3 terminate"}));
    EXPECT_EQ(view_.shown, (std::vector<int>{1, 2, 1}));
}

TEST_F(WizardFrameTest, InvisiblePagesAreSkipped) {
    Make({"p1", "p2", "p3", "p4"});
    P("p2").visible = false;
    frame_->Load();
    // The hidden second page is passed over in both directions: Next goes from 1 to 3, Back from 3
    // to 1.
    frame_->Next();
    EXPECT_EQ(frame_->CurrentIndex(), 3);
    frame_->Back();
    EXPECT_EQ(frame_->CurrentIndex(), 1);
    // No visible page later: Next stays but still refreshes the buttons.
    P("p3").visible = false;
    P("p4").visible = false;
    // The new caption is there to make the refresh visible, since the page number doesn't change.
    P("p1").nextCaption = "&Finish";
    frame_->Next();
    EXPECT_EQ(frame_->CurrentIndex(), 1);
    EXPECT_EQ(view_.buttons.nextCaption, "&Finish");
    // A page that refuses to move keeps its place.
    P("p3").visible = true;
    P("p1").moveNext = false;
    frame_->Next();
    EXPECT_EQ(frame_->CurrentIndex(), 1);
}

TEST_F(WizardFrameTest, ButtonsOffWhilePageIsBusy) {
    Make({"p1", "p2"});
    P("p1").buttons = false;
    P("p1").helpId = 77;
    frame_->Load();
    EXPECT_FALSE(view_.buttons.buttonsEnabled);
    // While the page has its buttons off, Close and Help do nothing, even when called directly.
    // The window stays open and no help ID reaches the wizard.
    frame_->Close();
    frame_->Help();
    EXPECT_FALSE(view_.closed);
    EXPECT_TRUE(help_.empty());
    P("p1").buttons = true;
    // The page's answer has changed, and UpdateState makes the frame ask for it again. Help then
    // works and passes on the page's ID 77.
    frame_->UpdateState();
    frame_->Help();
    EXPECT_EQ(help_, std::vector<int>{77});
    cancel_ = false;  // Cancel false keeps the window
    frame_->Close();
    EXPECT_FALSE(view_.closed);
    EXPECT_TRUE(frame_->Loaded());
}

TEST_F(WizardFrameTest, FatalReports) {
    struct Case {
        std::vector<std::string> ids;
        const char* text;
    };
    // A wizard without pages and one with an unknown page both end in the fatal report. For the
    // unknown page the text first names the page that was being added, then gives the reason from
    // the failed creation. The ID is shown as it was asked for, in lower case.
    const Case cases[] = {
        {{}, "Fatal Internal Error: 9999\r\n\r\n(-2147221503) No Wizard Pages were added\r\n\r\nPlease report the "
             "details to Brevant Support."},
        {{"p1", "missing"},
         "Fatal Internal Error: 9999\r\n\r\n(429) Failed to add the Wizard Page test.missing, page_test.missing\r\n"
         "ActiveX component can't create object\r\n\r\nPlease report the details to Brevant Support."},
    };
    for (const Case& c : cases) {
        // The context is shared by both cases, so the boxes are cleared for each. The exit codes
        // are not, which is why two of them are expected at the end.
        ctx_.boxes.clear();
        Make(c.ids);
        EXPECT_THROW(frame_->Load(), Terminated);
        ASSERT_EQ(ctx_.boxes.size(), 1u);
        EXPECT_EQ(ctx_.boxes[0].text, c.text);
        EXPECT_EQ(ctx_.boxes[0].topic, 9999);
    }
    EXPECT_EQ(ctx_.terminated, (std::vector<int>{1, 1}));
}

TEST_F(WizardFrameTest, AnErrorInAPageEndsInTheReport) {
    Make({"p1", "p2"});
    frame_->Load();
    P("p1").throwOnNext = true;
    EXPECT_THROW(frame_->Next(), Terminated);
    P("p1").throwOnNext = false;
    P("p1").throwStd = true;
    EXPECT_THROW(frame_->Next(), Terminated);
    // Both kinds of exception end in a fatal report, but with different numbers. A ComError keeps
    // its own, here 5, while a standard exception has none and is reported as 51 with its what()
    // text.
    ASSERT_EQ(ctx_.boxes.size(), 2u);
    EXPECT_NE(ctx_.boxes[0].text.find("(5) Invalid procedure call or argument"), std::string::npos);
    EXPECT_NE(ctx_.boxes[1].text.find("(51) vector"), std::string::npos);
}

}  // namespace
}  // namespace bv::wizard
