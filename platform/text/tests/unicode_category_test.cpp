// Unicode general categories of the characters identifier rules care about.
#include <gtest/gtest.h>

#include "platform/text/unicode_category.h"

namespace bv::text {
namespace {

struct CategoryCase {
    char32_t cp;
    bool letter, letterNumber, digit, connector, mark, currency;
};

TEST(UnicodeCategory, OfSampleCharacters) {
    const CategoryCase cases[] = {
        {U'a', true, false, false, false, false, false},
        {U'\u00E9', true, false, false, false, false, false},   // é
        {U'\u03A9', true, false, false, false, false, false},   // Ω
        {U'\u4E2D', true, false, false, false, false, false},   // a CJK ideograph
        {U'\u02B0', true, false, false, false, false, false},   // a modifier letter
        {U'\u2166', false, true, false, false, false, false},   // Roman numeral seven
        {U'7', false, false, true, false, false, false},
        {U'\u0663', false, false, true, false, false, false},   // Arabic-Indic three
        {U'\u00B2', false, false, false, false, false, false},  // superscript two: No, not Nd
        {U'_', false, false, false, true, false, false},
        {U'\u203F', false, false, false, true, false, false},   // undertie
        {U'\u0301', false, false, false, false, true, false},   // combining acute accent
        {U'$', false, false, false, false, false, true},
        {U'\u20AC', false, false, false, false, false, true},   // €
        {U'\u00B0', false, false, false, false, false, false},  // °
        {U'\u00B7', false, false, false, false, false, false},  // middle dot
        {U' ', false, false, false, false, false, false},
        {U'\t', false, false, false, false, false, false},
        {0x110000, false, false, false, false, false, false},   // no code point
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.cp));
        EXPECT_EQ(IsLetter(c.cp), c.letter);
        EXPECT_EQ(IsLetterNumber(c.cp), c.letterNumber);
        EXPECT_EQ(IsDecimalDigit(c.cp), c.digit);
        EXPECT_EQ(IsConnectorPunctuation(c.cp), c.connector);
        EXPECT_EQ(IsCombiningMark(c.cp), c.mark);
        EXPECT_EQ(IsCurrencySymbol(c.cp), c.currency);
    }
}

}  // namespace
}  // namespace bv::text
