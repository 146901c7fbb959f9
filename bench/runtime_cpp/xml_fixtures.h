// The generated XML documents that the XML reading and writing benchmarks share.
#ifndef BENCH_RUNTIME_CPP_XML_FIXTURES_H
#define BENCH_RUNTIME_CPP_XML_FIXTURES_H

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace bench_xml {

enum Shape { kDense = 0, kText = 1 };

// Markup-dense: records of an element with three attributes and three children with
// short text, indented, in a default namespace. Text-heavy: paragraphs of long text.
inline std::string Generate(Shape shape, std::size_t bytes) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    std::string rec;
    if (shape == kDense) {
        s += "<catalog xmlns=\"urn:bench\" xmlns:x=\"urn:extra\">\n";
        for (std::size_t i = 0; s.size() < bytes; ++i) {
            rec = "  <record id=\"" + std::to_string(i) + "\" kind=\"k" + std::to_string(i % 7) +
                  "\" x:flag=\"true\">\n    <name>Item " + std::to_string(i) + "</name>\n    <value unit=\"m&amp;s\">" +
                  std::to_string(i * 37 % 100003) + ".25</value>\n    <note>\xC3\xA9 &lt;n&gt;</note>\n  </record>\n";
            s += rec;
        }
        return s + "</catalog>\n";
    }
    s += "<book>\n";
    const std::string sentence =
        "The quick brown fox jumps over the lazy dog while the \xC3\xA9l\xC3\xA8ve reads &amp; writes. ";
    for (std::size_t i = 0; s.size() < bytes; ++i) {
        rec = "<para n=\"" + std::to_string(i) + "\">";
        for (int k = 0; k < 20; ++k) rec += sentence;
        rec += "</para>\n";
        s += rec;
    }
    return s + "</book>\n";
}

inline const std::string& Document(Shape shape, std::size_t mb) {
    static std::map<std::pair<int, std::size_t>, std::string> cache;
    auto& doc = cache[{shape, mb}];
    if (doc.empty()) doc = Generate(shape, mb << 20);
    return doc;
}

}  // namespace bench_xml

#endif
