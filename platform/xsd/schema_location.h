// Where a schemaLocation points: a local file, found relative to the document that names
// it, or through the XML catalogs (/etc/xml/catalog, XML_CATALOG_FILES) for a URL.
// Nothing is ever fetched from the network.
#pragma once

#include <optional>
#include <string>

namespace bv::xsd {

// The absolute, normalised local path of `location` as written in the document `baseFile`;
// nullopt when it is a URL that no catalog maps to a local file.
std::optional<std::string> ResolveSchemaLocation(const std::string& location, const std::string& baseFile);

// A local path or file: URL turned into an absolute, normalised path.
std::string NormalizePath(const std::string& pathOrFileUrl);

// Reads the XML catalogs once per process and keeps libxml2 from loading anything remote
// for them. Done before any other hook is put on libxml2's loader.
void InitCatalogs();

// True when `location` starts with a URI scheme other than file: (http:, urn:, ...).
bool IsRemoteLocation(const std::string& location);

}  // namespace bv::xsd
