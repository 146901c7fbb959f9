// The per-line emitter: the script text written for output text, expressions and line
// ends, and which of a line's parts reach the script body.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "codegen/template/line_state.h"
#include "codegen/template/string_helpers.h"

namespace bv::tmpl {
namespace {

constexpr int kText = 1;
constexpr int kScript = 3;

struct LineCase {
    const char* name;
    ScriptLanguage language;
    std::function<void(LineState&)> parts;
    int state;        // the compiler's state at the end of the line
    std::string out;  // the lines appended to the body, joined by CR LF
};

std::string Commit(const LineCase& c) {
    LineState s;
    s.ScriptLanguage = c.language;
    s.FileName = "t.tpl";
    s.TemplateLineNo = 7;
    c.parts(s);
    OutputLineCol body;
    s.CommitData(body, c.state, "Out");
    return body.AsString();
}

const std::string kVbEnd = "Out vbCrLf";
const std::string kJsEnd = "Out(\"\\r\\n\");";

class LineStateCases : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineStateCases, EmitsLines) { EXPECT_EQ(Commit(GetParam()), GetParam().out); }

const LineCase kCases[] = {
    {"VbQuotesDoubled", lang_vbscript, [](LineState& s) { s.ProcessText("say \"hi\"", 1, "Out"); }, kText,
     "Out \"say \"\"hi\"\"\"\r\nOut vbCrLf"},
    {"JsQuotesEscaped", lang_javascript, [](LineState& s) { s.ProcessText("say \"hi\"", 1, "Out"); }, kText,
     "Out(\"say \\\"hi\\\"\");\r\nOut(\"\\r\\n\");"},
    {"JsBackslashKept", lang_javascript, [](LineState& s) { s.ProcessText("C:\\new", 1, "Out"); }, kText,
     "Out(\"C:\\\\new\");\r\nOut(\"\\r\\n\");"},
    {"JsControlCharacters", lang_javascript,
     [](LineState& s) { s.ProcessText("a\rb\tc\x01\xe2\x80\xa8", 1, "Out"); }, kText,
     "Out(\"a\\rb\\tc\\x01\\u2028\");\r\nOut(\"\\r\\n\");"},
    {"VbLoneCarriageReturn", lang_vbscript, [](LineState& s) { s.ProcessText("a\rb", 1, "Out"); }, kText,
     "Out \"a\" & vbCr & \"b\"\r\nOut vbCrLf"},
    {"VbTabKept", lang_vbscript, [](LineState& s) { s.ProcessText("a\tb", 1, "Out"); }, kText,
     "Out \"a\tb\"\r\nOut vbCrLf"},
    {"EmptyTextLineEndOnly", lang_vbscript, [](LineState& s) { s.ProcessText("", 1, "Out"); }, kText,
     "Out vbCrLf"},
    {"VbExpression", lang_vbscript, [](LineState& s) { s.ProcessScript(" x ", true, 3, "Out"); }, kText,
     "Out  x "},
    {"JsExpression", lang_javascript, [](LineState& s) { s.ProcessScript("x", true, 3, "Out"); }, kText,
     "Out(x);"},
    {"ScriptWithBlanksAroundOnly", lang_vbscript,
     [](LineState& s) {
         s.ProcessText("  ", 1, "Out");
         s.ProcessScript(" y = 1 ", false, 5, "Out");
         s.ProcessText(" ", 15, "Out");
     },
     kText, " y = 1 "},
    {"TextScriptText", lang_vbscript,
     [](LineState& s) {
         s.ProcessText("a", 1, "Out");
         s.ProcessScript("y", false, 4, "Out");
         s.ProcessText("b", 8, "Out");
     },
     kText, "Out \"a\"\r\ny\r\nOut \"b\"\r\n" + kVbEnd},
    {"BlankScriptPartNothing", lang_javascript, [](LineState& s) { s.ProcessScript(" \t", false, 3, "Out"); },
     kText, ""},
    {"BlankLineInsideBlockNothing", lang_vbscript, [](LineState& s) { s.ProcessScript("", false, 1, "Out"); },
     kScript, ""},
    {"EmptyLineInTextState", lang_javascript, [](LineState&) {}, kText, kJsEnd},
    {"OtherLanguageScriptOnly", static_cast<ScriptLanguage>(7),
     [](LineState& s) {
         s.ProcessText("a", 1, "Out");
         s.ProcessScript("x", true, 2, "Out");
         s.ProcessScript("y", false, 3, "Out");
     },
     kText, "y"},
};

INSTANTIATE_TEST_SUITE_P(Lines, LineStateCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineState, LinesCarryTheirPosition) {
    LineState s;
    s.FileName = "f.tpl";
    s.TemplateLineNo = 4;
    s.ProcessText("a", 2, "Out");
    s.ProcessScript("x", true, 9, "Out");
    OutputLineCol body;
    s.CommitData(body, kText, "Out");
    ASSERT_EQ(body.Count(), 3);
    const int32_t columns[] = {2, 9, 0};
    const bool scripts[] = {false, true, false};
    for (int32_t i = 1; i <= 3; ++i) {
        const auto line = body.Item(i);
        EXPECT_EQ(line->TemplateFilename(), "f.tpl");
        EXPECT_EQ(line->LineNo(), 4);
        EXPECT_EQ(line->ColumnNo(), columns[i - 1]);
        EXPECT_EQ(line->IsScript(), scripts[i - 1]);
        EXPECT_EQ(line->IsAutoOutput(), i == 2);
    }
}

struct PlacedLine {
    std::string script;
    int32_t column;
    bool isAutoOutput;
};

std::vector<PlacedLine> Placed(const OutputLineCol& col) {
    std::vector<PlacedLine> out;
    for (const auto& line : col.lines()) out.push_back({line->Script(), line->ColumnNo(), line->IsAutoOutput()});
    return out;
}

bool operator==(const PlacedLine& a, const PlacedLine& b) {
    return a.script == b.script && a.column == b.column && a.isAutoOutput == b.isAutoOutput;
}

void PrintTo(const PlacedLine& l, std::ostream* os) { *os << l.script << " @" << l.column << (l.isAutoOutput ? " auto" : ""); }

struct PlacedCase {
    const char* name;
    ScriptLanguage language;
    std::function<void(LineState&)> parts;
    bool closing;  // the line that closes a hoisted procedure
    std::vector<PlacedLine> out;
};

TEST(LineState, ScriptLineBreaksAndClosingLines) {
    const PlacedCase cases[] = {
        // Every line break the engine counts starts a compiled line, at its own column.
        {"LoneCarriageReturn", lang_vbscript, [](LineState& s) { s.ProcessScript("a = 1\rb = 2", false, 3, "Out"); },
         false, {{"a = 1", 3, false}, {"b = 2", 9, false}}},
        {"AllThreeBreaksAndBlankPiecesDropped", lang_vbscript,
         [](LineState& s) { s.ProcessScript("\ra\r\nb\n\rc", false, 1, "Out"); }, false,
         {{"a", 2, false}, {"b", 5, false}, {"c", 8, false}}},
        {"JsExpressionKeepsItsFrame", lang_javascript, [](LineState& s) { s.ProcessScript(" a\r+ b\r", true, 4, "Out"); },
         false, {{"Out( a", 4, true}, {"+ b", 7, false}, {");", 11, false}}},
        {"JsUnicodeLineSeparator", lang_javascript,
         [](LineState& s) { s.ProcessScript("a\xe2\x80\xa8\xc3\xa9", false, 1, "Out"); }, false,
         {{"a", 1, false}, {"\xc3\xa9", 3, false}}},
        {"VbUnicodeLineSeparatorIsNoBreak", lang_vbscript,
         [](LineState& s) { s.ProcessScript("a\xe2\x80\xa8" "b", false, 1, "Out"); }, false,
         {{"a\xe2\x80\xa8" "b", 1, false}}},
        // The line end of a procedure's last line goes before the closing words.
        {"VbClosingAfterText", lang_vbscript,
         [](LineState& s) {
             s.ProcessText("<tr>", 1, "Out");
             s.ProcessScript(" n = 1 : end sub", false, 7, "Out");
         },
         true, {{"Out \"<tr>\"", 1, false}, {" n = 1 : ", 7, false}, {"Out vbCrLf", 0, false}, {"end sub", 16, false}}},
        {"JsClosingAlone", lang_javascript,
         [](LineState& s) {
             s.ProcessText("x", 1, "Out");
             s.ProcessScript(" }", false, 4, "Out");
         },
         true, {{"Out(\"x\");", 1, false}, {kJsEnd, 0, false}, {"}", 5, false}}},
        {"ClosingWithoutTextHasNoLineEnd", lang_vbscript,
         [](LineState& s) { s.ProcessScript(" End Function", false, 3, "Out"); }, true,
         {{" End Function", 3, false}}},
    };
    for (const auto& c : cases) {
        LineState s;
        s.ScriptLanguage = c.language;
        c.parts(s);
        OutputLineCol body;
        if (c.closing)
            s.CommitClosingData(body, kText, "Out");
        else
            s.CommitData(body, kText, "Out");
        EXPECT_EQ(Placed(body), c.out) << c.name;
    }
}

TEST(LineState, ClearStartsAFreshLine) {
    LineState s;
    s.FileName = "f.tpl";
    s.TemplateLineNo = 4;
    s.ProcessScript("x", false, 1, "Out");
    s.Clear();
    EXPECT_EQ(s.TemplateLineNo, 0);
    EXPECT_EQ(s.FileName, "");
    EXPECT_EQ(s.lines().Count(), 0);
    OutputLineCol body;
    s.CommitData(body, kScript, "Out");  // nothing seen: a blank line inside a block
    EXPECT_EQ(body.Count(), 0);
}

struct EncodeCase {
    const char* in;
    const char* out;
};

TEST(StringHelpers, UrlEncode) {
    const EncodeCase cases[] = {
        {"", ""},
        {"Main.gen", "Main%2Egen"},
        {"my file.tpl", "my%20file%2Etpl"},
        {"sub/dir_x-1", "sub%2Fdir%5Fx%2D1"},
        {"caf\xc3\xa9", "caf%E9"},        // é is 0xE9 in the ANSI code page
        {"\xe2\x82\xac", "%80"},          // the euro sign is 0x80
        {"\xe4\xb8\xad", "%3F"},          // not in the code page: "?"
        {"a\xff", "a%3F"},                // a malformed byte
    };
    for (const auto& c : cases) EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}

TEST(StringHelpers, TrimBlanks) {
    EXPECT_EQ(TrimBlanks(" \t a b\t "), "a b");
    EXPECT_EQ(TrimBlanks(" \t "), "");
    EXPECT_EQ(TrimBlanks("\na\r"), "\na\r");  // only blanks and tabs
}

TEST(OutputLineCol, AsStringAndItemErrors) {
    OutputLineCol col;
    EXPECT_EQ(col.AsString(), "");
    col.Add("one", "f", 1, 1, true, false);
    EXPECT_EQ(col.AsString(), "one");
    col.Add("two", "f", 2, 1, true, false);
    EXPECT_EQ(col.AsString(), "one\r\ntwo");
    const auto errorOf = [&](const bv::com::Variant& index) {
        try {
            col.Item(index);
        } catch (const bv::com::ComError& e) {
            return e.number();
        }
        return bv::com::HRESULT{0};
    };
    EXPECT_EQ(errorOf(int32_t{0}), bv::com::vb::SubscriptOutOfRange);
    EXPECT_EQ(errorOf(int32_t{3}), bv::com::vb::SubscriptOutOfRange);
    EXPECT_EQ(errorOf("one"), bv::com::vb::InvalidProcedureCall);
    EXPECT_EQ(col.Item(int32_t{2})->Script(), "two");
}

}  // namespace
}  // namespace bv::tmpl
