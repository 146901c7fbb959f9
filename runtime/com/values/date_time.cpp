/*
 * Holds one date or time value as separate calendar, clock, fraction and zone fields plus a kind
 * that decides which of those fields count. Text parsers and typed setters fill the fields and
 * then call Validate, so a value that passes has zeros in the fields its kind lacks. The getters
 * and the OLE date conversion test the kind first and raise 104 when it lacks what they need.
 * Comparison first shifts zoned values to UTC, using the same addition that serves the public add
 * and subtract methods. Both work on copies, so the operands stay unchanged. The calendar rules
 * themselves come from CppValues.
 */
#include "runtime/com/values/date_time.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/com/date_text.h"
#include "platform/com/hresult.h"
#include "platform/com/ole_date.h"
#include "runtime/com/values/cpp_values.h"
#include "runtime/com/values/date_time_span.h"
#include "runtime/com/values/general.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

using General::FloorDiv;
using General::FloorMod;
using General::FractionDigits;
using General::ZeroPad;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The bounds test lets callers pass positions past the end of a short text and get false. The
// parsers rely on it before they call Two or Four, which index without a check.
bool Digits(const std::string& s, std::initializer_list<size_t> at) {
    for (size_t i : at)
        if (i >= s.size() || !IsDigit(s[i])) return false;
    return true;
}
// Needs two digits at `at`, checked beforehand: "07" gives 0 * 10 + 7 = 7.
int Two(const std::string& s, size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); }
int Four(const std::string& s, size_t at) { return Two(s, at) * 100 + Two(s, at + 2); }

// The int64_t parameter widens the uint8_t fields, so month 13 appears in a message as the number
// 13 and not as a character.
std::string N(int64_t v) { return std::to_string(v); }

using CppValues::MonthLength;

// Narrows a computed year back to the width of its field, raising Overflow instead of wrapping.
int32_t Checked32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        bv::com::ThrowVbError(bv::com::vb::Overflow);
    return static_cast<int32_t>(v);
}

// Raised for a null object argument, before it is dereferenced.
[[noreturn]] void MissingObject() { bv::com::ThrowVbError(bv::com::vb::ObjectVariableNotSet); }

}  // namespace

std::string DTTypeName(int32_t kind) { return CppValues::KindName(kind); }

bool DateTime::IsLeapYear(int64_t year) { return CppValues::IsLeapYear(year); }

const bv::com::DispatchTable<DateTime>& DateTime::Table() {
    using bv::com::Variant;
    // Built on the first call and then shared, being a function-local static. A caller that leaves
    // out the format of ToString gets "s", the only format that yields the XML text.
    static const bv::com::DispatchTable<DateTime> t =
        bv::com::DispatchTable<DateTime>("DateTime")
            .Method("Init", &DateTime::Init)
            .Get("dateType", &DateTime::dateType)
            .Get("VBDate", &DateTime::VBDate)
            .Get("Year", &DateTime::Year)
            .Get("IsYearValid", &DateTime::IsYearValid)
            .Get("Month", &DateTime::Month)
            .Get("IsMonthValid", &DateTime::IsMonthValid)
            .Get("Day", &DateTime::Day)
            .Get("IsDayValid", &DateTime::IsDayValid)
            .Get("Hour", &DateTime::Hour)
            .Get("IsHourValid", &DateTime::IsHourValid)
            .Get("Minute", &DateTime::Minute)
            .Get("IsMinuteValid", &DateTime::IsMinuteValid)
            .Get("Second", &DateTime::Second)
            .Get("IsSecondValid", &DateTime::IsSecondValid)
            .Get("RealSecond", &DateTime::RealSecond)
            .Get("MilliSecond", &DateTime::MilliSecond)
            .Get("IsMilliSecondValid", &DateTime::IsMilliSecondValid)
            .Get("MicroSecond", &DateTime::MicroSecond)
            .Get("NanoSecond", &DateTime::NanoSecond)
            .Get("IsNanoSecondValid", &DateTime::IsNanoSecondValid)
            .Get("DayOfWeek", &DateTime::DayOfWeek)
            .Get("DayOfYear", &DateTime::DayOfYear)
            .Get("IsUTC", &DateTime::IsUTC)
            .Get("HasTimeZone", &DateTime::HasTimeZone)
            .Get("zoneHour", &DateTime::zoneHour)
            .Get("ZoneMinute", &DateTime::ZoneMinute)
            .Method("Clone", &DateTime::Clone)
            .Method("Equals", &DateTime::Equals)
            .Method("SetDateTimeWithType", &DateTime::SetDateTimeWithType)
            .Method("SetDateTime", &DateTime::SetDateTime)
            .Method("SetDateTimeEx", &DateTime::SetDateTimeEx)
            .Method("SetGYear", &DateTime::SetGYear)
            .Method("SetGYearMonth", &DateTime::SetGYearMonth)
            .Method("SetGMonth", &DateTime::SetGMonth)
            .Method("SetGMonthDay", &DateTime::SetGMonthDay)
            .Method("SetGDay", &DateTime::SetGDay)
            .Method("SetDate", &DateTime::SetDate)
            .Method("SetTime", &DateTime::SetTime)
            .Method("SetTimeEx", &DateTime::SetTimeEx)
            .Method("SetFracTime", &DateTime::SetFracTime)
            .Method("SetFromDateTime", &DateTime::SetFromDateTime)
            .Method("SetTimeZone", &DateTime::SetTimeZone)
            .Method("SetUTC", &DateTime::SetUTC)
            .Method("ParseXSDDateTime", &DateTime::ParseXSDDateTime)
            .Method("ParseXSDDate", &DateTime::ParseXSDDate)
            .Method("ParseXSDTime", &DateTime::ParseXSDTime)
            .Method("CompareTo", &DateTime::CompareTo)
            .Method("ToString", &DateTime::ToString, bv::com::Defaults{Variant(std::string("s"))})
            .Method("SetXSDDate", &DateTime::SetXSDDate)
            .Method("SetZone", &DateTime::SetZone)
            .Method("Validate", &DateTime::Validate)
            .Method("SubDateTimeSpan", &DateTime::SubDateTimeSpan)
            .Method("AddDateTimeSpan", &DateTime::AddDateTimeSpan)
            .Method("Clear", &DateTime::Clear)
            .Get("IntMinute", &DateTime::IntMinute)
            .Put("IntMinute", &DateTime::SetIntMinute);
    return t;
}

