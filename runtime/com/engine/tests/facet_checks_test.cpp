// The facet checks: each kind of check, the first broken bound deciding, messages and
// sources, char checked as a string, and 32-bit lengths.
#include <gtest/gtest.h>

#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/tests/dom_fixture.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/helpers/big_integer.h"
#include "runtime/com/helpers/decimal.h"
#include "runtime/com/values/conversions.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using testing::Helper;

// Runs values through the facet checker and compares the error it raises with an expected one.
// Value parses text into a Variant of the wanted type, Bounds and Lengths fill a facet record, and
// a Row ties these to the expected number, source and description. The table test sends its rows
// through Helper().CheckRestriction inside ErrorOf, which turns a raised error into an object
// whose number is 0 when nothing was raised. Two smaller tests cover the text used for a date in a
// message and a check called by its name with positional arguments.
Variant Value(XmlDataType type, const std::string& text) {
    Variant v;
    // The result comes back through v. This runs while the rows are being built, outside ErrorOf,
    // so a text that failed to parse would end the whole test instead of failing one row.
    SharedConversions().FromStringByType(type, text, WhitespaceRule_Preserve, v);
    return v;
}

// The two inclusive bounds come first, then the two exclusive ones, so the third argument is
// minExclusive and the fourth is maxExclusive. Swapping two arguments still compiles, since the
// four are strings.
PrimitiveRestrictions Bounds(std::string minIn, std::string maxIn = {}, std::string minEx = {},
                             std::string maxEx = {}) {
    PrimitiveRestrictions r;
    r.minInclusive = std::move(minIn);
    r.maxInclusive = std::move(maxIn);
    r.minExclusive = std::move(minEx);
    r.maxExclusive = std::move(maxEx);
    return r;
}

// The order is minimum, maximum, exact length. -1 leaves a length facet out, while 0 is a real
// limit: with an exact length of 0 the empty string passes and a single space gives 100.
PrimitiveRestrictions Lengths(int32_t minLen, int32_t maxLen, int32_t len, std::string pattern = {}) {
    PrimitiveRestrictions r;
    r.iMinLength = minLen;
    r.iMaxLength = maxLen;
    r.iLength = len;
    r.pattern = std::move(pattern);
    return r;
}

struct Row {
    const char* name;
    XmlDataType type;
    Variant value;
    PrimitiveRestrictions facets;
    int number;                // 0: passes
    const char* source;        // checked when number is not 0
    const char* description;   // checked when not null
};

