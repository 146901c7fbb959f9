// The project's output, set-up and post-build values as pages 5 and 6 move them.
#include <gtest/gtest.h>

#include "wizard/app/core/generation/project_values.h"
#include "wizard/project/post_build.h"
#include "wizard/project/sample_xml.h"
#include "wizard/project/sample_xml_col.h"

namespace bv::wizard::generation {

using enum wizproj::Schema_CurrentLanguage;
using enum wizproj::Schema_SchemaType;
namespace {

TEST(ProjectValuesTest, AbsentOptionalOutputValuesBecomePresentWhenStored) {
    auto project = com::MakePtr<wizproj::BSWWizardProject>();
    wizproj::Output_& out = *project->Output_();
    // An entry from before the write, there to show that storing replaces the list.
    out.SampleXML()->AddNew()->SetFilePath("/old.xml");
    OutputOptions o = ReadOutputOptions(out);
    // On an optional this tests for absence, so a value that was present but false would fail.
    // ReadOutputOptions has to keep "not set" apart from "no".
    EXPECT_FALSE(o.outputProjectFiles);
    EXPECT_FALSE(o.outputDateInHeaderBlock);
    EXPECT_EQ(o.sampleFiles, std::vector<std::string>{"/old.xml"});

    o.outputPath = "/out";
    o.outputProjectFiles = true;
    o.outputDateInHeaderBlock = false;
    o.createSampleApplication = true;
    o.sampleFiles = {"/a.xml", "/b.xml"};
    WriteOutputOptions(out, o);
    EXPECT_TRUE(out.IsValidOutputProjectFiles());
    EXPECT_TRUE(out.OutputProjectFiles());
    EXPECT_TRUE(out.IsValidOutputDateInHeaderBlock());
    EXPECT_FALSE(out.OutputDateInHeaderBlock());
    // One old entry and two new ones give 2, not 3, because the old list is cleared first.
    ASSERT_EQ(out.SampleXML()->Count(), 2);
    // Item counts from 1, so 2 is the last entry.
    EXPECT_EQ(out.SampleXML()->Item(2)->FilePath(), "/b.xml");
    EXPECT_EQ(ReadSetup(*project).output.outputPath, "/out");
}

TEST(ProjectValuesTest, TheSetupReadsEveryLanguagesNames) {
    auto project = com::MakePtr<wizproj::BSWWizardProject>();
    wizproj::Schema& s = *project->Schema();
    s.SetFullPathName("/s/a.xsd");
    s.SetSchemaType(Schema_SchemaType_XDR);
    // VB6 is current, yet the names of the other languages must be read too; ReadSetup does not
    // pick by language.
    s.SetCurrentLanguage(Schema_CurrentLanguage_VB6);
    s.CPP()->SetDefaultClassNamespace("Cpp");
    s.CSharp()->SetBaseNamespace("Base");
    s.Java()->SetDefaultPackageName("pkg");
    s.VB6()->SetMinorVersion(7);
    const GenerationSetup g = ReadSetup(*project);
    EXPECT_EQ(g.language, Schema_CurrentLanguage_VB6);
    EXPECT_EQ(g.schemaType, Schema_SchemaType_XDR);
    EXPECT_EQ(g.schemaFullPath, "/s/a.xsd");
    EXPECT_EQ(g.cppNamespace, "Cpp");
    EXPECT_EQ(g.csBaseNamespace, "Base");
    EXPECT_EQ(g.javaPackage, "pkg");
    EXPECT_EQ(g.vbMinor, 7);
}

TEST(ProjectValuesTest, AProjectWithoutPostBuildStepsReadsAllOffAndGetsThemWhenStored) {
    auto project = com::MakePtr<wizproj::BSWWizardProject>();
    // Reading a project without the steps gives the defaults and does not fail.
    EXPECT_EQ(ReadPostBuild(*project), PostBuildOptions{});
    // Leaves the middle choice off, so that values stored in the wrong order would show.
    WritePostBuild(*project, {true, false, true});
    // Writing made the missing part; the assert stops the test before anything uses a null
    // pointer.
    ASSERT_TRUE(project->PostBuild());
    EXPECT_EQ(ReadPostBuild(*project), (PostBuildOptions{true, false, true}));
}

}  // namespace
}  // namespace bv::wizard::generation
