/*
 * Drives CDateTime through tables of XSD texts and numbers and compares the kind, the written text
 * or the exact exception message that comes out. Texts go through Read to one of three parsers.
 * Accepted ones are checked with GetType and ToString, and refused ones run inside MessageOf,
 * which yields the message of the expected exception type. Later tests go around the parsers and
 * use setters, constructors, getters and kind conversions directly. Tests share no objects, but
 * inside a test the statements often build on the value left by the previous ones, so their order
 * matters.
 */
#include "bvxmllib5/date_time.h"

#include <gtest/gtest.h>

#include "bvxmllib5/bv_exception.h"
#include "value_test_util.h"

namespace BvXmlLib5 {
namespace {

// Names the parser a table row goes to. The choice is part of the case, because the same text can
// be good for one parser and bad for another: "2001-10-26" reads as a date but is refused as a
// dateTime for want of a "T".
enum class Reader { Date, DateTime, Time };

// Fills the value in place and lets the parser's exception pass to the caller, which the table of
// invalid texts depends on. There is no default branch, so a new enumerator without its own case
// would leave the value untouched and its rows would test nothing.
void Read(CDateTime& value, Reader reader, const BvChar* text) {
    switch (reader) {
        case Reader::Date: value.ParseXSDDate(text); break;
        case Reader::DateTime: value.ParseXSDDateTime(text); break;
        case Reader::Time: value.ParseXSDTime(text); break;
    }
}

// The expected kind is stored apart from the reader because the date parser picks the kind from
// the shape of the text: "2001" gives gYear, "2001-05" gYearMonth, "--05" gMonth, "---31" gDay.
struct ValidCase {
    Reader reader;
    const BvChar* text;
    DTType kind;
    const BvChar* written;  // null: the text itself
};

// Lexical forms of XML Schema Part 2 (3.2.7 to 3.2.14) that this reader accepts.
TEST(DateTimeParse, ValidFormsReadAndWriteBack) {
    // A row gives its own written form where reading normalises the text. Trailing zeros of a
    // fraction go ("52.100" becomes "52.1"), as does a point with no digits after it, an offset of
    // 24:00 with either sign becomes "+00:00", and "--05--" becomes "--05". "Z" and "+00:00" are
    // both kept as they were read. The years 32767 and -32768 are the two ends of the accepted
    // range.
    const ValidCase cases[] = {
        {Reader::DateTime, BV_T("2001-10-26T21:32:52"), DTType::dateTime, nullptr},
        {Reader::DateTime, BV_T("2001-10-26T21:32:52+02:00"), DTType::dateTime, nullptr},
        {Reader::DateTime, BV_T("2001-10-26T19:32:52Z"), DTType::dateTime, nullptr},
        {Reader::DateTime, BV_T("2001-10-26T19:32:52+00:00"), DTType::dateTime, nullptr},
        {Reader::DateTime, BV_T("-2001-10-26T21:32:52"), DTType::dateTime, nullptr},
        {Reader::DateTime, BV_T("2001-10-26T21:32:52.12679"), DTType::dateTime, nullptr},
        {Reader::DateTime, BV_T("2001-10-26T21:32:52.100"), DTType::dateTime, BV_T("2001-10-26T21:32:52.1")},
        {Reader::DateTime, BV_T("2000-02-29T00:00:00-00:30"), DTType::dateTime, nullptr},
        {Reader::Date, BV_T("2000-02-29"), DTType::date, nullptr},
        {Reader::Date, BV_T("-0044-03-15"), DTType::date, nullptr},
        {Reader::Date, BV_T("2001-10-26Z"), DTType::date, nullptr},
        {Reader::Date, BV_T("2001-10-26-05:00"), DTType::date, nullptr},
        {Reader::Date, BV_T("2001-10-26+24:00"), DTType::date, BV_T("2001-10-26+00:00")},
        {Reader::Date, BV_T("2001"), DTType::gYear, nullptr},
        {Reader::Date, BV_T("-9999"), DTType::gYear, nullptr},
        {Reader::Date, BV_T("-0001-12-31"), DTType::date, nullptr},
        {Reader::Date, BV_T("10000-01-01"), DTType::date, nullptr},
        {Reader::Date, BV_T("32767"), DTType::gYear, nullptr},
        {Reader::Date, BV_T("-32768-01"), DTType::gYearMonth, nullptr},
        {Reader::DateTime, BV_T("10000-01-01T00:00:00Z"), DTType::dateTime, nullptr},
        {Reader::Date, BV_T("2001-10-26-24:00"), DTType::date, BV_T("2001-10-26+00:00")},
        {Reader::Date, BV_T("2001+14:30"), DTType::gYear, nullptr},
        {Reader::Date, BV_T("2001-05"), DTType::gYearMonth, nullptr},
        {Reader::Date, BV_T("2001-05-23:59"), DTType::gYearMonth, nullptr},
        {Reader::Date, BV_T("--05"), DTType::gMonth, nullptr},
        {Reader::Date, BV_T("--05--"), DTType::gMonth, BV_T("--05")},
        {Reader::Date, BV_T("--12Z"), DTType::gMonth, nullptr},
        {Reader::Date, BV_T("--02-29"), DTType::gMonthDay, nullptr},
        {Reader::Date, BV_T("--12-31+05:00"), DTType::gMonthDay, nullptr},
        {Reader::Date, BV_T("---31"), DTType::gDay, nullptr},
        {Reader::Date, BV_T("---01Z"), DTType::gDay, nullptr},
        {Reader::Time, BV_T("13:20:00"), DTType::time, nullptr},
        {Reader::Time, BV_T("13:20:00-05:00"), DTType::time, nullptr},
        {Reader::Time, BV_T("23:59:59.999999999"), DTType::time, nullptr},
        {Reader::Time, BV_T("12:00:00.5"), DTType::time, nullptr},
        {Reader::Time, BV_T("12:00:00.000"), DTType::time, BV_T("12:00:00")},
        {Reader::Time, BV_T("12:00:00."), DTType::time, BV_T("12:00:00")},
        {Reader::Time, BV_T("00:00:00.000001Z"), DTType::time, nullptr},
    };
    // The loop variable has to be a reference: the row index is found by subtracting the array's
    // start from its address, and a copy would have an unrelated address.
    for (const ValidCase& c : cases) {
        // The trace lasts until the end of the iteration, so a failure in any check below reports
        // the row, counted from 0.
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        // A new object for each row keeps the kind, fields and zone of one row from hiding a fault
        // in the next.
        CDateTime value;
        Read(value, c.reader, c.text);
        EXPECT_EQ(value.GetType(), c.kind);
        const BvString written = value.ToString();
        EXPECT_EQ(written, c.written != nullptr ? c.written : c.text);
        // What is written reads back to the same text.
        CDateTime again;
        // Reads the written text, not the row's original, to show that the normal form is stable:
        // "--05--" is written as "--05", and that must come back as "--05" again. It goes to the
        // same reader, since another one could refuse the text.
        Read(again, c.reader, written.c_str());
        EXPECT_EQ(again.ToString(), written);
    }
}

// Looks at the stored numbers behind the text, which a comparison of strings alone would not show,
// and at how the zone queries differ for "Z", an offset, and an offset with a zero hour.
TEST(DateTimeParse, FieldsAndZones) {
    CDateTime dt;
    // Nine fraction digits fill three separate fields of three digits each: .123456789 becomes 123
    // milli, 456 micro and 789 nano. The minus sign belongs to the year alone, giving -44.
    dt.ParseXSDDateTime(BV_T("-0044-03-15T12:34:56.123456789+05:30"));
    EXPECT_EQ(dt.GetYear(), -44);
    EXPECT_EQ(dt.GetMonth(), 3);
    EXPECT_EQ(dt.GetDay(), 15);
    EXPECT_EQ(dt.GetHour(), 12);
    EXPECT_EQ(dt.GetMinute(), 34);
    EXPECT_EQ(dt.GetSecond(), 56);
    EXPECT_EQ(dt.GetMilliSecond(), 123);
    EXPECT_EQ(dt.GetMicroSecond(), 456);
    EXPECT_EQ(dt.GetNanoSecond(), 789);
    // The real second joins the whole second and the three fraction fields, 56 + 0.123456789. The
    // comparison allows for rounding because such a fraction has no exact binary form.
    EXPECT_DOUBLE_EQ(dt.GetRealSecond(), 56.123456789);
    // A value with an explicit offset answers true to both questions. IsUTC therefore does not
    // mean that the text ended in "Z"; HasTimeZone tells the two apart.
    EXPECT_TRUE(dt.IsUTC());
    EXPECT_TRUE(dt.HasTimeZone());
    EXPECT_EQ(dt.GetZoneHour(), 5);
    EXPECT_EQ(dt.GetZoneMinute(), 30);

    CDateTime t;
    // Fraction digits count from the left, so ".5" is 500 milliseconds and not 5.
    t.ParseXSDTime(BV_T("12:00:00.5"));
    EXPECT_EQ(t.GetMilliSecond(), 500);

    CDateTime zulu;
    zulu.ParseXSDDate(BV_T("2001-10-26Z"));
    // "Z" sets the UTC mark without storing an offset. The zone getters then throw a state
    // exception and do not answer 0, so callers have to ask HasTimeZone first.
    EXPECT_TRUE(zulu.IsUTC());
    EXPECT_FALSE(zulu.HasTimeZone());
    EXPECT_EQ(MessageOf<CBvInvalidStateException>([&] { zulu.GetZoneHour(); }), BV_T("TimeZone is not been used"));
    EXPECT_EQ(MessageOf<CBvInvalidStateException>([&] { zulu.GetZoneMinute(); }), BV_T("TimeZone is not been used"));

    // An offset of less than an hour west of UTC keeps its sign.
    CDateTime west;
    west.ParseXSDTime(BV_T("10:00:00-00:30"));
    // The hour is a plain 0 here and cannot carry a minus sign, so the sign is available
    // separately through IsZoneNegative. Without it "-00:30" would be written back as "+00:30", an
    // hour away from the real offset.
    EXPECT_EQ(west.GetZoneHour(), 0);
    EXPECT_EQ(west.GetZoneMinute(), 30);
    EXPECT_TRUE(west.IsZoneNegative());
    EXPECT_EQ(west.ToString(), BV_T("10:00:00-00:30"));

    CDateTime plus24;
    // An offset of 24:00 is stored as 0:00, so the getters do not return 24.
    plus24.ParseXSDDate(BV_T("2001-01-01+24:00"));
    EXPECT_EQ(plus24.GetZoneHour(), 0);
    EXPECT_EQ(plus24.GetZoneMinute(), 0);

    CDateTime east;
    // This is the largest negative offset. The sign sits on the hour only: -23 and 59, not -23 and
    // -59.
    east.ParseXSDTime(BV_T("10:00:00-23:59"));
    EXPECT_EQ(east.GetZoneHour(), -23);
    EXPECT_EQ(east.GetZoneMinute(), 59);
}

// The message is compared in full, so a row shows which check refused the text as well as that it
// was refused. Rewording a message in the library means changing the rows here.
struct InvalidCase {
    Reader reader;
    const BvChar* text;
    const BvChar* message;
};

TEST(DateTimeParse, InvalidFormsAndTheirMessages) {
    // Two sorts of refusal can be told apart by what is quoted. A wrong shape quotes the text:
    // "2001-1-26" has a one-digit month. A right shape with a number out of range quotes just the
    // number: "2001-13" gives [13], and "+25:00" gives [25:0] because the zero padding is lost. A
    // year may have more than four digits if it does not start with zero, so "10000" is fine and
    // "01000" is not. The twenty-digit year must be reported with all its digits, not with an
    // overflowed number.
    const InvalidCase cases[] = {
        {Reader::Date, BV_T(""), BV_T("Invalid Date (Empty String)")},
        {Reader::Date, BV_T("2001-10-26T00:00:00"), BV_T("Invalid Date ('T' not allowed)")},
        {Reader::Date, BV_T("2001-10-26+05:00Z"), BV_T("Invalid Date (Bad Zone value)")},
        {Reader::Date, BV_T("01-10-26"), BV_T("Invalid XSD Date [01-10-26] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("020011-10-26"), BV_T("Invalid XSD Date [020011-10-26] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("01000"), BV_T("Invalid XSD Date [01000] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("-001"), BV_T("Invalid XSD Date [-001] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("32768-01-01"), BV_T("Invalid Year [32768] (-32768 <= year <= 32767 && year != 0)")},
        {Reader::Date, BV_T("-32769"), BV_T("Invalid Year [-32769] (-32768 <= year <= 32767 && year != 0)")},
        {Reader::Date, BV_T("99999999999999999999-01"),
         BV_T("Invalid Year [99999999999999999999] (-32768 <= year <= 32767 && year != 0)")},
        {Reader::Date, BV_T("+2001-10-26"), BV_T("Invalid XSD Date [+2001-10-26] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("2001-1-26"), BV_T("Invalid XSD Date [2001-1-26] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("2001/10/26"), BV_T("Invalid XSD Date [2001/10/26] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("20a1"), BV_T("Invalid XSD Date [20a1] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("--5"), BV_T("Invalid XSD Date [--5] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("---5"), BV_T("Invalid XSD Date [---5] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("1:00"), BV_T("Invalid XSD Date [1:00] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("2001-10-26+5:00"), BV_T("Invalid XSD Date [2001-10-26+5:00] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("2001-10-26 05:00"), BV_T("Invalid XSD Time Zone [ 05:00]")},
        {Reader::Date, BV_T("2001-10-26+25:00"), BV_T("Invalid TimeZone [25:0]")},
        // Only 24:00 stands for a zero offset; 24 hours with minutes is no zone.
        {Reader::Date, BV_T("2001-10-26+24:45"), BV_T("Invalid TimeZone [24:45]")},
        {Reader::Date, BV_T("2001-10-26-24:01"), BV_T("Invalid TimeZone [-24:1]")},
        {Reader::Time, BV_T("10:00:00+24:30"), BV_T("Invalid TimeZone [24:30]")},
        {Reader::Date, BV_T("2001-10-26-05:60"), BV_T("Invalid TimeZone [-5:60]")},
        {Reader::Date, BV_T("2001-02-29"), BV_T("Invalid Day [29] (1 <= day <= days in month")},
        {Reader::Date, BV_T("2001-13"), BV_T("Invalid Month [13] (1 <= month <= 12)")},
        {Reader::Date, BV_T("0000"), BV_T("Invalid Year [0] (-32768 <= year <= 32767 && year != 0)")},
        {Reader::Date, BV_T("--00"), BV_T("Invalid Month [0] (1 <= month <= 12)")},
        {Reader::Date, BV_T("--04-31"), BV_T("Invalid Day [31] (1 <= day <= days in month)")},
        {Reader::Date, BV_T("---32"), BV_T("Invalid Day [32] (1 <= day <= 31)")},
        {Reader::Time, BV_T(""), BV_T("Invalid XSD Time (Empty String)")},
        {Reader::Time, BV_T("24:00:00"), BV_T("Invalid XSD Time [24:00:00] expected hh:mm:ss[.ff]")},
        {Reader::Time, BV_T("12:60:00"), BV_T("Invalid XSD Time [12:60:00] expected hh:mm:ss[.ff]")},
        {Reader::Time, BV_T("12:00:60"), BV_T("Invalid XSD Time [12:00:60] expected hh:mm:ss[.ff]")},
        {Reader::Time, BV_T("1:00:00"), BV_T("Invalid XSD Time [1:00:00] expected hh:mm:ss[.ff]")},
        {Reader::Time, BV_T("12:00"), BV_T("Invalid XSD Time [12:00] expected hh:mm:ss[.ff]")},
        {Reader::Time, BV_T("12-00-00"), BV_T("Invalid XSD Time [12-00-00] expected hh:mm:ss[.ff]")},
        {Reader::Time, BV_T("12:00:00.1234567891"), BV_T("Invalid XSD Time [12:00:00.1234567891] Fraction part too long")},
        {Reader::Time, BV_T("12:00:00Zx"), BV_T("Invalid XSD Time Zone [Zx]")},
        {Reader::Time, BV_T("12:00:00+0500"), BV_T("Invalid XSD Time Zone [+0500]")},
        {Reader::Time, BV_T("12:00:00.5x"), BV_T("Invalid XSD Time Zone [x]")},
        {Reader::DateTime, BV_T("2001-10-26"), BV_T("Invalid XSD DateTime [2001-10-26]")},
        {Reader::DateTime, BV_T("2001-01T10:00:00"),
         BV_T("Invalid XSD DateTime [2001-01T10:00:00] expected CCYY-MM-DDThh:mm:ss[.ff]")},
        {Reader::DateTime, BV_T("2001-10-26ZT10:00:00"),
         BV_T("Invalid XSD DateTime [2001-10-26ZT10:00:00] expected CCYY-MM-DDThh:mm:ss[.ff]")},
        {Reader::DateTime, BV_T("T10:00:00"), BV_T("Invalid Date (Empty String)")},
        {Reader::DateTime, BV_T("2001-10-26T"), BV_T("Invalid XSD Time (Empty String)")},
        {Reader::DateTime, BV_T("2001-10-26T24:00:00"), BV_T("Invalid XSD Time [24:00:00] expected hh:mm:ss[.ff]")},
        {Reader::DateTime, BV_T("2001-10-26T10:00:00T"), BV_T("Invalid XSD Time Zone [T]")},
        {Reader::DateTime, BV_T("2001-02-29T10:00:00"), BV_T("Invalid Day [29] (1 <= day <= days in month")},
        // Invalid examples of XML Schema Part 2, 3.2.7 to 3.2.14.
        {Reader::DateTime, BV_T("2001-10-26T21:32"), BV_T("Invalid XSD Time [21:32] expected hh:mm:ss[.ff]")},
        {Reader::DateTime, BV_T("2001-10-26T25:32:52+02:00"),
         BV_T("Invalid XSD Time [25:32:52+02:00] expected hh:mm:ss[.ff]")},
        {Reader::DateTime, BV_T("01-10-26T21:32:52"),
         BV_T("Invalid XSD Date [01-10-26] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::DateTime, BV_T("2001-10-26T21:32:52+02"), BV_T("Invalid XSD Time Zone [+02]")},
        {Reader::Time, BV_T("5:20:00"), BV_T("Invalid XSD Time [5:20:00] expected hh:mm:ss[.ff]")},
        {Reader::Time, BV_T("13:20"), BV_T("Invalid XSD Time [13:20] expected hh:mm:ss[.ff]")},
        {Reader::Time, BV_T("13:20:00+5:00"), BV_T("Invalid XSD Time Zone [+5:00]")},
        {Reader::Date, BV_T("2001-13-26+02:00"), BV_T("Invalid Month [13] (1 <= month <= 12)")},
        {Reader::Date, BV_T("01"), BV_T("Invalid XSD Date [01] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("-01-30-"), BV_T("Invalid XSD Date [-01-30-] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("--01-35"), BV_T("Invalid Day [35] (1 <= day <= days in month)")},
        {Reader::Date, BV_T("--1-5"), BV_T("Invalid XSD Date [--1-5] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("--30-"), BV_T("Invalid XSD Date [--30-] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("---5"), BV_T("Invalid XSD Date [---5] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("15"), BV_T("Invalid XSD Date [15] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("-01-"), BV_T("Invalid XSD Date [-01-] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
        {Reader::Date, BV_T("--13"), BV_T("Invalid Month [13] (1 <= month <= 12)")},
        {Reader::Date, BV_T("--1"), BV_T("Invalid XSD Date [--1] expected CCYY-MM-DD[Z|[+|-]hh:mm]")},
    };
    // For a dateTime the two halves are read separately, and a bad half is quoted alone:
    // "2001-10-26T24:00:00" reports [24:00:00]. Whatever follows the seconds is taken as a zone,
    // which is why "12:00:00Zx" complains about the zone [Zx] and not about the time.
    for (const InvalidCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        CDateTime value;
        // The expected type is the invalid-value exception for each row. Wrong text is a fault of
        // the input, whereas a call that does not suit the object's current kind gives
        // CBvInvalidStateException in the tests further down.
        EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { Read(value, c.reader, c.text); }), c.message);
    }
}

// One object is carried through the steps, so that each check sees what the step before it left
// behind.
TEST(DateTimeParse, NullTextsAndWhatAFailureLeaves) {
    CDateTime value;
    // A null pointer has its own message, different from the "(Empty String)" one for a text of
    // length zero, and each parser names its own type in it.
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { value.ParseXSDDate(nullptr); }),
              BV_T("Invalid Date (Null String)"));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { value.ParseXSDTime(nullptr); }),
              BV_T("Invalid Time (Null String)"));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { value.ParseXSDDateTime(nullptr); }),
              BV_T("Invalid DateTime (Null String)"));

    // A text without "T" is refused before the value is emptied.
    value.ParseXSDDate(BV_T("2001-05"));
    // The text is a good date, so the missing "T" is the one reason for the refusal. The value
    // read just before it has to survive.
    EXPECT_THROW(value.ParseXSDDateTime(BV_T("2001-05-05")), CBvInvalidValueException);
    EXPECT_EQ(value.ToString(), BV_T("2001-05"));
    // Later failures leave the value emptied.
    EXPECT_THROW(value.ParseXSDDate(BV_T("x")), CBvInvalidValueException);
    // The old "2001-05" is gone and the kind is yearZero, the state of a value that holds nothing.
    // A caller that wants to keep the old value across a failed parse must copy it first.
    EXPECT_EQ(value.GetType(), DTType::yearZero);
    // A parse does not care about the kind the object had.
    CDateTime typed(DTType::time);
    // An object made as a time becomes a gYear here. Setters are stricter: SetTime on an object
    // that holds a date throws, as DateTimeSetters shows.
    typed.ParseXSDDate(BV_T("2001"));
    EXPECT_EQ(typed.GetType(), DTType::gYear);
}

// Reaches the internal setter and validation.
class TestDateTime : public CDateTime {
public:
    using CDateTime::CheckConversion;
    using CDateTime::SetDateTime;
    using CDateTime::Validate;
};

// The numbers are plain ints so that rows are easy to write, and are narrowed at the call. They
// must fit the target types: a month of 256 would turn into 0 in the cast and produce the message
// for another number.
struct ValidateCase {
    DTType kind;
    int year, month, day, hour, minute, second, milli, micro, nano;
    const BvChar* message;
};

TEST(DateTimeValidate, EveryMessage) {
    // There are two families of message. A field the kind has is checked against its range, as in
    // hour 24 for a time. A field the kind lacks must be 0, and otherwise the message ends in "for
    // type", as in month 5 for a gDay. Rows keep the fields before the bad one acceptable, so that
    // the intended check is the one that fires.
    const ValidateCase cases[] = {
        {DTType::yearZero, 0, 0, 0, 0, 0, 0, 0, 0, 0, BV_T("Invalid Year Zero")},
        {DTType::date, 2001, 0, 1, 0, 0, 0, 0, 0, 0, BV_T("Invalid Month [0] (1 <= month <= 12)")},
        {DTType::gDay, 0, 5, 1, 0, 0, 0, 0, 0, 0, BV_T("Invalid Month [5] for type gDay")},
        {DTType::gYear, 0, 0, 0, 0, 0, 0, 0, 0, 0, BV_T("Invalid Year [0] (-32768 <= year <= 32767 && year != 0)")},
        {DTType::gMonthDay, 2001, 1, 1, 0, 0, 0, 0, 0, 0, BV_T("Invalid Year [2001] for type gMonthDay")},
        {DTType::dateTime, 1900, 2, 29, 0, 0, 0, 0, 0, 0, BV_T("Invalid Day [29] (1 <= day <= days in month")},
        {DTType::date, 2001, 4, 0, 0, 0, 0, 0, 0, 0, BV_T("Invalid Day [0] (1 <= day <= days in month")},
        {DTType::gMonthDay, 0, 2, 30, 0, 0, 0, 0, 0, 0, BV_T("Invalid Day [30] (1 <= day <= days in month)")},
        {DTType::gDay, 0, 0, 0, 0, 0, 0, 0, 0, 0, BV_T("Invalid Day [0] (1 <= day <= 31)")},
        {DTType::gYearMonth, 2001, 1, 3, 0, 0, 0, 0, 0, 0, BV_T("Invalid Day [3] for type gYearMonth")},
        {DTType::time, 0, 0, 0, 24, 0, 0, 0, 0, 0, BV_T("Invalid Hour [24] (0 <= hour <= 23)")},
        {DTType::time, 0, 0, 0, 0, 60, 0, 0, 0, 0, BV_T("Invalid Minute [60] (0 <= minute <= 59)")},
        {DTType::dateTime, 2001, 1, 1, 0, 0, 60, 0, 0, 0, BV_T("Invalid Second [60] (0 <= second <= 59)")},
        {DTType::time, 0, 0, 0, 0, 0, 0, 1000, 0, 0, BV_T("Invalid Milli-Second [1000] (0 <= milli <= 999)")},
        {DTType::time, 0, 0, 0, 0, 0, 0, 0, 1000, 0, BV_T("Invalid Micro-Second [1000] (0 <= micro <= 999)")},
        {DTType::time, 0, 0, 0, 0, 0, 0, 0, 0, 1000, BV_T("Invalid Nano-Second [1000] (0 <= nano <= 999)")},
        {DTType::date, 2001, 1, 1, 1, 0, 0, 0, 0, 0, BV_T("Invalid Hour [1] for type date")},
        {DTType::gYear, 2001, 0, 0, 0, 2, 0, 0, 0, 0, BV_T("Invalid Minute [2] for type gYear")},
        {DTType::gMonth, 0, 1, 0, 0, 0, 3, 0, 0, 0, BV_T("Invalid Second [3] for type gMonth")},
        {DTType::gDay, 0, 0, 1, 0, 0, 0, 4, 0, 0, BV_T("Invalid Milli-Second [4] for type gDay")},
        {DTType::date, 2001, 1, 1, 0, 0, 0, 0, 5, 0, BV_T("Invalid Micro-Second [5] for type date")},
        {DTType::gMonthDay, 0, 1, 1, 0, 0, 0, 0, 0, 6, BV_T("Invalid Nano-Second [6] for type gMonthDay")},
    };
    for (const ValidateCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        TestDateTime value;
        // The overload that takes a kind is needed because the ordinary setters cannot express
        // these cases: SetGDay, for one, has no month argument to get wrong.
        EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] {
                      value.SetDateTime(c.kind, static_cast<std::int16_t>(c.year), static_cast<std::uint8_t>(c.month),
                                        static_cast<std::uint8_t>(c.day), static_cast<std::uint8_t>(c.hour),
                                        static_cast<std::uint8_t>(c.minute), static_cast<std::uint8_t>(c.second),
                                        static_cast<std::uint16_t>(c.milli), static_cast<std::uint16_t>(c.micro),
                                        static_cast<std::uint16_t>(c.nano));
                  }),
                  c.message);
    }
}

// Checks the Gregorian rule twice, once by asking directly and once by building 29 February. A
// year divisible by 4 is a leap year unless it is divisible by 100 and not by 400, so 1900 fails
// and 2000 passes. Negative years follow the same arithmetic on the number as it stands: -4 and
// -400 are leap years, -100 is not.
TEST(DateTimeValidate, LeapYears) {
    struct {
        int year;
        bool leap;
    } const cases[] = {{2000, true}, {1900, false}, {2004, true}, {2001, false}, {-4, true}, {-100, false}, {-400, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(CDateTime::IsLeapYear(c.year), c.leap) << c.year;
        // The constructor does not throw for an impossible day. It leaves the kind at yearZero,
        // which is how the test sees that 29 February was refused.
        CDateTime value(static_cast<std::int16_t>(c.year), 2, 29);
        EXPECT_EQ(value.GetType(), c.leap ? DTType::date : DTType::yearZero) << c.year;
    }
}

TEST(DateTimeSetters, KindsFieldsAndText) {
    CDateTime v;
    // Each of the three fraction fields is padded to three digits when written: 7, 8 and 9 give
    // .007008009, not .789.
    v.SetDateTime(2001, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(v.ToString(), BV_T("2001-02-03T04:05:06.007008009"));
    // The shorter overload has to clear the fraction left by the call before it, or .007008009
    // would still be in the text.
    v.SetDateTime(2001, 2, 3, 4, 5, 6);
    EXPECT_EQ(v.ToString(), BV_T("2001-02-03T04:05:06"));

    // The setters are held as plain function pointers, which a lambda converts to only if it
    // captures nothing. The expected texts also fix the padding: year 12 is written "0012" and
    // year -5 "-0005", and 400 milliseconds are written ".4" while 5 nanoseconds keep their
    // leading zeros.
    struct {
        void (*set)(CDateTime&);
        DTType kind;
        const BvChar* text;
    } const cases[] = {
        {[](CDateTime& d) { d.SetDate(-5, 12, 31); }, DTType::date, BV_T("-0005-12-31")},
        {[](CDateTime& d) { d.SetTime(23, 0, 1); }, DTType::time, BV_T("23:00:01")},
        {[](CDateTime& d) { d.SetTime(1, 2, 3, 400, 0, 0); }, DTType::time, BV_T("01:02:03.4")},
        {[](CDateTime& d) { d.SetFracTime(0, 0, 5); }, DTType::time, BV_T("00:00:00.000000005")},
        {[](CDateTime& d) { d.SetGYear(12); }, DTType::gYear, BV_T("0012")},
        {[](CDateTime& d) { d.SetGYearMonth(1999, 7); }, DTType::gYearMonth, BV_T("1999-07")},
        {[](CDateTime& d) { d.SetGMonth(9); }, DTType::gMonth, BV_T("--09")},
        {[](CDateTime& d) { d.SetGMonthDay(2, 29); }, DTType::gMonthDay, BV_T("--02-29")},
        {[](CDateTime& d) { d.SetGDay(1); }, DTType::gDay, BV_T("---01")},
    };
    for (const auto& c : cases) {
        CDateTime d;
        c.set(d);
        EXPECT_EQ(d.GetType(), c.kind);
        EXPECT_EQ(d.ToString(), c.text);
        // Two functions share this name: one answers for the object, the other for a kind passed
        // in. They must agree.
        EXPECT_EQ(d.GetTypeAsString(), CDateTime::GetTypeAsString(c.kind));
        // The same setter again on a value of the kind works and drops the zone.
        d.SetUTC();
        c.set(d);
        // A setter therefore replaces the zone along with the fields. Code that wants an offset
        // has to call SetTimeZone or SetUTC after the setter, not before it.
        EXPECT_FALSE(d.IsUTC());
    }

    CDateTime date;
    date.SetDate(2001, 1, 1);
    // Once a value has the kind date, SetTime refuses to change it. In the message the first kind
    // is the one asked for and the second the one the object has.
    EXPECT_EQ(MessageOf<CBvInvalidStateException>([&] { date.SetTime(1, 2, 3); }),
              BV_T("Failed to copy CDateTime. Invalid Date Type: time, expected: date."));

    // A failed validation leaves the numbers stored.
    CDateTime bad;
    // The numbers are stored first and checked afterwards, so after the exception the object still
    // writes the impossible "2001-02-30". Code that catches this exception must not go on using
    // the value as a good date.
    EXPECT_THROW(bad.SetDate(2001, 2, 30), CBvInvalidValueException);
    EXPECT_EQ(bad.ToString(), BV_T("2001-02-30"));
}

// Construction from numbers turns a failed check into yearZero, unlike SetDate, which throws and
// keeps the numbers. Callers of these constructors have to look at GetType to learn of a failure.
TEST(DateTimeSetters, ConstructorsNeverThrowForBadNumbers) {
    CDateTime bad(2001, 2, 30);
    EXPECT_EQ(bad.GetType(), DTType::yearZero);
    // Writing an empty value does not throw either. It returns this message as its text, so it can
    // end up in output if the kind is not checked first.
    EXPECT_EQ(bad.ToString(), BV_T("Invalid Year Zero"));
    CDateTime badTime(2001, 1, 1, 24, 0, 0);
    EXPECT_EQ(badTime.GetType(), DTType::yearZero);
    CDateTime good(2001, 1, 1, 23, 59, 59, 999, 999, 999);
    EXPECT_EQ(good.ToString(), BV_T("2001-01-01T23:59:59.999999999"));
    // Construction from text behaves differently: it expects the dateTime form and lets the parse
    // error out, so a plain date without "T" throws.
    EXPECT_EQ(CDateTime(BV_T("2001-01-01T00:00:00Z")).ToString(), BV_T("2001-01-01T00:00:00Z"));
    EXPECT_THROW(CDateTime(BV_T("2001-01-01")), CBvInvalidValueException);
}

// Hours run from -23 to 23 and minutes from 0 to 59, and the sign is given on the hour.
TEST(DateTimeSetters, TimeZoneRange) {
    CDateTime v(2001, 1, 1);
    v.SetTimeZone(-23, 59);
    EXPECT_EQ(v.ToString(), BV_T("2001-01-01-23:59"));
    // A zero offset is still an explicit offset and is written "+00:00". Only SetUTC, further
    // down, produces "Z".
    v.SetTimeZone(0, 0);
    EXPECT_EQ(v.ToString(), BV_T("2001-01-01+00:00"));
    // The setter refuses 24:00 although the parsers accept it in a text. Turning 24:00 into zero
    // is thus a matter of reading, and direct callers must pass 0 themselves.
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { v.SetTimeZone(24, 0); }), BV_T("Invalid TimeZone [24:0]"));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { v.SetTimeZone(-24, 0); }), BV_T("Invalid TimeZone [-24:0]"));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { v.SetTimeZone(1, 60); }), BV_T("Invalid TimeZone [1:60]"));
    // Marking the value as UTC drops the offset it had, so HasTimeZone turns false.
    v.SetUTC();
    EXPECT_EQ(v.ToString(), BV_T("2001-01-01Z"));
    EXPECT_FALSE(v.HasTimeZone());
}

