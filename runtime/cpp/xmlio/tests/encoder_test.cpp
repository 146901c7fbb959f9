/*
 * Checks the conversions between UTF-8, UTF-16, UTF-32 and the local character set, first the
 * low-level converters and then the text functions built for documents. The converters report
 * trouble through the number of units they return, while the text functions throw
 * CBvInvalidValueException for ill-formed input and name the position. The tests for narrow builds
 * also switch the local code page, a setting that outlives a single test, so their fixture resets
 * it. Expected bytes are spelled out, so byte order and replacement characters are checked too.
 */
#include "runtime/cpp/xmlio/encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/xmlio/utf_converters.h"

namespace BvXmlLib5 {
namespace {

// Widening to int makes a failed comparison print numbers instead of characters.
std::vector<int> BytesOf(const CBinaryData& data) {
    return std::vector<int>(data.GetData(), data.GetData() + data.GetLength());
}

std::vector<std::uint8_t> U8(std::initializer_list<int> bytes) {
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

TEST(UtfConverters, IsLegalUtf8Table) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        bool legal;
    };
    // The refused rows are overlong forms (C0 80, E0 80 80), values past U+10FFFF (F4 90.., F5..),
    // the surrogate U+D800 (ED A0 80), a lead octet without its continuation (C3 28) and a
    // continuation octet alone (80). U+FFFF (EF BF BF) and the last code point U+10FFFF (F4 8F BF
    // BF) are legal.
    const Case cases[] = {
        {U8({0xC0, 0x80}), false},       {U8({0xE0, 0x80, 0x80}), false}, {U8({0xF4, 0x90, 0x80, 0x80}), false},
        {U8({0xF5, 0x80, 0x80, 0x80}), false}, {U8({0xED, 0xA0, 0x80}), false}, {U8({0xC3, 0x28}), false},
        {U8({0x80}), false},             {U8({0xEF, 0xBF, 0xBF}), true},   {U8({0xF4, 0x8F, 0xBF, 0xBF}), true},
        {U8({0x41}), true},              {U8({0xC3, 0xA9}), true},         {U8({0xF0, 0x9F, 0x98, 0x80}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsLegalUtf8(c.bytes.data(), static_cast<int>(c.bytes.size())), c.legal)
            << testing::PrintToString(c.bytes);
        EXPECT_EQ(IsLegalUtf8Sequence(c.bytes.data(), c.bytes.data() + c.bytes.size()), c.legal);
    }
    EXPECT_FALSE(IsLegalUtf8(nullptr, 0));
    // E2 announces three octets but the range ends after two, so the check has to look at the end
    // before reading the third.
    const auto truncated = U8({0xE2, 0x82});
    EXPECT_FALSE(IsLegalUtf8Sequence(truncated.data(), truncated.data() + truncated.size()));
}

TEST(UtfConverters, CountOnlyAndWritingModes) {
    const auto smiley = U8({0xF0, 0x9F, 0x98, 0x80});
    const auto surrogate = U8({0xED, 0xA0, 0x80});
    // Null output pointers select counting: the result is the number of units needed, or 0 if the
    // input is ill-formed.
    EXPECT_EQ(Utf8ToUtf16(smiley.data(), smiley.data() + 4, nullptr, nullptr), 2u);
    EXPECT_EQ(Utf8ToUtf16(surrogate.data(), surrogate.data() + 3, nullptr, nullptr), 0u);
    char16_t one[1] = {0};
    // A surrogate pair is written whole or not at all. With room for one unit nothing is stored,
    // and one[0] keeps its 0.
    EXPECT_EQ(Utf8ToUtf16(smiley.data(), smiley.data() + 4, one, one + 1), 0u);
    EXPECT_EQ(one[0], 0);
    char16_t two[2];
    ASSERT_EQ(Utf8ToUtf16(smiley.data(), smiley.data() + 4, two, two + 2), 2u);
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits are 0x3D, giving D83D, and its lower ten
    // bits are 0x200, giving DE00.
    EXPECT_EQ(two[0], 0xD83D);
    EXPECT_EQ(two[1], 0xDE00);
    char32_t cp[2];
    EXPECT_EQ(Utf8ToUtf32(smiley.data(), smiley.data() + 3, nullptr, nullptr), 0u);  // ends inside
    EXPECT_EQ(Utf8ToUtf32(smiley.data(), smiley.data() + 4, cp, cp + 2), 1u);
    EXPECT_EQ(cp[0], 0x1F600u);

    const char32_t above[] = {U'a', 0x110000, U'b'};
    std::uint8_t utf8[8];
    // Toward UTF-8 a value past U+10FFFF becomes U+FFFD, so the length is 1 + 3 + 1 = 5.
    ASSERT_EQ(Utf32ToUtf8(above, above + 3, utf8, utf8 + 8), 5u);
    EXPECT_EQ(std::vector<int>(utf8, utf8 + 5), (std::vector<int>{'a', 0xEF, 0xBF, 0xBD, 'b'}));
    char16_t u16[4];
    // Toward UTF-16 the same value stops the conversion. Writing reports the one unit stored
    // before it, while counting reports 0 for the whole input.
    EXPECT_EQ(Utf32ToUtf16(above, above + 3, u16, u16 + 4), 1u);
    EXPECT_EQ(Utf32ToUtf16(above, above + 3, nullptr, nullptr), 0u);

    const char16_t unpaired[] = {u'x', 0xD800, u'y'};
    EXPECT_EQ(Utf16ToUtf8(unpaired, unpaired + 3, utf8, utf8 + 8), 1u);
    EXPECT_EQ(Utf16ToUtf32(unpaired, unpaired + 3, nullptr, nullptr), 0u);
    const char16_t pair[] = {0xD83D, 0xDE00};
    EXPECT_EQ(Utf16ToUtf8(pair, pair + 2, nullptr, nullptr), 4u);
}

TEST(Encoder, Utf16TextToUtf8) {
    EXPECT_EQ(Utf16TextToUtf8(u"").GetLength(), 0u);
    EXPECT_EQ(BytesOf(Utf16TextToUtf8(u"a\u00e9")), (std::vector<int>{'a', 0xC3, 0xA9}));
    // Utf16TextToUtf8 takes no length, so these arrays carry their own terminating 0.
    const char16_t highAlone[] = {u'a', 0xD83D, u'b', 0};
    EXPECT_THROW(Utf16TextToUtf8(highAlone), CBvInvalidValueException);
    const char16_t lowAlone[] = {0xDE00, 0};
    EXPECT_THROW(Utf16TextToUtf8(lowAlone), CBvInvalidValueException);
}

TEST(Encoder, BuildTextToDocumentBytesAndBack) {
    // UTF-16 output has the low byte first and no byte order mark.
    EXPECT_EQ(BytesOf(TextToUtf16(BV_T("abc"))), (std::vector<int>{0x61, 0, 0x62, 0, 0x63, 0}));
    const BvString text = BV_T("a\u00e9\U0001F600");
    EXPECT_EQ(BytesOf(TextToUtf8(text.c_str())), (std::vector<int>{'a', 0xC3, 0xA9, 0xF0, 0x9F, 0x98, 0x80}));
    EXPECT_EQ(BytesOf(TextToUtf16(text.c_str())), (std::vector<int>{'a', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}));
    // The lengths count code units of the source form: 1 + 2 + 4 octets here, and 1 + 1 + 2 UTF-16
    // units in the next check.
    EXPECT_EQ(Utf8ToText("a\xC3\xA9\xF0\x9F\x98\x80", 7), text);
    EXPECT_EQ(Utf16ToText(u"a\u00e9\U0001F600", 4), text);
    EXPECT_EQ(Utf8ToText("", 0), BV_T(""));
    EXPECT_EQ(TextToUtf8(BV_T("")).GetLength(), 0u);
}

TEST(Encoder, IllFormedInputThrows) {
    EXPECT_THROW(Utf8ToText("ab\xC3(", 4), CBvInvalidValueException);
    EXPECT_THROW(Utf8ToText("\xED\xA0\x80", 3), CBvInvalidValueException);
    const char16_t unpaired[] = {u'a', 0xDC00};
    EXPECT_THROW(Utf16ToText(unpaired, 2), CBvInvalidValueException);
    // The position counts from zero: three good octets come before FF, so it is 3.
    try {
        Utf8ToText("abc\xFF", 4);
        ADD_FAILURE();
    } catch (const CBvInvalidValueException& e) {
        EXPECT_EQ(e.GetFullMessage(), BV_T("The text is not valid UTF-8 at position [3]"));
    }
}

#if !defined(BVXML_UNICODE)
// The narrow build's text (UTF-8 locally) is checked on its way to UTF-8 and UTF-16 output in
// one pass: every ill-formed form is found at its position, also behind long ASCII runs.
TEST(Encoder, LocalTextIsCheckedWhereItIsIllFormed) {
    struct Case {
        std::string text;
        unsigned position;
    };
    // 1003 is not a multiple of 4, 8 or 16, so a scan that takes ASCII in blocks would meet the
    // bad octet inside a block and not at its edge.
    const std::string run(1003, 'a');
    // Positions count octets, not characters. In the last row the two-octet C3 A9 lies between the
    // runs, so the stray 80 is at 1003 + 2 + 1003 = 2008.
    const Case cases[] = {
        {"\xC0\x80", 0},                    // overlong
        {"x\xE0\x80\x80", 1},              // overlong three-octet form
        {"ab\xED\xB0\x80", 2},             // a surrogate
        {"\xF4\x90\x80\x80", 0},          // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", 0},     // no such lead octet
        {"ok\xE2\x82", 2},                  // cut short at the end
        {run + "\xFF", 1003},
        {run + "\xC3\xA9" + run + "\x80", 2008},
    };
    for (const Case& c : cases) {
        const BvString expected = FormatString(BV_T("The text is not valid UTF-8 at position [%u]"), c.position);
        // Both outputs must report the position in the source text, although UTF-16 output has a
        // different length by then.
        for (int utf16 = 0; utf16 < 2; ++utf16) {
            try {
                if (utf16 != 0)
                    TextToUtf16(c.text.c_str());
                else
                    TextToUtf8(c.text.c_str());
                ADD_FAILURE() << c.position;
            } catch (const CBvInvalidValueException& e) {
                EXPECT_EQ(e.GetFullMessage(), expected) << utf16;
            }
        }
    }
    EXPECT_EQ(BytesOf(TextToUtf16((run + "\xF0\x9F\x98\x80").c_str())).size(), 2 * run.size() + 4);
}

class LocalCodePageTest : public ::testing::Test {
protected:
    // Runs after a failed assertion as well, so a changed code page does not reach the next test.
    void TearDown() override { SetLocalCharEncoding(3); }
};

TEST_F(LocalCodePageTest, InitialSettingIsTheThreadLocaleAndUtf8IsIdentity) {
    EXPECT_EQ(GetLocalCharEncoding(), 3u);
    EXPECT_EQ(Utf8ToLocal("caf\xC3\xA9"), "caf\xC3\xA9");
    EXPECT_EQ(BytesOf(LocalToUtf8("caf\xC3\xA9")), (std::vector<int>{'c', 'a', 'f', 0xC3, 0xA9}));
    // E9 alone is a lead octet without its continuation octets, so identity conversion still
    // checks the text.
    EXPECT_THROW(LocalToUtf8("caf\xE9"), CBvInvalidValueException);
}

TEST_F(LocalCodePageTest, OtherCodePagesConvertThroughIconv) {
    SetLocalCharEncoding(1252);
    EXPECT_EQ(Utf8ToLocal("\xC3\xA9", 2), "\xE9");
    EXPECT_EQ(Utf8ToLocal("\xE2\x82\xAC"), "\x80");  // the euro sign
    EXPECT_EQ(BytesOf(LocalToUtf8("\xE9")), (std::vector<int>{0xC3, 0xA9}));
    EXPECT_EQ(BytesOf(LocalToUtf16("\xE9")), (std::vector<int>{0xE9, 0}));
    EXPECT_EQ(Utf16ToLocal(u"\u00e9", 1), "\xE9");
    char16_t units[4];
    char bytes[4];
    // This overload works with the caller's arrays for UTF-16 units and local bytes, each with its
    // size.
    EXPECT_EQ(Utf8ToLocal("x\xC3\xA9", 3, units, 4, bytes, 4), "x\xE9");

    SetLocalCharEncoding(20127);  // ASCII lacks the character
    // A character the code page lacks becomes one question mark, though it took two octets in
    // UTF-8, and nothing is thrown.
    EXPECT_EQ(Utf8ToLocal("a\xC3\xA9z"), "a?z");

    // Setting an unknown code page is accepted; the conversion that needs it throws.
    SetLocalCharEncoding(12345);
    EXPECT_THROW(Utf8ToLocal("\xC3\xA9"), CBvException);
}
#endif

}  // namespace
}  // namespace BvXmlLib5
