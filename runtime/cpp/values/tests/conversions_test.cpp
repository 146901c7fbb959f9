/*
 * Checks the CConversions functions that turn text into typed values and back, from integers and
 * reals to characters, booleans, dates, binary data and big numbers. Most readers get a text and a
 * whitespace rule, and the tests expect either a value or an exception, usually with its exact
 * message. TooLarge and NotConverted build the two messages shared by the numeric readers. Reals
 * are also written and read back from random bit patterns, and tried under another locale.
 */
#include "bvxmllib5/conversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "bvxmllib5/bv_exception.h"
#include "value_test_util.h"

namespace BvXmlLib5 {
namespace {

using C = CConversions;
constexpr auto kPreserve = CWhitespaceUtils::WhitespaceRule_Preserve;
constexpr auto kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;

// Must match the library's message letter for letter, as the tests compare whole strings. Reading
// 128 as i1 expects this wording, with 128 and i1 filled in.
BvString TooLarge(const BvChar* text, const BvChar* type) {
    return BV_T("The value [") + BvString(text) + BV_T("] is to large to fit in a ") + type;
}
// The counterpart of TooLarge for text that is not a number of the wanted form, such as abc.
BvString NotConverted(const BvChar* text, const BvChar* type) {
    return BV_T("The value [") + BvString(text) + BV_T("] can not be converted to a ") + type;
}

// Serves both integer tables. Each test reads only one of value and uvalue, and the other is left
// at 0.
struct IntCase {
    const BvChar* type;
    const BvChar* text;
    CWhitespaceUtils::WhitespaceRule rule;
    // The lowest i8 comes from numeric_limits in the table, because 9223372036854775808 without
    // its sign does not fit a long long literal.
    long long value;           // for the signed types
    unsigned long long uvalue; // for the unsigned types
    // Can differ from the type asked for: abc read as i1 expects i4 here, since i1 goes through
    // the i4 reader, which fails first.
    const BvChar* error;       // null: valid; else the type word of the expected message
    // Chooses between TooLarge and NotConverted, and is not looked at when error is null.
    bool tooLarge;
};

// Widens each result to long long so that one column can hold the expected values. Any name other
// than i1, i2 and i4 is read as i8, so a mistyped name in a row would quietly test i8.
long long ReadSignedCase(const BvString& type, const BvString& text, CWhitespaceUtils::WhitespaceRule rule) {
    if (type == BV_T("i1")) return C::i1FromString(text, rule);
    if (type == BV_T("i2")) return C::i2FromString(text, rule);
    if (type == BV_T("i4")) return C::i4FromString(text, rule);
    return C::i8FromString(text, rule);
}

// Works like ReadSignedCase, with ui8 as the fallback. The unsigned return type is needed for ui8,
// whose upper half does not fit a long long.
unsigned long long ReadUnsignedCase(const BvString& type, const BvString& text, CWhitespaceUtils::WhitespaceRule rule) {
    if (type == BV_T("ui1")) return C::ui1FromString(text, rule);
    if (type == BV_T("ui2")) return C::ui2FromString(text, rule);
    if (type == BV_T("ui4")) return C::ui4FromString(text, rule);
    return C::ui8FromString(text, rule);
}

TEST(ConversionsIntegers, ReadersTable) {
    // Narrow types are read in two steps: 128 is a good i4 but too large for i1, so the error
    // names i1, while 99999999999 already fails as i4. Under kPreserve a leading blank is accepted
    // and a trailing one is not: " 12" gives 12 and "12 " fails. Empty text is 0 for i4 but an
    // error for i8.
    const IntCase cases[] = {
        {BV_T("i1"), BV_T("127"), kPreserve, 127, 0, nullptr, false},
        {BV_T("i1"), BV_T("-128"), kPreserve, -128, 0, nullptr, false},
        {BV_T("i1"), BV_T("128"), kPreserve, 0, 0, BV_T("i1"), true},
        {BV_T("i1"), BV_T("abc"), kPreserve, 0, 0, BV_T("i4"), false},
        {BV_T("i1"), BV_T("99999999999"), kPreserve, 0, 0, BV_T("i4"), true},
        {BV_T("i2"), BV_T("-32768"), kPreserve, -32768, 0, nullptr, false},
        {BV_T("i2"), BV_T("32768"), kPreserve, 0, 0, BV_T("i2"), true},
        {BV_T("i4"), BV_T(" 12"), kPreserve, 12, 0, nullptr, false},
        {BV_T("i4"), BV_T("12 "), kPreserve, 0, 0, BV_T("i4"), false},
        {BV_T("i4"), BV_T(" 12 "), kCollapse, 12, 0, nullptr, false},
        {BV_T("i4"), BV_T(""), kPreserve, 0, 0, nullptr, false},
        {BV_T("i4"), BV_T("+5"), kPreserve, 5, 0, nullptr, false},
        {BV_T("i4"), BV_T("-0"), kPreserve, 0, 0, nullptr, false},
        {BV_T("i4"), BV_T("007"), kPreserve, 7, 0, nullptr, false},
        {BV_T("i4"), BV_T("2147483647"), kPreserve, 2147483647, 0, nullptr, false},
        {BV_T("i4"), BV_T("-2147483648"), kPreserve, -2147483648LL, 0, nullptr, false},
        {BV_T("i4"), BV_T("2147483648"), kPreserve, 0, 0, BV_T("i4"), true},
        {BV_T("i4"), BV_T("-2147483649"), kPreserve, 0, 0, BV_T("i4"), true},
        {BV_T("i4"), BV_T("1.0"), kPreserve, 0, 0, BV_T("i4"), false},
        {BV_T("i4"), BV_T("+"), kPreserve, 0, 0, BV_T("i4"), false},
        {BV_T("i4"), BV_T("--1"), kPreserve, 0, 0, BV_T("i4"), false},
        {BV_T("i4"), BV_T("1e3"), kPreserve, 0, 0, BV_T("i4"), false},
        {BV_T("i8"), BV_T("9223372036854775807"), kPreserve, 9223372036854775807LL, 0, nullptr, false},
        {BV_T("i8"), BV_T("-9223372036854775808"), kPreserve, std::numeric_limits<long long>::min(), 0, nullptr, false},
        {BV_T("i8"), BV_T("9223372036854775808"), kPreserve, 0, 0, BV_T("i8"), true},
        {BV_T("i8"), BV_T("99999999999999999999999"), kPreserve, 0, 0, BV_T("i8"), true},
        {BV_T("i8"), BV_T("12abc"), kPreserve, 0, 0, BV_T("i8"), false},
        {BV_T("i8"), BV_T("abc"), kPreserve, 0, 0, BV_T("i8"), false},
        {BV_T("i8"), BV_T(""), kPreserve, 0, 0, BV_T("i8"), false},
        {BV_T("i8"), BV_T(" -42"), kPreserve, -42, 0, nullptr, false},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        if (c.error == nullptr) {
            EXPECT_EQ(ReadSignedCase(c.type, c.text, c.rule), c.value);
        } else {
            // Uses the row's text as it stands, which holds because the error rows all use
            // kPreserve. Under kCollapse the i4 message would show the text after the rule.
            const BvString expected = c.tooLarge ? TooLarge(c.text, c.error) : NotConverted(c.text, c.error);
            EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { ReadSignedCase(c.type, c.text, c.rule); }), expected);
        }
    }
}

