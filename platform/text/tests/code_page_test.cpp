// Windows-1252 both ways, and other code pages through iconv.
#include "platform/text/code_page.h"

#include <gtest/gtest.h>

#include "platform/text/utf8.h"

namespace bv::text {
namespace {

TEST(Cp1252, Table) {
    struct Case {
        uint8_t byte;
        char32_t cp;
    };
    const Case cases[] = {
        {0x00, 0x0000}, {0x41, U'A'},    {0x7F, 0x007F},
        {0x80, 0x20AC},  // euro sign
        {0x81, 0x0081},  // undefined: the C1 control of the same value
        {0x82, 0x201A}, {0x83, 0x0192}, {0x84, 0x201E}, {0x85, 0x2026}, {0x86, 0x2020},
        {0x87, 0x2021}, {0x88, 0x02C6}, {0x89, 0x2030}, {0x8A, 0x0160}, {0x8B, 0x2039},
        {0x8C, 0x0152},
        {0x8D, 0x008D},  // undefined
        {0x8E, 0x017D},
        {0x8F, 0x008F},  // undefined
        {0x90, 0x0090},  // undefined
        {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D}, {0x95, 0x2022},
        {0x96, 0x2013}, {0x97, 0x2014}, {0x98, 0x02DC}, {0x99, 0x2122}, {0x9A, 0x0161},
        {0x9B, 0x203A}, {0x9C, 0x0153},
        {0x9D, 0x009D},  // undefined
        {0x9E, 0x017E}, {0x9F, 0x0178},
        {0xA0, 0x00A0}, {0xC9, 0x00C9}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1252ToCodePoint(c.byte), c.cp) << int(c.byte);
        EXPECT_EQ(CodePointToCp1252(c.cp), int(c.byte)) << int(c.byte);
    }
    EXPECT_EQ(CodePointToCp1252(0x0080), -1);  // no byte: 0x80 is the euro sign
    EXPECT_EQ(CodePointToCp1252(0x0100), -1);
    EXPECT_EQ(CodePointToCp1252(0x1F600), -1);
}

TEST(Cp1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::string text = Cp1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(Utf8Length(text), 256u);
    bool lossless = false;
    EXPECT_EQ(Utf8ToCp1252(text, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Cp1252, Strings) {
    EXPECT_EQ(Cp1252ToUtf8("\x80 5"), "\xE2\x82\xAC 5");
    EXPECT_EQ(Cp1252ToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(Cp1252ToUtf8("\x93q\x94"), "\xE2\x80\x9Cq\xE2\x80\x9D");
    EXPECT_EQ(Cp1252ToUtf8("\x81\x8D\x8F\x90\x9D"), "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");

    bool lossless = true;
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC 5", &lossless), "\x80 5");
    EXPECT_TRUE(lossless);
    EXPECT_EQ(Utf8ToCp1252("a\xE2\x86\x92" "b", &lossless), "a?b");  // → has no byte
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Utf8ToCp1252("\xF0\x9F\x98\x80", &lossless), "?");    // one character, one '?'
    EXPECT_FALSE(lossless);
    EXPECT_EQ(Utf8ToCp1252("a\xFF", &lossless), "a?");               // malformed UTF-8
    EXPECT_FALSE(lossless);

    std::string out;
    EXPECT_TRUE(TryUtf8ToCp1252("\xC5\x92uvre", out));
    EXPECT_EQ(out, "\x8Cuvre");
    EXPECT_FALSE(TryUtf8ToCp1252("\xE2\x86\x92", out));
}

TEST(CodePage, Names) {
    EXPECT_EQ(CodePageName(1252), "WINDOWS-1252");
    EXPECT_EQ(CodePageName(1251), "WINDOWS-1251");
    EXPECT_EQ(CodePageName(28591), "ISO-8859-1");
    EXPECT_EQ(CodePageName(28605), "ISO-8859-15");
    EXPECT_EQ(CodePageName(437), "CP437");
    EXPECT_EQ(CodePageName(65001), "UTF-8");
}

TEST(CodePage, Iconv) {
    std::string out;
    // Windows-1251: 0xC0 is А (U+0410), 0xFF is я (U+044F).
    ASSERT_TRUE(BytesToUtf8("\xC0\xFF", "WINDOWS-1251", out));
    EXPECT_EQ(out, "\xD0\x90\xD1\x8F");
    ASSERT_TRUE(Utf8ToBytes("\xD0\x90\xD1\x8F", "WINDOWS-1251", out));
    EXPECT_EQ(out, "\xC0\xFF");
    // ISO-8859-2: 0xA3 is Ł.
    ASSERT_TRUE(BytesToUtf8("\xA3" "odz", CodePageName(28592), out));
    EXPECT_EQ(out, "\xC5\x81odz");
    // iconv's Windows-1252 agrees with our table on the defined bytes.
    ASSERT_TRUE(BytesToUtf8("\x80\x9F\xE9", "WINDOWS-1252", out));
    EXPECT_EQ(out, Cp1252ToUtf8("\x80\x9F\xE9"));
    // Unmappable: '?' when replacing, failure when not.
    ASSERT_TRUE(Utf8ToBytes("a\xE2\x82\xAC" "b", "ISO-8859-1", out));
    EXPECT_EQ(out, "a?b");
    EXPECT_FALSE(Utf8ToBytes("a\xE2\x82\xAC" "b", "ISO-8859-1", out, false));
    ASSERT_TRUE(Utf8ToBytes("a\xF0\x9F\x98\x80", "UCS-2LE", out));  // no emoji in UCS-2
    EXPECT_EQ(out, std::string("a\0?\0", 4));
    // Malformed input bytes become U+FFFD.
    ASSERT_TRUE(BytesToUtf8("a\xFF" "b", "UTF-8", out));
    EXPECT_EQ(out, "a\xEF\xBF\xBD" "b");
    // Long input crosses iconv's buffer.
    std::string big(10000, '\xE9');
    ASSERT_TRUE(BytesToUtf8(big, "ISO-8859-1", out));
    EXPECT_EQ(Utf8Length(out), 10000u);
    ASSERT_TRUE(Utf8ToBytes(out, "ISO-8859-1", out));  // in place
    EXPECT_TRUE(out == big);
    // Unknown charset.
    EXPECT_FALSE(BytesToUtf8("x", "NO-SUCH-CHARSET", out));
    EXPECT_FALSE(Utf8ToBytes("x", "NO-SUCH-CHARSET", out));
}

}  // namespace
}  // namespace bv::text

namespace bv::text {
namespace {

TEST(Cp1252, BestFit) {
    struct Case {
        const char* in;
        const char* want;
        bool exact;
    };
    const Case cases[] = {
        {"plain", "plain", true},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80", true},              // in the code page
        {"\xC4\x80\xC4\x85", "Aa", false},                               // Ā ą
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "L\xF3" "dz", false},               // Łódź
        {"\xC5\x92uvre", "\x8Cuvre", true},                              // Œ is in 1252
        {"\xEF\xBC\xA1\xEF\xBD\x82", "Ab", false},                       // fullwidth Ａｂ
        {"a\xE2\x80\x90" "b", "a-b", false},                             // U+2010 hyphen
        {"x\xE2\x81\xB4", "x4", false},                                  // superscript four
        {"\xC7\xBA", "\xC5", false},                                     // Ǻ becomes Å
        {"\xE1\xBA\xA0", "A", false},                                    // Ạ
        {"\xE2\x86\x92", "?", false},                                    // → has none
        {"\xE4\xB8\xAD", "?", false},                                    // 中
        {"\xF0\x9F\x98\x80", "?", false},
        {"a\xFF", "a?", false},
    };
    for (const auto& c : cases) {
        bool exact = !c.exact;
        EXPECT_EQ(Utf8ToCp1252BestFit(c.in, &exact), c.want) << c.in;
        EXPECT_EQ(exact, c.exact) << c.in;
    }
    EXPECT_EQ(BestFitCp1252(U'\u0141'), 'L');
    EXPECT_EQ(BestFitCp1252(0x20AC), 0x80);
    EXPECT_EQ(BestFitCp1252(0x4E2D), -1);
}

}  // namespace
}  // namespace bv::text
