/*
 * Classifies code points by comparing the general category from ICU with the constants of each
 * class, all through one helper that keeps values beyond U+10FFFF away from ICU.
 */
#include "platform/text/unicode_category.h"

#include <cstdint>

#include <unicode/uchar.h>

namespace bv::text {

namespace {

int8_t Category(char32_t cp) noexcept {
    // This must precede the cast: UChar32 is signed, so a value above 0x7FFFFFFF would turn
    // negative.
    if (cp > 0x10FFFF) return U_GENERAL_OTHER_TYPES;  // unassigned
    return u_charType(static_cast<UChar32>(cp));
}

}  // namespace

bool IsLetter(char32_t cp) noexcept {
    switch (Category(cp)) {
        case U_UPPERCASE_LETTER: case U_LOWERCASE_LETTER: case U_TITLECASE_LETTER: case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
            return true;
        default:
            return false;
    }
}

bool IsLetterNumber(char32_t cp) noexcept { return Category(cp) == U_LETTER_NUMBER; }

bool IsDecimalDigit(char32_t cp) noexcept { return Category(cp) == U_DECIMAL_DIGIT_NUMBER; }

bool IsConnectorPunctuation(char32_t cp) noexcept { return Category(cp) == U_CONNECTOR_PUNCTUATION; }

bool IsCombiningMark(char32_t cp) noexcept {
    const int8_t c = Category(cp);
    // Enclosing marks, the third mark category in ICU, are not accepted.
    return c == U_NON_SPACING_MARK || c == U_COMBINING_SPACING_MARK;
}

bool IsCurrencySymbol(char32_t cp) noexcept { return Category(cp) == U_CURRENCY_SYMBOL; }

}  // namespace bv::text
