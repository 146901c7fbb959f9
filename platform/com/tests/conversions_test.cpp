// The Automation / VB conversions, table by table.
#include "platform/com/conversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <functional>
#include <limits>

#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"

namespace bv::com {
namespace {

using com::testing::ErrorNumberOf;

// The VB error number a call raises; 0 when it raises none.

struct IntCase {
    Variant in;
    // 64 bits wide so that one row type serves CInt, CLng, CLngLng and CByte. Rows that expect an
    // error put 0 here, and the loops do not compare it.
    int64_t want;
    int err;  // expected VB error, 0 for none
};

// Labels a row in failure messages, such as "Double(2.5)". CStr raises for Null, for arrays and
// for an object without a value, and those rows are in the tables too, so the label then falls
// back to the type name and the row still runs.
std::string Show(const Variant& v) {
    try {
        return TypeName(v) + "(" + CStr(v) + ")";
    } catch (...) {
        return TypeName(v);
    }
}

// Rounding goes half to even and comes before the range check. 32767.5 rounds to 32768 and
// overflows, while -32768.5 rounds to -32768 and still fits. NaN counts as an overflow, not as a
// type mismatch.
TEST(CInt, Table) {
    // Hex text is a bit pattern of the target's width: "&HFFFF" fills 16 bits and gives -1,
    // "&H8000" gives -32768, and "&H10000" needs a 17th bit and overflows. Decimal text has no
    // such reading, so "40000" overflows. Empty converts to 0 but an empty string is a mismatch,
    // just as Boolean True gives -1 but the text "True" is refused. Null raises 94 and an unset
    // object 91, apart from the general 13.
    const IntCase cases[] = {
        {Variant(), 0, 0},
        {Variant(true), -1, 0},
        {Variant(false), 0, 0},
        {Variant(int32_t{123}), 123, 0},
        {Variant(int32_t{32767}), 32767, 0},
        {Variant(int32_t{32768}), 0, 6},
        {Variant(int32_t{-32768}), -32768, 0},
        {Variant(int32_t{-32769}), 0, 6},
        {Variant(2.5), 2, 0},
        {Variant(3.5), 4, 0},
        {Variant(-2.5), -2, 0},
        {Variant(-3.5), -4, 0},
        {Variant(0.5), 0, 0},
        {Variant(1.5), 2, 0},
        {Variant(2.4999), 2, 0},
        {Variant(2.5001), 3, 0},
        {Variant(32767.4), 32767, 0},
        {Variant(32767.5), 0, 6},
        {Variant(-32768.5), -32768, 0},
        {Variant(std::nan("")), 0, 6},
        {Variant(Currency{25000}), 2, 0},
        {Variant(Currency{35000}), 4, 0},
        {Variant(Currency{-25000}), -2, 0},
        {Variant(Currency{25001}), 3, 0},
        {Variant(Date{1.75}), 2, 0},
        {Variant("12"), 12, 0},
        {Variant("  12  "), 12, 0},
        {Variant("2.5"), 2, 0},
        {Variant("3.5"), 4, 0},
        {Variant("-7"), -7, 0},
        {Variant("+7"), 7, 0},
        {Variant("1e3"), 1000, 0},
        {Variant("1E+3"), 1000, 0},
        {Variant("&HFF"), 255, 0},
        {Variant("&hff"), 255, 0},
        {Variant("&HFFFF"), -1, 0},
        {Variant("&H8000"), -32768, 0},
        {Variant("&H10000"), 0, 6},
        {Variant("&O17"), 15, 0},
        {Variant("&17"), 15, 0},
        {Variant("40000"), 0, 6},
        {Variant("abc"), 0, 13},
        {Variant(""), 0, 13},
        {Variant("   "), 0, 13},
        {Variant("1,000"), 1000, 0},
        {Variant("True"), 0, 13},
        {Variant("12abc"), 0, 13},
        {Variant("&H"), 0, 13},
        {Variant("&HG"), 0, 13},
        {Variant("1e"), 0, 13},
        {Variant::Null(), 0, 94},
        {Variant::Error(5), 0, 13},
        {Variant::Missing(), 0, 13},
        {Variant(VariantArray{}), 0, 13},
        {Variant(Ptr<Object>()), 0, 91},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.in));
        // Declared inside the loop, so a conversion that throws cannot leave the previous row's
        // result to be compared.
        int16_t got = 0;
        EXPECT_EQ(ErrorNumberOf([&] { got = CInt(c.in); }), c.err);
        if (!c.err) { EXPECT_EQ(got, c.want); }
    }
}

// The same rules as for CInt at 32 bits. The limits are tested on both sides of the half:
// 2147483647.5 rounds to the even 2147483648 and overflows, -2147483648.5 rounds to -2147483648
// and fits.
TEST(CLng, Table) {
    // "&HFFFF" is 65535 here although CInt makes it -1, because the sign bit is that of the
    // target; it takes eight digits, "&HFFFFFFFF", to reach -1. Currency rounds in the same way:
    // 21474836465000 stands for 2147483646.5 and goes to the even 2147483646. Infinity and 1e300
    // must be caught before any cast to an integer, which would be undefined for them.
    const IntCase cases[] = {
        {Variant("2.5"), 2, 0},
        {Variant("3.5"), 4, 0},
        {Variant(2147483647.0), 2147483647, 0},
        {Variant(2147483647.5), 0, 6},
        {Variant(-2147483648.5), -2147483648LL, 0},
        {Variant(-2147483649.0), 0, 6},
        {Variant(int64_t{1} << 40), 0, 6},
        {Variant(true), -1, 0},
        {Variant("&HFFFF"), 65535, 0},
        {Variant("&HFFFFFFFF"), -1, 0},
        {Variant("&H7FFFFFFF"), 2147483647, 0},
        {Variant("&H100000000"), 0, 6},
        {Variant("2147483648"), 0, 6},
        {Variant("-2147483648"), -2147483648LL, 0},
        {Variant(Currency{INT64_C(21474836475000)}), 0, 6},  // 2147483647.5 rounds to even: too big
        {Variant(Currency{INT64_C(21474836465000)}), 2147483646, 0},
        {Variant(uint64_t{5}), 5, 0},
        {Variant(std::numeric_limits<uint64_t>::max()), 0, 6},
        {Variant(1e300), 0, 6},
        {Variant(-std::numeric_limits<double>::infinity()), 0, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.in));
        int32_t got = 0;
        EXPECT_EQ(ErrorNumberOf([&] { got = CLng(c.in); }), c.err);
        if (!c.err) { EXPECT_EQ(got, c.want); }
    }
}

