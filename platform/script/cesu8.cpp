/*
 * Converts text between UTF-8 and CESU-8 in one pass each way, rewriting only the characters above
 * U+FFFF and surrogates. The two Needs functions are cheap scans that tell a caller whether a
 * conversion is worth making. Other bytes, malformed ones included, are copied as they are.
 */
#include "platform/script/cesu8.h"

#include <cstdint>

namespace bv::script {

namespace {

void AppendThree(std::string& out, uint32_t cp) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

// The surrogate encoded at `s[i]` (ED A0..BF xx), or 0.
uint32_t SurrogateAt(std::string_view s, size_t i) noexcept {
    if (i + 3 > s.size()) return 0;
    const auto b0 = static_cast<unsigned char>(s[i]);
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    const auto b2 = static_cast<unsigned char>(s[i + 2]);
    if (b0 != 0xED || b1 < 0xA0 || b1 > 0xBF || (b2 & 0xC0) != 0x80) return 0;
    // ED stands for the top four bits, D, and b1 from A0 up gives D800 to DFFF, so 0 is free to
    // mean "none".
    return 0xD000u | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
}

}  // namespace

bool NeedsCesu8(std::string_view utf8) noexcept {
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0xF0) return true;
    return false;
}

std::string Utf8ToCesu8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 8);
    for (size_t i = 0; i < utf8.size();) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 >= 0xF0 && b0 <= 0xF4 && i + 4 <= utf8.size()) {
            const auto b1 = static_cast<unsigned char>(utf8[i + 1]);
            const auto b2 = static_cast<unsigned char>(utf8[i + 2]);
            const auto b3 = static_cast<unsigned char>(utf8[i + 3]);
            if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && (b3 & 0xC0) == 0x80) {
                const uint32_t cp = ((b0 & 0x07u) << 18) | ((b1 & 0x3Fu) << 12) | ((b2 & 0x3Fu) << 6) | (b3 & 0x3Fu);
                // Leaves out overlong forms and values past U+10FFFF; their bytes are copied
                // below.
                if (cp >= 0x10000 && cp <= 0x10FFFF) {
                    // U+1F600 gives v = F600, then D83D and DE00, written ED A0 BD ED B8 80.
                    const uint32_t v = cp - 0x10000;
                    AppendThree(out, 0xD800 + (v >> 10));
                    AppendThree(out, 0xDC00 + (v & 0x3FF));
                    i += 4;
                    continue;
                }
            }
        }
        out.push_back(static_cast<char>(b0));
        ++i;
    }
    return out;
}

bool NeedsUtf8(std::string_view cesu8) noexcept {
    for (size_t i = 0; i + 1 < cesu8.size(); ++i) {
        // The third byte is not looked at, so a cut-off sequence also answers true; Cesu8ToUtf8
        // then copies it unchanged.
        if (static_cast<unsigned char>(cesu8[i]) == 0xED && static_cast<unsigned char>(cesu8[i + 1]) >= 0xA0)
            return true;
    }
    return false;
}

std::string Cesu8ToUtf8(std::string_view cesu8) {
    std::string out;
    out.reserve(cesu8.size());
    for (size_t i = 0; i < cesu8.size();) {
        const uint32_t hi = SurrogateAt(cesu8, i);
        if (hi == 0) {
            out.push_back(cesu8[i]);
            ++i;
            continue;
        }
        // A low surrogate in first place gets no partner.
        const uint32_t lo = hi < 0xDC00 ? SurrogateAt(cesu8, i + 3) : 0;
        if (lo >= 0xDC00) {
            const uint32_t cp = 0x10000 + ((hi - 0xD800) << 10) + (lo - 0xDC00);
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
            i += 6;
        } else {
            out += "\xEF\xBF\xBD";
            // Skips only the one surrogate, since the next may begin a pair: D83D D83D DE00
            // becomes U+FFFD and U+1F600.
            i += 3;
        }
    }
    return out;
}

}  // namespace bv::script
