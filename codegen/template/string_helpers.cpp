#include "codegen/template/string_helpers.h"

#include "platform/text/code_page.h"
#include "platform/text/utf8.h"

namespace bv::tmpl {

std::string TrimBlanks(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

std::string UrlEncode(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size() * 3);
    size_t pos = 0;
    while (pos < s.size()) {
        const size_t start = pos;
        const char32_t cp = bv::text::DecodeUtf8(s, pos);
        if ((cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z') || (cp >= U'0' && cp <= U'9')) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        // A malformed byte is not a character of the code page either.
        const bool malformed = cp == bv::text::kReplacementChar && pos - start == 1;
        int code = malformed ? -1 : bv::text::CodePointToCp1252(cp);
        if (code < 0) code = '?';
        out.push_back('%');
        out.push_back(kHex[(code >> 4) & 0xF]);
        out.push_back(kHex[code & 0xF]);
    }
    return out;
}

}  // namespace bv::tmpl