// Kind yearZero marks an object that holds no value yet: Validate refuses it, and SetDateTimeInt
// lets it take on another kind. The parsers need the zeros set here, because SetXSDTime adds
// fraction digits onto the existing groups.
void DateTime::Clear() {
    kind_ = DTType_yearZero;
    flag_ = 0;
    year_ = 0;
    month_ = day_ = hour_ = minute_ = second_ = 0;
    milli_ = micro_ = nano_ = 0;
    isUtc_ = hasTimeZone_ = zoneNegative_ = false;
    zoneHour_ = zoneMinute_ = 0;
}

// Fixes the kind before there is a value. From then on the typed setters accept only that kind,
// and SetFromDateTime uses it to choose the fields to take. Nothing is validated here, so Init
// with a date kind leaves month and day at 0.
void DateTime::Init(DTType dt) {
    Clear();
    kind_ = dt;
}

// ---- which fields a kind has ------------------------------------------------------------

bool DateTime::HasTime() const { return CppValues::KindHasClock(kind_); }
// These tests ask whether the kind has the field at all, not whether its current number is in
// range; Validate checks the range.
bool DateTime::IsYearValid() const { return CppValues::KindHasYear(kind_); }
bool DateTime::IsMonthValid() const { return CppValues::KindHasMonth(kind_); }
bool DateTime::IsDayValid() const { return CppValues::KindHasDay(kind_); }
bool DateTime::IsHourValid() const { return HasTime(); }
bool DateTime::IsMinuteValid() const { return HasTime(); }
bool DateTime::IsSecondValid() const { return HasTime(); }
bool DateTime::IsMilliSecondValid() const { return HasTime(); }
bool DateTime::IsNanoSecondValid() const { return HasTime(); }

namespace {
// Appends the name of the actual kind to the message, so `text` has to end ready for it.
[[noreturn]] void WrongKind(const char* source, const char* text, int32_t kind) {
    Raise(104, source, std::string(text) + DTTypeName(kind));
}
}  // namespace

// Raises instead of returning the stored 0, so a caller can't take the unused field of a gMonth
// for a year. The getters below follow the same pattern with their own kind test.
int32_t DateTime::Year() const {
    if (!IsYearValid()) WrongKind("Year", "Failed to GetYear. Invalid Date Type: ", kind_);
    return year_;
}
uint8_t DateTime::Month() const {
    if (!IsMonthValid()) WrongKind("Month", "Failed to GetMonth. Invalid Date Type:  ", kind_);
    return month_;
}
uint8_t DateTime::Day() const {
    if (!IsDayValid()) WrongKind("Day", "Failed to GetDay. Invalid Date Type:  ", kind_);
    return day_;
}
uint8_t DateTime::Hour() const {
    if (!IsHourValid()) WrongKind("Hour", "Failed to GetHour. Invalid Date Type:  ", kind_);
    return hour_;
}
uint8_t DateTime::Minute() const {
    if (!IsMinuteValid()) WrongKind("Minute", "Failed to GetMinute. Invalid Date Type:  ", kind_);
    return minute_;
}
uint8_t DateTime::Second() const {
    if (!IsSecondValid()) WrongKind("Second", "Failed to GetSecond. Invalid Date Type:  ", kind_);
    return second_;
}
// Joins the three fraction groups to the second: 5 s with 250 milli, 0 micro and 0 nano gives
// 5.25. The sum is a rounded double, so CompareWith works from the groups instead.
double DateTime::RealSecond() const {
    if (!HasTime()) WrongKind("", "Failed to GetRealSecond. Invalid Date Type:  ", kind_);
    return second_ + milli_ / 1000.0 + micro_ / 1000000.0 + nano_ / 1000000000.0;
}
// Returns only its own group of three digits: a fraction of .123456789 reads as 123 here, 456 in
// MicroSecond and 789 in NanoSecond.
int32_t DateTime::MilliSecond() const {
    if (!HasTime()) WrongKind("MilliSecond", "Failed to GetMilliSecond. Invalid Date Type:  ", kind_);
    return milli_;
}
int32_t DateTime::MicroSecond() const {
    if (!HasTime()) WrongKind("MicroSecond", "Failed to GetMicroSecond. Invalid Date Type:  ", kind_);
    return micro_;
}
int32_t DateTime::NanoSecond() const {
    if (!HasTime()) WrongKind("NanoSecond", "Failed to GetNanoSecond. Invalid Date Type:  ", kind_);
    return nano_;
}

// Counts from 1970-01-01 as day 0. A month outside 1..12, as left by Init, is counted as January
// so that DaysFromCivil gets a real month.
int64_t DateTime::DaysFromEpoch() const {
    unsigned m = month_ >= 1 && month_ <= 12 ? month_ : 1;
    return bv::com::DaysFromCivil(year_, m, day_);
}

