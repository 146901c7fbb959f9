// Compiled scripts of the fixture templates against their golden copies. A golden file
// holds the script's lines with LF line ends; the script itself joins them with CR LF.
// BV_UPDATE_GOLDEN=1 rewrites the golden files from the compiler (review the diff).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "codegen/template/tests/test_support.h"

namespace bv::tmpl {
namespace {

struct GoldenCase {
    const char* fixture;
    ScriptLanguage language;
    const char* functionLevelProtection;
    const char* golden;
};

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, CompiledScriptMatches) {
    const GoldenCase& c = GetParam();
    auto t = testing::MakeCompiler("fixtures/", c.language);
    t->SetFunctionLevelProtection(c.functionLevelProtection);
    t->ParseFile(c.fixture, "MainSub", true, false);
    const std::string script = t->AllLines()->AsString();
    const std::string goldenPath = std::string("golden/") + c.golden;
    if (std::getenv("BV_UPDATE_GOLDEN"))
        std::ofstream(goldenPath, std::ios::binary) << testing::Replace(script, "\r\n", "\n") << "\n";
    EXPECT_EQ(script, testing::GoldenScript(goldenPath));
}

const GoldenCase kCases[] = {
    {"text.tpl", lang_vbscript, "", "text.vbs"},
    {"text.tpl", lang_javascript, "", "text.js"},
    {"expressions.tpl", lang_vbscript, "", "expressions.vbs"},
    {"expressions.tpl", lang_javascript, "", "expressions.js"},
    {"script_blocks.tpl", lang_vbscript, "", "script_blocks.vbs"},
    {"script_blocks.tpl", lang_javascript, "", "script_blocks.js"},
    {"directives.tpl", lang_vbscript, "", "directives.vbs"},
    {"directives.tpl", lang_javascript, "", "directives.js"},
    {"nested.tpl", lang_vbscript, "", "nested.vbs"},
    {"nested.tpl", lang_javascript, "", "nested.js"},
    {"diamond.tpl", lang_vbscript, "", "diamond.vbs"},
    {"diamond.tpl", lang_javascript, "", "diamond.js"},
    {"hoist_vb.tpl", lang_vbscript, "", "hoist_vb.vbs"},
    {"hoist_vb.tpl", lang_vbscript, "Private", "hoist_vb.private.vbs"},
    {"hoist_js.tpl", lang_javascript, "", "hoist_js.js"},
    {"hoist_js.tpl", lang_javascript, "/*guard*/", "hoist_js.guard.js"},
    // Procedures that end on a line holding text, or that include on their first line.
    {"proc_lines_vb.tpl", lang_vbscript, "", "proc_lines_vb.vbs"},
    {"proc_lines_js.tpl", lang_javascript, "", "proc_lines_js.js"},
    // Carriage returns inside script blocks start compiled lines of their own.
    {"script_cr.tpl", lang_vbscript, "", "script_cr.vbs"},
    {"script_cr.tpl", lang_javascript, "", "script_cr.js"},
};

INSTANTIATE_TEST_SUITE_P(Fixtures, Golden, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.golden;
    for (char& ch : name) if (ch == '.') ch = '_';
    return name;
});

}  // namespace
}  // namespace bv::tmpl
