// XML 1.0 (fifth edition) names and XML Namespaces NCNames, in the build's text. Internal.
#ifndef BVXMLLIB5_XMLIO_XML_NAMES_H
#define BVXMLLIB5_XMLIO_XML_NAMES_H

#include <cstddef>
#include <cstdint>

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

/// A name of XML 1.0: a start character, then name characters; with `colons` false an
/// NCName (no colon at all). The empty text is no name.
BVXML_API bool IsXmlName(const BvChar* text, std::size_t length, bool colons);
inline bool IsXmlName(const BvString& text, bool colons) { return IsXmlName(text.data(), text.size(), colons); }

/// Throws CBvInvalidValueException "The <what> name [<text>] is not an XML name" unless
/// IsXmlName (`what`: "element", "attribute", "prefix").
BVXML_API void CheckXmlName(const BvString& text, bool colons, const BvChar* what);

}  // namespace BvXmlLib5

#endif
