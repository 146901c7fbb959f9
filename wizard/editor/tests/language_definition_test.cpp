/*
 * Loads small XML language definitions by file type and checks what ends up in a
 * LanguageDefinition: its name and case rule, keyword groups, blocks, nested languages, and the
 * error boxes raised when a file cannot be used. The fixture makes a headless UI host current
 * before a test runs, so boxes are collected as messages that the test can count and read. Some
 * tests call Clear between two loads, while others leave it out to see what a failed load does to
 * a definition that was already there. The later tests reach the same loading through
 * ColouringPart and TextDocument, and the last one reads the shipped definitions.
 */
#include "wizard/editor/language_definition.h"

#include <gtest/gtest.h>

#include "platform/ui/headless_ui.h"
#include "wizard/editor/colouring_part.h"
#include "wizard/editor/text_document.h"

namespace bv::editor {
namespace {

// Relative, so the tests need a working directory in which this path exists. The closing slash
// matters to the check of the error prompt, which expects the file name directly after this
// string.
constexpr const char* kFolder = "tests/fixtures/CPTemplates/";

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = com::MakePtr<ui::HeadlessUiHost>();
        // Must come before the first load, or a box raised by it would not show up in Messages().
        ui::SetCurrentUiHost(host_);
        lang_.SetFolder(kFolder);
    }
    void TearDown() override { ui::SetCurrentUiHost(nullptr); }
    const std::vector<ui::HeadlessUiHost::Message>& Messages() const { return host_->Messages(); }

    com::Ptr<ui::HeadlessUiHost> host_;
    LanguageDefinition lang_;
};

TEST_F(LanguageTest, FileMapAndAttributeCases) {
    struct Case {
        const char* type;
        const char* name;
        bool caseSensitive;
    } cases[] = {
        {"dup", "First", true},          // two extensions match: the first in document order
        {"two", "Second", true},
        {"XML", "", true},               // the comparison keeps case
        {"unknown", "", true},
        {"ci", "Insensitive", false},
        {"capyes", "CapYes", false},     // only "yes" itself is case-sensitive
        {"sub", "Sub", true},            // a backslash in the file name is a separator
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Without this, a type that matches nothing, such as "XML", could pass or fail on the name
        // left by the case before it.
        lang_.Clear();
        lang_.LoadByFileType(std::string(c.type));
        EXPECT_EQ(lang_.name, c.name);
        EXPECT_EQ(lang_.caseSensitive, c.caseSensitive);
    }
    EXPECT_TRUE(Messages().empty());
    // No file type at all is not the same as an unknown one: the definition of the last case,
    // "Sub", must still be there.
    lang_.LoadByFileType(std::nullopt);
    EXPECT_EQ(lang_.name, "Sub");
}

TEST_F(LanguageTest, KeywordsColoursAndWordCharacters) {
    lang_.LoadByFileType(std::string("xml"));
    EXPECT_EQ(lang_.version, "1.2");
    ASSERT_EQ(lang_.KeywordGroups().size(), 2u);
    const KeywordGroup* g1 = lang_.KeywordGroups()[0].get();
    const KeywordGroup* g2 = lang_.KeywordGroups()[1].get();
    EXPECT_EQ(g1->foreColour, std::optional<ColourRef>(255));  // pure red
    EXPECT_EQ(g2->foreColour, std::optional<ColourRef>(0));    // reading stops at the x
    EXPECT_FALSE(g1->backColour.has_value());                  // missing is not 0
    EXPECT_EQ(lang_.Lookup("if"), g1);  // listed twice: the first group keeps it
    EXPECT_EQ(lang_.Lookup("else"), g2);
    EXPECT_EQ(lang_.Lookup("IF"), nullptr);
    EXPECT_TRUE(lang_.wordChars['w']);
    EXPECT_FALSE(lang_.wordChars['-']);

    lang_.Clear();
    lang_.LoadByFileType(std::string("ci"));
    const KeywordGroup* g = lang_.Lookup("Select");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(lang_.Lookup("SELECT"), g);
    EXPECT_EQ(lang_.Lookup("été"), g);
    // A negative number in the file is a colour like others, kept as its conversion to ColourRef,
    // and must not be taken for a missing one.
    EXPECT_EQ(g->backColour, std::optional<ColourRef>(static_cast<ColourRef>(-12)));
    // When case is ignored, both forms of a letter have to count as word characters. The cast
    // keeps the index from going negative where char is signed.
    for (char c : std::string("aAbB")) EXPECT_TRUE(lang_.wordChars[static_cast<unsigned char>(c)]) << c;
}

