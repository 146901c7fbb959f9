/*
 * Walks once from left to right over a NUL-terminated text and records where each run of digits
 * lies, without converting a digit. The ranges are half open indexes into the caller's text, so
 * they are of use only together with that text.
 */
#include "runtime/cpp/values/number_text.h"

#include "bvxmllib5/whitespace_utils.h"

namespace BvXmlLib5 {

namespace {
bool IsDigitChar(BvChar c) { return c >= '0' && c <= '9'; }
}  // namespace

// For "-1.5e3" the integer range is [1,2), the fraction [3,4) and the exponent [5,6).
std::size_t ScanNumberText(const BvChar* text, NumberText& parts) {
    parts = NumberText();
    std::size_t pos = 0;
    while (CWhitespaceUtils::IsWhiteSpace(text[pos])) ++pos;
    if (text[pos] == 0) return kNumberTextValid;
    parts.blank = false;
    if (text[pos] == '+' || text[pos] == '-') parts.negative = text[pos++] == '-';
    parts.integerBegin = pos;
    while (IsDigitChar(text[pos])) ++pos;
    parts.integerEnd = pos;
    if (text[pos] == '.') {
        parts.point = true;
        parts.fractionBegin = ++pos;
        while (IsDigitChar(text[pos])) ++pos;
        parts.fractionEnd = pos;
    }
    // A mantissa needs one digit somewhere: "+", "." and "-.e1" are no numbers.
    if (parts.integerEnd == parts.integerBegin && parts.fractionEnd == parts.fractionBegin) return pos;
    if (text[pos] == 'e' || text[pos] == 'E') {
        parts.exponent = true;
        ++pos;
        if (text[pos] == '+' || text[pos] == '-') parts.exponentNegative = text[pos++] == '-';
        parts.exponentBegin = pos;
        while (IsDigitChar(text[pos])) ++pos;
        parts.exponentEnd = pos;
        // "1e" is refused at position 2, its terminating NUL.
        if (parts.exponentEnd == parts.exponentBegin) return pos;
    }
    // Blanks may only end the text: "1 2" breaks the rule at its blank.
    const std::size_t end = pos;
    while (CWhitespaceUtils::IsWhiteSpace(text[pos])) ++pos;
    // "12-" reports 2, the index just after the digits.
    return text[pos] == 0 ? kNumberTextValid : end;
}

}  // namespace BvXmlLib5
