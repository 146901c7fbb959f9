/*
 * Pins the arithmetic, text parsing, conversions and exact error messages of the arbitrary-size
 * integer. Small tables hold expected results as decimal text, so a wrong value shows up as a
 * readable string. For operands too long to list, results are compared with a slow decimal-text
 * calculator (RefMultiply, RefDivide and their helpers), or checked through quotient * divisor +
 * remainder == dividend. Failure cases compare the whole message, and several also check that the
 * target object still holds its former value.
 */
#include "bvxmllib5/big_integer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/decimal.h"
#include "value_test_util.h"

namespace BvXmlLib5 {
namespace {

using BI = CBigInteger;

// Doubles go to the nearest integer, and the halves listed lose their fraction: 2.6 gives 3, while
// 2.5 gives 2 and -2.5 gives -2.
TEST(BigInteger, ConstructionFromMachineNumbers) {
    EXPECT_EQ(BI().ToString(), BV_T("0"));
    EXPECT_EQ(BI(0).ToString(), BV_T("0"));
    EXPECT_EQ(BI(INT32_MIN).ToString(), BV_T("-2147483648"));
    EXPECT_EQ(BI(static_cast<long long>(INT64_MIN)).ToString(), BV_T("-9223372036854775808"));
    EXPECT_EQ(BI(INT64_MAX).ToString(), BV_T("9223372036854775807"));
    struct Case {
        double value;
        const BvChar* text;
    };
    const Case doubles[] = {{2.5, BV_T("2")}, {2.6, BV_T("3")}, {-2.5, BV_T("-2")}, {0.5, BV_T("0")},
                            {-0.3, BV_T("0")}, {-0.0, BV_T("0")}, {1e15, BV_T("1000000000000000")}};
    for (const Case& c : doubles) EXPECT_EQ(BI(c.value).ToString(), c.text) << c.value;
    // The text "0" alone would not show that a negative fraction rounded to zero also compares
    // equal to an ordinary zero.
    EXPECT_EQ(BI(-0.3), BI(0));
}

TEST(BigInteger, UnsignedMachineIntegers) {
    EXPECT_EQ(BI(0u).ToString(), BV_T("0"));
    EXPECT_EQ(BI(4294967295u).ToString(), BV_T("4294967295"));
    EXPECT_EQ(BI(UINT64_MAX).ToString(), BV_T("18446744073709551615"));
    // The expected text holds only where unsigned long has 64 bits, as on 64-bit Linux.
    EXPECT_EQ(BI(static_cast<unsigned long>(UINT64_MAX)).ToString(), BV_T("18446744073709551615"));
    // A ui8 above 2^63 without going through text.
    const std::uint64_t top = (std::uint64_t{1} << 63) + 5;
    // 2^63 + 5 minus 2^63 - 1 is 6. Had the constructor read the top bit as a sign, the result
    // would be a large negative number.
    EXPECT_EQ(BI(top) - BI(INT64_MAX), BI(6));
}

// Infinities and NaN have no integer value, so construction throws, and the message spells them
// INF, -INF and NaN.
TEST(BigInteger, NonFiniteDoublesAreRefused) {
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { BI(std::numeric_limits<double>::infinity()); }),
              BV_T("Invalid Value for integer [INF]"));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { BI(-std::numeric_limits<double>::infinity()); }),
              BV_T("Invalid Value for integer [-INF]"));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { BI(std::nan("")); }), BV_T("Invalid Value for integer [NaN]"));
}

// Empty and all-blank texts are valid and mean zero. A fraction rounds to the nearest integer with
// an exact half going toward zero: "1.5" gives 1, where rounding half to even would give 2, and
// "2.51" gives 3.
TEST(BigInteger, ParseTable) {
    struct Case {
        const BvChar* text;
        const BvChar* value;
    };
    const Case cases[] = {
        {BV_T("  -000123  "), BV_T("-123")}, {BV_T(""), BV_T("0")},     {BV_T("   "), BV_T("0")},
        {BV_T("+7"), BV_T("7")},             {BV_T("1.5"), BV_T("1")},  {BV_T("2.51"), BV_T("3")},
        {BV_T("1e2"), BV_T("100")},          {BV_T("-1.5"), BV_T("-1")}, {BV_T("\t42\n"), BV_T("42")},
        {BV_T("123456789012345678901234567890"), BV_T("123456789012345678901234567890")},
        {BV_T("-0"), BV_T("0")},
    };
    // PrintToString quotes the text and escapes control characters, so a failing blank or tabbed
    // input can be told apart in the log.
    for (const Case& c : cases) EXPECT_EQ(BI(c.text).ToString(), c.value) << testing::PrintToString(BvString(c.text));
}