TEST_F(LanguageTest, Blocks) {
    lang_.LoadByFileType(std::string("blk"));
    ASSERT_EQ(lang_.Blocks().size(), 3u);  // the empty begin and the missing one are left out
    const BlockDefinition& comment = *lang_.Blocks()[0];
    EXPECT_EQ(comment.begin, "/*");
    EXPECT_EQ(comment.end, std::optional<std::string>("*/"));
    EXPECT_TRUE(comment.multiLine);
    EXPECT_EQ(comment.foreColour, std::optional<ColourRef>(255));
    EXPECT_EQ(comment.backColour, std::optional<ColourRef>(65280));
    EXPECT_EQ(comment.owner, &lang_);
    const BlockDefinition& str = *lang_.Blocks()[1];
    EXPECT_FALSE(str.multiLine);
    EXPECT_EQ(str.escape, std::optional<std::string>("\\"));
    EXPECT_EQ(str.continuation, std::optional<std::string>("\\"));
    const BlockDefinition& dash = *lang_.Blocks()[2];
    EXPECT_FALSE(dash.end.has_value());
    EXPECT_FALSE(dash.foreColour.has_value());
    EXPECT_FALSE(dash.formatFile.has_value());
}

TEST_F(LanguageTest, NestedLanguagesAreLinkedAndOwned) {
    lang_.LoadByFileType(std::string("nest"));
    ASSERT_EQ(lang_.Blocks().size(), 3u);
    // Three blocks give three nested definitions but two map entries, because the map is keyed by
    // file name and the first two blocks both name inner.xml.
    EXPECT_EQ(lang_.NestedCount(), 3u);
    ASSERT_EQ(lang_.NestedLanguages().size(), 2u);
    LanguageDefinition* first = lang_.Blocks()[0]->nestedLanguage;
    LanguageDefinition* second = lang_.Blocks()[1]->nestedLanguage;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);  // same file, two definitions; the map keeps the first
    EXPECT_EQ(lang_.NestedLanguages().at("inner.xml"), first);
    EXPECT_EQ(first->name, "Inner");
    EXPECT_EQ(first->Parent(), &lang_);
    EXPECT_EQ(first->OwningBlock(), lang_.Blocks()[0].get());
    EXPECT_NE(first->Lookup("attr"), nullptr);
    // The missing third file: its box, and an empty definition stays linked.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].title, "Error");
    EXPECT_NE(lang_.Blocks()[2]->nestedLanguage, nullptr);
    EXPECT_TRUE(lang_.Blocks()[2]->nestedLanguage->name.empty());
}

TEST_F(LanguageTest, RecursionIsStopped) {
    lang_.LoadByFileType(std::string("self"));
    ASSERT_EQ(lang_.Blocks().size(), 1u);
    // The block still gets a definition to point to, but an empty one: the file is not read again
    // inside itself.
    LanguageDefinition* n = lang_.Blocks()[0]->nestedLanguage;
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->name.empty());
    EXPECT_TRUE(n->Blocks().empty());

    lang_.Clear();
    lang_.LoadByFileType(std::string("ab"));
    EXPECT_EQ(lang_.name, "A");
    LanguageDefinition* b = lang_.Blocks()[0]->nestedLanguage;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "B");
    ASSERT_EQ(b->Blocks().size(), 1u);
    // The chain is A, then B, then A again. The second A is where loading stops, so it is empty,
    // yet it is linked to B as its parent.
    LanguageDefinition* again = b->Blocks()[0]->nestedLanguage;
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->name.empty());
    EXPECT_EQ(again->Parent(), b);
    // Stopping a recursion is normal behaviour and raises no box.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LanguageTest, MalformedFileShowsTheBoxAndLeavesItEmpty) {
    // Loaded first, with no Clear before the broken file, so that the empty name and groups below
    // prove that the failed load wiped this definition.
    lang_.LoadByFileType(std::string("dup"));
    lang_.LoadByFileType(std::string("bad"));
    ASSERT_EQ(Messages().size(), 1u);
    const auto& m = Messages()[0];
    EXPECT_EQ(m.title, "Error");
    EXPECT_EQ(m.buttons, ui::vbOKOnly);
    // The line number is pinned to 4, while the position after "Pos: " is left open.
    EXPECT_NE(m.prompt.find("\n" + std::string(kFolder) + "broken.xml\nLine: 4 Pos: "), std::string::npos) << m.prompt;
    EXPECT_TRUE(lang_.name.empty());
    EXPECT_TRUE(lang_.KeywordGroups().empty());
    EXPECT_EQ(lang_.Lookup("if"), nullptr);

    // A broken nested file: its definition is emptied, loading goes on with the next.
    host_->ClearRecords();
    // Starts from an empty definition, so that "HasBroken" and its blocks can come from this load
    // alone.
    lang_.Clear();
    lang_.LoadByFileType(std::string("badinner"));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(lang_.name, "HasBroken");
    EXPECT_TRUE(lang_.Blocks()[0]->nestedLanguage->name.empty());
    EXPECT_EQ(lang_.Blocks()[1]->nestedLanguage->name, "Inner");
}

