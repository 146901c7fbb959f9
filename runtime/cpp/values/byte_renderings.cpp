// CBinaryData::GetAsString: the bytes as text, hexadecimal, base64 or a list of big-endian
// numbers, booleans or identifiers (the built-in algorithms of Fast Infoset, X.891).
#include <cstring>

#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/conversions.h"

namespace BvXmlLib5 {

namespace {

// Reads the most significant byte first whatever the host's byte order: 01 02 gives 1 * 256 + 2 =
// 258. The size must be at most 8, or the leading bytes are shifted out.
std::uint64_t ReadBigEndian(const std::uint8_t* p, std::uint32_t size) {
    std::uint64_t value = 0;
    for (std::uint32_t i = 0; i < size; ++i) value = (value << 8) | p[i];
    return value;
}

void Join(BvString& text, const BvString& item) {
    // The text built so far tells whether a separator is due, so the list has no leading or
    // trailing space.
    if (!text.empty()) text += ' ';
    text += item;
}

}  // namespace

BvString CBinaryData::GetAsString(ByteEncoding encoding) const {
    const std::uint8_t* data = GetData();
    const std::uint32_t length = GetLength();
    // Returns before the encoding is looked at, so an empty value gives empty text even for an
    // unknown encoding, and data[0] below exists.
    if (length == 0) return BvString();

    std::uint32_t itemSize = 1;
    const BvChar* name = nullptr;
    switch (encoding) {
        case ByteEncoding_String: return GetString();
        case ByteEncoding_Hex: return GetAsHexString();
        case ByteEncoding_Base64: return GetAsBase64();
        case ByteEncoding_Boolean: break;
        case ByteEncoding_Short: itemSize = 2; name = BV_T("SHORT"); break;
        case ByteEncoding_Int: itemSize = 4; name = BV_T("INT"); break;
        case ByteEncoding_Long: itemSize = 8; name = BV_T("LONG"); break;
        case ByteEncoding_Float: itemSize = 4; name = BV_T("FLOAT"); break;
        case ByteEncoding_Double: itemSize = 8; name = BV_T("DOUBLE"); break;
        case ByteEncoding_UUID: itemSize = 16; name = BV_T("UUID"); break;
        default: throw CBvException(BV_T("Unknown byte encoding."));
    }

    BvString text;
    if (encoding == ByteEncoding_Boolean) {
        // The high four bits of the first byte count the unused low bits of the last byte. For 35
        // A8 the padding is 3: the first byte gives bits 3 to 0 (0101) and the second bits 7 to 3
        // (10101), nine values in all.
        const unsigned padding = data[0] >> 4;
        for (std::uint32_t i = 0; i < length; ++i) {
            const int highest = i == 0 ? 3 : 7;
            // A single byte is both first and last, so 1A yields bits 3 to 1: true, false, true.
            // With a padding of 4 it yields nothing.
            const int lowest = i + 1 == length ? static_cast<int>(padding) : 0;
            for (int bit = highest; bit >= lowest; --bit)
                Join(text, CConversions::booleanToString(((data[i] >> bit) & 1) != 0));
        }
        return text;
    }

    // Seven bytes read as INT leave 7 % 4 = 3, shown as "3". The largest remainder is 15, for
    // UUID, so one digit is enough.
    if (length % itemSize != 0) {
        // The placeholder shows how many bytes are left over, as a hexadecimal digit.
        const BvChar rest = BV_T("0123456789ABCDEF")[length % itemSize];
        throw CBvException(FormatString(BV_T("Invalid value [%c] for %s byte encoding."), rest, name));
    }
    for (std::uint32_t pos = 0; pos < length; pos += itemSize) {
        const std::uint8_t* item = data + pos;
        switch (encoding) {
            case ByteEncoding_Short:
                // The cast to the signed type restores the sign: FF FE reads as 0xFFFE and becomes
                // -2.
                Join(text, CConversions::i2ToString(static_cast<std::int16_t>(ReadBigEndian(item, 2))));
                break;
            case ByteEncoding_Int:
                Join(text, CConversions::i4ToString(static_cast<std::int32_t>(ReadBigEndian(item, 4))));
                break;
            case ByteEncoding_Long:
                Join(text, CConversions::i8ToString(static_cast<std::int64_t>(ReadBigEndian(item, 8))));
                break;
            case ByteEncoding_Float: {
                const auto bits = static_cast<std::uint32_t>(ReadBigEndian(item, 4));
                float value;
                // Copies the bit pattern instead of converting the number: 3F 80 00 00 becomes
                // 1.0, not 1065353216.
                std::memcpy(&value, &bits, sizeof value);
                Join(text, CConversions::r4ToString(value));
                break;
            }
            case ByteEncoding_Double: {
                const std::uint64_t bits = ReadBigEndian(item, 8);
                double value;
                std::memcpy(&value, &bits, sizeof value);
                Join(text, CConversions::r8ToString(value));
                break;
            }
            default:
                // UUID is the one encoding left here, written as 32 uppercase digits without
                // hyphens.
                Join(text, GetAsHexString(item, 16));
                break;
        }
    }
    return text;
}

}  // namespace BvXmlLib5
