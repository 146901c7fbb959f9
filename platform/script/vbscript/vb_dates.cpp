// The date functions: the clock (Now, Date, Time, Timer), the parts of a date, DateAdd,
// DateDiff, DatePart, DateSerial, TimeSerial, DateValue, TimeValue, FormatDateTime and
// the month and weekday names, English (United States) whatever the user's locale.
//
// OLE dates count a day before 1899-12-30 downwards but its time upwards (-1.25 is
// 1899-12-29 06:00), so the arithmetic here works on a linear count of seconds.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/com/date_text.h"
#include "platform/com/ole_date.h"
#include "platform/script/vbscript/vb_library.h"
#include "platform/text/case_fold.h"

namespace bv::script::vbs::lib {

namespace {

const char* const kMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                               "August", "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// C++ division cuts towards zero; one is taken off when a remainder is left and the signs differ,
// so FloorDiv(-64800, 86400) is -1, not 0. The day and month counts before their origin rely on
// this.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// An OLE date as seconds on a linear scale from 1899-12-30 00:00, and back.
int64_t Seconds(double d) {
    // The sign belongs to the day alone: -1.25 splits into day -1 and time 0.25, which is -0.75 on
    // the linear scale, or -64800 seconds.
    const double day = std::trunc(d);
    const double linear = day + std::fabs(d - day);
    // Rounding to the nearest second absorbs the binary error of a fraction such as 1/86400;
    // cutting would lose a second now and then.
    return std::llround(linear * 86400.0);
}
double FromSeconds(int64_t s) {
    // The floor keeps the rest within 0..86399 for negative counts too: -64800 gives day -1 and
    // 21600 seconds.
    const int64_t day = FloorDiv(s, 86400);
    const double frac = static_cast<double>(s - day * 86400) / 86400.0;
    // Before day 0 the time is subtracted, which undoes Seconds: day -1 with 0.25 becomes -1.25
    // again.
    return day >= 0 ? static_cast<double>(day) + frac : static_cast<double>(day) - frac;
}
// 5 outside years 100..9999 (DateAdd, DateSerial).
Variant CheckedResult(int64_t s) {
    const double d = FromSeconds(s);
    // The range is tested on the finished value, so callers may pass a count that their own
    // arithmetic has carried far out.
    if (!com::detail::DateInRange(d)) BadArgument();
    return Variant(com::Date{d});
}

// A date taken apart by Split. dayNumber is negative before 1899-12-30, while the time fields
// still count upwards from midnight.
struct Parts {
    int64_t year;
    unsigned month, day;
    int64_t dayNumber;  // days from 1899-12-30
    int hour, minute, second;
};
Parts Split(double d) {
    // Working from rounded seconds keeps the fields consistent: a time of 23:59:59.7 becomes
    // 00:00:00 of the next day, never a second of 60.
    const int64_t s = Seconds(d);
    Parts p{};
    p.dayNumber = FloorDiv(s, 86400);
    const int64_t t = s - p.dayNumber * 86400;
    p.hour = static_cast<int>(t / 3600);
    p.minute = static_cast<int>(t / 60 % 60);
    p.second = static_cast<int>(t % 60);
    // CivilFromDays counts from another day than OLE does; kOleEpochDays is added here and taken
    // off again in DayNumber, so the two must stay each other's inverse.
    com::CivilFromDays(p.dayNumber + com::kOleEpochDays, p.year, p.month, p.day);
    return p;
}
int64_t DayNumber(int64_t y, unsigned m, unsigned d) { return com::DaysFromCivil(y, m, d) - com::kOleEpochDays; }

// A date argument; Null stays Null (the caller answers Null).
bool DateArg(const Variant& arg, double& out) {
    const Variant v = Val(arg);
    // On false `out` is left unset, so a caller must test the result before it reads its date.
    if (v.IsNull()) return false;
    out = com::CDate(v).value;
    return true;
}

// The first day of the week argument: 0 (the system's, Sunday here) or 1..7; 5 otherwise.
int FirstDay(Args a, size_t i) {
    const int32_t f = IntArg(a, i, 1);
    if (f < 0 || f > 7) BadArgument();
    return f == 0 ? 1 : f;
}
int FirstWeek(Args a, size_t i) {
    const int32_t w = IntArg(a, i, 1);
    if (w < 0 || w > 3) BadArgument();
    // 0 and 1 both select the rule of January 1, so FirstWeekStart meets 1, 2 or 3 and treats 1 as
    // its default case.
    return w == 0 ? 1 : w;
}
// 1 (Sunday) .. 7 (Saturday); 1899-12-30 was a Saturday.
int WeekdayOf(int64_t dayNumber) { return static_cast<int>(((dayNumber + 6) % 7 + 7) % 7) + 1; }
// The place of a day in a week that begins on `first`: 0..6.
int PlaceInWeek(int64_t dayNumber, int first) { return (WeekdayOf(dayNumber) - first + 7) % 7; }

// The day week 1 of `year` begins on.
int64_t FirstWeekStart(int64_t year, int first, int rule) {
    // January 1, 2024 was a Monday. With weeks from Sunday its place is 1, so rules 1 and 2 begin
    // week 1 on December 31, 2023 and rule 3 on January 7, 2024.
    const int64_t jan1 = DayNumber(year, 1, 1);
    const int place = PlaceInWeek(jan1, first);
    switch (rule) {
    // A place of 3 or less leaves at least four days of that week in the new year; otherwise week
    // 1 begins seven days later.
    case 2: return place <= 3 ? jan1 - place : jan1 - place + 7;  // vbFirstFourDays
    case 3: return place == 0 ? jan1 : jan1 - place + 7;          // vbFirstFullWeek
    default: return jan1 - place;                                  // vbFirstJan1
    }
}
int WeekOfYear(const Parts& p, int first, int rule) {
    int64_t start = FirstWeekStart(p.year, first, rule);
    // Days before week 1 are counted in the previous year's weeks. By rule 3 with weeks from
    // Sunday, January 3, 2024 comes before January 7, so it counts from January 1, 2023: 367 days
    // on, week 53.
    if (p.dayNumber < start) start = FirstWeekStart(p.year - 1, first, rule);
    return static_cast<int>(FloorDiv(p.dayNumber - start, 7)) + 1;
}

// The interval argument of DateAdd, DateDiff and DatePart.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };
Interval IntervalArg(const Variant& arg) {
    // Folding the case lets "YYYY" match. Names are compared whole, so "y" (day of the year) is
    // not taken for "yyyy", and "m" is the month while "n" is the minute.
    const std::string s = text::LCase(com::CStr(Val(arg)));
    static const struct {
        const char* name;
        Interval i;
    } names[] = {{"yyyy", Interval::Year}, {"q", Interval::Quarter}, {"m", Interval::Month},
                 {"y", Interval::DayOfYear}, {"d", Interval::Day}, {"w", Interval::Weekday},
                 {"ww", Interval::Week}, {"h", Interval::Hour}, {"n", Interval::Minute},
                 {"s", Interval::Second}};
    for (const auto& n : names)
        if (s == n.name) return n.i;
    BadArgument();
}

// The shared body of Year to Second: the caller gives a function that picks one field, and a Null
// date answers Null before it runs.
Variant Part(Args a, int (*part)(const Parts&)) {
    double d;
    if (!DateArg(a[0], d)) return Variant::Null();
    return Variant(static_cast<int16_t>(part(Split(d))));
}
Variant FnYear(Runtime&, Args a) { return Part(a, [](const Parts& p) { return static_cast<int>(p.year); }); }
Variant FnMonth(Runtime&, Args a) { return Part(a, [](const Parts& p) { return static_cast<int>(p.month); }); }
Variant FnDay(Runtime&, Args a) { return Part(a, [](const Parts& p) { return static_cast<int>(p.day); }); }
Variant FnHour(Runtime&, Args a) { return Part(a, [](const Parts& p) { return p.hour; }); }
Variant FnMinute(Runtime&, Args a) { return Part(a, [](const Parts& p) { return p.minute; }); }
Variant FnSecond(Runtime&, Args a) { return Part(a, [](const Parts& p) { return p.second; }); }
Variant FnWeekday(Runtime&, Args a) {
    // The first day is checked before the date, so a bad one raises even when the date is Null.
    const int first = FirstDay(a, 1);
    double d;
    if (!DateArg(a[0], d)) return Variant::Null();
    // The place is 0-based and the script's answer 1-based: a Monday gives 2 with weeks from
    // Sunday and 1 with weeks from Monday.
    return Variant(static_cast<int16_t>(PlaceInWeek(Split(d).dayNumber, first) + 1));
}

// The clock: local time.
double NowValue() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // time_t holds whole seconds, so Now and Time carry no fraction of a second; Timer reads the
    // clock itself for that.
    const std::time_t t = system_clock::to_time_t(now);
    return com::OleDateFromTime(t, true).value;
}
Variant FnNow(Runtime&, Args) { return Variant(com::Date{NowValue()}); }
Variant FnDate(Runtime&, Args) { return Variant(com::Date{std::floor(NowValue())}); }
Variant FnTime(Runtime&, Args) {
    // The clock is read once, so that the day taken off is the day of the same instant, even at
    // midnight.
    const double n = NowValue();
    return Variant(com::Date{n - std::floor(n)});
}
// Seconds since midnight with their fraction.
Variant FnTimer(Runtime&, Args) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r fills the caller's own tm; localtime would share one static buffer between
    // threads.
    localtime_r(&t, &local);
    // The microseconds within the current second, as a fraction: 250000 gives 0.25. Both this and
    // the whole seconds come from the same `now`, so they cannot disagree.
    const double frac = static_cast<double>(duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000) / 1e6;
    // At 15:04:05.25 this is 54000 + 240 + 5.25 = 54245.25.
    return Variant(static_cast<float>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + frac));
}

