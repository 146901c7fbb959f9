/*
 * Converts template lines between UTF-8 and code points and offers the searches and cuts the
 * compiler makes on them. Positions count from 1 with 0 for "not found", so a result of FindChars
 * can go straight into CharsFrom. The cutting functions return views, so the text behind them must
 * outlive the result.
 */
#include "codegen/template/char_text.h"

#include "platform/text/case_fold.h"
#include "platform/text/utf8.h"

namespace bv::tmpl {

namespace {

constexpr char32_t kByteEscape = 0xDC80;

bool IsBlank(char32_t c) noexcept { return c == U' ' || c == U'\t'; }

}  // namespace

Chars ToChars(std::string_view utf8) {
    Chars out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t start = pos;
        char32_t cp = bv::text::DecodeUtf8(utf8, pos);
        // A malformed byte decodes as U+FFFD advancing one byte; a real U+FFFD takes three.
        if (cp == bv::text::kReplacementChar && pos - start == 1)
            cp = kByteEscape + static_cast<unsigned char>(utf8[start]);
        out.push_back(cp);
    }
    return out;
}

std::string FromChars(CharsView chars) {
    std::string out;
    out.reserve(chars.size());
    for (char32_t c : chars) {
        // Undoes the escape of ToChars: byte 0xFF was stored as U+DD7F, the top of this range, and
        // comes back as 0xFF.
        if (c >= kByteEscape && c <= kByteEscape + 0xFF)
            out.push_back(static_cast<char>(c - kByteEscape));
        else
            bv::text::AppendUtf8(out, c);
    }
    return out;
}

size_t FindChars(CharsView s, CharsView what) noexcept {
    const size_t at = s.find(what);
    return at == CharsView::npos ? 0 : at + 1;
}

size_t FindCharsNoCase(CharsView s, CharsView what) noexcept {
    if (what.size() > s.size()) return 0;
    // The sum on the left avoids a subtraction of unsigned sizes. An empty `what` is found at
    // position 1, as in FindChars.
    for (size_t i = 0; i + what.size() <= s.size(); ++i) {
        if (BeginsWithNoCase(s.substr(i), what)) return i + 1;
    }
    return 0;
}

bool BeginsWithNoCase(CharsView s, CharsView word) noexcept {
    if (word.size() > s.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (bv::text::FoldCase(s[i]) != bv::text::FoldCase(word[i])) return false;
    }
    return true;
}

CharsView CharsFrom(CharsView s, size_t k) noexcept {
    if (k < 1) k = 1;
    // substr throws when it starts past the end, which would terminate a noexcept function.
    if (k - 1 >= s.size()) return {};
    return s.substr(k - 1);
}

CharsView CharsLeft(CharsView s, size_t n) noexcept { return s.substr(0, n); }

CharsView TrimBlanks(CharsView s) noexcept {
    s = SkipBlanks(s);
    size_t e = s.size();
    while (e > 0 && IsBlank(s[e - 1])) --e;
    return s.substr(0, e);
}

CharsView SkipBlanks(CharsView s) noexcept {
    size_t b = 0;
    while (b < s.size() && IsBlank(s[b])) ++b;
    return s.substr(b);
}

}  // namespace bv::tmpl
