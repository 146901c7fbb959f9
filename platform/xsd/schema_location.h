// Where a schemaLocation points: a local file, found relative to the document that names
// it, or through the XML catalogs (/etc/xml/catalog, XML_CATALOG_FILES) for a URL.
// Nothing is ever fetched from the network.
#pragma once

#include <optional>
#include <string>

#include "platform/xml/catalog.h"

namespace bv::xsd {

// The absolute, normalised local path of `location` as written in the document `baseFile`;
// nullopt when it is a URL that no catalog maps to a local file.
std::optional<std::string> ResolveSchemaLocation(const std::string& location, const std::string& baseFile);

// A local path or file: URL turned into an absolute, normalised path.
std::string NormalizePath(const std::string& pathOrFileUrl);

// The catalogs and the URL test are the XML layer's (platform/xml/catalog.h).
using xml::InitCatalogs;
using xml::IsRemoteLocation;

}  // namespace bv::xsd
