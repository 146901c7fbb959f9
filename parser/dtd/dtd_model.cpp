#include "parser/dtd/dtd_model.h"

#include <sys/stat.h>

#include "common/file_path.h"
#include "platform/os/read_file.h"
#include "platform/xml/catalog.h"

#include <libxml/catalog.h>
#include <libxml/xmlmemory.h>

namespace bv::dtd {

std::string DtdFolder(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return "./";
    return path.substr(0, slash + 1);
}

bool HasUrlScheme(const std::string& text) {
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (text.empty() || !alpha(text[0])) return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (c == ':') return true;
        if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

namespace {

// A folder, a FIFO or a device would block or never end.
bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string CatalogPath(const std::string& publicId, const std::string& systemId) {
    xml::InitCatalogs();
    auto x = [](const std::string& s) { return s.empty() ? nullptr : reinterpret_cast<const xmlChar*>(s.c_str()); };
    xmlChar* found = xmlCatalogResolve(x(publicId), x(systemId));
    if (!found && !systemId.empty()) found = xmlCatalogResolveURI(x(systemId));
    if (!found) return {};
    std::string target(reinterpret_cast<const char*>(found));
    xmlFree(found);
    if (xml::IsRemoteLocation(target)) return {};
    return xml::IsFileUrl(target) ? xml::FileUrlToPath(target) : target;
}

std::string CEntity::ExternalPath() const {
    if (systemLiteral.empty() && publicLiteral.empty()) return {};
    // A URL is never fetched, and a "file:" URL is not read as a path either.
    if (!systemLiteral.empty() && !HasUrlScheme(systemLiteral)) {
        const std::string relative = ToLinuxPath(systemLiteral);
        if (!relative.empty() && relative[0] == '/') {
            if (IsRegularFile(relative)) return relative;
        } else {
            for (const std::string* base : {&folder, &declaredIn}) {
                if (base->empty()) continue;
                std::string path = *base + relative;
                if (IsRegularFile(path)) return path;
            }
        }
    }
    std::string path = CatalogPath(publicLiteral, systemLiteral);
    return IsRegularFile(path) ? path : std::string();
}

bool CEntity::OpenExternal(std::string& bytes) const {
    std::string path = ExternalPath();
    if (path.empty()) return false;
    bytes.clear();
    return os::ReadWholeFile(path, bytes) == 0;
}

}  // namespace bv::dtd
