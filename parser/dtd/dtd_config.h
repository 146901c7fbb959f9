// Every limit of the DTD reader in one place.
#pragma once

#include <cstddef>

namespace bv::dtd::config {

// Parameter-entity expansions (internal texts and external files) open at one time.
inline constexpr int kMaxEntityDepth = 64;

// Characters drawn from entity texts and external files, at most the larger of these two:
// an absolute floor and a factor of the main file's characters. DocBook 4.5 draws about
// 1 Mi characters from a 6 KB driver, a parameter-entity "billion laughs" far more.
inline constexpr std::size_t kMinExpansionChars = 8u * 1024 * 1024;
inline constexpr std::size_t kExpansionFactor = 100;

// Groups nested deeper than this in one content model are refused, so that the recursive
// grammar and everything that walks the model keep their stack.
inline constexpr int kMaxGroupDepth = 1000;

}  // namespace bv::dtd::config