// The position counts from zero. When the text stops too early it is the index of the end: "-"
// reports 1, one past its only character.
TEST(BigInteger, MalformedTextIsRefusedAndValueKept) {
    struct Case {
        const BvChar* text;
        const BvChar* message;
    };
    const Case cases[] = {
        {BV_T("1 2"), BV_T("The string representing an Integer, contained an invalid char at position 1 [1 2]")},
        {BV_T("--5"), BV_T("The string representing an Integer, contained an invalid char at position 1 [--5]")},
        {BV_T("12-"), BV_T("The string representing an Integer, contained an invalid char at position 2 [12-]")},
        {BV_T("-"), BV_T("The string representing an Integer, contained an invalid char at position 1 [-]")},
        {BV_T("+"), BV_T("The string representing an Integer, contained an invalid char at position 1 [+]")},
        {BV_T("12abc"), BV_T("The string representing an Integer, contained an invalid char at position 2 [12abc]")},
        // With a point or an exponent the text is still held to the integer's rule.
        {BV_T("1 2.0"), BV_T("The string representing an Integer, contained an invalid char at position 1 [1 2.0]")},
        {BV_T("--5.0"), BV_T("The string representing an Integer, contained an invalid char at position 1 [--5.0]")},
        {BV_T("12-.0"), BV_T("The string representing an Integer, contained an invalid char at position 2 [12-.0]")},
        {BV_T("1.5 5"), BV_T("The string representing an Integer, contained an invalid char at position 3 [1.5 5]")},
        {BV_T("1e"), BV_T("The string representing an Integer, contained an invalid char at position 2 [1e]")},
        {BV_T("."), BV_T("The string representing an Integer, contained an invalid char at position 1 [.]")},
        {BV_T("1.2.3"), BV_T("The string representing an Integer, contained an invalid char at position 3 [1.2.3]")},
    };
    for (const Case& c : cases) {
        // Starting from 5 rather than the default 0 reveals a failed Parse that clears the value
        // or stores the digits read before the error.
        BI value(5);
        EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { value.Parse(c.text); }), c.message);
        EXPECT_EQ(value, BI(5));
    }
}

// Zero has no sign that callers can see. A parsed "-0", a negated zero and 0 * -3 must all behave
// as plain zero, in comparisons as well as in text.
TEST(BigInteger, NegativeZeroIsZero) {
    BI negZero(BV_T("-0"));
    EXPECT_EQ(negZero, BI(0));
    EXPECT_FALSE(negZero < BI(0));
    EXPECT_FALSE(BI(0) < negZero);
    EXPECT_TRUE(negZero <= BI(0));
    EXPECT_TRUE(negZero >= BI(0));
    EXPECT_EQ(BI(0).GetNegative(), BI(0));
    EXPECT_EQ((BI(0) * BI(-3)).ToString(), BV_T("0"));
}

