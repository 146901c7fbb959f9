/*
 * Turns a DOCTYPE's identifiers into a path on disk, through the document's folder or the
 * catalogs, and accepts only a regular file.
 */
#include "platform/xml/dtd_location.h"

#include "platform/xml/catalog.h"

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlmemory.h>

#include <filesystem>
#include <system_error>

namespace bv::xml::detail {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> FromCatalog(const std::string& systemId, const std::string& publicId) {
    InitCatalogs();
    // An absent identifier must reach libxml2 as a null pointer, not as an empty string.
    auto x = [](const std::string& s) { return s.empty() ? nullptr : reinterpret_cast<const xmlChar*>(s.c_str()); };
    xmlChar* found = xmlCatalogResolve(x(publicId), x(systemId));
    // Catalogs keep uri entries apart from system and public ones, hence a second lookup.
    if (!found && !systemId.empty()) found = xmlCatalogResolveURI(x(systemId));
    if (!found) return std::nullopt;
    std::string target(reinterpret_cast<const char*>(found));
    xmlFree(found);
    if (IsRemoteLocation(target)) return std::nullopt;  // a catalog that maps to another URL
    return IsFileUrl(target) ? FileUrlToPath(target) : target;
}

bool IsRegularFile(const std::string& path) {
    // With an error_code, an unreadable path counts as false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

std::optional<std::string> ResolveDtdLocation(const std::string& systemId, const std::string& publicId,
                                              const std::string& baseFile) {
    std::optional<std::string> path;
    if (IsRemoteLocation(systemId) || systemId.empty()) {
        path = FromCatalog(systemId, publicId);
    } else {
        std::string rel = IsFileUrl(systemId) ? FileUrlToPath(systemId) : PercentDecode(systemId);
        fs::path p(rel);
        // For example, "../x.dtd" seen from "/a/b/doc.xml" becomes "/a/x.dtd".
        if (!p.is_absolute()) p = fs::path(baseFile).parent_path() / p;
        path = p.lexically_normal().string();
        // The system identifier is left out, so only the public one decides.
        if (!IsRegularFile(*path) && !publicId.empty()) path = FromCatalog({}, publicId);
    }
    if (path && !IsRegularFile(*path)) return std::nullopt;
    return path;
}

}  // namespace bv::xml::detail
