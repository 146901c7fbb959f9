// Kinds and order results of dates, times and durations, and the platform time shapes.
#ifndef BVXMLLIB5_DATE_TIME_TYPES_H
#define BVXMLLIB5_DATE_TIME_TYPES_H

#include <cstdint>

namespace BvXmlLib5 {

/// Which XML Schema date or time type a CDateTime is. A scoped enumeration, so that the
/// names date and time do not collide with the C library's time().
enum class DTType : std::int32_t {
    yearZero = 0,  // no kind: the empty value
    dateTime = 1,
    date = 2,
    gYearMonth = 3,
    gYear = 4,
    time = 5,
    gDay = 6,
    gMonth = 7,
    gMonthDay = 8
};

/// Result of comparing two dates, times or durations.
enum class DTCompareResult : std::int32_t {
    equal = 0,
    lessThan = 1,       // this value lies before the other
    greaterThan = 2,
    indeterminate = 3   // no order defined (XML Schema Part 2, 3.2.7.4 and 3.2.6.2)
};

/// Seconds since 1970-01-01T00:00:00Z.
using BvTimeValue = std::int64_t;

/// A broken-down date and time in the shape of the Windows structure of that name.
struct SYSTEMTIME {
    std::uint16_t wYear;
    std::uint16_t wMonth;
    std::uint16_t wDayOfWeek;  // 0 for Sunday
    std::uint16_t wDay;
    std::uint16_t wHour;
    std::uint16_t wMinute;
    std::uint16_t wSecond;
    std::uint16_t wMilliseconds;
};

/// 100-nanosecond intervals since 1601-01-01T00:00:00Z, in the shape of the Windows
/// structure of that name.
struct FILETIME {
    std::uint32_t dwLowDateTime;
    std::uint32_t dwHighDateTime;
};

}  // namespace BvXmlLib5

#endif
