// The element filter of a read: the keys of the top-level elements to keep. A key is the
// element's namespace URI, one backslash and its name, with every backslash inside either
// part written twice. A key given twice counts once.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace bv::parser {

std::string ElementKey(const std::string& namespaceURI, const std::string& name);

class ElementFilter {
public:
    // False when the key was there already.
    bool Add(const std::string& key);
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    // In the order first added.
    const std::vector<std::string>& Keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<std::string> keys_;
    std::unordered_set<std::string> index_;
};

}  // namespace bv::parser
