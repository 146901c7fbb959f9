// Hoisted procedures: where one starts and ends, and what the main body keeps.
#include <gtest/gtest.h>

#include <vector>

#include "codegen/template/tests/test_support.h"

namespace bv::tmpl {
namespace {

using testing::ErrorOf;
using testing::ScratchDir;

std::vector<std::string> Scripts(const OutputLineCol& col) {
    std::vector<std::string> out;
    for (const auto& line : col.lines()) out.push_back(line->Script());
    return out;
}

std::vector<std::string> Compile(const std::string& text, ScriptLanguage language, const std::string& flp = {}) {
    ScratchDir dir;
    dir.Write("t.tpl", text);
    auto t = testing::MakeCompiler(dir.Dir(), language);
    t->SetFunctionLevelProtection(flp);
    t->ParseFile("t.tpl", "", false, false);
    return Scripts(*t->AllLines());
}

struct StartCase {
    const char* code;
    ScriptLanguage language;
    bool starts;
};

TEST(Procedures, StartOnlyAtTheWholeWord) {
    // A block that starts a procedure and never ends it leaves the template open.
    const StartCase cases[] = {
        {"subtotal = 1", lang_vbscript, false},
        {"Functions = 2", lang_vbscript, false},
        {"Sub Foo()", lang_vbscript, true},
        {"sub\tTabbed()", lang_vbscript, true},
        {"  FUNCTION F(x)", lang_vbscript, true},
        {"Sub(x)", lang_vbscript, true},
        {"Sub_x = 1", lang_vbscript, false},
        {"function f() {", lang_vbscript, true},
        {"functional = 1;", lang_javascript, false},
        {"function f() {", lang_javascript, true},
        {"function(x) {", lang_javascript, true},
        {"Sub Foo()", lang_javascript, false},
        {"x = 1 : Sub Foo()", lang_vbscript, false},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        dir.Write("t.tpl", std::string("<% ") + c.code + " %>\n");
        auto t = testing::MakeCompiler(dir.Dir(), c.language);
        const auto e = ErrorOf([&] { t->ParseFile("t.tpl", "", false, false); });
        EXPECT_EQ(e.number() != 0, c.starts) << c.code;
    }
}

TEST(Procedures, ExpressionBlockMayStartOne) {
    EXPECT_EQ(Compile("<%= Function F() : F = 1 : End Function %>\n", lang_vbscript),
              (std::vector<std::string>{" Function F() : F = 1 : End Function"}));
}

TEST(Procedures, EndSubWinsOverEndFunctionAnywhereInTheLine) {
    // "End Sub" in a string ends the procedure there; a line with both words ends at
    // "End Sub" whatever their order.
    EXPECT_EQ(Compile("<% Function F() : x = \"End Sub\" : End Function %>\n", lang_vbscript),
              (std::vector<std::string>{"\" : End Function ", " Function F() : x = \"End Sub"}));
    EXPECT_EQ(Compile("<% Function F()\nEnd Function : End Sub %>\n", lang_vbscript),
              (std::vector<std::string>{" Function F()", "End Function : End Sub"}));
}

TEST(Procedures, TwoOnOneLineKeepTheirOwnText) {
    const auto scripts = Compile("<% Sub A() : End Sub %><% Sub B() %>\nb\n<% End Sub %>\n", lang_vbscript);
    EXPECT_EQ(scripts, (std::vector<std::string>{" Sub A() : End Sub", " Sub B() ", "Sys.Output \"b\"",
                                                 "Sys.Output vbCrLf", " End Sub"}));
}

TEST(Procedures, ProtectionWordOnlyOnAProcedureSpanningLines) {
    const auto scripts = Compile("<% Sub A() : End Sub %>\n<% Sub B()\nEnd Sub %>\n", lang_vbscript, "Private");
    EXPECT_EQ(scripts, (std::vector<std::string>{" Sub A() : End Sub", "Private  Sub B()", "End Sub"}));
}

TEST(Procedures, JsBracesInSingleQuotesStillCount) {
    // Only double-quoted strings are recognised: the "{" in single quotes opens a level
    // that the real closing brace does not balance.
    ScratchDir dir;
    dir.Write("t.tpl", "<% function f() { var s = '{'; } %>\n");
    auto t = testing::MakeCompiler(dir.Dir(), lang_javascript);
    EXPECT_EQ(ErrorOf([&] { t->ParseFile("t.tpl", "", false, false); }).description(),
              "There was a Script tag open at the end of the file");
}

TEST(Procedures, TextAfterTheEndStaysInTheBody) {
    EXPECT_EQ(Compile("<% Sub A() : End Sub %>after\n", lang_vbscript),
              (std::vector<std::string>{"Sys.Output \"after\"", "Sys.Output vbCrLf", " Sub A() : End Sub"}));
}

TEST(Procedures, SecondParseKeepsEarlierProcedures) {
    // A second ParseFile replaces the body and adds to the procedures and dependencies.
    auto t = testing::MakeCompiler("fixtures/", lang_vbscript);
    t->ParseFile("hoist_vb.tpl", "MainSub", true, false);
    ASSERT_EQ(t->AllLines()->Count(), 5 + 10);
    t->ParseFile("nested.tpl", "MainSub", true, false);
    const auto scripts = Scripts(*t->AllLines());
    EXPECT_EQ(scripts.size(), size_t(15 + 10));
    EXPECT_EQ(scripts[2], "Sys.Output \"top\"");
    EXPECT_EQ(scripts.back(), " function Once(x) : Once = x : end function");
    EXPECT_EQ(t->Dependancies()->Count(), 2);
}

}  // namespace
}  // namespace bv::tmpl