// Some rows rest on value rules. For i2, the bound 40000 is above 32767 and gives 6, although the
// value 1 lies below it. P1M against P30D passes because a month may be shorter or longer than 30
// days. A datetime without a zone cannot be ordered against the same clock time in UTC, so it
// passes too. Decimal 1.5 equals 1.50, so it breaks minExclusive 1.50. The 30-digit integers are
// too large for 64 bits, so they have to be compared as big numbers.
TEST(FacetChecks, CheckRestrictionTable) {
    // 40000 is above 32767, the largest signed 16-bit number. A limit cut to 16 bits would become
    // 40000 - 65536 = -25536 and the rows using this text would no longer give their results.
    const std::string x40000(40000, 'x');
    // Lengths are counted in units of the type. Twenty hex digits are 10 bytes, and 16 base64
    // characters ending in two padding signs are 16 / 4 * 3 - 2 = 10 bytes, one short of the
    // minimum 11. The two-character string takes 2 + 4 = 6 bytes in UTF-8 but meets the length 2.
    // The constant 0x80004005 does not fit a signed int, so int(...) is needed inside the braces,
    // where an implicit narrowing would not compile.
    const Row rows[] = {
        // Number kinds: the bound is read as the value's type; the first broken one decides,
        // and a later bound is not read (an unreadable one would be 13).
        {"i4 equal to minInclusive", type_i4, Variant(int32_t{5}), Bounds("5"), 0, "", nullptr},
        {"i4 equal to minExclusive", type_i4, Variant(int32_t{5}), Bounds("", "", "5"), 108,
         "CheckRestrictionForLONG", "Invalid Value for v [5]"},
        {"i4 first broken bound stops", type_i4, Variant(int32_t{5}), Bounds("6", "not a number"), 108,
         "CheckRestrictionForLONG", nullptr},
        {"i4 unreadable bound reached", type_i4, Variant(int32_t{5}), Bounds("not a number", "4"), 13, "", nullptr},
        {"i4 maxInclusive", type_i4, Variant(int32_t{-7}), Bounds("", "-8"), 108, "CheckRestrictionForLONG",
         "Invalid Value for v [-7]"},
        {"i8 maxExclusive", type_i8, Variant(int32_t{9}), Bounds("", "", "", "9"), 108, "CheckRestrictionForLONG",
         nullptr},
        {"ui2 passes", type_ui2, Variant(int32_t{9}), Bounds("0", "65535"), 0, "", nullptr},
        {"ui4 below", type_ui4, Variant(int32_t{1}), Bounds("2"), 108, "CheckRestrictionForLONG", nullptr},
        {"ui8 above", type_ui8, Variant(int32_t{3}), Bounds("", "2"), 108, "CheckRestrictionForLONG", nullptr},
        {"i1 above", type_i1, Variant(int16_t{3}), Bounds("", "2"), 108, "CheckRestrictionForByte",
         "Invalid Value for v [3]"},
        {"i2 passes", type_i2, Variant(int16_t{-3}), Bounds("-3", "3"), 0, "", nullptr},
        {"i2 bound beyond 16 bits", type_i2, Variant(int16_t{1}), Bounds("40000"), 6, "", nullptr},
        {"ui1 maxExclusive", type_ui1, Variant(uint8_t{200}), Bounds("", "", "", "200"), 108,
         "CheckRestrictionForByte", "Invalid Value for v [200]"},
        {"r4 above", type_r4, Variant(1.5f), Bounds("", "1.25"), 108, "CheckRestrictionForSingle",
         "Invalid Value for v [1.5]"},
        {"r8 minExclusive", type_r8, Variant(0.1), Bounds("", "", "0.1"), 108, "CheckRestrictionForDOUBLE",
         "Invalid Value for v [0.1]"},
        {"r8 passes", type_r8, Variant(0.2), Bounds("0.1", "1E3"), 0, "", nullptr},
        // Dates and durations: compared as values; indeterminate passes.
        {"duration maxExclusive", type_duration, Value(type_duration, "P1D"), Bounds("", "", "", "P1D"), 108,
         "CheckRestrictionForduration", "Invalid Value for v [P1D]"},
        {"duration indeterminate", type_duration, Value(type_duration, "P1M"), Bounds("", "P30D"), 0, "", nullptr},
        {"datetime maxExclusive", type_datetime, Value(type_datetime, "2001-01-01T00:00:00Z"),
         Bounds("", "", "", "2001-01-01T00:00:00Z"), 108, "CheckRestrictionFordatetime", nullptr},
        {"datetime minExclusive", type_datetime, Value(type_datetime, "2001-01-01T00:00:00Z"),
         Bounds("", "", "2001-01-01T00:00:00Z"), 108, "CheckRestrictionFordatetime", nullptr},
        {"datetime indeterminate", type_datetime, Value(type_datetime, "2001-01-01T00:00:00"),
         Bounds("", "2001-01-01T00:00:00Z"), 0, "", nullptr},
        {"datetime later bound not read", type_datetime, Value(type_datetime, "2001-01-01T00:00:00Z"),
         Bounds("2002-01-01T00:00:00Z", "garbage"), 108, "CheckRestrictionFordatetime", nullptr},
        {"date below", type_date, Value(type_date, "2001-01-01"), Bounds("2001-01-02"), 108,
         "CheckRestrictionFordate", nullptr},
        {"time above", type_time, Value(type_time, "12:00:00"), Bounds("", "11:00:00"), 108,
         "CheckRestrictionFortime", nullptr},
        {"yearMonth above", type_yearMonth, Value(type_yearMonth, "2001-05"), Bounds("", "2001-04"), 108,
         "CheckRestrictionForyearMonth", nullptr},
        {"monthDay above", type_monthDay, Value(type_monthDay, "--05-01"), Bounds("", "--04-01"), 108,
         "CheckRestrictionFormonthDay", nullptr},
        {"year above", type_year, Value(type_year, "2001"), Bounds("", "2000"), 108, "CheckRestrictionForyear",
         nullptr},
        {"month above", type_month, Value(type_month, "--05"), Bounds("", "--04"), 108, "CheckRestrictionForMonth",
         nullptr},
        {"day reports as yearMonth", type_day, Value(type_day, "---05"), Bounds("", "---04"), 108,
         "CheckRestrictionForyearMonth", nullptr},
        // Big numbers.
        {"decimal minExclusive", type_decimal, Value(type_decimal, "1.5"), Bounds("", "", "1.50"), 108,
         "CheckRestrictionFordecimal", "Invalid Value for v [1.5]"},
        {"decimal passes", type_decimal, Value(type_decimal, "1.5"), Bounds("1.4", "1.5", "-3", "100"), 0, "",
         nullptr},
        {"integer above", type_integer, Value(type_integer, "10"), Bounds("", "9"), 108,
         "CheckRestrictionForinteger", "Invalid Value for v [10]"},
        {"integer maxExclusive", type_integer, Value(type_integer, "123456789012345678901234567890"),
         Bounds("", "", "", "123456789012345678901234567890"), 108, "CheckRestrictionForinteger", nullptr},
        // Lengths: bytes of binary data, code points of strings; the pattern first.
        {"hex 10 bytes, max 10", type_hexBinary, Value(type_hexBinary, "00112233445566778899"),
         Lengths(-1, 10, -1), 0, "", nullptr},
        {"hex 10 bytes, max 9", type_hexBinary, Value(type_hexBinary, "00112233445566778899"), Lengths(-1, 9, -1),
         108, "CheckRestrictionForBinaryData", "Invalid Value for v [Binary Data]"},
        {"base64 10 bytes, min 11", type_base64Binary, Value(type_base64Binary, "ABEiM0RVZneImQ=="),
         Lengths(11, -1, -1), 108, "CheckRestrictionForBinaryData", "Invalid Value  for v [Binary Data]"},
        {"string below minLength", type_string, Variant("abc"), Lengths(4, -1, -1), 100,
         "CheckRestrictionForString", "Invalid Value for v [abc]"},
        {"string no lengths", type_string, Variant("abc"), Lengths(-1, -1, -1), 0, "", nullptr},
        {"string length 0, empty", type_string, Variant(""), Lengths(-1, -1, 0), 0, "", nullptr},
        {"string length 0, not empty", type_string, Variant(" "), Lengths(-1, -1, 0), 100,
         "CheckRestrictionForString", nullptr},
        {"string counts code points", type_string, Variant("\xC3\xA9\xF0\x9F\x98\x80"), Lengths(2, 2, 2), 0, "",
         nullptr},
        {"string pattern refuses", type_string, Variant("ab1"), Lengths(-1, -1, -1, "[a-z]+"), int(0x80004005),
         "BvXmlComHelp5.REParser.1", nullptr},
        {"string pattern before lengths", type_string, Variant("ab1"), Lengths(5, -1, -1, "[a-z]+"),
         int(0x80004005), "BvXmlComHelp5.REParser.1", nullptr},
        {"string pattern passes", type_string, Variant("abc"), Lengths(-1, -1, -1, "[a-z]+"), 0, "", nullptr},
        {"maxLength 40000, 40000 characters", type_string, Variant(x40000), Lengths(-1, 40000, -1), 0, "", nullptr},
        {"maxLength 40000, one more", type_string, Variant(x40000 + "x"), Lengths(-1, 40000, -1), 100,
         "CheckRestrictionForString", nullptr},
        {"length 40000 exact", type_string, Variant(x40000), Lengths(40000, 40000, 40000), 0, "", nullptr},
        {"char is checked as a string", type_char, Variant("ab"), Lengths(-1, 1, -1), 100,
         "CheckRestrictionForString", "Invalid Value for v [ab]"},
        {"char passes", type_char, Variant("a"), Lengths(1, 1, 1), 0, "", nullptr},
        {"boolean never fails", type_boolean, Variant(true), Bounds("x", "y", "z", "w"), 0, "", nullptr},
        // Values of the wrong kind and unknown types.
        {"date given a number", type_date, Variant(int32_t{1}), Bounds(""), 13, "", nullptr},
        {"date given Nothing", type_date, Variant(bv::com::Ptr<bv::com::Object>()), Bounds(""), 91, "", nullptr},
        {"decimal given a date", type_decimal, Value(type_date, "2001-01-01"), Bounds(""), 13, "", nullptr},
        {"unknown type", static_cast<XmlDataType>(26), Variant(int32_t{1}), Bounds(""), 132, "BvXmlComLib5",
         "unknown conversion type [26]"},
        {"negative type", static_cast<XmlDataType>(-1), Variant(int32_t{1}), Bounds(""), 132, "BvXmlComLib5",
         "unknown conversion type [-1]"},
    };
    for (const Row& r : rows) {
        // Each row has its own ErrorOf, and the expectations below do not abort, so one failing
        // row still lets the others run.
        auto e = ErrorOf([&] { Helper().CheckRestriction("v", r.value, r.type, r.facets); });
        EXPECT_EQ(e.number(), r.number) << r.name << ": " << e.description();
        // Rows that expect 6 or 13 leave the source empty, which turns this comparison off; only
        // the number is pinned for them.
        if (r.number != 0 && *r.source) {
            EXPECT_EQ(e.source(), r.source) << r.name;
        }
        // The null test has to come first, because comparing a std::string with a null character
        // pointer is undefined.
        if (r.description) {
            EXPECT_EQ(e.description(), r.description) << r.name;
        }
    }
}

