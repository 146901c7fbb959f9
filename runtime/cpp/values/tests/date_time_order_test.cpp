/*
 * Checks CDateTime: the move to UTC, the partial order, arithmetic with CDateTimeSpan, calendar
 * numbers and conversion to and from platform time types. Most tests walk a table of XML Schema
 * literals, which Parse and Span turn into values; results are then compared as text from ToString
 * or as a DTCompareResult. A failing row can therefore come from the parser or the writer as well
 * as from the operation under test. The tests share no values, but InZone changes the time zone of
 * the whole process while it lives.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/date_time.h"
#include "value_test_util.h"

namespace BvXmlLib5 {
namespace {

// Chooses the parser by the shape of the literal. A T means a dateTime and a first colon at index
// 2 means a time, as in 13:20:00. The rest goes to ParseXSDDate, which also has to tell gYear,
// gYearMonth, gMonth, gMonthDay and gDay apart: 2001-05:00 has its colon at index 7, so it arrives
// there as a year with an offset.
CDateTime Parse(const BvChar* text) {
    CDateTime value;
    if (BvString(text).find('T') != BvString::npos)
        value.ParseXSDDateTime(text);
    else if (BvString(text).find(':') == 2)
        value.ParseXSDTime(text);
    else
        value.ParseXSDDate(text);
    return value;
}

// A malformed literal throws CBvInvalidValueException from the parser, so a typing error in a
// table fails the test instead of adding an empty duration.
CDateTimeSpan Span(const BvChar* text) {
    CDateTimeSpan span;
    span.ParseXSDDuration(text);
    return span;
}

// UTC is the written clock minus the offset, with the carry running into day, month and year:
// 21:32:52-02:30 becomes 00:02:52 on the next day, and 01:00 on 1 March 2000 at +05:00 becomes
// 20:00 on 29 February. A moved value is written with +00:00, while one that had Z or no zone
// keeps its text. A time has no day to carry into, so 23:00:00-05:00 simply wraps to 04:00:00.
TEST(DateTimeNormalize, MovesOffsetsToUtc) {
    const struct {
        const BvChar* text;
        const BvChar* normalized;
    } cases[] = {
        {BV_T("2001-10-26T21:32:52+02:00"), BV_T("2001-10-26T19:32:52+00:00")},
        {BV_T("2001-10-26T21:32:52-02:30"), BV_T("2001-10-27T00:02:52+00:00")},
        {BV_T("2001-10-26T00:10:00-00:30"), BV_T("2001-10-26T00:40:00+00:00")},
        {BV_T("2001-10-26T00:10:00+00:30"), BV_T("2001-10-25T23:40:00+00:00")},
        {BV_T("2000-03-01T01:00:00+05:00"), BV_T("2000-02-29T20:00:00+00:00")},
        {BV_T("2001-12-31T23:00:00-01:00"), BV_T("2002-01-01T00:00:00+00:00")},
        {BV_T("2001-10-26T21:32:52Z"), BV_T("2001-10-26T21:32:52Z")},
        {BV_T("2001-10-26T21:32:52"), BV_T("2001-10-26T21:32:52")},
        {BV_T("23:00:00-05:00"), BV_T("04:00:00+00:00")},
    };
    // The loop variable must stay a reference into the table, because &c - cases is the row number
    // printed on failure.
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text).GetNormalized().ToString(), c.normalized) << (&c - cases);
    // A normalized value still has a zone, at zero hours and not negative. Losing it would turn
    // the value into one without a zone, which orders differently.
    const CDateTime n = Parse(BV_T("2001-10-26T21:32:52+02:00")).GetNormalized();
    EXPECT_TRUE(n.HasTimeZone());
    EXPECT_EQ(n.GetZoneHour(), 0);
    EXPECT_FALSE(n.IsZoneNegative());
}

// The result is that of a.CompareTo(b), so swapping the two literals of a row changes what it
// expects.
struct CompareCase {
    const BvChar* a;
    const BvChar* b;
    DTCompareResult result;
};

// When one side has no zone, an order is definite only if it holds for zones from -14:00 to
// +14:00. 2000-01-01T12:00:00 then covers 1999-12-31T22:00:00Z to 2000-01-02T02:00:00Z: 03:00Z on
// the 2nd lies after it and gives lessThan, 01:00Z lies inside and is indeterminate. The end point
// 22:00:00Z still counts as inside, and one second earlier gives greaterThan.
TEST(DateTimeOrder, XmlSchemaOrderRelation) {
    // Values of different kinds are indeterminate, even 2001 against 2001-01. For the kinds with a
    // year but no clock, the rows expect the shown fields to be compared after the move to UTC:
    // 2001-05:00 starts at 05:00Z on 1 January and is still 2001, so it equals 2001Z, while
    // 2001+05:00 starts at 19:00Z on 31 December 2000 and is less.
    const CompareCase cases[] = {
        {BV_T("2000-01-01T12:00:00"), BV_T("2000-01-02T03:00:00Z"), DTCompareResult::lessThan},
        {BV_T("2000-01-01T12:00:00"), BV_T("2000-01-02T01:00:00Z"), DTCompareResult::indeterminate},
        {BV_T("2000-01-02T03:00:00Z"), BV_T("2000-01-01T12:00:00"), DTCompareResult::greaterThan},
        {BV_T("2000-01-02T01:00:00Z"), BV_T("2000-01-01T12:00:00"), DTCompareResult::indeterminate},
        {BV_T("2000-01-01T12:00:00"), BV_T("1999-12-31T21:59:59Z"), DTCompareResult::greaterThan},
        {BV_T("2000-01-01T12:00:00"), BV_T("1999-12-31T22:00:00Z"), DTCompareResult::indeterminate},
        {BV_T("2000-01-01T12:00:00Z"), BV_T("2000-01-01T12:00:00"), DTCompareResult::indeterminate},
        {BV_T("2000-01-01T12:00:00Z"), BV_T("2000-01-01T13:00:00+01:00"), DTCompareResult::equal},
        {BV_T("2000-01-01T12:00:00-00:30"), BV_T("2000-01-01T12:00:00+00:30"), DTCompareResult::greaterThan},
        {BV_T("2000-01-01T12:00:00"), BV_T("2000-01-01T12:00:00.000000001"), DTCompareResult::lessThan},
        {BV_T("2000-01-01T12:00:00.5"), BV_T("2000-01-01T12:00:00.500"), DTCompareResult::equal},
        {BV_T("2001-01-01Z"), BV_T("2001-01-01-01:00"), DTCompareResult::equal},
        {BV_T("2001-01-01"), BV_T("2001-01-01T00:00:00"), DTCompareResult::indeterminate},
        {BV_T("2001"), BV_T("2002"), DTCompareResult::lessThan},
        {BV_T("-0001"), BV_T("0001"), DTCompareResult::lessThan},
        {BV_T("2001-05"), BV_T("2001-04"), DTCompareResult::greaterThan},
        {BV_T("--05-01"), BV_T("--05-01"), DTCompareResult::equal},
        {BV_T("---15"), BV_T("---16"), DTCompareResult::lessThan},
        {BV_T("13:20:00"), BV_T("13:20:01"), DTCompareResult::lessThan},
        {BV_T("13:20:00-05:00"), BV_T("18:20:00Z"), DTCompareResult::equal},
        {BV_T("2001"), BV_T("2001-01"), DTCompareResult::indeterminate},
        // A gYear or gYearMonth with an offset is moved from its first day.
        {BV_T("2001-05:00"), BV_T("2001Z"), DTCompareResult::equal},
        {BV_T("2001-05:00"), BV_T("2000Z"), DTCompareResult::greaterThan},
        {BV_T("2001+05:00"), BV_T("2001Z"), DTCompareResult::lessThan},
        {BV_T("2001-05:00"), BV_T("2001-05:00"), DTCompareResult::equal},
        {BV_T("2001-05-05:00"), BV_T("2001-05Z"), DTCompareResult::equal},
        {BV_T("2001-01+05:00"), BV_T("2000-12Z"), DTCompareResult::equal},
    };
    for (const CompareCase& c : cases) {
        const CDateTime a = Parse(c.a);
        const CDateTime b = Parse(c.b);
        EXPECT_EQ(a.CompareTo(b), c.result) << (&c - cases);
        // An indeterminate pair makes all three flags false, so only != holds for it. For such a
        // pair a <= b is not the opposite of a > b, and code that negates one operator to get
        // another would go wrong.
        const bool lt = c.result == DTCompareResult::lessThan;
        const bool gt = c.result == DTCompareResult::greaterThan;
        const bool eq = c.result == DTCompareResult::equal;
        EXPECT_EQ(a == b, eq);
        EXPECT_EQ(a != b, !eq);
        EXPECT_EQ(a < b, lt);
        EXPECT_EQ(a <= b, lt || eq);
        EXPECT_EQ(a > b, gt);
        EXPECT_EQ(a >= b, gt || eq);
    }
}

// The first row shows what a leftover clock would do: 22:30 at -05:00 is 03:30Z on the 27th,
// whereas the date alone is midnight at -05:00, or 05:00Z on the 26th. Reading the hidden fields
// would shift the value by a day against the same date parsed from text.
TEST(DateTimeOrder, FieldsTheKindDoesNotShowTakeNoPart) {
    // A date made from a dateTime keeps the clock fields of its source; neither the order
    // nor the time value reads them: the value is its date at midnight in its zone.
    const struct {
        // The dateTime that is converted to the kind; its zone is kept.
        const BvChar* source;
        DTType kind;
        // The literal that, when parsed directly, must be indistinguishable from the converted
        // value.
        const BvChar* same;
    } cases[] = {
        {BV_T("2001-10-26T22:30:00-05:00"), DTType::date, BV_T("2001-10-26-05:00")},
        {BV_T("2001-10-26T01:30:00+05:00"), DTType::date, BV_T("2001-10-26+05:00")},
        {BV_T("2001-10-26T22:30:00-05:00"), DTType::gYearMonth, BV_T("2001-10-05:00")},
        {BV_T("2001-01-31T23:00:00-05:00"), DTType::gMonthDay, BV_T("--01-31-05:00")},
    };
    for (const auto& c : cases) {
        CDateTime converted;
        converted.SetDateTime(Parse(c.source), c.kind);
        const CDateTime parsed = Parse(c.same);
        // Equal text alone would not reveal hidden fields, since ToString writes only what the
        // kind shows. The comparisons below, run in both directions, are what detect them.
        EXPECT_EQ(converted.ToString(), parsed.ToString());
        EXPECT_EQ(converted.CompareTo(parsed), DTCompareResult::equal) << c.same;
        EXPECT_EQ(parsed.CompareTo(converted), DTCompareResult::equal) << c.same;
        // GetTime accepts only dateTime and date and throws for other kinds, so the gYearMonth and
        // gMonthDay rows must skip it.
        if (c.kind == DTType::date) {
            EXPECT_EQ(converted.GetTime(), parsed.GetTime()) << c.same;
        }
    }
}

// Values of a kind without a year lie on a reference date (time on 1972-12-31, gDay on
// 1972-12-DD, gMonth on 1972-MM-01, gMonthDay on 1972-MM-DD): an offset that moves the
// clock across midnight or the first of the month keeps the order of the clocks.
TEST(DateTimeOrder, YearlessKindsOnTheirReferenceDate) {
    // 01:00:00+05:00 is 20:00Z on 30 December and 23:00:00+05:00 is 18:00Z on the 31st, so the
    // order of the clocks survives although the UTC hours alone would reverse it. In the rows with
    // one zone missing, 00:00:00 reaches at most 14:00:00Z, so 14:00:01Z is later; 23:59:00
    // reaches down to 09:59:00Z, so 09:58:59Z is earlier.
    const CompareCase cases[] = {
        {BV_T("01:00:00+05:00"), BV_T("23:00:00+05:00"), DTCompareResult::lessThan},
        {BV_T("23:00:00+05:00"), BV_T("01:00:00+05:00"), DTCompareResult::greaterThan},
        {BV_T("00:30:00+14:00"), BV_T("23:30:00+14:00"), DTCompareResult::lessThan},
        {BV_T("22:00:00-05:00"), BV_T("02:00:00-05:00"), DTCompareResult::greaterThan},
        {BV_T("04:00:00+05:00"), BV_T("23:00:00Z"), DTCompareResult::lessThan},
        {BV_T("00:00:00+01:00"), BV_T("23:00:00Z"), DTCompareResult::lessThan},
        {BV_T("00:00:00+01:00"), BV_T("23:00:00-00:00"), DTCompareResult::lessThan},
        {BV_T("05:00:00+05:00"), BV_T("00:00:00Z"), DTCompareResult::equal},
        {BV_T("---01+05:30"), BV_T("---02+05:30"), DTCompareResult::lessThan},
        {BV_T("---02+05:30"), BV_T("---01+05:30"), DTCompareResult::greaterThan},
        {BV_T("---31-10:00"), BV_T("---01-10:00"), DTCompareResult::greaterThan},
        {BV_T("---01Z"), BV_T("---01+01:00"), DTCompareResult::greaterThan},
        {BV_T("--01+05:00"), BV_T("--02+05:00"), DTCompareResult::lessThan},
        {BV_T("--12-05:00"), BV_T("--01-05:00"), DTCompareResult::greaterThan},
        {BV_T("--03-01+05:00"), BV_T("--02-29+05:00"), DTCompareResult::greaterThan},
        {BV_T("--01-01+10:00"), BV_T("--12-31+10:00"), DTCompareResult::lessThan},
        {BV_T("--05-01+02:00"), BV_T("--04-30Z"), DTCompareResult::greaterThan},
        // One side without a zone: XML Schema's 14-hour margin.
        {BV_T("12:00:00"), BV_T("22:00:01Z"), DTCompareResult::indeterminate},
        {BV_T("00:00:00"), BV_T("14:00:01Z"), DTCompareResult::lessThan},
        {BV_T("23:59:00"), BV_T("09:58:59Z"), DTCompareResult::greaterThan},
        {BV_T("---15"), BV_T("---16+12:00"), DTCompareResult::indeterminate},
        {BV_T("---15"), BV_T("---17Z"), DTCompareResult::lessThan},
        {BV_T("--05"), BV_T("--06+01:00"), DTCompareResult::lessThan},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(Parse(c.a).CompareTo(Parse(c.b)), c.result) << (&c - cases);
        // Less and greater trade places when the operands are swapped, while equal and
        // indeterminate stay as they are. Each row thus also covers the case where the zone is
        // missing on the other side.
        const DTCompareResult reverse = c.result == DTCompareResult::lessThan      ? DTCompareResult::greaterThan
                                        : c.result == DTCompareResult::greaterThan ? DTCompareResult::lessThan
                                                                                   : c.result;
        EXPECT_EQ(Parse(c.b).CompareTo(Parse(c.a)), reverse) << (&c - cases);
    }
}

// The flag chooses between start - span and start + span. The result is the expected text, or null
// in the table of refused sums, which never reads it.
struct AddCase {
    const BvChar* start;
    const BvChar* span;
    bool subtract;
    const BvChar* result;
};

// Years and months are added first, then the day is cut to the length of the new month, then days
// and time are carried. 2001-01-31 plus P1M passes through 31 February and gives the 28th, or the
// 29th in 2000. For P1Y3M5DT7H10M3.3S on 2000-01-12T12:13:14Z the month becomes 2001-04, the clock
// 19:23:17.3 and the day 12 + 5 = 17.
TEST(DateTimeArithmetic, AppendixEAddition) {
    // A kind without a clock drops the time left over: 2000-01-12 plus 33 hours is 09:00 on the
    // 13th, written 2000-01-13. The large day counts test whole 400-year cycles of 146097 days;
    // 292194 is two of them, so the date returns to 15 March exactly 800 years earlier. Among the
    // yearless rows, ---01 less a day is 30 November 1972 and gives ---30, and --02-28 plus a day
    // gives the 29th because 1972 is a leap year.
    const AddCase cases[] = {
        {BV_T("2001-01-31"), BV_T("P1M"), false, BV_T("2001-02-28")},
        {BV_T("2000-01-31"), BV_T("P1M"), false, BV_T("2000-02-29")},
        {BV_T("2000-03-01"), BV_T("P1D"), true, BV_T("2000-02-29")},
        {BV_T("2001-12-31T23:59:59"), BV_T("PT1S"), false, BV_T("2002-01-01T00:00:00")},
        {BV_T("2001-03-31"), BV_T("P1M"), true, BV_T("2001-02-28")},
        {BV_T("2000-01-12T12:13:14Z"), BV_T("P1Y3M5DT7H10M3.3S"), false, BV_T("2001-04-17T19:23:17.3Z")},
        {BV_T("2000-01"), BV_T("-P3M"), false, BV_T("1999-10")},
        {BV_T("2000-01-12"), BV_T("PT33H"), false, BV_T("2000-01-13")},
        {BV_T("2001-01-01T00:00:00"), BV_T("PT0.000000001S"), true, BV_T("2000-12-31T23:59:59.999999999")},
        {BV_T("2001-01-01T00:00:00"), BV_T("P366D"), false, BV_T("2002-01-02T00:00:00")},
        {BV_T("2001-01-01T00:00:00"), BV_T("-P1D"), true, BV_T("2001-01-02T00:00:00")},
        {BV_T("2001-01-01"), BV_T("P146097D"), false, BV_T("2401-01-01")},
        {BV_T("2001-03-15"), BV_T("P292194D"), true, BV_T("1201-03-15")},
        {BV_T("2001-03-15"), BV_T("P292195D"), true, BV_T("1201-03-14")},
        {BV_T("13:00:00"), BV_T("PT12H"), false, BV_T("01:00:00")},
        // The kinds that show only some fields reckon on the dateTime they stand for: a year
        // from its first instant, a month of no year on 1972-MM-01, a day on 1972-12-DD.
        {BV_T("2000"), BV_T("P1Y"), false, BV_T("2001")},
        {BV_T("2000"), BV_T("P1Y"), true, BV_T("1999")},
        {BV_T("2000"), BV_T("P11M"), false, BV_T("2000")},
        {BV_T("2000"), BV_T("P12M"), false, BV_T("2001")},
        {BV_T("2000"), BV_T("P365D"), false, BV_T("2000")},
        {BV_T("2000"), BV_T("P366D"), false, BV_T("2001")},
        {BV_T("2000"), BV_T("PT1S"), true, BV_T("1999")},
        {BV_T("-0001"), BV_T("P1Y"), false, BV_T("0001")},
        {BV_T("2000-05"), BV_T("P8M"), false, BV_T("2001-01")},
        {BV_T("2000-05"), BV_T("P5M"), true, BV_T("1999-12")},
        {BV_T("2000-02"), BV_T("P29D"), false, BV_T("2000-03")},
        {BV_T("--05"), BV_T("P1M"), false, BV_T("--06")},
        {BV_T("--12"), BV_T("P1M"), false, BV_T("--01")},
        {BV_T("--05"), BV_T("P1D"), false, BV_T("--05")},
        {BV_T("--05"), BV_T("P31D"), false, BV_T("--06")},
        {BV_T("--05"), BV_T("P1D"), true, BV_T("--04")},
        {BV_T("---05"), BV_T("P1D"), false, BV_T("---06")},
        {BV_T("---31"), BV_T("P1D"), false, BV_T("---01")},
        {BV_T("---01"), BV_T("P1D"), true, BV_T("---30")},
        {BV_T("--02-28"), BV_T("P1D"), false, BV_T("--02-29")},
        {BV_T("--12-31"), BV_T("P1D"), false, BV_T("--01-01")},
        {BV_T("--03-01"), BV_T("P1D"), true, BV_T("--02-29")},
    };
    for (const AddCase& c : cases) {
        const CDateTime start = Parse(c.start);
        const CDateTimeSpan span = Span(c.span);
        const CDateTime result = c.subtract ? start - span : start + span;
        EXPECT_EQ(result.ToString(), c.result) << (&c - cases);
        // The compound operators change their operand, so they work on a copy; start is still
        // needed for the kind check below.
        CDateTime inPlace = start;
        if (c.subtract)
            inPlace -= span;
        else
            inPlace += span;
        EXPECT_EQ(inPlace.ToString(), c.result) << (&c - cases);
        // Arithmetic keeps the kind of its start: hours added to a date still give a date, and a
        // year does not grow a month.
        EXPECT_EQ(result.GetType(), start.GetType());
    }
}

// The difference of two values of one kind is the exact duration between the dateTimes
// they stand for, in days and time; other pairs have none and are refused.
TEST(DateTimeArithmetic, DifferenceOfTwoValues) {
    // The names give the order of subtraction, not of time. Where the first value is in fact the
    // earlier one, the expected duration is negative.
    struct Case {
        const BvChar* later;
        const BvChar* earlier;
        const BvChar* difference;
    };
    // From 2000-02-28T12:00:00 to the same clock a year later is 366 days, because 29 February
    // 2000 lies between, and 12 more hours reach 1 March. The zoned row compares 00:00Z with
    // 01:00Z, hence -PT1H. From -0001-12-31 to 0001-01-01 is a single day, as no year 0 lies
    // between them.
    const Case cases[] = {
        {BV_T("2001-01-02"), BV_T("2001-01-01"), BV_T("P1D")},
        {BV_T("2001-01-01"), BV_T("2001-01-02"), BV_T("-P1D")},
        {BV_T("2001-01-01"), BV_T("2001-01-01"), BV_T("PT0S")},
        {BV_T("2001-03-01T00:00:00"), BV_T("2000-02-28T12:00:00"), BV_T("P366DT12H")},
        {BV_T("2000-01-01T00:00:00Z"), BV_T("1999-12-31T23:00:00-02:00"), BV_T("-PT1H")},
        {BV_T("12:00:00.5"), BV_T("11:59:59"), BV_T("PT1.5S")},
        {BV_T("0001-01-01"), BV_T("-0001-12-31"), BV_T("P1D")},
        {BV_T("2001"), BV_T("2000"), BV_T("P366D")},
        {BV_T("---02"), BV_T("---01"), BV_T("P1D")},
    };
    for (const Case& c : cases) {
        const CDateTime later = Parse(c.later);
        const CDateTime earlier = Parse(c.earlier);
        const CDateTimeSpan difference = later - earlier;
        EXPECT_EQ(difference.ToString(), c.difference) << testing::PrintToString(BvString(c.later)) << " - " << testing::PrintToString(BvString(c.earlier));
        // Adding the difference back gives the later value (in UTC when zones differ).
        if (!later.IsUTC() && !earlier.IsUTC()) {
            // This also holds for a negative difference: 2001-01-02 plus -P1D is 2001-01-01. A
            // difference has days and time but no months, so no day is cut and the sum is exact.
            EXPECT_EQ((earlier + difference).ToString(), later.ToString()) << testing::PrintToString(BvString(c.later));
        }
    }
    // A date and a dateTime at its midnight are still two kinds, so they are refused rather than
    // treated as zero apart.
    EXPECT_NE(MessageOf<CBvInvalidValueException>([] { Parse(BV_T("2001-01-01")) - Parse(BV_T("2001-01-01T00:00:00")); })
                  .find(BV_T("only values of one kind")),
              BvString::npos);
    // With a zone on one side only, the distance depends on the zone that is missing, so there is
    // no exact duration to return.
    EXPECT_NE(MessageOf<CBvInvalidValueException>([] { Parse(BV_T("2001-01-01Z")) - Parse(BV_T("2001-01-01")); })
                  .find(BV_T("indeterminate")),
              BvString::npos);
    // Having the same kind is not enough: two default-constructed values are refused as well.
    EXPECT_THROW(CDateTime() - CDateTime(), CBvInvalidValueException);
}

// Results beyond the years 0001 to 9999 are written as XML Schema writes them (-0001,
// 10000); there is no year 0. Each reads back and subtracting the duration returns.
TEST(DateTimeArithmetic, ResultsOutsideFourDigitYearsReadBack) {
    // Crossing the gap between -0001 and 0001 costs no extra year: 0002 less two years runs 0001,
    // -0001. For the same reason 2000 less 32000 is -30001 and not -30000.
    const AddCase cases[] = {
        {BV_T("0001-01-01T00:00:00"), BV_T("P1D"), true, BV_T("-0001-12-31T00:00:00")},
        {BV_T("9999-12-31T23:59:59"), BV_T("PT1S"), false, BV_T("10000-01-01T00:00:00")},
        {BV_T("-0001-12-31"), BV_T("P1D"), false, BV_T("0001-01-01")},
        {BV_T("0001-01"), BV_T("P1Y"), true, BV_T("-0001-01")},
        {BV_T("-0001-06"), BV_T("P7M"), false, BV_T("0001-01")},
        {BV_T("0002-03-01"), BV_T("P2Y"), true, BV_T("-0001-03-01")},
        {BV_T("2000-01-01"), BV_T("P30000Y"), false, BV_T("32000-01-01")},
        {BV_T("2000-01-01"), BV_T("P32000Y"), true, BV_T("-30001-01-01")},
    };
    for (const AddCase& c : cases) {
        const CDateTime start = Parse(c.start);
        const CDateTimeSpan span = Span(c.span);
        const CDateTime result = c.subtract ? start - span : start + span;
        EXPECT_EQ(result.ToString(), c.result) << (&c - cases);
        // The value is rebuilt from its own text, so the way back also proves that signed and
        // five-digit years can be read.
        const CDateTime back = Parse(result.ToString().c_str());
        EXPECT_EQ(back.ToString(), c.result);
        // Going back works only because no row has its day cut at a month end. A row such as
        // 2001-01-31 plus P1M would return 28 January, so it does not belong in this table.
        EXPECT_EQ((c.subtract ? back + span : back - span).ToString(), start.ToString()) << (&c - cases);
    }
    // Long durations across the missing year 0 go there and back by whole days.
    for (const BvChar* span : {BV_T("P146097D"), BV_T("P1000000D"), BV_T("P3652425D"), BV_T("PT87658200H")}) {
        // These spans hold only days or hours, so nothing is cut and the return is exact.
        // P3652425D is 25 cycles of 400 years, and PT87658200H is the same length in hours, which
        // must carry into days correctly.
        for (const BvChar* start : {BV_T("0200-02-28"), BV_T("0001-01-01"), BV_T("1999-12-31"), BV_T("-0005-03-01")}) {
            const CDateTime before = Parse(start) - Span(span);
            EXPECT_EQ(Parse(before.ToString().c_str()).ToString(), before.ToString());
            EXPECT_EQ((before + Span(span)).ToString(), start) << testing::PrintToString(BvString(span));
        }
    }
}

// A year past what a value holds is an error, never a wrapped year; the value is kept.
TEST(DateTimeArithmetic, YearsBeyondTheFieldAreRefused) {
    // The rows include the first step past each end, one second after the last of 32767 and one
    // day before the first of -32768. P65535Y shows the danger of wrapping: 2000 - 65535 is
    // -63535, which in 16 bits would read as the plausible year 2001.
    const AddCase cases[] = {
        {BV_T("2000-01-01"), BV_T("P40000Y"), false, nullptr},
        {BV_T("2000-01-01"), BV_T("P65535Y"), true, nullptr},
        {BV_T("32767-12-31T23:59:59"), BV_T("PT1S"), false, nullptr},
        {BV_T("-32768-01-01"), BV_T("P1D"), true, nullptr},
        {BV_T("2000"), BV_T("P4294967295M"), false, nullptr},
        {BV_T("2000-01-01T00:00:00"), BV_T("PT18446744073709551615S"), false, nullptr},
        {BV_T("2000-01-01"), BV_T("P4294967295D"), true, nullptr},
    };
    for (const AddCase& c : cases) {
        CDateTime value = Parse(c.start);
        const CDateTimeSpan span = Span(c.span);
        // The conditional runs only the chosen operator, so each row tests one direction in place
        // and then the same direction as a new value.
        EXPECT_THROW(c.subtract ? value -= span : value += span, CBvInvalidValueException) << (&c - cases);
        EXPECT_THROW((void)(c.subtract ? value - span : value + span), CBvInvalidValueException);
        // The in-place operator has to find the overflow before it stores any field, or the value
        // would be left half changed here.
        EXPECT_EQ(value.ToString(), Parse(c.start).ToString());
    }
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { (void)(Parse(BV_T("2000-01-01")) + Span(BV_T("P40000Y"))); }),
              BV_T("The duration [P40000Y] added to [2000-01-01] leaves the years -32768 to 32767"));
}

TEST(DateTimeCalendar, DayOfYearAndWeek) {
    // Days of the week run from 1 for Sunday to 7 for Saturday, so Saturday 2000-01-01 is 7. Days
    // of the year count from 1: 1 March 2000 is 31 + 29 + 1 = 61, and 60 in 2001. The year 1600 is
    // divisible by 400 and so has a 29 February.
    const struct {
        const BvChar* text;
        unsigned dayOfYear;
        unsigned dayOfWeek;
    } cases[] = {
        {BV_T("2000-03-01"), 61, 4}, {BV_T("2000-01-15"), 15, 7}, {BV_T("2000-01-01"), 1, 7},
        {BV_T("2001-03-01"), 60, 5}, {BV_T("2000-12-31"), 366, 1}, {BV_T("1970-01-01T10:00:00"), 1, 5},
        {BV_T("1600-02-29"), 60, 3},
    };
    for (const auto& c : cases) {
        const CDateTime d = Parse(c.text);
        EXPECT_EQ(d.GetDayOfYear(), c.dayOfYear) << c.dayOfYear;
        EXPECT_EQ(d.GetDayOfWeek(), c.dayOfWeek) << c.dayOfYear;
    }
    // A date kind without its fields (month 0), and a date left by a failed setter, are
    // read without leaving the month table.
    EXPECT_EQ(CDateTime(DTType::date).GetDayOfYear(), 0u);
    CDateTime failed(DTType::dateTime);
    EXPECT_THROW(failed.SetDateTime(2001, 13, 5, 0, 0, 0), CBvInvalidValueException);
    // The result is the day number alone, with no month lengths added for month 13.
    EXPECT_EQ(failed.GetDayOfYear(), 5u);
    // A time has no date fields at all, which is reported as an invalid state rather than an
    // invalid value.
    const CDateTime time = Parse(BV_T("10:00:00"));
    EXPECT_EQ(MessageOf<CBvInvalidStateException>([&] { time.GetDayOfYear(); }),
              BV_T("Failed to GetDayOfYear. Invalid Date Type: time."));
    EXPECT_EQ(MessageOf<CBvInvalidStateException>([&] { time.GetDayOfWeek(); }),
              BV_T("Failed to GetDayOfWeek. Invalid Date Type: time."));
}

// Runs the body under another local time zone (one with daylight saving), so that the
// conversions are seen not to depend on it.
class InZone {
public:
    // The old setting is copied into a string before setenv, because the pointer from getenv may
    // not survive a change of the environment. The C library takes up the new zone only at tzset.
    explicit InZone(const char* zone) {
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (m_had) m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Puts the old zone back however the test body is left. The environment belongs to the
    // process, so without this later tests would run under the wrong zone.
    ~InZone() {
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Tells a variable that was unset from one that was set but empty; m_old is empty in both
    // cases.
    bool m_had = false;
    std::string m_old;
};

TEST(DateTimePlatform, TimeValues) {
    // The object needs a name to live to the end of the test; a temporary would restore the old
    // zone at once.
    InZone zone("America/New_York");
    const struct {
        // A literal without a zone is counted as if it were UTC, so clocks that New York skips or
        // repeats still give one plain number. Fractions are dropped, as in the row with .999. The
        // date at +05:00 starts at 19:00Z the day before, and -1 is an ordinary result, one second
        // before 1970.
        const BvChar* text;
        BvTimeValue seconds;
    } cases[] = {
        {BV_T("1970-01-01T00:00:00"), 0},
        {BV_T("1970-01-01"), 0},
        {BV_T("2001-10-26T21:32:52Z"), 1004131972},
        {BV_T("2001-10-26T23:32:52+02:00"), 1004131972},
        {BV_T("2007-03-11T02:30:00"), 1173580200},  // a local clock gap in New York
        {BV_T("2007-11-04T01:30:00"), 1194139800},  // a local clock overlap there
        {BV_T("1969-12-31T23:59:59"), -1},
        {BV_T("2100-01-01T00:00:00.999"), 4102444800},
        {BV_T("2001-01-02+05:00"), 978375600},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse(c.text).GetTime(), c.seconds) << (&c - cases);
        if (BvString(c.text).find('T') != BvString::npos && c.seconds >= 0 &&
            BvString(c.text).find('+') == BvString::npos) {
            // The way back is compared in seconds and not as text, since a value built from
            // seconds has no zone and no fraction.
            CDateTime back(c.seconds);
            EXPECT_EQ(back.GetTime(), c.seconds);
        }
    }
    CDateTime fromValue(static_cast<BvTimeValue>(1004131972));
    EXPECT_EQ(fromValue.ToString(), BV_T("2001-10-26T21:32:52"));
    // The assignment replaces a value of any kind.
    CDateTime assigned(2001, 1, 1);
    assigned = static_cast<BvTimeValue>(-86400);
    EXPECT_EQ(assigned.ToString(), BV_T("1969-12-31T00:00:00"));
    // Five-digit years are values; beyond the year 32767 there is none.
    EXPECT_EQ(CDateTime(static_cast<BvTimeValue>(253402300800LL)).ToString(), BV_T("10000-01-01T00:00:00"));
    // This count is the first second of the year 32768. The constructor answers it with the empty
    // yearZero value, while the assignment throws and leaves its target as it was.
    CDateTime tooLate(static_cast<BvTimeValue>(971890963200LL));
    EXPECT_EQ(tooLate.GetType(), DTType::yearZero);
    EXPECT_THROW(assigned = static_cast<BvTimeValue>(971890963200LL), CBvInvalidValueException);
    EXPECT_EQ(assigned.ToString(), BV_T("1969-12-31T00:00:00"));

    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { Parse(BV_T("2001")).GetTime(); }),
              BV_T("Failed to GetTime, Date Status must be dateTime or date. Invalid Date Type: gYear."));
}

TEST(DateTimePlatform, SystemTimeAndFileTime) {
    // The braces zero the structure, so fields that are not set below hold no random numbers.
    SYSTEMTIME st{};
    st.wYear = 2000;
    st.wMonth = 1;
    st.wDay = 1;
    st.wHour = 10;
    st.wMinute = 20;
    st.wSecond = 30;
    st.wMilliseconds = 400;
    st.wDayOfWeek = 3;  // ignored
    CDateTime fromSt(st);
    EXPECT_EQ(fromSt.ToString(), BV_T("2000-01-01T10:20:30.4"));
    const SYSTEMTIME back = fromSt.GetAsSystemTime();
    EXPECT_EQ(back.wYear, 2000);
    EXPECT_EQ(back.wMonth, 1);
    EXPECT_EQ(back.wDay, 1);
    EXPECT_EQ(back.wHour, 10);
    EXPECT_EQ(back.wMinute, 20);
    EXPECT_EQ(back.wSecond, 30);
    EXPECT_EQ(back.wMilliseconds, 400);
    // The weekday is worked out from the date, not copied from the 3 given above. It counts from 0
    // for Sunday, one less than GetDayOfWeek.
    EXPECT_EQ(back.wDayOfWeek, 6);  // Saturday
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { Parse(BV_T("2000-01-01")).GetAsSystemTime(); }),
              BV_T("Failed to GetAsSystemTime, Date Status must be dateTime. Invalid Date Type: date."));

    // Numbers that do not fit their fields give the empty value, not a wrapped one.
    SYSTEMTIME wrapped = st;
    // As a signed 16-bit number 65535 is -1, which would pass as the legal year -0001.
    wrapped.wYear = 65535;
    EXPECT_EQ(CDateTime(wrapped).GetType(), DTType::yearZero);
    // Starts again from the good structure, so that the month is the only field at fault.
    wrapped = st;
    // In eight bits 257 would wrap to 1 and pass as January.
    wrapped.wMonth = 257;
    EXPECT_EQ(CDateTime(wrapped).GetType(), DTType::yearZero);
    CDateTime target(BV_T("2001-01-01T00:00:00"));
    // Where the constructor gives an empty value, the assignment throws and the target keeps its
    // old date. The message shows 255, the largest 8-bit number, in place of the 257 passed in.
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { target = wrapped; }),
              BV_T("Invalid Month [255] (1 <= month <= 12)"));
    EXPECT_EQ(target.ToString(), BV_T("2001-01-01T00:00:00"));
    CDateTime time;
    time.SetTime(1, 2, 3);
    // The target holds a time before this, so the assignment must replace the kind as well as the
    // fields.
    time = st;
    EXPECT_EQ(time.GetType(), DTType::dateTime);

    // 2001-10-26T21:32:52.123Z as 100-nanosecond intervals since 1601.
    const std::uint64_t ticks = (1004131972ULL + 11644473600ULL) * 10000000ULL + 1234567ULL;
    // The structure takes the low 32 bits first and the high 32 bits second. The 1234567 extra
    // ticks are 0.1234567 seconds, of which only the milliseconds are kept.
    FILETIME ft{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    EXPECT_EQ(CDateTime(ft).ToString(), BV_T("2001-10-26T21:32:52.123"));
    // Zero ticks is a real moment and must not be mistaken for an empty value.
    FILETIME epoch{0, 0};
    EXPECT_EQ(CDateTime(epoch).ToString(), BV_T("1601-01-01T00:00:00"));
    // The tick count is 2 to the power 63, which is negative when read as a signed 64-bit number,
    // and the conversion refuses it.
    FILETIME topBit{0, 0x80000000u};
    EXPECT_EQ(CDateTime(topBit).GetType(), DTType::yearZero);
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { target = topBit; }),
              BV_T("Failed to convert FILETIME to SYSTEMTIME"));
}

TEST(DateTimePlatform, TickCountIsTheLocalClock) {
    // The clock moves between runs, so only loose facts can be tested. The year check fails on a
    // machine whose clock is set before 2020.
    const CDateTime now = CDateTime::GetTickCount();
    EXPECT_EQ(now.GetType(), DTType::dateTime);
    EXPECT_FALSE(now.IsUTC());
    EXPECT_GE(now.GetYear(), 2020);
}

}  // namespace
}  // namespace BvXmlLib5
