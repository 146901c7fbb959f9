// Compile errors: number 21001, the source "line|column|url-encoded file" and the text.
#include <gtest/gtest.h>

#include "codegen/template/tests/test_support.h"

namespace bv::tmpl {
namespace {

using testing::ErrorOf;
using testing::ScratchDir;

constexpr const char* kFile = "err test.tpl";

struct ErrorCase {
    const char* name;
    ScriptLanguage language;
    const char* startTag;
    const char* endTag;
    const char* text;
    const char* source;
    const char* description;
};

class CompileErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CompileErrors, RaiseWithPosition) {
    const ErrorCase& c = GetParam();
    ScratchDir dir;
    dir.Write(kFile, c.text);
    auto t = testing::MakeCompiler(dir.Dir(), c.language);
    t->SetStartTag(c.startTag);
    t->SetEndTag(c.endTag);
    const auto e = ErrorOf([&] { t->ParseFile(kFile, "MainSub", true, false); });
    ASSERT_NE(e.number(), 0);
    EXPECT_EQ(e.number(), 21001);
    EXPECT_EQ(e.source(), c.source);
    EXPECT_EQ(e.description(), c.description);
}

const ErrorCase kCases[] = {
    {"UnknownDirective", lang_vbscript, "<%", "%>", "<%@ foo=\"x\" %>", "1|4|err%20test%2Etpl",
     "unknown directive <%@ foo=\"x\" %>"},
    {"MissingEquals", lang_vbscript, "<%", "%>", "ok\n<%@ include \"x\" %>", "2|13|err%20test%2Etpl",
     "Invalid directive syntax (missing =) <%@ Directive=\"Value\"%>\r\n<%@ include \"x\" %>"},
    {"MissingQuotes", lang_javascript, "<%", "%>", "<%@ include=x %>", "1|14|err%20test%2Etpl",
     "Invalid directive syntax (missing quotes) <%@ Directive=\"Value\"%>\r\n<%@ include=x %>"},
    {"MissingClosingQuote", lang_vbscript, "<%", "%>", "<%@ include=\"x %>", "1|15|err%20test%2Etpl",
     "Invalid directive syntax (missing closing quote) <%@ Directive=\"Value\"%>\r\n<%@ include=\"x %>"},
    {"MissingClosingTag", lang_vbscript, "<%", "%>", "<%@ LANGUAGE=\"VBScript\" junk", "1|25|err%20test%2Etpl",
     "Invalid directive syntax (missing closing %>) <%@ Directive=\"Value\"%>\r\n<%@ LANGUAGE=\"VBScript\" junk"},
    {"OwnTagsInTheText", lang_vbscript, "[[", "]]", "[[@ include \"x\" ]]", "1|13|err%20test%2Etpl",
     "Invalid directive syntax (missing =) [[@ Directive=\"Value\"]]\r\n[[@ include \"x\" ]]"},
    {"ScriptBlockOpen", lang_vbscript, "<%", "%>", "abc\n<% x = 1", "2|3|err%20test%2Etpl",
     "There was a Script tag open at the end of the file"},
    {"ExpressionOpen", lang_javascript, "<%", "%>", "<%= x", "1|4|err%20test%2Etpl",
     "There was a Script tag open at the end of the file"},
    {"StartTagEndsTheFile", lang_vbscript, "<%", "%>", "x <%", "1|5|err%20test%2Etpl",
     "There was a Script tag open at the end of the file"},
    {"DirectiveOpen", lang_vbscript, "<%", "%>", "<%@ include", "1|13|err%20test%2Etpl",
     "There was a Script tag open at the end of the file"},
    {"VbProcedureOpen", lang_vbscript, "<%", "%>", "<% Sub A()\nx", "2|1|err%20test%2Etpl",
     "There was a Script tag open at the end of the file"},
    {"JsProcedureOpen", lang_javascript, "<%", "%>", "<% function f() {", "1|3|err%20test%2Etpl",
     "There was a Script tag open at the end of the file"},
    // Inside a procedure the line counts within the gathered lines, whose line 1 is the
    // start tag: template line 4 is line 3 of a procedure that starts on line 3.
    {"InsideProcedureBody", lang_vbscript, "<%", "%>", "x\ny\n<% Sub A() %>\n<%@ bad %>\n<% End Sub %>",
     "3|4|err%20test%2Etpl", "unknown directive <%@ bad %>"},
};

INSTANTIATE_TEST_SUITE_P(Templates, CompileErrors, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompileErrors, InIncludedFileNamesThatFile) {
    ScratchDir dir;
    dir.Write(kFile, "x\n<%@ include=\"bad inc.inc\" %>\n");
    dir.Write("bad inc.inc", "ok\n<%@ nope %>\n");
    auto t = testing::MakeCompiler(dir.Dir(), lang_vbscript);
    const auto e = ErrorOf([&] { t->ParseFile(kFile, "MainSub", true, false); });
    EXPECT_EQ(e.number(), 21001);
    EXPECT_EQ(e.source(), "2|4|bad%20inc%2Einc");
    EXPECT_EQ(e.description(), "unknown directive <%@ nope %>");
}

TEST(CompileErrors, UnreadableTemplateNamesTheFileAndKeepsTheObject) {
    ScratchDir dir;
    dir.Write("good.tpl", "<% Sub A() %>a<% End Sub %>\n<%@ include=\"simple.inc\" %>\n");
    dir.Write("simple.inc", "s\n");
    auto t = testing::MakeCompiler(dir.Dir(), lang_vbscript);
    t->ParseFile("good.tpl", "MainSub", true, false);
    const std::string before = t->AllLines()->AsString();

    const auto e = ErrorOf([&] { t->ParseFile("missing.tpl", "MainSub", true, false); });
    EXPECT_EQ(e.number(), bv::com::vb::FileNotFound);
    EXPECT_EQ(e.description(), "Failed to open template file " + dir.Dir() + "missing.tpl\r\nFile not found");
    EXPECT_EQ(t->AllLines()->AsString(), before);
    EXPECT_EQ(t->Dependancies()->Count(), 1);
}

TEST(CompileErrors, BlankBeforeTheValueQuoteReadsAnEmptyName) {
    // The character after "=" is taken as the opening quote: the value is empty and the
    // include names the template folder alone.
    ScratchDir dir;
    dir.Write(kFile, "<%@ include= \"simple.inc\" %>\n");
    auto t = testing::MakeCompiler(dir.Dir(), lang_vbscript);
    const auto e = ErrorOf([&] { t->ParseFile(kFile, "MainSub", true, false); });
    ASSERT_NE(e.number(), 0);
    EXPECT_EQ(e.description().rfind("Failed to open template file " + dir.Dir() + "\r\n", 0), 0u) << e.description();

    // A language directive is not affected.
    dir.Write("lang.tpl", "<%@ LANGUAGE= \"VBScript\" %>\n");
    EXPECT_EQ(ErrorOf([&] { t->ParseFile("lang.tpl", "MainSub", true, false); }).number(), 0);
}

TEST(Tags, MustBeTwoCharacters) {
    auto t = bv::com::MakePtr<TemplateFile>();
    for (const char* bad : {"", "<", "<%%"}) {
        const auto s = ErrorOf([&] { t->SetStartTag(bad); });
        EXPECT_EQ(s.number(), 1);
        EXPECT_EQ(s.source(), "StartTag");
        EXPECT_EQ(s.description(), "Start tag must be 2 chars");
        const auto e = ErrorOf([&] { t->SetEndTag(bad); });
        EXPECT_EQ(e.number(), 1);
        EXPECT_EQ(e.source(), "EndTag");
        EXPECT_EQ(e.description(), "End tag must be 2 chars");
    }
    EXPECT_EQ(t->StartTag(), "<%");
    EXPECT_EQ(t->EndTag(), "%>");
    t->SetStartTag("\xc2\xab%");  // two characters, three bytes
    EXPECT_EQ(t->StartTag(), "\xc2\xab%");
}

TEST(Tags, OwnTagsCountCharacters) {
    ScratchDir dir;
    dir.Write("t.tpl", "\xc3\xa9\xc2\xab%= x %\xc2\xbby<%\n");
    auto t = testing::MakeCompiler(dir.Dir(), lang_vbscript);
    t->SetStartTag("\xc2\xab%");
    t->SetEndTag("%\xc2\xbb");
    t->ParseFile("t.tpl", "", false, false);
    const auto all = t->AllLines();
    ASSERT_EQ(all->Count(), 4);
    EXPECT_EQ(all->Item(int32_t{1})->Script(), "Sys.Output \"\xc3\xa9\"");
    EXPECT_EQ(all->Item(int32_t{2})->Script(), "Sys.Output  x ");
    EXPECT_EQ(all->Item(int32_t{2})->ColumnNo(), 5);
    EXPECT_EQ(all->Item(int32_t{3})->Script(), "Sys.Output \"y<%\"");  // the usual tags are text now
    EXPECT_EQ(all->Item(int32_t{3})->ColumnNo(), 10);
}

}  // namespace
}  // namespace bv::tmpl
