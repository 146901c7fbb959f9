/*
 * Checks the formatter and the string routines by comparing their results with literal texts, for
 * whichever build character type is in use. The formatter tests cover long output, the
 * conversions, strings of the other character width, size limits and the locale. The remaining
 * tests run tables of inputs and expected texts, so a new case is usually one more row.
 */
#include "runtime/cpp/base/functions.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdint>

namespace BvXmlLib5 {
namespace {

TEST(FormatString, LongStringIsNotCut) {
    BvString big(100000, BvChar('x'));
    BvString out = FormatString(BV_T("[%s]"), big.c_str());
    EXPECT_EQ(out.size(), 100002u);
    EXPECT_EQ(out, BV_T("[") + big + BV_T("]"));
}

TEST(FormatString, Conversions) {
    EXPECT_EQ(FormatString(BV_T("100%%")), BV_T("100%"));
    // The minus sign counts towards the width, so -7 in "%05d" has three zeros and not four.
    EXPECT_EQ(FormatString(BV_T("%d|%5d|%-5d|%05d"), -42, 7, 7, -7), BV_T("-42|    7|7    |-0007"));
    EXPECT_EQ(FormatString(BV_T("%u %x %X %o"), 4000000000u, 255u, 255u, 8u), BV_T("4000000000 ff FF 10"));
    EXPECT_EQ(FormatString(BV_T("%I64d %lld %I64u"), static_cast<long long>(INT64_MIN),
                           9223372036854775807LL, 18446744073709551615ULL),
              BV_T("-9223372036854775808 9223372036854775807 18446744073709551615"));
    EXPECT_EQ(FormatString(BV_T("0x%08x"), 0xBEEFu), BV_T("0x0000beef"));
    EXPECT_EQ(FormatString(BV_T("%.3f %g %.2e %E"), 3.14159, 0.5, 12345.0, 1.0),
              BV_T("3.142 0.5 1.23e+04 1.000000E+00"));
    // A star takes its number from the arguments ahead of the value: 4 is the width for 1, 2 cuts
    // "abc" to "ab", and 3 pads "z" on the right.
    EXPECT_EQ(FormatString(BV_T("%*d|%.*s|%-*s|"), 4, 1, 2, BV_T("abc"), 3, BV_T("z")), BV_T("   1|ab|z  |"));
    EXPECT_EQ(FormatString(BV_T("%c%c"), 'o', 'k'), BV_T("ok"));
    // A character 0 ends the text, as it ends a C string.
    EXPECT_EQ(FormatString(BV_T("[%c]%d"), 0, 5), BV_T("["));
    // "%S" expects a string of the width that the build character does not have, so the argument
    // depends on sizeof(BvChar). Both branches are cast to const void* because a conditional
    // expression needs one common type.
    EXPECT_EQ(FormatString(BV_T("%hs|%ls|%S"), "narrow", L"wide",
                           sizeof(BvChar) == 1 ? static_cast<const void*>(L"other")
                                               : static_cast<const void*>("other")),
              BV_T("narrow|wide|other"));
    EXPECT_EQ(FormatString(BV_T("%s"), static_cast<const BvChar*>(nullptr)), BV_T("(null)"));
}

TEST(FormatString, OtherWidthStringsConvertNonAscii) {
    // e acute and a character beyond the BMP, given in the other character width.
    EXPECT_EQ(FormatString(BV_T("%ls"), L"\u00e9\U0001F600"),
              sizeof(BvChar) == 1 ? BvString(BV_T("\u00e9\U0001F600")) : BvString(BV_T("\u00e9\U0001F600")));
    EXPECT_EQ(FormatString(BV_T("%hs"), "\xc3\xa9"), BV_T("\u00e9"));
}

TEST(FormatString, HugeFixedConversionKeepsAllDigits) {
    // 1e300 has 301 digits before the point; the point and six decimals add the other 7.
    BvString out = FormatString(BV_T("%f"), 1e300);
    EXPECT_EQ(out.size(), 301u + 7u);
    EXPECT_EQ(out.substr(0, 4), BV_T("1000"));
    EXPECT_EQ(out.substr(out.size() - 7), BV_T(".000000"));
}

// Widths and precisions are bounded, written or passed by "*"; the bound is generous.
TEST(FormatString, FieldSizesPastTheLimitAreRefused) {
    EXPECT_EQ(FormatString(BV_T("%1000d"), 1).size(), 1000u);
    // The limit itself is accepted, while the table below starts one above it. A precision only
    // cuts a string, so the short text is not padded.
    EXPECT_EQ(FormatString(BV_T("%.1048576s"), BV_T("ab")), BV_T("ab"));
    // For the rows with a star, the second field is the width or precision. The other rows have
    // the size in the format, and the call must fail on that before any argument matters.
    const struct {
        const BvChar* format;
        int star;
    } bad[] = {{BV_T("%1048577d"), 0},          {BV_T("%.1048577f"), 0}, {BV_T("%99999999999999999999d"), 0},
               {BV_T("%.2147483648s"), 0},      {BV_T("%*d"), 1048577},  {BV_T("%.*d"), INT_MAX},
               {BV_T("%*d"), INT_MIN + 1}};
    for (const auto& b : bad) {
        try {
            FormatString(b.format, b.star, 1);
            ADD_FAILURE() << testing::PrintToString(BvString(b.format));
        } catch (const CBvInvalidParamException& e) {
            // The message quotes the format as written, also when the excessive number came
            // through a star.
            EXPECT_EQ(e.GetFullMessage(),
                      BV_T("The width or precision of a format is too large [") + BvString(b.format) + BV_T("]"));
        }
    }
}

TEST(FormatString, NumbersIgnoreTheUsersLocale) {
    const char* names[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"};
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : names) {
        // A locale that is not installed is passed over, so on a machine with none of them this
        // test checks nothing.
        if (std::setlocale(LC_NUMERIC, name) == nullptr) continue;
        EXPECT_EQ(FormatString(BV_T("%.2f"), 1.5), BV_T("1.50")) << name;
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(ReplaceAll, Cases) {
    struct Case {
        const BvChar* text;
        const BvChar* find;
        const BvChar* replace;
        const BvChar* expected;
    };
    // "aab" shows the rescan: the first replacement leaves "ab", which matches again and leaves
    // "b". In the "a" to "aa" row the replacement contains the searched text, so each original
    // character is replaced once.
    const Case cases[] = {
        {BV_T("a\\\\b"), BV_T("\\\\"), BV_T("/"), BV_T("a/b")},
        {BV_T("abc"), BV_T("x"), BV_T("y"), BV_T("abc")},
        {BV_T("aabb"), BV_T("ab"), BV_T(""), BV_T("")},
        {BV_T("aab"), BV_T("ab"), BV_T("b"), BV_T("b")},
        {BV_T("a.b.c"), BV_T("."), BV_T("\\."), BV_T("a\\.b\\.c")},
        {BV_T("aa"), BV_T("a"), BV_T("aa"), BV_T("aaaa")},
        {BV_T("abc"), BV_T(""), BV_T("x"), BV_T("abc")},
    };
    for (const Case& c : cases) {
        BvString text = c.text;
        ReplaceAll(text, c.find, c.replace);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(StringRoutines, PaddingTrimmingDigitsAndFractions) {
    EXPECT_EQ(IntToPaddedString(7, 3), BV_T("007"));
    EXPECT_EQ(IntToPaddedString(1234, 3), BV_T("1234"));
    // The width of 3 includes the sign, which leaves room for a single zero.
    EXPECT_EQ(IntToPaddedString(-7, 3), BV_T("-07"));
    EXPECT_EQ(IntToPaddedString(0, 0), BV_T("0"));

    EXPECT_EQ(TrimTrailingZeros(BV_T("500")), BV_T("5"));
    // The first character stays even when it is a zero, so a text of zeros never becomes empty.
    EXPECT_EQ(TrimTrailingZeros(BV_T("000")), BV_T("0"));
    EXPECT_EQ(TrimTrailingZeros(BV_T("120")), BV_T("12"));
    EXPECT_EQ(TrimTrailingZeros(BV_T("")), BV_T(""));

    EXPECT_TRUE(IsDigit('0'));
    EXPECT_TRUE(IsDigit('9'));
    EXPECT_FALSE(IsDigit('/'));
    EXPECT_FALSE(IsDigit(':'));
    EXPECT_FALSE(IsDigit(static_cast<BvChar>(0xB2)));  // superscript two in Latin-1

    struct Fraction {
        std::uint16_t ms, us, ns;
        const BvChar* expected;
    };
    // Each part fills three digits: 120 ms and 1 ns join to 120000001, and 50 us to 000050000,
    // which is trimmed to 00005. A value of 1000 ms is not carried into the seconds; its four
    // digits followed by zeros trim to "1".
    const Fraction fractions[] = {
        {0, 0, 0, BV_T("")},        {500, 0, 0, BV_T(".5")},
        {5, 0, 0, BV_T(".005")},    {0, 0, 7, BV_T(".000000007")},
        {120, 0, 1, BV_T(".120000001")}, {0, 50, 0, BV_T(".00005")},
        {1000, 0, 0, BV_T(".1")},
    };
    for (const Fraction& f : fractions) EXPECT_EQ(FormatFraction(f.ms, f.us, f.ns), f.expected);
}

}  // namespace
}  // namespace BvXmlLib5
