// Includes: the dependencies list, cycles (a file on its own include path) against
// diamonds (one file reached along two paths), and includes inside hoisted procedures.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "codegen/template/tests/test_support.h"

namespace bv::tmpl {
namespace {

using testing::ErrorOf;
using testing::ScratchDir;

std::vector<std::string> Names(const IncludeFileCol& col) { return col.names(); }

std::vector<std::string> Scripts(const OutputLineCol& col) {
    std::vector<std::string> out;
    for (const auto& line : col.lines()) out.push_back(line->Script());
    return out;
}

struct DependencyCase {
    const char* fixture;
    std::vector<std::string> dependencies;
};

TEST(Includes, DependenciesAsWrittenInIncludeOrder) {
    const DependencyCase cases[] = {
        {"nested.tpl", {"inc/a.inc", "inc/b.inc"}},
        // d_d.inc is reached through d_b.inc, d_c.inc and directly: no cycle.
        {"diamond.tpl", {"d_b.inc", "d_d.inc", "d_c.inc", "d_d.inc", "d_d.inc"}},
        // The same file twice on one level compiles twice.
        {"twice.tpl", {"d_d.inc", "d_d.inc"}},
        {"text.tpl", {}},
    };
    for (const auto& c : cases) {
        auto t = testing::MakeCompiler("fixtures/", lang_vbscript);
        t->ParseFile(c.fixture, "MainSub", true, false);
        EXPECT_EQ(Names(*t->Dependancies()), c.dependencies) << c.fixture;
    }
}

TEST(Includes, TwiceDirectlyCompilesTheFileTwice) {
    auto t = testing::MakeCompiler("fixtures/", lang_vbscript);
    t->ParseFile("twice.tpl", "", false, false);
    const std::string comment = "' Included d_d.inc (This comment also prevents a CR being added!)";
    EXPECT_EQ(Scripts(*t->AllLines()), (std::vector<std::string>{"Sys.Output \"D\"", "Sys.Output vbCrLf", comment,
                                                                  "Sys.Output \"D\"", "Sys.Output vbCrLf", comment}));
}

struct CycleCase {
    const char* fixture;
    const char* source;
    const char* description;
};

TEST(Includes, CyclesAreErrors) {
    const CycleCase cases[] = {
        {"self.tpl", "2|24|self%2Etpl", "Circular include files detected (self.tpl)\r\n<%@ include=\"self.tpl\" %>"},
        // A includes B includes A: found while the second copy of A compiles, at its
        // include of B.
        {"cyc_a.tpl", "2|25|cyc%5Fa%2Etpl",
         "Circular include files detected (cyc_b.inc)\r\n<%@ include=\"cyc_b.inc\" %>"},
    };
    for (const auto& c : cases) {
        auto t = testing::MakeCompiler("fixtures/", lang_javascript);
        const auto e = ErrorOf([&] { t->ParseFile(c.fixture, "MainSub", true, false); });
        EXPECT_EQ(e.number(), 21001) << c.fixture;
        EXPECT_EQ(e.source(), c.source);
        EXPECT_EQ(e.description(), c.description);
    }
}

TEST(Includes, CycleThroughAProcedureIsFound) {
    // a.tpl's procedure includes b.inc, which includes a.tpl again: without the include
    // path reaching the procedure's own compile this would never end.
    ScratchDir dir;
    dir.Write("a.tpl", "<% Sub P() %>\n<%@ include=\"b.inc\" %>\n<% End Sub %>\n");
    dir.Write("b.inc", "<%@ include=\"a.tpl\" %>\n");
    auto t = testing::MakeCompiler(dir.Dir(), lang_vbscript);
    const auto e = ErrorOf([&] { t->ParseFile("a.tpl", "MainSub", true, false); });
    EXPECT_EQ(e.number(), 21001);
    EXPECT_EQ(e.description().rfind("Circular include files detected (b.inc)", 0), 0u) << e.description();
}

TEST(Includes, InsideAProcedureGoesIntoTheProcedure) {
    ScratchDir dir;
    dir.Write("p.tpl", "top\nmore\n<% Sub P() %>\n<%@ include=\"inner.inc\" %>\n<% End Sub %>\n");
    dir.Write("inner.inc", "in1\n<% Sub Q() %>q<% End Sub %>\nin3\n");
    auto t = testing::MakeCompiler(dir.Dir(), lang_vbscript);
    t->ParseFile("p.tpl", "MainSub", true, false);

    const auto all = t->AllLines();
    struct Line {
        std::string script;
        std::string file;
        int32_t line;
    };
    const std::vector<Line> expected = {
        {"Option Explicit", "p.tpl", 0},
        {"Sub MainSub", "p.tpl", 0},
        {"Sys.Output \"top\"", "p.tpl", 1},
        {"Sys.Output vbCrLf", "p.tpl", 1},
        {"Sys.Output \"more\"", "p.tpl", 2},
        {"Sys.Output vbCrLf", "p.tpl", 2},
        {"End Sub", "p.tpl", 0},
        // The procedure: its own lines numbered as in the template, the included lines
        // as in their own file; the included file's procedure Q is dropped.
        {" Sub P() ", "p.tpl", 3},
        {"Sys.Output \"in1\"", "inner.inc", 1},
        {"Sys.Output vbCrLf", "inner.inc", 1},
        {"Sys.Output \"in3\"", "inner.inc", 3},
        {"Sys.Output vbCrLf", "inner.inc", 3},
        {"' Included inner.inc (This comment also prevents a CR being added!)", "p.tpl", 4},
        {" End Sub", "p.tpl", 5},
    };
    ASSERT_EQ(all->Count(), static_cast<int32_t>(expected.size())) << all->AsString();
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto line = all->Item(static_cast<int32_t>(i + 1));
        EXPECT_EQ(line->Script(), expected[i].script) << i + 1;
        EXPECT_EQ(line->TemplateFilename(), expected[i].file) << i + 1;
        EXPECT_EQ(line->LineNo(), expected[i].line) << i + 1;
    }
    // The name of an include inside a procedure does not reach the dependencies.
    EXPECT_EQ(t->Dependancies()->Count(), 0);
}

// An include names a regular file: a folder, a pipe (whose open would wait for a writer)
// and a device (read without end) are refused with the include's error.
TEST(Includes, OnlyRegularFilesAreRead) {
    ScratchDir dir;
    std::filesystem::create_directory(dir.Dir() + "folder");
    ASSERT_EQ(::mkfifo((dir.Dir() + "pipe").c_str(), 0600), 0);
    const std::string targets[] = {dir.Dir() + "folder", dir.Dir() + "pipe", "/dev/zero"};
    for (const std::string& target : targets) {
        dir.Write("t.tpl", "<%@ include=\"" + target + "\" %>\n");
        auto t = testing::MakeCompiler("", lang_vbscript);
        const auto e = ErrorOf([&] { t->ParseFile(dir.Dir() + "t.tpl", "MainSub", true, false); });
        ASSERT_NE(e.number(), 0) << target;
        EXPECT_EQ(e.description().rfind("Failed to open template file " + target + "\r\n", 0), 0u) << e.description();
        EXPECT_NE(e.description().find("not a regular file"), std::string::npos) << e.description();
    }
}

// One long line of many blocks compiles every block, in order (its cost, linear in the
// line's length, is measured in bench/).
TEST(Includes, LongLineOfExpressionsCompilesEveryBlock) {
    ScratchDir dir;
    std::string line;
    const int blocks = 20000;
    for (int i = 0; i < blocks; ++i) line += "a<%= x %>";
    dir.Write("long.tpl", line + "\n");
    auto t = testing::MakeCompiler(dir.Dir(), lang_javascript);
    t->ParseFile("long.tpl", "", false, false);
    const auto all = t->AllLines();
    ASSERT_EQ(all->Count(), 2 * blocks + 1);
    EXPECT_EQ(all->Item(2)->Script(), "Sys.Output( x );");
    EXPECT_EQ(all->Item(2 * blocks)->ColumnNo(), 9 * (blocks - 1) + 5);
    EXPECT_EQ(all->Item(2 * blocks + 1)->Script(), "Sys.Output(\"\\r\\n\");");
}

TEST(Includes, CommentKeepsALineBreakOfTheNameOnItsLine) {
    ScratchDir dir;
    dir.Write("t.tpl", "<%@ include=\"a\rb.inc\" %>\n");
    dir.Write("a\rb.inc", "x\n");
    auto t = testing::MakeCompiler(dir.Dir(), lang_vbscript);
    t->ParseFile("t.tpl", "", false, false);
    EXPECT_EQ(Scripts(*t->AllLines()), (std::vector<std::string>{"Sys.Output \"x\"", "Sys.Output vbCrLf",
                                                                  "' Included a b.inc (This comment also prevents a CR being added!)"}));
}

// i1.inc includes i2.inc and so on down to i<depth>.inc.
void WriteIncludeChain(const ScratchDir& dir, int depth) {
    dir.Write("t.tpl", "top\n<%@ include=\"i1.inc\" %>\n");
    for (int k = 1; k < depth; ++k)
        dir.Write("i" + std::to_string(k) + ".inc", "<%@ include=\"i" + std::to_string(k + 1) + ".inc\" %>\n");
    dir.Write("i" + std::to_string(depth) + ".inc", "leaf\n");
}

TEST(Includes, NestingStopsBelowAHundredLevels) {
    ScratchDir dir;
    WriteIncludeChain(dir, 100);
    auto t = testing::MakeCompiler(dir.Dir(), lang_vbscript);
    t->ParseFile("t.tpl", "MainSub", true, false);
    EXPECT_EQ(t->Dependancies()->Count(), 100);

    WriteIncludeChain(dir, 101);
    t = testing::MakeCompiler(dir.Dir(), lang_vbscript);
    const auto e = ErrorOf([&] { t->ParseFile("t.tpl", "MainSub", true, false); });
    EXPECT_EQ(e.number(), 21001);
    EXPECT_EQ(e.source(), "1|24|i100%2Einc");
    EXPECT_EQ(e.description(),
              "Include files nested more than 100 deep below t.tpl (i101.inc)\r\n<%@ include=\"i101.inc\" %>");
}

struct TooMuchCase {
    const char* name;
    std::string text;  // of the included file
};

TEST(Includes, IncludedTextIsBounded) {
    // Counted as the file is read, before any of it compiles.
    const TooMuchCase cases[] = {
        {"lines", std::string(1000001, '\n')},
        {"bytes", std::string((size_t{64} << 20) + 1, 'x')},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        dir.Write("t.tpl", "a\nb <%@ include=\"big.inc\" %>\n");
        dir.Write("big.inc", c.text);
        auto t = testing::MakeCompiler(dir.Dir(), lang_javascript);
        const auto e = ErrorOf([&] { t->ParseFile("t.tpl", "MainSub", true, false); });
        EXPECT_EQ(e.number(), 21001) << c.name;
        EXPECT_EQ(e.source(), "2|25|t%2Etpl") << c.name;
        EXPECT_EQ(e.description(), "Included files hold more than 1000000 lines or 64 MB of text in all below t.tpl "
                                 "(big.inc)\r\nb <%@ include=\"big.inc\" %>")
            << c.name;
    }
}

TEST(Includes, EveryRepeatCountsTowardsTheBound) {
    // A file included twice on every level is read 2^depth times; each read counts. Here
    // two reads of 500,001 lines (blank lines inside a block, which compile to nothing).
    ScratchDir dir;
    dir.Write("t.tpl", "<%@ include=\"big.inc\" %>\n<%@ include=\"big.inc\" %>\n");
    dir.Write("big.inc", "<%" + std::string(500001, '\n') + "%>\n");
    auto t = testing::MakeCompiler(dir.Dir(), lang_vbscript);
    const auto e = ErrorOf([&] { t->ParseFile("t.tpl", "MainSub", true, false); });
    EXPECT_EQ(e.number(), 21001);
    EXPECT_EQ(e.source(), "2|23|t%2Etpl");
    EXPECT_EQ(e.description().rfind("Included files hold more than 1000000 lines", 0), 0u) << e.description();
}

}  // namespace
}  // namespace bv::tmpl
