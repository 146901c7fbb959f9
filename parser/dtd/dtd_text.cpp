/*
 * Picks one decoding for a whole byte buffer and turns it into code points, trying the cheapest
 * evidence first: leading bytes, then a declared name, then a validity check. Multi-byte encodings
 * go through an intermediate UTF-8 string, so one helper folds line ends for them; the single-byte
 * fallback folds its own. The functions keep no state between calls.
 */
#include "parser/dtd/dtd_text.h"

#include "platform/text/code_page.h"
#include "platform/text/utf8.h"

namespace bv::dtd {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void AppendUtf8Text(std::string_view utf8, std::u32string& out) {
    out.reserve(out.size() + utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = text::DecodeUtf8(utf8, pos);
        // The CR is already in `out` when its LF arrives, so it is overwritten: CR CR LF becomes
        // CR LF, and a lone CR stays.
        if (c == '\n' && !out.empty() && out.back() == '\r')
            out.back() = '\n';
        else
            out.push_back(c);
    }
}

}  // namespace

std::string DeclaredEncoding(std::string_view bytes) {
    if (bytes.size() < 6 || bytes.substr(0, 5) != "<?xml" || !IsSpace(bytes[5])) return {};
    // A text declaration is short; do not scan a huge file for its end.
    std::string_view head = bytes.substr(0, std::min<std::size_t>(bytes.size(), 512));
    auto end = head.find("?>");
    // A declaration that does not close within the first 512 bytes counts as none, and the caller
    // goes on to the UTF-8 check.
    if (end == std::string_view::npos) return {};
    head = head.substr(0, end);
    auto at = head.find("encoding");
    if (at == std::string_view::npos) return {};
    std::size_t i = at + 8;
    while (i < head.size() && IsSpace(head[i])) ++i;
    if (i >= head.size() || head[i] != '=') return {};
    ++i;
    while (i < head.size() && IsSpace(head[i])) ++i;
    if (i >= head.size() || (head[i] != '"' && head[i] != '\'')) return {};
    char quote = head[i++];
    auto close = head.find(quote, i);
    if (close == std::string_view::npos) return {};
    return std::string(head.substr(i, close - i));
}

bool DecodeDtdBytes(std::string_view bytes, std::u32string& out, std::string& unknownEncoding) {
    out.clear();
    auto starts = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
    std::string utf8;
    if (starts("\xEF\xBB\xBF")) {
        AppendUtf8Text(bytes.substr(3), out);
        return true;
    }
    if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
        const char* charset = bytes[0] == '\xFF' ? "UTF-16LE" : "UTF-16BE";
        if (!text::BytesToUtf8(bytes.substr(2), charset, utf8)) {
            unknownEncoding = charset;
            return false;
        }
        AppendUtf8Text(utf8, out);
        return true;
    }
    // The declaration itself is decoded along with the rest and stays in `out`.
    std::string declared = DeclaredEncoding(bytes);
    if (!declared.empty()) {
        if (!text::BytesToUtf8(bytes, declared, utf8)) {
            unknownEncoding = declared;
            return false;
        }
        AppendUtf8Text(utf8, out);
        return true;
    }
    if (text::IsValidUtf8(bytes)) {
        AppendUtf8Text(bytes, out);
        return true;
    }
    // Not UTF-8: one byte per character, ISO-8859-1.
    out.reserve(bytes.size());
    // `unsigned char` matters: byte 0xE9 must widen to U+00E9, not to a sign-extended value.
    for (unsigned char b : bytes) {
        if (b == '\n' && !out.empty() && out.back() == '\r')
            out.back() = '\n';
        else
            out.push_back(b);
    }
    return true;
}

}  // namespace bv::dtd
