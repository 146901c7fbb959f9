// What the Fast Infoset reader and writer share: the declarations that may precede a
// document, the table bound, and the build's text to and from UTF-8 octets.
#ifndef BVXMLLIB5_XMLIO_FAST_INFOSET_COMMON_H
#define BVXMLLIB5_XMLIO_FAST_INFOSET_COMMON_H

#include <cstddef>
#include <cstdint>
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

inline bool IsAscii(const unsigned char* p, std::size_t n) {
    unsigned char any = 0;
    for (std::size_t i = 0; i < n; ++i) any |= p[i];
    return any < 0x80;
}

/// Replaces `out` by the UTF-8 octets of `text`.
inline void ToUtf8(const BvString& text, std::string& out) {
#if defined(BVXML_UNICODE)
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
    if (LocalCharsetIsUtf8() || IsAscii(reinterpret_cast<const unsigned char*>(text.data()), text.size())) {
        out.assign(text);
        return;
    }
#endif
    const CBinaryData bytes = TextToUtf8(text.c_str());
    out.assign(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
}

/// Replaces `out` by `n` octets of UTF-8 as the build's text (ill-formed UTF-8 throws).
inline void FromUtf8(const std::uint8_t* p, std::size_t n, BvString& out) {
    if (IsAscii(p, n)) {
        out.resize(n);
        for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<BvChar>(p[i]);
        return;
    }
    out = Utf8ToText(reinterpret_cast<const char*>(p), n);
}

/// Number of code points in UTF-8 octets.
inline std::size_t CodePoints(const std::string& utf8) {
    std::size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

}  // namespace BvXmlLib5::FastInfoset

#endif