// A getter for a field the kind lacks throws and does not return 0, which could be taken for a
// real hour or minute. The message names both the getter and the kind.
TEST(DateTimeGetters, RefuseKindsWithoutTheField) {
    CDateTime time;
    time.SetTime(1, 2, 3);
    EXPECT_EQ(MessageOf<CBvInvalidStateException>([&] { time.GetYear(); }),
              BV_T("Failed to GetYear. Invalid Date Type: time."));
    EXPECT_EQ(MessageOf<CBvInvalidStateException>([&] { time.GetMonth(); }),
              BV_T("Failed to GetMonth. Invalid Date Type: time."));
    EXPECT_EQ(MessageOf<CBvInvalidStateException>([&] { time.GetDay(); }),
              BV_T("Failed to GetDay. Invalid Date Type: time."));
    CDateTime day;
    day.SetGDay(5);
    // The lambdas throw away what the getters return, since the exception is all that matters
    // here. A gDay has no clock fields, so each row must fail.
    const struct {
        void (*get)(const CDateTime&);
        const BvChar* message;
    } clock[] = {
        {[](const CDateTime& d) { d.GetHour(); }, BV_T("Failed to GetHour. Invalid Date Type: gDay.")},
        {[](const CDateTime& d) { d.GetMinute(); }, BV_T("Failed to GetMinute. Invalid Date Type: gDay.")},
        {[](const CDateTime& d) { d.GetSecond(); }, BV_T("Failed to GetSecond. Invalid Date Type: gDay.")},
        {[](const CDateTime& d) { d.GetRealSecond(); }, BV_T("Failed to GetRealSecond. Invalid Date Type: gDay.")},
        {[](const CDateTime& d) { d.GetMilliSecond(); }, BV_T("Failed to GetMilliSecond. Invalid Date Type: gDay.")},
        {[](const CDateTime& d) { d.GetMicroSecond(); }, BV_T("Failed to GetMicroSecond. Invalid Date Type: gDay.")},
        {[](const CDateTime& d) { d.GetNanoSecond(); }, BV_T("Failed to GetNanoSecond. Invalid Date Type: gDay.")},
    };
    for (const auto& c : clock) EXPECT_EQ(MessageOf<CBvInvalidStateException>([&] { c.get(day); }), c.message);
    // The one field a gDay has is still readable after all the refused calls.
    EXPECT_EQ(day.GetDay(), 5);
    // A gMonthDay sits between the other two: month and day can be read, the year cannot.
    CDateTime md;
    md.SetGMonthDay(3, 4);
    EXPECT_EQ(md.GetMonth(), 3);
    EXPECT_THROW(md.GetYear(), CBvInvalidStateException);
}

