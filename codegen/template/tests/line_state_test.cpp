#include <gtest/gtest.h>

#include "codegen/template/line_state.h"

namespace bv::tmpl {
namespace {

TEST(LineState, Smoke) {
    LineState s;
    s.ScriptLanguage = lang_vbscript;
    s.ProcessText("a\"b", 1, "Sys.Output");
    OutputLineCol out;
    s.CommitData(out, 1, "Sys.Output");
    EXPECT_EQ(out.AsString(), "Sys.Output \"a\"\"b\"\r\nSys.Output vbCrLf");
}

}  // namespace
}  // namespace bv::tmpl
