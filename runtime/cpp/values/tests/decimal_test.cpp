/*
 * Pins the behaviour of the decimal value type by comparing its printed form, its exceptions and
 * its conversions with literal expectations. Most tests walk a table in which a text is parsed,
 * perhaps computed with, and printed again, so parsing and printing have to work before the
 * arithmetic results mean anything. Refused input is checked by full message text through
 * MessageOf. The limit on decimal places is a static setting shared by the tests, and the two that
 * change it put the saved value back, as the locale test does with LC_NUMERIC.
 */
#include "bvxmllib5/decimal.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <clocale>
#include <cstdint>
#include <limits>
#include <string>

#include "bvxmllib5/bv_exception.h"
#include "value_test_util.h"

namespace BvXmlLib5 {
namespace {

using D = CDecimal;

// Builds the whole expected message, so position 4 and "12.5x" end in "at position 4 [12.5x]". The
// digits go through a narrow string and are copied character by character, which works whatever
// the width of BvChar.
BvString InvalidChar(int position, const BvChar* text) {
    const std::string digits = std::to_string(position);
    return BV_T("The string representing a Decimal, contained an invalid char at position ") +
           BvString(digits.begin(), digits.end()) + BV_T(" [") + text + BV_T("]");
}

// The printed form is canonical: no plus sign, no trailing zeros in the fraction, a digit before
// the point, and no sign on zero. Empty or blank text reads as zero instead of being refused. An
// exponent only moves the point, so 123.456e-5 becomes 0.00123456.
TEST(Decimal, ParseAndPrintTable) {
    struct Case {
        const BvChar* text;
        const BvChar* printed;
    };
    const Case cases[] = {
        {BV_T("0"), BV_T("0")},         {BV_T("-0"), BV_T("0")},        {BV_T("0.0"), BV_T("0")},
        {BV_T("-0.0"), BV_T("0")},      {BV_T("-0.5"), BV_T("-0.5")},   {BV_T("5.000"), BV_T("5")},
        {BV_T("1.500"), BV_T("1.5")},   {BV_T("0.05"), BV_T("0.05")},   {BV_T(""), BV_T("0")},
        {BV_T("   "), BV_T("0")},       {BV_T(" +1.5\t"), BV_T("1.5")}, {BV_T("1e3"), BV_T("1000")},
        {BV_T("1E+3"), BV_T("1000")},   {BV_T("1.5e-2"), BV_T("0.015")}, {BV_T("\n-2.5E1 "), BV_T("-25")},
        {BV_T(".5"), BV_T("0.5")},      {BV_T("5."), BV_T("5")},        {BV_T("1e-40"), BV_T("0.0000000000000000000000000000000000000001")},
        {BV_T("-12.0340"), BV_T("-12.034")},
        // Every digit read is kept, past the precision of arithmetic.
        {BV_T("0.1234567890123456789012345678904"), BV_T("0.1234567890123456789012345678904")},
        {BV_T("0.9999999999999999999999999999999"), BV_T("0.9999999999999999999999999999999")},
        {BV_T("-0.9999999999999999999999999999999"), BV_T("-0.9999999999999999999999999999999")},
        {BV_T("123.456e-5"), BV_T("0.00123456")},
        {BV_T("-0.000123e+2"), BV_T("-0.0123")},
        {BV_T("1.25e1"), BV_T("12.5")},
        {BV_T("7e0"), BV_T("7")},
    };
    for (const Case& c : cases) EXPECT_EQ(D(c.text).ToString(), c.printed) << testing::PrintToString(BvString(c.text));
    // The digit 7 fills one of the 308 places the exponent asks for, which leaves 307 zeros.
    EXPECT_EQ(D(BV_T("1.7E+308")).ToString(), BV_T("17") + BvString(307, BvChar('0')));
}

TEST(Decimal, LongTextsHaveNoLengthLimit) {
    const BvString integer(2000, BvChar('7'));
    EXPECT_EQ(D((integer + BV_T(".25")).c_str()).ToString(), integer + BV_T(".25"));
    const BvString fraction = BV_T("0.") + BvString(600, BvChar('0')) + BV_T("1");
    EXPECT_EQ(D(fraction.c_str()).ToString(), fraction);
}

// What is read is kept whole whatever the precision of arithmetic, so that a value read and
// written back is the same value, and facets see the digits that were given.
TEST(Decimal, ReadingKeepsEveryDigitAtAnyPrecision) {
    // The setting outlives the test, so it is read here and restored after the loop. EXPECT macros
    // record a failure and go on, so a mismatch does not skip the restore.
    const int saved = D::GetMaxDecimalPlaces();
    const BvString long40 = BV_T("3.1415926535897932384626433832795028841971");
    for (int places : {30, 5, 0}) {
        D::SetMaxDecimalPlaces(places);
        EXPECT_EQ(D(long40.c_str()).ToString(), long40) << places;
        EXPECT_EQ(D(BV_T("1e-45")).ToString(), BV_T("0.") + BvString(44, BvChar('0')) + BV_T("1")) << places;
        // If reading rounded to 5 or 0 places, this tiny value would collapse into zero.
        EXPECT_NE(D(BV_T("0.00000000000000000000000000000001")), D(0)) << places;
    }
    D::SetMaxDecimalPlaces(saved);
    // Exact sums and differences of long values.
    EXPECT_EQ((D(long40.c_str()) - D(BV_T("3"))).ToString(), BV_T("0.1415926535897932384626433832795028841971"));
}

TEST(Decimal, InvalidTexts) {
    struct Case {
        const BvChar* text;
        // Counted from zero. It names the first character that breaks the rule, so "1.5 5" gives
        // 3, the inner blank, and not the digit behind it. When the text ends too early it equals
        // the length: "1e" gives 2 and "-" gives 1.
        int position;
    };
    // One optional sign at the start, digits with one point, an exponent with digits,
    // blanks only around: everything else breaks the rule where it stands.
    const Case cases[] = {{BV_T("12.5x"), 4}, {BV_T("1.2.3"), 3}, {BV_T("abc"), 0}, {BV_T("1.-5"), 2},
                          {BV_T("1e5x"), 3},  {BV_T("nan"), 0},   {BV_T("1-2"), 1},  {BV_T("1.5 5"), 3},
                          {BV_T("--5"), 1},   {BV_T("5-"), 1},    {BV_T("1 000"), 1}, {BV_T("1 e 3"), 1},
                          {BV_T("1e-"), 3},   {BV_T("1e"), 2},    {BV_T("e"), 0},    {BV_T("-"), 1},
                          {BV_T("+"), 1},     {BV_T("."), 1},     {BV_T("- 1"), 1},  {BV_T("1e+-3"), 3}};
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { D d(c.text); }), InvalidChar(c.position, c.text));
}