// Unknown formats are reported in the returned text, not by an exception. Letters are
// case-sensitive: "s" writes the value and "S" is unknown. "G", an empty format and a null one
// give an empty string.
TEST(DateTimeText, FormatsAndKindNames) {
    CDateTime v(2001, 1, 2);
    EXPECT_EQ(v.ToString(BV_T("s")), BV_T("2001-01-02"));
    EXPECT_EQ(v.ToString(BV_T("G")), BV_T(""));
    EXPECT_EQ(v.ToString(BV_T("")), BV_T(""));
    EXPECT_EQ(v.ToString(nullptr), BV_T(""));
    EXPECT_EQ(v.ToString(BV_T("x")), BV_T("Unknown Format: x"));
    EXPECT_EQ(v.ToString(BV_T("S")), BV_T("Unknown Format: S"));
    // The empty value is noticed before the format is looked at, so the unknown "x" is not
    // mentioned.
    EXPECT_EQ(CDateTime().ToString(BV_T("x")), BV_T("Invalid Year Zero"));

    // The position in this array is the numeric value of the kind, 0 for yearZero up to 8 for
    // gMonthDay. Reordering DTType breaks the loop below even if the names stay the same.
    const BvChar* const names[] = {BV_T("yearZero"), BV_T("dateTime"), BV_T("date"), BV_T("gYearMonth"),
                                   BV_T("gYear"),    BV_T("time"),     BV_T("gDay"), BV_T("gMonth"),
                                   BV_T("gMonthDay")};
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(CDateTime::GetTypeAsString(static_cast<DTType>(i)), names[i]);
    // Numbers just outside the range on either side give an empty name, with no exception.
    // CheckConversion, by contrast, throws for the unknown kind 9.
    EXPECT_EQ(CDateTime::GetTypeAsString(static_cast<DTType>(9)), BV_T(""));
    EXPECT_EQ(CDateTime::GetTypeAsString(static_cast<DTType>(-1)), BV_T(""));
}

