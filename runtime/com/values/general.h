// The number formatting shared by the date, time and duration texts (module General).
#pragma once

#include <cstdint>
#include <string>

namespace BvXmlComLib5::General {

// The decimal text of value, "0"s put in front up to width characters (a "-" stays after
// the zeros, so callers pass magnitudes).
std::string ZeroPad(int64_t value, int width);
// Drops trailing "0"s but never the first character.
std::string StripTrailingZeros(std::string text);
// ".5" for (500, 0, 0), ".0005" for (0, 500, 0), "" when all three are 0 or less.
std::string FractionDigits(int32_t milli, int32_t micro, int32_t nano);
// Floor division and the remainder with the sign of b.
int64_t FloorDiv(int64_t a, int64_t b);
int64_t FloorMod(int64_t a, int64_t b);

}  // namespace BvXmlComLib5::General
