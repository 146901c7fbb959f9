// CDateTime: normalisation, order and duration arithmetic (XML Schema Part 2, 3.2.7.4 and
// Appendix E), day of the year and of the week.
#include "bvxmllib5/date_time.h"

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/base/functions.h"
#include "runtime/cpp/values/date_time_tables.h"

namespace BvXmlLib5 {

namespace {

using Wide = __int128;

// fQuotient and modulo of Appendix E: floor division and its non-negative remainder.
Wide FQuotient(Wide a, Wide b) {
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
Wide Modulo(Wide a, Wide b) { return a - FQuotient(a, b) * b; }

// Days in 400 Gregorian years: adding them moves a date by exactly 400 years.
constexpr std::int64_t kDaysPer400Years = 146097;

DTCompareResult Order(double a, double b) {
    if (a < b) return DTCompareResult::lessThan;
    if (a > b) return DTCompareResult::greaterThan;
    return DTCompareResult::equal;
}

}  // namespace

bool CDateTime::IsLeapYear(std::int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

CDateTime CDateTime::GetNormalized() const {
    CDateTime copy(*this);
    if (copy.m_bTimeZone) {
        const int hours = m_zoneHour < 0 ? -m_zoneHour : m_zoneHour;
        CDateTimeSpan offset(static_cast<std::uint32_t>(hours), m_zoneMinute, 0);
        // West of UTC the clock is behind: add the offset; east of it subtract.
        if (!m_bZoneNegative) offset.Negate();
        copy.AddDateTimeSpan(offset);
        copy.SetZoneFields(false, 0, 0);
    }
    return copy;
}

DTCompareResult CDateTime::CompareFields(const CDateTime& a, const CDateTime& b) {
    const DTType ta = a.m_type;
    const DTType tb = b.m_type;
    struct Field {
        bool inA, inB;
        double va, vb;
    };
    const Field fields[] = {
        {DateTimeUsesYear(ta), DateTimeUsesYear(tb), double(a.m_year), double(b.m_year)},
        {DateTimeUsesMonth(ta), DateTimeUsesMonth(tb), double(a.m_month), double(b.m_month)},
        {DateTimeUsesDay(ta), DateTimeUsesDay(tb), double(a.m_day), double(b.m_day)},
        {DateTimeUsesClock(ta), DateTimeUsesClock(tb), double(a.m_hour), double(b.m_hour)},
        {DateTimeUsesClock(ta), DateTimeUsesClock(tb), double(a.m_minute), double(b.m_minute)},
        {DateTimeUsesClock(ta), DateTimeUsesClock(tb),
         DateTimeUsesClock(ta) ? a.GetRealSecond() : 0.0, DateTimeUsesClock(tb) ? b.GetRealSecond() : 0.0},
    };
    for (const Field& f : fields) {
        if (!f.inA && !f.inB) continue;
        if (f.inA != f.inB) return DTCompareResult::indeterminate;
        const DTCompareResult r = Order(f.va, f.vb);
        if (r != DTCompareResult::equal) return r;
    }
    return DTCompareResult::equal;
}

CDateTime CDateTime::WithFieldsOfKind() const {
    CDateTime copy(*this);
    if (!DateTimeUsesYear(m_type)) copy.m_year = 0;
    if (!DateTimeUsesMonth(m_type)) copy.m_month = 0;
    if (!DateTimeUsesDay(m_type)) copy.m_day = 0;
    if (!DateTimeUsesClock(m_type)) {
        copy.m_hour = copy.m_minute = copy.m_second = 0;
        copy.m_milli = copy.m_micro = copy.m_nano = 0;
    }
    return copy;
}

DTCompareResult CDateTime::CompareTo(const CDateTime& other) const {
    // Fields that a kind does not show (left by a conversion between kinds or by
    // arithmetic) take no part: they would move the value while it is normalised.
    // A gYear and a gYearMonth are moved from their starting instant, the first day of
    // their year or month (XML Schema Part 2, 3.2.10 and 3.2.9), not from a month or day 0,
    // which would carry a negative offset into the year before.
    // Two values of a kind without a year are placed on a reference date (1972, a leap
    // year, in its last month unless the kind has one), as XML Schema's order does: time on
    // 1972-12-31, gDay on 1972-12-DD, gMonth on 1972-MM-01, gMonthDay on 1972-MM-DD. They
    // are then compared as whole instants, so that a clock moved across midnight (or a day
    // across the first of the month) by its offset keeps its order.
    const bool onReference = m_type == other.m_type &&
                             (m_type == DTType::time || m_type == DTType::gDay || m_type == DTType::gMonth ||
                              m_type == DTType::gMonthDay);
    const auto fromStart = [onReference](CDateTime value) {
        if (value.m_type == DTType::gYear) value.m_month = 1;
        if (value.m_type == DTType::gYear || value.m_type == DTType::gYearMonth) value.m_day = 1;
        if (onReference) {
            value.m_year = 1972;
            if (value.m_type == DTType::time || value.m_type == DTType::gDay) value.m_month = 12;
            if (value.m_type == DTType::time) value.m_day = 31;
            if (value.m_type == DTType::gMonth) value.m_day = 1;
            value.m_type = DTType::dateTime;
        }
        return value;
    };
    const CDateTime a = fromStart(WithFieldsOfKind());
    const CDateTime b = fromStart(other.WithFieldsOfKind());
    const CDateTime p = a.m_bTimeZone ? a.GetNormalized() : a;
    const CDateTime q = b.m_bTimeZone ? b.GetNormalized() : b;
    if (p.m_bUTC == q.m_bUTC) return CompareFields(p, q);

    // One side without zone: it may lie anywhere from -14:00 to +14:00.
    const auto withZone = [](const CDateTime& value, std::int16_t hour) {
        CDateTime zoned(value);
        zoned.SetTimeZone(hour, 0);
        return zoned.GetNormalized();
    };
    if (p.m_bUTC) {
        if (CompareFields(p, withZone(q, 14)) == DTCompareResult::lessThan) return DTCompareResult::lessThan;
        if (CompareFields(p, withZone(q, -14)) == DTCompareResult::greaterThan)
            return DTCompareResult::greaterThan;
        return DTCompareResult::indeterminate;
    }
    if (CompareFields(withZone(p, 14), q) == DTCompareResult::greaterThan) return DTCompareResult::greaterThan;
    if (CompareFields(withZone(p, -14), q) == DTCompareResult::lessThan) return DTCompareResult::lessThan;
    return DTCompareResult::indeterminate;
}

bool CDateTime::operator<=(const CDateTime& other) const {
    const DTCompareResult r = CompareTo(other);
    return r == DTCompareResult::lessThan || r == DTCompareResult::equal;
}

bool CDateTime::operator>=(const CDateTime& other) const {
    const DTCompareResult r = CompareTo(other);
    return r == DTCompareResult::greaterThan || r == DTCompareResult::equal;
}

void CDateTime::AddDateTimeSpan(const CDateTimeSpan& span) {
    // Worked out in wide numbers on the astronomical year scale, then stored: a result
    // whose year the value cannot hold is refused and the value is left as it was.
    // A kind that shows only some fields stands for one dateTime (XML Schema Part 2,
    // 3.2.9 to 3.2.14): a gYear for its first instant, a gYearMonth for the first of its
    // month, and the kinds without a year for their place on the reference year 1972 (the
    // one the order uses). The arithmetic starts from that dateTime, not from the fields
    // the kind never shows, so 2000 + P1Y is 2001 and ---31 + P1D is ---01.
    const bool hasYear = DateTimeUsesYear(m_type);
    const CDateTime start = StartingDateTime();
    const Wide s = span.IsNegative() ? -1 : 1;
    Wide t = Wide(start.m_month) + s * span.GetMonths() - 1;
    const int month = static_cast<int>(Modulo(t, 12)) + 1;
    Wide year = Wide(YearToContinuous(start.m_year)) + s * span.GetYears() + FQuotient(t, 12);

    t = Wide(start.m_nano) + s * span.GetNanoSeconds();
    const auto nano = static_cast<std::uint16_t>(Modulo(t, 1000));
    t = Wide(start.m_micro) + s * span.GetMicroSeconds() + FQuotient(t, 1000);
    const auto micro = static_cast<std::uint16_t>(Modulo(t, 1000));
    t = Wide(start.m_milli) + s * span.GetMilliSeconds() + FQuotient(t, 1000);
    const auto milli = static_cast<std::uint16_t>(Modulo(t, 1000));
    t = Wide(start.m_second) + s * span.GetSeconds() + FQuotient(t, 1000);
    const auto second = static_cast<std::uint8_t>(Modulo(t, 60));
    t = Wide(start.m_minute) + s * span.GetMinutes() + FQuotient(t, 60);
    const auto minute = static_cast<std::uint8_t>(Modulo(t, 60));
    t = Wide(start.m_hour) + s * span.GetHours() + FQuotient(t, 60);
    const auto hour = static_cast<std::uint8_t>(Modulo(t, 24));
    const Wide carry = FQuotient(t, 24);

    // The day is clamped to the new month (2001-01-31 + P1M is 2001-02-28).
    int mon = month;
    int day = start.m_day;
    if (day > DaysInContinuousMonth(static_cast<std::int64_t>(year), mon))
        day = DaysInContinuousMonth(static_cast<std::int64_t>(year), mon);

    Wide v = s * span.GetDays() + carry;
    bool first = true;
    while (v != 0) {
        // Once the day lies within its month, whole 400-year cycles are skipped, so a huge
        // duration costs no more than a few thousand steps.
        // The leap years repeat every 400 years on either side of the missing year 0 but not
        // across it, so a skip stays on its side.
        if (!first && (v >= kDaysPer400Years || v <= -kDaysPer400Years)) {
            Wide cycles = v / kDaysPer400Years;
            if (year >= 1 && year + 400 * cycles < 1) cycles = -((year - 1) / 400);
            if (year <= 0 && year + 400 * cycles > 0) cycles = (-year) / 400;
            if (cycles != 0) {
                year += 400 * cycles;
                v -= cycles * kDaysPer400Years;
                if (v == 0) break;
            }
        }
        first = false;
        const int dim = DaysInContinuousMonth(static_cast<std::int64_t>(year), mon);
        if (v > 0) {
            if (day + v <= dim) {
                day = static_cast<int>(day + v);
                break;
            }
            v -= dim + 1 - day;
            day = 1;
            if (++mon > 12) {
                mon = 1;
                ++year;
            }
        } else {
            if (day - 1 >= -v) {
                day = static_cast<int>(day + v);
                break;
            }
            v += day;
            if (--mon < 1) {
                mon = 12;
                --year;
            }
            day = DaysInContinuousMonth(static_cast<std::int64_t>(year), mon);
        }
    }
    if (hasYear) {
        const Wide written = year <= 0 ? year - 1 : year;
        if (written < kMinYear || written > kMaxYear)
            throw CBvInvalidValueException(
                FormatString(BV_T("The duration [%s] added to [%s] leaves the years %d to %d"),
                             span.ToString().c_str(), ToString().c_str(), kMinYear, kMaxYear));
        m_year = static_cast<std::int16_t>(written);
    } else {
        // A kind without a year keeps the year of its dateTime, which it never shows.
        m_year = static_cast<std::int16_t>(year);
    }
    m_month = static_cast<std::uint8_t>(mon);
    m_day = static_cast<std::uint8_t>(day);
    m_hour = hour;
    m_minute = minute;
    m_second = second;
    m_milli = milli;
    m_micro = micro;
    m_nano = nano;
}

CDateTime CDateTime::StartingDateTime() const {
    CDateTime start(*this);
    const DTType type = m_type;
    if (type == DTType::yearZero || type == DTType::dateTime) return start;  // fields as they are
    if (!DateTimeUsesYear(type)) start.m_year = 1972;
    if (!DateTimeUsesMonth(type)) start.m_month = type == DTType::gDay || type == DTType::time ? 12 : 1;
    if (!DateTimeUsesDay(type)) start.m_day = type == DTType::time ? 31 : 1;
    if (!DateTimeUsesClock(type)) {
        start.m_hour = start.m_minute = start.m_second = 0;
        start.m_milli = start.m_micro = start.m_nano = 0;
    }
    return start;
}

CDateTime CDateTime::operator+(const CDateTimeSpan& span) const {
    CDateTime result(*this);
    result.AddDateTimeSpan(span);
    return result;
}

CDateTime& CDateTime::operator+=(const CDateTimeSpan& span) {
    AddDateTimeSpan(span);
    return *this;
}

CDateTime CDateTime::operator-(const CDateTimeSpan& span) const {
    CDateTime result(*this);
    result -= span;
    return result;
}

CDateTime& CDateTime::operator-=(const CDateTimeSpan& span) {
    // Subtracting a negative duration moves forward.
    CDateTimeSpan negated(span);
    negated.Negate();
    AddDateTimeSpan(negated);
    return *this;
}

namespace {

// Days from 0001-01-01 (day 0) to the date, on the proleptic Gregorian calendar with the
// astronomical year (0 is 1 BCE).
Wide DaysFromCivil(Wide year, int month, int day) {
    const Wide y = month <= 2 ? year - 1 : year;
    const Wide era = FQuotient(y, 400);
    const Wide yoe = y - era * 400;                                    // [0, 399]
    const int mp = (month + 9) % 12;                                   // March is 0
    const Wide doy = (153 * mp + 2) / 5 + day - 1;                     // [0, 365]
    const Wide doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    return era * kDaysPer400Years + doe - 306;                         // 0001-01-01 is 0
}

}  // namespace

CDateTimeSpan CDateTime::operator-(const CDateTime& other) const {
    if (m_type == DTType::yearZero || m_type != other.m_type)
        throw CBvInvalidValueException(FormatString(
            BV_T("The %s [%s] can not be subtracted from the %s [%s]: only values of one kind have a difference"),
            other.GetTypeAsString().c_str(), other.ToString().c_str(), GetTypeAsString().c_str(), ToString().c_str()));
    if (m_bUTC != other.m_bUTC)
        throw CBvInvalidValueException(
            FormatString(BV_T("The difference of [%s] and [%s] is indeterminate: only one of them has a time zone"),
                         ToString().c_str(), other.ToString().c_str()));
    // Each value as the dateTime it stands for, moved to UTC, counted in nanoseconds.
    const auto instant = [](const CDateTime& value) {
        CDateTime start = value.StartingDateTime();
        if (start.m_bTimeZone) start = start.GetNormalized();
        const Wide days = DaysFromCivil(YearToContinuous(start.m_year), start.m_month, start.m_day);
        const Wide seconds = ((days * 24 + start.m_hour) * 60 + start.m_minute) * 60 + start.m_second;
        return ((seconds * 1000 + start.m_milli) * 1000 + start.m_micro) * 1000 + start.m_nano;
    };
    Wide difference = instant(*this) - instant(other);
    const bool negative = difference < 0;
    if (negative) difference = -difference;
    const Wide nanosPerSecond = 1000000000;
    const Wide totalSeconds = difference / nanosPerSecond;
    const Wide fraction = difference % nanosPerSecond;
    CDateTimeSpan span(0, 0, static_cast<std::uint32_t>(totalSeconds / 86400),
                       static_cast<std::uint32_t>(totalSeconds % 86400 / 3600),
                       static_cast<std::uint32_t>(totalSeconds % 3600 / 60),
                       static_cast<std::uint32_t>(totalSeconds % 60));
    span.SetMilliSeconds(static_cast<std::uint16_t>(fraction / 1000000));
    span.SetMicroSeconds(static_cast<std::uint16_t>(fraction / 1000 % 1000));
    span.SetNanoSeconds(static_cast<std::uint16_t>(fraction % 1000));
    if (negative) span.Negate();
    return span;
}

std::uint16_t CDateTime::GetDayOfYear() const {
    if (m_type != DTType::dateTime && m_type != DTType::date)
        throw CBvInvalidStateException(FormatString(BV_T("Failed to GetDayOfYear. Invalid Date Type: %s."),
                                                    GetTypeAsString().c_str()));
    // A value of the kind that holds no date yet (month 0), or one whose setter failed,
    // has no month of the table: no days are counted before it.
    const bool knownMonth = m_month >= 1 && m_month <= 12;
    int days = (knownMonth ? kDaysBeforeMonth[m_month - 1] : 0) + m_day;
    if (knownMonth && m_month > 2 && IsLeapYear(m_year)) ++days;
    return static_cast<std::uint16_t>(days);
}

std::uint8_t CDateTime::GetDayOfWeek() const {
    if (m_type != DTType::dateTime && m_type != DTType::date)
        throw CBvInvalidStateException(FormatString(BV_T("Failed to GetDayOfWeek. Invalid Date Type: %s."),
                                                    GetTypeAsString().c_str()));
    // Zeller's congruence on the proleptic Gregorian calendar (0 is Saturday); the year is
    // moved into positive numbers by whole 400-year cycles, which keep the weekday.
    std::int64_t y = m_year + 400 * 90;
    int m = m_month;
    if (m < 3) {
        m += 12;
        --y;
    }
    const std::int64_t h = (m_day + (13 * (m + 1)) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
    return static_cast<std::uint8_t>((h + 6) % 7 + 1);
}

}  // namespace BvXmlLib5
