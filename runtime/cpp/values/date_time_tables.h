// Calendar tables and field rules shared by the date and time sources. Internal.
#ifndef BVXMLLIB5_VALUES_DATE_TIME_TABLES_H
#define BVXMLLIB5_VALUES_DATE_TIME_TABLES_H

#include <cstdint>

#include "bvxmllib5/date_time.h"

namespace BvXmlLib5 {

// The years a value can hold (its 16-bit year field). There is no year 0: -0001 is the
// year before 0001, as XML Schema writes it; the leap rule applies to the year number as
// written, negative years included.
constexpr int kMinYear = -32768;
constexpr int kMaxYear = 32767;

/// Days of the months 1 to 12, February with its leap day.
constexpr int kDaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
/// Days before the first of the months 1 to 12 in a common year.
constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

/// Days of `month` (1 to 12) in `year`, February 28 unless the year is a leap year.
inline int DaysInMonth(std::int64_t year, int month) {
    if (month == 2 && !CDateTime::IsLeapYear(static_cast<std::int32_t>(year % 400))) return 28;
    return kDaysInMonth[month - 1];
}

/// The arithmetic counts years without the gap at zero: 0 stands for -0001, -1 for -0002.
constexpr std::int64_t YearToContinuous(std::int64_t year) { return year < 0 ? year + 1 : year; }
constexpr std::int64_t YearFromContinuous(std::int64_t year) { return year <= 0 ? year - 1 : year; }

/// Days of `month` in the year counted without the gap.
inline int DaysInContinuousMonth(std::int64_t year, int month) {
    return DaysInMonth(YearFromContinuous(year), month);
}

/// Which fields a kind has: year; month; day; the clock and fractions.
bool DateTimeUsesYear(DTType type);
bool DateTimeUsesMonth(DTType type);
bool DateTimeUsesDay(DTType type);
bool DateTimeUsesClock(DTType type);

}  // namespace BvXmlLib5

#endif
