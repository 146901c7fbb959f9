// DateTime: the COM runtime's value of the eight XML Schema date and time kinds (dateTime,
// date, time, gYear, gYearMonth, gMonth, gMonthDay, gDay), with an optional zone and
// fractional seconds down to the nanosecond. Creatable as "BvXmlComLib5.DateTime".
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"

namespace BvXmlComLib5 {

enum DTType : int32_t {
    DTType_yearZero = 0,
    DTType_dateTime = 1,
    DTType_date = 2,
    DTType_gYearMonth = 3,
    DTType_gYear = 4,
    DTType_time = 5,
    DTType_gDay = 6,
    DTType_gMonth = 7,
    DTType_gMonthDay = 8,
};

enum DTCompareResult : int32_t {
    DTCompareResult_equal = 0,
    DTCompareResult_lessThan = 1,
    DTCompareResult_greaterThan = 2,
    DTCompareResult_indeterminate = 3,
};

// The XML Schema name of a kind ("gMonthDay"); empty for a number that is no kind.
std::string DTTypeName(int32_t kind);

class DateTimeSpan;

class DateTime : public bv::com::DispatchImpl<DateTime> {
public:
    using Ptr = bv::com::Ptr<DateTime>;
    using SpanPtr = bv::com::Ptr<DateTimeSpan>;

    void Init(DTType dt);
    DTType dateType() const { return kind_; }
    bv::com::Date VBDate() const;

    int32_t Year() const;
    bool IsYearValid() const;
    uint8_t Month() const;
    bool IsMonthValid() const;
    uint8_t Day() const;
    bool IsDayValid() const;
    uint8_t Hour() const;
    bool IsHourValid() const;
    uint8_t Minute() const;
    bool IsMinuteValid() const;
    uint8_t Second() const;
    bool IsSecondValid() const;
    double RealSecond() const;
    int32_t MilliSecond() const;
    bool IsMilliSecondValid() const;
    int32_t MicroSecond() const;
    int32_t NanoSecond() const;
    bool IsNanoSecondValid() const;
    uint8_t DayOfWeek() const;
    int32_t DayOfYear() const;
    bool IsUTC() const { return isUtc_; }
    bool HasTimeZone() const { return hasTimeZone_; }
    int32_t zoneHour() const;
    int32_t ZoneMinute() const;
    // A zone west of Greenwich, also one under an hour (-00:30), whose hour reads 0.
    bool IsZoneNegative() const { return zoneNegative_; }

    Ptr Clone() const;
    bool Equals(const Ptr& rhs) const;
    void SetDateTimeWithType(const Ptr& dt, DTType t);
    void SetDateTime(int32_t iYear, uint8_t iMonth, uint8_t iDay, uint8_t iHour, uint8_t iMinute, uint8_t iSecond);
    void SetDateTimeEx(int32_t iYear, uint8_t iMonth, uint8_t iDay, uint8_t iHour, uint8_t iMinute,
                       uint8_t iSecond, int32_t iMilli, int32_t iMicro, int32_t iNano);
    void SetGYear(int32_t iYear);
    void SetGYearMonth(int32_t iYear, uint8_t iMonth);
    void SetGMonth(uint8_t iMonth);
    void SetGMonthDay(uint8_t iMonth, uint8_t iDay);
    void SetGDay(uint8_t iDay);
    void SetDate(int32_t iYear, uint8_t iMonth, uint8_t iDay);
    void SetTime(uint8_t iHour, uint8_t iMin, uint8_t iSec);
    void SetTimeEx(uint8_t iHour, uint8_t iMin, uint8_t iSec, int32_t iMilli, int32_t iMicro, int32_t iNano);
    void SetFracTime(int32_t iMilli, int32_t iMicro, int32_t iNano);
    void SetFromDateTime(bv::com::Date dt);
    void SetTimeZone(int32_t iHour, int32_t iMinute);
    void SetUTC();
    void ParseXSDDateTime(const std::string& xsdDateTime);
    void ParseXSDDate(const std::string& xsdDate);
    void ParseXSDTime(const std::string& xsdTime);
    DTCompareResult CompareTo(const Ptr& rhs) const;
    DTCompareResult CompareWith(const DateTime& rhs) const;
    std::string ToString(const std::string& formatString = "s") const;
    void SetXSDDate(const std::string& xsdDate);
    void SetZone(const std::string& xsdZone);
    void Validate() const;
    Ptr SubDateTimeSpan(const SpanPtr& timespan) const;
    Ptr AddDateTimeSpan(const SpanPtr& timespan) const;
    void Clear();
    uint8_t IntMinute() const { return minute_; }
    void SetIntMinute(uint8_t v) { minute_ = v; }

    // Inside the runtime only (also the value additions of the duration's order).
    DateTime Added(const DateTimeSpan& span, bool negate) const;
    void SetXSDTime(const std::string& xsdTime);
    void SetDateTimeInt(DTType kind, int32_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute,
                        uint8_t second, int32_t milli, int32_t micro, int32_t nano);
    static bool CanConvert(int32_t source, int32_t target);
    static bool IsLeapYear(int64_t year);

    static const bv::com::DispatchTable<DateTime>& Table();

private:
    bool HasDate() const { return kind_ == DTType_dateTime || kind_ == DTType_date; }
    bool HasTime() const;
    void SetZoneFields(bool negative, int32_t hour, int32_t minute);
    DateTime ToUTC() const;
    void CopyFrom(const DateTime& o);
    int64_t DaysFromEpoch() const;  // of year, month, day (1970-01-01 is 0)

    DTType kind_ = DTType_yearZero;
    int16_t flag_ = 0;  // copied by Clone and SetDateTimeWithType, read by no member
    int32_t year_ = 0;
    uint8_t month_ = 0, day_ = 0, hour_ = 0, minute_ = 0, second_ = 0;
    int32_t milli_ = 0, micro_ = 0, nano_ = 0;
    bool isUtc_ = false;
    bool hasTimeZone_ = false;
    bool zoneNegative_ = false;
    int32_t zoneHour_ = 0;
    int32_t zoneMinute_ = 0;
};

}  // namespace BvXmlComLib5
