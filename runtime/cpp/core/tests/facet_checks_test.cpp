/*
 * Runs the facet checks of the runtime on single values and compares what they report. Facets and
 * Lengths build the restrictions, Outcome turns one check into text (empty for a pass, the
 * exception's message for a refusal), and RunTable goes through a list of labelled checks with the
 * text expected from each. The exact wording of the messages is therefore part of what is tested.
 * The tests move from ordered bounds to lengths and patterns, then to the dispatcher that picks a
 * check by item type, to local character sets and to patterns shared between threads.
 */
#include "runtime/cpp/core/facet_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "bvxmllib5/conversions.h"
#include "bvxmllib5/encoding.h"
#include "bvxmllib5/primitive_restrictions.h"
#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {
namespace {

constexpr auto kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;
const BvChar* const kItem = BV_T("item");

// Facets from UTF-8 texts; nullptr and -1 for a facet not in force.
CPrimitiveRestrictions Facets(const char* minIncl, const char* maxIncl, const char* minExcl, const char* maxExcl) {
    // A null pointer becomes an empty text, which the checks take as a bound not in force. The
    // strings made here are temporaries: they live until the constructor call below has ended, so
    // the pointers from c_str() must not be kept beyond it.
    auto text = [](const char* t) { return t != nullptr ? T(t) : BvString(); };
    return CPrimitiveRestrictions(BV_T(""), -1, -1, text(minIncl).c_str(), text(maxIncl).c_str(),
                                  text(minExcl).c_str(), text(maxExcl).c_str(), -1);
}

CPrimitiveRestrictions Lengths(std::int32_t minLength, std::int32_t maxLength, std::int32_t length,
                               const char* pattern = "") {
    // The exact length is the third argument of this helper but the last one of the constructor,
    // so Lengths(-1, -1, 3) asks for exactly three and Lengths(-1, 3, -1) for at most three.
    return CPrimitiveRestrictions(T(pattern).c_str(), minLength, maxLength, BV_T(""), BV_T(""), BV_T(""), BV_T(""),
                                  length);
}

// "" when the check passes, else the message it threw.
std::string Outcome(const std::function<void()>& check) {
    // Only CBvException and classes derived from it become text. Any other exception leaves this
    // function and makes GoogleTest fail the running test.
    try {
        check();
    } catch (const CBvException& e) {
        return U8(e.GetFullMessage());
    }
    return std::string();
}

TEST(PrimitiveRestrictions, DefaultHasNoFacetAndAssignmentCopiesEveryMember) {
    CPrimitiveRestrictions none;
    EXPECT_TRUE(none.m_strPattern.empty());
    EXPECT_LT(none.m_nMinLength, 0);
    EXPECT_LT(none.m_nMaxLength, 0);
    EXPECT_LT(none.m_nLength, 0);
    // An empty string and a negative number go through the checks as well, to show that the
    // default values really restrict nothing and are not read as a length or bound of zero.
    EXPECT_EQ(Outcome([&] { CheckRestrictionForstring(kItem, BV_T(""), none); }), "");
    EXPECT_EQ(Outcome([&] { CheckRestrictionFori4(kItem, -5, none); }), "");

    // No two members get the same value, so an assignment that mixed up two of them, or left one
    // out, would show in the lines below.
    const CPrimitiveRestrictions filled(BV_T("[a-z]+"), 1, 9, BV_T("a"), BV_T("b"), BV_T("c"), BV_T("d"), 4);
    none = filled;
    EXPECT_EQ(none.m_strPattern, BV_T("[a-z]+"));
    EXPECT_EQ(none.m_nMinLength, 1);
    EXPECT_EQ(none.m_nMaxLength, 9);
    EXPECT_EQ(none.m_strMinInclusive, BV_T("a"));
    EXPECT_EQ(none.m_strMaxInclusive, BV_T("b"));
    EXPECT_EQ(none.m_strMinExclusive, BV_T("c"));
    EXPECT_EQ(none.m_strMaxExclusive, BV_T("d"));
    EXPECT_EQ(none.m_nLength, 4);
}

// One row of a table. The check is a callable because every value type has a check function of its
// own, so value and facets cannot be stored in one common form.
struct BoundCase {
    const char* label;
    std::function<void()> check;
    const char* expected;  // "" for a pass
};

void RunTable(const std::vector<BoundCase>& cases) {
    // The expectation does not end the loop, so one failing row does not hide the rows after it;
    // the label tells which row it was. The text is compared by content because Outcome returns a
    // std::string.
    for (const BoundCase& c : cases) EXPECT_EQ(Outcome(c.check), c.expected) << c.label;
}

TEST(FacetChecks, IntegerBoundsInOrderWithTheirMessages) {
    // A bound equal to the value separates inclusive from exclusive: 10 passes minInclusive 10 and
    // fails minExclusive 10. The ui4 rows need an unsigned comparison: as a signed 32-bit number
    // 4000000000 would be -294967296 and would pass maxInclusive 100. The smallest i8 is written
    // as a subtraction because its digits alone do not fit a signed literal. Month and day bounds
    // use their XML forms, --11 and ---01, while the message shows the plain number.
    RunTable({
        {"equal to minInclusive", [] { CheckRestrictionFori4(kItem, 10, Facets("10", nullptr, nullptr, nullptr)); }, ""},
        {"equal to minExclusive", [] { CheckRestrictionFori4(kItem, 10, Facets(nullptr, nullptr, "10", nullptr)); },
         "Invalid Value for item [10]"},
        {"empty range", [] { CheckRestrictionFori4(kItem, 7, Facets("10", nullptr, nullptr, "5")); },
         "Invalid Value for item [7]"},
        // The first failing bound ends the check: the later, unreadable one is never read.
        {"first failing bound", [] { CheckRestrictionFori4(kItem, 7, Facets("10", "x", "x", "x")); },
         "Invalid Value for item [7]"},
        {"bound with blanks", [] { CheckRestrictionFori4(kItem, 10, Facets("  10 ", " 20\t", nullptr, nullptr)); }, ""},
        {"maxExclusive", [] { CheckRestrictionFori4(kItem, -3, Facets(nullptr, nullptr, nullptr, "-3")); },
         "Invalid Value for item [-3]"},
        {"i1 widened", [] { CheckRestrictionFori1(kItem, -128, Facets("-100", nullptr, nullptr, nullptr)); },
         "Invalid Value for item [-128]"},
        {"i2 passes", [] { CheckRestrictionFori2(kItem, 300, Facets("-100", "300", nullptr, nullptr)); }, ""},
        {"ui1", [] { CheckRestrictionForui1(kItem, 255, Facets(nullptr, "254", nullptr, nullptr)); },
         "Invalid Value for item [255]"},
        {"ui2", [] { CheckRestrictionForui2(kItem, 65535, Facets(nullptr, nullptr, nullptr, "65535")); },
         "Invalid Value for item [65535]"},
        {"ui4 above the signed range", [] { CheckRestrictionForui4(kItem, 4000000000u, Facets(nullptr, "100", nullptr, nullptr)); },
         "Invalid Value for item [4000000000]"},
        {"ui4 unsigned order", [] { CheckRestrictionForui4(kItem, 4000000000u, Facets("3000000000", nullptr, nullptr, nullptr)); }, ""},
        {"i8", [] { CheckRestrictionFori8(kItem, -9223372036854775807LL - 1, Facets("-9223372036854775807", nullptr, nullptr, nullptr)); },
         "Invalid Value for item [-9223372036854775808]"},
        {"ui8", [] { CheckRestrictionForui8(kItem, 18446744073709551615ULL, Facets(nullptr, nullptr, nullptr, "18446744073709551615")); },
         "Invalid Value for item [18446744073709551615]"},
        {"year", [] { CheckRestrictionForyear(kItem, 1999, Facets("2000", nullptr, nullptr, nullptr)); },
         "Invalid Value for item [1999]"},
        {"month", [] { CheckRestrictionFormonth(kItem, 12, Facets(nullptr, "--11", nullptr, nullptr)); },
         "Invalid Value for item [12]"},
        {"day", [] { CheckRestrictionForday(kItem, 1, Facets(nullptr, nullptr, "---01", nullptr)); },
         "Invalid Value for item [1]"},
    });
}

TEST(FacetChecks, UnreadableBoundThrowsTheReadersException) {
    // The value 7 passes minInclusive 1, so the check goes on to maxInclusive and has to read "x".
    // With a first bound that refused 7, the unreadable text would not be reached.
    const std::string message = Outcome([] { CheckRestrictionFori4(kItem, 7, Facets("1", "x", nullptr, nullptr)); });
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find("Invalid Value for item"), std::string::npos) << message;
    // Outcome catches the base class and keeps only the text, so the exact exception type needs a
    // check of its own.
    EXPECT_THROW(CheckRestrictionFori4(kItem, 7, Facets("1", "x", nullptr, nullptr)), CBvInvalidValueException);
}