// Months added keep the day, or the last day of a shorter month.
int64_t AddMonths(const Parts& p, int64_t months, int64_t seconds) {
    // Months are counted from year 0 so that a carry needs no loop. January 31, 2024 plus 1 gives
    // 24289, which is year 2024, month 2; its last day is 29, so the result is February 29.
    const int64_t total = p.year * 12 + (p.month - 1) + months;
    const int64_t y = FloorDiv(total, 12);
    const unsigned m = static_cast<unsigned>(total - y * 12 + 1);
    // The year is tested before the calendar functions see it, since the number of months may be
    // huge.
    if (y < 100 || y > 9999) BadArgument();
    const unsigned last = com::DaysInMonth(y, m);
    const unsigned d = p.day > last ? last : p.day;
    // The time of day is carried over unchanged: the seconds of the old date less those of its
    // midnight.
    return DayNumber(y, m, d) * 86400 + (seconds - p.dayNumber * 86400);
}

Variant FnDateAdd(Runtime&, Args a) {
    const Interval iv = IntervalArg(a[0]);
    const Variant nv = Val(a[1]);
    double d;
    // Unlike the functions that read a date, DateAdd raises on Null, whether it is the number or
    // the date.
    if (nv.IsNull() || !DateArg(a[2], d)) com::ThrowVbError(com::vb::InvalidUseOfNull);
    // The number is cut, not rounded: 1.9 adds 1 and -1.9 takes off 1.
    const double n = std::trunc(com::CDbl(nv));
    // The limit keeps the products below within int64_t: the largest, weeks, reaches about 6e17 of
    // some 9.2e18. CheckedResult then judges the date itself.
    if (std::fabs(n) > 1e12) BadArgument();
    const int64_t k = static_cast<int64_t>(n);
    const int64_t s = Seconds(d);
    const Parts p = Split(d);
    switch (iv) {
    case Interval::Year: return CheckedResult(AddMonths(p, k * 12, s));
    case Interval::Quarter: return CheckedResult(AddMonths(p, k * 3, s));
    case Interval::Month: return CheckedResult(AddMonths(p, k, s));
    // "y", "d" and "w" all add plain days; "w" does not skip weekends.
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday: return CheckedResult(s + k * 86400);
    case Interval::Week: return CheckedResult(s + k * 7 * 86400);
    case Interval::Hour: return CheckedResult(s + k * 3600);
    case Interval::Minute: return CheckedResult(s + k * 60);
    case Interval::Second: return CheckedResult(s + k);
    }
    BadArgument();
}

