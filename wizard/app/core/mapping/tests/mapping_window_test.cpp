// The mapping window's logic: selection, buttons and the mapping file, help.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/os/testing/temp_dir.h"
#include "wizard/app/core/mapping/tests/editor_fixture.h"

namespace bv::wizard::mapping {
namespace {

using namespace testing;

std::string Slurp(const std::string& path) {
    // Binary mode keeps line ends as they are, so two results can be compared byte for byte. A
    // file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(MappingWindowTest, LoadShowsTheSchemaEditorAndClicksSwitch) {
    EditorFixture f;
    EXPECT_EQ(f.editor.CurrentEditor(), &f.editor.Editor(kKindSchema));
    EXPECT_EQ(f.tree->SelectedItem(), f.Node(kRoot));
    // Exactly one of the six panels may show at a time, and after loading it is the schema's.
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(f.editor.Editor(k).Panel().Visible(), k == kKindSchema);
    // A click on a visible node selects it.
    f.Node(kRoot)->SetExpanded(true);
    f.tree->UserClick(*f.Node(kOrder));
    EXPECT_EQ(f.editor.CurrentEditor(), &f.editor.Editor(kKindClass));
    EXPECT_EQ(f.tree->SelectedItem(), f.Node(kOrder));
    EXPECT_TRUE(f.editor.Editor(kKindClass).Panel().Visible());
    EXPECT_FALSE(f.editor.Editor(kKindSchema).Panel().Visible());
}

TEST(MappingWindowTest, TheSameNodeIsNotRefilled) {
    EditorFixture f;
    auto& cls = f.Editor<ClassEditor>(kKindClass);
    f.Select(kOrder);
    // Writes to the model directly, past the box. Selecting Order again must leave the old text in
    // the box; only going to Line and back fills it anew.
    f.model.order->SetLongName("changed behind the editor");
    f.Select(kOrder);
    EXPECT_EQ(cls.longName.box.Text(), "urn:shop Order");
    f.Select(kLine);
    f.Select(kOrder);
    EXPECT_EQ(cls.longName.box.Text(), "changed behind the editor");
}

TEST(MappingWindowTest, SelectingCommitsTheEditorWithoutAFocusOut) {
    EditorFixture f;
    auto& cls = f.Editor<ClassEditor>(kKindClass);
    f.Select(kOrder);
    f.Type(cls.className.box, "Purchase", false);  // the focus stays in the box
    f.Select(kLine);
    // Moving to Line has to store the text in Order before the shared box is filled with Line's
    // values. In the opposite order "Purchase" would be lost or end up in Line.
    EXPECT_EQ(f.model.order->MappedClassName().str(), "Purchase");
    EXPECT_EQ(cls.className.box.Text(), "CLine");
    // The late focus-out now copies the line's own values back: nothing changes.
    f.editor.FocusField(nullptr);
    EXPECT_EQ(f.model.line->MappedClassName().str(), "CLine");
    EXPECT_EQ(f.model.order->MappedClassName().str(), "Purchase");
}

TEST(MappingWindowTest, ApplyTwiceAndOkWriteTheFileCancelLeavesIt) {
    os::testing::TempDir dir;
    ASSERT_TRUE(dir.ok());
    const std::string file = dir.File("p_NameMapping.cpp.xml");
    EditorFixture f;
    f.editor.SetMappingFileName(file);
    auto& cls = f.Editor<ClassEditor>(kKindClass);
    f.Select(kOrder);
    f.Type(cls.className.box, "First");
    EXPECT_TRUE(f.editor.Apply());
    EXPECT_NE(Slurp(file).find("First"), std::string::npos);
    // Apply writes the file and leaves the window open, so it can be used again; Ok below writes
    // and hides it.
    EXPECT_FALSE(f.editor.Hidden());
    f.Type(cls.className.box, "Second");
    EXPECT_TRUE(f.editor.Apply());
    EXPECT_NE(Slurp(file).find("Second"), std::string::npos);
    f.Type(cls.className.box, "Third");
    EXPECT_TRUE(f.editor.Ok());
    EXPECT_TRUE(f.editor.Hidden());
    // Keeps the exact bytes after Ok as the measure for Cancel, which must leave the file
    // identical.
    const std::string written = Slurp(file);
    EXPECT_NE(written.find("Third"), std::string::npos);

    // Cancel after an edit: the file stays, the edit stays in the model.
    EditorFixture g;
    g.editor.SetMappingFileName(file);
    auto& cls2 = g.Editor<ClassEditor>(kKindClass);
    g.Select(kOrder);
    g.Type(cls2.className.box, "Fourth");
    g.editor.Cancel();
    EXPECT_TRUE(g.editor.Hidden());
    EXPECT_EQ(Slurp(file), written);
    // Cancel does not undo: the edit had already reached the model when the box was left, and only
    // the writing of the file is skipped.
    EXPECT_EQ(g.model.order->MappedClassName().str(), "Fourth");
    EXPECT_TRUE(g.ctx.boxes.empty());
}

TEST(MappingWindowTest, UnwritableMappingFileGivesError2102AndTheWindowStays) {
    os::testing::TempDir dir;
    ASSERT_TRUE(dir.ok());
    // Makes an ordinary file, so that "plain/m.xml" fails because its parent is no directory,
    // while "missing/m.xml" fails because its parent does not exist.
    std::ofstream(dir.File("plain")) << "x";
    for (const std::string& file : {dir.File("missing/m.xml"), dir.File("plain/m.xml")}) {
        SCOPED_TRACE(file);
        EditorFixture f;
        f.editor.SetMappingFileName(file);
        EXPECT_FALSE(f.editor.Ok());
        EXPECT_FALSE(f.editor.Hidden());
        // A failed save is reported in a single box and does not end the program, so the user can
        // still change something and try again.
        EXPECT_TRUE(f.ctx.terminated.empty());
        ASSERT_EQ(f.ctx.boxes.size(), 1u);
        EXPECT_EQ(f.ctx.boxes[0].topic, kErrorSaveMapping);
        // Finding the text at position 0 makes this a prefix test. What follows the file name is
        // left open, as the reason for the failure differs between the two cases.
        EXPECT_EQ(f.ctx.boxes[0].text.rfind("Error: E2102\r\n\r\nFailed to save the mapping file " + file + "\r\n", 0),
                  0u)
            << f.ctx.boxes[0].text;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

// The topic number is the contract with the help file, so it is written out here instead of being
// taken from a constant.
TEST(MappingWindowTest, HelpOpensTopic1009) {
    EditorFixture f;
    f.editor.Help();
    EXPECT_EQ(f.ctx.help, std::vector<int>{1009});
}

}  // namespace
}  // namespace bv::wizard::mapping