TEST(FacetChecks, RealBoundsAndNaN) {
    // NaN compares false with every number, so a check that only looked for "value below bound"
    // would let it through. The rows fix the rule: NaN passes when no bound is in force and is
    // refused by any bound, even by -INF or INF, and a NaN bound refuses an ordinary number such
    // as 1.0.
    const float nanF = std::numeric_limits<float>::quiet_NaN();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    RunTable({
        {"r8 inside", [] { CheckRestrictionForr8(kItem, 1.5, Facets("1.5", "2", nullptr, nullptr)); }, ""},
        {"r8 six decimals", [] { CheckRestrictionForr8(kItem, 2.25, Facets(nullptr, "2", nullptr, nullptr)); },
         "Invalid Value for item [2.250000]"},
        {"r4", [] { CheckRestrictionForr4(kItem, 0.5f, Facets(nullptr, nullptr, "0.5", nullptr)); },
         "Invalid Value for item [0.500000]"},
        {"NaN value, no bound", [&] { CheckRestrictionForr8(kItem, nan, Facets(nullptr, nullptr, nullptr, nullptr)); }, ""},
        {"NaN value", [&] { CheckRestrictionForr8(kItem, nan, Facets("-INF", nullptr, nullptr, nullptr)); },
         "Invalid Value for item [nan]"},
        {"NaN r4 value", [&] { CheckRestrictionForr4(kItem, nanF, Facets(nullptr, nullptr, nullptr, "INF")); },
         "Invalid Value for item [nan]"},
        {"NaN bound", [] { CheckRestrictionForr8(kItem, 1.0, Facets(nullptr, "NaN", nullptr, nullptr)); },
         "Invalid Value for item [1.000000]"},
    });
}

