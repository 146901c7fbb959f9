/*
 * Maps colour indexes to the view's system colours and sizes the line-number margin from the line
 * count.
 */
#include "wizard/editor/painter.h"

#include <algorithm>

namespace bv::editor {

ColourRef ColourByIndex(int index, const SystemColours& system) {
    switch (index) {
    case 0: return system[kSysWindow];
    case 1: return system[kSysWindowText];
    case 2: return 0;
    case 3: return 0xFFFFFF;
    case 4: return system[kSysButtonFace];
    case 5:
    case 6: return system[kSysButtonShadow];
    default: return 0;
    }
}

bool Painter::UpdateMarginWidth(int32_t lineCount) {
    int32_t cells = 3;
    if (showLineNumbers) {
        int32_t digits = 1;
        for (int32_t n = lineCount; n >= 10; n /= 10) ++digits;
        // 1000 lines have 4 digits and take 5 cells; up to 99 lines the minimum of 3 holds, so the
        // width stays put.
        cells = std::max(3, digits + 1);
    }
    int32_t width = charWidth * cells + 20;
    bool changed = width != marginWidth;
    marginWidth = width;
    return changed;
}

}  // namespace bv::editor