// Division truncates toward zero and the remainder takes the sign of the dividend: -7 / 2 is -3
// with remainder -1, and 7 / -2 is -3 with remainder 1. Flooring division would give -4 for both
// quotients.
TEST(BigInteger, ArithmeticTable) {
    struct Case {
        const BvChar* a;
        const BvChar* b;
        const BvChar *sum, *difference, *product, *quotient, *remainder;
    };
    const Case cases[] = {
        {BV_T("12345"), BV_T("7"), BV_T("12352"), BV_T("12338"), BV_T("86415"), BV_T("1763"), BV_T("4")},
        {BV_T("-7"), BV_T("2"), BV_T("-5"), BV_T("-9"), BV_T("-14"), BV_T("-3"), BV_T("-1")},
        {BV_T("7"), BV_T("-2"), BV_T("5"), BV_T("9"), BV_T("-14"), BV_T("-3"), BV_T("1")},
        {BV_T("-7"), BV_T("-2"), BV_T("-9"), BV_T("-5"), BV_T("14"), BV_T("3"), BV_T("-1")},
        {BV_T("0"), BV_T("5"), BV_T("5"), BV_T("-5"), BV_T("0"), BV_T("0"), BV_T("0")},
        {BV_T("999"), BV_T("1"), BV_T("1000"), BV_T("998"), BV_T("999"), BV_T("999"), BV_T("0")},
        {BV_T("1000"), BV_T("-1"), BV_T("999"), BV_T("1001"), BV_T("-1000"), BV_T("-1000"), BV_T("0")},
        {BV_T("5"), BV_T("5"), BV_T("10"), BV_T("0"), BV_T("25"), BV_T("1"), BV_T("0")},
        {BV_T("-5"), BV_T("-5"), BV_T("-10"), BV_T("0"), BV_T("25"), BV_T("1"), BV_T("0")},
        {BV_T("3"), BV_T("5"), BV_T("8"), BV_T("-2"), BV_T("15"), BV_T("0"), BV_T("3")},
        {BV_T("100000000000000000000"), BV_T("99999999999"), BV_T("100000000099999999999"),
         BV_T("99999999900000000001"), BV_T("9999999999900000000000000000000"), BV_T("1000000000"),
         BV_T("1000000000")},
    };
    for (const Case& c : cases) {
        const BI a(c.a), b(c.b);
        EXPECT_EQ((a + b).ToString(), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ((a - b).ToString(), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ((a * b).ToString(), c.product) << c.a << " * " << c.b;
        EXPECT_EQ((a / b).ToString(), c.quotient) << c.a << " / " << c.b;
        EXPECT_EQ((a % b).ToString(), c.remainder) << c.a << " % " << c.b;
        // Each compound operator overwrites x, so x is reloaded from a before the next one.
        BI x = a;
        x += b;
        EXPECT_EQ(x, BI(c.sum));
        x = a;
        x -= b;
        EXPECT_EQ(x, BI(c.difference));
        x = a;
        x *= b;
        EXPECT_EQ(x, BI(c.product));
        x = a;
        x /= b;
        EXPECT_EQ(x, BI(c.quotient));
        x = a;
        x %= b;
        EXPECT_EQ(x, BI(c.remainder));
        // Ties / and % together for every sign combination in the table, for example (-3) * 2 +
        // (-1) = -7.
        EXPECT_EQ(a, (a / b) * b + a % b);
    }
}

// The quotients are not listed here; for these positive operands the identity and the range of the
// remainder determine them.
TEST(BigInteger, LargeDivisionIdentity) {
    BvString digits;
    // Since 7 and 9 share no factor, this repeats the nine digits 186429753. No digit is zero, so
    // no prefix taken below gains a leading zero.
    for (int i = 0; i < 300; ++i) digits.push_back(static_cast<BvChar>('1' + (i * 7) % 9));
    const BvString nines(40, BvChar('9'));
    // The last pair has a dividend one less than its divisor, so the quotient is 0 and the
    // remainder is the whole dividend.
    const BvString pairs[][2] = {
        {digits, digits.substr(0, 137)},
        {digits, digits.substr(0, 16)},
        {digits, BV_T("7")},
        {nines + nines, BV_T("1") + BvString(20, BvChar('0')) + BV_T("1")},
        {nines + nines, nines.substr(0, 25)},
        {BV_T("1") + BvString(60, BvChar('0')), BV_T("1") + BvString(17, BvChar('9'))},
        {BV_T("123456789012345678901234567890"), BV_T("123456789012345678901234567891")},
    };
    for (const auto& pair : pairs) {
        const BI a(pair[0].c_str()), b(pair[1].c_str());
        const BI q = a / b, r = a % b;
        EXPECT_EQ(q * b + r, a) << pair[0] << " / " << pair[1];
        // Without this bound, a quotient of 0 with remainder a would satisfy the identity for any
        // divisor.
        EXPECT_TRUE(r < b);
        EXPECT_TRUE(r >= BI(0));
    }
}

// An independent reference: schoolbook products and long division on decimal text, one
// digit at a time (slow and plain).
std::string RefMultiply(const std::string& a, const std::string& b) {
    // A product has at most as many digits as both factors together. Digits i and j, counted from
    // the left, meet in column i + j + 1, which leaves column 0 for the last carry. 12 * 34 fills
    // the columns 0, 3, 10, 8.
    std::vector<int> columns(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            columns[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    // Carries run from right to left, as each column must receive its neighbour's carry before it
    // is reduced: 0, 3, 10, 8 becomes 0, 4, 0, 8, that is 408.
    for (std::size_t k = columns.size(); k > 1; --k) {
        columns[k - 2] += columns[k - 1] / 10;
        columns[k - 1] %= 10;
    }
    std::string out;
    // Leading zero columns are dropped, because ToString() writes none. A product of zero leaves
    // nothing, hence the "0" below.
    for (int c : columns)
        if (!out.empty() || c != 0) out.push_back(static_cast<char>('0' + c));
    return out.empty() ? "0" : out;
}

bool RefLess(const std::string& a, const std::string& b) {
    // Holds only for digit strings without leading zeros: the longer one is then larger, and at
    // equal length text order is numeric order. RefSubtract and RefDivide strip zeros to keep this
    // true.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

// The precondition matters: with a < b the last borrow would be lost and the digits would be
// wrong.
std::string RefSubtract(const std::string& a, const std::string& b) {  // a >= b
    std::string out = a;
    int borrow = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Works from the last digit, treating the missing digits of a shorter b as zero. For 100 -
        // 1 the steps give 9, 9 and 0, so out is "099" and is trimmed to "99".
        int d = out[out.size() - 1 - i] - '0' - borrow - (i < b.size() ? b[b.size() - 1 - i] - '0' : 0);
        borrow = d < 0;
        out[out.size() - 1 - i] = static_cast<char>('0' + d + 10 * borrow);
    }
    const std::size_t first = out.find_first_not_of('0');
    return first == std::string::npos ? "0" : out.substr(first);
}

// Long division that brings down one digit at a time. b must not be "0", as the subtraction loop
// would then never end. For 123 / 12 the digits found are 0, 1 and 0; the leading one is skipped,
// giving "10" with remainder "3".
std::pair<std::string, std::string> RefDivide(const std::string& a, const std::string& b) {
    std::string q, r = "0";
    for (char c : a) {
        // A zero remainder is replaced rather than extended, since "03" would break the comparison
        // by length in RefLess.
        r = r == "0" ? std::string(1, c) : r + c;
        int digit = 0;
        // r was below b before the digit was appended, so this subtracts at most nine times and
        // digit stays a single decimal digit.
        while (!RefLess(r, b)) {
            r = RefSubtract(r, b);
            ++digit;
        }
        if (!q.empty() || digit != 0) q.push_back(static_cast<char>('0' + digit));
    }
    return {q.empty() ? "0" : q, r};
}

// Converts character by character, which is enough for the digits and minus sign used here but
// would garble text beyond ASCII.
std::string Narrow(const BvString& text) { return std::string(text.begin(), text.end()); }
BvString Wide(const std::string& text) { return BvString(text.begin(), text.end()); }

// Random sizes across the digit boundaries, and divisors whose leading digits make the
// quotient estimate wrong (all nines, a one then zeros, a power of ten).
TEST(BigInteger, ProductsAndQuotientsMatchAReference) {
    // The fixed seed makes a failure repeat on the next run of the same build.
    std::mt19937 random(16);
    const auto number = [&](std::size_t length, int style) {
        // The first digit is 1 to 9, so the text has no leading zero and can serve as a divisor.
        std::string text(1, static_cast<char>('1' + random() % 9));
        while (text.size() < length) {
            char c = static_cast<char>('0' + random() % 10);
            // Style 0 keeps the random digits, 1 gives all nines, 2 puts zeros after the first
            // digit up to half the length, and 3 gives one digit followed only by zeros.
            if (style == 1) c = '9';
            if (style == 2) c = text.size() < length / 2 ? '0' : c;
            if (style == 3) c = '0';
            text.push_back(c);
        }
        if (style == 1) text[0] = '9';
        return text;
    };
    for (int round = 0; round < 300; ++round) {
        // Dividends have 1 to 80 digits and divisors 1 to 45, so some divisors exceed their
        // dividend and the quotient is zero.
        const std::size_t la = 1 + random() % 80, lb = 1 + random() % 45;
        const std::string a = number(la, static_cast<int>(random() % 4)), b = number(lb, static_cast<int>(random() % 4));
        const BI x(Wide(a).c_str()), y(Wide(b).c_str());
        ASSERT_EQ(Narrow((x * y).ToString()), RefMultiply(a, b)) << a << " * " << b;
        const auto [q, r] = RefDivide(a, b);
        ASSERT_EQ(Narrow((x / y).ToString()), q) << a << " / " << b;
        ASSERT_EQ(Narrow((x % y).ToString()), r) << a << " % " << b;
        // Truncation toward zero leaves the quotient's digits unchanged when the dividend is
        // negated. A zero quotient must not become "-0".
        ASSERT_EQ(Narrow((-x / y).ToString()), q == "0" ? "0" : "-" + q);
        // The divisor's sign has no effect on the remainder, so the reference result for positive
        // operands still applies.
        ASSERT_EQ(Narrow((x % -y).ToString()), r);
    }
    // Products long enough for Karatsuba's split, balanced and not, against the reference.
    for (const auto& [la, lb] : {std::pair<std::size_t, std::size_t>{1200, 1100}, {1000, 450}, {900, 9 * 48},
                                 {2000, 60}, {431, 433}}) {
        // la % 3 selects the style of b: the 1000 by 450 case multiplies by all nines, the cases
        // with la 2000 and 431 use the zero-filled style, and 1200 and 900 use random digits.
        const std::string a = number(la, 0), b = number(lb, static_cast<int>(la % 3));
        ASSERT_EQ(Narrow((BI(Wide(a).c_str()) * BI(Wide(b).c_str())).ToString()), RefMultiply(a, b)) << la << "x" << lb;
    }
    // Long operands: the identity and the remainder's range.
    for (int round = 0; round < 20; ++round) {
        // The dividend has at least 2000 digits and the divisor at most 1199, so the quotient is
        // itself hundreds of digits long.
        const BI x(Wide(number(2000 + random() % 500, static_cast<int>(random() % 3))).c_str());
        const BI y(Wide(number(900 + random() % 300, static_cast<int>(random() % 3))).c_str());
        const BI q = x / y, r = x % y;
        ASSERT_EQ(q * y + r, x);
        ASSERT_TRUE(r < y && r >= BI(0));
    }
}

// Each operator names itself in its message, with its own spacing, so the texts are not
// interchangeable. A parsed "-0" counts as a zero divisor too.
TEST(BigInteger, ZeroDivisorMessages) {
    const BI x(5), zero(0), negZero(BV_T("-0"));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { (void)(x / zero); }), BV_T("ERROR: Overflow in operator/!"));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { (void)(x % negZero); }), BV_T("ERROR: Overflow in operator%!"));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { BI y = x; y /= zero; }),
              BV_T("ERROR: Overflow in operator /=!"));
    BI y = x;
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { y %= zero; }), BV_T("ERROR: Overflow in operator%=!"));
    // The compound operator must detect the zero divisor before it changes its left operand.
    EXPECT_EQ(y, x);
}