TEST(FacetChecks, DecimalIntegerAndDurationBounds) {
    // Bounds compare by value and not by text: 1.50 equals 1.5, so as minExclusive it refuses 1.5.
    // The message shows the value, not the text of the bound.
    const CDecimal oneAndHalf = CConversions::decimalFromString(BV_T("1.5"), kCollapse);
    // Thirty digits are beyond any 64-bit type, and the bound in the table is smaller by just one.
    // A comparison that went through a double would take the two as equal and let the value pass.
    const CBigInteger huge = CConversions::integerFromString(BV_T("123456789012345678901234567890"), kCollapse);
    // One day is 24 hours, so the lower bound of PT25H in the table refuses it although the two
    // are written in different units.
    const CDateTimeSpan day = CConversions::durationFromString(BV_T("P1D"), kCollapse);
    RunTable({
        {"decimal min exclusive", [&] { CheckRestrictionFordecimal(kItem, oneAndHalf, Facets(nullptr, nullptr, "1.50", nullptr)); },
         "Invalid Value for item [1.5]"},
        {"decimal inside", [&] { CheckRestrictionFordecimal(kItem, oneAndHalf, Facets(" 1.4 ", "1.5", nullptr, nullptr)); }, ""},
        {"integer above", [&] { CheckRestrictionForinteger(kItem, huge, Facets(nullptr, "123456789012345678901234567889", nullptr, nullptr)); },
         "Invalid Value for item [123456789012345678901234567890]"},
        {"integer inside", [&] { CheckRestrictionForinteger(kItem, huge, Facets("-1", nullptr, "0", nullptr)); }, ""},
        {"duration", [&] { CheckRestrictionForduration(kItem, day, Facets("PT25H", nullptr, nullptr, nullptr)); },
         "Invalid Value for item [P1D]"},
        // P1M against P30D cannot be ordered: indeterminate passes every bound.
        {"duration indeterminate", [] {
             // A month has 28 to 31 days, so it is neither shorter than, equal to nor longer than
             // 30 days. The same bound stands in all four facets on purpose: taking the pair as
             // less would fail minInclusive, as greater maxInclusive, and as equal both exclusive
             // bounds.
             CheckRestrictionForduration(kItem, CConversions::durationFromString(BV_T("P1M"), kCollapse),
                                         Facets("P30D", "P30D", "P30D", "P30D"));
         }, ""},
    });
}

