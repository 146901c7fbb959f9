// Base64 of RFC 4648 (standard alphabet, padded, no line breaks).
#include <cstring>
#include <cwchar>

#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/base/functions.h"
#include "runtime/cpp/values/base64.h"

namespace BvXmlLib5 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Decoding classes: 0..63 the 6-bit value, kSkip for XML whitespace and '=', kBad otherwise.
constexpr std::uint8_t kSkip = 0x40;
constexpr std::uint8_t kBad = 0xFF;

struct DecodeTable {
    std::uint8_t value[256];
    constexpr DecodeTable() : value() {
        for (auto& v : value) v = kBad;
        for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
        value[static_cast<unsigned char>('=')] = kSkip;
        value[static_cast<unsigned char>(' ')] = kSkip;
        value[static_cast<unsigned char>('\t')] = kSkip;
        value[static_cast<unsigned char>('\r')] = kSkip;
        value[static_cast<unsigned char>('\n')] = kSkip;
    }
};
constexpr DecodeTable kDecode;

// The 6-bit value of a character already shifted to its place in a group of four; 1 << 24
// for every character that is not in the alphabet (index 256 stands for those above 255).
struct PlacedTable {
    std::uint32_t at[4][257];
    constexpr PlacedTable() : at() {
        for (int k = 0; k < 4; ++k)
            for (int c = 0; c < 257; ++c) {
                const std::uint8_t v = c < 256 ? kDecode.value[c] : kBad;
                at[k][c] = v < 64 ? static_cast<std::uint32_t>(v) << (18 - 6 * k) : 1u << 24;
            }
    }
};
constexpr PlacedTable kPlaced;

inline std::size_t Index(BvChar c) {
#if defined(BVXML_UNICODE)
    return static_cast<std::uint32_t>(c) < 256 ? static_cast<std::uint32_t>(c) : 256;
#else
    return static_cast<unsigned char>(c);
#endif
}

// Two output characters per 12 input bits: one lookup for each half of a 3-byte group.
struct PairTable {
    BvChar pair[4096][2];
    constexpr PairTable() : pair() {
        for (int i = 0; i < 4096; ++i) {
            pair[i][0] = static_cast<BvChar>(kAlphabet[i >> 6]);
            pair[i][1] = static_cast<BvChar>(kAlphabet[i & 63]);
        }
    }
};
constexpr PairTable kPairs;

inline std::uint8_t Classify(BvChar c) {
#if defined(BVXML_UNICODE)
    return static_cast<std::uint32_t>(c) < 256 ? kDecode.value[static_cast<std::uint32_t>(c)] : kBad;
#else
    return kDecode.value[static_cast<unsigned char>(c)];
#endif
}

}  // namespace

BvString Base64Encode(const std::uint8_t* data, std::uint32_t length) {
    BV_ASSERT(data != nullptr);
    BvString out;
    if (data == nullptr || length == 0) return out;
    out.resize(Base64EncodedLength(length));
    Base64EncodeTo(data, length, out.data());
    return out;
}

void Base64EncodeTo(const std::uint8_t* data, std::uint32_t length, BvChar* o) {
    std::size_t i = 0;
#if !defined(BVXML_UNICODE)
    // Six bytes at a time: one 8-byte load, four pair lookups, one 8-byte store.
    for (; i + 8 <= length; i += 6, o += 8) {
        std::uint64_t v;
        std::memcpy(&v, data + i, 8);
        v = __builtin_bswap64(v);
        std::uint16_t p[4];
        std::memcpy(&p[0], kPairs.pair[(v >> 52) & 0xFFF], 2);
        std::memcpy(&p[1], kPairs.pair[(v >> 40) & 0xFFF], 2);
        std::memcpy(&p[2], kPairs.pair[(v >> 28) & 0xFFF], 2);
        std::memcpy(&p[3], kPairs.pair[(v >> 16) & 0xFFF], 2);
        std::memcpy(o, p, 8);
    }
#endif
    for (; i + 3 <= length; i += 3, o += 4) {
        std::uint32_t v = static_cast<std::uint32_t>(data[i]) << 16 | static_cast<std::uint32_t>(data[i + 1]) << 8 | data[i + 2];
        std::memcpy(o, kPairs.pair[v >> 12], 2 * sizeof(BvChar));
        std::memcpy(o + 2, kPairs.pair[v & 0xFFF], 2 * sizeof(BvChar));
    }
    if (i < length) {
        std::uint32_t v = static_cast<std::uint32_t>(data[i]) << 16;
        if (i + 1 < length) v |= static_cast<std::uint32_t>(data[i + 1]) << 8;
        o[0] = static_cast<BvChar>(kAlphabet[v >> 18]);
        o[1] = static_cast<BvChar>(kAlphabet[(v >> 12) & 63]);
        o[2] = i + 1 < length ? static_cast<BvChar>(kAlphabet[(v >> 6) & 63]) : BvChar('=');
        o[3] = BvChar('=');
    }
}

std::uint32_t Base64Decode(const BvChar* text, std::uint8_t* output) {
    BV_ASSERT(text != nullptr);
    BV_ASSERT(output != nullptr);
    if (text == nullptr || output == nullptr) return 0;
    const std::size_t n = TextLength(text);
    std::uint8_t* o = output;
    std::uint32_t acc = 0;
    int bits = 0;
    std::size_t i = 0;
    while (i < n) {
        if (bits == 0) {
            // Unbroken groups of four alphabet characters: one table lookup per character
            // gives its bits in place, and any other character sets bit 24.
            while (i + 8 <= n) {
                const BvChar* t = text + i;
                const std::uint32_t v = kPlaced.at[0][Index(t[0])] | kPlaced.at[1][Index(t[1])] |
                                        kPlaced.at[2][Index(t[2])] | kPlaced.at[3][Index(t[3])];
                if ((v >> 24) != 0) break;
                // Four bytes stored, three kept: the output array has room for the fourth here.
                const std::uint32_t bytes = __builtin_bswap32(v << 8);
                std::memcpy(o, &bytes, 4);
                o += 3;
                i += 4;
            }
            while (i + 4 <= n) {
                std::uint32_t a = Classify(text[i]), b = Classify(text[i + 1]);
                std::uint32_t c = Classify(text[i + 2]), d = Classify(text[i + 3]);
                if (((a | b | c | d) & 0xC0) != 0) break;
                std::uint32_t v = a << 18 | b << 12 | c << 6 | d;
                o[0] = static_cast<std::uint8_t>(v >> 16);
                o[1] = static_cast<std::uint8_t>(v >> 8);
                o[2] = static_cast<std::uint8_t>(v);
                o += 3;
                i += 4;
            }
            if (i >= n) break;
        }
        std::uint8_t v = Classify(text[i]);
        if (v < 64) {
            acc = (acc << 6) | v;
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                *o++ = static_cast<std::uint8_t>(acc >> bits);
                acc &= (1u << bits) - 1;
            }
        } else if (v == kBad) {
            throw CBvInvalidValueException(FormatString(
                BV_T("Invalid char in base64 string at position %u [%s]"), static_cast<unsigned>(i), text));
        }
        ++i;
    }
    // Bits left over at the end are dropped.
    return static_cast<std::uint32_t>(o - output);
}

}  // namespace BvXmlLib5