// DateDiff counts the boundaries of the interval crossed from date1 to date2.
Variant FnDateDiff(Runtime&, Args a) {
    const Interval iv = IntervalArg(a[0]);
    const int first = FirstDay(a, 3);
    // Called for its range check alone: the count of weeks depends on the first day, not on the
    // rule for week 1.
    FirstWeek(a, 4);
    double d1, d2;
    // Both dates are converted before either is tested, so the second one is looked at even when
    // the first is Null.
    const bool has1 = DateArg(a[1], d1), has2 = DateArg(a[2], d2);
    if (!has1 || !has2) return Variant::Null();
    const Parts p1 = Split(d1), p2 = Split(d2);
    const int64_t s1 = Seconds(d1), s2 = Seconds(d2);
    int64_t r = 0;
    switch (iv) {
    // From December 31 to January 1 is one year here, though a single day apart.
    case Interval::Year: r = p2.year - p1.year; break;
    case Interval::Quarter: r = (p2.year * 4 + (p2.month - 1) / 3) - (p1.year * 4 + (p1.month - 1) / 3); break;
    case Interval::Month: r = (p2.year * 12 + p2.month) - (p1.year * 12 + p1.month); break;
    case Interval::DayOfYear:
    case Interval::Day: r = p2.dayNumber - p1.dayNumber; break;
    // Whole spans of seven days, cut towards zero: 13 days give 1 and -13 give -1. "ww" below
    // counts the starts of weeks instead.
    case Interval::Weekday: r = (p2.dayNumber - p1.dayNumber) / 7; break;
    case Interval::Week:
        // Each date is moved back to the start of its week, so the difference is a multiple of 7.
        // Saturday to the next day, Sunday, gives 1 with weeks from Sunday and 0 with weeks from
        // Monday.
        r = FloorDiv(p2.dayNumber - PlaceInWeek(p2.dayNumber, first) - (p1.dayNumber - PlaceInWeek(p1.dayNumber, first)), 7);
        break;
    // Each side is floored to its hour before subtracting, so 10:59 to 11:01 gives 1.
    case Interval::Hour: r = FloorDiv(s2, 3600) - FloorDiv(s1, 3600); break;
    case Interval::Minute: r = FloorDiv(s2, 60) - FloorDiv(s1, 60); break;
    case Interval::Second: r = s2 - s1; break;
    }
    // Seconds pass the range of a Long after about 68 years.
    if (r < INT32_MIN || r > INT32_MAX) com::ThrowVbError(com::vb::Overflow);
    return Variant(static_cast<int32_t>(r));
}