TEST(FacetChecks, DateAndTimeBounds) {
    // This value and the next show the same clock time; only the second has a time zone. The table
    // uses the first for the unordered case and the second for bounds that can be decided.
    const CDateTime local = CConversions::datetimeFromString(BV_T("2020-01-01T00:00:00"), kCollapse);
    const CDateTime utc = CConversions::datetimeFromString(BV_T("2020-01-01T00:00:00Z"), kCollapse);
    const CDateTime date = CConversions::dateFromString(BV_T("2020-06-15"), kCollapse);
    const CDateTime time = CConversions::timeFromString(BV_T("12:00:00"), kCollapse);
    const CDateTime ym = CConversions::yearMonthFromString(BV_T("2020-06"), kCollapse);
    const CDateTime md = CConversions::monthDayFromString(BV_T("--06-15"), kCollapse);
    // Equal instants count as equal whatever zone they are written in: 01:00 at +01:00 is 00:00
    // UTC, so it meets minInclusive. The time row puts blanks around its bound, which have to be
    // stripped before it is read.
    RunTable({
        // Within fourteen hours of a time-zoned bound, a value without zone is unordered.
        {"indeterminate passes all", [&] {
             // Read as UTC, the value would lie five hours below the minimum and four hours above
             // the maximum, and both kinds of bound would refuse it. It passes only if unordered
             // is kept apart from less and greater.
             CheckRestrictionFordatetime(kItem, local, Facets("2020-01-01T05:00:00Z", "2019-12-31T20:00:00Z",
                                                              "2020-01-01T05:00:00Z", "2019-12-31T20:00:00Z"));
         }, ""},
        {"datetime maxExclusive", [&] { CheckRestrictionFordatetime(kItem, utc, Facets(nullptr, nullptr, nullptr, "2020-01-01T00:00:00Z")); },
         "Invalid Value for item [2020-01-01T00:00:00Z]"},
        {"datetime inclusive equal", [&] { CheckRestrictionFordatetime(kItem, utc, Facets("2020-01-01T01:00:00+01:00", nullptr, nullptr, nullptr)); }, ""},
        {"date", [&] { CheckRestrictionFordate(kItem, date, Facets("2020-07-01", nullptr, nullptr, nullptr)); },
         "Invalid Value for item [2020-06-15]"},
        {"time", [&] { CheckRestrictionFortime(kItem, time, Facets(nullptr, " 11:59:59 ", nullptr, nullptr)); },
         "Invalid Value for item [12:00:00]"},
        {"yearMonth", [&] { CheckRestrictionForyearMonth(kItem, ym, Facets("2020-06", "2020-06", nullptr, nullptr)); }, ""},
        {"monthDay", [&] { CheckRestrictionFormonthDay(kItem, md, Facets(nullptr, nullptr, "--06-15", nullptr)); },
         "Invalid Value for item [--06-15]"},
    });
}

