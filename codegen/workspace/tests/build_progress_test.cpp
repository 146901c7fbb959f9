/*
 * Checks that DisplayStatus hands out a visible form apart from the record it was asked on, and
 * that this form keeps file names and a cancel request.
 */
#include <gtest/gtest.h>

#include "codegen/workspace/build_progress.h"

namespace bv::workspace {
namespace {

TEST(BuildProgress, HistoryCurrentFileAndCancel) {
    BuildProgressRecord factory;
    auto shown = com::ptr_cast<BuildProgressRecord>(factory.DisplayStatus());
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown.get(), &factory);  // always a new form
    EXPECT_TRUE(shown->Visible());
    EXPECT_EQ(shown->CurrentlyBuilding(), "");
    shown->ProcessingFile("/t/Main.gen");
    // A repeated path is kept twice and loses its folder, so /t/Main.gen is stored as Main.gen.
    shown->ProcessingFile("/t/Main.gen");
    shown->ProcessingFile("plain.gen");
    EXPECT_EQ(shown->History(), (std::vector<std::string>{"Main.gen", "Main.gen", "plain.gen"}));
    EXPECT_EQ(shown->CurrentlyBuilding(), "plain.gen");
    EXPECT_FALSE(shown->Cancelled());
    shown->PressCancel();
    EXPECT_TRUE(shown->Cancelled());
    EXPECT_TRUE(shown->Cancelled());
    shown->CloseDisplay();
    EXPECT_FALSE(shown->Visible());
}

}  // namespace
}  // namespace bv::workspace
