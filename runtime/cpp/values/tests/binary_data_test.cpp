/*
 * Pins how a byte buffer converts to and from Base64, hex and character text, how copies share
 * storage, and what is written to disk. Bytes and Ascii build the expected buffers, which are then
 * compared by value. Failed decodes are run on a buffer that already holds data, to show that the
 * old content survives. The file tests each work in a temporary folder of their own, created
 * before the test and removed after it.
 */
#include "bvxmllib5/binary_data.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {
namespace {

// Takes ints so that callers can write plain numbers in braces; each is narrowed to one byte, so
// values belong in 0 to 255.
CBinaryData Bytes(std::initializer_list<int> values) {
    CBinaryData data;
    for (int v : values) data.Append(static_cast<std::uint8_t>(v));
    return data;
}

// The cast only satisfies the constructor's non-const parameter; a string literal must never be
// written through it. strlen stops at the first NUL, so buffers with zero bytes need Bytes
// instead.
CBinaryData Ascii(const char* text) {
    return CBinaryData(reinterpret_cast<std::uint8_t*>(const_cast<char*>(text)),
                       static_cast<std::uint32_t>(std::strlen(text)), false);
}

// Lengths 0 to 6 cover each remainder modulo 3 twice or more: one byte left over ends in "==", two
// in "=", none without padding.
TEST(Base64, Rfc4648Vectors) {
    struct Vector {
        const char* bytes;
        const BvChar* text;
    };
    const Vector vectors[] = {
        {"", BV_T("")},           {"f", BV_T("Zg==")},         {"fo", BV_T("Zm8=")},
        {"foo", BV_T("Zm9v")},    {"foob", BV_T("Zm9vYg==")},  {"fooba", BV_T("Zm9vYmE=")},
        {"foobar", BV_T("Zm9vYmFy")},
    };
    for (const Vector& v : vectors) {
        CBinaryData data = Ascii(v.bytes);
        EXPECT_EQ(data.GetAsBase64(), v.text) << v.bytes;
        CBinaryData decoded;
        decoded.SetAsBase64(v.text);
        EXPECT_EQ(decoded, data) << v.bytes;
    }
}

TEST(Base64, AllByteValuesRoundTripOnOneLine) {
    CBinaryData data;
    for (int round = 0; round < 40; ++round)
        for (int b = 0; b < 256; ++b) data.Append(static_cast<std::uint8_t>(b ^ round));
    BvString text = data.GetAsBase64();
    // Four characters stand for every started group of three bytes: 10240 bytes give 3414 groups
    // and 13656 characters.
    EXPECT_EQ(text.size(), (data.GetLength() + 2) / 3 * 4);
    EXPECT_EQ(text.find_first_of(BV_T("\r\n ")), BvString::npos);
    CBinaryData back;
    back.SetAsBase64(text.c_str());
    EXPECT_EQ(back, data);
}

TEST(Base64, WrappedTextDecodesWhereverTheBreaksFall) {
    CBinaryData data;
    for (int b = 0; b < 3000; ++b) data.Append(static_cast<std::uint8_t>(b * 37 + (b >> 3)));
    const BvString text = data.GetAsBase64();
    // Widths 76 and 64 break between groups of four characters, while 7 and 1 also break inside
    // them, so the decoder must carry partial groups across blanks.
    for (std::size_t width : {76u, 64u, 7u, 1u}) {
        BvString wrapped;
        for (std::size_t i = 0; i < text.size(); i += width) wrapped += text.substr(i, width) + BV_T("\r\n ");
        CBinaryData back;
        back.SetAsBase64(wrapped.c_str());
        EXPECT_EQ(back, data) << width;
    }
}

// "=" is skipped even in the middle and does not end the data. Without padding, "Zm8" still yields
// its two whole bytes: 18 bits are read and the last 2 dropped.
TEST(Base64, DecodingSkipsWhitespaceAndIgnoresPadding) {
    const BvChar* texts[] = {BV_T("Zm9v\r\nYmFy"), BV_T("  Zm 9vY\tmFy \n"), BV_T("Zm9v=YmFy"), BV_T("Zm9vYmFy==")};
    for (const BvChar* text : texts) {
        CBinaryData data;
        data.SetAsBase64(text);
        EXPECT_EQ(data, Ascii("foobar")) << testing::PrintToString(BvString(text));
    }
    CBinaryData unpadded;
    unpadded.SetAsBase64(BV_T("Zm8"));
    EXPECT_EQ(unpadded, Ascii("fo"));
    CBinaryData blank;
    blank.SetAsBase64(BV_T(" \n"));
    EXPECT_EQ(blank.GetLength(), 0u);
}

// "-" and "_" belong to the URL-safe Base64 alphabet, which is not accepted here.
TEST(Base64, InvalidCharacterThrowsNamingValueAndKeepsOldBytes) {
    const BvChar* texts[] = {BV_T("Zm9v-YmFy"), BV_T("Zm9v_"), BV_T("Zm\xe9v")};
    for (const BvChar* text : texts) {
        CBinaryData data = Ascii("keep");
        try {
            data.SetAsBase64(text);
            ADD_FAILURE() << "no exception";
        } catch (const CBvInvalidValueException& e) {
            BvString message = e.GetFullMessage();
            EXPECT_NE(message.find(BvString(BV_T("[")) + text + BV_T("]")), BvString::npos);
        }
        EXPECT_EQ(data, Ascii("keep"));
    }
}

// Output is in upper case and input may be in either case. Unlike the Base64 decoder, this one
// refuses blanks.
TEST(HexString, EncodeDecodeAndErrors) {
    EXPECT_EQ(Bytes({0x0A, 0xFF}).GetAsHexString(), BV_T("0AFF"));
    EXPECT_EQ(CBinaryData().GetAsHexString(), BV_T(""));
    for (const BvChar* text : {BV_T("0aff"), BV_T("0AFF")}) {
        CBinaryData data;
        data.SetAsHexString(text);
        EXPECT_EQ(data, Bytes({0x0A, 0xFF}));
    }
    struct Bad {
        const BvChar* text;
        const BvChar* message;
    };
    const Bad bad[] = {
        {BV_T("0G"), BV_T("Invalid char in hex string [G]")},
        {BV_T("0 "), BV_T("Invalid char in hex string [ ]")},
        // An odd length fails at the end of the text; the brackets stay closed.
        {BV_T("0AF"), BV_T("Invalid char in hex string []")},
        {BV_T("0"), BV_T("Invalid char in hex string []")},
        // A character beyond ASCII is shown whole, not as its first UTF-8 byte.
        {BV_T("0\u00e9"), BV_T("Invalid char in hex string [\u00e9]")},
        {BV_T("\u20ac00"), BV_T("Invalid char in hex string [\u20ac]")},
        {BV_T("00\U0001F600"), BV_T("Invalid char in hex string [\U0001F600]")},
    };
    for (const Bad& b : bad) {
        CBinaryData data = Bytes({1});
        try {
            data.SetAsHexString(b.text);
            ADD_FAILURE();
        } catch (const CBvException& e) {
            EXPECT_EQ(e.GetFullMessage(), b.message);
        }
        EXPECT_EQ(data, Bytes({1}));
    }
    CBinaryData odd;
    EXPECT_THROW(odd.SetAsHexString(BV_T("0AF")), CBvException);
    // Empty text is valid and replaces the old byte, unlike the refused texts above.
    CBinaryData empty = Bytes({1});
    empty.SetAsHexString(BV_T(""));
    EXPECT_EQ(empty.GetLength(), 0u);
}

TEST(BinaryData, CopiesShareUntilChanged) {
    CBinaryData a = Ascii("abc");
    CBinaryData b = a;
    // Equal pointers prove that copying did not duplicate the bytes; the first change must then
    // give the changed object storage of its own.
    EXPECT_EQ(a.GetData(), b.GetData());
    b.Append(static_cast<std::uint8_t>('d'));
    EXPECT_EQ(a, Ascii("abc"));
    EXPECT_EQ(b, Ascii("abcd"));
    CBinaryData c = a;
    // A non-const index hands out a writable reference, so c must separate from a before the
    // assignment happens.
    c[0] = 'X';
    EXPECT_EQ(a, Ascii("abc"));
    EXPECT_EQ(c, Ascii("Xbc"));
    a = a;
    EXPECT_EQ(a, Ascii("abc"));
}

TEST(BinaryData, AppendFormsAndSelfAppend) {
    CBinaryData data;
    data.Append(nullptr, 0);
    EXPECT_EQ(data.GetData(), nullptr);
    data.Append(Ascii("ab"));
    // The source is the buffer being extended, so its bytes must stay readable while storage
    // grows. The next append does the same from inside the buffer: "abab" from offset 1, length 2,
    // adds "ba".
    data.Append(data);
    EXPECT_EQ(data, Ascii("abab"));
    data.Append(data.GetData() + 1, 2);
    EXPECT_EQ(data, Ascii("ababba"));
    // Growth past the first allocation keeps the bytes.
    std::vector<std::uint8_t> big(10000, 7);
    data.Append(big.data(), static_cast<std::uint32_t>(big.size()));
    EXPECT_EQ(data.GetLength(), 10006u);
    EXPECT_EQ(data[10005], 7);
    // A null pointer is accepted only with length 0, as at the start of this test.
    EXPECT_THROW(data.Append(nullptr, 3), CBvInvalidParamException);
}

TEST(BinaryData, EqualityIndexAndRelease) {
    EXPECT_EQ(CBinaryData(), CBinaryData());
    EXPECT_NE(CBinaryData(), Bytes({0}));
    EXPECT_NE(Bytes({1, 2}), Bytes({1, 3}));
    CBinaryData data = Bytes({1, 2, 3});
    // The cast selects the const operator. Index 3 equals the length and is the first one out of
    // range.
    try {
        (void)static_cast<const CBinaryData&>(data)[3];
        ADD_FAILURE();
    } catch (const CBvException& e) {
        EXPECT_EQ(e.GetFullMessage(), BV_T("Index Out of range [3]"));
    }
    EXPECT_THROW((void)CBinaryData()[0], CBvException);
    CBinaryData shared = data;
    // The caller now owns the array and frees it with delete[]. As the storage was shared, the
    // released bytes must be separate from those that the other copy still reads afterwards.
    std::uint8_t* bytes = data.ReleaseData();
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[2], 3);
    delete[] bytes;
    EXPECT_EQ(data.GetLength(), 0u);
    EXPECT_EQ(data.GetData(), nullptr);
    EXPECT_EQ(shared, Bytes({1, 2, 3}));
    EXPECT_EQ(data.ReleaseData(), nullptr);
}

