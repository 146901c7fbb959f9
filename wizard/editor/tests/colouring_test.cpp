#include "wizard/editor/colouring_part.h"

#include <gtest/gtest.h>

#include "platform/ui/headless_ui.h"
#include "wizard/editor/line_colouring.h"
#include "wizard/editor/painter.h"
#include "wizard/editor/text_document.h"

namespace bv::editor {
namespace {

constexpr const char* kFolder = "tests/fixtures/CPTemplates/";

std::string Colour(const std::optional<ColourRef>& c) { return c ? std::to_string(*c) : "-"; }

// Runs written as text{fore,back} joined by "|".
std::string Show(std::string_view text, const std::vector<ColourRun>& runs) {
    std::string out;
    for (const ColourRun& r : runs) {
        if (!out.empty()) out += "|";
        out += std::string(text.substr(static_cast<size_t>(r.start), static_cast<size_t>(r.end - r.start)));
        out += "{" + Colour(r.fore) + "," + Colour(r.back) + "}";
    }
    return out;
}

class ColouringTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = com::MakePtr<ui::HeadlessUiHost>();
        ui::SetCurrentUiHost(host_);
        doc_.Colouring().Language().SetFolder(kFolder);
        doc_.Colouring().SetFileType(std::string("col"));
        ASSERT_EQ(doc_.Colouring().Language().name, "Colour");
    }
    void TearDown() override { ui::SetCurrentUiHost(nullptr); }

    const LanguageDefinition& Lang() { return doc_.Colouring().Language(); }
    // A state by the begin text of its block: "{" is the nested block, "in:..." a block of
    // the nested language.
    const BlockDefinition* State(std::string_view name) {
        if (name.empty()) return nullptr;
        const LanguageDefinition* l = &Lang();
        if (name.starts_with("in:")) {
            l = l->NestedLanguages().begin()->second;
            name.remove_prefix(3);
        }
        for (const auto& b : l->Blocks())
            if (b->begin == name) return b.get();
        ADD_FAILURE() << "no block " << name;
        return nullptr;
    }
    void SetText(std::string_view text) {
        doc_.New();
        TextPosition p;
        doc_.InsertText(p, text);
    }
    std::string RunsOf(int32_t line) {
        std::vector<ColourRun> runs;
        LineRuns(doc_, line, runs);
        return Show(doc_.Line(line).Text(), runs);
    }

    com::Ptr<ui::HeadlessUiHost> host_;
    TextDocument doc_;
};

TEST_F(ColouringTest, LinesGiveRunsAndEndState) {
    struct Case {
        const char* text;
        const char* start;
        const char* runs;
        const char* end;
    } cases[] = {
        {"a /* b", "", "a {-,-}|/* b{2,-}", "/*"},
        {"c */ d", "/*", "c */{2,-}| d{-,-}", ""},
        {"still open", "/*", "still open{2,-}", "/*"},
        {"", "/*", "", "/*"},                       // an empty line keeps the block open
        {"'abc", "", "'abc{2,-}", ""},              // not multi-line: ends with the line
        {"x // if", "", "x {-,-}|// if{2,-}", ""},  // no end: to the line end
        {"<!-- a --> b", "", "<!-- a -->{3,-}| b{-,-}", ""},  // the longer begin wins
        {"<a]>", "", "<a]>{2,-}", ""},              // equal begins: the first listed
        {"if(x) ifx in", "", "if{1,-}|(x) ifx {-,-}|in{7,8}", ""},
        // A nested language entered and left on one line; missing colours come from the
        // block that brought it in.
        {"a{in \"s\"}in", "", "a{-,-}|{{5,6}|in{9,6}| {5,6}|\"s\"{5,10}|}{5,6}|in{7,8}", ""},
        {"x { in", "", "x {-,-}|{{5,6}| {5,6}|in{9,6}", "{"},
        {"in } y", "{", "in{9,6}| {5,6}|}{5,6}| y{-,-}", ""},
        {"{# a } b", "", "{{5,6}|# a {11,6}|}{5,6}| b{-,-}", ""},  // no end: up to the owner's end
        {"open", "in:\"", "open{5,10}", "in:\""},
        {"a\" in", "in:\"", "a\"{5,10}| {5,6}|in{9,6}", "{"},
    };
    for (const Case& c : cases) {
        std::vector<ColourRun> runs;
        const BlockDefinition* end = doc_.Colouring().ColourLine(c.text, State(c.start), &runs);
        EXPECT_EQ(Show(c.text, runs), c.runs) << c.text;
        EXPECT_EQ(end, State(c.end)) << c.text;
        EXPECT_EQ(doc_.Colouring().ColourLine(c.text, State(c.start), nullptr), end) << c.text;
    }
}

TEST(ColouringNoLanguage, OneUncolouredRun) {
    ColouringPart part;
    std::vector<ColourRun> runs;
    BlockDefinition open;
    EXPECT_EQ(part.ColourLine("a /* b", &open, &runs), nullptr);
    EXPECT_EQ(Show("a /* b", runs), "a /* b{-,-}");
}

