// Date text: CDate's reading and CStr's US-English printing of OLE dates.
#include "platform/com/date_text.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/com/com_error.h"
#include "platform/com/number_text.h"
#include "platform/com/ole_date.h"

namespace bv::com::detail {

// The time of a day before the epoch counts away from zero, so the whole of 100-01-01 lies
// between -657434 (midnight) and -657435: both bounds are exclusive.
constexpr double kMinDate = -657435.0;   // past the end of 100-01-01
constexpr double kMaxDate = 2958466.0;   // 10000-01-01

bool DateInRange(double d) { return d > kMinDate && d < kMaxDate; }

// OLE date of a day and a time of day (seconds); the time fraction is added away from zero
// on days before the epoch, as OLE dates have it.
double MakeOleDate(int64_t day, double seconds) {
    double frac = seconds / 86400.0;
    return day >= 0 ? static_cast<double>(day) + frac : static_cast<double>(day) - frac;
}

// A small cursor over date text.
struct Cursor {
    std::string_view s;
    size_t p = 0;
    bool End() const { return p >= s.size(); }
    void SkipBlanks() { while (p < s.size() && IsBlank(s[p])) ++p; }
    bool Eat(char c) {
        if (p < s.size() && s[p] == c) { ++p; return true; }
        return false;
    }
    // Digits; answers the count (0: none).
    int Number(int64_t& v, int maxDigits = 9) {
        int n = 0;
        v = 0;
        while (p < s.size() && IsDigit(s[p]) && n < maxDigits) {
            v = v * 10 + (s[p++] - '0');
            ++n;
        }
        return n;
    }
};

// The AM/PM mark after a time, blanks before it allowed: "AM", "PM", "A" or "P", in any
// case, not followed by more letters. Answers 'a', 'p', or 0 (the cursor unmoved).
static char AmPm(Cursor& c) {
    const size_t save = c.p;
    c.SkipBlanks();
    size_t end = c.p;
    while (end < c.s.size() && (c.s[end] | 0x20) >= 'a' && (c.s[end] | 0x20) <= 'z') ++end;
    const size_t len = end - c.p;
    if (len == 1 || len == 2) {
        const char a = static_cast<char>(c.s[c.p] | 0x20);
        if ((a == 'a' || a == 'p') && (len == 1 || (c.s[c.p + 1] | 0x20) == 'm')) {
            c.p = end;
            return a;
        }
    }
    c.p = save;
    return 0;
}

// h:mm[:ss[.fff]] [AM|PM], or h AM|PM; answers the seconds of the day.
bool ParseTime(Cursor& c, double& seconds, bool allowAmPm) {
    int64_t h, m = 0, sec = 0;
    if (!c.Number(h, 2)) return false;
    const bool minutes = c.Eat(':');
    if (minutes && c.Number(m, 2) != 2) return false;
    double frac = 0;
    if (minutes && c.Eat(':')) {
        if (c.Number(sec, 2) != 2) return false;
        if (c.Eat('.')) {
            double scale = 0.1;
            while (!c.End() && IsDigit(c.s[c.p])) {
                frac += (c.s[c.p++] - '0') * scale;
                scale /= 10;
            }
        }
    }
    const char mark = allowAmPm ? AmPm(c) : 0;
    if (!minutes && !mark) return false;  // an hour alone needs its AM or PM ("10 PM")
    if (mark) {
        if (h < 1 || h > 12) return false;
        if (h == 12) h = 0;
        if (mark == 'p') h += 12;
    }
    if (h > 23 || m > 59 || sec > 59) return false;
    seconds = static_cast<double>(h * 3600 + m * 60 + sec) + frac;
    return true;
}

bool ValidDate(int64_t y, int64_t m, int64_t d) {
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 &&
           d <= static_cast<int64_t>(DaysInMonth(y, static_cast<unsigned>(m)));
}

namespace {

// A month by its English name or its three-letter abbreviation (a "." may follow that):
// 1..12, 0 when none is here.
int MonthName(Cursor& c) {
    static const char* const names[] = {"january", "february", "march", "april", "may", "june", "july",
                                        "august", "september", "october", "november", "december"};
    size_t end = c.p;
    while (end < c.s.size() && ((c.s[end] | 0x20) >= 'a' && (c.s[end] | 0x20) <= 'z')) ++end;
    const size_t len = end - c.p;
    if (len < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        const std::string_view name = names[m];
        if (len != 3 && len != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < len && same; ++i) same = static_cast<char>(c.s[c.p + i] | 0x20) == name[i];
        if (!same) continue;
        c.p = end;
        if (len == 3) c.Eat('.');
        return m + 1;
    }
    return 0;
}

// Blanks, commas and dashes between the parts of a date written with a month name.
bool Separators(Cursor& c) {
    const size_t start = c.p;
    while (!c.End() && (IsBlank(c.s[c.p]) || c.s[c.p] == ',' || c.s[c.p] == '-')) ++c.p;
    return c.p > start;
}

// A year of 1..4 digits, one- and two-digit years in the window 1930..2029 ("0" is 2000).
bool Year(Cursor& c, int64_t& y) {
    const int n = c.Number(y, 4);
    if (n == 0) return false;
    if (n <= 2) y += y < 30 ? 2000 : 1900;
    return true;
}

// A weekday's name or its three-letter abbreviation, with a "." or "," after it: skipped,
// as the day is known from the date ("Monday, January 15, 2024", "Mon, 15 Jan 2024").
void SkipWeekday(Cursor& c) {
    static const char* const names[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
    size_t end = c.p;
    while (end < c.s.size() && ((c.s[end] | 0x20) >= 'a' && (c.s[end] | 0x20) <= 'z')) ++end;
    const size_t len = end - c.p;
    if (len < 3) return;
    for (const std::string_view name : names) {
        if (len != 3 && len != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < len && same; ++i) same = static_cast<char>(c.s[c.p + i] | 0x20) == name[i];
        if (!same) continue;
        c.p = end;
        c.Eat('.');
        Separators(c);
        return;
    }
}

// The year after a day and month written with a month name, when there is one: not the
// hour of a time that follows ("Jan 15 10:30").
void OptionalYear(Cursor& c, int64_t& y) {
    const Cursor save = c;
    if (!Separators(c)) return;
    int64_t v;
    if (Year(c, v) && (c.End() || c.s[c.p] != ':')) {
        y = v;
        return;
    }
    c = save;
}

}  // namespace

// ISO (YYYY-MM-DD[ hh:mm[:ss]] with ' ' or 'T'), YYYY/MM/DD, US numeric M/D/YYYY, M-D-YYYY
// and M/D (this year), dates with a month name ("January 15, 2024", "Jan 15 2024",
// "15 Jan 2024", "15-Jan-2024", "2024 Jan 15", "Jan 15": this year), each after an
// optional weekday name ("Monday, "), each with an optional time after a blank
// (h:mm[:ss] [AM|PM|A|P], h AM|PM), or a time alone.
bool ParseDateText(std::string_view text, double& out, int currentYear) {
    Cursor c{Trim(text)};
    if (c.s.empty()) return false;
    // A time alone?
    {
        Cursor t = c;
        double secs;
        if (ParseTime(t, secs, true) && (t.SkipBlanks(), t.End())) {
            out = secs / 86400.0;
            return true;
        }
    }
    int64_t a = 0, b = 0;
    int64_t year = currentYear, month = 0, day = 0;
    bool iso = false;
    SkipWeekday(c);
    const int na = c.Number(a, 4);
    if (na == 0) {
        // Month name first: "January 15, 2024", "Jan 15 2024", "Jan 15".
        month = MonthName(c);
        if (!month) return false;
        Separators(c);
        if (!c.Number(day, 2)) return false;
        OptionalYear(c, year);
    } else if (na == 4 && (c.Eat('-') || c.Eat('/'))) {
        char sep = c.s[c.p - 1];
        if (!c.Number(b, 2) || !c.Eat(sep) || !c.Number(day, 2)) return false;
        year = a;
        month = b;
        iso = true;
    } else if (na == 4 && Separators(c)) {
        // Year first with a month name: "2024 Jan 15".
        month = MonthName(c);
        if (!month) return false;
        Separators(c);
        if (!c.Number(day, 2)) return false;
        year = a;
    } else if (na <= 2 && (c.Eat('/') || c.Eat('-'))) {
        const char sep = c.s[c.p - 1];
        const Cursor afterFirst = c;
        if (c.Number(b, 2)) {
            // M/D/YYYY, M-D-YYYY or M/D.
            if (c.Eat(sep) && !Year(c, year)) return false;
            month = a;
            day = b;
            if (month > 12 && day <= 12) std::swap(month, day);  // D/M/YYYY, as VB reads it
        } else {
            // "15-Jan-2024"
            c = afterFirst;
            month = MonthName(c);
            if (!month) return false;
            day = a;
            OptionalYear(c, year);
        }
    } else if (na <= 2) {
        // Day first: "15 Jan 2024".
        if (!Separators(c)) return false;
        month = MonthName(c);
        if (!month) return false;
        day = a;
        OptionalYear(c, year);
    } else {
        return false;
    }
    if (!ValidDate(year, month, day)) return false;
    double secs = 0;
    if (!c.End()) {
        if (iso && c.Eat('T')) {
        } else {
            size_t before = c.p;
            c.SkipBlanks();
            if (c.p == before) return false;
        }
        if (!ParseTime(c, secs, !iso)) return false;
        c.SkipBlanks();
        if (!c.End()) return false;
    }
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kOleEpochDays;
    out = MakeOleDate(days, secs);
    return true;
}

bool ParseDateText(std::string_view text, double& out) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ParseDateText(text, out, local.tm_year + 1900);
}

std::string FormatDate(double v) {
    if (!DateInRange(v)) ThrowVbError(vb::Overflow);
    double dayPart = std::trunc(v);
    double frac = std::fabs(v - dayPart);
    int64_t day = static_cast<int64_t>(dayPart);
    int64_t secs = static_cast<int64_t>(std::llround(frac * 86400.0));
    if (secs >= 86400) {  // rounds up to the next calendar day
        secs -= 86400;
        day += 1;
    }
    std::string out;
    char buf[64];
    if (day != 0) {
        int64_t y;
        unsigned m, d;
        CivilFromDays(day + kOleEpochDays, y, m, d);
        std::snprintf(buf, sizeof buf, "%u/%u/%lld", m, d, static_cast<long long>(y));
        out = buf;
    }
    if (secs != 0 || day == 0) {
        int64_t h = secs / 3600, mi = (secs / 60) % 60, s = secs % 60;
        const char* ampm = h < 12 ? "AM" : "PM";
        int64_t h12 = h % 12 == 0 ? 12 : h % 12;
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld %s", static_cast<long long>(h12),
                      static_cast<long long>(mi), static_cast<long long>(s), ampm);
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return out;
}

double CheckedDate(double d) {
    if (!DateInRange(d)) ThrowVbError(vb::Overflow);
    return d;
}

}  // namespace bv::com::detail
