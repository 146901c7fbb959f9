// The XML catalogs (/etc/xml/catalog, XML_CATALOG_FILES) and the small URI helpers the
// DOM's DTD lookup and the schema cache share. Nothing here ever fetches from the network.
#pragma once

#include <string>

namespace bv::xml {

// Reads the XML catalogs once per process and keeps libxml2 from loading anything remote
// for them (a catalog may name other catalogs). Done before any other hook is put on
// libxml2's loader.
void InitCatalogs();

// True when `location` starts with a URI scheme other than file: (http:, urn:, ...). A
// single letter before ':' is a drive letter, not a scheme.
bool IsRemoteLocation(const std::string& location);

// True when `location` is a file: URL.
bool IsFileUrl(const std::string& location);

// file:///a/b, file://localhost/a/b and file:/a/b give /a/b (percent escapes decoded).
std::string FileUrlToPath(const std::string& url);

// %XX escapes decoded; a '%' not followed by two hex digits stays as it is.
std::string PercentDecode(const std::string& s);

}  // namespace bv::xml