TEST(ConversionsIntegers, UnsignedReadersTable) {
    // For ui4 a minus sign is accepted only with zero: -0 gives 0, while -1 is reported as not
    // converted instead of wrapping round to a large number. 9223372036854775808 is one past the
    // largest i8, so ui8 cannot be read through a signed 64-bit value. Empty text is again 0 for
    // ui4 and an error for ui8.
    const IntCase cases[] = {
        {BV_T("ui1"), BV_T("255"), kPreserve, 0, 255, nullptr, false},
        {BV_T("ui1"), BV_T("256"), kPreserve, 0, 0, BV_T("ui1"), true},
        {BV_T("ui1"), BV_T("-1"), kPreserve, 0, 0, BV_T("ui4"), false},
        {BV_T("ui2"), BV_T("65535"), kPreserve, 0, 65535, nullptr, false},
        {BV_T("ui2"), BV_T("65536"), kPreserve, 0, 0, BV_T("ui2"), true},
        {BV_T("ui4"), BV_T("4294967295"), kPreserve, 0, 4294967295ULL, nullptr, false},
        {BV_T("ui4"), BV_T("4294967296"), kPreserve, 0, 0, BV_T("ui4"), true},
        {BV_T("ui4"), BV_T("-1"), kPreserve, 0, 0, BV_T("ui4"), false},
        {BV_T("ui4"), BV_T("-0"), kPreserve, 0, 0, nullptr, false},
        {BV_T("ui4"), BV_T("+7"), kPreserve, 0, 7, nullptr, false},
        {BV_T("ui4"), BV_T(""), kPreserve, 0, 0, nullptr, false},
        {BV_T("ui4"), BV_T("\t9\n"), kCollapse, 0, 9, nullptr, false},
        {BV_T("ui4"), BV_T("x"), kPreserve, 0, 0, BV_T("ui4"), false},
        {BV_T("ui8"), BV_T("18446744073709551615"), kPreserve, 0, 18446744073709551615ULL, nullptr, false},
        {BV_T("ui8"), BV_T("9223372036854775808"), kPreserve, 0, 9223372036854775808ULL, nullptr, false},
        {BV_T("ui8"), BV_T("18446744073709551616"), kPreserve, 0, 0, BV_T("ui8"), true},
        {BV_T("ui8"), BV_T("-1"), kPreserve, 0, 0, BV_T("ui8"), false},
        {BV_T("ui8"), BV_T("1 2"), kPreserve, 0, 0, BV_T("ui8"), false},
        {BV_T("ui8"), BV_T(""), kPreserve, 0, 0, BV_T("ui8"), false},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        if (c.error == nullptr) {
            EXPECT_EQ(ReadUnsignedCase(c.type, c.text, c.rule), c.uvalue);
        } else {
            const BvString expected = c.tooLarge ? TooLarge(c.text, c.error) : NotConverted(c.text, c.error);
            EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { ReadUnsignedCase(c.type, c.text, c.rule); }),
                      expected);
        }
    }
}

