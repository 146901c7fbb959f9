#include "platform/xsd/schema_location.h"

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlmemory.h>

#include <cctype>
#include <filesystem>
#include <mutex>

namespace bv::xsd {

namespace {

namespace fs = std::filesystem;

// Length of the URI scheme at the start (without ':'), 0 when there is none. A single
// letter is a drive letter, not a scheme.
size_t SchemeLength(const std::string& s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return 0;
    size_t i = 1;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '+' || s[i] == '-' || s[i] == '.'))
        ++i;
    if (i >= s.size() || s[i] != ':' || i < 2) return 0;
    return i;
}

bool IsFileUrl(const std::string& s) {
    size_t n = SchemeLength(s);
    if (n != 4) return false;
    std::string scheme = s.substr(0, 4);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "file";
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = HexValue(s[i + 1]);
            int lo = HexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

// file:///a/b, file://localhost/a/b and file:/a/b give /a/b.
std::string FileUrlToPath(const std::string& url) {
    std::string rest = url.substr(5);
    if (rest.rfind("//", 0) == 0) {
        rest = rest.substr(2);
        size_t slash = rest.find('/');
        rest = slash == std::string::npos ? "/" : rest.substr(slash);
    }
    return PercentDecode(rest);
}

// Catalogs may name other catalogs; only local ones are ever read.
xmlExternalEntityLoader g_defaultLoader = nullptr;

xmlParserInputPtr LocalOnlyLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    if (url && IsRemoteLocation(url)) return nullptr;
    return g_defaultLoader ? g_defaultLoader(url, id, ctxt) : nullptr;
}

}  // namespace

void InitCatalogs() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        g_defaultLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(LocalOnlyLoader);
        xmlInitializeCatalog();
    });
}

namespace {

std::optional<std::string> FromCatalog(const std::string& location) {
    InitCatalogs();
    const auto* uri = reinterpret_cast<const xmlChar*>(location.c_str());
    xmlChar* found = xmlCatalogResolveURI(uri);
    if (!found) found = xmlCatalogResolveSystem(uri);
    if (!found) return std::nullopt;
    std::string target(reinterpret_cast<const char*>(found));
    xmlFree(found);
    if (IsRemoteLocation(target)) return std::nullopt;  // a catalog that maps to another URL
    return NormalizePath(target);
}

}  // namespace

bool IsRemoteLocation(const std::string& location) { return SchemeLength(location) > 0 && !IsFileUrl(location); }

std::string NormalizePath(const std::string& pathOrFileUrl) {
    std::string p = IsFileUrl(pathOrFileUrl) ? FileUrlToPath(pathOrFileUrl) : pathOrFileUrl;
    std::error_code ec;
    fs::path abs = fs::absolute(fs::path(p), ec);
    if (ec) abs = fs::path(p);
    return abs.lexically_normal().string();
}

std::optional<std::string> ResolveSchemaLocation(const std::string& location, const std::string& baseFile) {
    if (IsRemoteLocation(location)) return FromCatalog(location);
    if (IsFileUrl(location)) return NormalizePath(location);
    std::string rel = PercentDecode(location);
    fs::path p(rel);
    if (p.is_absolute()) return NormalizePath(rel);
    return NormalizePath((fs::path(baseFile).parent_path() / p).string());
}

}  // namespace bv::xsd