// At 64 bits a Double can no longer hold the limits exactly, so text and integers must not pass
// through one: "9223372036854775807" would round up to 2^63 and overflow.
TEST(CLngLng, Table) {
    // The literal 9.2233720368547758e18 is exactly 2^63, one more than INT64_MAX, so it overflows,
    // while its negative is exactly INT64_MIN and fits. A range check against INT64_MAX converted
    // to Double would let the positive one through, since that conversion also yields 2^63.
    // "&H1FFFFFFFFFFFFFFFF" has 65 bits and overflows.
    const IntCase cases[] = {
        {Variant("9223372036854775807"), INT64_MAX, 0},
        {Variant("-9223372036854775808"), INT64_MIN, 0},
        {Variant("9223372036854775808"), 0, 6},
        {Variant(9.2233720368547758e18), 0, 6},
        {Variant(-9.2233720368547758e18), INT64_MIN, 0},
        {Variant("&HFFFFFFFFFFFFFFFF"), -1, 0},
        {Variant("&H1FFFFFFFFFFFFFFFF"), 0, 6},
        {Variant(int64_t{1} << 40), int64_t{1} << 40, 0},
        {Variant(4.5), 4, 0},
        {Variant(5.5), 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.in));
        int64_t got = 0;
        EXPECT_EQ(ErrorNumberOf([&] { got = CLngLng(c.in); }), c.err);
        if (!c.err) { EXPECT_EQ(got, c.want); }
    }
}

// The one unsigned target with a table of its own. Negative numbers overflow unless they round to
// zero: -0.5 goes to the even 0, -0.6 goes to -1 and raises 6.
TEST(CByte, Table) {
    // Boolean True gives 255 while the integer -1 overflows, so True must be handled as a Boolean
    // before it is reduced to a number. At the top, 254.5 rounds to the even 254 and 255.5 to 256,
    // which is too large.
    const IntCase cases[] = {
        {Variant(), 0, 0},
        {Variant(int32_t{255}), 255, 0},
        {Variant(int32_t{256}), 0, 6},
        {Variant(int32_t{-1}), 0, 6},
        {Variant(true), 255, 0},  // Automation: True is all ones
        {Variant(false), 0, 0},
        {Variant(-0.4), 0, 0},
        {Variant(-0.5), 0, 0},    // half to even: -0
        {Variant(-0.6), 0, 6},
        {Variant(254.5), 254, 0},
        {Variant(255.5), 0, 6},
        {Variant("&HFF"), 255, 0},
        {Variant("&H100"), 0, 6},
        {Variant("12.5"), 12, 0},
        {Variant("x"), 0, 13},
        {Variant::Null(), 0, 94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.in));
        // An int, so that a failure prints a number; a byte would be printed as a character.
        int got = 0;
        EXPECT_EQ(ErrorNumberOf([&] { got = CByte(c.in); }), c.err);
        if (!c.err) { EXPECT_EQ(got, c.want); }
    }
}

// A number is True when it is not zero, with no rounding first: 0.1 is True though CInt would make
// it 0, and so is Currency{1}, which is 0.0001.
TEST(CBool, Table) {
    struct Case {
        Variant in;
        bool want;
        int err;
    };
    // Text may be the word True or False, in whatever case and with spaces around it, or a number
    // that is then tested against zero: "0.0" is False, "-1" is True. Other words, such as "Yes",
    // are a mismatch, and so is an empty string, although Empty itself is False.
    const Case cases[] = {
        {Variant(), false, 0},
        {Variant(int32_t{0}), false, 0},
        {Variant(int32_t{1}), true, 0},
        {Variant(int32_t{-1}), true, 0},
        {Variant(0.0), false, 0},
        {Variant(0.1), true, 0},
        {Variant(Currency{0}), false, 0},
        {Variant(Currency{1}), true, 0},
        {Variant("True"), true, 0},
        {Variant("true"), true, 0},
        {Variant(" TRUE "), true, 0},
        {Variant("False"), false, 0},
        {Variant("0"), false, 0},
        {Variant("1"), true, 0},
        {Variant("-1"), true, 0},
        {Variant("0.0"), false, 0},
        {Variant("Yes"), false, 13},
        {Variant(""), false, 13},
        {Variant::Null(), false, 94},
        {Variant::Error(1), false, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.in));
        bool got = false;
        EXPECT_EQ(ErrorNumberOf([&] { got = CBool(c.in); }), c.err);
        if (!c.err) { EXPECT_EQ(got, c.want); }
    }
}

