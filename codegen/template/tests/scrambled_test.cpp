// Scrambled templates: the template and every file it includes are read through the
// helper library's XFile when IsEncrypted is set, and compile as their plain copies do.
#include <gtest/gtest.h>

#include <filesystem>

#include "codegen/template/tests/test_support.h"
#include "helpers/xfile.h"

namespace bv::tmpl {
namespace {

using testing::ErrorOf;
using testing::ScratchDir;

TEST(Scrambled, CompileAsThePlainTemplates) {
    ScratchDir plain;
    ScratchDir scrambled;
    // CR LF line ends in one file, LF in the others.
    plain.Write("nested.tpl", "top\r\n<%@ include=\"inc/a.inc\" %>\r\nbottom\r\n");
    plain.Write("inc/a.inc", "a1\n<% Sub S() %>in \"S\"<% End Sub %>\n<%@ include=\"inc/b.inc\" %>\na2");
    plain.Write("inc/b.inc", "b1\n");
    std::filesystem::create_directories(scrambled.Dir() + "inc");
    const auto xfile = bv::com::MakePtr<bv::helpers::XFile>();
    for (const char* name : {"nested.tpl", "inc/a.inc", "inc/b.inc"})
        xfile->Convert(plain.Dir() + name, scrambled.Dir() + name);

    for (ScriptLanguage language : {lang_vbscript, lang_javascript}) {
        auto fromPlain = testing::MakeCompiler(plain.Dir(), language);
        fromPlain->ParseFile("nested.tpl", "MainSub", true, false);
        auto fromScrambled = testing::MakeCompiler(scrambled.Dir(), language);
        fromScrambled->ParseFile("nested.tpl", "MainSub", true, true);
        EXPECT_EQ(fromScrambled->AllLines()->AsString(), fromPlain->AllLines()->AsString());
        EXPECT_EQ(fromScrambled->Dependancies()->names(), fromPlain->Dependancies()->names());
        EXPECT_EQ(fromScrambled->AllLines()->Count(), 19);
    }

}

TEST(Scrambled, FixturesMatchTheirGoldenScripts) {
    ScratchDir scrambled;
    std::filesystem::create_directories(scrambled.Dir() + "inc");
    const auto xfile = bv::com::MakePtr<bv::helpers::XFile>();
    for (const char* name : {"nested.tpl", "inc/a.inc", "inc/b.inc"})
        xfile->Convert(std::string("fixtures/") + name, scrambled.Dir() + name);
    const struct {
        ScriptLanguage language;
        const char* golden;
    } cases[] = {{lang_vbscript, "golden/nested.vbs"}, {lang_javascript, "golden/nested.js"}};
    for (const auto& c : cases) {
        auto t = testing::MakeCompiler(scrambled.Dir(), c.language);
        t->ParseFile("nested.tpl", "MainSub", true, true);
        EXPECT_EQ(t->AllLines()->AsString(), testing::GoldenScript(c.golden));
    }
}

TEST(Scrambled, UnreadableFileNamesIt) {
    ScratchDir dir;
    auto t = testing::MakeCompiler(dir.Dir(), lang_vbscript);
    const auto e = ErrorOf([&] { t->ParseFile("gone.tpl", "MainSub", true, true); });
    ASSERT_NE(e.number(), 0);
    EXPECT_EQ(e.description().rfind("Failed to open template file " + dir.Dir() + "gone.tpl\r\nError opening file: ", 0),
              0u)
        << e.description();
}

}  // namespace
}  // namespace bv::tmpl