TEST(Decimal, HugeExponentIsRefusedAtOnce) {
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { D d(BV_T("1e999999999")); }),
              BV_T("The exponent of the Decimal value is too large [1e999999999]"));
    // The accepted exponents end between 9999 and 10000: this one is refused, while the next two
    // lines still get a value at 9999 on either side.
    EXPECT_THROW(D(BV_T("1e-10000")), CBvInvalidValueException);
    // The 1 stands at place 9999 after the point, hence 9998 zeros before it.
    EXPECT_EQ(D(BV_T("1e-9999")).ToString(), BV_T("0.") + BvString(9998, BvChar('0')) + BV_T("1"));
    EXPECT_EQ(D(BV_T("1e9999")).ToString(), BV_T("1") + BvString(9999, BvChar('0')));
}

// Sums, differences and products here are exact, while quotients stop at 30 decimal places with
// the last one rounded: 2/3 ends in 7 and 1/3 in 3. The expected quotients therefore depend on the
// setting being 30 when this test runs.
TEST(Decimal, ArithmeticTable) {
    struct Case {
        const BvChar *a, *b, *sum, *difference, *product, *quotient;
    };
    const Case cases[] = {
        {BV_T("0.1"), BV_T("0.2"), BV_T("0.3"), BV_T("-0.1"), BV_T("0.02"), BV_T("0.5")},
        {BV_T("1.5"), BV_T("-0.7"), BV_T("0.8"), BV_T("2.2"), BV_T("-1.05"), BV_T("-2.142857142857142857142857142857")},
        {BV_T("-1.25"), BV_T("0.75"), BV_T("-0.5"), BV_T("-2"), BV_T("-0.9375"), BV_T("-1.666666666666666666666666666667")},
        {BV_T("0.5"), BV_T("0.5"), BV_T("1"), BV_T("0"), BV_T("0.25"), BV_T("1")},
        {BV_T("1"), BV_T("4"), BV_T("5"), BV_T("-3"), BV_T("4"), BV_T("0.25")},
        {BV_T("10"), BV_T("4"), BV_T("14"), BV_T("6"), BV_T("40"), BV_T("2.5")},
        {BV_T("1"), BV_T("3"), BV_T("4"), BV_T("-2"), BV_T("3"), BV_T("0.333333333333333333333333333333")},
        {BV_T("2"), BV_T("3"), BV_T("5"), BV_T("-1"), BV_T("6"), BV_T("0.666666666666666666666666666667")},
        {BV_T("-0.5"), BV_T("-0.25"), BV_T("-0.75"), BV_T("-0.25"), BV_T("0.125"), BV_T("2")},
        {BV_T("-3"), BV_T("0.4"), BV_T("-2.6"), BV_T("-3.4"), BV_T("-1.2"), BV_T("-7.5")},
    };
    for (const Case& c : cases) {
        const D a(c.a), b(c.b);
        EXPECT_EQ((a + b).ToString(), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ((a - b).ToString(), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ((a * b).ToString(), c.product) << c.a << " * " << c.b;
        EXPECT_EQ((a / b).ToString(), c.quotient) << c.a << " / " << c.b;
        // Compares values as well as texts: a computed 0.5 + 0.5 has to equal a parsed 1, however
        // many places the operands had.
        EXPECT_EQ(a + b, D(c.sum));
        // Adding and then subtracting b must lead back to exactly a, which holds only if neither
        // step rounds. The product is then taken from that same x, so it also proves the round
        // trip left nothing behind.
        D x = a;
        x += b;
        x -= b;
        EXPECT_EQ(x, a);
        x *= b;
        EXPECT_EQ(x, D(c.product));
        // x holds the product by now, so division starts again from a.
        x = a;
        x /= b;
        EXPECT_EQ(x, D(c.quotient));
    }
    // Exact in decimal, whereas the same sum in binary doubles differs from 0.3.
    EXPECT_EQ(D(BV_T("0.1")) + D(BV_T("0.2")), D(BV_T("0.3")));
    // The divisor is zero however many places it was written with, and division by zero is
    // reported with the overflow text.
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { (void)(D(1) / D(BV_T("0.000"))); }),
              BV_T("ERROR: Overflow in operator/!"));
}