// The text forms matter most here. Overflow and underflow differ: "1E+400" raises 6, while
// "1E-400" quietly becomes 0.
TEST(CDbl, Table) {
    struct Case {
        Variant in;
        double want;
        int err;
    };
    // "inf", "nan" and "0x10" are forms the C library's strtod accepts, so the text has to be
    // checked before such a function could be used on it. "1D2" is 100, with D as another exponent
    // letter. Hex text of eight digits is read as a signed 32-bit value, so "&HFFFFFFFF" is -1
    // although the target could hold 4294967295; "&HFFFF" stays 65535. Date text is no number:
    // "1/1/2000" raises 13, while a Date value gives its day count.
    const Case cases[] = {
        {Variant(), 0, 0},
        {Variant(true), -1, 0},
        {Variant(int32_t{7}), 7, 0},
        {Variant(2.5f), 2.5, 0},
        {Variant(Currency{12345}), 1.2345, 0},
        {Variant(Date{36526.5}), 36526.5, 0},
        {Variant("1.5"), 1.5, 0},
        {Variant(" -1.5 "), -1.5, 0},
        {Variant("- 1.5"), -1.5, 0},
        {Variant(".5"), 0.5, 0},
        {Variant("5."), 5, 0},
        {Variant("1e-3"), 0.001, 0},
        {Variant("1E+308"), 1e308, 0},
        {Variant("1E+400"), 0, 6},
        {Variant("1E-400"), 0, 0},
        {Variant("1D2"), 100, 0},
        {Variant("&HFFFF"), 65535, 0},
        {Variant("&HFFFFFFFF"), -1, 0},
        {Variant("123456789012345678901234567890"), 1.2345678901234568e29, 0},
        {Variant("1.5.5"), 0, 13},
        {Variant("."), 0, 13},
        {Variant("-"), 0, 13},
        {Variant("1/1/2000"), 0, 13},
        {Variant("inf"), 0, 13},
        {Variant("nan"), 0, 13},
        {Variant("0x10"), 0, 13},
        {Variant::Null(), 0, 94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.in));
        double got = 0;
        EXPECT_EQ(ErrorNumberOf([&] { got = CDbl(c.in); }), c.err);
        if (!c.err) { EXPECT_DOUBLE_EQ(got, c.want); }
    }
}

TEST(CSng, OverflowAndValues) {
    EXPECT_FLOAT_EQ(CSng(Variant(1.5)), 1.5f);
    EXPECT_FLOAT_EQ(CSng(Variant("0.25")), 0.25f);
    // 1e39 is an ordinary Double but lies above the largest Single, about 3.4e38. It must raise an
    // overflow, not turn into infinity.
    EXPECT_EQ(ErrorNumberOf([] { CSng(Variant(1e39)); }), 6);
    EXPECT_EQ(ErrorNumberOf([] { CSng(Variant::Null()); }), 94);
    EXPECT_EQ(ErrorNumberOf([] { CSng(Variant("a")); }), 13);
}

TEST(CCur, Table) {
    struct Case {
        Variant in;
        // The amount in ten-thousandths, as Currency stores it: 1.5 is 15000.
        int64_t scaled;
        int err;
    };
    // Rounding to four decimals goes half to even on the decimal digits: -1.23455 scales to
    // -12345.5 and becomes -12346. A digit far behind the half still counts, so "2.000050001" is
    // 20000.50001 before rounding and becomes 20001. The negative limit reaches one unit further
    // than the positive one: "922337203685477.5808" overflows, yet with a minus sign it is
    // INT64_MIN. The sign must therefore be known before the range is checked. An exponent shifts
    // the point first, so "1.5E3" gives 15000000.
    const Case cases[] = {
        {Variant(), 0, 0},
        {Variant(true), -10000, 0},
        {Variant(int32_t{3}), 30000, 0},
        {Variant(1.5), 15000, 0},
        {Variant(0.00005), 0, 0},       // half to even at the fourth decimal
        {Variant(0.00015), 2, 0},       // though 0.00015 * 10000 is 1.4999999999999998
        {Variant(0.00025), 2, 0},
        {Variant(-0.00015), -2, 0},
        {Variant(-1.23455), -12346, 0},
        {Variant(922337203685477.0), INT64_C(9223372036854770000), 0},
        {Variant(-922337203685477.5), INT64_C(-9223372036854775000), 0},
        {Variant(1.23456), 12346, 0},
        {Variant("12.3456"), 123456, 0},
        {Variant("922337203685477"), INT64_C(9223372036854770000), 0},
        {Variant("922337203685478"), 0, 6},
        // Text is read exactly: a Double would keep only about 15 of these 19 digits.
        {Variant("922337203685477.5807"), INT64_MAX, 0},
        {Variant(" - 922337203685477.5808 "), INT64_MIN, 0},
        {Variant("922337203685477.5808"), 0, 6},
        {Variant("123456789012345.6789"), INT64_C(1234567890123456789), 0},
        {Variant("0.00005"), 0, 0},
        {Variant("0.00015"), 2, 0},
        {Variant("2.000050001"), 20001, 0},
        {Variant("-1.23455"), -12346, 0},
        {Variant(".5"), 5000, 0},
        {Variant("5."), 50000, 0},
        {Variant("1.5E3"), 15000000, 0},
        {Variant("&H10"), 160000, 0},
        {Variant("."), 0, 13},
        {Variant(1e15), 0, 6},
        {Variant(int64_t{922337203685477}), INT64_C(9223372036854770000), 0},
        {Variant(int64_t{922337203685478}), 0, 6},
        {Variant("abc"), 0, 13},
        {Variant::Null(), 0, 94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.in));
        Currency got{};
        EXPECT_EQ(ErrorNumberOf([&] { got = CCur(c.in); }), c.err);
        if (!c.err) { EXPECT_EQ(got.scaled, c.scaled); }
    }
}

