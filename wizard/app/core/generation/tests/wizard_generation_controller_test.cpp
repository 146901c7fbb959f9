// Pages 5 and 6 over the wizard's own controller: the open project, the element filter
// and the settings in the registry.
#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "platform/registry/testing/temp_registry.h"
#include "wizard/app/core/generation/wizard_generation_controller.h"
#include "wizard/app/core/settings.h"
#include "wizard/app/core/tests/fake_context.h"

namespace bv::wizard::generation {

using enum wizproj::Schema_CurrentLanguage;
namespace {

TEST(WizardGenerationControllerTest, ReachesTheOpenProjectAndTheSettings) {
    // Set up before the wizard and checked at once, so the settings saved below go to a temporary
    // registry.
    registry::testing::TempRegistry reg;
    ASSERT_TRUE(reg.ok());
    FakeContext ctx;
    Wizard wizard(ctx);
    WizardGenerationController c(wizard);
    EXPECT_FALSE(c.ProjectOpen());
    // Caught by hand because the error's number matters, not just its type. ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
        c.ReadSetup();
        ADD_FAILURE() << "no project";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), 91);
    }

    auto project = com::MakePtr<wizproj::BSWWizardProject>();
    project->Schema()->SetFullPathName("/s/a.xsd");
    project->Schema()->SetCurrentLanguage(Schema_CurrentLanguage_JAVA);
    wizard.SetWizProject(project);
    EXPECT_TRUE(c.ProjectOpen());
    EXPECT_EQ(c.SchemaFullPath(), "/s/a.xsd");
    EXPECT_EQ(c.CurrentLanguage(), Schema_CurrentLanguage_JAVA);
    // A wizard without a filter list yields an empty vector.
    EXPECT_TRUE(c.FilterTags().empty());
    c.SetPostBuild({true, true, false});
    // The new project's post-build part is reached only after SetPostBuild has written it.
    EXPECT_TRUE(project->PostBuild()->OpenHelp());

    EXPECT_TRUE(c.GetBoolOption(kPostGeneration, true));
    c.SaveOption(kPostGeneration, "False");
    EXPECT_EQ(GetSetting(kOptionsSection, kPostGeneration), "False");
    EXPECT_FALSE(c.GetBoolOption(kPostGeneration, true));
    // Written past the controller, to plant a text that is neither True nor False.
    SaveSetting(kOptionsSection, kPostGeneration, "maybe");
    EXPECT_TRUE(c.GetBoolOption(kPostGeneration, true));  // a damaged value reads as the default
    // This key was never saved, so the caller's default comes back.
    EXPECT_EQ(c.GetOption(kCPPCompiler, kCompilerNotSet), kCompilerNotSet);
}

}  // namespace
}  // namespace bv::wizard::generation