TEST(BinaryData, TextFormsUseTheBuildCharacter) {
    CBinaryData data(BV_T("hi"));
    // The terminating NUL is not stored.
    EXPECT_EQ(data.GetLength(), 2 * sizeof(BvChar));
    EXPECT_EQ(data.GetString(), BV_T("hi"));
    data.Append(BV_T("!"));
    EXPECT_EQ(data.GetString(), BV_T("hi!"));
    data.Append(static_cast<std::uint8_t>(0));
    // With one-byte characters the added zero is a fourth character; with wider ones it is only
    // part of one.
    EXPECT_EQ(data.GetString().size(), sizeof(BvChar) == 1 ? 4u : 3u);  // a partial character is dropped
    EXPECT_EQ(CBinaryData().GetString(), BV_T(""));
}

class ToFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/bvxml_tofile_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // rmdir removes only an empty folder, so the file has to go first. A test that wrote no
        // file makes this call fail harmlessly.
        std::remove((dir + "/out.bin").c_str());
        rmdir(dir.c_str());
    }
    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static BvString Build(const std::string& path) { return BvString(path.begin(), path.end()); }
    std::string dir;
};

// Only the mark FF FE is added; the data bytes follow unconverted, even for UTF-16.
TEST_F(ToFileTest, ByteOrderMarkOnlyForUtf16Encodings) {
    const std::string path = dir + "/out.bin";
    CBinaryData data = Ascii("<a/>");
    struct Case {
        XmlEncoding encoding;
        std::string expected;
    };
    const Case cases[] = {
        {XmlEncoding_UTF8, "<a/>"},
        {XmlEncoding_NONE, "<a/>"},
        {XmlEncoding_UTF16, "\xFF\xFE<a/>"},
        {XmlEncoding_UNICODE, "\xFF\xFE<a/>"},
    };
    for (const Case& c : cases) {
        data.ToFile(Build(path).c_str(), c.encoding);
        EXPECT_EQ(Read(path), c.expected);
    }
    // An empty buffer must still replace the earlier content, leaving a file of length zero.
    CBinaryData().ToFile(Build(path).c_str(), XmlEncoding_UTF8);
    EXPECT_EQ(Read(path), "");
}

TEST_F(ToFileTest, MissingFolderNamesFileAndErrno) {
    BvString path = Build(dir + "/missing/out.bin");
    try {
        Ascii("x").ToFile(path.c_str(), XmlEncoding_UTF8);
        ADD_FAILURE();
    } catch (const CBvException& e) {
        // Error 2 is ENOENT on Linux, shown as eight hex digits; the missing folder is not
        // created.
        EXPECT_EQ(e.GetFullMessage(), BV_T("Failed to write data to the file [") + path + BV_T("] error [0x00000002]"));
    }
}

}  // namespace
}  // namespace BvXmlLib5
