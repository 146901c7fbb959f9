// bv-xml-check: one line per file, non-zero exit when any fails.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "platform/xml/tests/test_util.h"

namespace bv::xml {
namespace {

using testing::TempDir;

struct ToolRun {
    // The tool's exit status, or -1 when it could not be started or did not exit normally.
    int status;
    std::string out;
};

ToolRun Check(const std::string& args) {
    // Both output streams are captured together. The shell splits args, so paths in them must hold
    // no blanks.
    std::string cmd = std::string(BV_XML_CHECK) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ToolRun r{-1, {}};
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(CheckToolTest, ReportsEachFile) {
    TempDir dir;
    std::string good = dir.Write("good.xml", "<a>\n  <b/>\n</a>");
    std::string bad = dir.Write("bad.xml", "<a>\n  <b>\n</a>");
    // A DOCTYPE it cannot satisfy: the tool does not validate.
    std::string dtd = dir.Write("dtd.xml", "<!DOCTYPE a [<!ELEMENT a EMPTY>]><a><x/></a>");
    ToolRun ok = Check(good + " " + dtd);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, good + ": ok\n" + dtd + ": ok\n");
    ToolRun mixed = Check(good + " " + bad);
    EXPECT_EQ(mixed.status, 1);
    // ": ok\n" is five characters, hence the + 5.
    EXPECT_EQ(mixed.out.substr(0, good.size() + 5), good + ": ok\n");
    EXPECT_NE(mixed.out.find(bad + ":3:3: "), std::string::npos) << mixed.out;
    // A file that cannot be opened has no position, so it is reported at 0:0.
    ToolRun missing = Check(dir.File("none.xml"));
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find(dir.File("none.xml") + ":0:0: "), std::string::npos) << missing.out;
}

TEST(CheckToolTest, XmlOptionPrintsTheDocument) {
    TempDir dir;
    ToolRun r = Check("--xml " + dir.Write("d.xml", "<?xml version='1.0'?>\n<a>\n <b x='1'/>\n</a>"));
    EXPECT_EQ(r.status, 0);
    // The blanks between elements are dropped, the declaration is followed by CRLF, and the tool
    // ends its output with "\n".
    EXPECT_EQ(r.out, "<?xml version=\"1.0\"?>\r\n<a><b x=\"1\"/></a>\n");
    // Without arguments the status is 2, apart from the 1 of a file that failed.
    EXPECT_EQ(Check("").status, 2);
}

}  // namespace
}  // namespace bv::xml
