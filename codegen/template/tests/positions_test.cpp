// The template position of every line of one compiled script: the numbers from which
// the runner and the workspace report where a failing line came from.
#include <gtest/gtest.h>

#include "codegen/template/tests/test_support.h"

namespace bv::tmpl {
namespace {

struct Expected {
    const char* script;
    const char* file;
    int32_t line;
    int32_t column;
    bool isScript;
    bool isAutoOutput;
};

TEST(Positions, EveryLineOfAllLines) {
    auto t = testing::MakeCompiler("fixtures/", lang_vbscript);
    t->ParseFile("positions.tpl", "MainSub", true, false);
    const char* tpl = "positions.tpl";
    const char* inc = "pos.inc";
    const Expected expected[] = {
        {"Option Explicit", tpl, 0, 0, true, false},
        {"Sub MainSub", tpl, 0, 0, true, false},
        // ab<%= x %>cd<% y %>
        {"Sys.Output \"ab\"", tpl, 1, 1, false, false},
        {"Sys.Output  x ", tpl, 1, 6, true, true},
        {"Sys.Output \"cd\"", tpl, 1, 11, false, false},
        {" y ", tpl, 1, 15, true, false},
        {"Sys.Output vbCrLf", tpl, 1, 0, false, false},
        // <%@ include="pos.inc" %>tail: the included lines first, then the comment at
        // the column reached after the value, the text one past where it begins.
        {"Sys.Output \"inc\"", inc, 1, 1, false, false},
        {"Sys.Output vbCrLf", inc, 1, 0, false, false},
        {"' Included pos.inc (This comment also prevents a CR being added!)", tpl, 2, 23, true, false},
        {"Sys.Output \"tail\"", tpl, 2, 26, false, false},
        {"Sys.Output vbCrLf", tpl, 2, 0, false, false},
        {"Sys.Output vbCrLf", tpl, 3, 0, false, false},
        // é<%= z %>: columns count characters, not bytes.
        {"Sys.Output \"\xc3\xa9\"", tpl, 7, 1, false, false},
        {"Sys.Output  z ", tpl, 7, 5, true, true},
        {"Sys.Output vbCrLf", tpl, 7, 0, false, false},
        {"End Sub", tpl, 0, 0, true, false},
        // The hoisted procedure of lines 4 to 6, numbered as in the template; its columns
        // are those of its gathered lines.
        {" Sub P() ", tpl, 4, 1, true, false},
        {"Sys.Output \"x\"", tpl, 5, 1, false, false},
        {"Sys.Output  1 ", tpl, 5, 5, true, true},
        {"Sys.Output vbCrLf", tpl, 5, 0, false, false},
        {" End Sub", tpl, 6, 3, true, false},
    };
    const auto all = t->AllLines();
    ASSERT_EQ(all->Count(), static_cast<int32_t>(std::size(expected)));
    for (int32_t i = 1; i <= all->Count(); ++i) {
        const auto line = all->Item(i);
        const Expected& e = expected[i - 1];
        SCOPED_TRACE("item " + std::to_string(i) + ": " + e.script);
        EXPECT_EQ(line->Script(), e.script);
        EXPECT_EQ(line->TemplateFilename(), e.file);
        EXPECT_EQ(line->LineNo(), e.line);
        EXPECT_EQ(line->ColumnNo(), e.column);
        EXPECT_EQ(line->IsScript(), e.isScript);
        EXPECT_EQ(line->IsAutoOutput(), e.isAutoOutput);
    }
}

}  // namespace
}  // namespace bv::tmpl
