// DateTimeSpan: the COM runtime's value of the XML Schema duration: nine fields meant to be
// non-negative and one sign for the whole. Creatable as "BvXmlComLib5.DateTimeSpan".
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/values/date_time.h"

namespace BvXmlComLib5 {

class DateTimeSpan : public bv::com::DispatchImpl<DateTimeSpan> {
public:
    using Ptr = bv::com::Ptr<DateTimeSpan>;

    bool IsNegative() const { return negative_; }
    int32_t Years() const { return years_; }
    int32_t Months() const { return months_; }
    int32_t Days() const { return days_; }
    int32_t Hours() const { return hours_; }
    int32_t Minutes() const { return minutes_; }
    int32_t Seconds() const { return seconds_; }
    int32_t MilliSeconds() const { return millis_; }
    int32_t MicroSeconds() const { return micros_; }
    int32_t NanoSeconds() const { return nanos_; }
    void Negate() { negative_ = !negative_; }
    void SetYears(int32_t v) { years_ = v; }
    void SetMonths(int32_t v) { months_ = v; }
    void SetDays(int32_t v) { days_ = v; }
    void SetHours(int32_t v) { hours_ = v; }
    void SetMinutes(int32_t v) { minutes_ = v; }
    void SetSeconds(int32_t v) { seconds_ = v; }
    void SetMilliSeconds(int32_t v) { millis_ = v; }
    void SetMicroSeconds(int32_t v) { micros_ = v; }
    void SetNanoSeconds(int32_t v) { nanos_ = v; }
    bv::com::Variant SetSign(bool newSign);
    Ptr Clone() const;
    void SetDateTimeSpan(int32_t iYears, int32_t iMonths, int32_t iDays, int32_t iHours, int32_t iMinutes,
                         int32_t iSeconds, int32_t iMillis, int32_t iMicros, int32_t iNanos);
    std::string ToString() const;
    void ParseXSDDuration(const std::string& xsdDuration);
    void Clear();
    bool Equals(const Ptr& rhs) const;
    void Normalize();

    // Inside the runtime only: the order of XML Schema's duration, taken at four reference
    // dateTimes (1696-09-01, 1697-02-01, 1903-03-01, 1903-07-01 at 00:00:00Z).
    DTCompareResult CompareTo(const DateTimeSpan& rhs) const;

    static const bv::com::DispatchTable<DateTimeSpan>& Table();

private:
    int32_t years_ = 0, months_ = 0, days_ = 0, hours_ = 0, minutes_ = 0, seconds_ = 0;
    int32_t millis_ = 0, micros_ = 0, nanos_ = 0;
    bool negative_ = false;
};

}  // namespace BvXmlComLib5