TEST(ConversionsIntegers, NarrowTypesShowTheCallersText) {
    // The range message of i1 shows the text as given, the i4 message the text after the rule.
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { C::i1FromString(BV_T(" 200 "), kCollapse); }),
              TooLarge(BV_T(" 200 "), BV_T("i1")));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { C::i1FromString(BV_T(" x "), kCollapse); }),
              NotConverted(BV_T("x"), BV_T("i4")));
}

TEST(ConversionsIntegers, Writers) {
    // One-byte values must be written as numbers, not as the character with that code.
    EXPECT_EQ(C::i1ToString(-128), BV_T("-128"));
    EXPECT_EQ(C::i2ToString(-32768), BV_T("-32768"));
    // The lowest value has no positive counterpart in its type, so a writer that first negated it
    // and then wrote the digits would overflow.
    EXPECT_EQ(C::i4ToString(INT32_MIN), BV_T("-2147483648"));
    EXPECT_EQ(C::i8ToString(INT64_MIN), BV_T("-9223372036854775808"));
    EXPECT_EQ(C::ui1ToString(255), BV_T("255"));
    EXPECT_EQ(C::ui2ToString(65535), BV_T("65535"));
    EXPECT_EQ(C::ui4ToString(4294967295u), BV_T("4294967295"));
    EXPECT_EQ(C::ui8ToString(18446744073709551615ULL), BV_T("18446744073709551615"));
    // Covers zero, both signs, a number beyond 32 bits and the upper limit.
    for (std::int64_t v : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::int64_t{123456789012}, INT64_MAX})
        EXPECT_EQ(C::i8FromString(C::i8ToString(v), kPreserve), v);
}