// The array's order is the expected result: comparing indexes i and j predicts all six operators
// for every pair. -100 before -99 catches a comparison that ignores the sign, and the pairs with i
// == j compare separately built equal values.
TEST(BigInteger, OrderingTable) {
    const BvChar* ascending[] = {BV_T("-100"), BV_T("-99"), BV_T("-1"), BV_T("0"), BV_T("1"), BV_T("99"), BV_T("100")};
    const int n = sizeof ascending / sizeof ascending[0];
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const BI a(ascending[i]), b(ascending[j]);
            EXPECT_EQ(a < b, i < j);
            EXPECT_EQ(a > b, i > j);
            EXPECT_EQ(a <= b, i <= j);
            EXPECT_EQ(a >= b, i >= j);
            EXPECT_EQ(a == b, i == j);
            EXPECT_EQ(a != b, i != j);
        }
    }
}

// Both ends of each range convert exactly and the first value above the maximum throws instead of
// wrapping.
TEST(BigInteger, MachineConversions) {
    EXPECT_EQ(static_cast<int>(BI(BV_T("-2147483648"))), INT32_MIN);
    EXPECT_EQ(static_cast<int>(BI(BV_T("2147483647"))), INT32_MAX);
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { (void)static_cast<int>(BI(BV_T("2147483648"))); }),
              BV_T("ERROR: Domain in operator int()!"));
    EXPECT_EQ(static_cast<long long>(BI(BV_T("9223372036854775807"))), INT64_MAX);
    EXPECT_EQ(static_cast<long long>(BI(BV_T("-9223372036854775808"))), INT64_MIN);
    EXPECT_EQ(static_cast<long long>(BI(BV_T("5000000000"))), 5000000000LL);
    // The long long conversion reports the same "operator int()" text as the int conversion.
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { (void)static_cast<long long>(BI(BV_T("9223372036854775808"))); }),
              BV_T("ERROR: Domain in operator int()!"));
}

