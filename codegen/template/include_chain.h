// What every compile pass of one ParseFile shares on its way down through includes and
// procedures: the files being included and how much included text has been read. Kept
// once per compile, not copied per level, so deep nesting costs what its text costs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bv::tmpl {

// Includes nest at most this deep below the template.
inline constexpr size_t kMaxIncludeDepth = 100;
// The included text of one template, repeats counted each time: a file included twice on
// every level is read an exponential number of times.
inline constexpr size_t kMaxIncludedLines = 1000000;
inline constexpr size_t kMaxIncludedBytes = size_t{64} << 20;

struct IncludeChain {
    std::string root;                // the template ParseFile was given
    std::vector<std::string> files;  // the files being included, outermost first
    size_t includedLines = 0;
    size_t includedBytes = 0;
};

// Thrown by the compile of an included file whose text takes the template past the
// limits; the include that named it reports it at its own position.
struct IncludedTextTooLarge {};

}  // namespace bv::tmpl
