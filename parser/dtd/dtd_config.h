// Every limit of the DTD reader in one place.
#pragma once

#include <cstddef>

namespace bv::dtd::config {

// Parameter-entity expansions (internal texts and external files) open at one time.
inline constexpr int kMaxEntityDepth = 64;

// Characters produced by expansion (internal entity texts, in the DTD and in literals, and
// external files read a second time), at most the larger of these two: an absolute floor
// and a factor of the characters read from files (the DTD and each module once), as
// expat bounds general entities. A parameter-entity "billion laughs" produces far more.
inline constexpr std::size_t kMinExpansionChars = 8u * 1024 * 1024;
inline constexpr std::size_t kExpansionFactor = 100;

// Groups nested deeper than this in one content model are refused, so that the recursive
// grammar and everything that walks the model keep their stack.
inline constexpr int kMaxGroupDepth = 1000;

}  // namespace bv::dtd::config
