// The duplicate suffix sequence in both settings, and the numbers past its end.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "parser/naming/duplicate_suffix.h"
#include "parser/naming/vb_round.h"

namespace bv::parser {
namespace {

struct SuffixCase {
    int32_t n;
    const char* off;  // AlwaysUseNameOffset absent
    const char* on;   // AlwaysUseNameOffset present
};

TEST(DuplicateSuffix, Table) {
    const SuffixCase cases[] = {
        {0, "", "A"},      {1, "A", "B"},      {25, "Y", "Z"},    {26, "Z", "["},
        {27, "[", "BB"},   {28, "BB", "BC"},   {40, "BN", "CO"},  {41, "CO", "CP"},
        {52, "CZ", "CA"},  {53, "CA", "CB"},   {65, "CM", "DN"},  {66, "DN", "DO"},
        {92, "DN", "EO"},  {664, "ZN", "[O"},  {665, "[O", "[P"}, {675, "[Y", "[Z"},
        {676, "[Z", "[A"}, {677, "[A", ""},    {678, "", ""},     {1000, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DuplicateSuffix(c.n, false), c.off) << "n = " << c.n;
        EXPECT_EQ(DuplicateSuffix(c.n, true), c.on) << "n = " << c.n;
    }
}

// The first letter rounds 65 + k / 26 with ties to even: k = 13 + 26m lies on a tie.
TEST(DuplicateSuffix, TiesGoToTheEvenLetter) {
    EXPECT_EQ(DuplicateSuffix(39, true), "BN");   // 66.5 -> 66
    EXPECT_EQ(DuplicateSuffix(65, true), "DN");   // 67.5 -> 68
    EXPECT_EQ(DuplicateSuffix(91, true), "DN");   // 68.5 -> 68
    EXPECT_EQ(DuplicateSuffix(117, true), "FN");  // 69.5 -> 70
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfEven(2.4999), 2.0);
}

TEST(DuplicateSuffix, NegativeNumberGivesNothing) {
    EXPECT_EQ(DuplicateSuffix(-1, false), "");
    EXPECT_EQ(DuplicateSuffix(-1, true), "");
}

// The test registry is empty, so the machine setting is off.
TEST(DuplicateSuffix, MachineSettingAbsent) {
    EXPECT_FALSE(LoadAlwaysUseNameOffset());
    for (int32_t n : {0, 1, 27, 677, 678}) EXPECT_EQ(GetDuplicateSuffix(n), DuplicateSuffix(n, false));
}

TEST(DuplicateSuffix, NumbersOnceTheLettersRunOut) {
    EXPECT_EQ(DuplicateSuffixOrNumber(0), "");
    EXPECT_EQ(DuplicateSuffixOrNumber(1), "A");
    EXPECT_EQ(DuplicateSuffixOrNumber(677), "[A");
    EXPECT_EQ(DuplicateSuffixOrNumber(678), "678");
    EXPECT_EQ(DuplicateSuffixOrNumber(679), "679");
    EXPECT_EQ(DuplicateSuffixOrNumber(100000), "100000");
    // Past the letters every number is new.
    std::set<std::string> seen;
    for (int32_t n = 678; n < 2000; ++n) EXPECT_TRUE(seen.insert(DuplicateSuffixOrNumber(n)).second);
}

}  // namespace
}  // namespace bv::parser