TEST(FacetChecks, LengthsOfStringsAndBinaries) {
    const BvString accented = T("\xC3\xA9t\xC3\xA9");  // été: three code points, five UTF-8 bytes
    // Three bytes, written as six hex digits. The rows below show that the length facets count
    // bytes, not digits.
    const CBinaryData bytes = CConversions::hexBinaryFromString(BV_T("0A0B0C"), kCollapse);
    // The row with the pattern "(" fixes the order of the checks: the pattern does not compile,
    // yet the outcome is an invalid value, because minLength 4 refuses "abc" before the pattern is
    // looked at.
    RunTable({
        {"length 3", [] { CheckRestrictionForstring(kItem, BV_T("abc"), Lengths(-1, -1, 3)); }, ""},
        {"minLength before pattern", [] { CheckRestrictionForstring(kItem, BV_T("abc"), Lengths(4, -1, -1, "(")); },
         "Invalid Value for item [abc]"},
        {"maxLength", [] { CheckRestrictionForstring(kItem, BV_T("abcd"), Lengths(-1, 3, -1)); },
         "Invalid Value for item [abcd]"},
        {"any negative is absent", [] { CheckRestrictionForstring(kItem, BV_T("abcd"), Lengths(-7, -2, -100)); }, ""},
        {"code points", [&] { CheckRestrictionForstring(kItem, accented, Lengths(3, 3, 3)); }, ""},
        {"code points too long", [&] { CheckRestrictionForstring(kItem, accented, Lengths(-1, 2, -1)); },
         "Invalid Value for item [\xC3\xA9t\xC3\xA9]"},
        {"empty allowed", [] { CheckRestrictionForstring(kItem, BV_T(""), Lengths(0, 5, -1)); }, ""},
        {"hex bytes", [&] { CheckRestrictionForhexBinary(kItem, bytes, Lengths(-1, -1, 3)); }, ""},
        {"hex too short", [&] { CheckRestrictionForhexBinary(kItem, bytes, Lengths(4, -1, -1)); },
         "Invalid Value for item [0A0B0C]"},
        {"base64 shown as hex", [&] { CheckRestrictionForbase64Binary(kItem, bytes, Lengths(-1, 2, -1)); },
         "Invalid Value for item [0A0B0C]"},
        {"binary ignores pattern and bounds", [&] {
             // No value could match the pattern x as hex digits or lie between 9 and 0, so the row
             // passes only if the binary check looks at nothing but the lengths, which are absent
             // here.
             CheckRestrictionForhexBinary(kItem, bytes, CPrimitiveRestrictions(BV_T("x"), -1, -1, BV_T("9"), BV_T("0"),
                                                                                BV_T("9"), BV_T("0"), -1));
         }, ""},
        {"numbers ignore lengths and pattern", [] {
             // The length facets contradict each other (at least 9, at most 1, exactly 2) and the
             // pattern does not match, so the number passes only if its check looks at nothing but
             // the bounds.
             CheckRestrictionFori4(kItem, 12345, CPrimitiveRestrictions(BV_T("x"), 9, 1, BV_T(""), BV_T(""), BV_T(""),
                                                                        BV_T(""), 2));
         }, ""},
    });
}

TEST(FacetChecks, Patterns) {
    struct Case {
        const char* pattern;
        const char* value;
        bool ok;
    };
    const Case cases[] = {
        {"[0-9]{3}", "123", true},
        {"[0-9]{3}", "1234", false},
        {"[0-9]{3}", "12", false},
        {"\\i\\c*", "a1-b.c:d_e", true},
        {"\\i\\c*", "_x", true},
        {"\\i\\c*", ":x", true},
        {"\\i\\c*", "1abc", false},
        {"\\i\\c*", "a b", false},
        {"\\I\\C*", "1 !", true},
        {"\\\\i", "\\i", true},       // an escaped backslash, then the letter i
        {"\\\\i", "a", false},
        {".+", "\xC3\xA9", true},      // one non-ASCII letter is one character
        {".", "\xE2\x82\xAC", true},   // so is a three-byte one
        {"a|ab", "ab", true},          // the whole value, not the leftmost match
        {"a|ab", "a", true},
        {"a|ab", "abc", false},
        {"[a-z]*", "", true},
        {"[a-z]+", "", false},
        {"b", "abc", false},           // anchored at the start
        {"\\d+", "12", true},
    };
    for (const Case& c : cases) {
        // With no length in force, the pattern alone decides the outcome.
        const CPrimitiveRestrictions facets = Lengths(-1, -1, -1, c.pattern);
        const BvString value = T(c.value);
        const std::string outcome = Outcome([&] { CheckRestrictionForstring(kItem, value, facets); });
        EXPECT_EQ(outcome, c.ok ? std::string() : "Invalid Value for item [" + std::string(c.value) + "]")
            << c.pattern << " on " << c.value;
    }
}