// Sunday is 0: day 0 gives (0 + 4) mod 7 = 4, Thursday. The floored remainder matters before 1970,
// where day -5 gives -1 and so 6, Saturday, instead of a negative number.
uint8_t DateTime::DayOfWeek() const {
    if (!HasDate()) WrongKind("DayOfWeek", "Failed to GetDayOfWeek. Invalid Date Type:  ", kind_);
    // 1970-01-01 was a Thursday; the civil calendar carries on for any year.
    return static_cast<uint8_t>(FloorMod(DaysFromEpoch() + 4, 7));
}

// January 1 is day 1. The leap day counts only from March on: 2000-03-01 is 59 + 1 + 1 = 61.
int32_t DateTime::DayOfYear() const {
    if (!HasDate()) WrongKind("DayOfYear", "Failed to GetDayOfYear. Invalid Date Type:  ", kind_);
    return CppValues::DaysBeforeMonth(month_) + day_ + (month_ > 2 && IsLeapYear(year_) ? 1 : 0);
}

// Also raises for a value written with "Z", since SetUTC leaves hasTimeZone_ false. The hour
// carries the sign of the offset, but for -00:30 it is 0 and the sign is held in zoneNegative_
// alone.
int32_t DateTime::zoneHour() const {
    if (!hasTimeZone_) Raise(104, "ZoneHour", "TimeZone is not been used");
    return zoneHour_;
}
// The minute has no sign of its own: the zone -05:30 gives 30 here and -5 as its hour.
int32_t DateTime::ZoneMinute() const {
    if (!hasTimeZone_) Raise(104, "ZoneMinute", "TimeZone is not been used");
    return zoneMinute_;
}

// ---- OLE dates ----------------------------------------------------------------------------

bv::com::Date DateTime::VBDate() const {
    // A fraction of a day, not a count of seconds: 06:00:00 is 21600 / 86400 = 0.25. Milliseconds
    // and smaller groups are left out.
    double secs = (hour_ * 3600.0 + minute_ * 60.0 + second_) / 86400.0;
    // A time has no date, so the fraction stands alone, which is a time on OLE day 0.
    if (kind_ == DTType_time) return bv::com::Date{secs};
    if (!HasDate())
        Raise(104, "VBDate", "Failed to GetTime, Date Status must be dateTime. Invalid Date Type: " + DTTypeName(kind_));
    // As CDate: the OLE date holds years 100 to 9999 only.
    if (year_ < 100 || year_ > 9999) bv::com::ThrowVbError(bv::com::vb::Overflow);
    // Moves the count from 1970-01-01 to the OLE day 0, 1899-12-30.
    double days = static_cast<double>(DaysFromEpoch() - bv::com::kOleEpochDays);
    if (kind_ == DTType_date) return bv::com::Date{days};
    // Before day 0 the fraction still counts forwards from midnight: -1.25 is 1899-12-29 06:00.
    return bv::com::Date{days < 0 ? days - secs : days + secs};
}

void DateTime::SetFromDateTime(bv::com::Date dt) {
    // Without a kind there is no telling which fields to take, so the object is left as it is;
    // Init has to come first.
    if (kind_ == DTType_yearZero) return;
    if (kind_ < 0 || kind_ > 8) Raise(104, "SetFromDateTime", "Invalid type");
    double v = bv::com::detail::CheckedDate(dt.value);
    // Truncates towards zero because the fraction of an OLE date counts forwards even when the day
    // is negative: -1.25 splits into day -1 and 0.25, 06:00. Flooring would give day -2.
    double dayPart = std::trunc(v);
    int64_t day = static_cast<int64_t>(dayPart);
    // Rounds to the nearest whole second, since the double rarely holds one exactly.
    int64_t secs = std::llround(std::fabs(v - dayPart) * 86400.0);
    // A time less than half a second before midnight rounds up to 86400, which would be hour 24.
    // It becomes 00:00:00 of the next day, and as the fraction runs forwards, adding 1 is right
    // for negative days too.
    if (secs >= 86400) {
        secs -= 86400;
        day += 1;
    }
    int64_t y;
    unsigned m, d;
    bv::com::CivilFromDays(day + bv::com::kOleEpochDays, y, m, d);
    auto Y = static_cast<int32_t>(y);
    auto M = static_cast<uint8_t>(m), D = static_cast<uint8_t>(d);
    // Splits the seconds of the day: 45296 gives 45296 / 3600 = 12, 754 % 60 = 34 and 45296 % 60 =
    // 56, so 12:34:56.
    auto h = static_cast<uint8_t>(secs / 3600), mi = static_cast<uint8_t>(secs / 60 % 60),
         s = static_cast<uint8_t>(secs % 60);
    // Each branch calls the setter of the kind the object already has, so the kind check in
    // SetDateTimeInt passes. That call also clears an earlier fraction and zone.
    switch (kind_) {
    case DTType_dateTime: SetDateTime(Y, M, D, h, mi, s); break;
    case DTType_date: SetDate(Y, M, D); break;
    case DTType_gYearMonth: SetGYearMonth(Y, M); break;
    case DTType_gYear: SetGYear(Y); break;
    case DTType_time: SetTime(h, mi, s); break;
    case DTType_gDay: SetGDay(D); break;
    case DTType_gMonth: SetGMonth(M); break;
    case DTType_gMonthDay: SetGMonthDay(M, D); break;
    default: break;
    }
}

// ---- copies and setters ---------------------------------------------------------------------

DateTime::Ptr DateTime::Clone() const {
    auto p = bv::com::MakePtr<DateTime>();
    p->CopyFrom(*this);
    return p;
}