// The root is rounded down: 99 gives 9. The last case is 10^20 - 1, just under the square of
// 10^10; computed through a double it would round up to 10^20 and give 10000000000.
TEST(BigInteger, SquareRootTable) {
    struct Case {
        const BvChar* value;
        const BvChar* root;
    };
    const Case cases[] = {{BV_T("0"), BV_T("0")},     {BV_T("-0"), BV_T("0")},   {BV_T("1"), BV_T("1")},
                          {BV_T("2"), BV_T("1")},     {BV_T("99"), BV_T("9")},   {BV_T("100"), BV_T("10")},
                          {BV_T("10000000000"), BV_T("100000")},
                          {BV_T("99999999999999999999"), BV_T("9999999999")}};
    for (const Case& c : cases) EXPECT_EQ(BI(c.value).SquareRoot().ToString(), c.root) << c.value;
    // Negative values are refused, whereas "-0" in the table above counts as zero.
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { BI(-4).SquareRoot(); }),
              BV_T("ERROR: Negative Number in function SquareRoot()!"));
}

// Unary minus, GetAbs and GetNegative return a new value, while Negate and Abs change the object
// itself.
TEST(BigInteger, SignOperationsAndPowers) {
    EXPECT_EQ(BI::Pow10(0), BI(1));
    EXPECT_EQ(BI::Pow10(3), BI(1000));
    BI x(5);
    const BI y = -x;
    EXPECT_EQ(y, BI(-5));
    EXPECT_EQ(x, BI(5));  // the operand is not changed
    x.Negate();
    EXPECT_EQ(x, BI(-5));
    EXPECT_EQ(x.GetAbs(), BI(5));
    // GetNegative flips the sign rather than forcing a minus, so -5 gives 5. It also shows that
    // GetAbs left x at -5.
    EXPECT_EQ(x.GetNegative(), BI(5));
    x.Abs();
    EXPECT_EQ(x, BI(5));
}

// The LONG bounds are those of a 32-bit integer even where the platform's long is wider.
TEST(BigInteger, StaticBounds) {
    EXPECT_EQ(BI::MAX_LONG.ToString(), BV_T("2147483647"));
    EXPECT_EQ(BI::MIN_LONG.ToString(), BV_T("-2147483648"));
    EXPECT_EQ(BI::MAX_LONGLONG.ToString(), BV_T("9223372036854775807"));
    EXPECT_EQ(BI::MIN_LONGLONG.ToString(), BV_T("-9223372036854775808"));
    // 17 followed by 307 zeros is 1.7 * 10^308, a round number slightly below the largest finite
    // double.
    EXPECT_EQ(BI::MAX_DOUBLE.ToString(), BV_T("17") + BvString(307, BvChar('0')));
    EXPECT_EQ(BI::MIN_DOUBLE, BI::MAX_DOUBLE.GetNegative());
}

}  // namespace
}  // namespace BvXmlLib5
