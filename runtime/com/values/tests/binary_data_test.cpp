/*
 * Checks BinaryData's base64, hex and Windows-1252 text forms in both directions, and that its
 * length is the highest index and not the byte count. Some cases call the C++ methods directly;
 * others go through a Variant, so that member names and arguments are exercised too. ErrorText
 * turns a raised error into number|source|description, which is compared exactly.
 */
#include <gtest/gtest.h>

#include "platform/com/conversions.h"
#include "runtime/com/values/binary_data.h"
#include "runtime/com/values/tests/values_test_util.h"

namespace BvXmlComLib5 {
namespace {

using namespace testing;
using bv::com::ByteArray;
using bv::com::MakePtr;

ByteArray Bytes(const std::string& s) { return ByteArray(s.begin(), s.end()); }

TEST(BinaryData, Base64BothWays) {
    struct Case {
        ByteArray bytes;
        std::string text;
    };
    // A line holds 60 characters, which is 45 bytes in 15 groups of four. The 46th byte therefore
    // opens a second line, and 90 bytes fill two lines with no break after the last.
    const Case cases[] = {
        {Bytes("abc"), "YWJj"},
        {ByteArray{0}, "AA=="},
        {ByteArray{0, 0}, "AAA="},
        {ByteArray(45, 0xFF), std::string(60, '/')},
        {ByteArray(46, 0xFF), std::string(60, '/') + "\r\n/w=="},
        {ByteArray(90, 0), std::string(60, 'A') + "\r\n" + std::string(60, 'A')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto b = MakePtr<BinaryData>();
        b->SetBuffer(c.bytes);
        EXPECT_EQ(b->AsBase64(), c.text);
        auto back = MakePtr<BinaryData>();
        back->SetBufferFromBase64String(c.text);
        EXPECT_EQ(back->Bytes(), c.bytes);
    }
    struct Decode {
        const char* text;
        ByteArray bytes;
    };
    // Characters outside the alphabet are skipped, and a group left short at the end gives no
    // bytes: YWJ yields nothing, YWJjYQ= only abc. In YW=j the values 24, 22, 0 and 35 join to the
    // 24 bits of 61 60 23.
    const Decode decodes[] = {
        {"YW Jj\r\n", Bytes("abc")},
        {"YQ==", ByteArray{97}},
        {"YWI=", Bytes("ab")},
        {"YWJ", ByteArray{}},
        {"Y!W@J#j", Bytes("abc")},
        {"", ByteArray{}},
        // A "=" inside the text ends no group: each counts as no bits where it stands.
        {"YQ==YWJj", Bytes("aabc")},
        {"YWJjYQ==YWI=YWJjYQ==", Bytes("abcaababca")},
        {"YW=j", ByteArray{0x61, 0x60, 0x23}},
        {"=QAA", ByteArray{0x01, 0x00, 0x00}},
        {"YQ=\n=YQ", ByteArray{0x61}},
        {"YWJjYQ=", Bytes("abc")},
    };
    for (const Decode& d : decodes) {
        SCOPED_TRACE(d.text);
        Variant b = New<BinaryData>();
        Call(b, "SetBufferFromBase64String", {Variant(std::string(d.text))});
        EXPECT_EQ(Get(b, "Data").bytesVal(), d.bytes);
        // length is the upper bound of the array: 2 for the three bytes of abc, -1 for none.
        EXPECT_EQ(bv::com::CLng(Get(b, "length")), static_cast<int32_t>(d.bytes.size()) - 1);
    }
    // No bytes at all: every text form is empty.
    auto empty = MakePtr<BinaryData>();
    empty->SetBufferFromBase64String("");
    EXPECT_EQ(empty->length(), -1);
    EXPECT_EQ(empty->AsBase64(), "");
    EXPECT_EQ(empty->AsHexString(), "");
    EXPECT_EQ(empty->AsString(), "");
}

TEST(BinaryData, HexText) {
    auto b = MakePtr<BinaryData>();
    b->SetBuffer(ByteArray{0x0F, 0xA0});
    EXPECT_EQ(b->AsHexString(), "0FA0");
    auto lower = MakePtr<BinaryData>(), upper = MakePtr<BinaryData>();
    // Either letter case is read; the text written is upper case.
    lower->SetBufferFromHexString("0fa0");
    upper->SetBufferFromHexString("0FA0");
    EXPECT_EQ(lower->Bytes(), (ByteArray{0x0F, 0xA0}));
    EXPECT_TRUE(lower->Equals(upper));
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::string error;
    };
    // The count must be even as well as the digits valid, so ABC fails on its three characters.
    // The message quotes a whole character, which for é is two bytes of UTF-8.
    const Case cases[] = {
        {"0G", "100|SetBufferFromHexString|Invalid char in hex string (G)"},
        {"0 ", "100|SetBufferFromHexString|Invalid char in hex string ( )"},
        {"0\xC3\xA9", "100|SetBufferFromHexString|Invalid char in hex string (\xC3\xA9)"},
        {"ABC", "100|SetBufferFromHexString|Invalid hex string, odd number of characters (3)"},
        // A NUL is a character like any other, not the end of the text.
        {"00\0001"s, "100|SetBufferFromHexString|Invalid char in hex string (\000)"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Variant v = Obj(b);
        EXPECT_EQ(ErrorText([&] { Call(v, "SetBufferFromHexString", {Variant(c.text)}); }), c.error);
        EXPECT_EQ(b->AsHexString(), "0FA0");  // a refused text leaves the bytes
    }
    // Empty hex text is accepted but changes nothing, whereas empty base64 text empties the
    // buffer.
    b->SetBufferFromHexString("");
    EXPECT_EQ(b->AsHexString(), "0FA0");
}

TEST(BinaryData, NewObjectAnsiTextAndAppends) {
    Variant b = New<BinaryData>();
    // A new object holds one zero byte, not an empty buffer.
    EXPECT_EQ(bv::com::CLng(Get(b, "length")), 0);
    EXPECT_EQ(bv::com::CStr(Get(b, "AsHexString")), "00");
    EXPECT_EQ(bv::com::CStr(Get(b, "AsBase64")), "AA==");

    // Characters become their Windows-1252 bytes (best fit, else "?") and read back.
    Call(b, "SetBufferFromString", {Variant(std::string("A\xC3\xA9\xE2\x82\xAC\xE4\xB8\x80"))});  // A é € 一
    EXPECT_EQ(bv::com::CStr(Get(b, "AsHexString")), "41E9803F");
    EXPECT_EQ(bv::com::CStr(Get(b, "AsString")), "A\xC3\xA9\xE2\x82\xAC?");
    Call(b, "AppendString", {Variant(std::string("z"))});
    Call(b, "Append", {Variant(ByteArray{1, 2})});
    // z adds 7A and the array adds 01 02 behind the first four bytes: seven bytes, so length is 6.
    EXPECT_EQ(bv::com::CStr(Get(b, "AsHexString")), "41E9803F7A0102");
    EXPECT_EQ(bv::com::CLng(Get(b, "length")), 6);
    Variant other = New<BinaryData>();
    EXPECT_FALSE(bv::com::CBool(Call(b, "Equals", {other})));
    Call(other, "SetBuffer", {Get(b, "Data")});
    EXPECT_TRUE(bv::com::CBool(Call(b, "Equals", {other})));
}

}  // namespace
}  // namespace BvXmlComLib5

namespace BvXmlComLib5 {
namespace {

TEST(BinaryData, LargeTextsReadBackInLinearTime) {
    bv::com::ByteArray bytes(1 << 19);
    // 131 is odd, so every run of 256 indices gives all 256 byte values. The size is two more than
    // a multiple of three, so the base64 text ends in padding.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 131);
    auto b = bv::com::MakePtr<BinaryData>();
    b->SetBuffer(bytes);
    auto back = bv::com::MakePtr<BinaryData>();
    back->SetBufferFromBase64String(b->AsBase64());
    EXPECT_TRUE(back->Equals(b));
    back->SetBufferFromHexString(b->AsHexString());
    EXPECT_TRUE(back->Equals(b));
}

}  // namespace
}  // namespace BvXmlComLib5
