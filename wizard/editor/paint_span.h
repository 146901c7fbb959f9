// What painting one line or its margin draws: filled cells and text, in pixels of the
// window, so that any toolkit can draw them with the same layout and colours.
#pragma once

#include <cstdint>
#include <string>

#include "wizard/editor/language_definition.h"

namespace bv::editor {

struct PaintRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// A stretch of one line: `width` pixels from `x` filled with `back`; when `text` is not
// empty it is drawn there in `fore`, one character per cell (tabs already expanded).
// `column` is the display column the stretch starts at (-1 for fills outside the text).
struct PaintSpan {
    int32_t x = 0;
    int32_t width = 0;
    int32_t column = -1;
    std::string text;
    ColourRef fore = 0;
    ColourRef back = 0;
    bool operator==(const PaintSpan&) const = default;
};

}  // namespace bv::editor
