/*
 * Checks the three XML whitespace rules against one table that lists, for each input, the text
 * expected after preserving, replacing and collapsing. Further tests cover counted input, NUL
 * characters, an unknown rule and the set of characters that count as whitespace.
 */
#include "bvxmllib5/whitespace_utils.h"

#include <gtest/gtest.h>

#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {
namespace {

using WS = CWhitespaceUtils;

struct Case {
    const BvChar* input;
    const BvChar* preserved;
    const BvChar* replaced;
    const BvChar* collapsed;
};

// Replace swaps characters one for one, so "\r\n" becomes two blanks and the length stays.
// Collapse then joins runs and trims both ends.
TEST(WhitespaceUtils, RulesTable) {
    const Case cases[] = {
        {BV_T(""), BV_T(""), BV_T(""), BV_T("")},
        // A carriage return reaches a value only as &#13;: preserve keeps it, replace and
        // collapse count it as whitespace, as XML Schema does.
        {BV_T(" \t\r\n "), BV_T(" \t\r\n "), BV_T("     "), BV_T("")},
        {BV_T("  a\t\nb "), BV_T("  a\t\nb "), BV_T("  a  b "), BV_T("a b")},
        {BV_T("a \r b"), BV_T("a \r b"), BV_T("a   b"), BV_T("a b")},
        {BV_T("a\rb"), BV_T("a\rb"), BV_T("a b"), BV_T("a b")},
        {BV_T("a\tb\r\nc"), BV_T("a\tb\r\nc"), BV_T("a b  c"), BV_T("a b c")},
        {BV_T("line1\r\nline2\r\n"), BV_T("line1\r\nline2\r\n"), BV_T("line1  line2  "), BV_T("line1 line2")},
        {BV_T("plain  text"), BV_T("plain  text"), BV_T("plain  text"), BV_T("plain text")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WS::Preserve(BvString(c.input)), c.preserved);
        EXPECT_EQ(WS::ApplyRule(WS::WhitespaceRule_Preserve, c.input), c.preserved);
        EXPECT_EQ(WS::ApplyRule(WS::WhitespaceRule_Replace, c.input), c.replaced);
        EXPECT_EQ(WS::ApplyRule(WS::WhitespaceRule_Collapse, c.input), c.collapsed);
    }
}

TEST(WhitespaceUtils, PreserveWithCountAndNulCharacters) {
    EXPECT_EQ(WS::Preserve(BV_T("ab\rcdef"), 4), BV_T("ab\rc"));
    // The NUL ends the text before the count of 4 is reached.
    EXPECT_EQ(WS::Preserve(BV_T("ab\0cd"), 4), BV_T("ab"));
    // The length is given because a literal read as a C string would end after "a".
    BvString withNul(BV_T("a\0b"), 3);
    EXPECT_EQ(WS::Preserve(withNul), withNul);  // unchanged text keeps its NUL
}

TEST(WhitespaceUtils, UnknownRuleAndWhitespaceClass) {
    try {
        // A value outside the known rules passes the switch without a match and reaches the throw
        // behind it.
        WS::ApplyRule(static_cast<WS::WhitespaceRule>(3), BV_T("x"));
        FAIL();
    } catch (const CBvException& e) {
        EXPECT_EQ(e.GetFullMessage(), BV_T("Unknown WhitespaceRule"));
    }
    EXPECT_TRUE(WS::IsWhiteSpace(' '));
    EXPECT_TRUE(WS::IsWhiteSpace('\r'));
    // Form feed and the no-break space are not among XML's four whitespace characters.
    EXPECT_FALSE(WS::IsWhiteSpace('\f'));
    EXPECT_FALSE(WS::IsWhiteSpace(static_cast<BvChar>(0xA0)));
}

}  // namespace
}  // namespace BvXmlLib5
