// A stretch of one line in one pair of colours, as the colouring splits it.
#pragma once

#include <cstdint>
#include <optional>

#include "wizard/editor/language_definition.h"

namespace bv::editor {

struct ColourRun {
    int32_t start = 0;  // byte index in the line
    int32_t end = 0;    // exclusive
    std::optional<ColourRef> fore;  // none: the default text colour
    std::optional<ColourRef> back;  // none: the document background
    bool operator==(const ColourRun&) const = default;
};

}  // namespace bv::editor
