/*
 * Checks CDateTimeSpan: reading and writing XML Schema durations, setting counts and sign, and
 * comparing lengths. A span keeps its counts as they were written, so PT90M stays 90 minutes and
 * does not become an hour and a half. That lets ToString give back the same text, but it leaves
 * equality of length to CompareTo, which must find P1D and PT24H equal although their counts
 * differ. The order is partial, because months and years have no fixed number of days.
 */
#include "bvxmllib5/date_time_span.h"

#include <gtest/gtest.h>

#include "bvxmllib5/bv_exception.h"
#include "value_test_util.h"

namespace BvXmlLib5 {
namespace {

// Rows fill this by position, so the order of the members matters. Minutes and seconds need 64
// bits for the largest counts in the tables, and the fraction is split into groups of three
// digits: .123456789 is 123, 456 and 789.
struct Counts {
    unsigned years, months, days, hours;
    std::uint64_t minutes, seconds;
    unsigned milli, micro, nano;
    bool negative;
};

// The checks do not stop at the first mismatch, so one run shows every count that is wrong.
void ExpectCounts(const CDateTimeSpan& d, const Counts& c) {
    EXPECT_EQ(d.GetYears(), c.years);
    EXPECT_EQ(d.GetMonths(), c.months);
    EXPECT_EQ(d.GetDays(), c.days);
    EXPECT_EQ(d.GetHours(), c.hours);
    EXPECT_EQ(d.GetMinutes(), c.minutes);
    EXPECT_EQ(d.GetSeconds(), c.seconds);
    EXPECT_EQ(d.GetMilliSeconds(), c.milli);
    EXPECT_EQ(d.GetMicroSeconds(), c.micro);
    EXPECT_EQ(d.GetNanoSeconds(), c.nano);
    EXPECT_EQ(d.IsNegative(), c.negative);
}

// A row needs its own written form only where the input is not in the form ToString produces, such
// as P0010D, which comes back as P10D.
struct ValidCase {
    const BvChar* text;
    Counts counts;
    const BvChar* written;  // null: the text itself
};

TEST(DurationParse, ValidFormsReadAndWriteBack) {
    // Zero counts are left out on writing, and when nothing remains the text is PT0S, with the
    // sign kept for -PT0S. A designator without digits reads as zero, as in PY, and a last number
    // with a fraction may lack its S, as in PT1.5. The long rows hold the largest count their
    // field takes: 65535 years, 4294967295 months and 18446744073709551615 seconds.
    const ValidCase cases[] = {
        {BV_T("P1Y2M3DT4H5M6.789S"), {1, 2, 3, 4, 5, 6, 789, 0, 0, false}, nullptr},
        {BV_T("-P1D"), {0, 0, 1, 0, 0, 0, 0, 0, 0, true}, nullptr},
        {BV_T("P1Y"), {1, 0, 0, 0, 0, 0, 0, 0, 0, false}, nullptr},
        {BV_T("P2M"), {0, 2, 0, 0, 0, 0, 0, 0, 0, false}, nullptr},
        {BV_T("P1Y2M"), {1, 2, 0, 0, 0, 0, 0, 0, 0, false}, nullptr},
        {BV_T("P3DT4H"), {0, 0, 3, 4, 0, 0, 0, 0, 0, false}, nullptr},
        {BV_T("PT90M"), {0, 0, 0, 0, 90, 0, 0, 0, 0, false}, nullptr},
        {BV_T("PT25H"), {0, 0, 0, 25, 0, 0, 0, 0, 0, false}, nullptr},
        {BV_T("PT0.5S"), {0, 0, 0, 0, 0, 0, 500, 0, 0, false}, nullptr},
        {BV_T("PT1.5"), {0, 0, 0, 0, 0, 1, 500, 0, 0, false}, BV_T("PT1.5S")},
        {BV_T("PT1.123456789S"), {0, 0, 0, 0, 0, 1, 123, 456, 789, false}, nullptr},
        {BV_T("PT1H30S"), {0, 0, 0, 1, 0, 30, 0, 0, 0, false}, nullptr},
        {BV_T("PT0S"), {0, 0, 0, 0, 0, 0, 0, 0, 0, false}, nullptr},
        {BV_T("-PT0S"), {0, 0, 0, 0, 0, 0, 0, 0, 0, true}, nullptr},
        {BV_T("P0Y"), {0, 0, 0, 0, 0, 0, 0, 0, 0, false}, BV_T("PT0S")},
        {BV_T("PY"), {0, 0, 0, 0, 0, 0, 0, 0, 0, false}, BV_T("PT0S")},
        {BV_T("P0010D"), {0, 0, 10, 0, 0, 0, 0, 0, 0, false}, BV_T("P10D")},
        {BV_T("P65535Y"), {65535, 0, 0, 0, 0, 0, 0, 0, 0, false}, nullptr},
        {BV_T("PT18446744073709551615S"), {0, 0, 0, 0, 0, 18446744073709551615ULL, 0, 0, 0, false}, nullptr},
        {BV_T("P4294967295M"), {0, 4294967295u, 0, 0, 0, 0, 0, 0, 0, false}, nullptr},
    };
    for (const ValidCase& c : cases) {
        // ExpectCounts reports failures at its own lines, so the trace is what names the row.
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        CDateTimeSpan d;
        d.ParseXSDDuration(c.text);
        ExpectCounts(d, c.counts);
        const BvString written = d.ToString();
        EXPECT_EQ(written, c.written != nullptr ? c.written : c.text);
        // Reading the written text and writing it again must change nothing, including where the
        // first input was not in standard form.
        CDateTimeSpan again;
        again.ParseXSDDuration(written.c_str());
        EXPECT_EQ(again.ToString(), written);
    }
}

TEST(DurationParse, InvalidForms) {
    // These cover a missing count, a T with nothing after it, parts out of order or repeated,
    // parts on the wrong side of the T, signs, spaces and lower case, and a fraction outside the
    // seconds. The last three are one past the largest count of their field.
    const BvChar* const invalid[] = {
        BV_T("P"),      BV_T("-P"),      BV_T("PT"),       BV_T("P5"),      BV_T("P1H"),   BV_T("PT1D"),
        BV_T("P1DT"),   BV_T("P1M2Y"),   BV_T("PT1H2Y"),   BV_T("P-1D"),    BV_T("1D"),    BV_T("+P1D"),
        BV_T("P1D2D"),  BV_T("PT1S2M"),  BV_T("PT1.5S1M"), BV_T("P1.5D"),   BV_T("P 1D"),  BV_T("P1DT1HT"),
        BV_T("P1T1H"),  BV_T("PT1M1H"),  BV_T("P1Y1Y"),    BV_T("PT1SS"),   BV_T("p1D"),   BV_T("P1d"),
        BV_T("P65536Y"), BV_T("P4294967296D"), BV_T("PT18446744073709551616S"),
    };
    for (const BvChar* text : invalid) {
        // Each row gets a new value, because a failed parse leaves behind the counts it had
        // already read.
        CDateTimeSpan d;
        EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { d.ParseXSDDuration(text); }),
                  BV_T("Invalid XSD Duration [") + BvString(text) +
                      BV_T("] expected [-]P[nY][nM][nD][T[nH][nM][nS.ff]]"));
    }
    // Ten fraction digits are one more than nanoseconds can hold; they are refused with a message
    // of their own, not rounded.
    CDateTimeSpan d;
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { d.ParseXSDDuration(BV_T("PT1.1234567891S")); }),
              BV_T("Invalid XSD Duration [PT1.1234567891S] Fraction part too long"));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { d.ParseXSDDuration(nullptr); }),
              BV_T("Invalid XSD Duration (Null String)"));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { d.ParseXSDDuration(BV_T("")); }),
              BV_T("Invalid XSD Duration (Empty String)"));
    // A failure keeps what was read before it.
    EXPECT_THROW(d.ParseXSDDuration(BV_T("-P3DX")), CBvInvalidValueException);
    // The target is not restored after a failure, so a caller that needs its old value must parse
    // into another object.
    EXPECT_EQ(d.GetDays(), 3u);
    EXPECT_TRUE(d.IsNegative());
}

