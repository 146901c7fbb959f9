// The XML Schema name escapes, written out for PCRE2.
#include "bvxmllib5/xsd_pattern.h"

namespace BvXmlLib5 {

std::string TranslateXsdPattern(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '\\' || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        // One pass from the left: a backslash pair is consumed whole, so the second
        // backslash cannot start an escape.
        const char next = pattern[i + 1];
        switch (next) {
            case '\\': out += "\\\\"; break;
            case 'i': out += "([^\\W\\d]|:)"; break;
            case 'I': out += "([\\W\\d])"; break;
            case 'c': out += "(\\w|\\.|-|:)"; break;
            case 'C': out += "([^\\w\\.\\-\\:])"; break;
            default:
                out += c;
                out += next;
                break;
        }
        ++i;
    }
    return out;
}

}  // namespace BvXmlLib5
