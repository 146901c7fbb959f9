/*
 * Gives the windowless views their behaviour: NullView supplies fixed colours, and RecordingView
 * stores what the editor asks for in public members. Repaints and scrolls go into a text log that
 * can be switched off, while caret, bars, beeps, drags and completion keep their latest state
 * regardless of that switch.
 */
#include "wizard/editor/editor_view.h"

namespace bv::editor {

SystemColours NullView::SystemColourTable() const {
    // A fixed table: colour n is n in every channel, except the few the editor names.
    SystemColours t{};
    // Colour 3 becomes 0x030303, so an index can be told from the result. The named entries must
    // be set after this loop, which would overwrite them.
    for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<ColourRef>(i * 0x010101);
    t[kSysWindow] = 0xFFFFFF;
    t[kSysWindowText] = 0x000000;
    t[kSysButtonFace] = 0xC0C0C0;
    t[kSysButtonShadow] = 0x808080;
    return t;
}

void RecordingView::RepaintLines(int32_t first, int32_t last, bool erase) {
    if (logging) log.push_back("repaint " + std::to_string(first) + "-" + std::to_string(last) + (erase ? " erase" : ""));
}
void RecordingView::RepaintAll(bool erase) {
    if (logging) log.push_back(erase ? "all erase" : "all");
}
void RecordingView::ScrollBy(int32_t lines, int32_t columns) {
    if (logging) log.push_back("scroll " + std::to_string(lines) + "," + std::to_string(columns));
}
void RecordingView::SetScrollBar(bool v, const ScrollBarState& state) { (v ? vertical : horizontal) = state; }
void RecordingView::PlaceCaret(int32_t x, int32_t y) {
    caretX = x, caretY = y, caretShown = true;
}
void RecordingView::HideCaret() { caretShown = false; }
void RecordingView::Beep() { ++beeps; }

DropEffect RecordingView::DoDrag(const std::string& text, bool allowMove) {
    // Stored before onDrag runs, so the callback can already read them.
    dragged = text;
    dragAllowedMove = allowMove;
    return onDrag ? onDrag() : DropEffect::None;
}

void RecordingView::ShowCompletion(const std::vector<std::string>& items, int32_t selected, int32_t x, int32_t y) {
    completionItems = items;
    completionSelected = selected;
    completionX = x, completionY = y;
    completionShown = true;
}

}  // namespace bv::editor