TEST(FacetChecks, PatternThatDoesNotCompileNamesTheItemEveryTime) {
    const CPrimitiveRestrictions facets = Lengths(-1, -1, -1, "(ab");
    // The second round meets a pattern that has already failed once. It has to give the same full
    // message, with the item's name, so a failure that is remembered for the pattern must not lose
    // or mix up the name.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string message = Outcome([&] { CheckRestrictionForstring(BV_T("Code"), BV_T("ab"), facets); });
        // Searching backwards from position 0 can only match at the very start, so this tests the
        // beginning of the message without a scan of the rest.
        EXPECT_EQ(message.rfind("Invalid Regular Expression: (ab Error: '", 0), 0u) << message;
        // This wording is PCRE2's own. Only a part of it is compared, so the text around it is
        // free to differ.
        EXPECT_NE(message.find("missing closing parenthesis"), std::string::npos) << message;
        // The expected ending has twelve characters, quotes and blanks included.
        EXPECT_EQ(message.substr(message.size() - 12), "' for 'Code'") << message;
    }
}

// A pattern that backtracks without end runs into PCRE2's match limit: that is reported as
// a fault of the pattern, not as an invalid value.
TEST(FacetChecks, PatternThatExhaustsTheMatchLimitIsNotAnInvalidValue) {
    // Thirty letters a can be split into groups in 2 to the power 29 ways, over 500 million, and
    // each split fails for want of a b or c. The class at the end matters: with one fixed letter
    // there, PCRE2 could see that the letter is missing and refuse the value without trying any
    // split.
    const CPrimitiveRestrictions facets = Lengths(-1, -1, -1, "(a+)+[bc]");
    const BvString value(30, BV_T('a'));
    const std::string message = Outcome([&] { CheckRestrictionForstring(kItem, value, facets); });
    EXPECT_EQ(message.rfind("Invalid Regular Expression: (a+)+[bc] Error: '", 0), 0u) << message;
    EXPECT_NE(message.find("limit"), std::string::npos) << message;
}

TEST(FacetChecks, DispatcherChecksCharsAndRefusesUnknownTypes) {
    BvVariant x;
    x.SetChar(BvVariant::CharUnit('x'));
    BvVariant b;
    b.SetChar(BvVariant::CharUnit('b'));
    BvVariant four;
    four.SetI4(4);
    BvVariant flag;
    flag.SetBoolean(false);
    // These facets contradict each other and would refuse any value they were applied to. The
    // boolean row passes only because the dispatcher applies none of them to a boolean.
    const CPrimitiveRestrictions strict(BV_T("[0-9]"), 5, 2, BV_T("9"), BV_T("0"), BV_T("9"), BV_T("0"), 7);
    // A char is checked like a text of one character, so length 1 passes and length 2 refuses it.
    // The unknown types are refused even though no facet is in force, and their message names the
    // type the variant holds, i4, not the number that was asked for.
    RunTable({
        {"char length passes", [&] { CheckRestriction(kItem, x, ItemType_char, Lengths(1, 1, 1)); }, ""},
        {"char length fails", [&] { CheckRestriction(kItem, x, ItemType_char, Lengths(-1, -1, 2)); },
         "Invalid Value for item [x]"},
        {"char pattern passes", [&] { CheckRestriction(kItem, b, ItemType_char, Lengths(-1, -1, -1, "[a-c]")); }, ""},
        {"char pattern fails", [&] { CheckRestriction(kItem, x, ItemType_char, Lengths(-1, -1, -1, "[a-c]")); },
         "Invalid Value for item [x]"},
        {"i4 through the dispatcher", [&] { CheckRestriction(kItem, four, ItemType_i4, Facets("5", nullptr, nullptr, nullptr)); },
         "Invalid Value for item [4]"},
        {"type 0", [&] { CheckRestriction(kItem, four, ItemType(0), Lengths(-1, -1, -1)); }, "unknown type [i4]"},
        {"type 27", [&] { CheckRestriction(kItem, four, ItemType_XmlObjectBase, Lengths(-1, -1, -1)); },
         "unknown type [i4]"},
        {"type 99", [&] { CheckRestriction(kItem, four, ItemType(99), Lengths(-1, -1, -1)); }, "unknown type [i4]"},
        {"boolean always passes", [&] { CheckRestriction(kItem, flag, ItemType_boolean, strict); }, ""},
    });
    EXPECT_THROW(CheckRestriction(kItem, four, ItemType(99), Lengths(-1, -1, -1)), CBvInvalidValueException);
}