TEST(ConversionsReals, WritersAndReaders) {
    // The fewest digits that identify the value are written, so 0.1 does not become
    // 0.10000000000000001, while one third needs sixteen digits.
    EXPECT_EQ(C::r8ToString(0.1), BV_T("0.1"));
    EXPECT_EQ(C::r8ToString(1.0 / 3.0), BV_T("0.3333333333333333"));
    EXPECT_EQ(C::r8ToString(1e300), BV_T("1e+300"));
    EXPECT_EQ(C::r4ToString(1.5f), BV_T("1.5"));
    // The digits are chosen for a float. Widened to double first, the same value would need
    // 0.10000000149011612.
    EXPECT_EQ(C::r4ToString(0.1f), BV_T("0.1"));
    EXPECT_EQ(C::r4ToString(1.5f, BV_T("%.2f")), BV_T("1.50"));
    EXPECT_EQ(C::r8ToString(1.5, BV_T("%.3e")), BV_T("1.500e+00"));
    // Infinities and NaN use the XML Schema spellings INF, -INF and NaN, not the inf and nan of
    // printf.
    EXPECT_EQ(C::r8ToString(std::numeric_limits<double>::infinity()), BV_T("INF"));
    EXPECT_EQ(C::r8ToString(-std::numeric_limits<double>::infinity()), BV_T("-INF"));
    EXPECT_EQ(C::r8ToString(std::nan("")), BV_T("NaN"));
    EXPECT_EQ(C::r4ToString(-std::numeric_limits<float>::infinity()), BV_T("-INF"));

    // Empty text reads as 0 and a leading blank before the number is accepted, but a lone blank is
    // among the refused texts below.
    const struct {
        const BvChar* text;
        double value;
    } reads[] = {{BV_T("1.5"), 1.5}, {BV_T(" -2e3"), -2000.0}, {BV_T(""), 0.0}, {BV_T(".5"), 0.5}, {BV_T("1E-2"), 0.01}};
    for (const auto& r : reads) EXPECT_EQ(C::r8FromString(r.text, kPreserve), r.value);
    EXPECT_TRUE(std::isinf(C::r8FromString(BV_T("INF"), kPreserve)));
    EXPECT_TRUE(std::isinf(C::r8FromString(BV_T("-INF"), kPreserve)));
    EXPECT_TRUE(std::isnan(C::r8FromString(BV_T("NaN"), kPreserve)));
    EXPECT_EQ(C::r8FromString(BV_T(" 1.25 "), kCollapse), 1.25);
    EXPECT_EQ(C::r4FromString(BV_T("0.5"), kPreserve), 0.5f);
    // Beyond the float range: an infinity, not undefined behaviour.
    EXPECT_TRUE(std::isinf(C::r4FromString(BV_T("1e300"), kPreserve)));
    for (const BvChar* bad : {BV_T("1.5 "), BV_T("abc"), BV_T("1,5"), BV_T(" ")}) {
        EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { C::r8FromString(bad, kPreserve); }),
                  NotConverted(bad, BV_T("r8")));
        // The message for a refused r4 names r8 too, just as for the r8 reader above.
        EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { C::r4FromString(bad, kPreserve); }),
                  NotConverted(bad, BV_T("r8")));
    }
    // Allows a relative error of 1e-15; the next test asks for the very same bits.
    for (double v : {0.1, 1.0 / 3.0, -1234.5678, 6.02214076e23})
        EXPECT_NEAR(C::r8FromString(C::r8ToString(v), kPreserve), v, std::fabs(v) * 1e-15);
}