// Pins the exact text, since callers see these strings. A row here has no error column; the two
// failing inputs follow the loop.
TEST(CStr, Table) {
    struct Case {
        Variant in;
        const char* want;
    };
    // Doubles print at most 15 significant digits, so 0.1 + 0.2 gives "0.3", and negative zero
    // loses its sign. Plain notation holds up to 15 digits before the point; 1e15 switches to
    // "1E+15", and 0.00001 to "1E-05", with at least two exponent digits. Singles do the same at
    // seven digits: 1234567 is plain, 1e7 is "1E+07". In a date before day 0 the fraction still
    // counts forward from midnight: -1.25 is the day -1, 12/29/1899, at 6:00 AM. Day 0 prints as a
    // time alone, and midnight on other days as a date alone.
    const Case cases[] = {
        {Variant(), ""},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(int16_t{-5}), "-5"},
        {Variant(int32_t{123456}), "123456"},
        {Variant(int64_t{INT64_MIN}), "-9223372036854775808"},
        {Variant(uint64_t{UINT64_MAX}), "18446744073709551615"},
        {Variant(uint8_t{200}), "200"},
        {Variant(0.0), "0"},
        {Variant(-0.0), "0"},
        {Variant(0.1), "0.1"},
        {Variant(0.1 + 0.2), "0.3"},
        {Variant(1.0 / 3.0), "0.333333333333333"},
        {Variant(2.0 / 3.0), "0.666666666666667"},
        {Variant(-1.5), "-1.5"},
        {Variant(100.0), "100"},
        {Variant(123456789012345.0), "123456789012345"},
        {Variant(1234567890123456.0), "1.23456789012346E+15"},
        {Variant(1e15), "1E+15"},
        {Variant(1e20), "1E+20"},
        {Variant(1e100), "1E+100"},
        {Variant(-1e20), "-1E+20"},
        {Variant(0.0001), "0.0001"},
        {Variant(0.00001), "1E-05"},
        {Variant(0.000015), "1.5E-05"},
        {Variant(0.000123456789012345), "0.000123456789012345"},
        {Variant(1.7976931348623157e308), "1.79769313486232E+308"},
        {Variant(4.9406564584124654e-324), "4.94065645841247E-324"},
        {Variant(3.14159265358979), "3.14159265358979"},
        {Variant(0.1f), "0.1"},
        {Variant(1.0f / 3.0f), "0.3333333"},
        {Variant(1e7f), "1E+07"},
        {Variant(1234567.0f), "1234567"},
        {Variant(Currency{15000}), "1.5"},
        {Variant(Currency{20000}), "2"},
        {Variant(Currency{-12345}), "-1.2345"},
        {Variant(Currency{1}), "0.0001"},
        {Variant(Currency{INT64_MIN}), "-922337203685477.5808"},
        {Variant("text"), "text"},
        {Variant::Error(5), "Error 5"},
        {Variant(Date{36526.0}), "1/1/2000"},
        {Variant(Date{36526.5}), "1/1/2000 12:00:00 PM"},
        {Variant(Date{36526.0 + (13 * 3600 + 2 * 60 + 3) / 86400.0}), "1/1/2000 1:02:03 PM"},
        {Variant(Date{0.0}), "12:00:00 AM"},
        {Variant(Date{0.25}), "6:00:00 AM"},
        {Variant(Date{0.75}), "6:00:00 PM"},
        {Variant(Date{1.0}), "12/31/1899"},
        {Variant(Date{-1.25}), "12/29/1899 6:00:00 AM"},
        {Variant(Date{2958465.0}), "12/31/9999"},
        {Variant(Date{-657434.0}), "1/1/100"},
        {Variant(Date{-657434.5}), "1/1/100 12:00:00 PM"},
        {Variant(Date{45000.99999999}), "3/16/2023"},  // rounds to the next midnight
    };
    for (const auto& c : cases) {
        // The type name alone labels a row, because Show would call CStr, the function under test.
        SCOPED_TRACE(TypeName(c.in));
        EXPECT_EQ(CStr(c.in), c.want);
    }
    EXPECT_EQ(ErrorNumberOf([] { CStr(Variant::Null()); }), 94);
    EXPECT_EQ(ErrorNumberOf([] { CStr(Variant(VariantArray{})); }), 13);
}

TEST(FormatDouble, ReadsBack) {
    // Fifteen digits always read back to a value that prints the same.
    for (double d : {0.1, 1.0 / 7, 123.456, 1e-10, 6.02214076e23, -2.5e-300}) {
        // The text is compared, not the value: 1.0 / 7 has more digits than the fifteen printed,
        // so `back` may differ slightly from `d` while both still print alike.
        std::string s = FormatDouble(d);
        double back = 0;
        ASSERT_TRUE(ParseNumber(s, back)) << s;
        EXPECT_EQ(FormatDouble(back), s);
        // The tolerance is relative because the values run from about 1e-300 to 1e23. Rounding to
        // fifteen digits changes a value by at most 5e-15 of its size, which leaves some room
        // below 1e-14.
        EXPECT_NEAR(back, d, std::fabs(d) * 1e-14);
    }
}