// Zoned values are equal when they name the same moment, so 10:00:00+05:00 equals 05:00:00Z. An
// indeterminate order counts as not equal, and a null `rhs` raises.
bool DateTime::Equals(const Ptr& rhs) const { return CompareTo(rhs) == DTCompareResult_equal; }

bool DateTime::CanConvert(int32_t source, int32_t target) {
    // Tested before the range of `source`, so the same kind or a yearZero target passes for
    // whatever number the source has. After the next line KindConverts gets only the sources 0 to
    // 8 that it is defined for.
    if (target == source || target == DTType_yearZero) return true;
    if (source < 0 || source > 8) Raise(104, "SetDateTime", "Unknown date type " + N(source));
    return CppValues::KindConverts(source, target);
}

void DateTime::SetDateTimeWithType(const Ptr& dt, DTType t) {
    if (!dt) MissingObject();
    if (!CanConvert(dt->kind_, t))
        Raise(104, "SetDateTime",
              "Attempting to set a Datetime of type " + DTTypeName(t) + " using an XmlDateTime of type " +
                  DTTypeName(dt->kind_) +
                  ". The source XmlDateTime does not contian enough data to allow the conversion.");
    // The kind must be set after the copy, because CopyFrom overwrites kind_ with that of the
    // source. The zone comes along with the other fields.
    CopyFrom(*dt);
    kind_ = t;
}

void DateTime::SetDateTimeInt(DTType kind, int32_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute,
                              uint8_t second, int32_t milli, int32_t micro, int32_t nano) {
    // A kind once given is kept: an object holding a date refuses SetTime until Clear or Init
    // resets it. Only yearZero takes on whatever kind the setter brings.
    if (kind_ != DTType_yearZero && kind_ != kind)
        Raise(100, "SetDateTimeInt",
              "Failed to copy DateTime. Invalid Date Type: " + DTTypeName(kind) + ", expected: " +
                  DTTypeName(kind_) + ".");
    // Drops the zone as well, so SetTimeZone, SetUTC or SetZone must follow the setter and not
    // precede it.
    Clear();
    kind_ = kind;
    year_ = year;
    month_ = month;
    day_ = day;
    hour_ = hour;
    minute_ = minute;
    second_ = second;
    milli_ = milli;
    micro_ = micro;
    nano_ = nano;
    // Comes last because Validate reads the stored fields and kind, not the arguments.
    Validate();
}

void DateTime::SetDateTime(int32_t y, uint8_t mo, uint8_t d, uint8_t h, uint8_t mi, uint8_t s) {
    SetDateTimeInt(DTType_dateTime, y, mo, d, h, mi, s, 0, 0, 0);
}
void DateTime::SetDateTimeEx(int32_t y, uint8_t mo, uint8_t d, uint8_t h, uint8_t mi, uint8_t s, int32_t ms,
                             int32_t us, int32_t ns) {
    SetDateTimeInt(DTType_dateTime, y, mo, d, h, mi, s, ms, us, ns);
}
// The zeros passed here and in the setters below stand for fields the kind lacks; Validate raises
// for such a field if it is not 0.
void DateTime::SetGYear(int32_t y) { SetDateTimeInt(DTType_gYear, y, 0, 0, 0, 0, 0, 0, 0, 0); }
void DateTime::SetGYearMonth(int32_t y, uint8_t mo) { SetDateTimeInt(DTType_gYearMonth, y, mo, 0, 0, 0, 0, 0, 0, 0); }
void DateTime::SetGMonth(uint8_t mo) { SetDateTimeInt(DTType_gMonth, 0, mo, 0, 0, 0, 0, 0, 0, 0); }
void DateTime::SetGMonthDay(uint8_t mo, uint8_t d) { SetDateTimeInt(DTType_gMonthDay, 0, mo, d, 0, 0, 0, 0, 0, 0); }
void DateTime::SetGDay(uint8_t d) { SetDateTimeInt(DTType_gDay, 0, 0, d, 0, 0, 0, 0, 0, 0); }
void DateTime::SetDate(int32_t y, uint8_t mo, uint8_t d) { SetDateTimeInt(DTType_date, y, mo, d, 0, 0, 0, 0, 0, 0); }
void DateTime::SetTime(uint8_t h, uint8_t mi, uint8_t s) { SetDateTimeInt(DTType_time, 0, 0, 0, h, mi, s, 0, 0, 0); }
void DateTime::SetTimeEx(uint8_t h, uint8_t mi, uint8_t s, int32_t ms, int32_t us, int32_t ns) {
    SetDateTimeInt(DTType_time, 0, 0, 0, h, mi, s, ms, us, ns);
}
// Gives a time of 00:00:00 plus the fraction, and so has the kind of a full time.
void DateTime::SetFracTime(int32_t ms, int32_t us, int32_t ns) {
    SetDateTimeInt(DTType_time, 0, 0, 0, 0, 0, 0, ms, us, ns);
}

// ---- zones ----------------------------------------------------------------------------------

void DateTime::SetZoneFields(bool negative, int32_t hour, int32_t minute) {
    isUtc_ = true;
    hasTimeZone_ = true;
    zoneNegative_ = negative && (hour != 0 || minute != 0);
    zoneHour_ = hour;
    zoneMinute_ = minute;
}

void DateTime::SetTimeZone(int32_t iHour, int32_t iMinute) {
    // A negative minute is refused too: the sign rides on the hour (or the zone's own flag).
    if (iHour < -23 || iHour > 23 || iMinute > 59 || iMinute < 0)
        Raise(104, "SetTimeZone", "Invalid TimeZone [" + N(iHour) + ":" + N(iMinute) + "]");
    // The sign comes from the hour alone, so hour 0 with minute 30 is +00:30. The zone -00:30
    // comes from text, through SetZone.
    SetZoneFields(iHour < 0, iHour, iMinute);
}