// Random bit patterns (every finite one is a value) must read back to the same bits.
TEST(ConversionsReals, ShortestTextReadsBackToTheSameBits) {
    // The seed is fixed, so each run tests the same bit patterns and a failure can be repeated.
    std::mt19937_64 random(20261231);
    int doubles = 0, floats = 0;
    while (doubles < 20000) {
        const std::uint64_t bits = random();
        double v;
        // memcpy moves the bits into the double without the undefined behaviour of reading them
        // through a cast pointer.
        std::memcpy(&v, &bits, sizeof v);
        // Infinities and NaN patterns are passed over before counting, so 20000 finite values are
        // really tested.
        if (!std::isfinite(v)) continue;
        ++doubles;
        const double back = C::r8FromString(C::r8ToString(v), kPreserve);
        // Compares bytes because == would treat 0 and -0 as equal. ASSERT ends the test at the
        // first mismatch and so avoids thousands of reports.
        ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << testing::PrintToString(C::r8ToString(v));
    }
    while (floats < 20000) {
        // The cast keeps the low 32 bits of the random number, which is one float pattern.
        const auto bits = static_cast<std::uint32_t>(random());
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        ++floats;
        const float back = C::r4FromString(C::r4ToString(v), kPreserve);
        ASSERT_EQ(std::memcmp(&back, &v, sizeof v), 0) << testing::PrintToString(C::r4ToString(v));
    }
    // Values that 16 and 7 significant digits could not hold, and the shortest forms.
    const struct {
        double value;
        const BvChar* text;
    } doubleCases[] = {{0.1 + 0.2, BV_T("0.30000000000000004")}, {5e-324, BV_T("5e-324")},
                       {1.7976931348623157e308, BV_T("1.7976931348623157e+308")}, {-0.0, BV_T("-0")},
                       {100.0, BV_T("100")}, {1e21, BV_T("1e+21")}, {1e15, BV_T("1000000000000000")},
                       {1e16, BV_T("1e+16")}, {0.0001, BV_T("0.0001")}, {1.5e-5, BV_T("1.5e-05")}};
    // 0.1 + 0.2 needs 17 digits to differ from 0.3. The rows also fix where the notation changes:
    // 1e15 is written out in full and 1e16 with an exponent, 0.0001 in full and 1.5e-5 with an
    // exponent of at least two digits. The sign of -0 is kept.
    for (const auto& c : doubleCases) EXPECT_EQ(C::r8ToString(c.value), c.text);
    const struct {
        float value;
        const BvChar* text;
    } floatCases[] = {{16777217.0f, BV_T("1.6777216e+07")}, {1234567.0f, BV_T("1234567")}, {3.4028235e38f, BV_T("3.4028235e+38")},
                      {1e-45f, BV_T("1e-45")}, {0.3f, BV_T("0.3")}, {1.0000001f, BV_T("1.0000001")}};
    // 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 before
    // it is written. Its eight digits come out with an exponent, while the seven of 1234567 stay
    // plain.
    for (const auto& c : floatCases) EXPECT_EQ(C::r4ToString(c.value), c.text);
}

// A caller's format gets one double: only one e, f, g or a conversion may read it.
TEST(ConversionsReals, CallerFormatsHoldOneRealConversion) {
    // Flags, width, precision and surrounding text are accepted, and %% stands for a percent sign.
    // In [%+08.3F] 100%% the width of 8 counts the sign and the point, which gives +002.500.
    const struct {
        const BvChar* format;
        const BvChar* text;
    } good[] = {{BV_T("%.2f"), BV_T("2.50")}, {BV_T("%e"), BV_T("2.500000e+00")}, {BV_T("%G"), BV_T("2.5")},
                {BV_T("%a"), BV_T("0x1.4p+1")}, {BV_T("[%+08.3F] 100%%"), BV_T("[+002.500] 100%")},
                {BV_T("%-6g|"), BV_T("2.5   |")}, {BV_T("%#.0f"), BV_T("2.")}};
    for (const auto& g : good) {
        // 2.5 is exact as float and as double, so one expected text serves both writers.
        EXPECT_EQ(C::r8ToString(2.5, g.format), g.text);
        EXPECT_EQ(C::r4ToString(2.5f, g.format), g.text);
    }
    // printf with a conversion that does not match its argument is undefined: %s and %n would take
    // the double for a pointer, * and a second %f would read arguments that were not passed, and
    // %Lf expects a long double. Formats with no conversion, an unfinished one or a huge width or
    // precision are refused as well, with the whole format in the message.
    for (const BvChar* bad : {BV_T("%n"), BV_T("%s"), BV_T("%d"), BV_T("%x"), BV_T("%p"), BV_T("%c"), BV_T("%f %f"),
                              BV_T("%*f"), BV_T("%.*f"), BV_T("%Lf"), BV_T("%lf"), BV_T("no conversion"), BV_T(""),
                              BV_T("%"), BV_T("%99999f"), BV_T("%.99999f"), BV_T("%f%")}) {
        const BvString expected = BV_T("Invalid format for a floating point value [") + BvString(bad) + BV_T("]");
        EXPECT_EQ(MessageOf<CBvInvalidParamException>([&] { C::r8ToString(1.0, bad); }), expected);
        EXPECT_EQ(MessageOf<CBvInvalidParamException>([&] { C::r4ToString(1.0f, bad); }), expected);
    }
}

