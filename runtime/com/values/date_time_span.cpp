/*
 * Implements the nine-part signed duration offered to COM callers: it reads and writes the XML
 * Schema duration text, orders two durations and carries small units into larger ones. The sign
 * lives apart from the fields, so negating leaves the amounts alone. Parsing and bulk setting both
 * begin with Clear. Equals relies on CompareTo, which has no length of its own to compare and
 * instead adds both durations to fixed dates through DateTime.
 */
#include "runtime/com/values/date_time_span.h"

#include <limits>

#include "platform/com/hresult.h"
#include "runtime/com/values/general.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

// The table is a function-local static, built on the first call and shared by later ones. Names
// with both a Get and a Put are read-write properties; ToString is registered as a property read,
// not as a method.
const bv::com::DispatchTable<DateTimeSpan>& DateTimeSpan::Table() {
    using S = DateTimeSpan;
    static const bv::com::DispatchTable<S> t =
        bv::com::DispatchTable<S>("DateTimeSpan")
            .Get("IsNegative", &S::IsNegative)
            .Get("Days", &S::Days)
            .Get("Hours", &S::Hours)
            .Get("MicroSeconds", &S::MicroSeconds)
            .Get("MilliSeconds", &S::MilliSeconds)
            .Get("Minutes", &S::Minutes)
            .Get("Months", &S::Months)
            .Get("NanoSeconds", &S::NanoSeconds)
            .Get("Seconds", &S::Seconds)
            .Get("Years", &S::Years)
            .Method("Negate", &S::Negate)
            .Put("Days", &S::SetDays)
            .Put("Hours", &S::SetHours)
            .Put("MicroSeconds", &S::SetMicroSeconds)
            .Put("MilliSeconds", &S::SetMilliSeconds)
            .Put("Minutes", &S::SetMinutes)
            .Put("Months", &S::SetMonths)
            .Put("NanoSeconds", &S::SetNanoSeconds)
            .Put("Seconds", &S::SetSeconds)
            .Put("Years", &S::SetYears)
            .Method("SetSign", &S::SetSign)
            .Method("Clone", &S::Clone)
            .Method("SetDateTimeSpan", &S::SetDateTimeSpan)
            .Get("ToString", &S::ToString)
            .Method("ParseXSDDuration", &S::ParseXSDDuration)
            .Method("Clear", &S::Clear)
            .Method("Equals", &S::Equals)
            .Method("Normalize", &S::Normalize);
    return t;
}

// Changes the sign only. The amounts stay as they are, and the returned Variant carries no result.
bv::com::Variant DateTimeSpan::SetSign(bool newSign) {
    negative_ = newSign;
    return bv::com::Variant();
}

DateTimeSpan::Ptr DateTimeSpan::Clone() const { return bv::com::MakePtr<DateTimeSpan>(*this); }

void DateTimeSpan::Clear() {
    years_ = months_ = days_ = hours_ = minutes_ = seconds_ = 0;
    millis_ = micros_ = nanos_ = 0;
    negative_ = false;
}

void DateTimeSpan::SetDateTimeSpan(int32_t iYears, int32_t iMonths, int32_t iDays, int32_t iHours, int32_t iMinutes,
                                   int32_t iSeconds, int32_t iMillis, int32_t iMicros, int32_t iNanos) {
    // Clear also drops the sign, so a negative duration needs SetSign after this call, not before
    // it.
    Clear();
    years_ = iYears;
    months_ = iMonths;
    days_ = iDays;
    hours_ = iHours;
    minutes_ = iMinutes;
    seconds_ = iSeconds;
    millis_ = iMillis;
    micros_ = iMicros;
    nanos_ = iNanos;
}

// Builds the text from the fields as they stand, without normalizing: 90 minutes gives "PT90M",
// not "PT1H30M".
std::string DateTimeSpan::ToString() const {
    std::string out = negative_ ? "-P" : "P";
    auto part = [&](int32_t v, char designator) {
        if (v > 0) out += std::to_string(v) + designator;
    };
    part(years_, 'Y');
    part(months_, 'M');
    part(days_, 'D');
    bool seconds = seconds_ > 0 || millis_ > 0 || micros_ > 0 || nanos_ > 0;
    // The T appears only when a time part follows. It also tells the two Ms apart: one month and
    // one minute give "P1MT1M".
    if (hours_ > 0 || minutes_ > 0 || seconds) {
        out += 'T';
        part(hours_, 'H');
        part(minutes_, 'M');
        // With only a fraction set, the whole seconds are still written, as 0, so that the number
        // has a digit before its point.
        if (seconds)
            out += std::to_string(seconds_ > 0 ? seconds_ : 0) + General::FractionDigits(millis_, micros_, nanos_) + "S";
    }
    // "P" alone is no duration: a zero is written "PT0S", without a sign.
    if (out.size() <= 2 && out.back() == 'P') return "PT0S";
    return out;
}