// ParseNumber reports failure by returning false and raises nothing. A number beyond a Double,
// "1e400", fails in the same way as malformed text here, whereas CDbl tells them apart as 6 and
// 13.
TEST(ParseNumber, Table) {
    struct Case {
        const char* text;
        bool ok;
        double want;
    };
    // Commas between digits are skipped without a check for groups of three, so "1,5" is 15. An
    // ampersand without a letter means octal: "&10" is 8, and "&O8" fails because 8 is no octal
    // digit. "&HFFFFFFFF" is -1, but one digit more, "&H100000000", is the positive 4294967296.
    const Case cases[] = {
        {"0", true, 0},          {"42", true, 42},        {" 42 ", true, 42},
        {"\t-3.25\r\n", true, -3.25}, {"1e5", true, 1e5}, {"1.5E-2", true, 0.015},
        {"&H10", true, 16},      {"&O10", true, 8},       {"&10", true, 8},
        {"&HFFFFFFFF", true, -1}, {"&H100000000", true, 4294967296.0},
        {"", false, 0},          {"a", false, 0},         {"1 2", false, 0},
        {"1e400", false, 0},     {"&O8", false, 0},       {"$5", true, 5},
        {"1,5", true, 15},       {"+", false, 0},         {"e5", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at a value that no row expects, so a call that returns true without storing a
        // result fails even in the row for "0".
        double got = -999;
        EXPECT_EQ(ParseNumber(c.text, got), c.ok);
        if (c.ok) { EXPECT_DOUBLE_EQ(got, c.want); }
    }
}

// Results are compared as day counts, with the time of day as the fraction. A time without a date
// lands on day 0, so "6:00:00 AM" is 0.25.
TEST(CDate, Table) {
    struct Case {
        Variant in;
        double want;
        int err;
    };
    // Slashed dates are month first; "13/1/2000" cannot be, so it is read as 13 January, twelve
    // days after 36526. Impossible days raise 13: 2001-02-29 fails, while 2000-02-29 is 36526 + 59
    // = 36585. Text that is only a number, "36526", is refused, though a numeric Variant is taken
    // as a day count, and one outside the calendar raises 6. The last day includes its times, so
    // 2958465.5 passes and 2958466 does not. Before day 0 the time moves the number away from
    // zero: 1899-12-29 at 06:00 is -1.25.
    const Case cases[] = {
        {Variant("2000-01-01"), 36526, 0},
        {Variant("2000-01-01 12:00:00"), 36526.5, 0},
        {Variant("2000-01-01T06:00"), 36526.25, 0},
        {Variant("1899-12-30"), 0, 0},
        {Variant("1899-12-29 06:00:00"), -1.25, 0},
        {Variant("1/1/2000"), 36526, 0},
        {Variant("12/31/1899"), 1, 0},
        {Variant("1/1/2000 12:00:00 PM"), 36526.5, 0},
        {Variant("1/1/2000 12:00:00 AM"), 36526, 0},
        {Variant("1/1/2000 6:00 pm"), 36526.75, 0},
        {Variant("1/1/2000 18:00:00"), 36526.75, 0},
        {Variant("13/1/2000"), 36526 + 12, 0},   // day/month read the other way round
        {Variant("1/1/30"), 10959, 0},           // two-digit years: 1930..2029
        {Variant("1/1/29"), 47119, 0},
        {Variant("2000/01/01"), 36526, 0},
        {Variant("6:00:00 AM"), 0.25, 0},
        {Variant("18:00"), 0.75, 0},
        {Variant(" 2000-01-01 "), 36526, 0},
        {Variant("2000-02-30"), 0, 13},
        {Variant("2001-02-29"), 0, 13},
        {Variant("2000-02-29"), 36585, 0},
        {Variant("2000-13-01"), 0, 13},
        {Variant("13:00 PM"), 0, 13},
        {Variant("25:00"), 0, 13},
        {Variant("1/1/2000 x"), 0, 13},
        {Variant("hello"), 0, 13},
        {Variant(""), 0, 13},
        {Variant("36526"), 0, 13},
        {Variant(36526.5), 36526.5, 0},
        {Variant(int32_t{1}), 1, 0},
        {Variant(true), -1, 0},
        {Variant(), 0, 0},
        {Variant(1e10), 0, 6},
        {Variant(-700000.0), 0, 6},
        // The first day, 100-01-01, runs from -657434 to -657435 (times count away from zero).
        {Variant(-657434.5), -657434.5, 0},
        {Variant("0100-01-01 12:00"), -657434.5, 0},
        {Variant(-657435.0), 0, 6},
        {Variant(2958465.5), 2958465.5, 0},
        {Variant(2958466.0), 0, 6},
        {Variant::Null(), 0, 94},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.in));
        Date got{};
        EXPECT_EQ(ErrorNumberOf([&] { got = CDate(c.in); }), c.err);
        // The tolerance is in days: 1e-9 is less than a tenth of a millisecond, far finer than the
        // whole seconds in these rows, yet wide enough for fractions that binary cannot hold
        // exactly.
        if (!c.err) { EXPECT_NEAR(got.value, c.want, 1e-9); }
    }
}