TEST(ConversionsReals, IndependentOfTheUsersLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = previous != nullptr ? previous : "C";
    // German writes the decimal point as a comma, so code that followed the locale would write 1,5
    // and stop reading 1.5 at the point. When the locale is not installed, setlocale changes
    // nothing, and skipping here leaves nothing to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
    EXPECT_EQ(C::r8ToString(1.5), BV_T("1.5"));
    EXPECT_EQ(C::r8FromString(BV_T("1.5"), kPreserve), 1.5);
    // The locale belongs to the whole process, so later tests would run under the German one
    // without this. EXPECT does not end a test, so the line is reached even when a check above
    // fails.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ConversionsText, CharStringBoolean) {
    EXPECT_EQ(C::charToString('a'), BV_T("a"));
    // A zero character gives empty text. This does not work the other way round: charFromString
    // refuses empty text below.
    EXPECT_EQ(C::charToString(0), BV_T(""));
    EXPECT_EQ(C::charFromString(BV_T("x"), kPreserve), 'x');
    EXPECT_EQ(C::charFromString(BV_T(" x "), kCollapse), 'x');
    // " x " was accepted above under kCollapse; here the blanks stay, and three characters are too
    // many.
    for (const BvChar* bad : {BV_T(""), BV_T("ab"), BV_T(" x ")})
        EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { C::charFromString(bad, kPreserve); }),
                  BV_T("The value [") + BvString(bad) +
                      BV_T("] can not be a char as it is either empty of greater than 1 char long"));

    EXPECT_EQ(C::stringToString(BV_T("a b")), BV_T("a b"));
    EXPECT_EQ(C::stringFromString(BV_T(" a \t b "), kCollapse), BV_T("a b"));

    EXPECT_EQ(C::booleanToString(true), BV_T("true"));
    EXPECT_EQ(C::booleanToString(false), BV_T("false"));
    // Upper and mixed case are read too, although writing always gives lower case.
    const struct {
        const BvChar* text;
        bool value;
    } bools[] = {{BV_T("true"), true}, {BV_T("TRUE"), true}, {BV_T("1"), true},
                 {BV_T("false"), false}, {BV_T("False"), false}, {BV_T("0"), false}};
    for (const auto& b : bools) EXPECT_EQ(C::booleanFromString(b.text, kPreserve), b.value);
    EXPECT_TRUE(C::booleanFromString(BV_T(" true "), kCollapse));
    // 01 is refused, so the digits are matched as whole texts and not as numbers. " true " fails
    // only because kPreserve keeps its blanks.
    for (const BvChar* bad : {BV_T("yes"), BV_T(""), BV_T("01"), BV_T("truex"), BV_T(" true ")})
        EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { C::booleanFromString(bad, kPreserve); }),
                  BV_T("A Boolean Value read from an XML document was invalid [") + BvString(bad) +
                      BV_T("]. Valid values are 'true', 'false', '1', or '0'"));
}