TEST_F(LanguageTest, FileWithoutNameEndsTheLoad) {
    // Gives the failing load something to wipe, as in the test before.
    lang_.LoadByFileType(std::string("dup"));
    lang_.LoadByFileType(std::string("noname"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].prompt, kFileWithoutName);
    EXPECT_EQ(Messages()[0].title, "Error");
    EXPECT_TRUE(lang_.name.empty());
    EXPECT_TRUE(lang_.KeywordGroups().empty());
}

TEST_F(LanguageTest, ASecondFileTypeReplacesTheFirst) {
    // A separate part with its own definition. The folder has to be set on it too, since the
    // fixture's lang_ is not involved here.
    ColouringPart part;
    part.Language().SetFolder(kFolder);
    part.SetFileType(std::string("xml"));
    EXPECT_NE(part.Language().Lookup("while"), nullptr);
    part.SetFileType(std::string("two"));
    EXPECT_EQ(part.Language().name, "Second");
    // "while" belongs to the xml type only, so finding it here would mean that the two definitions
    // had been merged.
    EXPECT_EQ(part.Language().Lookup("while"), nullptr);
    EXPECT_NE(part.Language().Lookup("select"), nullptr);
    part.SetFileType(std::nullopt);  // what New gives: the definition stays
    EXPECT_EQ(part.Language().name, "Second");
}

TEST_F(LanguageTest, OpenGivesTheFileType) {
    const std::string path = ::testing::TempDir() + "bv_editor_lang.two";
    {
        // Writes the file through Save, with "two" as its extension, so that Open below has a type
        // to derive from the name.
        TextDocument d;
        d.New();
        TextPosition p;
        d.InsertText(p, "select");
        ASSERT_EQ(d.Save(path), 0u);
    }
    TextDocument d;
    // Has to precede Open, which loads the definition as its last step.
    d.Colouring().Language().SetFolder(kFolder);
    ASSERT_EQ(d.Open(path), 0u);
    EXPECT_EQ(d.Colouring().Language().name, "Second");
    // A type passed in wins over the extension, so the same .two file now gets the "dup"
    // definition.
    ASSERT_EQ(d.Open(path, std::string("dup")), 0u);
    EXPECT_EQ(d.Colouring().Language().name, "First");
    std::remove(path.c_str());
}

TEST(ShippedLanguages, FileMapNamesReadableLanguages) {
    auto host = com::MakePtr<ui::HeadlessUiHost>();
    ui::SetCurrentUiHost(host);
    for (const char* type : {"cpp", "h", "xml", "xsd"}) {
        // A new definition for each type, so a name cannot be left over from the type before.
        LanguageDefinition lang;
        lang.SetFolder("CPTemplates");
        lang.LoadByFileType(std::string(type));
        EXPECT_FALSE(lang.name.empty()) << type;
    }
    // Without a folder of its own, a definition reads the copy beside the library.
    LanguageDefinition beside;
    beside.LoadByFileType(std::string("cpp"));
    EXPECT_EQ(beside.name, "C++");
    EXPECT_NE(beside.Lookup("while"), nullptr);
    // Covers all five loads above, since the host's messages are not cleared in between.
    EXPECT_TRUE(host->Messages().empty());
    ui::SetCurrentUiHost(nullptr);
}

}  // namespace
}  // namespace bv::editor
