// Case-insensitive member names for the dispatch tables. Names are almost always ASCII
// identifiers, folded here without allocating; any other name folds as platform/text does.
#pragma once

#include <cstddef>
#include <string_view>

namespace bv::com {

// Hash of the case-folded name.
std::size_t MemberNameHash(std::string_view name);

// True when the names are equal without regard to case.
bool MemberNamesEqual(std::string_view a, std::string_view b) noexcept;

// Transparent hash and equality for maps keyed by member name.
struct MemberNameHasher {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return MemberNameHash(s); }
};
struct MemberNameEq {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept {
        return MemberNamesEqual(a, b);
    }
};

}  // namespace bv::com
