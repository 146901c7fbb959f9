// Internal to BvXmlComLib5 (not for callers): what the COM values take from the library's own
// copy of the C++ runtime's value classes (its symbols hidden): the calendar of its dates
// and its hexadecimal and base64 coders. The COM rules on top (32-bit fields, error numbers,
// the lenient base64 reading, line breaks) stay with the COM classes; only this file's
// source includes the C++ runtime's headers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/com/variant.h"

namespace BvXmlComLib5::CppValues {

// The kinds of date and time, by the numbers both runtimes give them (yearZero 0 to
// gMonthDay 8): the XML Schema name ("" for a number that is no kind); whether a kind has a
// year, a month, a day, a clock (hours to nanoseconds); whether a value of kind `source`
// holds what a value of kind `target` needs (`source` 0 to 8).
std::string KindName(int32_t kind);
bool KindHasYear(int32_t kind);
bool KindHasMonth(int32_t kind);
bool KindHasDay(int32_t kind);
bool KindHasClock(int32_t kind);
bool KindConverts(int32_t source, int32_t target);

// The leap-year rule of the C++ runtime's dates, for any signed year number as it stands
// (-4 and -400 are leap years, -100 is not).
bool IsLeapYear(int64_t year);
// Days of `month` in `year`: February 28 outside leap years; 31 for a month outside 1..12.
int MonthLength(int64_t year, int64_t month);
// Days of `month` with February as 29 (a gMonthDay has no year); 31 outside 1..12.
int MonthLengthAnyYear(int64_t month);
// Days before the first of `month` in a common year; 0 outside 1..12.
int DaysBeforeMonth(int64_t month);

// Two upper-case hexadecimal digits per byte.
std::string HexText(const bv::com::ByteArray& bytes);
// The bytes of pairs of hexadecimal digits (either case); nothing when the text holds any
// other character (or a NUL) or has an odd length.
std::optional<bv::com::ByteArray> HexBytes(const std::string& text);
// Standard base64 text of the bytes, one line, padded.
std::string Base64Text(const bv::com::ByteArray& bytes);
// The bytes of groups of four base64 characters, all of the alphabet (no padding, no
// blanks): three bytes a group.
bv::com::ByteArray Base64Bytes(const std::string& groups);

}  // namespace BvXmlComLib5::CppValues
