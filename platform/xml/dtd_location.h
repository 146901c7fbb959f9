// Where a DOCTYPE's external subset is read from: a local file, found relative to the
// document that names it, or through the XML catalogs (/etc/xml/catalog,
// XML_CATALOG_FILES) for a URL or public identifier. Nothing is ever fetched from the
// network. Internal to the XML layer.
#pragma once

#include <optional>
#include <string>

namespace bv::xml::detail {

// The local file holding the DTD `systemId` (and `publicId`, empty for none) names, seen
// from the document `baseFile` (empty: the current folder); nullopt when there is none.
std::optional<std::string> ResolveDtdLocation(const std::string& systemId, const std::string& publicId,
                                              const std::string& baseFile);

}  // namespace bv::xml::detail
