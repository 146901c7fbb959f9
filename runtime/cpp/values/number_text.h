// The lexical rule shared by the integer and decimal readers: optional blanks around, one
// optional sign at the start, digits with at most one point, and an optional exponent
// ('e' or 'E', an optional sign, digits). Anything else is refused where it stands.
#ifndef BVXMLLIB5_VALUES_NUMBER_TEXT_H
#define BVXMLLIB5_VALUES_NUMBER_TEXT_H

#include <cstddef>

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

struct NumberText {
    bool blank = true;  // nothing but blanks (or nothing at all)
    bool negative = false;
    std::size_t integerBegin = 0, integerEnd = 0;    // digits before the point
    bool point = false;
    std::size_t fractionBegin = 0, fractionEnd = 0;  // digits after the point
    bool exponent = false;
    bool exponentNegative = false;
    std::size_t exponentBegin = 0, exponentEnd = 0;  // exponent digits
};

/// Splits `text` by the rule above. Returns the position of the first character that
/// breaks the rule (the terminating NUL when the text stops too early), or npos.
std::size_t ScanNumberText(const BvChar* text, NumberText& parts);

constexpr std::size_t kNumberTextValid = static_cast<std::size_t>(-1);

}  // namespace BvXmlLib5

#endif