// The text forms VBScript accepts under an English (United States) locale, and the ones
// it refuses, for each conversion that reads number or date text.
TEST(VbText, ConversionTable) {
    // CDbl and CLng have separate error columns because a text can be a good Double and too large
    // for a Long: "3,000,000,000" is 3e9 for the one and raises 6 for the other.
    struct Case {
        const char* text;
        double dbl;   // CDbl
        int dblErr;
        int64_t lng;  // CLng
        int lngErr;
    };
    // A number takes one sign, written in front, behind, or as parentheses for a negative; two of
    // them, as in "(-5)" or "-5-", are a mismatch. One dollar sign may stand before the digits, on
    // either side of a leading sign, but not after them. A comma needs digits on both sides and
    // must come before the decimal point. Rounding for CLng follows the sign: "( 2.5 )" is -2.5
    // and then the even -2.
    const Case numbers[] = {
        {"1,000", 1000, 0, 1000, 0},
        {"1,234,567.5", 1234567.5, 0, 1234568, 0},
        {"$5", 5, 0, 5, 0},
        {"$ 5.25", 5.25, 0, 5, 0},
        {"-$5", -5, 0, -5, 0},
        {"$-5", -5, 0, -5, 0},
        {"($5)", -5, 0, -5, 0},
        {"(5)", -5, 0, -5, 0},
        {"( 2.5 )", -2.5, 0, -2, 0},
        {"5-", -5, 0, -5, 0},
        {"5 -", -5, 0, -5, 0},
        {"5+", 5, 0, 5, 0},
        {"1E-3", 0.001, 0, 0, 0},
        {"3.5", 3.5, 0, 4, 0},      // half to even
        {"&HFF", 255, 0, 255, 0},
        {"(-5)", 0, 13, 0, 13},     // two signs
        {"-5-", 0, 13, 0, 13},
        {"$$5", 0, 13, 0, 13},
        {"5$", 0, 13, 0, 13},
        {",5", 0, 13, 0, 13},
        {"5,", 0, 13, 0, 13},
        {"1,,000", 0, 13, 0, 13},
        {"1.000,5", 0, 13, 0, 13},  // no separators after the point
        {"(5", 0, 13, 0, 13},
        {"()", 0, 13, 0, 13},
        {"1E-", 0, 13, 0, 13},
        {"3,000,000,000", 3e9, 0, 0, 6},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.text);
        double d = 0;
        EXPECT_EQ(ErrorNumberOf([&] { d = CDbl(Variant(c.text)); }), c.dblErr);
        if (!c.dblErr) { EXPECT_DOUBLE_EQ(d, c.dbl); }
        int32_t l = 0;
        EXPECT_EQ(ErrorNumberOf([&] { l = CLng(Variant(c.text)); }), c.lngErr);
        if (!c.lngErr) { EXPECT_EQ(l, c.lng); }
        Currency cy{};
        // CCur shares the error column of CDbl, not that of CLng: 3e9 fits in Currency, so the
        // last row succeeds here.
        EXPECT_EQ(ErrorNumberOf([&] { cy = CCur(Variant(c.text)); }), c.dblErr);
        // llround takes halves away from zero, unlike CCur, but the rows scale to whole numbers,
        // such as 5.25 to 52500, so the two roundings cannot disagree. It only removes the
        // floating-point error of the product.
        if (!c.dblErr) { EXPECT_EQ(cy.scaled, static_cast<int64_t>(std::llround(c.dbl * 10000))); }
    }
    // Currency keeps its 19 digits in the decorated forms too.
    EXPECT_EQ(CCur(Variant("($922,337,203,685,477.5807)")).scaled, -9223372036854775807LL);
    EXPECT_EQ(ErrorNumberOf([] { CDbl(Variant::Null()); }), 94);

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Text without a year is completed with the current one, so the expected strings are built at
    // run time from the local year.
    const int thisYear = local.tm_year + 1900;
    struct DateCase {
        const char* text;
        std::string want;  // CStr of the date; "" for a type mismatch
    };
    const std::string jan15 = "1/15/" + std::to_string(thisYear);
    // Month names are accepted in full or as three letters, with or without a period; "Ja" and
    // "Janu" are refused. Both separators of a numeric date must be the same, so "1-15/2024"
    // fails. In "Jan 15 10:30 PM" the 10 must be taken as an hour and not as a two-digit year, and
    // the current year is filled in. A lone "10" is neither a date nor a time, but "10 PM" is a
    // time. Weekday names are skipped only when they are real ones: "Funday" is a mismatch.
    const DateCase dates[] = {
        {"January 15, 2024", "1/15/2024"},
        {"january 15 2024", "1/15/2024"},
        {"Jan 15, 2024", "1/15/2024"},
        {"Jan 15 2024", "1/15/2024"},
        {"Jan. 15, 2024", "1/15/2024"},
        {"15 Jan 2024", "1/15/2024"},
        {"15 January 2024", "1/15/2024"},
        {"15-Jan-2024", "1/15/2024"},
        {"1-15-2024", "1/15/2024"},
        {"1/15/2024", "1/15/2024"},
        {"15/1/2024", "1/15/2024"},
        {"1/15/24", "1/15/2024"},
        {"Jan 15, 30", "1/15/1930"},
        {"1/15", jan15},
        {"1-15", jan15},
        {"Jan 15", jan15},
        {"Jan 15 10:30 PM", jan15 + " 10:30:00 PM"},
        {"January 15, 2024 10:30 AM", "1/15/2024 10:30:00 AM"},
        {"2024-01-15", "1/15/2024"},
        // What FormatDateTime writes, and the other US English forms, weekday names skipped.
        {"Monday, January 15, 2024", "1/15/2024"},
        {"Mon, 15 Jan 2024", "1/15/2024"},
        {"mon. jan 15 2024", "1/15/2024"},
        {"2024 Jan 15", "1/15/2024"},
        {"2024 January 15 10:30 PM", "1/15/2024 10:30:00 PM"},
        {"10 PM", "10:00:00 PM"},
        {"10 am", "10:00:00 AM"},
        {"10:30a", "10:30:00 AM"},
        {"10:30 p", "10:30:00 PM"},
        {"1/15/2024 10 PM", "1/15/2024 10:00:00 PM"},
        {"1/1/0", "1/1/2000"},
        {"1/1/5", "1/1/2005"},
        {"10", ""},
        {"13 PM", ""},
        {"10:30 px", ""},
        {"Funday, January 15, 2024", ""},
        {"Janu 15 2024", ""},
        {"Ja 15 2024", ""},
        {"Jan 32 2024", ""},
        {"Feb 30, 2024", ""},
        {"Jan", ""},
        {"15 Foo 2024", ""},
        {"1/15/2024/3", ""},
        {"1-15/2024", ""},
        {"January 15, 2024 x", ""},
    };
    for (const auto& c : dates) {
        SCOPED_TRACE(c.text);
        std::string got;
        // The date is turned back into text for the comparison, so a row shows at a glance whether
        // day and month were swapped or a year was put into the wrong century, which a day count
        // would hide.
        EXPECT_EQ(ErrorNumberOf([&] { got = CStr(Variant(CDate(Variant(c.text)))); }), c.want.empty() ? 13 : 0);
        if (!c.want.empty()) { EXPECT_EQ(got, c.want); }
    }
    EXPECT_EQ(ErrorNumberOf([] { CDate(Variant::Null()); }), 94);
}

// The texts are already in the form CStr writes, or they could not come back unchanged. They
// include the last second of the first and last supported days, where a rounding error would spill
// into the next day, and a time before day 0, where the fraction counts away from zero.
TEST(CDate, TextRoundTrip) {
    for (const char* text : {"1/1/2000", "1/1/2000 1:02:03 PM", "12/31/9999 11:59:59 PM",
                             "2/29/2024 12:00:01 AM", "6:30:00 PM", "1/1/100", "1/1/100 11:59:59 PM", "12/29/1899 6:00:00 AM"}) {
        EXPECT_EQ(CStr(Variant(CDate(Variant(text)))), text);
    }
}

