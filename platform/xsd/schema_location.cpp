/*
 * Turns a schemaLocation into a local path: URLs go through the XML catalogs, file URLs and plain
 * paths are normalised, and relative paths start from the folder of the naming document, without a
 * check that the file exists.
 */
#include "platform/xsd/schema_location.h"

#include <libxml/catalog.h>
#include <libxml/xmlmemory.h>

#include <filesystem>
#include <system_error>

namespace bv::xsd {

namespace {

namespace fs = std::filesystem;

std::optional<std::string> FromCatalog(const std::string& location) {
    InitCatalogs();
    const auto* uri = reinterpret_cast<const xmlChar*>(location.c_str());
    xmlChar* found = xmlCatalogResolveURI(uri);
    // URI entries win over system entries. libxml2 allocates the answer, so it is copied into a
    // string before xmlFree releases it.
    if (!found) found = xmlCatalogResolveSystem(uri);
    if (!found) return std::nullopt;
    std::string target(reinterpret_cast<const char*>(found));
    xmlFree(found);
    if (IsRemoteLocation(target)) return std::nullopt;  // a catalog that maps to another URL
    return NormalizePath(target);
}

}  // namespace

std::string NormalizePath(const std::string& pathOrFileUrl) {
    std::string p = xml::IsFileUrl(pathOrFileUrl) ? xml::FileUrlToPath(pathOrFileUrl) : pathOrFileUrl;
    std::error_code ec;
    fs::path abs = fs::absolute(fs::path(p), ec);
    if (ec) abs = fs::path(p);
    return abs.lexically_normal().string();
}

std::optional<std::string> ResolveSchemaLocation(const std::string& location, const std::string& baseFile) {
    if (IsRemoteLocation(location)) return FromCatalog(location);
    if (xml::IsFileUrl(location)) return NormalizePath(location);
    std::string rel = xml::PercentDecode(location);
    fs::path p(rel);
    if (p.is_absolute()) return NormalizePath(rel);
    // With baseFile /a/b/main.xsd, ../c/t.xsd is joined to /a/b/../c/t.xsd and normalised to
    // /a/c/t.xsd.
    return NormalizePath((fs::path(baseFile).parent_path() / p).string());
}

}  // namespace bv::xsd
