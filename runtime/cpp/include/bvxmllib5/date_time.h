// CDateTime: the value type of the eight XML Schema date and time types.
#ifndef BVXMLLIB5_DATE_TIME_H
#define BVXMLLIB5_DATE_TIME_H

#include <cstdint>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/date_time_span.h"
#include "bvxmllib5/date_time_types.h"

namespace BvXmlLib5 {

/// A dateTime, date, time, gYear, gYearMonth, gMonth, gMonthDay or gDay, with fractions
/// down to nanoseconds and an optional time zone. A plain value. Fields the kind does not
/// use hold 0 after parsing and the setters. Failures throw CBvInvalidValueException
/// (bad values) or CBvInvalidStateException (a getter or setter of another kind).
class BVXML_API CDateTime {
public:
    /// The empty value (kind yearZero).
    CDateTime();
    /// The empty value with `type` set.
    explicit CDateTime(DTType type);
    /// ParseXSDDateTime of the text; failures propagate.
    explicit CDateTime(const BvChar* text);
    // The constructors from numbers and platform values never throw for bad input: they
    // leave the empty value instead.
    CDateTime(std::int16_t year, std::uint8_t month, std::uint8_t day);
    CDateTime(std::int16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
              std::uint8_t minute, std::uint8_t second);
    CDateTime(std::int16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
              std::uint8_t minute, std::uint8_t second, std::uint16_t milli, std::uint16_t micro,
              std::uint16_t nano);
    explicit CDateTime(const BvTimeValue& time);
    explicit CDateTime(const SYSTEMTIME& time);
    explicit CDateTime(const FILETIME& time);
    CDateTime(const CDateTime& other) = default;

    CDateTime& operator=(const CDateTime& other) = default;
    /// A dateTime without zone and fractions from the time value taken as UTC.
    CDateTime& operator=(const BvTimeValue& time);
    /// A dateTime without zone, with milliseconds; the day of the week is ignored.
    CDateTime& operator=(const SYSTEMTIME& time);
    /// As the SYSTEMTIME of the file time (UTC).
    CDateTime& operator=(const FILETIME& time);

    /// The current local date and time as a dateTime without zone, with milliseconds.
    static CDateTime GetTickCount();

    DTType GetType() const { return m_type; }
    /// The XML Schema name of the kind ("dateTime", "gMonthDay", ...).
    BvString GetTypeAsString() const;
    /// The name of `type`; empty for a number outside the enumeration.
    static BvString GetTypeAsString(DTType type);

    /// The lexical form of the kind (format "s").
    BvString ToString() const;
    /// Format "s": the lexical form; null, "" and "G": the empty text; any other format
    /// "Unknown Format: " and the format. The empty value gives "Invalid Year Zero".
    BvString ToString(const BvChar* format) const;

    /// Reads CCYY-MM-DDThh:mm:ss[.fffffffff][zone].
    void ParseXSDDateTime(const BvChar* text);
    /// Reads any of the forms of date, gYear, gYearMonth, gMonth, gMonthDay and gDay; the
    /// kind follows the form.
    void ParseXSDDate(const BvChar* text);
    /// Reads hh:mm:ss[.fffffffff][zone].
    void ParseXSDTime(const BvChar* text);

    std::int16_t GetYear() const;
    std::uint8_t GetMonth() const;
    std::uint8_t GetDay() const;
    std::uint8_t GetHour() const;
    std::uint8_t GetMinute() const;
    std::uint8_t GetSecond() const;
    std::uint16_t GetMilliSecond() const;
    std::uint16_t GetMicroSecond() const;
    std::uint16_t GetNanoSecond() const;
    /// Seconds with the fractions as a double.
    double GetRealSecond() const;

    /// The value carries a zone: "Z" or an offset.
    bool IsUTC() const { return m_bUTC; }
    /// The value carries an explicit offset.
    bool HasTimeZone() const { return m_bTimeZone; }
    /// The hours of the offset, negative for an offset west of UTC.
    std::int16_t GetZoneHour() const;
    /// The minutes of the offset (never negative).
    std::uint8_t GetZoneMinute() const;
    /// The offset lies west of UTC; also true for -00:30, whose zone hour is 0.
    bool IsZoneNegative() const;

    void SetDateTime(std::int16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
                     std::uint8_t minute, std::uint8_t second);
    void SetDateTime(std::int16_t year, std::uint8_t month, std::uint8_t day, std::uint8_t hour,
                     std::uint8_t minute, std::uint8_t second, std::uint16_t milli,
                     std::uint16_t micro, std::uint16_t nano);
    void SetDate(std::int16_t year, std::uint8_t month, std::uint8_t day);
    void SetTime(std::uint8_t hour, std::uint8_t minute, std::uint8_t second);
    void SetTime(std::uint8_t hour, std::uint8_t minute, std::uint8_t second, std::uint16_t milli,
                 std::uint16_t micro, std::uint16_t nano);
    /// A time of only fractions: hour, minute and second 0.
    void SetFracTime(std::uint16_t milli, std::uint16_t micro, std::uint16_t nano);
    void SetGYear(std::int16_t year);
    void SetGYearMonth(std::int16_t year, std::uint8_t month);
    void SetGMonth(std::uint8_t month);
    void SetGMonthDay(std::uint8_t month, std::uint8_t day);
    void SetGDay(std::uint8_t day);
    /// Copies `source` (zone included) as a value of kind `type`, as far as the source has
    /// the fields that kind needs; no validation.
    void SetDateTime(const CDateTime& source, DTType type);

