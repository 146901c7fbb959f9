/*
 * Sorts locations into local and remote by their URI scheme, and puts a filter in front of
 * libxml2's process-wide entity loader that refuses the remote ones. The file URL helpers turn a
 * local URL into a plain path.
 */
#include "platform/xml/catalog.h"

#include <libxml/catalog.h>
#include <libxml/parser.h>

#include <cctype>
#include <cstddef>
#include <mutex>

namespace bv::xml {
namespace {

// Length of the URI scheme at the start (without ':'), 0 when there is none.
std::size_t SchemeLength(const std::string& s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return 0;
    std::size_t i = 1;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '+' || s[i] == '-' || s[i] == '.'))
        ++i;
    if (i >= s.size() || s[i] != ':' || i < 2) return 0;
    return i;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

xmlExternalEntityLoader g_previousLoader = nullptr;

xmlParserInputPtr LocalOnlyLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    if (url && IsRemoteLocation(url)) return nullptr;
    return g_previousLoader ? g_previousLoader(url, id, ctxt) : nullptr;
}

}  // namespace

void InitCatalogs() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // Saved before the replacement and just once: a second run would save LocalOnlyLoader as
        // its own predecessor, and it would call itself without end.
        g_previousLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(LocalOnlyLoader);
        xmlInitializeCatalog();
    });
}

bool IsFileUrl(const std::string& s) {
    if (SchemeLength(s) != 4) return false;
    std::string scheme = s.substr(0, 4);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "file";
}

bool IsRemoteLocation(const std::string& s) { return SchemeLength(s) > 0 && !IsFileUrl(s); }

std::string PercentDecode(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The decoded character is not looked at again, so "%2541" gives "%41".
        if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::string FileUrlToPath(const std::string& url) {
    // Drops "file:", so the caller must have checked the URL with IsFileUrl.
    std::string rest = url.substr(5);
    if (rest.rfind("//", 0) == 0) {
        rest = rest.substr(2);
        std::size_t slash = rest.find('/');
        rest = slash == std::string::npos ? "/" : rest.substr(slash);
    }
    // Decoded after the host is cut off, so an escaped slash cannot end the host early.
    return PercentDecode(rest);
}

}  // namespace bv::xml
