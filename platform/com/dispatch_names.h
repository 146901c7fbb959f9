// Case-insensitive member names for the dispatch tables. Member names are identifiers
// (ASCII), so ASCII folding is exact for them and needs no allocation per lookup.
#pragma once

#include <cstddef>
#include <string_view>

namespace bv::com {

// Hash of the name with ASCII letters folded to lower case.
std::size_t MemberNameHash(std::string_view name) noexcept;

// True when the names are equal without regard to ASCII letter case.
bool MemberNamesEqual(std::string_view a, std::string_view b) noexcept;

// Transparent hash and equality for maps keyed by member name.
struct MemberNameHasher {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return MemberNameHash(s); }
};
struct MemberNameEq {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return MemberNamesEqual(a, b);
    }
};

}  // namespace bv::com
