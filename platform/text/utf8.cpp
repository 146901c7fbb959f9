// UTF-8 helpers.
#include "platform/text/utf8.h"

#include "platform/text/case_fold.h"

namespace bv::text {

namespace {

// Length of the well-formed sequence at s[pos], or 0 when the byte there does not start one.
size_t SequenceLength(std::string_view s, size_t pos, char32_t* cpOut = nullptr) noexcept {
    // The caller must ensure pos < s.size(), since p[0] is read without a check.
    const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + pos;
    size_t avail = s.size() - pos;
    unsigned char b0 = p[0];
    if (b0 < 0x80) {
        if (cpOut) *cpOut = b0;
        return 1;
    }
    size_t len;
    char32_t cp;
    char32_t min;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of values below
    // 0x80, and 0xF5 upwards would exceed U+10FFFF. The mask keeps the payload bits of the lead
    // byte, and min is the smallest value that needs this length.
    if (b0 >= 0xC2 && b0 <= 0xDF) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if (b0 >= 0xE0 && b0 <= 0xEF) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if (b0 >= 0xF0 && b0 <= 0xF4) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else return 0;
    // Checked before the loop so that p[i] stays inside the view, which need not end in a null
    // byte.
    if (avail < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Catches what the lead byte alone cannot show: F0 80 80 80 decodes to 0, below its minimum
    // 0x10000, and ED A0 80 decodes to the surrogate 0xD800.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    if (cpOut) *cpOut = cp;
    return len;
}

// Advances over one character (a sequence or a single malformed byte).
inline size_t NextOffset(std::string_view s, size_t pos) noexcept {
    if (static_cast<unsigned char>(s[pos]) < 0x80) return pos + 1;
    size_t n = SequenceLength(s, pos);
    // A length of 0 still advances by one byte, otherwise the loops built on this would never end.
    return pos + (n ? n : 1);
}

}  // namespace

bool IsValidUtf8(std::string_view s) noexcept {
    for (size_t pos = 0; pos < s.size();) {
        size_t n = SequenceLength(s, pos);
        if (!n) return false;
        pos += n;
    }
    return true;
}

char32_t DecodeUtf8(std::string_view s, size_t& pos) noexcept {
    char32_t cp = 0;
    size_t n = SequenceLength(s, pos, &cp);
    if (!n) {
        // Only one byte is skipped, even when several belong to the same broken sequence: a
        // truncated E2 82 gives two U+FFFD. NextOffset steps the same way, so decoding and
        // counting agree on the number of characters.
        ++pos;
        return kReplacementChar;
    }
    pos += n;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replacing first means the branches below see only encodable values; U+FFFD itself takes the
    // three-byte branch.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(char32_t cp) {
    std::string s;
    AppendUtf8(s, cp);
    return s;
}

size_t Utf8Length(std::string_view s) noexcept {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); pos = NextOffset(s, pos)) ++n;
    return n;
}

size_t Utf8Offset(std::string_view s, size_t index) noexcept {
    size_t pos = 0;
    while (index > 0 && pos < s.size()) {
        pos = NextOffset(s, pos);
        --index;
    }
    return pos;
}

std::string_view Utf8Substr(std::string_view s, size_t start, size_t count) noexcept {
    size_t b = Utf8Offset(s, start);
    // Utf8Offset never returns more than s.size(), so substr cannot throw here, which in a
    // noexcept function would end the program.
    std::string_view rest = s.substr(b);
    if (count == npos) return rest;
    // The second offset is counted from the start of rest. start and count are never added, so a
    // huge count cannot overflow and just runs to the end.
    return rest.substr(0, Utf8Offset(rest, count));
}

std::string_view Left(std::string_view s, size_t n) noexcept { return Utf8Substr(s, 0, n); }

std::string_view Right(std::string_view s, size_t n) noexcept {
    size_t len = Utf8Length(s);
    // The comparison also keeps len - n from wrapping around when n is larger than the length.
    return n >= len ? s : Utf8Substr(s, len - n);
}

std::string_view Mid(std::string_view s, size_t start, size_t length) noexcept {
    // Without this, a start of 0 would wrap to the largest size_t and the result would be empty.
    if (start < 1) start = 1;
    return Utf8Substr(s, start - 1, length);
}

namespace {

// Code points of s, folded when asked.
std::u32string Points(std::string_view s, bool fold) {
    std::u32string out;
    // Each code point uses at least one byte, so the byte count is always enough room.
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        size_t at = pos;
        char32_t cp = DecodeUtf8(s, pos);
        // Keep malformed bytes distinct from a real U+FFFD and from each other.
        if (cp == kReplacementChar && pos - at == 1 && static_cast<unsigned char>(s[at]) >= 0x80)
            cp = 0x110000 + static_cast<unsigned char>(s[at]);
        // Folding maps one code point to one, so an index in the result is also the character
        // index in s.
        out.push_back(fold ? FoldCase(cp) : cp);
    }
    return out;
}

}  // namespace

size_t InStr(std::string_view s, std::string_view find, size_t start, bool textCompare) {
    if (start < 1) start = 1;
    if (s.empty()) return 0;
    if (!textCompare && IsValidUtf8(s)) {
        // Fast path: byte search, then count characters up to the hit.
        size_t from = Utf8Offset(s, start - 1);
        // An offset at the end means start > Len(s). This is tested before the empty find, as in
        // the slow path below, so "abc" with start 4 and an empty find gives 0, not 4.
        if (from >= s.size()) return 0;
        if (find.empty()) return start;
        size_t hit = s.find(find, from);
        if (hit == std::string_view::npos) return 0;
        // hit is a byte offset; the characters before it are counted and 1 is added for the
        // 1-based position.
        return Utf8Length(s.substr(0, hit)) + 1;
    }
    std::u32string hay = Points(s, textCompare);
    if (start > hay.size()) return 0;
    if (find.empty()) return start;
    std::u32string needle = Points(find, textCompare);
    size_t hit = hay.find(needle, start - 1);
    return hit == std::u32string::npos ? 0 : hit + 1;
}

size_t InStrRev(std::string_view s, std::string_view find, size_t start, bool textCompare) {
    if (s.empty()) return 0;
    std::u32string hay = Points(s, textCompare);
    // npos has to be replaced before the range check, which would otherwise answer 0 for it.
    if (start == npos) start = hay.size();
    if (start < 1 || start > hay.size()) return 0;
    if (find.empty()) return start;
    std::u32string needle = Points(find, textCompare);
    // Guards the unsigned subtraction in the next step.
    if (needle.size() > start) return 0;
    // rfind takes the last index at which a match may begin. With start 5 and three characters to
    // find that is 2, so a match ends at character 5 at the latest.
    size_t hit = hay.rfind(needle, start - needle.size());
    return hit == std::u32string::npos ? 0 : hit + 1;
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        char32_t cp = DecodeUtf8(s, pos);
        // Values above U+FFFF need a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper
        // bits 0x3D and lower ten bits 0x200 give D83D DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // The bound on i + 1 is tested before s[i + 1] is read, so a high surrogate at the very
        // end counts as unpaired.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            // The low half is already part of c; without this step it would be read again as a
            // lone surrogate.
            ++i;
        }
        AppendUtf8(out, c);  // a lone surrogate becomes U+FFFD
    }
    return out;
}

std::u32string Utf8ToUtf32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) out.push_back(DecodeUtf8(s, pos));
    return out;
}

std::string Utf32ToUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

}  // namespace bv::text
