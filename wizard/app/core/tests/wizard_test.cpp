#include "wizard/app/core/wizard.h"

#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/registry/testing/temp_registry.h"
#include "wizard/app/core/placeholder_pages.h"
#include "wizard/app/core/settings.h"
#include "wizard/app/core/tests/fake_context.h"
#include "wizard/app/core/wizard_frame.h"

namespace bv::wizard {
namespace {

class NullView : public FrameView {
public:
    void ShowPage(int) override {}
    void SetHeading(const std::string& title, const std::string&) override { heading = title; }
    void SetButtons(const ButtonState&) override {}
    void SetCaption(const std::string&) override {}
    void CloseWindow() override { closed = true; }
    std::string heading;
    bool closed = false;
};

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(reg_.ok());
        RegisterPlaceholderPages(factory_);
    }
    void Load(std::string cmdLine = {}) {
        frame_ = std::make_unique<WizardFrame>(ctx_, view_, factory_, [this, cmdLine] {
            return std::make_unique<Wizard>(ctx_, cmdLine, [this] { ++abouts_; });
        });
        frame_->Load();
    }
    Wizard& W() { return AsWizard(*frame_); }

    registry::testing::TempRegistry reg_;
    FakeContext ctx_;
    NullView view_;
    PageFactory factory_;
    std::unique_ptr<WizardFrame> frame_;
    int abouts_ = 0;
};

TEST_F(WizardTest, InitAddsTheSixPagesAndLoadsTheRecentList) {
    SaveSetting(kRecentSection, kRecentCount, "1");
    SaveSetting(kRecentSection, "Project1", "/p/a.swproj");
    Load("/s/orders.xsd");
    ASSERT_EQ(frame_->PageStack().size(), 6u);
    EXPECT_EQ(frame_->PageStack()[0].name, "SelectProjectFile");
    EXPECT_EQ(frame_->PageStack()[5].progId, "Schemawright.ctrlWizPageGenerateCode");
    EXPECT_EQ(W().Page(3), frame_->PageStack()[2].page.get());
    EXPECT_EQ(W().Page(7), nullptr);
    EXPECT_EQ(view_.heading, "SelectProjectFile");
    EXPECT_TRUE(W().IsNewMappingFile);
    EXPECT_EQ(W().CmdLineFileName, "/s/orders.xsd");
    EXPECT_EQ(W().RecentItems().RecentItems(), std::vector<std::string>{"/p/a.swproj"});
    EXPECT_EQ(W().FilterList()->Count(), 0);
    EXPECT_EQ(W().WizProject(), nullptr);
    EXPECT_THROW(W().ProjectFile(), com::ComError);
    EXPECT_THROW(W().ParseSchema(), com::ComError);
}

TEST_F(WizardTest, HelpAboutAndCloseWithoutAProject) {
    Load();
    for (int i = 0; i < 7; ++i) frame_->Next();
    EXPECT_EQ(frame_->CurrentIndex(), 6);
    frame_->Help();
    EXPECT_EQ(ctx_.help, std::vector<int>{0});
    frame_->About();
    EXPECT_EQ(abouts_, 1);
    frame_->Close();  // nothing to save: no question
    EXPECT_TRUE(ctx_.boxes.empty());
    EXPECT_TRUE(view_.closed);
}

TEST_F(WizardTest, TheControllerCastRefusesAnyOtherController) {
    class Other : public IWizard {
        void InitWizard(IWizardController&, intptr_t) override {}
        bool Cancel() override { return true; }
        void ShowAbout() override {}
        void ShowHelp(IWizardPage&) override {}
    } other;
    try {
        AsWizard(other);
        ADD_FAILURE();
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

}  // namespace
}  // namespace bv::wizard