TEST_F(ColouringTest, EditsOpeningAndClosingACommentRecolourTheLinesBelow) {
    SetText("a\r\nb\r\nc\r\nd");
    EXPECT_EQ(RunsOf(3), "d{-,-}");
    TextPosition p{0, 1};
    doc_.InsertText(p, "/*");
    EXPECT_EQ(RunsOf(3), "d{2,-}");
    EXPECT_EQ(RunsOf(1), "/*b{2,-}");
    doc_.DeleteRange({0, 1}, {2, 1});
    EXPECT_EQ(RunsOf(3), "d{-,-}");
    // Two edits before the next paint: the lower one is coloured again too.
    p = {0, 0};
    doc_.InsertText(p, "/*");
    EXPECT_EQ(RunsOf(3), "d{2,-}");
    p = {2, 0};
    doc_.InsertText(p, "*/");
    p = {0, 2};
    doc_.InsertText(p, "/*");
    EXPECT_EQ(RunsOf(3), "d{2,-}");
    EXPECT_EQ(RunsOf(1), "b{-,-}");
}

TEST_F(ColouringTest, CatchUpKeepsLinesWhoseStartStateIsUnchanged) {
    SetText("/* a\r\nb\r\nc\r\nd");
    EXPECT_EQ(RunsOf(3), "d{2,-}");
    EXPECT_EQ(doc_.ColouringValidMark(), 3);
    // Mark line 2's end as closed by hand: a catch-up that skips line 2 keeps it.
    doc_.MutableLine(2).stateAtEnd = nullptr;
    TextPosition p{4, 0};
    doc_.InsertText(p, "x");  // line 0 still ends open, so lines 1 and 2 are left alone
    EXPECT_EQ(doc_.ColouringValidMark(), -1);
    EXPECT_EQ(RunsOf(3), "d{-,-}");
    EXPECT_EQ(RunsOf(0), "/* ax{2,-}");
    EXPECT_EQ(doc_.ColouringValidMark(), 0);  // painting a line above moves the mark back
}

// The shipped C++ file: fixed-width and character types and the casts are keywords, and
// digits and '_' belong to words, so no keyword is coloured inside a longer name.
TEST(ShippedCppColouring, KeywordsAreWholeWords) {
    auto host = com::MakePtr<ui::HeadlessUiHost>();
    ui::SetCurrentUiHost(host);
    TextDocument doc;
    doc.Colouring().Language().SetFolder("CPTemplates/");
    doc.Colouring().SetFileType(std::string("cpp"));
    ASSERT_EQ(doc.Colouring().Language().name, "C++");
    constexpr const char* kw = "{16711680,-}";
    struct Case {
        const char* text;
        std::string runs;
    } cases[] = {
        {"char32_t c;", std::string("char32_t") + kw + "| c;{-,-}"},
        {"int32_t i;", std::string("int32_t") + kw + "| i;{-,-}"},
        {"uint8_t u;", std::string("uint8_t") + kw + "| u;{-,-}"},
        {"char16_t", std::string("char16_t") + kw},
        {"static_cast<int>(x)", std::string("static_cast") + kw + "|<{-,-}|int" + kw + "|>(x){-,-}"},
        {"reinterpret_cast", std::string("reinterpret_cast") + kw},
        {"int9 char7x my_int", "int9 char7x my_int{-,-}"},
        {"x0int int_0", "x0int int_0{-,-}"},
    };
    for (const Case& c : cases) {
        doc.New();
        TextPosition p;
        doc.InsertText(p, c.text);
        std::vector<ColourRun> runs;
        LineRuns(doc, 0, runs);
        EXPECT_EQ(Show(doc.Line(0).Text(), runs), c.runs) << c.text;
    }
    EXPECT_TRUE(host->Messages().empty());
    ui::SetCurrentUiHost(nullptr);
}

TEST(PainterTest, MarginWidthAndColours) {
    Painter p;
    p.charWidth = 8;
    struct Case {
        int32_t lines;
        bool numbers;
        int32_t width;
    } cases[] = {{9, true, 44}, {100, true, 52}, {10000, true, 68}, {10000, false, 44}, {1, true, 44}};
    for (const Case& c : cases) {
        p.showLineNumbers = c.numbers;
        p.UpdateMarginWidth(c.lines);
        EXPECT_EQ(p.marginWidth, c.width) << c.lines;
    }
    EXPECT_FALSE(p.UpdateMarginWidth(1));
    EXPECT_TRUE(p.UpdateMarginWidth(1000000));
    SystemColours sys{};
    for (size_t i = 0; i < sys.size(); ++i) sys[i] = static_cast<ColourRef>(i * 16);
    int expected[] = {5 * 16, 8 * 16, 0, 0xFFFFFF, 15 * 16, 16 * 16, 16 * 16};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(ColourByIndex(i, sys), static_cast<ColourRef>(expected[i])) << i;
}

}  // namespace
}  // namespace bv::editor