// Marks the value as UTC without a numeric offset: ToString writes "Z", and ToUTC has nothing to
// shift.
void DateTime::SetUTC() {
    isUtc_ = true;
    hasTimeZone_ = false;
    zoneNegative_ = false;
    zoneHour_ = zoneMinute_ = 0;
}

void DateTime::SetZone(const std::string& text) {
    if (text.empty()) return;
    if (text[0] == 'Z') {
        SetUTC();
        return;
    }
    // Text that starts with neither a sign nor 'Z' changes nothing and raises nothing. Both
    // parsers hand over only the part that follows the date or time.
    if (text[0] != '+' && text[0] != '-') return;
    // The length is tested first, so text[3] exists, and Two runs only when the digits have been
    // confirmed.
    bool ok = text.size() == 6 && text[3] == ':' && Digits(text, {1, 2, 4, 5});
    int hour = ok ? Two(text, 1) : 0, minute = ok ? Two(text, 4) : 0;
    // +24:00 is the zone +00:00; +24:30 is no zone at all.
    if (ok && hour == 24) {
        if (minute != 0) ok = false;
        hour = 0;
    }
    if (!ok || hour > 23 || minute > 59) Raise(104, "Validate", "Invalid XSD Time Zone [" + text + "]");
    bool negative = text[0] == '-';
    // The hour is stored with its sign and the minute without: "-05:30" becomes hour -5, minute 30
    // and the negative flag. The flag is passed separately because -0 is just 0.
    SetZoneFields(negative, negative ? -hour : hour, minute);
}

// ---- parsers --------------------------------------------------------------------------------

void DateTime::SetXSDDate(const std::string& text) {
    const char* src = "SetXSDDate";
    if (text.empty()) Raise(108, src, "Invalid Date (Empty String)");
    if (text.find('T') != std::string::npos) Raise(108, src, "Invalid Date ('T' not allowed)");
    bool endsZ = text.back() == 'Z';
    bool colon = text.find(':') != std::string::npos;
    if (endsZ && colon) Raise(108, src, "Invalid Date (Bad Zone value)");
    bool zone = endsZ || colon;
    // The length of the date without its zone, "Z" being one character and an offset six:
    // "2001-02-03+05:00" has 16 - 6 = 10, a full date. It is signed because a short text with a
    // colon goes below zero (":" gives -5); that matches no form and raises before the cast to
    // size_t.
    int64_t len = static_cast<int64_t>(text.size()) - (endsZ ? 1 : colon ? 6 : 0);
    std::string t = text;
    DTType kind = DTType_yearZero;
    // Two leading dashes mean there is no year. The length and the third dash then tell "--05"
    // (month), "---05" (day) and "--05-17" (month and day) apart.
    if (t.size() >= 2 && t[0] == '-' && t[1] == '-') {
        if (len == 4 && Digits(t, {2, 3})) {
            month_ = static_cast<uint8_t>(Two(t, 2));
            kind = DTType_gMonth;
        } else if (len == 5 && t[2] == '-' && Digits(t, {3, 4})) {
            day_ = static_cast<uint8_t>(Two(t, 3));
            kind = DTType_gDay;
        } else if (len == 6 && Digits(t, {2, 3})) {
            // Six characters, as in "--05--", are read as a month too.
            month_ = static_cast<uint8_t>(Two(t, 2));
            kind = DTType_gMonth;
        } else if (len == 7 && t[4] == '-' && Digits(t, {2, 3, 5, 6})) {
            month_ = static_cast<uint8_t>(Two(t, 2));
            day_ = static_cast<uint8_t>(Two(t, 5));
            kind = DTType_gMonthDay;
        }
    } else {
        bool negative = t[0] == '-';
        if (negative) {
            // The sign is cut off so that negative years share the positions tested below. `len`
            // must shrink with the text, as it is also where the zone starts.
            t.erase(0, 1);
            --len;
        }
        int year = 0;
        if (len == 4 && Digits(t, {0, 1, 2, 3})) {
            year = Four(t, 0);
            kind = DTType_gYear;
        } else if (len == 7 && t[4] == '-' && Digits(t, {0, 1, 2, 3, 5, 6})) {
            year = Four(t, 0);
            month_ = static_cast<uint8_t>(Two(t, 5));
            kind = DTType_gYearMonth;
        } else if (len == 10 && t[4] == '-' && t[7] == '-' && Digits(t, {0, 1, 2, 3, 5, 6, 8, 9})) {
            year = Four(t, 0);
            month_ = static_cast<uint8_t>(Two(t, 5));
            day_ = static_cast<uint8_t>(Two(t, 8));
            kind = DTType_date;
        }
        // Applies the sign once a form has matched: "-0044-03-15" gives -44.
        if (kind != DTType_yearZero) year_ = negative ? -year : year;
    }
    if (kind == DTType_yearZero)
        Raise(108, src, "Invalid XSD Date [" + t + "] expected [-]CCYY-MM-DD[[Z]|[[+|-]hh:mm]]");
    kind_ = kind;
    if (zone) SetZone(t.substr(static_cast<size_t>(len)));
}