Variant FnDatePart(Runtime&, Args a) {
    const Interval iv = IntervalArg(a[0]);
    const int first = FirstDay(a, 2);
    const int rule = FirstWeek(a, 3);
    double d;
    if (!DateArg(a[1], d)) return Variant::Null();
    const Parts p = Split(d);
    int r = 0;
    switch (iv) {
    case Interval::Year: r = static_cast<int>(p.year); break;
    case Interval::Quarter: r = static_cast<int>((p.month - 1) / 3 + 1); break;
    case Interval::Month: r = static_cast<int>(p.month); break;
    // Counted from January 1 as 1, so December 31 is 365, or 366 in a leap year.
    case Interval::DayOfYear: r = static_cast<int>(p.dayNumber - DayNumber(p.year, 1, 1) + 1); break;
    case Interval::Day: r = static_cast<int>(p.day); break;
    case Interval::Weekday: r = PlaceInWeek(p.dayNumber, first) + 1; break;
    case Interval::Week: r = WeekOfYear(p, first, rule); break;
    case Interval::Hour: r = p.hour; break;
    case Interval::Minute: r = p.minute; break;
    case Interval::Second: r = p.second; break;
    }
    return Variant(static_cast<int16_t>(r));
}

int64_t WholeArg(const Variant& arg) {
    const Variant v = Val(arg);
    if (v.IsNull()) com::ThrowVbError(com::vb::InvalidUseOfNull);
    return com::CLng(v);
}

// DateSerial(year, month, day): months and days beyond their range carry over; years
// 0..29 are 2000..2029, 30..99 are 1930..1999.
Variant FnDateSerial(Runtime&, Args a) {
    int64_t y = WholeArg(a[0]);
    const int64_t m = WholeArg(a[1]), d = WholeArg(a[2]);
    if (y >= 0 && y < 30) y += 2000;
    else if (y >= 30 && y < 100) y += 1900;
    // The same month count as in AddMonths: (2024, 14, 1) gives 24301, which is year 2025, month
    // 2.
    const int64_t total = y * 12 + (m - 1);
    const int64_t yy = FloorDiv(total, 12);
    // These limits are wider than the valid years because the day can still lead back into range:
    // (10000, 1, 0) is December 31, 9999. They keep the arithmetic small until CheckedResult
    // decides.
    if (yy < 0 || yy > 10000 || std::llabs(d) > 4000000) BadArgument();
    const unsigned mm = static_cast<unsigned>(total - yy * 12 + 1);
    return CheckedResult((DayNumber(yy, mm, 1) + d - 1) * 86400);
}
Variant FnTimeSerial(Runtime&, Args a) {
    const int64_t h = WholeArg(a[0]), m = WholeArg(a[1]), s = WholeArg(a[2]);
    // Parts beyond their range carry over, even into days: TimeSerial(25, 0, 0) is 90000 seconds,
    // one day and one hour.
    return CheckedResult(h * 3600 + m * 60 + s);
}

Variant FnDateValue(Runtime&, Args a) {
    double d;
    if (!DateArg(a[0], d)) return Variant::Null();
    // trunc, not floor: -1.25 lies on day -1, where floor would give -2.
    return Variant(com::Date{std::trunc(d)});
}
Variant FnTimeValue(Runtime&, Args a) {
    double d;
    if (!DateArg(a[0], d)) return Variant::Null();
    // The absolute value gives the time of an early date as a time of day: -1.25 answers 0.25,
    // 06:00.
    return Variant(com::Date{std::fabs(d - std::trunc(d))});
}

