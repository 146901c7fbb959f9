// OLE dates (days since 1899-12-30, the time of day as the fraction) and the proleptic
// Gregorian calendar arithmetic behind them.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/com/variant.h"

namespace bv::com {

// 1899-12-30, day 0 of OLE dates, in days from 1970-01-01.
inline constexpr int64_t kOleEpochDays = -25569;

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d);
// The date of a day counted from 1970-01-01.
void CivilFromDays(int64_t days, int64_t& y, unsigned& m, unsigned& d);
// The Gregorian leap rule: every fourth year but the centuries not divisible by 400.
bool IsLeapYear(int64_t y);
// Days of month `m` (1 to 12) of year `y`.
unsigned DaysInMonth(int64_t y, unsigned m);

// An OLE date for a file time: local time when `local`, else UTC; whole seconds.
Date OleDateFromTime(std::time_t t, bool local);

}  // namespace bv::com
