#include "helpers/string_utils.h"

#include <array>

#include "platform/text/code_page.h"
#include "platform/text/utf8.h"

namespace bv::helpers {
namespace {

// Replacements of the bytes 0x7F to 0xFF of the Western code page.
constexpr std::array<const char*, 129> kHighBytes = {
    "_", "_", "_", "'", "ss", "\"", "_", "_", "_", "_", "_", "S", "_", "OE", "_", "_",  // 7F-8E
    "_", "_", "'", "\"", "\"", "\"", "_", "_", "_", "~", "_", "s", "_", "oe", "_", "_",  // 8F-9E
    "Y", "_", "!", "_", "_", "_", "_", "|", "S", "_", "_", "a", "_", "_", "-", "_",      // 9F-AE
    "_", "_", "_", "2", "3", "_", "u", "_", "_", "_", "1", "o", "_", "_", "_", "_",      // AF-BE
    "?", "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",     // BF-CE
    "I", "D", "N", "O", "O", "O", "O", "O", "_", "O", "U", "U", "U", "U", "Y", "p",      // CF-DE
    "SS", "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",    // DF-EE
    "i", "_", "n", "o", "o", "o", "o", "o", "_", "o", "u", "u", "u", "u", "y", "P",      // EF-FE
    "y",                                                                                // FF
};

// The Western code page's byte for a character, its best-fit byte (the one table that
// platform/text keeps for the whole toolkit), or "?".
int ToWesternByte(char32_t cp) {
    const int b = text::BestFitCp1252(cp);
    return b >= 0 ? b : '?';
}

}  // namespace

std::string CollapseUnicodeString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        int b = ToWesternByte(text::DecodeUtf8(text, pos));
        if (b == 0) break;
        if (b < 127) out += static_cast<char>(b);
        else out += kHighBytes[static_cast<size_t>(b - 127)];
    }
    return out;
}

const com::DispatchTable<StringUtils>& StringUtils::Table() {
    static const com::DispatchTable<StringUtils> t =
        com::DispatchTable<StringUtils>("StringUtils").Method("CollapseUnicodeString", &StringUtils::CollapseUnicodeString);
    return t;
}

}  // namespace bv::helpers