// One function covers the conversions by target kind, with the rounding and error rules of the
// single functions: 2.5 to VT_I2 gives 2, and Empty gives the zero or empty value of the target.
TEST(ChangeType, Kinds) {
    EXPECT_EQ(ChangeType(Variant("12"), VT_I4), Variant(int32_t{12}));
    EXPECT_EQ(ChangeType(Variant("12"), VT_I2), Variant(int16_t{12}));
    EXPECT_EQ(ChangeType(Variant(int32_t{12}), VT_BSTR), Variant("12"));
    EXPECT_EQ(ChangeType(Variant(2.5), VT_I2), Variant(int16_t{2}));
    EXPECT_EQ(ChangeType(Variant(int32_t{1}), VT_BOOL), Variant(true));
    EXPECT_EQ(ChangeType(Variant(), VT_BSTR), Variant(""));
    EXPECT_EQ(ChangeType(Variant(), VT_I4), Variant(int32_t{0}));
    EXPECT_EQ(ChangeType(Variant(), VT_BOOL), Variant(false));
    EXPECT_EQ(ChangeType(Variant(int32_t{-1}), VT_I1), Variant(int8_t{-1}));
    EXPECT_EQ(ChangeType(Variant(int32_t{65535}), VT_UI2), Variant(uint16_t{65535}));
    // True becomes all ones in an unsigned target, here 65535, while the integer -1 overflows in
    // VT_UI4 further down.
    EXPECT_EQ(ChangeType(Variant(true), VT_UI2), Variant(uint16_t{65535}));
    EXPECT_EQ(ChangeType(Variant("1.5"), VT_CY), Variant(Currency{15000}));
    EXPECT_EQ(ChangeType(Variant("2000-01-01"), VT_DATE), Variant(Date{36526}));
    EXPECT_EQ(ChangeType(Variant(1.5), VT_VARIANT), Variant(1.5));
    // Arrays are converted element by element. Bytes become an array of Variants that each hold a
    // byte, and in the other direction every element goes through its own conversion, so the text
    // "4" becomes the byte 4.
    EXPECT_EQ(ChangeType(Variant(ByteArray{1, 2}), VT_ARRAY | VT_VARIANT),
              Variant(VariantArray{Variant(uint8_t{1}), Variant(uint8_t{2})}));
    EXPECT_EQ(ChangeType(Variant(VariantArray{Variant(int32_t{3}), Variant("4")}), VT_ARRAY | VT_UI1),
              Variant(ByteArray{3, 4}));
    // Empty may be turned into Null, but Null converts to nothing except itself: VT_I4 and VT_BSTR
    // both raise 94 below.
    EXPECT_EQ(ChangeType(Variant(), VT_NULL), Variant::Null());
    EXPECT_EQ(ChangeType(Variant::Null(), VT_NULL), Variant::Null());

    EXPECT_EQ(ErrorNumberOf([] { ChangeType(Variant(int32_t{128}), VT_I1); }), 6);
    EXPECT_EQ(ErrorNumberOf([] { ChangeType(Variant(int32_t{-1}), VT_UI4); }), 6);
    EXPECT_EQ(ErrorNumberOf([] { ChangeType(Variant(int32_t{70000}), VT_UI2); }), 6);
    EXPECT_EQ(ErrorNumberOf([] { ChangeType(Variant(-1.0), VT_UI8); }), 6);
    EXPECT_EQ(ErrorNumberOf([] { ChangeType(Variant("x"), VT_R8); }), 13);
    EXPECT_EQ(ErrorNumberOf([] { ChangeType(Variant::Null(), VT_I4); }), 94);
    EXPECT_EQ(ErrorNumberOf([] { ChangeType(Variant::Null(), VT_BSTR); }), 94);
    // Asking a number for an object has an error of its own, 424, whereas asking for VT_ERROR is
    // an ordinary mismatch, 13.
    EXPECT_EQ(ErrorNumberOf([] { ChangeType(Variant(int32_t{1}), VT_DISPATCH); }), 424);
    EXPECT_EQ(ErrorNumberOf([] { ChangeType(Variant(int32_t{1}), VT_ERROR); }), 13);
}

// The names are those of VB, not of C++: 16 bits are "Integer" and 32 bits are "Long". Arrays
// append "()" to the element's name. An object Variant that holds no object answers "Nothing", and
// one that holds a plain Object answers "Object".
TEST(TypeName, Kinds) {
    EXPECT_EQ(TypeName(Variant()), "Empty");
    EXPECT_EQ(TypeName(Variant::Null()), "Null");
    EXPECT_EQ(TypeName(Variant(true)), "Boolean");
    EXPECT_EQ(TypeName(Variant(int16_t{1})), "Integer");
    EXPECT_EQ(TypeName(Variant(int32_t{1})), "Long");
    EXPECT_EQ(TypeName(Variant(int64_t{1})), "LongLong");
    EXPECT_EQ(TypeName(Variant(uint8_t{1})), "Byte");
    EXPECT_EQ(TypeName(Variant(1.0f)), "Single");
    EXPECT_EQ(TypeName(Variant(1.0)), "Double");
    EXPECT_EQ(TypeName(Variant(Currency{})), "Currency");
    EXPECT_EQ(TypeName(Variant(Date{})), "Date");
    EXPECT_EQ(TypeName(Variant("s")), "String");
    EXPECT_EQ(TypeName(Variant::Error(5)), "Error");
    EXPECT_EQ(TypeName(Variant(VariantArray{})), "Variant()");
    EXPECT_EQ(TypeName(Variant(ByteArray{})), "Byte()");
    EXPECT_EQ(TypeName(Variant(Ptr<Object>())), "Nothing");
    EXPECT_EQ(TypeName(Variant(MakePtr<Object>())), "Object");
}

// An object whose default member answers a fixed value.
class Boxed : public Dispatch {
public:
    explicit Boxed(Variant v) : v_(std::move(v)) {}
    Variant Invoke(std::string_view name, int kind, std::span<Variant>) override {
        // The default member is asked for by an empty name. `kind` is a set of flags, so it is
        // tested with & and a caller may combine a property get with other flags. Other requests
        // end in ThrowVbError, which does not return, so no value is needed after it.
        if (name.empty() && (kind & DISPATCH_PROPERTYGET)) return v_;
        ThrowVbError(vb::NoSuchMember);
    }
    bool HasMember(std::string_view name) const override { return name.empty(); }
    std::string TypeName() const override { return "Boxed"; }

private:
    Variant v_;
};