TEST(Decimal, MaxDecimalPlacesSetting) {
    const int saved = D::GetMaxDecimalPlaces();
    // Expects the default, so a test that runs earlier in the same process has to leave the
    // setting as it found it.
    EXPECT_EQ(saved, 30);
    D::SetMaxDecimalPlaces(5);
    EXPECT_EQ((D(2) / D(3)).ToString(), BV_T("0.66667"));
    EXPECT_EQ((D(1) / D(3)).ToString(), BV_T("0.33333"));
    // The exact product 0.000001 has its only digit at the sixth place, so at five places nothing
    // is left and it prints as plain 0.
    EXPECT_EQ((D(BV_T("0.001")) * D(BV_T("0.001"))).ToString(), BV_T("0"));
    D::SetMaxDecimalPlaces(0);
    // An exact half is dropped here: 3.5 at zero places gives 3, the same tie rule that takes 2.5
    // to 2 in ToLong.
    EXPECT_EQ((D(7) / D(2)).ToString(), BV_T("3"));
    EXPECT_THROW(D::SetMaxDecimalPlaces(-1), CBvInvalidParamException);
    D::SetMaxDecimalPlaces(saved);
}

TEST(Decimal, Comparisons) {
    // Must stay strictly ascending by value, because the loops take the order of the indexes as
    // the expected order of the values. Two spellings of one value, such as 1 and 1.0, would break
    // the checks for i different from j.
    const BvChar* ascending[] = {BV_T("-10.5"), BV_T("-10"), BV_T("-0.5"), BV_T("-0.25"), BV_T("0"),
                                 BV_T("0.001"), BV_T("0.5"), BV_T("1"), BV_T("1.05"), BV_T("100")};
    const int n = sizeof ascending / sizeof ascending[0];
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const D a(ascending[i]), b(ascending[j]);
            EXPECT_EQ(a < b, i < j) << ascending[i] << " < " << ascending[j];
            EXPECT_EQ(a > b, i > j);
            EXPECT_EQ(a <= b, i <= j);
            EXPECT_EQ(a >= b, i >= j);
            EXPECT_EQ(a == b, i == j);
            EXPECT_EQ(a != b, i != j);
        }
    }
    // Equality goes by value, not by spelling: the sign of zero and trailing zeros do not count.
    EXPECT_EQ(D(BV_T("-0")), D(0));
    EXPECT_EQ(D(BV_T("1.50")), D(BV_T("1.5")));
    EXPECT_EQ(D(-5), D(BV_T("-5.0")));
}