    /// An offset of `hour` (-23 to 23, its sign that of the offset) and `minute` (0 to 59).
    void SetTimeZone(std::int16_t hour, std::uint8_t minute);
    /// The "Z" zone.
    void SetUTC();

    /// Order of XML Schema Part 2, 3.2.7.4.
    DTCompareResult CompareTo(const CDateTime& other) const;
    bool operator==(const CDateTime& other) const { return CompareTo(other) == DTCompareResult::equal; }
    bool operator!=(const CDateTime& other) const { return CompareTo(other) != DTCompareResult::equal; }
    bool operator<(const CDateTime& other) const { return CompareTo(other) == DTCompareResult::lessThan; }
    bool operator<=(const CDateTime& other) const;
    bool operator>(const CDateTime& other) const { return CompareTo(other) == DTCompareResult::greaterThan; }
    bool operator>=(const CDateTime& other) const;

    /// A copy moved to UTC (zone +00:00); a value with "Z" or no zone is returned as it is.
    CDateTime GetNormalized() const;
    /// Adds a duration by XML Schema Part 2, Appendix E (the day is clamped to its month), to
    /// the dateTime the value stands for: a gYear is its first instant, a gYearMonth the first
    /// of its month, and the kinds without a year are placed on the reference year 1972
    /// (time on 1972-12-31, gDay in December, gMonth on the first). The kind keeps its zone.
    CDateTime operator+(const CDateTimeSpan& span) const;
    CDateTime& operator+=(const CDateTimeSpan& span);
    /// Adds the duration with its sign flipped.
    CDateTime operator-(const CDateTimeSpan& span) const;
    CDateTime& operator-=(const CDateTimeSpan& span);
    /// The exact difference as days, hours, minutes and seconds (negative when `other` is
    /// later), of the dateTimes the values stand for, moved to UTC. Throws
    /// CBvInvalidValueException for values of two kinds, or when only one has a zone.
    CDateTimeSpan operator-(const CDateTime& other) const;

    /// 1 to 366; dateTime and date only.
    std::uint16_t GetDayOfYear() const;
    /// 1 for Sunday to 7 for Saturday; dateTime and date only.
    std::uint8_t GetDayOfWeek() const;
    /// Seconds since 1970-01-01T00:00:00Z of the normalised value; dateTime and date only
    /// (a date counts from midnight, no zone counts as UTC, fractions are dropped).
    BvTimeValue GetTime() const;
    /// The fields of a dateTime; the zone is ignored.
    SYSTEMTIME GetAsSystemTime() const;

    static bool IsLeapYear(std::int32_t year);

protected:
    void Clear();
    void SetDateTime(DTType type, std::int16_t year, std::uint8_t month, std::uint8_t day,
                     std::uint8_t hour, std::uint8_t minute, std::uint8_t second,
                     std::uint16_t milli, std::uint16_t micro, std::uint16_t nano);
    bool CheckConversion(DTType from, DTType to) const;
    void Validate() const;
    void SetXSDDate(const BvString& text);
    void SetXSDTime(const BvString& text);
    void SetZone(const BvString& text);
    void AddDateTimeSpan(const CDateTimeSpan& span);
    static DTCompareResult CompareFields(const CDateTime& a, const CDateTime& b);

private:
    void SetZoneFields(bool negative, std::uint16_t hour, std::uint8_t minute);
    // A copy in which the fields that the kind does not use are 0, as parsing leaves them.
    CDateTime WithFieldsOfKind() const;
    // A copy holding the dateTime the value stands for: the fields its kind does not show
    // set to the first instant of its year or month, or to its place on 1972-12-31.
    CDateTime StartingDateTime() const;

    DTType m_type;
    std::int16_t m_year;
    std::uint8_t m_month;
    std::uint8_t m_day;
    std::uint8_t m_hour;
    std::uint8_t m_minute;
    std::uint8_t m_second;
    std::uint16_t m_milli;
    std::uint16_t m_micro;
    std::uint16_t m_nano;
    bool m_bUTC;
    bool m_bTimeZone;
    std::int16_t m_zoneHour;
    std::uint8_t m_zoneMinute;
    // The sign of the whole offset, kept apart so that -00:30 stays west of UTC.
    bool m_bZoneNegative;
};

}  // namespace BvXmlLib5

#endif
