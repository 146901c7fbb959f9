/*
 * Pads, trims and joins digits into the fraction of a second and divides with rounding towards
 * minus infinity; FractionDigits rests on the two text helpers, FloorMod on FloorDiv.
 */
#include "runtime/com/values/general.h"

namespace BvXmlComLib5::General {

std::string ZeroPad(int64_t value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), '0');
    return s;
}

std::string StripTrailingZeros(std::string text) {
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    return text;
}

std::string FractionDigits(int32_t milli, int32_t micro, int32_t nano) {
    if (milli <= 0 && micro <= 0 && nano <= 0) return {};
    if (nano > 0) return "." + ZeroPad(milli, 3) + ZeroPad(micro, 3) + StripTrailingZeros(ZeroPad(nano, 3));
    if (micro > 0) return "." + ZeroPad(milli, 3) + StripTrailingZeros(ZeroPad(micro, 3));
    return "." + StripTrailingZeros(ZeroPad(milli, 3));
}

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    // C++ division truncates towards zero, so an inexact quotient of mixed signs is one too high:
    // -7 / 2 gives -3, lowered to -4.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t FloorMod(int64_t a, int64_t b) { return a - b * FloorDiv(a, b); }

}  // namespace BvXmlComLib5::General
