// Plural forms from a word list, the list's format and the error of a missing list.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "parser/naming/pluralizer.h"
#include "platform/com/com_error.h"
#include "platform/os/testing/temp_dir.h"

namespace bv::parser {
namespace {

// GoogleTest makes a new fixture object for each test, so no test sees a list written by another.
class PluralizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without its folder.
        ASSERT_TRUE(tmp_.ok());
        dir_ = tmp_.path();
    }
    // A pluraliser loaded from a list with this text.
    Pluralizer Load(const std::string& text) {
        const std::string path = dir_ + "/pluralList.txt";
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // Init reads it. Binary mode keeps "\r\n" and a lone "\r" exactly as the test wrote them.
        std::ofstream(path, std::ios::binary) << text;
        Pluralizer p;
        p.Init(path);
        return p;
    }
    os::testing::TempDir tmp_{"bvplural"};
    std::string dir_;
};

TEST_F(PluralizerTest, Names) {
    const Pluralizer p = Load("child,children\r\nbox,boxes\r\n");
    struct Case {
        const char* name;
        const char* plural;
    };
    // A listed word also counts as the ending of a longer name: "GrandChild" becomes
    // "GrandChildren". A known plural stays as it is, and an unlisted name gets "s", or "S" when
    // it is all upper case. The empty name counts as upper case, hence "S".
    const Case cases[] = {
        {"Child", "Children"},        {"CHILD", "CHILDREN"}, {"child", "children"},
        {"GrandChild", "GrandChildren"}, {"Grandchild", "Grandchildren"},
        {"Children", "Children"},     {"children", "children"}, {"Boxes", "Boxes"},
        {"Box", "Boxes"},             {"Item", "Items"},     {"ITEM", "ITEMS"},
        {"Item2", "Item2s"},          {"ID", "IDS"},         {"", "S"},
        {"Caf\u00C9", "Caf\u00C9s"},  // a letter outside A to Z is not upper case here
    };
    for (const auto& c : cases) EXPECT_EQ(p.PluraliseName(c.name), c.plural) << c.name;
}

// The two singulars differ only in case, so the first pair decides and "Child" gives "Kids". The
// second pair still makes "children" a known plural; otherwise the result would be "childrens".
TEST_F(PluralizerTest, FirstPairWinsEachWay) {
    const Pluralizer p = Load("Child,Kids\nchild,children\n");
    EXPECT_EQ(p.PluraliseName("Child"), "Kids");
    EXPECT_EQ(p.PluraliseName("Kids"), "Kids");
    EXPECT_EQ(p.PluraliseName("children"), "children");
}

// A line counts only with exactly two non-empty fields, and spaces around them are dropped. Names
// from ignored lines fall back to the plain "s": "a" gives "as", and "Empties" gives "Emptiess"
// because ",empties" did not make it a known plural.
TEST_F(PluralizerTest, LineFormat) {
    const Pluralizer p = Load(
        "a,b,c\n"
        "nocomma\n"
        "  box  ,  boxes  \n"
        ",empties\n"
        "lone,\n"
        "mouse,mice\r"  // a lone carriage return ends a line too
        "goose,geese");  // and the end of the file
    EXPECT_EQ(p.PluraliseName("Box"), "Boxes");
    EXPECT_EQ(p.PluraliseName("a"), "as");
    EXPECT_EQ(p.PluraliseName("nocomma"), "nocommas");
    EXPECT_EQ(p.PluraliseName("Lone"), "Lones");
    EXPECT_EQ(p.PluraliseName("Mouse"), "Mice");
    EXPECT_EQ(p.PluraliseName("Goose"), "Geese");
    EXPECT_EQ(p.PluraliseName("Empties"), "Emptiess");
}

TEST_F(PluralizerTest, MissingList) {
    const std::string path = dir_ + "/none/pluralList.txt";
    Pluralizer p;
    try {
        p.Init(path);
        FAIL() << "no error";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.source(), "Pluralizer.Init");
        // rfind with position 0 can match only at the start, so this tests for a prefix. The size
        // check after it requires some further text behind the line break.
        EXPECT_EQ(e.description().rfind("Failed to load plural File " + path + "\r\n", 0), 0u) << e.description();
        EXPECT_GT(e.description().size(), ("Failed to load plural File " + path + "\r\n").size());
    }
}

// On Linux a folder can be opened for reading and only the read fails, so a check of the open
// alone would not report this case.
TEST_F(PluralizerTest, FolderInPlaceOfTheList) {
    Pluralizer p;
    try {
        p.Init(dir_);
        FAIL() << "no error";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.source(), "Pluralizer.Init");
        EXPECT_EQ(e.description().rfind("Failed to load plural File " + dir_ + "\r\n", 0), 0u) << e.description();
    }
}

// Only A to Z count, so one underscore, digit or accented capital makes the answer false; the
// empty text has no character that fails.
TEST_F(PluralizerTest, IsAllUpperCase) {
    EXPECT_TRUE(Pluralizer::IsAllUpperCase(""));
    EXPECT_TRUE(Pluralizer::IsAllUpperCase("ABC"));
    EXPECT_FALSE(Pluralizer::IsAllUpperCase("AbC"));
    EXPECT_FALSE(Pluralizer::IsAllUpperCase("A_B"));
    EXPECT_FALSE(Pluralizer::IsAllUpperCase("A1"));
    EXPECT_FALSE(Pluralizer::IsAllUpperCase("\u00C9"));
}

// The list the build puts beside the programs loads, and knows the usual forms.
TEST(ShippedPluralList, LoadsFromTheProgramsFolder) {
    Pluralizer p;
    p.Init(PluralListPath());
    struct Case {
        const char* name;
        const char* plural;
    };
    // "Key" and "Day" keep the "y" that "Category" changes to "ies", while "Details", "Data" and
    // "Series" must come back unchanged.
    const Case cases[] = {
        {"Category", "Categories"}, {"Key", "Keys"},       {"Address", "Addresses"}, {"Status", "Statuses"},
        {"Box", "Boxes"},           {"Match", "Matches"},  {"Person", "People"},     {"Child", "Children"},
        {"Details", "Details"},     {"Analysis", "Analyses"}, {"Data", "Data"},      {"Order", "Orders"},
        {"ITEM", "ITEMS"},          {"Alias", "Aliases"},  {"Series", "Series"},     {"Day", "Days"},
    };
    // The name is added to the message because every case fails on this same line.
    for (const auto& c : cases) EXPECT_EQ(p.PluraliseName(c.name), c.plural) << c.name;
}

}  // namespace
}  // namespace bv::parser
