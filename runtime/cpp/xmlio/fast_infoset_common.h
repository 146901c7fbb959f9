// What the Fast Infoset reader and writer share: the declarations that may precede a
// document, the table bound, and the build's text to and from UTF-8 octets.
#ifndef BVXMLLIB5_XMLIO_FAST_INFOSET_COMMON_H
#define BVXMLLIB5_XMLIO_FAST_INFOSET_COMMON_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "bvxmllib5/bv_char.h"
#include "runtime/cpp/xmlio/encoder.h"

namespace BvXmlLib5::FastInfoset {

/// The nine XML declarations of X.891 that may precede the octets E0 00 00 01, in the
/// order of FInfoDecl 1 to 9.
inline const char* const kDeclarations[9] = {
    "<?xml encoding='finf'?>",
    "<?xml encoding='finf' standalone='yes'?>",
    "<?xml encoding='finf' standalone='no'?>",
    "<?xml version='1.0' encoding='finf'?>",
    "<?xml version='1.0' encoding='finf' standalone='yes'?>",
    "<?xml version='1.0' encoding='finf' standalone='no'?>",
    "<?xml version='1.1' encoding='finf'?>",
    "<?xml version='1.1' encoding='finf' standalone='yes'?>",
    "<?xml version='1.1' encoding='finf' standalone='no'?>",
};

/// Vocabulary tables stop growing here: the index encodings of X.891 reach 2^20.
constexpr std::uint32_t kMaxTableSize = 1u << 20;

inline const BvChar kXmlNamespace[] = BV_T("http://www.w3.org/XML/1998/namespace");
inline const BvChar kXmlnsNamespace[] = BV_T("http://www.w3.org/2000/xmlns/");

inline bool IsAscii(const unsigned char* p, std::size_t n) {
    unsigned char any = 0;
    for (std::size_t i = 0; i < n; ++i) any |= p[i];
    return any < 0x80;
}

/// True when the narrow build's local text is UTF-8 (asked once per reader or writer: the
/// answer needs a look at the locale). Always false in the wide build.
inline bool LocalTextIsUtf8() {
#if defined(BVXML_UNICODE)
    return false;
#else
    return LocalCharsetIsUtf8();
#endif
}

/// Decodes well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF) and
/// calls `put` with each code point; false at the first ill-formed sequence.
template <class Put>
inline bool DecodeUtf8(const unsigned char* p, std::size_t n, Put put) {
    std::size_t i = 0;
    while (i < n) {
        const unsigned c = p[i];
        if (c < 0x80) {
            put(c);
            ++i;
            continue;
        }
        unsigned need, cp, min;
        if ((c & 0xE0) == 0xC0) {
            need = 1, cp = c & 0x1F, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            need = 2, cp = c & 0x0F, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            need = 3, cp = c & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (n - i <= need) return false;
        for (unsigned k = 1; k <= need; ++k) {
            const unsigned d = p[i + k];
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        put(cp);
        i += need + 1;
    }
    return true;
}

/// True when `n` octets are well-formed UTF-8; runs of ASCII are skipped eight at a time.
inline bool IsWellFormedUtf8(const unsigned char* p, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        // One sequence (or a few ASCII octets) at a time up to the next ASCII run.
        std::size_t end = i;
        while (end < n && (p[end] >= 0x80 || end - i < 8)) {
            if (p[end] < 0x80) {
                ++end;
                continue;
            }
            const unsigned c = p[end];
            const std::size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
            if (len == 0 || n - end < len) return false;
            if (!DecodeUtf8(p + end, len, [](unsigned) {})) return false;
            end += len;
        }
        i = end;
    }
    return true;
}

/// Replaces `out` by the UTF-8 octets of `text`.
inline void ToUtf8(const BvString& text, std::string& out, bool utf8Local) {
#if defined(BVXML_UNICODE)
    (void)utf8Local;
    bool ascii = true;
    for (BvChar c : text)
        if (static_cast<std::uint32_t>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        out.resize(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i]);
        return;
    }
#else
    if (utf8Local || IsAscii(reinterpret_cast<const unsigned char*>(text.data()), text.size())) {
        out.assign(text);
        return;
    }
#endif
    const CBinaryData bytes = TextToUtf8(text.c_str());
    out.assign(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
}

/// Replaces `out` by `n` octets of UTF-8 as the build's text (ill-formed UTF-8 throws).
inline void FromUtf8(const std::uint8_t* p, std::size_t n, BvString& out, bool utf8Local) {
    if (IsAscii(p, n)) {
        out.resize(n);
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<BvChar>(p[i]);
        return;
    }
#if defined(BVXML_UNICODE)
    (void)utf8Local;
    out.clear();
    out.reserve(n);
    if (DecodeUtf8(p, n, [&](unsigned cp) { out.push_back(static_cast<BvChar>(cp)); })) return;
#else
    if (utf8Local && IsWellFormedUtf8(p, n)) {
        out.assign(reinterpret_cast<const char*>(p), n);
        return;
    }
#endif
    out = Utf8ToText(reinterpret_cast<const char*>(p), n);  // converts, or reports the fault
}

/// Number of code points in UTF-8 octets.
inline std::size_t CodePoints(const std::string& utf8) {
    std::size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace BvXmlLib5::FastInfoset

#endif
