// CDateTimeSpan: the value type of xs:duration.
#ifndef BVXMLLIB5_DATE_TIME_SPAN_H
#define BVXMLLIB5_DATE_TIME_SPAN_H

#include <cstdint>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/date_time_types.h"

namespace BvXmlLib5 {

/// A duration: a sign and separate counts of years, months, days, hours, minutes, seconds
/// and fractions of a second. The counts are never carried into each other (90 minutes
/// stay 90 minutes). A plain value.
class BVXML_API CDateTimeSpan {
public:
    /// The zero duration.
    CDateTimeSpan();
    CDateTimeSpan(const CDateTimeSpan& other) = default;
    CDateTimeSpan(std::uint32_t hours, std::uint64_t minutes, std::uint64_t seconds);
    CDateTimeSpan(std::uint16_t years, std::uint32_t months, std::uint32_t days, std::uint32_t hours,
                  std::uint64_t minutes, std::uint64_t seconds);
    CDateTimeSpan(std::uint16_t years, std::uint32_t months, std::uint32_t days, std::uint32_t hours,
                  std::uint64_t minutes, std::uint64_t seconds, std::uint16_t milliseconds,
                  std::uint16_t microseconds, std::uint16_t nanoseconds);
    CDateTimeSpan& operator=(const CDateTimeSpan& other) = default;

    /// Each empties the value (positive) and stores the counts given; the others stay 0.
    void SetDateTimeSpan(std::uint32_t hours, std::uint64_t minutes, std::uint64_t seconds);
    void SetDateTimeSpan(std::uint16_t years, std::uint32_t months, std::uint32_t days,
                         std::uint32_t hours, std::uint64_t minutes, std::uint64_t seconds);
    void SetDateTimeSpan(std::uint16_t years, std::uint32_t months, std::uint32_t days,
                         std::uint32_t hours, std::uint64_t minutes, std::uint64_t seconds,
                         std::uint16_t milliseconds, std::uint16_t microseconds,
                         std::uint16_t nanoseconds);

    std::uint16_t GetYears() const { return m_years; }
    std::uint32_t GetMonths() const { return m_months; }
    std::uint32_t GetDays() const { return m_days; }
    std::uint32_t GetHours() const { return m_hours; }
    std::uint64_t GetMinutes() const { return m_minutes; }
    std::uint64_t GetSeconds() const { return m_seconds; }
    std::uint16_t GetMilliSeconds() const { return m_milliseconds; }
    std::uint16_t GetMicroSeconds() const { return m_microseconds; }
    std::uint16_t GetNanoSeconds() const { return m_nanoseconds; }
    // The setters store without a check and keep the sign.
    void SetYears(std::uint16_t value) { m_years = value; }
    void SetMonths(std::uint32_t value) { m_months = value; }
    void SetDays(std::uint32_t value) { m_days = value; }
    void SetHours(std::uint32_t value) { m_hours = value; }
    void SetMinutes(std::uint64_t value) { m_minutes = value; }
    void SetSeconds(std::uint64_t value) { m_seconds = value; }
    void SetMilliSeconds(std::uint16_t value) { m_milliseconds = value; }
    void SetMicroSeconds(std::uint16_t value) { m_microseconds = value; }
    void SetNanoSeconds(std::uint16_t value) { m_nanoseconds = value; }

    bool IsNegative() const { return m_negative; }
    /// Flips the sign.
    void Negate() { m_negative = !m_negative; }
    /// A copy with the sign set, whatever the sign of this value.
    CDateTimeSpan GetAsNegative() const;

    /// The lexical form [-]PnYnMnDTnHnMnS; the zero duration is "PT0S".
    BvString ToString() const;
    /// Reads the lexical form; throws CBvInvalidValueException (the value then holds what
    /// was read before the failure).
    void ParseXSDDuration(const BvChar* text);

    /// Order of XML Schema Part 2, 3.2.6.2: both durations added to four reference
    /// dateTimes must order the same way, else the result is indeterminate.
    DTCompareResult CompareTo(const CDateTimeSpan& other) const;
    bool operator==(const CDateTimeSpan& other) const { return CompareTo(other) == DTCompareResult::equal; }
    bool operator!=(const CDateTimeSpan& other) const { return CompareTo(other) != DTCompareResult::equal; }
    bool operator<(const CDateTimeSpan& other) const { return CompareTo(other) == DTCompareResult::lessThan; }
    bool operator>(const CDateTimeSpan& other) const { return CompareTo(other) == DTCompareResult::greaterThan; }

protected:
    void Clear();

private:
    std::uint16_t m_years;
    std::uint32_t m_months;
    std::uint32_t m_days;
    std::uint32_t m_hours;
    std::uint64_t m_minutes;
    std::uint64_t m_seconds;
    std::uint16_t m_milliseconds;
    std::uint16_t m_microseconds;
    std::uint16_t m_nanoseconds;
    bool m_negative;
};

}  // namespace BvXmlLib5

#endif