TEST(DateTimeConversion, BetweenKinds) {
    TestDateTime probe;
    // The same index picks a kind here and a row or column in the table below, so the two orders
    // must be changed together.
    const DTType all[] = {DTType::yearZero, DTType::dateTime,  DTType::date,  DTType::gYearMonth, DTType::gYear,
                          DTType::time,     DTType::gDay,      DTType::gMonth, DTType::gMonthDay};
    // Rows: from; columns: to, in enumeration order.
    const char* const allowed[] = {
        "100000000",  // yearZero
        "111111111",  // dateTime
        "101110111",  // date
        "100110010",  // gYearMonth
        "100010000",  // gYear
        "100001000",  // time
        "100000100",  // gDay
        "100000010",  // gMonth
        "100000111",  // gMonthDay
    };
    // A conversion is allowed when the source has the fields the target needs. A date,
    // "101110111", has zeros at 1 and 5, as it has no clock for a dateTime or a time. A
    // gYearMonth, "100110010", can become itself, a gYear or a gMonth. The first column is 1
    // throughout because any kind can be turned into yearZero, while yearZero itself can become
    // nothing else.
    for (int from = 0; from < 9; ++from)
        for (int to = 0; to < 9; ++to)
            EXPECT_EQ(probe.CheckConversion(all[from], all[to]), allowed[from][to] == '1') << from << "->" << to;
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { probe.CheckConversion(static_cast<DTType>(9), DTType::date); }),
              BV_T("Unknown date type 9."));

    CDateTime source(BV_T("2001-10-26T21:32:52+02:00"));
    CDateTime date;
    // Converting cuts fields off and does not shift them: the day stays 26, the clock is dropped
    // and the offset +02:00 is carried over, here and again in the step to gMonth.
    date.SetDateTime(source, DTType::date);
    EXPECT_EQ(date.ToString(), BV_T("2001-10-26+02:00"));
    CDateTime month;
    month.SetDateTime(date, DTType::gMonth);
    EXPECT_EQ(month.ToString(), BV_T("--10+02:00"));
    // The target already is a date, so its own kind is no obstacle. The refusal comes from the
    // source, since "--10" has neither year nor day to offer, and it is reported as an invalid
    // value rather than an invalid state.
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { date.SetDateTime(month, DTType::date); }),
              BV_T("Attempting to set a CDateTime of type date using an XmlDateTime of type gMonth. ")
                  BV_T("The source CDateTime does not contian enough data to allow the conversion."));
}

}  // namespace
}  // namespace BvXmlLib5
