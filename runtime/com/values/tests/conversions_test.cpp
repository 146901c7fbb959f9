/*
 * Runs the conversions between XML text and Variants, many of them through Conv(), which wraps the
 * shared ConversionsCls so that calls go by member name. Tables give a text and either its value
 * or its error in ErrorText's number|source|description form. The last test sends texts through
 * FromStringByType and back through ToString, so the two must agree on what each type number
 * means.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "platform/com/conversions.h"
#include "runtime/com/helpers/decimal.h"
#include "runtime/com/values/conversions.h"
#include "runtime/com/values/tests/values_test_util.h"

namespace BvXmlComLib5 {
namespace {

using namespace testing;

Variant Conv() { return Variant(bv::com::Ptr<bv::com::Object>(SharedConversionsPtr())); }
Variant S(const std::string& s) { return Variant(s); }
Variant R(WhitespaceRule r) { return Variant(int32_t{r}); }

TEST(Conversions, SharedPerThread) {
    EXPECT_EQ(&SharedConversions(), &SharedConversions());
    EXPECT_EQ(&SharedWhitespaceUtils(), &SharedWhitespaceUtils());
    // The other thread's address is only compared, not followed, once that thread has ended. This
    // thread's instance already exists by then, so the addresses can't coincide by reuse.
    const ConversionsCls* other = nullptr;
    std::thread([&] { other = &SharedConversions(); }).join();
    EXPECT_NE(other, &SharedConversions());
}

TEST(Conversions, Booleans) {
    struct Case {
        const char* text;
        WhitespaceRule rule;
        bool value;
    };
    // Letter case is ignored. The whitespace rule is applied before the text is matched, so " 1 "
    // is true under Collapse and refused under Preserve below.
    const Case cases[] = {{"TRUE", WhitespaceRule_Collapse, true},  {"False", WhitespaceRule_Preserve, false},
                          {" 1 ", WhitespaceRule_Collapse, true},   {"0", WhitespaceRule_Replace, false},
                          {"true", WhitespaceRule_Preserve, true}};
    for (const Case& c : cases)
        EXPECT_EQ(bv::com::CBool(Call(Conv(), "booleanFromString", {S(c.text), R(c.rule)})), c.value) << c.text;
    // The message quotes the text as it was passed, leading blank included, not the collapsed
    // form.
    EXPECT_EQ(ErrorText([] { Call(Conv(), "booleanFromString", {S(" yes"), R(WhitespaceRule_Collapse)}); }),
              "108|booleanFromString|A Boolean Value read from an XML document was invalid [ yes]. Valid values are "
              "'true', 'false', '1', or '0'");
    EXPECT_EQ(ErrorText([] { Call(Conv(), "booleanFromString", {S(" 1 "), R(WhitespaceRule_Preserve)}); }).substr(0, 4),
              "108|");
    EXPECT_EQ(bv::com::CStr(Call(Conv(), "booleanToString", {Variant(true)})), "true");
    EXPECT_EQ(bv::com::CStr(Call(Conv(), "booleanToString", {Variant(int32_t{0})})), "false");
}

TEST(Conversions, Integers) {
    struct Case {
        const char* member;
        const char* text;
        int32_t value;
        const char* error;
    };
    // Halves go to the even neighbour (2.5 to 2, 3.5 to 4), and grouping commas, exponents, &H and
    // &O are read: &O17 is 8 + 7 = 15. ui4 and ui8 accept negative numbers, while i8 ends at the
    // signed 32-bit range, so 2147483648 raises 6 and not the range error 109 of the small types.
    const Case cases[] = {
        {"i1FromString", "128", 0, "109|i1FromString|The value [128] is to large to fit in a i1"},
        {"i1FromString", "  -128  ", -128, ""},
        {"i1FromString", "2.5", 2, ""},
        {"i1FromString", "3.5", 4, ""},
        {"i1FromString", " -129", 0, "109|i1FromString|The value [ -129] is to large to fit in a i1"},
        {"i2FromString", "32768", 0, "109|i2FromString|The value [32768] is to large to fit in a i2"},
        {"i2FromString", "-32768", -32768, ""},
        {"ui1FromString", "-1", 0, "109|ui1FromString|The value [-1] is to large to fit in a ui1"},
        {"ui1FromString", "255", 255, ""},
        {"ui2FromString", "65535", 65535, ""},
        {"ui2FromString", "65536", 0, "109|ui2FromString|The value [65536] is to large to fit in a ui2"},
        {"ui4FromString", "-1", -1, ""},
        {"ui8FromString", "-2147483648", -2147483647 - 1, ""},
        {"i8FromString", "2147483648", 0, "6||Overflow"},
        {"i4FromString", "1,000", 1000, ""},
        {"i4FromString", "&HFF", 255, ""},
        {"i4FromString", "&O17", 15, ""},
        {"i4FromString", "1E3", 1000, ""},
        {"i4FromString", "abc", 0, "13||Type mismatch"},
        {"i4FromString", "", 0, "13||Type mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.text);
        Variant r;
        std::string e = ErrorText([&] { r = Call(Conv(), c.member, {S(c.text), R(WhitespaceRule_Collapse)}); });
        EXPECT_EQ(e, c.error);
        // After an error r is still Empty, so there is a value to compare only when no error came.
        if (e.empty()) {
            EXPECT_EQ(bv::com::CLng(r), c.value);
        }
    }
    // The Variant type is part of the result: an i1 arrives as VT_I2, a ui1 as VT_UI1.
    EXPECT_EQ(Call(Conv(), "i1FromString", {S("5"), R(WhitespaceRule_Collapse)}).vt(), bv::com::VT_I2);
    EXPECT_EQ(Call(Conv(), "ui1FromString", {S("5"), R(WhitespaceRule_Collapse)}).vt(), bv::com::VT_UI1);
    EXPECT_EQ(bv::com::CStr(Call(Conv(), "i4ToString", {Variant(-42)})), "-42");
}

TEST(Conversions, FloatsReadXmlSchemaTextOnly) {
    struct Case {
        const char* text;
        double value;
        bool ok;
    };
    // Stricter than the integer members: no grouping comma, no hexadecimal, and infinity only as
    // INF in upper case. Digits may be missing on one side of the point, as in .5 and 5.
    const Case cases[] = {
        {"1.5", 1.5, true},   {" -1E3 ", -1000, true}, {".5", 0.5, true},  {"5.", 5, true},
        {"INF", INFINITY, true}, {"-INF", -INFINITY, true}, {"12abc", 0, false}, {"abc", 0, false},
        {"", 0, false},       {"1e", 0, false},        {"inf", 0, false}, {"0x10", 0, false},
        {"1,5", 0, false},    {"+2.5e-1", 0.25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Variant r;
        std::string e = ErrorText([&] { r = Call(Conv(), "r8FromString", {S(c.text), R(WhitespaceRule_Collapse)}); });
        EXPECT_EQ(e, c.ok ? "" : "13||Type mismatch");
        if (c.ok) {
            EXPECT_EQ(bv::com::CDbl(r), c.value);
        }
        // r4 has to accept and refuse the same texts, so its error is compared with the one r8
        // gave.
        EXPECT_EQ(ErrorText([&] { Call(Conv(), "r4FromString", {S(c.text), R(WhitespaceRule_Collapse)}); }), e);
    }
    // NaN is unequal to itself, so it can't stand in the table, which compares with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(SharedConversions().r8FromString("NaN", WhitespaceRule_Collapse)));
    EXPECT_EQ(bv::com::CStr(Call(Conv(), "r8ToString", {Variant(0.1)})), "0.1");
    EXPECT_EQ(bv::com::CStr(Call(Conv(), "r8ToString", {Variant(0.1), S("%.3f")})), "0.100");
    // The float is printed with the digits a float needs; widened to double first, 0.1f would show
    // as 0.10000000149 and more.
    EXPECT_EQ(bv::com::CStr(Call(Conv(), "r4ToString", {Variant(0.1f)})), "0.1");
}

TEST(Conversions, WhitespaceRulesAndStrings) {
    Variant w = Variant(bv::com::Ptr<bv::com::Object>(SharedWhitespaceUtilsPtr()));
    // Collapse trims both ends and folds each run of blanks and tabs to one blank; Replace turns
    // the tab into a blank and removes nothing; Preserve leaves the text as it is.
    EXPECT_EQ(bv::com::CStr(Call(w, "ApplyRule", {R(WhitespaceRule_Collapse), S("  a \t b  ")})), "a b");
    EXPECT_EQ(bv::com::CStr(Call(w, "ApplyRule", {R(WhitespaceRule_Replace), S("a\tb")})), "a b");
    EXPECT_EQ(bv::com::CStr(Call(w, "ApplyRule", {R(WhitespaceRule_Preserve), S(" a ")})), " a ");
    EXPECT_EQ(ErrorText([&] { Call(w, "ApplyRule", {Variant(3), S("a")}); }),
              "1|WhitespaceUtilsCls.ApplyRule|Unknown WhitespaceRule 3");
    EXPECT_EQ(bv::com::CStr(Call(Conv(), "charFromString", {S(" x "), R(WhitespaceRule_Collapse)})), "x");
    EXPECT_EQ(bv::com::CStr(Call(Conv(), "stringFromString", {S(" x  y "), R(WhitespaceRule_Collapse)})), "x y");
    EXPECT_EQ(ErrorText([] { Call(Conv(), "ToString", {Variant(26), Variant(1)}); }),
              "132|BvXmlComLib5|unknown conversion type [26]");
    Variant out;
    // FromStringByType reports an unknown type as 133, ToString as 132.
    EXPECT_EQ(ErrorText([&] { SharedConversions().FromStringByType(static_cast<XmlDataType>(-1), "1",
                                                                   WhitespaceRule_Collapse, out); }),
              "133|BvXmlComLib5|unknown conversion type [-1]");
}

TEST(Conversions, CanonicalTextsComeBackThroughEveryType) {
    struct Case {
        XmlDataType type;
        const char* text;
    };
    // The texts are already in the form ToString writes, since the comparison is exact. i8 stops
    // at the 32-bit maximum, and the 30-digit integer shows that type_integer isn't squeezed
    // through a 64-bit or floating type.
    const Case cases[] = {
        {type_hexBinary, "0FA0"},
        {type_base64Binary, "YWJj"},
        {type_i1, "-128"},
        {type_i2, "32767"},
        {type_i4, "-2147483648"},
        {type_i8, "2147483647"},
        {type_ui1, "255"},
        {type_ui2, "65535"},
        {type_ui4, "4"},
        {type_ui8, "0"},
        {type_r4, "1.5"},
        {type_r8, "-0.001"},
        {type_r8, "INF"},
        {type_duration, "-P1Y2M3DT4H5M6.789S"},
        {type_yearMonth, "2001-05Z"},
        {type_monthDay, "--02-29"},
        {type_year, "-0044"},
        {type_month, "--12"},
        {type_day, "---31+14:00"},
        {type_date, "2001-10-26-00:30"},
        {type_datetime, "2001-10-26T21:32:52.12679Z"},
        {type_time, "00:00:00.000000001"},
        {type_char, "x"},
        {type_string, "a b"},
        {type_boolean, "true"},
        {type_boolean, "false"},
        {type_decimal, "-12.345"},
        {type_integer, "123456789012345678901234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Variant v;
        SharedConversions().FromStringByType(c.type, c.text, WhitespaceRule_Collapse, v);
        EXPECT_EQ(bv::com::CStr(Call(Conv(), "ToString", {Variant(int32_t{c.type}), v})), c.text);
    }
    // The override reaches decimals.
    auto d = SharedConversions().decimalFromString("1.5", WhitespaceRule_Collapse);
    // Here the format "3" is a number of decimals, so 1.5 gains two zeros.
    EXPECT_EQ(SharedConversions().ToString(type_decimal, Variant(bv::com::Ptr<bv::com::Object>(d)), "3"), "1.500");
    // A date member does not check the kind: the object's own kind decides.
    auto y = SharedConversions().dateFromString("2001", WhitespaceRule_Collapse);
    EXPECT_EQ(y->dateType(), DTType_gYear);
    EXPECT_EQ(SharedConversions().timeToString(y), "2001");
    EXPECT_EQ(ErrorText([] { Call(Conv(), "ToString", {Variant(int32_t{type_date}), Variant(5)}); }).substr(0, 3), "13|");
}

}  // namespace
}  // namespace BvXmlComLib5