// Reads number and designator pairs, with state holding how far the order has come. "-P1Y2MT3M"
// sets the sign, then years 1 (state 1), months 2 (state 2), T (state 4) and minutes 3 (state 6).
void DateTimeSpan::ParseXSDDuration(const std::string& text) {
    const char* src = "ParseXSDDuration";
    Clear();
    if (text.empty()) Raise(108, src, "Invalid XSD Duration (Empty String)");
    auto reject = [&]() {
        Raise(108, src, "Invalid XSD Duration [" + text + "] expected [-]P[nY][nM][nD][T[nH][nM][nS.ff]]");
    };
    size_t pos = 0;
    if (text[0] == '-') {
        negative_ = true;
        pos = 1;
    }
    if (pos >= text.size() || text[pos] != 'P') reject();
    ++pos;
    // States: 0 after P, 1 Y, 2 M, 3 D, 4 T, 5 H, 6 M (minutes), 7 S. Each designator comes
    // in XML Schema's order, once, right after its number ("T" has none).
    int state = 0;
    while (pos < text.size()) {
        int64_t n = 0;
        size_t digits = 0;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++digits) {
            n = n * 10 + (text[pos] - '0');
            // Checked after each digit, so the 64-bit n cannot overflow however long the number
            // is, and the cast to int32_t below loses nothing.
            if (n > std::numeric_limits<int32_t>::max()) bv::com::ThrowVbError(bv::com::vb::Overflow);
        }
        // A number with no designator after it, as in "P5", ends here.
        if (pos >= text.size()) reject();
        const char c = text[pos++];
        const auto v = static_cast<int32_t>(n);
        if (c == 'T') {
            // Rejects a second T, and a number directly before it, as in "P1T".
            if (state > 3 || digits != 0) reject();
            state = 4;
            continue;
        }
        if (c == '.') {
            if (state < 4 || state > 6) reject();
            seconds_ = v;
            static const int weights[3] = {100, 10, 1};
            size_t f = 0;
            // Digits fill milliseconds, microseconds and nanoseconds in threes, weighted 100, 10,
            // 1. For "PT0.0012S" the third digit adds 1 to millis_ and the fourth adds 100 * 2 to
            // micros_. A tenth digit is refused, not rounded.
            for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, ++f) {
                if (f == 9) Raise(108, src, "Invalid XSD Duration [" + text + "] Fraction part too long");
                int d = (text[pos] - '0') * weights[f % 3];
                (f < 3 ? millis_ : f < 6 ? micros_ : nanos_) += d;
            }
            // PT.5S is accepted; a point with no digit on either side is not a number.
            if ((digits == 0 && f == 0) || pos >= text.size() || text[pos] != 'S') reject();
            ++pos;
            state = 7;
            if (pos < text.size()) reject();
            break;
        }
        if (digits == 0) reject();
        if (c == 'Y' && state == 0) {
            years_ = v;
            state = 1;
        } else if (c == 'M' && state <= 1) {
            months_ = v;
            state = 2;
        } else if (c == 'D' && state <= 2) {
            days_ = v;
            state = 3;
        } else if (c == 'H' && state == 4) {
            hours_ = v;
            state = 5;
        } else if (c == 'M' && (state == 4 || state == 5)) {
            // The same letter as months; having passed T (state 4 or 5) makes it minutes.
            minutes_ = v;
            state = 6;
        } else if (c == 'S' && state >= 4 && state <= 6) {
            seconds_ = v;
            state = 7;
        } else {
            reject();
        }
    }
    // Catches "P" with nothing after it and a T with no time part, as in "P1YT".
    if (state == 0 || state == 4) reject();
}

// Compares by effect, not field by field: 60 seconds equal 1 minute. An indeterminate order counts
// as not equal.
bool DateTimeSpan::Equals(const Ptr& rhs) const {
    if (!rhs) bv::com::ThrowVbError(bv::com::vb::ObjectVariableNotSet);
    return CompareTo(*rhs) == DTCompareResult_equal;
}

// Months vary in length, so durations have only a partial order. Both are added to XML Schema's
// four reference dates, and an answer counts only if all four agree. One month against 30 days is
// equal from 1696-09-01 but less from 1697-02-01, hence indeterminate.
DTCompareResult DateTimeSpan::CompareTo(const DateTimeSpan& rhs) const {
    static const int refs[4][3] = {{1696, 9, 1}, {1697, 2, 1}, {1903, 3, 1}, {1903, 7, 1}};
    DTCompareResult first = DTCompareResult_equal;
    for (int i = 0; i < 4; ++i) {
        DateTime ref;
        ref.SetDateTime(refs[i][0], static_cast<uint8_t>(refs[i][1]), static_cast<uint8_t>(refs[i][2]), 0, 0, 0);
        ref.SetUTC();
        DTCompareResult r = ref.Added(*this, false).CompareWith(ref.Added(rhs, false));
        if (r == DTCompareResult_indeterminate) return r;
        if (i == 0) first = r;
        else if (r != first) return DTCompareResult_indeterminate;
    }
    return first;
}

// Runs from the smallest unit up, so a carry can ripple: 59 minutes 60 seconds becomes 60 minutes,
// then 1 hour. It stops at days, because a month has no fixed number of them; months and years
// stay untouched.
void DateTimeSpan::Normalize() {
    auto carry = [](int32_t& from, int32_t& into, int32_t base) {
        // Summed in 64 bits so the range check sees the true value before anything is stored.
        // Division truncates toward zero and the remainder keeps its sign: -1500 nanoseconds carry
        // -1 and leave -500.
        int64_t sum = int64_t{into} + from / base;
        if (sum < std::numeric_limits<int32_t>::min() || sum > std::numeric_limits<int32_t>::max())
            bv::com::ThrowVbError(bv::com::vb::Overflow);
        into = static_cast<int32_t>(sum);
        from %= base;
    };
    carry(nanos_, micros_, 1000);
    carry(micros_, millis_, 1000);
    carry(millis_, seconds_, 1000);
    carry(seconds_, minutes_, 60);
    carry(minutes_, hours_, 60);
    carry(hours_, days_, 24);
}

}  // namespace BvXmlComLib5