// Fills the clock and zone on top of what is there, so that ParseXSDDateTime keeps its date. The
// fraction groups must be 0 on entry, since digits are added to them.
void DateTime::SetXSDTime(const std::string& text) {
    const char* src = "SetXSDTime";
    if (text.empty()) Raise(108, src, "Invalid XSD Time (Empty String)");
    auto malformed = [&]() { Raise(108, src, "Invalid XSD Time [" + text + "] expected hh:mm:ss[.ff]"); };
    if (text.size() < 8 || text[2] != ':' || text[5] != ':' || !Digits(text, {0, 1, 3, 4, 6, 7})) malformed();
    hour_ = static_cast<uint8_t>(Two(text, 0));
    minute_ = static_cast<uint8_t>(Two(text, 3));
    second_ = static_cast<uint8_t>(Two(text, 6));
    if (hour_ >= 24 || minute_ >= 60 || second_ >= 60) malformed();
    size_t pos = 8;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        // The weight of a digit within its group of three, so missing digits count as zeros:
        // ".0375" gives milli 0 + 30 + 7 = 37 and micro 5 * 100 = 500.
        static const int weights[3] = {100, 10, 1};
        int n = 0;
        for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++n) {
            // Nanoseconds are the smallest group, so a tenth digit raises instead of being rounded
            // off, even when it is 0.
            if (n == 9) Raise(108, src, "Invalid XSD Time [" + text + "] Fraction part too long");
            int v = (text[pos] - '0') * weights[n % 3];
            (n < 3 ? milli_ : n < 6 ? micro_ : nano_) += v;
        }
    }
    if (pos < text.size()) {
        // Only a zone may follow: "Z" alone, or a signed offset (checked by SetZone).
        std::string rest = text.substr(pos);
        if (rest == "Z") SetUTC();
        else if (rest[0] == '+' || rest[0] == '-') SetZone(rest);
        else malformed();
    }
    // ParseXSDDateTime replaces this with dateTime once the call returns.
    kind_ = DTType_time;
}

void DateTime::ParseXSDDateTime(const std::string& text) {
    size_t t = text.find('T');
    // Checked before Clear, so a text without 'T' leaves the old value in place.
    if (t == std::string::npos) Raise(104, "ParseXSDDateTime", "Invalid XSD DateTime [" + text + "]");
    Clear();
    SetXSDDate(text.substr(0, t));
    // The part before 'T' may match any form SetXSDDate knows, such as "2001-02", but only a full
    // date can take a clock.
    if (kind_ != DTType_date)
        Raise(104, "ParseXSDDateTime", "Invalid XSD DateTime [" + text + "] expected CCYY-MM-DDThh:mm:ss[.ff]");
    SetXSDTime(text.substr(t + 1));
    // Must follow SetXSDTime, which sets the kind to time, and precede Validate, which would
    // otherwise refuse the year, month and day as foreign to a time.
    kind_ = DTType_dateTime;
    Validate();
}

// Takes any of the forms without a clock and lets the text decide the kind, whatever kind the
// object had before.
void DateTime::ParseXSDDate(const std::string& text) {
    Clear();
    SetXSDDate(text);
    Validate();
}

void DateTime::ParseXSDTime(const std::string& text) {
    Clear();
    SetXSDTime(text);
    Validate();
}

// ---- Validate -------------------------------------------------------------------------------

void DateTime::Validate() const {
    auto fail = [](std::string text) { Raise(104, "Validate", std::move(text)); };
    const std::string forType = "] for type " + DTTypeName(kind_);
    if (kind_ == DTType_yearZero) fail("Invalid Year Zero");
    // The month comes before the day because the day's limit depends on it: further down,
    // MonthLength gets a month in 1..12.
    if (IsMonthValid()) {
        if (month_ < 1 || month_ > 12) fail("Invalid Month [" + N(month_) + "] (1 <= month <= 12)");
    } else if (month_ != 0) {
        fail("Invalid Month [" + N(month_) + forType);
    }
    if (IsYearValid()) {
        // There is no year 0 in this numbering: -1 is followed directly by 1.
        if (year_ == 0 || year_ < -9999 || year_ > 9999)
            fail("Invalid Year [" + N(year_) + "] (-9999 <= year <= 9999 and year <> 0)");
    } else if (year_ != 0) {
        fail("Invalid Year [" + N(year_) + forType);
    }
    if (HasDate()) {
        // Uses the length in this very year, so 2001-02-29 fails and 2000-02-29 passes.
        if (day_ == 0 || day_ > MonthLength(year_, month_))
            fail("Invalid Day [" + N(day_) + "] (1 <= day <= days in month");
    } else if (kind_ == DTType_gMonthDay) {
        // Without a year, February counts as 29 days, so --02-29 passes.
        if (day_ == 0 || day_ > CppValues::MonthLengthAnyYear(month_))
            fail("Invalid Day [" + N(day_) + "] (1 <= day <= days in month)");
    } else if (kind_ == DTType_gDay) {
        if (day_ < 1 || day_ > 31) fail("Invalid Day [" + N(day_) + "] (1 <= day <= 31)");
    } else if (day_ != 0) {
        fail("Invalid Day [" + N(day_) + forType);
    }
    if (HasTime()) {
        // Hour 24 and second 60 are refused, so 24:00:00 and leap seconds have no form here.
        if (hour_ > 23) fail("Invalid Hour [" + N(hour_) + "] (0 <= hour <= 23)");
        if (minute_ > 59) fail("Invalid Minute [" + N(minute_) + "] (0 <= minute <= 59)");
        if (second_ > 59) fail("Invalid Second [" + N(second_) + "] (0 <= second <= 59)");
        if (milli_ < 0 || milli_ > 999) fail("Invalid Milli-Second [" + N(milli_) + "] (0 <= milli <= 999)");
        if (micro_ < 0 || micro_ > 999) fail("Invalid Micro-Second [" + N(micro_) + "] (0 <= micro <= 999)");
        if (nano_ < 0 || nano_ > 999) fail("Invalid Nano-Second [" + N(nano_) + "] (0 <= nano <= 999)");
    } else {
        if (hour_ != 0) fail("Invalid Hour [" + N(hour_) + forType);
        if (minute_ != 0) fail("Invalid Minute [" + N(minute_) + forType);
        if (second_ != 0) fail("Invalid Second [" + N(second_) + forType);
        if (milli_ != 0) fail("Invalid Milli-Second [" + N(milli_) + forType);
        if (micro_ != 0) fail("Invalid Micro-Second [" + N(micro_) + forType);
        if (nano_ != 0) fail("Invalid Nano-Second [" + N(nano_) + forType);
    }
}

