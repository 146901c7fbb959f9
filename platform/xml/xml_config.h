// Every build choice of the XML layer in one place.
#pragma once

#include <cstddef>

namespace bv::xml::config {

// Element nesting deeper than this is a parse error, so hostile input cannot exhaust the
// stack of anything that walks the tree. A document may change it (setMaxElementDepth).
inline constexpr int kDefaultMaxElementDepth = 10000;

// libxml2's DTD validation recurses once per level: a document nested deeper is refused by
// validation (one nested less deep than the default limit always validates).
inline constexpr int kMaxValidationDepth = 20000;

// Bytes read from a file per expat call.
inline constexpr std::size_t kReadChunk = 256 * 1024;

// Size of one block of the document's arena (node records and their strings): the first
// kArenaSmallBlocks blocks are small, later ones bigger.
inline constexpr std::size_t kArenaBlock = 64 * 1024;
inline constexpr std::size_t kArenaSmallBlocks = 16;
inline constexpr std::size_t kArenaBigBlock = 2 * 1024 * 1024;

// Strings longer than this get a block of their own instead of a share of the current one.
inline constexpr std::size_t kArenaLargeString = 8 * 1024;

// Names up to this length are interned (stored once per document); longer ones are copied.
inline constexpr std::size_t kInternMaxLength = 128;

// Internal entity expansion: expat refuses a document whose expanded output exceeds this
// factor of its input, once the output passes the activation threshold (bytes).
inline constexpr float kMaxEntityAmplification = 100.0f;
inline constexpr unsigned long long kEntityAmplificationThreshold = 8ull * 1024 * 1024;

}  // namespace bv::xml::config