TEST(DurationValue, ConstructorsSettersAndSign) {
    // Three arguments are hours, minutes and seconds; nine run from years down to nanoseconds.
    CDateTimeSpan a(2, 3, 4);
    ExpectCounts(a, {0, 0, 0, 2, 3, 4, 0, 0, 0, false});
    CDateTimeSpan b(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(b.ToString(), BV_T("P1Y2M3DT4H5M6.007008009S"));
    b.Negate();
    EXPECT_EQ(b.ToString(), BV_T("-P1Y2M3DT4H5M6.007008009S"));
    // SetDateTimeSpan empties the value, the sign included.
    b.SetDateTimeSpan(1, 2, 3, 0, 0, 0);
    EXPECT_EQ(b.ToString(), BV_T("P1Y2M3D"));
    // Setting one count leaves the others alone. The zero day vanishes from the text, while a
    // single nanosecond brings in the T and needs all nine fraction digits.
    b.SetDays(0);
    b.SetNanoSeconds(1);
    EXPECT_EQ(b.ToString(), BV_T("P1Y2MT0.000000001S"));

    CDateTimeSpan neg = a.GetAsNegative();
    EXPECT_TRUE(neg.IsNegative());
    // GetAsNegative sets the sign on a copy and does not flip it, so applying it twice stays
    // negative. Negate flips the object itself, and two calls cancel out.
    EXPECT_TRUE(neg.GetAsNegative().IsNegative());
    EXPECT_FALSE(a.IsNegative());
    neg.Negate();
    neg.Negate();
    EXPECT_TRUE(neg.IsNegative());
    EXPECT_EQ(CDateTimeSpan().ToString(), BV_T("PT0S"));
}

struct OrderCase {
    const BvChar* a;
    const BvChar* b;
    DTCompareResult result;
};

// Both spans are added to the four reference dateTimes of XML Schema, and an order is definite
// only if all four agree. From them a month is 30, 28, 31 and 31 days, so P1M exceeds P27D, is
// less than P32D and is indeterminate against P30D. A year is 365 or 366 days, which puts P365D
// inside the range and P364D and P367D outside it.
TEST(DurationOrder, FourReferencePoints) {
    const OrderCase cases[] = {
        {BV_T("P1M"), BV_T("P30D"), DTCompareResult::indeterminate},
        {BV_T("P1Y"), BV_T("P365D"), DTCompareResult::indeterminate},
        {BV_T("P1Y"), BV_T("P364D"), DTCompareResult::greaterThan},
        {BV_T("P1Y"), BV_T("P367D"), DTCompareResult::lessThan},
        {BV_T("P1M"), BV_T("P27D"), DTCompareResult::greaterThan},
        {BV_T("P1M"), BV_T("P32D"), DTCompareResult::lessThan},
        {BV_T("P1D"), BV_T("PT24H"), DTCompareResult::equal},
        {BV_T("PT1H"), BV_T("PT60M"), DTCompareResult::equal},
        {BV_T("PT1H"), BV_T("PT2H"), DTCompareResult::lessThan},
        {BV_T("PT2H"), BV_T("PT1H"), DTCompareResult::greaterThan},
        {BV_T("PT1M"), BV_T("PT60.001S"), DTCompareResult::lessThan},
        {BV_T("-P1D"), BV_T("PT0S"), DTCompareResult::lessThan},
        {BV_T("P12M"), BV_T("P1Y"), DTCompareResult::equal},
        {BV_T("P2M"), BV_T("P59D"), DTCompareResult::indeterminate},
    };
    for (const OrderCase& c : cases) {
        CDateTimeSpan a, b;
        a.ParseXSDDuration(c.a);
        b.ParseXSDDuration(c.b);
        EXPECT_EQ(a.CompareTo(b), c.result) << (&c - cases);
        // An indeterminate pair is unequal, yet neither less nor greater.
        EXPECT_EQ(a == b, c.result == DTCompareResult::equal);
        EXPECT_EQ(a != b, c.result != DTCompareResult::equal);
        EXPECT_EQ(a < b, c.result == DTCompareResult::lessThan);
        EXPECT_EQ(a > b, c.result == DTCompareResult::greaterThan);
    }
}

TEST(DurationOrder, LongDurationsAddWholeCycles) {
    // The calendar repeats after 400 years, or 146097 days, so a whole number of cycles has one
    // exact length from any starting point. 8000 years are 20 cycles, or 20 x 146097 x 24 =
    // 70126560 hours, and one hour less must already decide the order.
    const OrderCase cases[] = {
        {BV_T("P400Y"), BV_T("P146097D"), DTCompareResult::equal},
        {BV_T("P8000Y"), BV_T("PT70126560H"), DTCompareResult::equal},
        {BV_T("P8000Y"), BV_T("PT70126559H"), DTCompareResult::greaterThan},
        {BV_T("P4000Y1D"), BV_T("P1460971D"), DTCompareResult::equal},
    };
    for (const OrderCase& c : cases) {
        CDateTimeSpan a, b;
        a.ParseXSDDuration(c.a);
        b.ParseXSDDuration(c.b);
        EXPECT_EQ(a.CompareTo(b), c.result) << (&c - cases);
    }
}

// Years, months and seconds past what a date holds are compared exactly, never wrapped
// (a maxInclusive of P1Y must refuse P40000Y).
TEST(DurationOrder, CountsPastTheCalendar) {
    // P65535Y equals P786420M because 65535 x 12 = 786420, and 40000 years are 100 cycles of
    // 146097 days. The largest minute count times 60 does not fit in 64 bits; wrapped, it would
    // fall just below the largest second count and reverse the expected order.
    const OrderCase cases[] = {
        {BV_T("P40000Y"), BV_T("P1Y"), DTCompareResult::greaterThan},
        {BV_T("P1Y"), BV_T("P40000Y"), DTCompareResult::lessThan},
        {BV_T("P32768Y"), BV_T("P32767Y"), DTCompareResult::greaterThan},
        {BV_T("P65535Y"), BV_T("P786420M"), DTCompareResult::equal},
        {BV_T("-P40000Y"), BV_T("-P1Y"), DTCompareResult::lessThan},
        {BV_T("P4294967295M"), BV_T("P65535Y"), DTCompareResult::greaterThan},
        {BV_T("P40000Y"), BV_T("P14609700D"), DTCompareResult::equal},
        {BV_T("PT18446744073709551615M"), BV_T("-PT18446744073709551615S"), DTCompareResult::greaterThan},
        {BV_T("PT18446744073709551615M"), BV_T("PT18446744073709551615S"), DTCompareResult::greaterThan},
        {BV_T("P4294967295D"), BV_T("P65535Y"), DTCompareResult::greaterThan},
    };
    for (const OrderCase& c : cases) {
        CDateTimeSpan a, b;
        a.ParseXSDDuration(c.a);
        b.ParseXSDDuration(c.b);
        EXPECT_EQ(a.CompareTo(b), c.result) << (&c - cases);
    }
}

}  // namespace
}  // namespace BvXmlLib5
