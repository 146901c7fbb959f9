/*
 * Runs buffers through CBvZip and compares the results with zlib's own output and with the input
 * that went in. CBvZip works in place through a pointer and a length, so Buffer holds both and
 * frees whichever array the pointer names at the end. ZlibReference deflates the same input for a
 * byte-for-byte comparison. The limit on decompressed size belongs to CBvZip, not to a buffer, so
 * the test that lowers it also puts it back. The last test goes through CBinaryData, where
 * compressing one copy must not change the other.
 */
#include "bvxmllib5/bv_zip.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {
namespace {

// A buffer owned as CBvZip expects it (new[]), freed at the end of the test.
struct Buffer {
    // An empty input still gets one byte, so data is not null while length stays 0. A Buffer must
    // not be copied: both copies would delete the same array.
    explicit Buffer(const std::string& bytes)
        : data(new std::uint8_t[bytes.size() ? bytes.size() : 1]), length(static_cast<std::uint32_t>(bytes.size())) {
        std::memcpy(data, bytes.data(), bytes.size());
    }
    ~Buffer() { delete[] data; }
    std::string Bytes() const { return std::string(reinterpret_cast<const char*>(data), length); }
    std::uint8_t* data;
    std::uint32_t length;
};

std::string Document(std::size_t repeat) {
    std::string text = "<?xml version=\"1.0\"?><root>";
    for (std::size_t i = 0; i < repeat; ++i) text += "<item id=\"" + std::to_string(i) + "\">value</item>";
    return text + "</root>";
}

std::string Random(std::size_t n) {
    std::mt19937 gen(42);
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(gen());
    return s;
}

// What zlib itself makes at level 1 with ample room: our framing must be identical.
std::string ZlibReference(const std::string& input, int windowBits) {
    z_stream s{};
    deflateInit2(&s, 1, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The spare room lets a single deflate call with Z_FINISH write the whole stream; total_out
    // then gives the real length.
    std::string out(deflateBound(&s, input.size()) + 64, '\0');
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    s.avail_in = static_cast<uInt>(input.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

TEST(BvZip, FramingHeadersRoundTripAndMatchZlib) {
    struct Case {
        CompressionType type;
        unsigned char first, second;
        int windowBits;
    };
    // 31 is zlib's 15-bit window plus 16, which asks for a gzip wrapper; plain 15 gives the zlib
    // wrapper, which starts with 78 01 at level 1.
    const Case cases[] = {{CompressionType_GZIP, 0x1F, 0x8B, 31}, {CompressionType_ZLIB, 0x78, 0x01, 15}};
    // The empty string still has to give a complete stream, and the 5000 random bytes do not
    // shrink, so the output becomes longer than the input.
    const std::string inputs[] = {Document(500), "ab", "", Random(5000)};
    for (const Case& c : cases) {
        for (const std::string& input : inputs) {
            Buffer buffer(input);
            CBvZip::Compress(&buffer.data, &buffer.length, c.type);
            std::string compressed = buffer.Bytes();
            ASSERT_GE(compressed.size(), 2u);
            EXPECT_EQ(static_cast<unsigned char>(compressed[0]), c.first);
            EXPECT_EQ(static_cast<unsigned char>(compressed[1]), c.second);
            EXPECT_EQ(compressed, ZlibReference(input, c.windowBits));
            CBvZip::Decompress(&buffer.data, &buffer.length);
            EXPECT_EQ(buffer.Bytes(), input);
        }
    }
}

TEST(BvZip, NoneLeavesBufferUntouched) {
    Buffer buffer("plain");
    std::uint8_t* before = buffer.data;
    CBvZip::Compress(&buffer.data, &buffer.length, CompressionType_NONE);
    EXPECT_EQ(buffer.data, before);
    EXPECT_EQ(buffer.Bytes(), "plain");
}

TEST(BvZip, DecompressLeavesUncompressedInputAlone) {
    Buffer gz(Document(200));
    CBvZip::Compress(&gz.data, &gz.length, CompressionType_GZIP);
    // Half a gzip stream has the right first octets but no end. Decompress must leave it as it
    // was, without throwing.
    const std::string truncated = gz.Bytes().substr(0, gz.length / 2);
    // The binary strings state their length because a plain literal would end at its first zero
    // octet.
    const std::string inputs[] = {"<?xml version=\"1.0\"?><a/>", std::string("\xE0\x00\x00\x01\x00", 5), "", truncated,
                                  std::string("\x1F\x8B\x08", 3)};
    for (const std::string& input : inputs) {
        Buffer buffer(input);
        std::uint8_t* before = buffer.data;
        CBvZip::Decompress(&buffer.data, &buffer.length);
        EXPECT_EQ(buffer.data, before);
        EXPECT_EQ(buffer.Bytes(), input);
    }
}

TEST(BvZip, BytesAfterTheStreamAreIgnored) {
    const std::string input = Document(50);
    Buffer zipped(input);
    CBvZip::Compress(&zipped.data, &zipped.length, CompressionType_GZIP);
    Buffer buffer(zipped.Bytes() + "trailing junk");
    CBvZip::Decompress(&buffer.data, &buffer.length);
    EXPECT_EQ(buffer.Bytes(), input);
}

TEST(BvZip, DecompressStopsAtTheSizeLimit) {
    const std::uint32_t saved = CBvZip::GetMaxDecompressedSize();
    EXPECT_EQ(saved, 1u << 30);
    const std::string input(1 << 20, 'a');
    for (CompressionType type : {CompressionType_GZIP, CompressionType_ZLIB}) {
        Buffer buffer(input);
        CBvZip::Compress(&buffer.data, &buffer.length, type);
        const std::string compressed = buffer.Bytes();
        // 1000 is far below the 1,048,576 bytes the stream unpacks to. The call must throw and
        // leave the compressed bytes in place, since they are unpacked again below.
        CBvZip::SetMaxDecompressedSize(1000);
        EXPECT_THROW(CBvZip::Decompress(&buffer.data, &buffer.length), CBvException);
        EXPECT_EQ(buffer.Bytes(), compressed);
        // A limit equal to the unpacked size is enough: the bound is inclusive.
        CBvZip::SetMaxDecompressedSize(static_cast<std::uint32_t>(input.size()));
        CBvZip::Decompress(&buffer.data, &buffer.length);
        EXPECT_EQ(buffer.length, input.size());
    }
    CBvZip::SetMaxDecompressedSize(saved);
}

TEST(BvZip, CompressDataOnSharedBinaryData) {
    const std::string input = Document(100);
    CBinaryData original(reinterpret_cast<std::uint8_t*>(const_cast<char*>(input.data())),
                         static_cast<std::uint32_t>(input.size()), false);
    CBinaryData compressed = original;
    CBinaryData result = compressed.CompressData(CompressionType_ZLIB);
    // CompressData changes the object it is called on and returns an equal value.
    EXPECT_EQ(result, compressed);
    EXPECT_EQ(original.GetLength(), input.size());
    ASSERT_GT(compressed.GetLength(), 2u);
    EXPECT_EQ(compressed[0], 0x78);
    // Empty data stays empty here, whereas CBvZip::Compress turns an empty buffer into a gzip
    // stream with a header.
    EXPECT_EQ(CBinaryData().CompressData(CompressionType_GZIP).GetLength(), 0u);
}

}  // namespace
}  // namespace BvXmlLib5