// ---- text -----------------------------------------------------------------------------------

std::string DateTime::ToString(const std::string& format) const {
    // Returned as text, not raised, so an object that was never given a value can still be
    // printed.
    if (kind_ == DTType_yearZero) return "Invalid Year Zero";
    if (format.empty() || format == "G") return {};
    if (format != "s") return "Unknown format string: " + format;
    auto two = [](int64_t v) { return ZeroPad(v, 2); };
    // The sign is written apart from the padding, which works on the absolute value: -44 becomes
    // "-0044".
    std::string y = (year_ < 0 ? "-" : "") + ZeroPad(std::llabs(year_), 4);
    std::string hms = two(hour_) + ":" + two(minute_) + ":" + two(second_) + FractionDigits(milli_, micro_, nano_);
    std::string out;
    switch (kind_) {
    case DTType_dateTime: out = y + "-" + two(month_) + "-" + two(day_) + "T" + hms; break;
    case DTType_date: out = y + "-" + two(month_) + "-" + two(day_); break;
    case DTType_gYearMonth: out = y + "-" + two(month_); break;
    case DTType_gYear: out = y; break;
    case DTType_time: out = hms; break;
    case DTType_gDay: out = "---" + two(day_); break;
    case DTType_gMonth: out = "--" + two(month_); break;
    case DTType_gMonthDay: out = "--" + two(month_) + "-" + two(day_); break;
    default: break;
    }
    // No zone writes nothing, UTC alone writes "Z" and an offset writes its numbers. The sign
    // comes from the flag and not from the hour, so that -00:30 keeps it.
    if (isUtc_) {
        if (hasTimeZone_)
            out += std::string(zoneNegative_ ? "-" : "+") + two(std::llabs(zoneHour_)) + ":" + two(zoneMinute_);
        else
            out += "Z";
    }
    return out;
}

// ---- order ----------------------------------------------------------------------------------

DateTime DateTime::ToUTC() const {
    DateTime copy;
    copy.CopyFrom(*this);
    // A value in UTC or without a zone is returned as it stands, so a zoneless value later
    // compares as if it were in UTC.
    if (!hasTimeZone_) return copy;
    DateTimeSpan span;
    span.SetHours(std::abs(zoneHour_));
    span.SetMinutes(zoneMinute_);
    // UTC is local time minus the offset, so a positive zone is subtracted: 10:00+05:30 becomes
    // 04:30. A negative zone is added. The span holds the size of the offset without its sign.
    DateTime moved = copy.Added(span, !zoneNegative_);
    moved.SetTimeZone(0, 0);
    return moved;
}

DTCompareResult DateTime::CompareTo(const Ptr& rhs) const {
    if (!rhs) MissingObject();
    return CompareWith(*rhs);
}

// Goes from the largest field down and stops at the first that decides. A date of 2000 is less
// than the gYearMonth 2001-02 by its year alone, but 2001-02-03 against 2001-02 is indeterminate,
// as only one side has a day.
DTCompareResult DateTime::CompareWith(const DateTime& rhs) const {
    // A time has no day to carry into: 01:00+05:00 becomes 20:00 and compares as 20:00. The date
    // fields moved by the shift are ignored, because each step asks the kind first.
    const DateTime a = ToUTC(), b = rhs.ToUTC();
    // A field both sides have compares by value; one that only one side has leaves the order open.
    auto step = [](bool ha, bool hb, double va, double vb, DTCompareResult& r) {
        // A field neither side has can't decide, so the comparison moves on to the next one.
        if (!ha && !hb) return false;
        if (ha != hb) r = DTCompareResult_indeterminate;
        else if (va < vb) r = DTCompareResult_lessThan;
        else if (va > vb) r = DTCompareResult_greaterThan;
        else return false;
        return true;
    };
    DTCompareResult r = DTCompareResult_equal;
    if (step(a.IsYearValid(), b.IsYearValid(), a.year_, b.year_, r)) return r;
    if (step(a.IsMonthValid(), b.IsMonthValid(), a.month_, b.month_, r)) return r;
    if (step(a.IsDayValid(), b.IsDayValid(), a.day_, b.day_, r)) return r;
    if (step(a.HasTime(), b.HasTime(), a.hour_, b.hour_, r)) return r;
    if (step(a.HasTime(), b.HasTime(), a.minute_, b.minute_, r)) return r;
    if (a.HasTime() != b.HasTime()) return DTCompareResult_indeterminate;
    if (a.HasTime()) {
        // Exact: the three fraction groups rather than their sum as a double.
        int64_t fa = ((int64_t{a.second_} * 1000 + a.milli_) * 1000 + a.micro_) * 1000 + a.nano_;
        int64_t fb = ((int64_t{b.second_} * 1000 + b.milli_) * 1000 + b.micro_) * 1000 + b.nano_;
        if (fa < fb) return DTCompareResult_lessThan;
        if (fa > fb) return DTCompareResult_greaterThan;
    }
    return DTCompareResult_equal;
}

