// UTF-8: validity, lengths, slicing by characters, the InStr family, UTF-16.
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

namespace bv::text {
namespace {

// "aé€😀": 1, 2, 3 and 4 bytes.
const std::string kMixed = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";

// The failing rows are refused at different steps of the decoder. \xC0 and \xFF are not accepted
// lead bytes, a lone \xC3 runs out of input, and \xF4\x90\x80\x80 is well shaped but decodes to
// 0x110000, one past the last code point.
TEST(Utf8, Validity) {
    struct Case {
        std::string s;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {kMixed, true},
        {"\xC3", false},                  // truncated
        {"\xC3\x28", false},              // bad continuation
        {"\x80", false},                  // stray continuation
        {"\xC0\xAF", false},              // overlong
        {"\xE0\x80\xAF", false},          // overlong
        {"\xED\xA0\x80", false},          // surrogate U+D800
        {"\xF4\x90\x80\x80", false},      // above U+10FFFF
        {"\xF4\x8F\xBF\xBF", true},       // U+10FFFF
        {"\xEF\xBB\xBF", true},           // BOM
        {"\xFF", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.s), c.valid) << c.s.size();
}

TEST(Utf8, DecodeAndEncode) {
    size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(kMixed, pos), U'a');
    EXPECT_EQ(DecodeUtf8(kMixed, pos), U'\u00E9');
    EXPECT_EQ(DecodeUtf8(kMixed, pos), U'\u20AC');
    EXPECT_EQ(DecodeUtf8(kMixed, pos), U'\U0001F600');
    EXPECT_EQ(pos, kMixed.size());
    // \xC3 announces two bytes, but '(' is no continuation byte. Only the \xC3 is consumed, so pos
    // stops at 1 and '(' is still there for the next call.
    std::string bad = "\xC3(";
    pos = 0;
    EXPECT_EQ(DecodeUtf8(bad, pos), kReplacementChar);
    EXPECT_EQ(pos, 1u);
    EXPECT_EQ(EncodeUtf8(U'\u20AC'), "\xE2\x82\xAC");
    // Encoding has no failure result: a surrogate and a value past U+10FFFF both come out as the
    // three bytes of U+FFFD.
    EXPECT_EQ(EncodeUtf8(0xD800), "\xEF\xBF\xBD");
    EXPECT_EQ(EncodeUtf8(0x110000), "\xEF\xBF\xBD");
    // The round trip is exact because kMixed is well formed; a malformed byte would come back as
    // U+FFFD.
    EXPECT_EQ(Utf32ToUtf8(Utf8ToUtf32(kMixed)), kMixed);
}

TEST(Utf8, Length) {
    EXPECT_EQ(Utf8Length(""), 0u);
    EXPECT_EQ(Utf8Length("abc"), 3u);
    EXPECT_EQ(Utf8Length(kMixed), 4u);
    // The literal is split because a hex escape takes in every hex digit after it, and 'b' is one.
    EXPECT_EQ(Utf8Length("a\xFF" "b"), 3u);  // a malformed byte is one character
}

TEST(Utf8, Slicing) {
    struct Case {
        // These are views into kMixed or into literals, which outlive the table. A row built from
        // a temporary std::string would dangle by the time the loop compares it.
        std::string_view got, want;
    };
    const Case cases[] = {
        {Left(kMixed, 0), ""},
        {Left(kMixed, 2), "a\xC3\xA9"},
        {Left(kMixed, 10), kMixed},
        {Right(kMixed, 1), "\xF0\x9F\x98\x80"},
        {Right(kMixed, 2), "\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {Right(kMixed, 9), kMixed},
        {Right(kMixed, 0), ""},
        {Mid(kMixed, 2), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {Mid(kMixed, 2, 1), "\xC3\xA9"},
        {Mid(kMixed, 3, 5), "\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {Mid(kMixed, 5), ""},
        {Mid(kMixed, 9, 2), ""},
        {Mid(kMixed, 1, 0), ""},
        {Mid("abcdef", 0, 2), "ab"},  // below 1 is taken as 1 (the VB layer raises 5)
        {Utf8Substr(kMixed, 1, 2), "\xC3\xA9\xE2\x82\xAC"},
        {Mid("a\xFF" "bc", 2, 2), "\xFF" "b"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    // The four characters start at bytes 0, 1, 3 and 6 of 10, so index 2 lies after 1 + 2 bytes.
    // An index past the last character gives the size and is no error.
    EXPECT_EQ(Utf8Offset(kMixed, 0), 0u);
    EXPECT_EQ(Utf8Offset(kMixed, 2), 3u);
    EXPECT_EQ(Utf8Offset(kMixed, 3), 6u);
    EXPECT_EQ(Utf8Offset(kMixed, 99), kMixed.size());
}

// Rows with text false and a well-formed s take the byte search; the others go through UTF-32.
// Both must give the same kind of answer, a 1-based character position. For the euro sign in
// kMixed the byte hit is at 3, two characters precede it, and the result is 3.
TEST(Utf8, InStr) {
    struct Case {
        std::string s, find;
        size_t start;
        bool text;
        size_t want;
    };
    const std::string eacute = "\xC3\xA9";
    const Case cases[] = {
        {"abcabc", "b", 1, false, 2},
        {"abcabc", "b", 3, false, 5},
        {"abcabc", "x", 1, false, 0},
        {"abcabc", "B", 1, false, 0},
        {"abcabc", "B", 1, true, 2},
        {"abc", "", 2, false, 2},
        {"abc", "", 4, false, 0},
        {"", "", 1, false, 0},
        {"", "a", 1, false, 0},
        {"abc", "c", 4, false, 0},
        {kMixed, "\xE2\x82\xAC", 1, false, 3},  // characters, not bytes
        {kMixed, "\xF0\x9F\x98\x80", 1, false, 4},
        {"\xC3\x89t\xC3\xA9", eacute, 1, false, 3},
        {"\xC3\x89t\xC3\xA9", eacute, 1, true, 1},   // É matches é without case
        {"x\xFF" "ab", "ab", 1, false, 3},           // malformed input still counts characters
        {"x\xFF" "ab", "AB", 1, true, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(InStr(c.s, c.find, c.start, c.text), c.want) << c.s << " / " << c.find;
}

// A start past the end gives 0 and is not clipped, as the row with start 7 on six characters
// shows. In the doubled kMixed the last é is the second character of the second half, so its
// position is 4 + 2 = 6.
TEST(Utf8, InStrRev) {
    struct Case {
        std::string s, find;
        size_t start;
        bool text;
        size_t want;
    };
    const Case cases[] = {
        {"abcabc", "abc", npos, false, 4},
        {"abcabc", "abc", 6, false, 4},
        {"abcabc", "abc", 5, false, 1},  // the match must end within start
        {"abcabc", "abc", 2, false, 0},
        {"abcabc", "ABC", npos, true, 4},
        {"abcabc", "ABC", npos, false, 0},
        {"abcabc", "", npos, false, 6},
        {"abcabc", "", 3, false, 3},
        {"abcabc", "a", 7, false, 0},
        {"", "a", npos, false, 0},
        {kMixed + kMixed, "\xC3\xA9", npos, false, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(InStrRev(c.s, c.find, c.start, c.text), c.want) << c.s << " / " << c.find;
}

TEST(Utf8, Utf16) {
    std::u16string w = Utf8ToUtf16(kMixed);
    EXPECT_EQ(w, u"a\u00E9\u20AC\U0001F600");
    // Three characters take one unit each and the emoji takes two.
    EXPECT_EQ(w.size(), 5u);  // the emoji is a surrogate pair
    EXPECT_EQ(Utf16ToUtf8(w), kMixed);
    EXPECT_EQ(Utf16ToUtf8(u""), "");
    std::u16string lone = {u'a', char16_t(0xD800), u'b'};
    EXPECT_EQ(Utf16ToUtf8(lone), "a\xEF\xBF\xBD" "b");
    // A low surrogate followed by a high one is no pair, so each is replaced by itself and two
    // U+FFFD come out.
    std::u16string lowFirst = {char16_t(0xDC00), char16_t(0xD800)};
    EXPECT_EQ(Utf16ToUtf8(lowFirst), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToUtf16("\xFF"), std::u16string(1, char16_t(0xFFFD)));
}

}  // namespace
}  // namespace bv::text
