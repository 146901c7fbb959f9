// The wrapper lines around the body, per language and per ParseFile arguments.
#include <gtest/gtest.h>

#include "codegen/template/tests/test_support.h"

namespace bv::tmpl {
namespace {

struct WrapperCase {
    ScriptLanguage language;
    const char* fnName;
    bool optionExplicit;
    const char* script;
};

TEST(Wrappers, AroundAnEmptyTemplate) {
    const WrapperCase cases[] = {
        {lang_vbscript, "MainSub", true, "Option Explicit\r\nSub MainSub\r\nEnd Sub"},
        {lang_javascript, "MainSub", true, "\r\nfunction MainSub() {\r\n}"},
        {lang_vbscript, "", true, "Option Explicit"},
        {lang_javascript, "Go", false, "function Go() {\r\n}"},
        {lang_vbscript, "", false, ""},
        {static_cast<ScriptLanguage>(7), "MainSub", true, ""},
    };
    testing::ScratchDir dir;
    dir.Write("empty.tpl", "");
    for (const auto& c : cases) {
        auto t = testing::MakeCompiler(dir.Dir(), c.language);
        t->ParseFile("empty.tpl", c.fnName, c.optionExplicit, false);
        const auto all = t->AllLines();
        EXPECT_EQ(all->AsString(), c.script) << c.language << " " << c.fnName;
        for (const auto& line : all->lines()) {
            EXPECT_TRUE(line->IsScript());
            EXPECT_EQ(line->LineNo(), 0);
            EXPECT_EQ(line->ColumnNo(), 0);
            EXPECT_EQ(line->TemplateFilename(), "empty.tpl");
        }
    }
}

TEST(Wrappers, OwnOutputDirective) {
    testing::ScratchDir dir;
    dir.Write("t.tpl", "a<%= b %>\n");
    auto t = testing::MakeCompiler(dir.Dir(), lang_javascript);
    t->SetOutputDirective("Response.Write");
    t->ParseFile("t.tpl", "", false, false);
    EXPECT_EQ(t->AllLines()->AsString(),
              "Response.Write(\"a\");\r\nResponse.Write( b );\r\nResponse.Write(\"\\r\\n\");");
}

}  // namespace
}  // namespace bv::tmpl
