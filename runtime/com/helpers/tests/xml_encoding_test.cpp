/*
 * Checks CXmlEncoding in two areas: turning text into UTF-8 or UTF-16 byte arrays, and turning
 * numbers into text and back. The number tests run once per locale in the list at the end, with
 * the fixture switching LC_NUMERIC before a test and restoring it after. Their expected texts are
 * the same for all locales, so a dependence on the decimal comma would fail the tests. Round trips
 * are compared bit by bit.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "runtime/com/helpers/tests/help_test_util.h"
#include "runtime/com/helpers/xml_encoding.h"

namespace BvXmlComHelp5 {
namespace {

using namespace testing;

bv::com::ByteArray Bytes(const std::string& s) { return bv::com::ByteArray(s.begin(), s.end()); }

TEST(XmlEncoding, TextToBytes) {
    auto enc = bv::com::MakePtr<CXmlEncoding>();
    const Variant v{bv::com::Ptr<bv::com::Object>(enc)};
    struct Case {
        std::string text, utf8, utf16;
    };
    // The UTF-16 texts carry explicit lengths because they contain zero bytes. They are low byte
    // first and have no byte order mark.
    const Case cases[] = {
        {"\xC3\xA9", "\xC3\xA9", std::string("\xE9\x00", 2)},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", std::string("\x3D\xD8\x00\xDE", 4)},
        {"", "", ""},
        {"ab", "ab", std::string("a\0b\0", 4)},
        // Malformed UTF-8 (only C++ callers can pass it) becomes U+FFFD.
        {"a\xFF", "a\xEF\xBF\xBD", std::string("a\0\xFD\xFF", 4)},
    };
    for (const Case& c : cases) {
        Variant u8 = Call(v, "UnicodeToUtf8", {c.text});
        // Even empty text must come back as a one-dimensional byte array with lower bound 0, not
        // as an empty Variant.
        ASSERT_EQ(u8.vt(), bv::com::VT_ARRAY | bv::com::VT_UI1);
        EXPECT_EQ(u8.ArrayDims(), 1);
        EXPECT_EQ(u8.LBound(1), 0);
        EXPECT_EQ(u8.bytesVal(), Bytes(c.utf8)) << c.text;
        Variant u16 = Call(v, "UnicodeToUnicode", {c.text});
        EXPECT_EQ(u16.bytesVal(), Bytes(c.utf16)) << c.text;
    }
}

// Number text is the same under any process locale: run the table under a comma-decimal
// LC_NUMERIC too where one is installed.
class NumberText : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The name is copied into a string because a later setlocale call may overwrite the
        // returned buffer. It is saved before a possible skip, so TearDown has a valid name to
        // restore.
        previous_ = std::setlocale(LC_NUMERIC, nullptr);
        if (std::strcmp(GetParam(), "C") != 0 && !std::setlocale(LC_NUMERIC, GetParam()))
            GTEST_SKIP() << GetParam() << " is not installed";
    }
    void TearDown() override { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    std::string previous_;
    CXmlEncoding enc_;
};

TEST_P(NumberText, ShortestTextThatReadsBack) {
    const struct {
        double d;
        const char* text;
    } doubles[] = {
        {0.1, "0.1"},   {1.0, "1"},        {-2.5, "-2.5"},  {1e21, "1e+21"},  {1.0 / 3, "0.3333333333333333"},
        {1e-7, "1e-07"}, {123456789012345678.0, "123456789012345680"}, {0.0, "0"},
        {std::numeric_limits<double>::infinity(), "INF"}, {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::nan(""), "NaN"},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(enc_.DoubleToString(c.d), c.text);
        // An empty format means no override and must give the same text as the plain method.
        EXPECT_EQ(enc_.DoubleToStringEx(c.d, ""), c.text);
    }
    EXPECT_EQ(enc_.FloatToString(0.1f), "0.1");
    EXPECT_EQ(enc_.FloatToString(16777216.0f), "16777216");
    EXPECT_EQ(enc_.FloatToString(std::numeric_limits<float>::infinity()), "INF");
    EXPECT_EQ(enc_.FloatToStringEx(0.3f, ""), enc_.FloatToString(0.3f));
    EXPECT_TRUE(std::isnan(enc_.StringToDouble("NaN")));
    EXPECT_EQ(enc_.StringToDouble("INF"), HUGE_VAL);
    EXPECT_EQ(enc_.StringToDouble("-INF"), -HUGE_VAL);
    EXPECT_EQ(enc_.StringToFloat("-INF"), -HUGE_VALF);

    // A fixed seed repeats the same values in each run. Random bit patterns reach subnormals, huge
    // values and both signs, which evenly spread numbers would rarely do.
    std::mt19937_64 random(38);
    for (int i = 0; i < 20000; ++i) {
        uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        // The text "NaN" does not carry the sign or payload bits, so a NaN cannot be expected to
        // return bit for bit.
        if (std::isnan(d)) continue;
        const double back = enc_.StringToDouble(enc_.DoubleToString(d));
        // Comparing memory instead of using == also tells -0 from 0.
        EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << enc_.DoubleToString(d);
        uint32_t fbits = static_cast<uint32_t>(bits >> 17);
        float f;
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isnan(f)) continue;
        const float fback = enc_.StringToFloat(enc_.FloatToString(f));
        EXPECT_EQ(std::memcmp(&fback, &f, sizeof f), 0) << enc_.FloatToString(f);
    }
}

TEST_P(NumberText, ReadingStopsWhereTheNumberEnds) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1,5", 1},   {"  -2.5e3xyz", -2500}, {"+7", 7}, {"abc", 0}, {"", 0}, {".5", 0.5}, {"1e", 1},
        {"--1", 0},   {"1e400", HUGE_VAL},    {"-1e400", -HUGE_VAL},  {"1e-400", 0}, {"0.5e400", HUGE_VAL},
    };
    // Text without a leading number gives 0, and "1e" gives 1 because an exponent without digits
    // is not part of the number. Overflow gives an infinity of the right sign, and underflow gives
    // 0.
    for (const auto& c : cases) EXPECT_EQ(enc_.StringToDouble(c.text), c.value) << c.text;
    // Read as a float directly: narrowing the double would round twice.
    EXPECT_EQ(enc_.StringToFloat("1.00000005960464477550"), 1.0000001f);
    EXPECT_EQ(enc_.StringToFloat("1,5"), 1.0f);
    EXPECT_EQ(enc_.StringToFloat("1e40"), HUGE_VALF);
}

TEST_P(NumberText, FormatOverrides) {
    // An accepted format has exactly one a, e, f or g conversion in either case, optionally with
    // flags, width and precision. Other text and %% may stand around it.
    const struct {
        const char* format;
        const char* text;
    } good[] = {
        {"%.3f", "3.142"}, {"%e", "3.141590e+00"}, {"%G", "3.14159"}, {"%+08.2f", "+0003.14"}, {"v=%g%%", "v=3.14159%"},
        {"%a", "0x1.921f9f01b866ep+1"}, {"%#.0f", "3."}, {"%-6.1f|", "3.1   |"},
    };
    for (const auto& c : good) EXPECT_EQ(enc_.DoubleToStringEx(3.14159, c.format), c.text) << c.format;
    EXPECT_EQ(enc_.FloatToStringEx(0.5f, "%.2f"), "0.50");

    // Refused are formats with no conversion or two, other conversion types, length modifiers, and
    // a * that would need a further argument. "%%" alone prints a percent sign but takes no
    // number.
    for (const char* bad : {"%s", "%d", "x", "%f %f", "%*f", "%lf", "%n", "%.3", "%%", "%Lf", "%.*f"}) {
        bv::com::ComError e = ErrorOf([&] { enc_.DoubleToStringEx(1.0, bad); });
        EXPECT_EQ(e.number(), bv::com::E_FAIL) << bad;
        EXPECT_EQ(e.source(), "BvXmlComHelp5.XmlEncoding.1");
        EXPECT_EQ(e.description(), std::string("Failed to format the number, invalid format override [") + bad + "]");
        EXPECT_EQ(ErrorOf([&] { enc_.FloatToStringEx(1.0f, bad); }).number(), bv::com::E_FAIL);
    }
    // A wide field is written whole.
    EXPECT_EQ(enc_.DoubleToStringEx(1.0, "%300.1f").size(), 300u);
}

// Each NumberText test runs three times; where a locale is not installed, its run is skipped and
// not failed.
INSTANTIATE_TEST_SUITE_P(Locales, NumberText, ::testing::Values("C", "de_DE.UTF-8", "fr_FR.UTF-8"));

}  // namespace
}  // namespace BvXmlComHelp5