TEST(ConversionsDates, WritersAndReaders) {
    // Month and day carry the leading dashes of the XML Schema forms, and a year is padded to four
    // digits, so 5 becomes 0005.
    EXPECT_EQ(C::monthToString(5), BV_T("--05"));
    EXPECT_EQ(C::dayToString(7), BV_T("---07"));
    EXPECT_EQ(C::yearToString(2001), BV_T("2001"));
    EXPECT_EQ(C::yearToString(5), BV_T("0005"));
    EXPECT_EQ(C::yearFromString(BV_T("2001"), kPreserve), 2001);
    EXPECT_EQ(C::monthFromString(BV_T("--05"), kPreserve), 5);
    EXPECT_EQ(C::dayFromString(BV_T(" ---31 "), kCollapse), 31);
    // --05 is a good date text of another kind, so parsing succeeds and only asking for the year
    // fails, with an invalid state. --13 below already fails in parsing, with an invalid value.
    EXPECT_EQ(MessageOf<CBvInvalidStateException>([] { C::yearFromString(BV_T("--05"), kPreserve); }),
              BV_T("Failed to GetYear. Invalid Date Type: gMonth."));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([] { C::monthFromString(BV_T("--13"), kPreserve); }),
              BV_T("Invalid Month [13] (1 <= month <= 12)"));

    EXPECT_EQ(C::yearMonthFromString(BV_T("2001-05"), kPreserve).GetType(), DTType::gYearMonth);
    // The reader does not insist on its own kind: a full date is accepted and stays a date.
    // datetimeFromString is stricter and refuses a text without a time, as checked below.
    EXPECT_EQ(C::yearMonthFromString(BV_T("2001-05-17"), kPreserve).GetType(), DTType::date);
    EXPECT_EQ(C::monthDayFromString(BV_T("--05-17"), kPreserve).GetType(), DTType::gMonthDay);
    EXPECT_EQ(C::dateFromString(BV_T("\n2001-05-17Z "), kCollapse).ToString(), BV_T("2001-05-17Z"));
    EXPECT_EQ(C::datetimeFromString(BV_T("2001-05-17T10:00:00"), kPreserve).GetType(), DTType::dateTime);
    EXPECT_EQ(C::timeFromString(BV_T("10:00:00.25"), kPreserve).ToString(), BV_T("10:00:00.25"));
    EXPECT_THROW(C::datetimeFromString(BV_T("2001-05-17"), kPreserve), CBvInvalidValueException);

    // The offset must come back as given, not converted to UTC.
    const CDateTime dt(BV_T("2001-05-17T10:00:00-05:00"));
    EXPECT_EQ(C::datetimeToString(dt), BV_T("2001-05-17T10:00:00-05:00"));
    EXPECT_EQ(C::dateToString(CDateTime(2001, 5, 17)), BV_T("2001-05-17"));
    EXPECT_EQ(C::durationToString(C::durationFromString(BV_T(" P1D "), kCollapse)), BV_T("P1D"));
    // The same text as in the line above, refused when its blanks are kept.
    EXPECT_THROW(C::durationFromString(BV_T(" P1D "), kPreserve), CBvInvalidValueException);
}