TEST(FacetChecks, DateMessagesUseTheSortableText) {
    Variant v = Value(type_datetime, "2001-02-03T04:05:06Z");
    // The year 2001 lies before the minInclusive of 2002, so the check must fail and there is a
    // message to compare. The expected text is made from the same value with ToString("s"), so it
    // follows that formatter rather than a fixed literal.
    auto e = ErrorOf([&] { Helper().CheckRestriction("when", v, type_datetime, Bounds("2002-01-01T00:00:00Z")); });
    EXPECT_EQ(e.description(), "Invalid Value for when [" +
                                   bv::com::ptr_cast<DateTime>(v.objVal())->ToString("s") + "]");
}

// The method is looked up by name and its arguments are matched by position. The fifth one acts as
// the maximum length: 40000 characters give 0 and 40001 give 100.
TEST(FacetChecks, TypedChecksByNameTakeThirtyTwoBitLengths) {
    Variant helper(Global::Current().XmlObjectBaseHelper());
    const std::string x40000(40000, 'x');
    auto call = [&](const std::string& value) {
        // The list is built anew for each call, so nothing a call might do to its arguments
        // reaches the next one. The lengths are written as int32_t so that the Variants hold
        // 32-bit integers.
        std::vector<Variant> args{Variant("v"), Variant(value), Variant(""), int32_t{-1}, int32_t{40000},
                                  Variant(""), Variant(""), Variant(""), Variant(""), int32_t{-1}};
        bv::com::CallMethod(helper, "CheckRestrictionForstring", args);
    };
    EXPECT_EQ(ErrorOf([&] { call(x40000); }).number(), 0);
    EXPECT_EQ(ErrorOf([&] { call(x40000 + "y"); }).number(), 100);
    // The record's lengths pass unchanged.
    PrimitiveRestrictions r = Lengths(-1, 70000, -1);
    // 70000 does not fit even an unsigned 16-bit number. Cut to 16 bits it would be 70000 - 65536
    // = 4464, and the 40000 characters would be refused with 100 instead of passing.
    EXPECT_EQ(ErrorOf([&] { Helper().CheckRestriction("v", Variant(x40000), type_string, r); }).number(), 0);
}

}  // namespace
}  // namespace BvXmlComLib5
