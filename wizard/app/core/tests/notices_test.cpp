/*
 * Tests the options form, the demonstration prompt and the new-release check against a temporary
 * registry and a recording context. The fixture tests store settings, run the logic and then read
 * the settings back or look at the recorded addresses. The version comparison and the splitting of
 * a reply need neither, so they run as plain tests.
 */
#include <gtest/gtest.h>

#include "platform/registry/testing/temp_registry.h"
#include "wizard/app/core/options_form.h"
#include "wizard/app/core/settings.h"
#include "wizard/app/core/startup_notices.h"
#include "wizard/app/core/tests/fake_context.h"

namespace bv::wizard {
namespace {

// GoogleTest builds a new fixture object for each test, so every test has its own TempRegistry and
// FakeContext; the checks for "(absent)" count on starting without stored options.
class NoticesTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running without a usable registry.
    void SetUp() override { ASSERT_TRUE(reg_.ok()); }
    // The fallback "(absent)" tells a value that was not stored from one stored as "".
    std::string Option(const char* key) { return GetSetting(kOptionsSection, key, "(absent)"); }
    registry::testing::TempRegistry reg_;
    FakeContext ctx_;
};

// Without the addresses they use, the version check and the demonstration prompt show as
// off and cannot be turned on; OK leaves their settings alone.
TEST_F(NoticesTest, OptionsWithoutAddressesShowNoCheckAndNoPrompt) {
    OptionsForm form;
    form.Load();
    EXPECT_FALSE(form.checkVersions.Checked());
    EXPECT_FALSE(form.checkVersions.Enabled());
    EXPECT_FALSE(form.promptDemo.Checked());
    EXPECT_FALSE(form.promptDemo.Enabled());
    // Nothing is stored yet, so this is the box's default.
    EXPECT_TRUE(form.postGeneration.Checked());
    form.Ok();
    EXPECT_EQ(Option(kDisableShowVersion), "(absent)");
    EXPECT_EQ(Option(kDisableShowDemo), "(absent)");
    EXPECT_FALSE(DemoPromptWanted());
}

TEST_F(NoticesTest, OptionsShowTheFirstTwoSettingsInverted) {
    SaveSetting(kOptionsSection, kVersionAddress, "https://releases.example/version.txt");
    SaveSetting(kOptionsSection, kDemoAddress, "https://tour.example/demo");
    OptionsForm form;
    form.Load();
    EXPECT_TRUE(form.checkVersions.Checked());
    EXPECT_TRUE(form.promptDemo.Checked());
    EXPECT_FALSE(form.alwaysSave.Checked());
    EXPECT_TRUE(form.postGeneration.Checked());

    SaveSetting(kOptionsSection, kDisableShowVersion, "True");
    // Lower case on purpose: Boolean settings are read without regard to case.
    SaveSetting(kOptionsSection, kAlwaysSaveProject, "true");
    SaveSetting(kOptionsSection, kPostGeneration, "False");
    // Loading the same form again has to replace the box states of the first load.
    form.Load();
    EXPECT_FALSE(form.checkVersions.Checked());
    EXPECT_TRUE(form.promptDemo.Checked());
    EXPECT_TRUE(form.alwaysSave.Checked());
    EXPECT_FALSE(form.postGeneration.Checked());
}

TEST_F(NoticesTest, OptionsOkStoresAllFourAndLoadingStoresNothing) {
    SaveSetting(kOptionsSection, kVersionAddress, "https://releases.example/version.txt");
    SaveSetting(kOptionsSection, kDemoAddress, "https://tour.example/demo");
    OptionsForm form;
    form.Load();
    EXPECT_EQ(Option(kDisableShowDemo), "(absent)");  // Cancel: nothing was stored
    form.promptDemo.SetChecked(false);
    form.Ok();
    // The box means "prompt" and the setting means "disable", so a cleared box is stored as
    // "True".
    EXPECT_EQ(Option(kDisableShowDemo), "True");
    EXPECT_EQ(Option(kDisableShowVersion), "False");
    EXPECT_EQ(Option(kAlwaysSaveProject), "False");
    EXPECT_EQ(Option(kPostGeneration), "True");
}

TEST_F(NoticesTest, DemoPromptStoresItsBoxOnBothButtonsAndYesOpensTheTourWhenSet) {
    DemoPrompt prompt;
    prompt.Answer(ctx_, true);  // no address set: nothing opens
    EXPECT_TRUE(ctx_.urls.empty());
    // The box is stored even though Yes had no address to open.
    EXPECT_EQ(Option(kDisableShowDemo), "False");

    SaveSetting(kOptionsSection, kDemoAddress, "https://tour.example/demo");
    EXPECT_TRUE(DemoPromptWanted());
    prompt.dontAsk.SetChecked(true);
    prompt.Answer(ctx_, false);
    EXPECT_TRUE(ctx_.urls.empty());
    EXPECT_EQ(Option(kDisableShowDemo), "True");
    EXPECT_FALSE(DemoPromptWanted());

    // Answer does not look at the stored DisableShowDemo, so Yes still opens the tour; that
    // setting matters to DemoPromptWanted.
    prompt.Answer(ctx_, true);
    EXPECT_EQ(ctx_.urls, std::vector<std::string>{"https://tour.example/demo"});
}

TEST_F(NoticesTest, ReleaseNoticeShowsTheNewsReadOnlyAndCloseStoresItsBox) {
    ReleaseNotice notice("5.1 is out");
    EXPECT_EQ(notice.news.Text(), "5.1 is out");
    EXPECT_TRUE(notice.news.ReadOnly());
    notice.Close();
    EXPECT_EQ(Option(kDisableShowVersion), "False");
    // The second Close overwrites the "False" stored by the first.
    notice.dontTell.SetChecked(true);
    notice.Close();
    EXPECT_EQ(Option(kDisableShowVersion), "True");
}

TEST(ReleaseVersionTest, ComparesNumberByNumber) {
    struct Case {
        const char* offered;
        bool newer;
    };
    const Case cases[] = {
        {"5.0.8", false}, {"5.0.9", true}, {"5.1", true},     {"10.0", true},      {"4.9", false},
        {"5.0.8.1", true}, {"5", false},   {"5.0.08", false}, {" 5.1 ", true},     {"5.1\r", true},
        {"", false},       {"v5.1", false}, {"5..1", false},  {"5.1.", false},     {"<html>", false},
        {"9999999999.0", false},
    };
    for (const Case& c : cases) {
        // Names the offered version in a failure message, since all cases share one EXPECT line.
        SCOPED_TRACE(c.offered);
        EXPECT_EQ(IsNewerRelease("5.0.8", c.offered), c.newer);
    }
}

TEST(ReleaseVersionTest, TheNewsIsTheRestBehindTheVersionLine) {
    EXPECT_EQ(ReleaseNews("5.1.0\r\nnews\r\nmore", "5.0.8"), std::optional<std::string>("news\r\nmore"));
    EXPECT_EQ(ReleaseNews("5.1.0\nnews", "5.0.8"), std::optional<std::string>("news"));
    // A newer version without further lines gives empty news, which is not the same as none:
    // CheckForNewRelease would still show it.
    EXPECT_EQ(ReleaseNews("5.1.0", "5.0.8"), std::optional<std::string>(""));
    EXPECT_EQ(ReleaseNews("5.0.8\r\nnews", "5.0.8"), std::nullopt);
    // Just the first line is tried as a version, so the valid one below it does not count.
    EXPECT_EQ(ReleaseNews("<html>\r\n5.1.0", "5.0.8"), std::nullopt);
    EXPECT_EQ(ReleaseNews("", "5.0.8"), std::nullopt);
}

TEST_F(NoticesTest, ReleaseCheckContactsOnlyASetAddressUnlessDisabled) {
    std::vector<std::string> fetched, shown;
    std::optional<std::string> reply = "9.0\r\nbig news";
    // Captures reply by reference, so changing reply later changes what the next fetch returns.
    const FetchText fetch = [&](const std::string& url) {
        fetched.push_back(url);
        return reply;
    };
    const auto show = [&](const std::string& news) { shown.push_back(news); };

    CheckForNewRelease(fetch, show);  // no address
    EXPECT_TRUE(fetched.empty());

    SaveSetting(kOptionsSection, kVersionAddress, "https://releases.example/v.txt");
    CheckForNewRelease(fetch, show);
    EXPECT_EQ(shown, std::vector<std::string>{"big news"});

    reply.reset();  // a failed request shows nothing
    CheckForNewRelease(fetch, show);
    // shown stays at one entry while fetched grows to two: the request was made, but its failure
    // led to no notice.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(fetched.size(), 2u);

    SaveSetting(kOptionsSection, kDisableShowVersion, "True");
    CheckForNewRelease(fetch, show);
    // Still two, because the disabling setting is checked before fetch is called.
    EXPECT_EQ(fetched.size(), 2u);
}

}  // namespace
}  // namespace bv::wizard