TEST(Decimal, Conversions) {
    // ToLong rounds to the nearest integer with exact halves going toward zero, so 2.5 gives 2 and
    // 2.51 gives 3. ToLongLong below cuts the fraction off instead, so 2.99 gives 2.
    EXPECT_EQ(D(BV_T("2.5")).ToLong(), 2);
    EXPECT_EQ(D(BV_T("2.51")).ToLong(), 3);
    EXPECT_EQ(D(BV_T("-2.51")).ToLong(), -3);
    EXPECT_EQ(D(BV_T("2.99")).ToLongLong(), 2);
    EXPECT_EQ(D(BV_T("-2.99")).ToLongLong(), -2);
    // The range is judged after rounding: the fraction .4 falls away and the largest 32-bit value
    // still fits.
    EXPECT_EQ(D(BV_T("2147483647.4")).ToLong(), 2147483647);
    // The lowest 64-bit value has no positive counterpart in the type, so a conversion that built
    // the magnitude first and negated it afterwards would overflow here.
    EXPECT_EQ(D(BV_T("-9223372036854775808")).ToLongLong(), INT64_MIN);
    EXPECT_EQ(MessageOf<CBvOverFlowException>([] { D(BV_T("2147483648")).ToLong(); }),
              BV_T("The Decimal value if to large to fit into a LONG"));
    EXPECT_EQ(MessageOf<CBvOverFlowException>([] { D(BV_T("9223372036854775808")).ToLongLong(); }),
              BV_T("The Decimal value if to large to fit into a LONGLONG"));
    // Just above the largest finite double, which is about 1.797E+308.
    EXPECT_EQ(MessageOf<CBvOverFlowException>([] { D(BV_T("2E+308")).ToDouble(); }),
              BV_T("The Decimal value if to large to fit into a Double"));
    EXPECT_DOUBLE_EQ(D(BV_T("-1234.5625")).ToDouble(), -1234.5625);
    // Follows the rounding of ToLong, not the cutting of ToLongLong; the CBigInteger constructor
    // below agrees on the tie.
    EXPECT_EQ(D(BV_T("2.5")).ToBigInteger(), CBigInteger(2));
    EXPECT_EQ(D(BV_T("-2.6")).ToBigInteger(), CBigInteger(-3));
    EXPECT_EQ(CBigInteger(D(BV_T("-2.5"))), CBigInteger(-2));
}