// Conversions and comparisons given an object first replace it by the value of its default member,
// then follow the rules for that value.
TEST(ValueOf, DefaultMember) {
    Variant box(MakePtr<Boxed>(Variant("41.5")));
    EXPECT_EQ(TypeName(box), "Boxed");
    EXPECT_EQ(ValueOf(box), Variant("41.5"));
    EXPECT_EQ(CStr(box), "41.5");
    // Two steps: the box yields the text "41.5", which then rounds half to even to 42.
    EXPECT_EQ(CInt(box), 42);
    EXPECT_DOUBLE_EQ(CDbl(box), 41.5);
    EXPECT_EQ(CompareValues(box, Variant("41.5")), 0);
    // A default member that answers an object is followed to its value.
    Variant outer(MakePtr<Boxed>(box));
    EXPECT_EQ(CStr(outer), "41.5");
    EXPECT_EQ(ValueOf(Variant(int32_t{3})), Variant(int32_t{3}));
    // The two failures differ: a Variant that holds no object raises 91, while a real object
    // without a default member is a type mismatch, 13.
    EXPECT_EQ(ErrorNumberOf([] { ValueOf(Variant(Ptr<Object>())); }), 91);
    EXPECT_EQ(ErrorNumberOf([] { CStr(Variant(MakePtr<Object>())); }), 13);
}

TEST(CompareValues, Table) {
    struct Case {
        Variant a, b;
        bool text;
        int want;
    };
    // Integers must be compared as integers: INT64_MAX and INT64_MAX - 1 are the same number as
    // Doubles, and UINT64_MAX and -1 share one bit pattern yet differ in value. Empty takes the
    // form of the other side, an empty string against text and 0 against a number, so it is
    // greater than -1.0. A number sorts before a string whatever the two hold, so 5 is less than
    // "1". Binary comparison goes by character code, which puts "B" before "a"; text comparison
    // ignores case, also beyond ASCII.
    const Case cases[] = {
        {Variant(int32_t{1}), Variant(int32_t{2}), false, -1},
        {Variant(int32_t{2}), Variant(1.5), false, 1},
        {Variant(1.0), Variant(int16_t{1}), false, 0},
        {Variant(true), Variant(int32_t{-1}), false, 0},
        {Variant(Currency{15000}), Variant(1.5), false, 0},
        {Variant(Currency{15000}), Variant(Currency{15001}), false, -1},
        {Variant(Date{36526}), Variant(36526.0), false, 0},
        {Variant(int64_t{INT64_MAX}), Variant(int64_t{INT64_MAX - 1}), false, 1},
        {Variant(uint64_t{UINT64_MAX}), Variant(int32_t{-1}), false, 1},
        {Variant("a"), Variant("b"), false, -1},
        {Variant("B"), Variant("a"), false, -1},
        {Variant("B"), Variant("a"), true, 1},
        {Variant("abc"), Variant("ABC"), true, 0},
        {Variant("abc"), Variant("ABC"), false, 1},
        {Variant("\xC3\xA9t\xC3\xA9"), Variant("\xC3\x89T\xC3\x89"), true, 0},  // été / ÉTÉ
        {Variant(), Variant(), false, 0},
        {Variant(), Variant(""), false, 0},
        {Variant(), Variant("a"), false, -1},
        {Variant(), Variant(int32_t{0}), false, 0},
        {Variant(), Variant(-1.0), false, 1},
        {Variant(int32_t{5}), Variant("1"), false, -1},  // a number is less than a string
        {Variant("1"), Variant(int32_t{5}), false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.a) + " vs " + Show(c.b));
        EXPECT_EQ(CompareValues(c.a, c.b, c.text), c.want);
    }
    // Null has no order, so it raises 94 on either side instead of giving a result.
    EXPECT_EQ(ErrorNumberOf([] { CompareValues(Variant::Null(), Variant(int32_t{1})); }), 94);
    EXPECT_EQ(ErrorNumberOf([] { CompareValues(Variant("a"), Variant::Null()); }), 94);
    EXPECT_EQ(ErrorNumberOf([] { CompareValues(Variant::Error(5), Variant(int32_t{1})); }), 13);
}

TEST(VbErrors, StandardTexts) {
    // These texts reach users and scripts, so they are pinned word for word, together with their
    // numbers.
    const std::pair<int, const char*> texts[] = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {7, "Out of memory"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {53, "File not found"},
        {58, "File already exists"},
        {70, "Permission denied"},
        {76, "Path not found"},
        {91, "Object variable or With block variable not set"},
        {94, "Invalid use of Null"},
        {424, "Object required"},
        {429, "ActiveX component can't create object"},
        {438, "Object doesn't support this property or method"},
        {449, "Argument not optional"},
        {450, "Wrong number of arguments or invalid property assignment"},
        {457, "This key is already associated with an element of this collection"},
    };
    for (auto [n, text] : texts) {
        EXPECT_EQ(VbErrorText(n), text);
        try {
            ThrowVbError(n, "Src");
            // ADD_FAILURE records the failure and lets the loop go on to the other numbers; FAIL
            // would leave the test at the first one.
            ADD_FAILURE() << "no throw";
        } catch (const ComError& e) {
            EXPECT_EQ(e.number(), n);
            EXPECT_EQ(e.source(), "Src");
            EXPECT_EQ(e.description(), text);
            EXPECT_STREQ(e.what(), text);
        }
    }
    // A number without a standard text gives an empty string and does not raise.
    EXPECT_EQ(VbErrorText(12345), "");
}

TEST(ComError, ContextChaining) {
    try {
        // The context changes only the description: the number stays 13 and the source stays
        // "Parser", where the error arose.
        WithErrorContext("Reading the schema", [] { ThrowVbError(vb::TypeMismatch, "Parser"); });
        ADD_FAILURE() << "no throw";
    } catch (const ComError& e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.source(), "Parser");
        EXPECT_EQ(e.description(), "Reading the schema\r\nType mismatch");
    }
}

}  // namespace
}  // namespace bv::com
