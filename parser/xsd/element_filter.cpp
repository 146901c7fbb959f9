#include "parser/xsd/element_filter.h"

namespace bv::parser {

namespace {
std::string Escaped(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        out += c;
        if (c == '\\') out += '\\';
    }
    return out;
}
}  // namespace

std::string ElementKey(const std::string& namespaceURI, const std::string& name) {
    return Escaped(namespaceURI) + "\\" + Escaped(name);
}

bool ElementFilter::Add(const std::string& key) {
    if (!index_.insert(key).second) return false;
    keys_.push_back(key);
    return true;
}

}  // namespace bv::parser
