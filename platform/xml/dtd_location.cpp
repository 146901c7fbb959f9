#include "platform/xml/dtd_location.h"

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlmemory.h>

#include <cctype>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace bv::xml::detail {
namespace {

namespace fs = std::filesystem;

// Length of the URI scheme at the start (without ':'), 0 when there is none. A single
// letter is a drive letter, not a scheme.
std::size_t SchemeLength(const std::string& s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return 0;
    std::size_t i = 1;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '+' || s[i] == '-' || s[i] == '.')) ++i;
    if (i >= s.size() || s[i] != ':' || i < 2) return 0;
    return i;
}

bool IsFileUrl(const std::string& s) {
    if (SchemeLength(s) != 4) return false;
    std::string scheme = s.substr(0, 4);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "file";
}

bool IsRemote(const std::string& s) { return SchemeLength(s) > 0 && !IsFileUrl(s); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// file:///a/b, file://localhost/a/b and file:/a/b give /a/b.
std::string FileUrlToPath(const std::string& url) {
    std::string rest = url.substr(5);
    if (rest.rfind("//", 0) == 0) {
        rest = rest.substr(2);
        std::size_t slash = rest.find('/');
        rest = slash == std::string::npos ? "/" : rest.substr(slash);
    }
    return PercentDecode(rest);
}

// Catalogs may name other catalogs; only local ones are ever read.
xmlExternalEntityLoader g_previousLoader = nullptr;

xmlParserInputPtr LocalOnlyLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    if (url && IsRemote(url)) return nullptr;
    return g_previousLoader ? g_previousLoader(url, id, ctxt) : nullptr;
}

void InitCatalogs() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        g_previousLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(LocalOnlyLoader);
        xmlInitializeCatalog();
    });
}

std::optional<std::string> FromCatalog(const std::string& systemId, const std::string& publicId) {
    InitCatalogs();
    auto x = [](const std::string& s) { return s.empty() ? nullptr : reinterpret_cast<const xmlChar*>(s.c_str()); };
    xmlChar* found = xmlCatalogResolve(x(publicId), x(systemId));
    if (!found && !systemId.empty()) found = xmlCatalogResolveURI(x(systemId));
    if (!found) return std::nullopt;
    std::string target(reinterpret_cast<const char*>(found));
    xmlFree(found);
    if (IsRemote(target)) return std::nullopt;  // a catalog that maps to another URL
    return IsFileUrl(target) ? FileUrlToPath(target) : target;
}

bool IsRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

std::optional<std::string> ResolveDtdLocation(const std::string& systemId, const std::string& publicId,
                                              const std::string& baseFile) {
    std::optional<std::string> path;
    if (IsRemote(systemId) || systemId.empty()) {
        path = FromCatalog(systemId, publicId);
    } else {
        std::string rel = IsFileUrl(systemId) ? FileUrlToPath(systemId) : PercentDecode(systemId);
        fs::path p(rel);
        if (!p.is_absolute()) p = fs::path(baseFile).parent_path() / p;
        path = p.lexically_normal().string();
        if (!IsRegularFile(*path) && !publicId.empty()) path = FromCatalog({}, publicId);
    }
    if (path && !IsRegularFile(*path)) return std::nullopt;
    return path;
}

}  // namespace bv::xml::detail