TEST(ConversionsOther, BinaryDecimalInteger) {
    CBinaryData bytes = C::hexBinaryFromString(BV_T(" 0fA0 "), kCollapse);
    EXPECT_EQ(bytes.GetLength(), 2u);
    EXPECT_EQ(C::hexBinaryToString(bytes), BV_T("0FA0"));
    // The bytes 0F A0 are 00001111 10100000. Filled up to 18 bits and cut into sixes they are
    // 000011 111010 000000, or 3, 58 and 0, which base64 writes as D, 6 and A; one = pads the
    // group to four.
    EXPECT_EQ(C::base64BinaryToString(bytes), BV_T("D6A="));
    EXPECT_EQ(C::base64BinaryFromString(BV_T("D6A="), kPreserve), bytes);
    EXPECT_THROW(C::hexBinaryFromString(BV_T("0g"), kPreserve), CBvException);

    const CDecimal d = C::decimalFromString(BV_T(" 1.25 "), kCollapse);
    // Compared with CDecimal's own output, so this checks that the call is passed on, not how
    // decimals are written. The later calls give the number of places as text.
    EXPECT_EQ(C::decimalToString(d), d.ToString());
    EXPECT_EQ(C::decimalToString(d, BV_T("1")), d.ToString(1));
    EXPECT_EQ(C::decimalToString(d, BV_T("2")), d.ToString(2));
    // Counts far past any precision are refused as negative ones are, not overflowed.
    for (const BvChar* count : {BV_T("2147483647"), BV_T("2147483646"), BV_T("99999999999"), BV_T("-1"),
                                BV_T("-2147483648")})
        EXPECT_EQ(MessageOf<CBvInvalidParamException>([&] { C::decimalToString(d, count); })
                      .rfind(BV_T("Invalid number of decimal places ["), 0),
                  0u)
            << testing::PrintToString(BvString(count));
    // Thirty digits are beyond any 64-bit type, so a detour through one would change the number.
    const CBigInteger big = C::integerFromString(BV_T("123456789012345678901234567890"), kPreserve);
    EXPECT_EQ(C::integerToString(big), BV_T("123456789012345678901234567890"));
}

// Only XML Schema's lexical space is read: what the C library's readers also take (hex
// numbers, other spellings of infinity and NaN) is refused with the value, and an integer
// with a fraction or an exponent is not silently cut to its whole part.
TEST(ConversionsLexical, RealsAndIntegersAcceptExactlyTheXmlSchemaForms) {
    // +INF is refused although INF and -INF are read. The others include numbers with a part
    // missing: 1e and 1.5e+ have no exponent digits, e5 and . have none in front.
    for (const BvChar* bad : {BV_T("0x1p3"), BV_T("0x10"), BV_T("inf"), BV_T("infinity"), BV_T("Infinity"),
                              BV_T("nan"), BV_T("NAN"), BV_T("+INF"), BV_T("1e"), BV_T("e5"), BV_T("."),
                              BV_T("1.5e+"), BV_T("- 1"), BV_T("--1")}) {
        EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { C::r8FromString(bad, kPreserve); }),
                  NotConverted(bad, BV_T("r8")));
        EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { C::r4FromString(bad, kPreserve); }),
                  NotConverted(bad, BV_T("r8")));
    }
    // Digits may be missing on one side of the point but not on both: 1. and +.5 pass while a lone
    // point fails above. Only acceptance is checked here, not the value.
    for (const BvChar* good : {BV_T("1."), BV_T("+.5"), BV_T("-0"), BV_T("12E+3"), BV_T("1e-0")})
        EXPECT_NO_THROW(C::r8FromString(good, kPreserve)) << testing::PrintToString(BvString(good));
    // The largest float reads back as itself, not as an infinity.
    const float max = std::numeric_limits<float>::max();
    // The shortest text for the largest float, 3.4028235e+38, is as a decimal slightly above that
    // float. A range check made on the unrounded number would therefore turn it into an infinity.
    EXPECT_EQ(C::r4FromString(C::r4ToString(max), kPreserve), max) << testing::PrintToString(C::r4ToString(max));
    EXPECT_EQ(C::r4FromString(C::r4ToString(-max), kPreserve), -max);
    EXPECT_EQ(C::r4FromString(BV_T("3.4028235e38"), kPreserve), max);

    // 2. and 1E0 stand for whole numbers but are refused for their form. Only the bracketed text
    // is looked for in the message, so the wording around it is left open.
    for (const BvChar* bad : {BV_T("1.5"), BV_T("1e3"), BV_T("2."), BV_T("1E0")})
        EXPECT_NE(MessageOf<CBvInvalidValueException>([&] { C::integerFromString(bad, kPreserve); })
                      .find(BvString(BV_T("[")) + bad + BV_T("]")),
                  BvString::npos)
            << testing::PrintToString(BvString(bad));
    // The blanks go and the sign stays.
    EXPECT_EQ(C::integerToString(C::integerFromString(BV_T(" -42 "), kCollapse)), BV_T("-42"));
}

}  // namespace
}  // namespace BvXmlLib5
