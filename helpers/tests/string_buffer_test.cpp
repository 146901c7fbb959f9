/*
 * Pins the buffer's capacity arithmetic to exact numbers, so a change to the growth or shrink rule
 * shows up here at once. Further cases cover odd increments, views of the buffer's own text, and
 * the same members reached by name through dispatch.
 */
#include <gtest/gtest.h>

#include "helpers/string_buffer.h"
#include "platform/com/class_registry.h"

namespace bv::helpers {
namespace {

TEST(StringBuffer, GrowthRule) {
    StringBuffer b;
    EXPECT_EQ(b.Text(), "");
    EXPECT_EQ(b.Capacity(), 0u);
    b.Append("0123456789");
    EXPECT_EQ(b.Capacity(), 4106u);  // 10 + 4096 beats 2 * 10
    b.Append(std::string(5000, 'x'));
    EXPECT_EQ(b.Capacity(), 10020u);  // 2 * 5010 beats 5010 + 4096
    EXPECT_EQ(b.Length(), 5010u);
    EXPECT_EQ(b.Text().substr(0, 12), "0123456789xx");
}

// The first append needs 1 byte and gets 2, the third needs 3 and gets 6, the seventh needs 7 and
// gets 14, which lasts for all nine.
TEST(StringBuffer, ZeroIncrementDoubles) {
    StringBuffer b;
    b.SetAllocationIncrement(0);
    std::vector<size_t> capacities;
    for (int i = 0; i < 9; ++i) {
        b.Append("a");
        // Records a capacity only when it differs from the last one seen.
        if (capacities.empty() || capacities.back() != b.Capacity()) capacities.push_back(b.Capacity());
    }
    // Each time it is full it grows to twice the length it must hold.
    EXPECT_EQ(capacities, (std::vector<size_t>{2, 6, 14}));
    EXPECT_EQ(b.Text(), "aaaaaaaaa");
}

TEST(StringBuffer, SetTextShrinksOversizedBlock) {
    StringBuffer b;
    b.SetAllocationIncrement(16);
    b.SetText(std::string(100, 'L'));
    // Twice 100 beats 100 + 16.
    EXPECT_EQ(b.Capacity(), 200u);
    b.SetText("short");
    EXPECT_EQ(b.Text(), "short");
    EXPECT_EQ(b.Capacity(), 21u);  // 5 + 16
    b.SetText("within");           // 21 <= 6 + 16: kept
    EXPECT_EQ(b.Capacity(), 21u);
    // The bound for an empty text is 16, so the 21-byte block gives way to a 16-byte one.
    b.SetText("");
    EXPECT_EQ(b.Text(), "");
}

TEST(StringBuffer, ClearThenAppendIsLikeNew) {
    StringBuffer b;
    b.Append("old text");
    b.Clear();
    EXPECT_EQ(b.Capacity(), 0u);
    EXPECT_EQ(b.Text(), "");
    b.Append("new");
    EXPECT_EQ(b.Text(), "new");
    // 3 + 4096: Clear frees the block but leaves the increment alone.
    EXPECT_EQ(b.Capacity(), 4099u);
}

TEST(StringBuffer, NegativeIncrementStillHoldsTheText) {
    StringBuffer b;
    b.SetAllocationIncrement(-100);
    // Needs no room, so no block is allocated and the copy has to be skipped.
    b.Append("");
    b.Append("abc");
    // The candidates are 6, -97 and 3; the largest wins, so a negative increment can never push
    // the capacity below the text.
    EXPECT_EQ(b.Capacity(), 6u);
    b.SetText("xy");
    EXPECT_EQ(b.Text(), "xy");
    EXPECT_GE(b.Capacity(), 2u);
}

TEST(StringBuffer, ItsOwnTextMayBeAppendedOrSet) {
    StringBuffer b;
    b.SetAllocationIncrement(0);
    b.Append("abcd");                // capacity 8
    b.Append(b.View());              // fits: copied within the block
    EXPECT_EQ(b.Text(), "abcdabcd");
    b.Append(b.View());              // grows: copied from the old block before it goes
    EXPECT_EQ(b.Text(), "abcdabcdabcdabcd");
    // The 32-byte block exceeds the bound of 5, so a 10-byte block replaces it while the view
    // still points into the old one.
    b.SetText(b.View().substr(2, 5));  // shrinks the block
    EXPECT_EQ(b.Text(), "cdabc");
    b.SetText(b.View().substr(1));     // overlapping, in place
    EXPECT_EQ(b.Text(), "dabc");
}

TEST(StringBuffer, ThroughDispatch) {
    com::Variant b(com::CreateObject("BVHelperLib5.StringBuffer"));
    for (const char* s : {"Hello", ", ", "world"}) {
        com::Variant a[] = {com::Variant(s)};
        com::CallMethod(b, "Append", a);
    }
    EXPECT_EQ(com::GetProperty(b, "Text").strVal(), "Hello, world");
    // Goes to the Put entry, which replaces the text instead of appending.
    com::LetProperty(b, "Text", com::Variant("x"));
    // Member names are matched without regard to letter case.
    EXPECT_EQ(com::GetProperty(b, "text").strVal(), "x");
    EXPECT_EQ(com::GetProperty(b, "AllocationIncrement").intVal(), 4096);
}

}  // namespace
}  // namespace bv::helpers