TEST(Decimal, FromDoubleInTheCLocale) {
    // The double nearest to 0.1 is not exactly a tenth, yet the result is the short decimal and
    // not the long binary expansion.
    EXPECT_EQ(D(0.1).ToString(), BV_T("0.1"));
    EXPECT_EQ(D(-2.25).ToString(), BV_T("-2.25"));
    EXPECT_EQ(D(1e20).ToString(), BV_T("100000000000000000000"));
    // A value that is no number is refused with its printed text, all on one line.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        const BvString message = MessageOf<CBvInvalidValueException>([&] { D d(bad); });
        EXPECT_EQ(message.find(BvChar('\n')), BvString::npos) << testing::PrintToString(message);
        EXPECT_EQ(message.back(), BvChar(']'));
    }
    // Copied into a string at once, since a later setlocale call may overwrite the text behind the
    // returned pointer.
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // German number format uses a comma as the decimal mark, so this shows that conversion does
    // not follow the locale. Where the locale is not installed, setlocale returns null and changes
    // nothing, and the two checks are left out.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(D(0.5).ToString(), BV_T("0.5"));
        EXPECT_DOUBLE_EQ(D(BV_T("0.5")).ToDouble(), 0.5);
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

// With a digit count, halves round away from zero, 1.005 to 1.01 and -1.005 to -1.01, unlike the
// conversions to integers. Zero digits keep the point, giving "3.", and a negative value that
// rounds to zero keeps its sign, giving "-0.0".
TEST(Decimal, ToStringWithDigits) {
    struct Case {
        const BvChar* value;
        int digits;
        const BvChar* text;
    };
    const Case cases[] = {{BV_T("1.005"), 2, BV_T("1.01")}, {BV_T("-1.005"), 2, BV_T("-1.01")},
                          {BV_T("2"), 2, BV_T("2.00")},     {BV_T("2.5"), 0, BV_T("3.")},
                          {BV_T("0.9995"), 3, BV_T("1.0")}, {BV_T("1.5"), 2, BV_T("1.50")},
                          {BV_T("-0.04"), 1, BV_T("-0.0")}, {BV_T("123.456"), 1, BV_T("123.5")}};
    for (const Case& c : cases) EXPECT_EQ(D(c.value).ToString(c.digits), c.text) << c.value << " " << c.digits;
    // One integer digit, the point and 1200 decimals make 1202 characters.
    EXPECT_EQ(D(BV_T("1.5")).ToString(1200).size(), 1202u);
    EXPECT_THROW(D(1).ToString(-1), CBvInvalidParamException);
    // Counts near INT_MAX are refused before the count plus one overflows.
    for (int digits : {INT_MAX, INT_MAX - 1, 1000001})
        EXPECT_EQ(MessageOf<CBvInvalidParamException>([&] { D(1).ToString(digits); }),
                  FormatString(BV_T("Invalid number of decimal places [%d]"), digits));
}

TEST(Decimal, UnsignedMachineIntegers) {
    EXPECT_EQ(D(4294967295u).ToString(), BV_T("4294967295"));
    EXPECT_EQ(D(18446744073709551615ull).ToString(), BV_T("18446744073709551615"));
    // Expects unsigned long to hold 64 bits, as on LP64 platforms; with a narrower type the cast
    // would cut the value.
    EXPECT_EQ(D(static_cast<unsigned long>(UINT64_MAX)).ToString(), BV_T("18446744073709551615"));
    // 2 to the power 63 is one above the signed maximum. Passing it through a signed type would
    // turn it negative, and the difference would no longer match.
    EXPECT_EQ(D(std::uint64_t{1} << 63) - D(1), D(INT64_MAX));
}

TEST(Decimal, IncrementAndDecrement) {
    D x(BV_T("1.5"));
    // The postfix form returns the value from before the step, the prefix form the one after it.
    // The step is a whole 1, so the fraction stays.
    const D before = x++;
    EXPECT_EQ(before, D(BV_T("1.5")));
    EXPECT_EQ(x, D(BV_T("2.5")));
    EXPECT_EQ((++x).ToString(), BV_T("3.5"));
    EXPECT_EQ((x--).ToString(), BV_T("3.5"));
    EXPECT_EQ(x.ToString(), BV_T("2.5"));
    EXPECT_EQ((--x).ToString(), BV_T("1.5"));
    D y(BV_T("0.5"));
    // Crosses zero: 0.5 less 1 is -0.5, so the sign changes along with the digits.
    --y;
    EXPECT_EQ(y.ToString(), BV_T("-0.5"));
    EXPECT_EQ(y.GetNegative().ToString(), BV_T("0.5"));
}

}  // namespace
}  // namespace BvXmlLib5
