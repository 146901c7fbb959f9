// DTD validation with Xerces-C. Internal to the XML layer.
#pragma once

#include <string>
#include <string_view>

#include "platform/xml/dom.h"

namespace bv::xml::detail {

// Validates UTF-8 markup against its DOCTYPE: the internal subset and a local DTD file,
// resolved relative to `documentPath` (the current folder when empty). A DTD named by a
// URL is refused, never fetched. Answers the first error (errorCode 0: valid), with line,
// position and the failing line's text.
ParseError ValidateDtd(std::string_view utf8, const std::string& documentPath);

}  // namespace bv::xml::detail
