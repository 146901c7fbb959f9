#include "platform/com/dispatch_names.h"

#include <algorithm>
#include <string>

#include "platform/text/case_fold.h"

namespace bv::com {

namespace {

constexpr unsigned char FoldAscii(unsigned char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

bool IsAscii(std::string_view s) noexcept {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// FNV-1a over the bytes, ASCII letters folded. For ASCII text this is the hash of the
// fully folded form too, so both paths below agree.
std::size_t Fnv(std::string_view s) noexcept {
    std::size_t h = static_cast<std::size_t>(14695981039346656037ull);
    for (unsigned char c : s) {
        h ^= FoldAscii(c);
        h *= static_cast<std::size_t>(1099511628211ull);
    }
    return h;
}

}  // namespace

std::size_t MemberNameHash(std::string_view name) {
    return IsAscii(name) ? Fnv(name) : Fnv(text::FoldCase(name));
}

bool MemberNamesEqual(std::string_view a, std::string_view b) noexcept {
    if (IsAscii(a) && IsAscii(b)) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (FoldAscii(static_cast<unsigned char>(a[i])) != FoldAscii(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
    return text::EqualsNoCase(a, b);
}

}  // namespace bv::com