std::string LongTime(const Parts& p) {
    char buf[32];
    // Hours 0 and 12 both show as 12, and 13 as 1.
    const int h12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h12, p.minute, p.second, p.hour < 12 ? "AM" : "PM");
    return buf;
}

// FormatDateTime(date[, format]): vbGeneralDate (CStr's form), vbLongDate ("Monday,
// January 15, 2024"), vbShortDate ("1/15/2024"), vbLongTime ("3:04:05 PM"),
// vbShortTime ("15:04").
Variant FnFormatDateTime(Runtime&, Args a) {
    const int32_t format = IntArg(a, 1, 0);
    if (format < 0 || format > 4) BadArgument();
    double d;
    // Null raises here, where the functions that read a part of a date answer Null.
    if (!DateArg(a[0], d)) com::ThrowVbError(com::vb::TypeMismatch);
    const Parts p = Split(d);
    char buf[96];
    switch (format) {
    case 1:
        std::snprintf(buf, sizeof buf, "%s, %s %u, %lld", kDays[WeekdayOf(p.dayNumber) - 1], kMonths[p.month - 1], p.day,
                      static_cast<long long>(p.year));
        return Variant(std::string(buf));
    case 2:
        std::snprintf(buf, sizeof buf, "%u/%u/%lld", p.month, p.day, static_cast<long long>(p.year));
        return Variant(std::string(buf));
    case 3: return Variant(LongTime(p));
    case 4:
        std::snprintf(buf, sizeof buf, "%02d:%02d", p.hour, p.minute);
        return Variant(std::string(buf));
    // Format 0 hands on the date as given, not the rounded parts.
    default: return Variant(com::CStr(Variant(com::Date{d})));
    }
}

// Given comes first, so an argument that was left out is not read and means the full name.
bool Abbreviate(Args a, size_t i) { return Given(a, i) && com::CBool(Val(a[i])); }

Variant FnMonthName(Runtime&, Args a) {
    const int32_t m = IntArg(a, 0, 0);
    if (m < 1 || m > 12) BadArgument();
    const std::string name = kMonths[m - 1];
    return Variant(Abbreviate(a, 1) ? name.substr(0, 3) : name);
}
Variant FnWeekdayName(Runtime&, Args a) {
    const int32_t w = IntArg(a, 0, 0);
    const int first = FirstDay(a, 2);
    if (w < 1 || w > 7) BadArgument();
    // w counts from `first`: WeekdayName(1, False, 2) takes index (0 + 1) % 7, Monday.
    const std::string name = kDays[(w - 1 + first - 1) % 7];
    return Variant(Abbreviate(a, 1) ? name.substr(0, 3) : name);
}

Variant FnIsDate(Runtime&, Args a) {
    const Variant v = Val(a[0]);
    // Just dates and texts can answer True; a number gives False, and so does Null.
    if (v.vt() == com::VT_DATE) return Variant(true);
    if (!v.IsString()) return Variant(false);
    double d;
    return Variant(com::detail::ParseDateText(v.strVal(), d) && com::detail::DateInRange(d));
}

// The two numbers are the least and most arguments. The evaluator checks them before the call, so
// a function may index its required arguments without a test, but must ask for the optional ones
// through a helper.
constexpr Builtin kDates[] = {
    {"Now", FnNow, 0, 0},
    {"Date", FnDate, 0, 0},
    {"Time", FnTime, 0, 0},
    {"Timer", FnTimer, 0, 0},
    {"Year", FnYear, 1, 1},
    {"Month", FnMonth, 1, 1},
    {"Day", FnDay, 1, 1},
    {"Hour", FnHour, 1, 1},
    {"Minute", FnMinute, 1, 1},
    {"Second", FnSecond, 1, 1},
    {"Weekday", FnWeekday, 1, 2},
    {"DateAdd", FnDateAdd, 3, 3},
    {"DateDiff", FnDateDiff, 3, 5},
    {"DatePart", FnDatePart, 2, 4},
    {"DateSerial", FnDateSerial, 3, 3},
    {"TimeSerial", FnTimeSerial, 3, 3},
    {"DateValue", FnDateValue, 1, 1},
    {"TimeValue", FnTimeValue, 1, 1},
    {"FormatDateTime", FnFormatDateTime, 1, 2},
    {"MonthName", FnMonthName, 1, 2},
    {"WeekdayName", FnWeekdayName, 1, 3},
    {"IsDate", FnIsDate, 1, 1},
};

}  // namespace

std::span<const Builtin> DateBuiltins() { return kDates; }

}  // namespace bv::script::vbs::lib
