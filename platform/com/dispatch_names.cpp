#include "platform/com/dispatch_names.h"

namespace bv::com {

namespace {
constexpr unsigned char FoldAscii(unsigned char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}
}  // namespace

std::size_t MemberNameHash(std::string_view name) noexcept {
    // FNV-1a over the folded bytes.
    std::size_t h = static_cast<std::size_t>(14695981039346656037ull);
    for (unsigned char c : name) {
        h ^= FoldAscii(c);
        h *= static_cast<std::size_t>(1099511628211ull);
    }
    return h;
}

bool MemberNamesEqual(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(static_cast<unsigned char>(a[i])) != FoldAscii(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace bv::com
