// CDateTimeSpan: the duration value, its lexical form and its order.
#include "bvxmllib5/date_time_span.h"

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/conversions.h"
#include "bvxmllib5/date_time.h"
#include "runtime/cpp/base/functions.h"

namespace BvXmlLib5 {

CDateTimeSpan::CDateTimeSpan() { Clear(); }

CDateTimeSpan::CDateTimeSpan(std::uint32_t hours, std::uint64_t minutes, std::uint64_t seconds) {
    SetDateTimeSpan(hours, minutes, seconds);
}

CDateTimeSpan::CDateTimeSpan(std::uint16_t years, std::uint32_t months, std::uint32_t days,
                             std::uint32_t hours, std::uint64_t minutes, std::uint64_t seconds) {
    SetDateTimeSpan(years, months, days, hours, minutes, seconds);
}

CDateTimeSpan::CDateTimeSpan(std::uint16_t years, std::uint32_t months, std::uint32_t days,
                             std::uint32_t hours, std::uint64_t minutes, std::uint64_t seconds,
                             std::uint16_t milliseconds, std::uint16_t microseconds,
                             std::uint16_t nanoseconds) {
    SetDateTimeSpan(years, months, days, hours, minutes, seconds, milliseconds, microseconds, nanoseconds);
}

// The parser and the full setter start from this state, so a sign or a field left from an earlier
// value cannot leak into the new one.
void CDateTimeSpan::Clear() {
    m_years = 0;
    m_months = m_days = m_hours = 0;
    m_minutes = m_seconds = 0;
    m_milliseconds = m_microseconds = m_nanoseconds = 0;
    m_negative = false;
}

void CDateTimeSpan::SetDateTimeSpan(std::uint32_t hours, std::uint64_t minutes, std::uint64_t seconds) {
    SetDateTimeSpan(0, 0, 0, hours, minutes, seconds, 0, 0, 0);
}

void CDateTimeSpan::SetDateTimeSpan(std::uint16_t years, std::uint32_t months, std::uint32_t days,
                                    std::uint32_t hours, std::uint64_t minutes, std::uint64_t seconds) {
    SetDateTimeSpan(years, months, days, hours, minutes, seconds, 0, 0, 0);
}

// The shorter setters and the constructors with arguments end here. Fields are stored as given,
// with no carry between them: 90 minutes stay 90 minutes and print as PT90M, not as PT1H30M. Clear
// also drops the sign, so a span set from numbers is never negative; a negative one comes from
// GetAsNegative or from parsing.
void CDateTimeSpan::SetDateTimeSpan(std::uint16_t years, std::uint32_t months, std::uint32_t days,
                                    std::uint32_t hours, std::uint64_t minutes, std::uint64_t seconds,
                                    std::uint16_t milliseconds, std::uint16_t microseconds,
                                    std::uint16_t nanoseconds) {
    Clear();
    m_years = years;
    m_months = months;
    m_days = days;
    m_hours = hours;
    m_minutes = minutes;
    m_seconds = seconds;
    m_milliseconds = milliseconds;
    m_microseconds = microseconds;
    m_nanoseconds = nanoseconds;
}

// Sets the sign rather than flipping it: a span that is already negative comes back unchanged. All
// fields remain magnitudes, and the sign applies to the duration as a whole.
CDateTimeSpan CDateTimeSpan::GetAsNegative() const {
    CDateTimeSpan copy(*this);
    copy.m_negative = true;
    return copy;
}

BvString CDateTimeSpan::ToString() const {
    BvString text = m_negative ? BV_T("-P") : BV_T("P");
    if (m_years != 0) text += CConversions::ui2ToString(m_years) + BV_T("Y");
    if (m_months != 0) text += CConversions::ui4ToString(m_months) + BV_T("M");
    if (m_days != 0) text += CConversions::ui4ToString(m_days) + BV_T("D");
    const bool fraction = m_milliseconds != 0 || m_microseconds != 0 || m_nanoseconds != 0;
    // The T must be written before any clock field, because M stands for months before it and for
    // minutes after it: one month is P1M, one minute PT1M.
    if (m_hours != 0 || m_minutes != 0 || m_seconds != 0 || fraction) {
        text += BV_T("T");
        if (m_hours != 0) text += CConversions::ui4ToString(m_hours) + BV_T("H");
        if (m_minutes != 0) text += CConversions::ui8ToString(m_minutes) + BV_T("M");
        // A fraction forces the seconds out even when they are zero, since the fraction needs a
        // whole number in front of it.
        if (m_seconds != 0 || fraction)
            text += CConversions::ui8ToString(m_seconds) +
                    FormatFraction(m_milliseconds, m_microseconds, m_nanoseconds) + BV_T("S");
    }
    // A zero duration needs one component to be readable ("P" alone is not).
    if (text.back() == 'P') text += BV_T("T0S");
    return text;
}

// Reads the text in one pass, storing each field as soon as its designator is seen. The value is
// cleared before anything is checked, so after an exception it holds zero or the fields read up to
// the fault, not its former content.
void CDateTimeSpan::ParseXSDDuration(const BvChar* text) {
    Clear();
    if (text == nullptr) throw CBvInvalidValueException(BV_T("Invalid XSD Duration (Null String)"));
    const BvString whole(text);
    if (whole.empty()) throw CBvInvalidValueException(BV_T("Invalid XSD Duration (Empty String)"));
    const auto invalid = [&whole]() {
        throw CBvInvalidValueException(FormatString(
            BV_T("Invalid XSD Duration [%s] expected [-]P[nY][nM][nD][T[nH][nM][nS.ff]]"), whole.c_str()));
    };

    std::size_t pos = 0;
    if (whole[pos] == '-') {
        m_negative = true;
        ++pos;
    }
    if (pos >= whole.size() || whole[pos] != 'P') invalid();
    ++pos;

    // What was read last: the order of the lexical form.
    enum Stage { Start, Years, Months, Days, Time, Hours, Minutes, Seconds };
    // The stage only moves forward, and the enumerators are compared as numbers, which refuses
    // repeated and misplaced fields. In P1Y2M the M arrives at stage Years and means months; in
    // PT2M it arrives at stage Time and means minutes; P1D2M is refused, as Days is past Months
    // and Time has not been reached.
    Stage stage = Start;
    bool designator = false;
    while (pos < whole.size()) {
        if (stage == Seconds) invalid();  // nothing may follow the seconds
        std::uint64_t n = 0;
        bool digits = false;
        for (; pos < whole.size() && IsDigit(whole[pos]); ++pos) {
            // The test runs before the multiplication. With n at 1844674407370955161, a next digit
            // 5 gives exactly the largest 64-bit number and passes, while a 6 lowers the limit to
            // 1844674407370955160 and is refused.
            const std::uint64_t digit = static_cast<std::uint64_t>(whole[pos] - '0');
            // A number beyond 64 bits is refused rather than wrapped.
            if (n > (UINT64_MAX - digit) / 10) invalid();
            n = n * 10 + digit;
            digits = true;
        }
        if (pos >= whole.size()) invalid();  // digits without a designator
        const BvChar c = whole[pos++];
        // A count wider than its field is refused rather than cut.
        const auto fits = [&](std::uint64_t max) {
            if (n > max) invalid();
        };
        if (c == 'Y' && stage == Start) {
            fits(UINT16_MAX);
            m_years = static_cast<std::uint16_t>(n);
            stage = Years;
        } else if (c == 'M' && stage < Months) {
            fits(UINT32_MAX);
            m_months = static_cast<std::uint32_t>(n);
            stage = Months;
        } else if (c == 'D' && stage < Days) {
            fits(UINT32_MAX);
            m_days = static_cast<std::uint32_t>(n);
            stage = Days;
        } else if (c == 'T' && stage < Time && !digits) {
            stage = Time;
        } else if (c == 'H' && stage == Time) {
            fits(UINT32_MAX);
            m_hours = static_cast<std::uint32_t>(n);
            stage = Hours;
        } else if (c == 'M' && (stage == Time || stage == Hours)) {
            // No width check is needed for minutes and seconds: they take 64 bits, and the digit
            // loop has already refused anything larger.
            m_minutes = n;
            stage = Minutes;
        } else if ((c == 'S' || c == '.') && stage >= Time && stage <= Minutes) {
            m_seconds = n;
            stage = Seconds;
            if (c == '.') {
                std::uint16_t parts[3] = {0, 0, 0};
                static const std::uint16_t kWeights[3] = {100, 10, 1};
                int count = 0;
                for (; pos < whole.size() && IsDigit(whole[pos]); ++pos, ++count) {
                    if (count == 9)
                        throw CBvInvalidValueException(FormatString(
                            BV_T("Invalid XSD Duration [%s] Fraction part too long"), whole.c_str()));
                    // Digits fill three groups of three, weighted from the left, so short
                    // fractions scale properly: .25 gives 200 + 50 = 250 milliseconds, and
                    // .123456789 gives 123, 456 and 789. A tenth digit would index past the array,
                    // hence the count check above.
                    parts[count / 3] =
                        static_cast<std::uint16_t>(parts[count / 3] + (whole[pos] - '0') * kWeights[count % 3]);
                }
                m_milliseconds = parts[0];
                m_microseconds = parts[1];
                m_nanoseconds = parts[2];
                // Any other character left after the fraction goes back to the top of the loop,
                // where stage Seconds refuses it.
                if (pos < whole.size() && whole[pos] == 'S') ++pos;
            }
        } else {
            invalid();
        }
        designator = true;
    }
    // Refuses a lone P, which has no field at all, and a T with nothing after it, as in P1DT.
    if (!designator || stage == Time) invalid();
}

namespace {

using Wide = __int128;

// Division rounding down, where C++ rounds toward zero: -1 / 12 is 0, but a month before January
// must fall in the previous year, so -1 is needed.
Wide FloorDiv(Wide a, Wide b) {
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Days from 1970-01-01 to the first of `month` in the astronomical `year` (proleptic
// Gregorian), for any year.
Wide DaysToFirstOfMonth(Wide year, int month) {
    // Years are counted from March, which puts the leap day at the end of the year, where it
    // cannot shift the months after it.
    const Wide y = month <= 2 ? year - 1 : year;
    const Wide era = FloorDiv(y, 400);
    const Wide yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    // Days before the month in a year that begins in March: April (mp 1) gives 155 / 5 = 31, May
    // (mp 2) gives 308 / 5 = 61.
    const Wide doy = (153 * mp + 2) / 5;
    const Wide doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For January 1970, era 4 gives 584388 and doe is 135080, which sum to 719468, so the result
    // is 0.
    return era * 146097 + doe - 719468;
}

// The instant, in nanoseconds from 1970, that the duration reaches from the first of
// `month` in `year` (a day 1 is never clamped, so the days and the clock simply add on).
Wide InstantFrom(std::int64_t year, int month, const CDateTimeSpan& span) {
    const Wide s = span.IsNegative() ? -1 : 1;
    // Months are counted from zero here, so that the division yields the year carry. Three months
    // back from February 1697: t = 2 - 3 - 1 = -2, the carry is -1 and the month is -2 + 12 + 1 =
    // 11, that is November 1696.
    const Wide t = Wide(month) + s * span.GetMonths() - 1;
    const Wide endYear = Wide(year) + s * span.GetYears() + FloorDiv(t, 12);
    const int endMonth = static_cast<int>(t - FloorDiv(t, 12) * 12) + 1;
    constexpr Wide kSecond = 1000000000;
    const Wide rest = Wide(span.GetDays()) * 86400 * kSecond + Wide(span.GetHours()) * 3600 * kSecond +
                      Wide(span.GetMinutes()) * 60 * kSecond + Wide(span.GetSeconds()) * kSecond +
                      Wide(span.GetMilliSeconds()) * 1000000 + Wide(span.GetMicroSeconds()) * 1000 +
                      Wide(span.GetNanoSeconds());
    return DaysToFirstOfMonth(endYear, endMonth) * 86400 * kSecond + s * rest;
}

}  // namespace

// Months and years vary in length, so some pairs have no order. P1M against P30D is equal from
// September 1696 but shorter from February 1697, hence indeterminate; P1D and PT24H agree at all
// four instants and are equal.
DTCompareResult CDateTimeSpan::CompareTo(const CDateTimeSpan& other) const {
    // The order of XML Schema (3.2.6.2): both durations added to four starting instants;
    // equal or one order at all four, else indeterminate. Worked out in wide numbers, so
    // that no count of years, months or seconds wraps.
    static const int kReference[4][2] = {{1696, 9}, {1697, 2}, {1903, 3}, {1903, 7}};
    DTCompareResult first = DTCompareResult::equal;
    for (int i = 0; i < 4; ++i) {
        const Wide a = InstantFrom(kReference[i][0], kReference[i][1], *this);
        const Wide b = InstantFrom(kReference[i][0], kReference[i][1], other);
        const DTCompareResult r =
            a < b ? DTCompareResult::lessThan : a > b ? DTCompareResult::greaterThan : DTCompareResult::equal;
        if (i == 0)
            first = r;
        else if (r != first)
            return DTCompareResult::indeterminate;
    }
    return first;
}

}  // namespace BvXmlLib5
