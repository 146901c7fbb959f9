// Reading plain template files into lines, and characters that are not plain ASCII.
#include <gtest/gtest.h>

#include <vector>

#include "codegen/template/char_text.h"
#include "codegen/template/template_reader.h"
#include "codegen/template/tests/test_support.h"

namespace bv::tmpl {
namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> lines;
};

TEST(Reader, SplitsAtLineFeeds) {
    const SplitCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\rb\r\n", {"a\rb"}},  // a lone carriage return is text
        {"\xef\xbb\xbfx\n", {"x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitTemplateLines(c.text), c.lines) << c.text;
}

TEST(Reader, LoneCarriageReturnKeepsTheScriptLineWhole) {
    testing::ScratchDir dir;
    dir.Write("t.tpl", "a\rb\n");
    const char* expected[] = {"Sys.Output \"a\" & vbCr & \"b\"\r\nSys.Output vbCrLf",
                              "Sys.Output(\"a\\rb\");\r\nSys.Output(\"\\r\\n\");"};
    for (ScriptLanguage language : {lang_vbscript, lang_javascript}) {
        auto t = testing::MakeCompiler(dir.Dir(), language);
        t->ParseFile("t.tpl", "", false, false);
        EXPECT_EQ(t->AllLines()->AsString(), expected[language]);
    }
}

TEST(Reader, MalformedBytesAreOneCharacterEachAndKept) {
    const std::string text = "a\xff\xc3\xa9<";
    const Chars chars = ToChars(text);
    EXPECT_EQ(chars.size(), 4u);
    EXPECT_EQ(FromChars(chars), text);

    testing::ScratchDir dir;
    dir.Write("t.tpl", "\xff<%= x %>\n");
    auto t = testing::MakeCompiler(dir.Dir(), lang_vbscript);
    t->ParseFile("t.tpl", "", false, false);
    const auto all = t->AllLines();
    EXPECT_EQ(all->Item(int32_t{1})->Script(), "Sys.Output \"\xff\"");
    EXPECT_EQ(all->Item(int32_t{2})->ColumnNo(), 5);
}

TEST(Reader, FolderIsNotATemplate) {
    testing::ScratchDir dir;
    const auto e = testing::ErrorOf([&] { ReadTemplateLines(dir.Dir(), false); });
    EXPECT_NE(e.number(), 0);
}

}  // namespace
}  // namespace bv::tmpl
