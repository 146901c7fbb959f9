// Date text: CDate's reading and CStr's US-English printing of OLE dates.
#include "platform/com/date_text.h"

#include <cmath>
#include <cstdio>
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

unsigned DaysInMonth(int64_t y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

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

// h:mm[:ss[.fff]] [AM|PM]; answers the seconds of the day.
bool ParseTime(Cursor& c, double& seconds, bool allowAmPm) {
    int64_t h, m, sec = 0;
    if (!c.Number(h, 2)) return false;
    if (!c.Eat(':')) return false;
    if (c.Number(m, 2) != 2) return false;
    double frac = 0;
    if (c.Eat(':')) {
        if (c.Number(sec, 2) != 2) return false;
        if (c.Eat('.')) {
            double scale = 0.1;
            while (!c.End() && IsDigit(c.s[c.p])) {
                frac += (c.s[c.p++] - '0') * scale;
                scale /= 10;
            }
        }
    }
    if (allowAmPm) {
        size_t save = c.p;
        c.SkipBlanks();
        if (c.p + 2 <= c.s.size()) {
            char a = static_cast<char>(c.s[c.p] | 0x20), b = static_cast<char>(c.s[c.p + 1] | 0x20);
            if ((a == 'a' || a == 'p') && b == 'm') {
                if (h < 1 || h > 12) return false;
                if (h == 12) h = 0;
                if (a == 'p') h += 12;
                c.p += 2;
                save = c.p;
            }
        }
        c.p = save;
    }
    if (h > 23 || m > 59 || sec > 59) return false;
    seconds = static_cast<double>(h * 3600 + m * 60 + sec) + frac;
    return true;
}

bool ValidDate(int64_t y, int64_t m, int64_t d) {
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 &&
           d <= static_cast<int64_t>(DaysInMonth(y, static_cast<unsigned>(m)));
}

// ISO (YYYY-MM-DD[ hh:mm[:ss]] with ' ' or 'T'), US (M/D/YYYY [h:mm[:ss] [AM|PM]]),
// YYYY/MM/DD, or a time alone.
bool ParseDateText(std::string_view text, double& out) {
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
    int64_t a, b, y;
    int na = c.Number(a, 4);
    if (!na) return false;
    int64_t year, month, day;
    if (na == 4 && (c.Eat('-') || c.Eat('/'))) {
        char sep = c.s[c.p - 1];
        if (!c.Number(b, 2) || !c.Eat(sep) || !c.Number(day, 2)) return false;
        year = a;
        month = b;
    } else if (na <= 2 && c.Eat('/')) {
        int nb = c.Number(b, 2);
        if (!nb || !c.Eat('/')) return false;
        int ny = c.Number(y, 4);
        if (ny == 2) y += y < 30 ? 2000 : 1900;  // the two-digit year window 1930..2029
        else if (ny < 3) return false;  // years 100..9999 as written
        year = y;
        month = a;
        day = b;
        if (month > 12 && day <= 12) std::swap(month, day);  // D/M/YYYY, as VB reads it
    } else {
        return false;
    }
    if (!ValidDate(year, month, day)) return false;
    double secs = 0;
    if (!c.End()) {
        bool iso = na == 4;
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
