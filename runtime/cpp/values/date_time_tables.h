// Calendar tables and field rules shared by the date and time sources. Internal.
#ifndef BVXMLLIB5_VALUES_DATE_TIME_TABLES_H
#define BVXMLLIB5_VALUES_DATE_TIME_TABLES_H

#include <cstdint>

#include "bvxmllib5/date_time.h"

namespace BvXmlLib5 {

constexpr int kMinYear = -9999;
constexpr int kMaxYear = 9999;

/// Days of the months 1 to 12, February with its leap day.
constexpr int kDaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
/// Days before the first of the months 1 to 12 in a common year.
constexpr int kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

/// Days of `month` (1 to 12) in `year`, February 28 unless the year is a leap year.
inline int DaysInMonth(std::int64_t year, int month) {
    if (month == 2 && !CDateTime::IsLeapYear(static_cast<std::int32_t>(year % 400))) return 28;
    return kDaysInMonth[month - 1];
}

/// Which fields a kind has: year; month; day; the clock and fractions.
bool DateTimeUsesYear(DTType type);
bool DateTimeUsesMonth(DTType type);
bool DateTimeUsesDay(DTType type);
bool DateTimeUsesClock(DTType type);

}  // namespace BvXmlLib5

#endif
