/*
 * Checks DateTimeSpan's parsing, printing, comparison, carrying and copying. Span() parses through
 * the C++ method and throws on a bad text, which the refusal table relies on; elsewhere the object
 * is created as a Variant and called by member name. Expected() builds the common refusal in
 * ErrorText's number|source|description form. The final test covers very long digit runs and a day
 * count at the 32-bit limit.
 */
#include <gtest/gtest.h>

#include "platform/com/conversions.h"
#include "runtime/com/values/date_time_span.h"
#include "runtime/com/values/tests/values_test_util.h"

namespace BvXmlComLib5 {
namespace {

using namespace testing;
using bv::com::MakePtr;

bv::com::Ptr<DateTimeSpan> Span(const std::string& text) {
    auto s = MakePtr<DateTimeSpan>();
    s->ParseXSDDuration(text);
    return s;
}

std::string Expected(const std::string& text) {
    return "108|ParseXSDDuration|Invalid XSD Duration [" + text + "] expected [-]P[nY][nM][nD][T[nH][nM][nS.ff]]";
}

TEST(DateTimeSpan, ParsesAndPrints) {
    struct Case {
        const char* text;
        const char* printed;
        int32_t fields[9];  // Y M D H M S ms us ns
        bool negative;
    };
    // The fraction is cut into groups of three digits: .000000123 is 0 ms, 0 us and 123 ns, .5 is
    // 500 ms. Nothing is carried, so 36 hours stay 36. -PT0S keeps its sign flag although zero is
    // printed without one, which is why the read-back below compares text only.
    const Case cases[] = {
        {"P1Y2M3DT4H5M6.789S", "P1Y2M3DT4H5M6.789S", {1, 2, 3, 4, 5, 6, 789, 0, 0}, false},
        {"-P1D", "-P1D", {0, 0, 1, 0, 0, 0, 0, 0, 0}, true},
        {"PT1.000000123S", "PT1.000000123S", {0, 0, 0, 0, 0, 1, 0, 0, 123}, false},
        {"PT.5S", "PT0.5S", {0, 0, 0, 0, 0, 0, 500, 0, 0}, false},
        {"P0Y", "PT0S", {0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"P0D", "PT0S", {0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
        {"-PT0S", "PT0S", {0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        {"PT36H", "PT36H", {0, 0, 0, 36, 0, 0, 0, 0, 0}, false},
        {"P1M", "P1M", {0, 1, 0, 0, 0, 0, 0, 0, 0}, false},
        {"PT1M", "PT1M", {0, 0, 0, 0, 1, 0, 0, 0, 0}, false},
        {"P2147483647D", "P2147483647D", {0, 0, 2147483647, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Variant s = New<DateTimeSpan>();
        Call(s, "ParseXSDDuration", {Variant(std::string(c.text))});
        EXPECT_EQ(bv::com::CStr(Get(s, "ToString")), c.printed);
        const char* names[9] = {"Years", "Months", "Days", "Hours", "Minutes", "Seconds",
                                "MilliSeconds", "MicroSeconds", "NanoSeconds"};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(bv::com::CLng(Get(s, names[i])), c.fields[i]) << names[i];
        EXPECT_EQ(bv::com::CBool(Get(s, "IsNegative")), c.negative);
        // What is printed reads back.
        Variant again = New<DateTimeSpan>();
        Call(again, "ParseXSDDuration", {Variant(std::string(c.printed))});
        EXPECT_EQ(bv::com::CStr(Get(again, "ToString")), c.printed);
    }
}

TEST(DateTimeSpan, RefusesMalformedText) {
    struct Case {
        const char* text;
        std::string error;
    };
    // A T must be followed by at least one time field, a number needs its designator before the T,
    // and H counts only after it. Ten fraction digits have a message of their own, and a number
    // past 32 bits raises the plain overflow 6.
    const Case cases[] = {
        {"", "108|ParseXSDDuration|Invalid XSD Duration (Empty String)"},
        {"P", Expected("P")},
        {"PT", Expected("PT")},
        {"P1DT", Expected("P1DT")},
        {"1Y", Expected("1Y")},
        {"-", Expected("-")},
        // Designators in order, once each, each right after its number.
        {"P1Y2Y", Expected("P1Y2Y")},
        {"P5T1H", Expected("P5T1H")},
        {"PY", Expected("PY")},
        {"P1M1Y", Expected("P1M1Y")},
        {"PT1S1M", Expected("PT1S1M")},
        {"PT1H1H", Expected("PT1H1H")},
        {"P1H", Expected("P1H")},
        {"P-1Y", Expected("P-1Y")},
        {"P1", Expected("P1")},
        {"PT5.", Expected("PT5.")},
        {"PT.S", Expected("PT.S")},
        {"PT1.5SX", Expected("PT1.5SX")},
        {"PT1.0000000001S", "108|ParseXSDDuration|Invalid XSD Duration [PT1.0000000001S] Fraction part too long"},
        {"P99999999999Y", "6||Overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorText([&] { Span(c.text); }), c.error);
    }
    // The sign is set before the "P" is checked, and what was read stays.
    auto s = MakePtr<DateTimeSpan>();
    // Fields are assigned during the scan, not at its end: the stray X is met after the 3 days
    // were stored.
    EXPECT_NE(ErrorText([&] { s->ParseXSDDuration("-P3DX"); }), "");
    EXPECT_TRUE(s->IsNegative());
    EXPECT_EQ(s->Days(), 3);
}

TEST(DateTimeSpan, ComparesAtTheFourReferences) {
    struct Case {
        const char* a;
        const char* b;
        DTCompareResult expected;
    };
    // A month is 30 days at 1696-09-01, 28 at 1697-02-01 and 31 at the other two, so against P30D
    // the answers differ and the result is indeterminate. A year is 365 days at the first two and
    // 366 at the others, which cross 29 February 1904.
    const Case cases[] = {
        {"PT1H", "PT2H", DTCompareResult_lessThan},
        {"PT2H", "PT1H", DTCompareResult_greaterThan},
        {"P1D", "PT24H", DTCompareResult_equal},
        {"PT36H", "P1D", DTCompareResult_greaterThan},
        {"P1M", "P30D", DTCompareResult_indeterminate},
        {"P1Y", "P12M", DTCompareResult_equal},
        {"P1Y", "P365D", DTCompareResult_indeterminate},
        {"-P1D", "PT0S", DTCompareResult_lessThan},
        {"PT0.001S", "PT0S", DTCompareResult_greaterThan},
        {"PT60S", "PT1M", DTCompareResult_equal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(Span(c.a)->CompareTo(*Span(c.b)), c.expected);
        Variant a = Obj(Span(c.a));
        // Equality follows the comparison and not the fields, so P1D equals PT24H; indeterminate
        // counts as not equal.
        EXPECT_EQ(bv::com::CBool(Call(a, "Equals", {Obj(Span(c.b))})), c.expected == DTCompareResult_equal);
    }
}

TEST(DateTimeSpan, NormalizeSettersAndCopies) {
    auto s = MakePtr<DateTimeSpan>();
    s->SetSeconds(3661);
    s->Normalize();
    EXPECT_EQ(s->ToString(), "PT1H1M1S");
    s->Clear();
    s->SetHours(49);
    s->Normalize();
    EXPECT_EQ(s->Days(), 2);
    EXPECT_EQ(s->Hours(), 1);
    s->Clear();
    // The excess is carried towards zero and the rest keeps its sign: 1500 ns become 1 us and 500
    // ns, -1500 ms become -1 s and -500 ms, with no borrowing between the two.
    s->SetNanoSeconds(1500);
    s->SetMilliSeconds(-1500);
    s->Normalize();
    EXPECT_EQ(s->MicroSeconds(), 1);
    EXPECT_EQ(s->NanoSeconds(), 500);
    EXPECT_EQ(s->MilliSeconds(), -500);
    EXPECT_EQ(s->Seconds(), -1);

    Variant v = New<DateTimeSpan>();
    EXPECT_EQ(bv::com::CStr(Get(v, "ToString")), "PT0S");
    Call(v, "SetDateTimeSpan", {Variant(1), Variant(0), Variant(0), Variant(0), Variant(0), Variant(0), Variant(0),
                                Variant(0), Variant(0)});
    EXPECT_TRUE(Call(v, "SetSign", {Variant(true)}).IsEmpty());
    EXPECT_EQ(bv::com::CStr(Get(v, "ToString")), "-P1Y");
    // The copy is taken before v changes, so it must keep -P1Y while v becomes P1Y5D.
    Variant c = Call(v, "Clone");
    Call(v, "Negate");
    bv::com::LetProperty(v, "Days", Variant(5));
    EXPECT_EQ(bv::com::CStr(Get(v, "ToString")), "P1Y5D");
    EXPECT_EQ(bv::com::CStr(Get(c, "ToString")), "-P1Y");
}

}  // namespace
}  // namespace BvXmlComLib5

namespace BvXmlComLib5 {
namespace {

TEST(DateTimeSpan, LongDigitRunsAndLongDurations) {
    auto s = bv::com::MakePtr<DateTimeSpan>();
    // About a million leading zeros must neither overflow nor count towards the size of the
    // number.
    s->ParseXSDDuration("P" + std::string(1 << 20, '0') + "1D");
    EXPECT_EQ(s->Days(), 1);
    s->ParseXSDDuration("P2147483647D");
    // 2147483647 days are 14699 cycles of 146097 days, or 5879600 years, and 3844 days more. Those
    // are ten years (3652 days) and 192 days, which lead to 12 July 5879611.
    auto d = bv::com::MakePtr<DateTime>();
    d->SetDate(1, 1, 1);
    // Whole 400-year cycles at once: 2147483647 days after 0001-01-01.
    EXPECT_EQ(d->AddDateTimeSpan(s)->ToString(), "5879611-07-12");
}

}  // namespace
}  // namespace BvXmlComLib5