#if !defined(BVXML_UNICODE)
// In a single-byte local character set a letter outside ASCII is one byte of local text;
// it is measured and matched as the character it stands for.
TEST(FacetChecks, NarrowTextInAnotherLocalCharacterSet) {
    SetLocalCharEncoding(28591);  // ISO-8859-1
    // Three bytes are three characters in this character set. Read as UTF-8, the byte E9 would
    // start a longer sequence and the text would not be valid.
    const std::string lengthOutcome = Outcome([] { CheckRestrictionForstring(kItem, "\xE9t\xE9", Lengths(3, 3, 3)); });
    // Lengths() takes its pattern as UTF-8 and hands the facet local text: \xE9|x.
    const std::string patternOutcome =
        Outcome([] { CheckRestrictionForstring(kItem, "\xE9", Lengths(-1, -1, -1, "\xC3\xA9|x")); });
    const std::string asciiOutcome =
        Outcome([] { CheckRestrictionForstring(kItem, "\xE9", Lengths(-1, -1, -1, "[a-z]")); });
    const std::string dotOutcome = Outcome([] { CheckRestrictionForstring(kItem, "\xE9", Lengths(-1, -1, -1, ".")); });
    // The outcomes are collected first and compared only after this call, so the expectations and
    // the tests that follow do not run under the ISO-8859-1 setting.
    SetLocalCharEncoding(3);
    EXPECT_EQ(lengthOutcome, "");
    EXPECT_EQ(patternOutcome, "");
    EXPECT_EQ(asciiOutcome, "Invalid Value for item [\xC3\xA9]");  // messages come back as UTF-8
    EXPECT_EQ(dotOutcome, "");
}
#endif

// The compiled patterns are shared: checks on several threads at once, each against its
// own patterns and a common one, give the answers a single thread gives.
TEST(FacetChecks, PatternChecksOnSeveralThreads) {
    constexpr int kThreads = 6;
    // One counter for each thread, made before any thread starts. A thread changes only its own
    // element and the vector is not resized while they run, so no lock is needed.
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop goes on changing t; the vector
        // may be captured by reference because it outlives the threads, which are joined below.
        threads.emplace_back([t, &wrong] {
            const CPrimitiveRestrictions common = Lengths(-1, -1, -1, "[0-9]+");
            for (int i = 0; i < 300; ++i) {
                const std::string digits = std::to_string(i);
                // The remainder gives 17 patterns for each thread, 102 over all six. In 300 rounds
                // each comes up at least 17 times, so patterns are both compiled and found again
                // while other threads do the same.
                const CPrimitiveRestrictions own =
                    Lengths(-1, -1, -1, ("x" + std::to_string(t) + "-" + std::to_string(i % 17) + "[a-z]?").c_str());
                const bool commonOk = Outcome([&] { CheckRestrictionForstring(kItem, T(digits), common); }).empty();
                const bool ownOk = Outcome([&] {
                                       CheckRestrictionForstring(
                                           kItem, T("x" + std::to_string(t) + "-" + std::to_string(i % 17) + "q"), own);
                                   }).empty();
                // The value does not start with x, so it must be refused. Without this case, a
                // check that let everything through would go unnoticed.
                const bool ownRefused = !Outcome([&] { CheckRestrictionForstring(kItem, T("y"), own); }).empty();
                if (!commonOk || !ownOk || !ownRefused) ++wrong[t];
            }
        });
    }
    // The counters may be read only after every join, because until then a thread could still be
    // writing its own.
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace BvXmlLib5
