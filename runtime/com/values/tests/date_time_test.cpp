/*
 * Exercises DateTime over its kinds, from full dateTime down to gDay: parsing and printing, range
 * checks, conversion between kinds, OLE dates, comparison and calendar arithmetic. Parsed(), Call
 * and Get reach the object by member name through a Variant, while Dt() and Span() build one
 * directly from text. The kind set by a parser or setter steers what follows, since it decides
 * which getters answer, which setters are accepted and what is printed. Errors are compared in
 * ErrorText's number|source|description form; where only a prefix is cut out, just the number
 * matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"
#include "runtime/com/values/date_time.h"
#include "runtime/com/values/date_time_span.h"
#include "runtime/com/values/general.h"
#include "runtime/com/values/tests/values_test_util.h"

namespace BvXmlComLib5 {
namespace {

using namespace testing;
using bv::com::MakePtr;

Variant Parsed(const char* member, const std::string& text) {
    Variant d = New<DateTime>();
    Call(d, member, {Variant(text)});
    return d;
}

std::string Text(const Variant& d) { return bv::com::CStr(Call(d, "ToString")); }

// Chooses the parser by shape: a T means dateTime, a colon at index 2 means time, and everything
// else goes to ParseXSDDate, which tells the shorter kinds apart itself. The length is tested
// first so that text[2] stays in range. A malformed text with neither mark gets the date parser's
// error, as 10000-01-01 does further down.
bv::com::Ptr<DateTime> Dt(const std::string& text) {
    auto d = MakePtr<DateTime>();
    if (text.find('T') != std::string::npos) d->ParseXSDDateTime(text);
    else if (text.size() >= 3 && text[2] == ':') d->ParseXSDTime(text);
    else d->ParseXSDDate(text);
    return d;
}

bv::com::Ptr<DateTimeSpan> Span(const std::string& text) {
    auto s = MakePtr<DateTimeSpan>();
    s->ParseXSDDuration(text);
    return s;
}

TEST(DateTime, ParsesEachKindAndPrintsItBack) {
    struct Case {
        const char* member;
        const char* text;
        const char* printed;
        DTType kind;
    };
    // The printed text differs where the parser accepts more than is written: a point without
    // digits is dropped, a zone of 24:00 with either sign becomes +00:00 and not Z, and --05--
    // loses its trailing dashes. --05-05:00 is May in the zone -05:00, not the fifth of May.
    const Case cases[] = {
        {"ParseXSDDateTime", "2001-10-26T21:32:52.12679", "2001-10-26T21:32:52.12679", DTType_dateTime},
        {"ParseXSDDateTime", "2001-10-26T21:32:52Z", "2001-10-26T21:32:52Z", DTType_dateTime},
        {"ParseXSDDateTime", "-0010-10-26T21:32:52+05:00", "-0010-10-26T21:32:52+05:00", DTType_dateTime},
        {"ParseXSDTime", "12:00:00.123456789", "12:00:00.123456789", DTType_time},
        {"ParseXSDTime", "12:00:00.", "12:00:00", DTType_time},
        {"ParseXSDTime", "12:00:00+24:00", "12:00:00+00:00", DTType_time},
        {"ParseXSDTime", "12:00:00-24:00", "12:00:00+00:00", DTType_time},
        {"ParseXSDTime", "12:00:00-05:30", "12:00:00-05:30", DTType_time},
        {"ParseXSDTime", "12:00:00-00:30", "12:00:00-00:30", DTType_time},
        {"ParseXSDTime", "23:59:59Z", "23:59:59Z", DTType_time},
        {"ParseXSDDate", "-0010-01-01", "-0010-01-01", DTType_date},
        {"ParseXSDDate", "-0010-01-01Z", "-0010-01-01Z", DTType_date},
        {"ParseXSDDate", "2001-01-01+14:00", "2001-01-01+14:00", DTType_date},
        {"ParseXSDDate", "2001-05", "2001-05", DTType_gYearMonth},
        {"ParseXSDDate", "2001", "2001", DTType_gYear},
        {"ParseXSDDate", "-2001Z", "-2001Z", DTType_gYear},
        {"ParseXSDDate", "--05", "--05", DTType_gMonth},
        {"ParseXSDDate", "--05--", "--05", DTType_gMonth},
        {"ParseXSDDate", "--05-05:00", "--05-05:00", DTType_gMonth},
        {"ParseXSDDate", "--02-29", "--02-29", DTType_gMonthDay},
        {"ParseXSDDate", "---31Z", "---31Z", DTType_gDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Variant d = Parsed(c.member, c.text);
        EXPECT_EQ(Text(d), c.printed);
        EXPECT_EQ(bv::com::CLng(Get(d, "dateType")), c.kind);
    }
    auto d = Dt("2001-10-26T21:32:52.12679");
    // The fraction fills nine places from the left: .12679 is 126 790 000, which gives 126 ms, 790
    // us and 0 ns.
    EXPECT_EQ(d->MilliSecond(), 126);
    EXPECT_EQ(d->MicroSecond(), 790);
    EXPECT_EQ(d->NanoSecond(), 0);
    auto z = Dt("12:00:00-05:30");
    // The hour carries the zone's sign and the minute is a magnitude. At -00:30 the hour is 0 and
    // can't be negative, so IsZoneNegative has to be asked as well.
    EXPECT_EQ(z->zoneHour(), -5);
    EXPECT_EQ(z->ZoneMinute(), 30);
    auto small = Dt("12:00:00-00:30");
    EXPECT_EQ(small->zoneHour(), 0);
    EXPECT_EQ(small->ZoneMinute(), 30);
    EXPECT_TRUE(small->IsZoneNegative());
    auto utc = Dt("-0010-01-01Z");
    // Z is kept apart from a numeric zone: IsUTC is true and HasTimeZone false, so code that needs
    // to know whether a value has an offset must ask both.
    EXPECT_EQ(utc->Year(), -10);
    EXPECT_TRUE(utc->IsUTC());
    EXPECT_FALSE(utc->HasTimeZone());
}

TEST(DateTime, ParseErrorsNameTheTextAndTheirStep) {
    struct Case {
        const char* member;
        const char* text;
        const char* error;
    };
    // The source tells which step refused. SetXSDDate and SetXSDTime refuse a wrong shape,
    // ParseXSDDateTime a text it can't split into a full date and a time, and Validate a bad zone
    // or a value out of range. Hour 24 and minute 60 already fail with 108 when they come from
    // text. For -01 the sign is taken off before the message is built, so it quotes [01].
    const Case cases[] = {
        {"ParseXSDDate", "", "108|SetXSDDate|Invalid Date (Empty String)"},
        {"ParseXSDDate", "2001-01-01T00", "108|SetXSDDate|Invalid Date ('T' not allowed)"},
        {"ParseXSDDate", "2001-01-01+05:00Z", "108|SetXSDDate|Invalid Date (Bad Zone value)"},
        {"ParseXSDDate", "01-01-01", "108|SetXSDDate|Invalid XSD Date [01-01-01] expected [-]CCYY-MM-DD[[Z]|[[+|-]hh:mm]]"},
        {"ParseXSDDate", "-01", "108|SetXSDDate|Invalid XSD Date [01] expected [-]CCYY-MM-DD[[Z]|[[+|-]hh:mm]]"},
        {"ParseXSDDate", "2001-0a-01", "108|SetXSDDate|Invalid XSD Date [2001-0a-01] expected [-]CCYY-MM-DD[[Z]|[[+|-]hh:mm]]"},
        {"ParseXSDDate", "2001-01-01+5:000", "104|Validate|Invalid XSD Time Zone [+5:000]"},
        {"ParseXSDTime", "", "108|SetXSDTime|Invalid XSD Time (Empty String)"},
        {"ParseXSDTime", "24:00:00", "108|SetXSDTime|Invalid XSD Time [24:00:00] expected hh:mm:ss[.ff]"},
        {"ParseXSDTime", "12:60:00", "108|SetXSDTime|Invalid XSD Time [12:60:00] expected hh:mm:ss[.ff]"},
        {"ParseXSDTime", "12:00", "108|SetXSDTime|Invalid XSD Time [12:00] expected hh:mm:ss[.ff]"},
        {"ParseXSDTime", "12:00:00.1234567891", "108|SetXSDTime|Invalid XSD Time [12:00:00.1234567891] Fraction part too long"},
        // Whatever follows a time must be a zone: these lost their zone or hid junk.
        {"ParseXSDTime", "12:00:00xyz", "108|SetXSDTime|Invalid XSD Time [12:00:00xyz] expected hh:mm:ss[.ff]"},
        {"ParseXSDTime", "12:00:00 +05:00", "108|SetXSDTime|Invalid XSD Time [12:00:00 +05:00] expected hh:mm:ss[.ff]"},
        {"ParseXSDTime", "12:00:00Zx", "108|SetXSDTime|Invalid XSD Time [12:00:00Zx] expected hh:mm:ss[.ff]"},
        {"ParseXSDTime", "12:00:00+24:45", "104|Validate|Invalid XSD Time Zone [+24:45]"},
        {"ParseXSDTime", "12:00:00+5:00", "104|Validate|Invalid XSD Time Zone [+5:00]"},
        {"ParseXSDTime", "12:00:00+05:60", "104|Validate|Invalid XSD Time Zone [+05:60]"},
        {"ParseXSDDateTime", "2001-01-01", "104|ParseXSDDateTime|Invalid XSD DateTime [2001-01-01]"},
        {"ParseXSDDateTime", "2001-01T10:00:00",
         "104|ParseXSDDateTime|Invalid XSD DateTime [2001-01T10:00:00] expected CCYY-MM-DDThh:mm:ss[.ff]"},
        {"ParseXSDDateTime", "2001-01-01T1:00:00", "108|SetXSDTime|Invalid XSD Time [1:00:00] expected hh:mm:ss[.ff]"},
        {"ParseXSDDate", "2001-02-29", "104|Validate|Invalid Day [29] (1 <= day <= days in month"},
        {"ParseXSDDate", "1900-02-29", "104|Validate|Invalid Day [29] (1 <= day <= days in month"},
        {"ParseXSDDate", "2001-04-31", "104|Validate|Invalid Day [31] (1 <= day <= days in month"},
        {"ParseXSDDate", "--04-31", "104|Validate|Invalid Day [31] (1 <= day <= days in month)"},
        {"ParseXSDDate", "---32", "104|Validate|Invalid Day [32] (1 <= day <= 31)"},
        {"ParseXSDDate", "---00", "104|Validate|Invalid Day [0] (1 <= day <= 31)"},
        {"ParseXSDDate", "2001-13", "104|Validate|Invalid Month [13] (1 <= month <= 12)"},
        {"ParseXSDDate", "0000", "104|Validate|Invalid Year [0] (-9999 <= year <= 9999 and year <> 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorText([&] { Parsed(c.member, c.text); }), c.error);
    }
    // Leap years on the signed year: -4 and 2000 are, 1900 is not.
    EXPECT_NO_THROW(Dt("-0004-02-29"));
    EXPECT_NO_THROW(Dt("2000-02-29"));
}

TEST(DateTime, ValidateChecksInItsOrder) {
    auto source = Dt("2001-05-06T07:08:09.001002003");
    struct Case {
        DTType target;
        const char* error;
    };
    // SetDateTimeWithType keeps the source's extra fields, and Validate names the first one the
    // target kind must not have. Month is looked at before year: gDay has neither, yet the message
    // is about the month. Then come the day and the hour, so gYearMonth stops at day 6 and date at
    // hour 7.
    const Case cases[] = {
        {DTType_gYear, "104|Validate|Invalid Month [5] for type gYear"},
        {DTType_gDay, "104|Validate|Invalid Month [5] for type gDay"},
        {DTType_gMonth, "104|Validate|Invalid Year [2001] for type gMonth"},
        {DTType_gYearMonth, "104|Validate|Invalid Day [6] for type gYearMonth"},
        {DTType_date, "104|Validate|Invalid Hour [7] for type date"},
        {DTType_dateTime, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        auto d = MakePtr<DateTime>();
        d->SetDateTimeWithType(source, c.target);
        EXPECT_EQ(d->dateType(), c.target);
        EXPECT_EQ(ErrorText([&] { d->Validate(); }), c.error);
    }
    auto cleared = MakePtr<DateTime>();
    EXPECT_EQ(ErrorText([&] { cleared->Validate(); }), "104|Validate|Invalid Year Zero");
    // The setters validate; the month comes before the year, the hour before the fraction.
    struct SetterCase {
        std::function<void(DateTime&)> set;
        const char* error;
    };
    // Several arguments are wrong at once to fix the order of the checks: with year 0, month 13
    // and day 40 the month is reported, and with year 10000, month 1 and day 40 the year. The last
    // entry sits on the lowest year and passes.
    const SetterCase setters[] = {
        {[](DateTime& d) { d.SetDateTimeEx(0, 13, 40, 25, 61, 61, 1000, 0, 0); },
         "104|Validate|Invalid Month [13] (1 <= month <= 12)"},
        {[](DateTime& d) { d.SetDateTimeEx(10000, 1, 40, 25, 61, 61, 1000, 0, 0); },
         "104|Validate|Invalid Year [10000] (-9999 <= year <= 9999 and year <> 0)"},
        {[](DateTime& d) { d.SetDateTimeEx(2001, 1, 1, 24, 61, 0, 0, 0, 0); },
         "104|Validate|Invalid Hour [24] (0 <= hour <= 23)"},
        {[](DateTime& d) { d.SetTimeEx(1, 60, 0, 0, 0, 0); }, "104|Validate|Invalid Minute [60] (0 <= minute <= 59)"},
        {[](DateTime& d) { d.SetTimeEx(1, 2, 60, 0, 0, 0); }, "104|Validate|Invalid Second [60] (0 <= second <= 59)"},
        {[](DateTime& d) { d.SetTimeEx(1, 2, 3, 1000, 0, 0); },
         "104|Validate|Invalid Milli-Second [1000] (0 <= milli <= 999)"},
        {[](DateTime& d) { d.SetFracTime(0, -1, 0); }, "104|Validate|Invalid Micro-Second [-1] (0 <= micro <= 999)"},
        {[](DateTime& d) { d.SetFracTime(0, 0, 1000); }, "104|Validate|Invalid Nano-Second [1000] (0 <= nano <= 999)"},
        {[](DateTime& d) { d.SetGMonthDay(2, 30); }, "104|Validate|Invalid Day [30] (1 <= day <= days in month)"},
        {[](DateTime& d) { d.SetGYearMonth(-9999, 12); }, ""},
    };
    for (const SetterCase& c : setters) {
        SCOPED_TRACE(c.error);
        // Each case gets a fresh object, because a setter can refuse one that already has another
        // kind.
        DateTime d;
        EXPECT_EQ(ErrorText([&] { c.set(d); }), c.error);
    }
}

TEST(DateTime, PrintsFractionsNegativeYearsAndFormats) {
    using General::FractionDigits;
    // The smallest part that isn't zero decides how many digits are written, and the larger ones
    // are padded to three: 500 us becomes 000 and 500, trimmed to .0005.
    EXPECT_EQ(FractionDigits(500, 0, 0), ".5");
    EXPECT_EQ(FractionDigits(0, 500, 0), ".0005");
    EXPECT_EQ(FractionDigits(0, 0, 1), ".000000001");
    EXPECT_EQ(FractionDigits(0, 0, 0), "");
    EXPECT_EQ(FractionDigits(-1, 0, 0), "");
    EXPECT_EQ(FractionDigits(120, 0, 0), ".12");
    EXPECT_EQ(General::ZeroPad(-5, 4), "00-5");
    EXPECT_EQ(General::StripTrailingZeros("000"), "0");
    EXPECT_EQ(General::StripTrailingZeros(""), "");
    EXPECT_EQ(General::FloorDiv(-7, 2), -4);
    EXPECT_EQ(General::FloorMod(-7, 2), 1);
    // 7 / -2 truncates to -3 and is lowered to -4; 7 - (-2 * -4) leaves -1, which has the sign of
    // the divisor.
    EXPECT_EQ(General::FloorMod(7, -2), -1);

    Variant d = New<DateTime>();
    EXPECT_EQ(Text(d), "Invalid Year Zero");
    Call(d, "SetDate", {Variant(-5), Variant(1), Variant(2)});
    EXPECT_EQ(Text(d), "-0005-01-02");
    // An empty format and G both give an empty text; the unknown x is answered with a message as
    // the result and raises nothing.
    EXPECT_EQ(bv::com::CStr(Call(d, "ToString", {Variant(std::string("G"))})), "");
    EXPECT_EQ(bv::com::CStr(Call(d, "ToString", {Variant(std::string())})), "");
    EXPECT_EQ(bv::com::CStr(Call(d, "ToString", {Variant(std::string("x"))})), "Unknown format string: x");
    auto t = MakePtr<DateTime>();
    t->SetTimeEx(1, 2, 3, 0, 0, 7);
    t->SetTimeZone(-10, 0);
    EXPECT_EQ(t->ToString(), "01:02:03.000000007-10:00");
    t->SetUTC();
    EXPECT_EQ(t->ToString(), "01:02:03.000000007Z");
    // The setter refuses hour 24, although ParseXSDTime accepts the text +24:00.
    EXPECT_EQ(ErrorText([&] { t->SetTimeZone(24, 0); }), "104|SetTimeZone|Invalid TimeZone [24:0]");
    EXPECT_EQ(ErrorText([&] { t->SetTimeZone(-1, 60); }), "104|SetTimeZone|Invalid TimeZone [-1:60]");
}

TEST(DateTime, GettersOfMissingFieldsAndSettersOfAnotherKind) {
    struct Case {
        const char* text;
        const char* getter;
        const char* error;
    };
    // A getter raises 104 when the object's kind lacks the field, with the member as source,
    // except RealSecond, whose source is empty. The number of blanks before the kind differs
    // between messages and is compared exactly. A time in Z has no zone to report. VBDate
    // overflows before the year 100, where the OLE date begins, and IsDayValid raises nothing for
    // a kind without a day.
    const Case cases[] = {
        {"10:00:00", "Year", "104|Year|Failed to GetYear. Invalid Date Type: time"},
        {"2001", "Month", "104|Month|Failed to GetMonth. Invalid Date Type:  gYear"},
        {"2001-05", "Day", "104|Day|Failed to GetDay. Invalid Date Type:  gYearMonth"},
        {"2001-05-01", "Hour", "104|Hour|Failed to GetHour. Invalid Date Type:  date"},
        {"---01", "Minute", "104|Minute|Failed to GetMinute. Invalid Date Type:  gDay"},
        {"--01", "Second", "104|Second|Failed to GetSecond. Invalid Date Type:  gMonth"},
        {"--01-01", "RealSecond", "104||Failed to GetRealSecond. Invalid Date Type:  gMonthDay"},
        {"2001", "MilliSecond", "104|MilliSecond|Failed to GetMilliSecond. Invalid Date Type:  gYear"},
        {"2001", "MicroSecond", "104|MicroSecond|Failed to GetMicroSecond. Invalid Date Type:  gYear"},
        {"2001", "NanoSecond", "104|NanoSecond|Failed to GetNanoSecond. Invalid Date Type:  gYear"},
        {"10:00:00", "DayOfWeek", "104|DayOfWeek|Failed to GetDayOfWeek. Invalid Date Type:  time"},
        {"2001-05", "DayOfYear", "104|DayOfYear|Failed to GetDayOfYear. Invalid Date Type:  gYearMonth"},
        {"10:00:00", "zoneHour", "104|ZoneHour|TimeZone is not been used"},
        {"10:00:00Z", "ZoneMinute", "104|ZoneMinute|TimeZone is not been used"},
        {"2001-05", "VBDate", "104|VBDate|Failed to GetTime, Date Status must be dateTime. Invalid Date Type: gYearMonth"},
        {"0099-12-31", "VBDate", "6||Overflow"},
        {"2001-05", "IsDayValid", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.getter);
        Variant d = Obj(Dt(c.text));
        EXPECT_EQ(ErrorText([&] { Get(d, c.getter); }), c.error);
    }
    auto d = MakePtr<DateTime>();
    d->SetDate(2001, 1, 1);
    // Once the kind is date, SetGYear is refused with a copy error, while another SetDate is
    // accepted because the kind stays the same.
    EXPECT_EQ(ErrorText([&] { d->SetGYear(2001); }),
              "100|SetDateTimeInt|Failed to copy DateTime. Invalid Date Type: gYear, expected: date.");
    EXPECT_NO_THROW(d->SetDate(2002, 3, 4));
    auto leap = Dt("2004-03-01");
    // 31 days of January, 29 of February and 1 make 61; without the leap day it is 60.
    EXPECT_EQ(leap->DayOfYear(), 61);
    EXPECT_EQ(Dt("2001-03-01")->DayOfYear(), 60);
    EXPECT_EQ(Dt("2001-01-31")->DayOfYear(), 31);
    // A kind number outside the enumeration has no fields and no name.
    auto odd = MakePtr<DateTime>();
    // Init accepts the number unchecked. The getters then find no field for it and end their
    // message with an empty kind name.
    odd->Init(static_cast<DTType>(42));
    EXPECT_EQ(ErrorText([&] { odd->Year(); }), "104|Year|Failed to GetYear. Invalid Date Type: ");
    EXPECT_EQ(ErrorText([&] { odd->Day(); }), "104|Day|Failed to GetDay. Invalid Date Type:  ");
    EXPECT_EQ(ErrorText([&] { odd->Hour(); }), "104|Hour|Failed to GetHour. Invalid Date Type:  ");
    EXPECT_EQ(DTTypeName(-1), "");
    EXPECT_EQ(DTTypeName(DTType_gMonthDay), "gMonthDay");
}

TEST(DateTime, SetDateTimeWithTypeFollowsCanConvert) {
    const DTType kinds[] = {DTType_yearZero, DTType_dateTime, DTType_date, DTType_gYearMonth, DTType_gYear,
                            DTType_time, DTType_gDay, DTType_gMonth, DTType_gMonthDay};
    // Rows: source; columns: target (yearZero .. gMonthDay).
    const char* table[9] = {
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
    // A conversion is allowed when the source has all the fields of the target: date reaches
    // gMonthDay but not dateTime or time, gMonthDay reaches gDay and gMonth. Each kind may become
    // yearZero, and yearZero nothing else. Going through kinds[] keeps the table independent of
    // the enumeration's numbers.
    for (int s = 0; s < 9; ++s)
        for (int t = 0; t < 9; ++t)
            EXPECT_EQ(DateTime::CanConvert(kinds[s], kinds[t]), table[s][t] == '1') << s << "->" << t;
    EXPECT_EQ(ErrorText([] { DateTime::CanConvert(9, 1); }), "104|SetDateTime|Unknown date type 9");

    Variant target = New<DateTime>();
    // The zone survives the change of kind: 2001-05-06Z cut to gMonthDay prints --05-06Z. The
    // refused call before it must leave the target usable.
    Variant source = Obj(Dt("2001-05-06Z"));
    EXPECT_EQ(ErrorText([&] { Call(target, "SetDateTimeWithType", {source, Variant(int32_t{DTType_time})}); }),
              "104|SetDateTime|Attempting to set a Datetime of type time using an XmlDateTime of type date. "
              "The source XmlDateTime does not contian enough data to allow the conversion.");
    Call(target, "SetDateTimeWithType", {source, Variant(int32_t{DTType_gMonthDay})});
    EXPECT_EQ(Text(target), "--05-06Z");
    EXPECT_EQ(ErrorText([&] { Get(target, "Year"); }).substr(0, 4), "104|");  // gMonthDay has no year
}

TEST(DateTime, OleDatesBothWays) {
    // OLE dates count days from 1899-12-30, with the time as a fraction: 18:00 is .75. Tenths of a
    // second and the zone don't enter the value. Before the epoch the fraction is taken away from
    // zero, so 29 December at 06:00 is -1 - 0.25 = -1.25. 0100-01-01 is the earliest date the
    // format holds.
    EXPECT_DOUBLE_EQ(Dt("2000-01-01")->VBDate().value, 36526.0);
    EXPECT_DOUBLE_EQ(Dt("06:00:00")->VBDate().value, 0.25);
    EXPECT_DOUBLE_EQ(Dt("2000-01-01T18:00:00.9+05:00")->VBDate().value, 36526.75);
    EXPECT_DOUBLE_EQ(Dt("1899-12-29T06:00:00")->VBDate().value, -1.25);
    EXPECT_DOUBLE_EQ(Dt("0100-01-01")->VBDate().value, -657434.0);
    EXPECT_EQ(ErrorText([] { Dt("10000-01-01"); }).substr(0, 4), "108|");

    struct Case {
        DTType kind;
        const char* printed;
    };
    const Case cases[] = {
        {DTType_dateTime, "2000-01-01T12:00:00"}, {DTType_date, "2000-01-01"}, {DTType_gYearMonth, "2000-01"},
        {DTType_gYear, "2000"},  {DTType_time, "12:00:00"}, {DTType_gDay, "---01"},
        {DTType_gMonth, "--01"}, {DTType_gMonthDay, "--01-01"}, {DTType_yearZero, "Invalid Year Zero"},
    };
    for (const Case& c : cases) {
        Variant d = New<DateTime>();
        // Init fixes the kind first, and SetFromDateTime then fills the object from 36526.5, noon
        // on 2000-01-01, without changing it; so only that kind's fields are printed.
        Call(d, "Init", {Variant(int32_t{c.kind})});
        Call(d, "SetFromDateTime", {Variant(bv::com::Date{36526.5})});
        EXPECT_EQ(Text(d), c.printed);
    }
    // Days of the week from the civil calendar, also where the OLE date cannot go.
    EXPECT_EQ(Dt("2000-01-01")->DayOfWeek(), 6);
    EXPECT_EQ(Dt("2026-12-31T00:00:00")->DayOfWeek(), 4);
    EXPECT_EQ(Dt("0001-01-01")->DayOfWeek(), 1);
    // The count of days leaves a year 0 of 366 days between -1 and 1: 367 days before Monday
    // 0001-01-01 is a Friday, number 5.
    EXPECT_EQ(Dt("-0001-12-31")->DayOfWeek(), 5);
}

TEST(DateTime, ComparesAcrossZonesKindsAndNegativeYears) {
    struct Case {
        const char* a;
        const char* b;
        DTCompareResult expected;
    };
    // Zoned values are brought to UTC before they are compared, which may move the day and the
    // year: 00:30 on 1 January at +01:00 is 23:30Z on 31 December. Different kinds are
    // indeterminate even when one contains the other, as with 2001-01-01 and the same day at
    // midnight. Years compare with their sign, so -0005 comes before -0004, and .5 beats .25 as
    // 500 ms against 250.
    const Case cases[] = {
        {"2001-01-01T12:00:00Z", "2001-01-01T07:00:00-05:00", DTCompareResult_equal},
        {"2001-01-01T12:00:00+01:00", "2001-01-01T12:00:00Z", DTCompareResult_lessThan},
        {"2001-01-01T00:30:00+01:00", "2000-12-31T23:30:00Z", DTCompareResult_equal},
        {"12:00:00-00:30", "12:30:00Z", DTCompareResult_equal},
        {"12:00:00+00:30", "11:30:00Z", DTCompareResult_equal},
        {"12:00:00.5", "12:00:00.25", DTCompareResult_greaterThan},
        {"12:00:00.000000001", "12:00:00", DTCompareResult_greaterThan},
        {"-0005-01-01", "2000-01-01", DTCompareResult_lessThan},
        {"-0005", "-0004", DTCompareResult_lessThan},
        {"2001-01-01", "2001-01-01T00:00:00", DTCompareResult_indeterminate},
        {"2001-01-01", "2001-01-01T05:00:00", DTCompareResult_indeterminate},
        {"2000", "2000-01", DTCompareResult_indeterminate},
        {"--05-01", "--05-02", DTCompareResult_lessThan},
        {"---05", "---05", DTCompareResult_equal},
        {"2001-03-01", "2001-02-28", DTCompareResult_greaterThan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        Variant a = Obj(Dt(c.a)), b = Obj(Dt(c.b));
        EXPECT_EQ(bv::com::CLng(Call(a, "CompareTo", {b})), c.expected);
        EXPECT_EQ(bv::com::CBool(Call(a, "Equals", {b})), c.expected == DTCompareResult_equal);
    }
    auto a = Dt("2001-01-01");
    // A missing object raises 91 instead of yielding a comparison result.
    EXPECT_EQ(ErrorText([&] { a->CompareTo(nullptr); }).substr(0, 3), "91|");
}

TEST(DateTime, AddsAndSubtractsAcrossMonthEndsLeapYearsAndCarries) {
    struct Case {
        const char* value;
        const char* op;
        const char* span;
        const char* expected;
    };
    // When months are added the day is cut to the length of the new month, so 31 January plus P1M
    // is 28 February, or 29 in 2000. Carries run through all fields: one nanosecond after
    // 23:59:59.999999999 on 31 December changes the year. A time alone wraps at midnight. 146097
    // days are exactly 400 years, 1461 are four with one leap day. Year 2147483600 is divisible by
    // 400 and has a 29 February; 2147483500 only by 100 and has none.
    const Case cases[] = {
        {"2001-01-31", "AddDateTimeSpan", "P1M", "2001-02-28"},
        {"2000-01-31", "AddDateTimeSpan", "P1M", "2000-02-29"},
        {"2001-03-31", "SubDateTimeSpan", "P1M", "2001-02-28"},
        {"2001-03-05", "SubDateTimeSpan", "P10D", "2001-02-23"},
        {"2000-02-28", "AddDateTimeSpan", "P1D", "2000-02-29"},
        {"2001-02-28", "AddDateTimeSpan", "P1D", "2001-03-01"},
        {"2001-12-31", "AddDateTimeSpan", "P1D", "2002-01-01"},
        {"2001-01-01", "AddDateTimeSpan", "-P1D", "2000-12-31"},
        {"2001-11-15", "AddDateTimeSpan", "P1Y2M", "2003-01-15"},
        {"2001-12-31T23:59:59.999999999", "AddDateTimeSpan", "PT0.000000001S", "2002-01-01T00:00:00"},
        {"2001-01-01T00:00:00", "SubDateTimeSpan", "PT1S", "2000-12-31T23:59:59"},
        {"2001-01-01T23:00:00Z", "AddDateTimeSpan", "PT25H", "2001-01-03T00:00:00Z"},
        {"2001-01-01T00:00:59", "AddDateTimeSpan", "PT1M1S", "2001-01-01T00:02:00"},
        {"2000-01-01", "AddDateTimeSpan", "P146097D", "2400-01-01"},
        {"2000-03-01", "AddDateTimeSpan", "P1461D", "2004-03-01"},
        {"2000-01-01", "SubDateTimeSpan", "P365D", "1999-01-01"},
        {"2001-05", "AddDateTimeSpan", "P13M", "2002-06"},
        {"23:30:00", "AddDateTimeSpan", "PT1H", "00:30:00"},
        // Years past the 16 bits of the C++ runtime's dates keep the calendar's leap rule.
        {"0400-02-28", "AddDateTimeSpan", "P2147483200Y1D", "2147483600-02-29"},
        {"0500-02-28", "AddDateTimeSpan", "P2147483000Y1D", "2147483500-03-01"},
        {"-0004-02-28", "AddDateTimeSpan", "P1D", "-0004-02-29"},
        {"-0100-02-28", "AddDateTimeSpan", "P1D", "-0100-03-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " " + c.op + " " + c.span);
        Variant v = Obj(Dt(c.value));
        // The sum is a separate object and the operand must stay as it was, so its text is taken
        // before the call and compared after it.
        const std::string before = Text(v);
        Variant r = Call(v, c.op, {Obj(Span(c.span))});
        EXPECT_EQ(Text(r), c.expected);
        EXPECT_EQ(Text(v), before);
    }
    auto far = Dt("9999-12-31");
    auto huge = MakePtr<DateTimeSpan>();
    // SetYears takes the value unchecked, and 9999 + 2147483647 doesn't fit in 32 bits, so the
    // addition raises overflow instead of wrapping.
    huge->SetYears(2147483647);
    EXPECT_EQ(ErrorText([&] { far->AddDateTimeSpan(huge); }).substr(0, 2), "6|");
}

TEST(DateTime, CreatableByProgIdAndCloneIsIndependent) {
    Variant d = Variant(bv::com::Ptr<bv::com::Object>(bv::com::CreateObject("BvXmlComLib5.DateTime")));
    Call(d, "ParseXSDDateTime", {Variant(std::string("2001-01-01T10:00:00+01:00"))});
    // The clone is taken before Clear, so a copy that shared state with d would lose its value
    // here.
    Variant c = Call(d, "Clone");
    Call(d, "Clear");
    EXPECT_EQ(Text(c), "2001-01-01T10:00:00+01:00");
    // IntMinute stores 75 unchecked, unlike SetTimeEx, which refuses 60; the value is reported
    // when Validate runs.
    bv::com::LetProperty(c, "IntMinute", Variant(uint8_t{75}));
    EXPECT_EQ(bv::com::CLng(Get(c, "IntMinute")), 75);
    EXPECT_EQ(ErrorText([&] { Call(c, "Validate"); }), "104|Validate|Invalid Minute [75] (0 <= minute <= 59)");
    EXPECT_TRUE(bv::com::CreateObject("BvXmlComLib5.DateTimeSpan.1"));
    EXPECT_TRUE(bv::com::CreateObject("BvXmlComLib5.BinaryData"));
}

}  // namespace
}  // namespace BvXmlComLib5
