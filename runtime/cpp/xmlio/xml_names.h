// XML 1.0 (fifth edition) names and XML Namespaces NCNames, in the build's text. Internal.
#ifndef BVXMLLIB5_XMLIO_XML_NAMES_H
#define BVXMLLIB5_XMLIO_XML_NAMES_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

/// IsXmlName for a name with characters beyond ASCII.
BVXML_API bool IsXmlNameSlow(const BvChar* text, std::size_t length, bool colons);

/// A name of XML 1.0: a start character, then name characters; with `colons` false an
/// NCName (no colon at all). The empty text is no name. ASCII names are checked here
/// without a call (writers check every name they write).
inline bool IsXmlName(const BvChar* text, std::size_t length, bool colons) {
    // 1 may start a name, 2 may continue one, 3 both; the colon is decided apart.
    struct Table {
        unsigned char kind[128];
        constexpr Table() : kind() {
            for (int c = 'a'; c <= 'z'; ++c) kind[c] = 3;
            for (int c = 'A'; c <= 'Z'; ++c) kind[c] = 3;
            for (int c = '0'; c <= '9'; ++c) kind[c] = 2;
            kind[static_cast<int>('_')] = 3;
            kind[static_cast<int>('-')] = 2;
            kind[static_cast<int>('.')] = 2;
            kind[static_cast<int>(':')] = 3;
        }
    };
    static constexpr Table kTable;
    if (length == 0) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<std::make_unsigned_t<BvChar>>(text[i]);
        if (c >= 0x80) return IsXmlNameSlow(text, length, colons);
        if ((kTable.kind[c] & (i == 0 ? 1 : 2)) == 0 || (c == ':' && !colons)) return false;
    }
    return true;
}
inline bool IsXmlName(const BvString& text, bool colons) { return IsXmlName(text.data(), text.size(), colons); }

/// Throws CBvInvalidValueException "The <what> name [<text>] is not an XML name" unless
/// IsXmlName (`what`: "element", "attribute", "prefix").
BVXML_API void ThrowNotAnXmlName(const BvString& text, const BvChar* what);
inline void CheckXmlName(const BvString& text, bool colons, const BvChar* what) {
    if (!IsXmlName(text, colons)) ThrowNotAnXmlName(text, what);
}

}  // namespace BvXmlLib5

#endif
