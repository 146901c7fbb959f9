/*
 * Checks how CBinaryData writes its bytes as text under the different byte encodings. Both tests
 * build their data with Bytes: the first compares the text for a table of well-formed inputs, the
 * second covers empty data, unknown encodings and lengths that do not fit, comparing exception
 * messages.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_exception.h"
#include "value_test_util.h"

namespace BvXmlLib5 {
namespace {

// The result outlives the vector, so this helper depends on SetBuffer taking its own copy of the
// bytes.
CBinaryData Bytes(std::vector<std::uint8_t> bytes) {
    CBinaryData data;
    data.SetBuffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return data;
}

// A null text means that the result must equal GetString of the same data.
struct RenderCase {
    ByteEncoding encoding;
    std::vector<std::uint8_t> bytes;
    const BvChar* text;
};

TEST(ByteRenderings, Table) {
    // Numbers are read high byte first: 01 02 is 1 * 256 + 2 = 258. For booleans the high four
    // bits of the first byte count the unused bits at the end. 0x2A is 0010 1010: two unused, so
    // 1010 loses its last two bits and leaves true false. 0x40 drops all four of its value bits
    // and gives empty text.
    const RenderCase cases[] = {
        {ByteEncoding_String, {'a', 'b'}, nullptr},
        {ByteEncoding_Hex, {0x01, 0xAB}, BV_T("01AB")},
        {ByteEncoding_Base64, {1, 2, 3}, BV_T("AQID")},
        {ByteEncoding_Short, {0x01, 0x02, 0xFF, 0xFF}, BV_T("258 -1")},
        {ByteEncoding_Short, {0x80, 0x00}, BV_T("-32768")},
        {ByteEncoding_Int, {0x00, 0x00, 0x01, 0x00}, BV_T("256")},
        {ByteEncoding_Int, {0x80, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}, BV_T("-2147483648 2147483647")},
        {ByteEncoding_Long, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}, BV_T("-2")},
        {ByteEncoding_Long, {0x80, 0, 0, 0, 0, 0, 0, 0}, BV_T("-9223372036854775808")},
        {ByteEncoding_Float, {0x3F, 0x80, 0x00, 0x00}, BV_T("1")},
        {ByteEncoding_Float, {0xC0, 0x20, 0x00, 0x00, 0x7F, 0x80, 0x00, 0x00}, BV_T("-2.5 INF")},
        {ByteEncoding_Double,
         {0x3F, 0xF8, 0, 0, 0, 0, 0, 0, 0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A},
         BV_T("1.5 0.1")},
        {ByteEncoding_Boolean, {0x2A}, BV_T("true false")},
        {ByteEncoding_Boolean, {0x0F, 0x80},
         BV_T("true true true true true false false false false false false false")},
        {ByteEncoding_Boolean, {0x40}, BV_T("")},
        {ByteEncoding_Boolean, {0x35, 0x01}, BV_T("false true false true false false false false false")},
        {ByteEncoding_UUID,
         {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF,
          0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00},
         BV_T("00112233445566778899AABBCCDDEEFF FFEEDDCCBBAA99887766554433221100")},
    };
    for (const RenderCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        const CBinaryData data = Bytes(c.bytes);
        if (c.text == nullptr) {
            EXPECT_EQ(data.GetAsString(c.encoding), data.GetString());
        } else {
            EXPECT_EQ(data.GetAsString(c.encoding), c.text);
        }
    }
}

TEST(ByteRenderings, EmptyAndFailures) {
    const CBinaryData empty;
    // Empty data gives empty text even for 10, an encoding that throws below when there are bytes.
    for (int e = 0; e <= 10; ++e) EXPECT_EQ(empty.GetAsString(static_cast<ByteEncoding>(e)), BV_T(""));
    // Three is not a multiple of 2, 4, 8 or 16, so this one value fails every fixed-size encoding
    // listed below.
    const CBinaryData three = Bytes({1, 2, 3});
    EXPECT_EQ(MessageOf<CBvException>([&] { three.GetAsString(static_cast<ByteEncoding>(10)); }),
              BV_T("Unknown byte encoding."));
    EXPECT_EQ(MessageOf<CBvException>([&] { three.GetAsString(static_cast<ByteEncoding>(-1)); }),
              BV_T("Unknown byte encoding."));
    // The number in brackets fits the bytes left over: 3 % 2 = 1 for SHORT, while for sizes 4, 8
    // and 16 the remainder is 3.
    const struct {
        ByteEncoding encoding;
        const BvChar* message;
    } lengths[] = {
        {ByteEncoding_Short, BV_T("Invalid value [1] for SHORT byte encoding.")},
        {ByteEncoding_Int, BV_T("Invalid value [3] for INT byte encoding.")},
        {ByteEncoding_Long, BV_T("Invalid value [3] for LONG byte encoding.")},
        {ByteEncoding_Float, BV_T("Invalid value [3] for FLOAT byte encoding.")},
        {ByteEncoding_Double, BV_T("Invalid value [3] for DOUBLE byte encoding.")},
        {ByteEncoding_UUID, BV_T("Invalid value [3] for UUID byte encoding.")},
    };
    for (const auto& l : lengths) EXPECT_EQ(MessageOf<CBvException>([&] { three.GetAsString(l.encoding); }), l.message);
}

}  // namespace
}  // namespace BvXmlLib5
