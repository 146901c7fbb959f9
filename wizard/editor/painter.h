// What painting keeps beside the document: the margin and its flags, the font's cell, the
// custom back colour, and the colours by index.
#pragma once

#include <array>
#include <cstdint>

#include "wizard/editor/language_definition.h"

namespace bv::editor {

// The 31 system colours of a view, by system colour number.
using SystemColours = std::array<ColourRef, 31>;

inline constexpr int kSysWindow = 5;
inline constexpr int kSysWindowText = 8;
inline constexpr int kSysButtonFace = 15;
inline constexpr int kSysButtonShadow = 16;

// Colours by index: 0 window background, 1 default text, 2 selection background, 3
// selected text, 4 margin background, 5 margin separator, 6 line numbers.
ColourRef ColourByIndex(int index, const SystemColours& system);

struct Painter {
    int32_t marginWidth = 0;
    bool showMargin = false;  // set: the text starts 20 pixels from the left edge
    bool showLineNumbers = true;
    int32_t lineHeight = 0;
    int32_t charWidth = 0;
    bool customBackColour = false;
    ColourRef backColour = 0;

    // Recomputes the margin for `lineCount` lines; true when the width changed.
    bool UpdateMarginWidth(int32_t lineCount);
    // Where the text starts, in pixels from the left edge.
    int32_t LeftMargin() const noexcept { return showMargin ? 20 : marginWidth; }
};

}  // namespace bv::editor
