// NamespaceScopes: the prefixes in scope of the writer's open elements, as one stack of
// bindings. An element's view is its parent's bindings plus its own, so opening an element
// copies nothing and closing it pops what it bound. In a view every URI and every prefix
// appears once (the writer refuses a second binding of either), so lookups by URI and by
// prefix are unambiguous. URIs and prefixes compare exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace BvXmlComLib5 {

class NamespaceScopes {
public:
    struct Binding {
        std::string prefix, uri;
    };

    std::size_t Count() const noexcept { return count_; }
    const Binding& At(std::size_t i) const noexcept { return *bindings_[i]; }

    const std::string* PrefixOf(std::string_view uri) const;
    const std::string* UriOf(std::string_view prefix) const;
    // Binds a prefix and URI that are not in the view; the binding's prefix.
    const std::string& Push(std::string_view prefix, std::string_view uri);
    // Drops the bindings above `count`.
    void PopTo(std::size_t count);

    // Every generated prefix of a counter below this is taken in the current view: bindings
    // only grow within one view, so the search from counter 0 may start here and still find
    // the first free prefix. Saved and restored by the writer around each element.
    uint64_t firstFree = 0;

private:
    static constexpr std::size_t kIndexAbove = 8;  // fewer bindings: a scan beats hashing

    void Index(std::size_t i);

    std::vector<std::unique_ptr<Binding>> bindings_;  // [0, count_) in scope; the rest reused
    std::size_t count_ = 0;
    bool indexed_ = false;
    std::unordered_map<std::string_view, std::size_t> byUri_, byPrefix_;
};

}  // namespace BvXmlComLib5