// ---- arithmetic -----------------------------------------------------------------------------

DateTime DateTime::Added(const DateTimeSpan& span, bool negate) const {
    // Taking away a negative span adds it: the two signs cancel when both are set.
    const int64_t s = (span.IsNegative() != negate) ? -1 : 1;
    DateTime r;
    r.CopyFrom(*this);
    // Months are counted from 0 for the division. Month 11 plus 3 gives 14, so 13 mod 12 + 1 = 2
    // with one year more; month 1 minus 2 gives -1, so 11 with one year less. The floored versions
    // keep the second case in 1..12.
    int64_t t = int64_t{month_} + s * span.Months();
    int64_t month = FloorMod(t - 1, 12) + 1;
    int64_t year = int64_t{year_} + s * span.Years() + FloorDiv(t - 1, 12);
    int64_t carry = 0;
    // Adds one field and leaves what runs over in `carry` for the next larger one: 59 s plus 2
    // gives 1 and carry 1, and 0 s minus 1 gives 59 and carry -1. The calls must therefore run
    // from nanoseconds up to hours.
    auto field = [&](int64_t value, int64_t delta, int64_t base) {
        int64_t v = value + carry + s * delta;
        carry = FloorDiv(v, base);
        return FloorMod(v, base);
    };
    r.nano_ = static_cast<int32_t>(field(nano_, span.NanoSeconds(), 1000));
    r.micro_ = static_cast<int32_t>(field(micro_, span.MicroSeconds(), 1000));
    r.milli_ = static_cast<int32_t>(field(milli_, span.MilliSeconds(), 1000));
    r.second_ = static_cast<uint8_t>(field(second_, span.Seconds(), 60));
    r.minute_ = static_cast<uint8_t>(field(minute_, span.Minutes(), 60));
    r.hour_ = static_cast<uint8_t>(field(hour_, span.Hours(), 24));
    // What the hours carried over joins the days of the span; the loop below walks them through
    // the calendar.
    int64_t D = carry + s * span.Days();
    // As XML Schema's addition: the day is pinned to the new month's length first
    // (2001-01-31 + P1M is 2001-02-28).
    int64_t day = day_;
    if (day > MonthLength(year, month)) day = MonthLength(year, month);
    while (D != 0) {
        if (D > 0) {
            int64_t L = MonthLength(year, month);
            if (day + D > L) {
                // Uses up the rest of this month plus the step to the first of the next: January
                // 30 plus 5 days takes 31 + 1 - 30 = 2, leaving 3 from February 1, which ends on
                // February 4.
                D -= L + 1 - day;
                day = 1;
                ++month;
            } else {
                day += D;
                D = 0;
            }
        } else {
            if (day - 1 >= -D) {
                day += D;
                D = 0;
            } else {
                // Steps back to the last day of the month before: March 3 minus 5 days uses 3 to
                // reach February 28 in a common year, and the remaining 2 end on February 26.
                D += day;
                --month;
                // The month may be 0 here, as the wrap to December comes only after this branch,
                // so the length is asked for December of the year before.
                day = MonthLength(month == 0 ? year - 1 : year, month == 0 ? 12 : month);
            }
        }
        if (month == 0) {
            month = 12;
            --year;
        } else if (month == 13) {
            month = 1;
            ++year;
        }
        // Whole 400-year cycles at once, so that a long duration costs no more than a short one.
        if (D >= 146097 || D <= -146097) {
            // The Gregorian calendar repeats after 400 years, or 146097 days, so month and day
            // stay as they are. The division truncates towards zero and so works both ways:
            // -146098 gives one cycle back and leaves -1.
            int64_t cycles = D / 146097;
            year += cycles * 400;
            D -= cycles * 146097;
        }
    }
    // The year has to fit 32 bits and raises Overflow otherwise. Kind and zone are those copied
    // from this value.
    r.year_ = Checked32(year);
    r.month_ = static_cast<uint8_t>(month);
    r.day_ = static_cast<uint8_t>(day);
    return r;
}

// Returns a new object and leaves this one as it was. A null span raises before anything is made.
DateTime::Ptr DateTime::AddDateTimeSpan(const SpanPtr& timespan) const {
    if (!timespan) MissingObject();
    auto p = bv::com::MakePtr<DateTime>();
    p->CopyFrom(Added(*timespan, false));
    return p;
}

DateTime::Ptr DateTime::SubDateTimeSpan(const SpanPtr& timespan) const {
    if (!timespan) MissingObject();
    auto p = bv::com::MakePtr<DateTime>();
    // Passing true turns the direction round, so a span that is itself negative moves the date
    // forwards.
    p->CopyFrom(Added(*timespan, true));
    return p;
}

// Copies the same fields that Clear resets; a field added to the class belongs in both. Clone,
// SetDateTimeWithType, ToUTC and Added all depend on it for a complete copy.
void DateTime::CopyFrom(const DateTime& o) {
    kind_ = o.kind_;
    flag_ = o.flag_;
    year_ = o.year_;
    month_ = o.month_;
    day_ = o.day_;
    hour_ = o.hour_;
    minute_ = o.minute_;
    second_ = o.second_;
    milli_ = o.milli_;
    micro_ = o.micro_;
    nano_ = o.nano_;
    isUtc_ = o.isUtc_;
    hasTimeZone_ = o.hasTimeZone_;
    zoneNegative_ = o.zoneNegative_;
    zoneHour_ = o.zoneHour_;
    zoneMinute_ = o.zoneMinute_;
}

}  // namespace BvXmlComLib5
