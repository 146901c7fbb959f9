// Painting one row of the window: the text runs of a line after the selection split and
// the cuts at both edges, and the margin beside it.
#include <algorithm>
#include <climits>

#include "wizard/editor/char_class.h"
#include "wizard/editor/editor.h"
#include "wizard/editor/line_colouring.h"
#include "wizard/editor/text_line.h"

namespace bv::editor {
namespace {

// Expands the tabs of `text`, which starts at display column `column`; gives the cells used.
int32_t Expand(std::string_view text, int32_t column, std::string& out) {
    // Tab stops count from the start of the line, not of this piece, hence column + cells below.
    // With a tab length of 4 and column 1, "a", tab, "b" uses one cell, then 4 - (2 % 4) = 2
    // spaces, then one cell: 4 in all. A tab that begins on a stop takes the full 4.
    const int32_t tab = TabLength();
    int32_t cells = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        char32_t c = NextChar(text, i);
        if (c == U'\t') {
            const int32_t n = tab - ((column + cells) % tab);
            out.append(static_cast<size_t>(n), ' ');
            cells += n;
        } else {
            // Counts as one cell however many bytes it takes, so the result holds one character
            // per cell; PaintLine relies on that when it cuts by cells.
            out.append(text.substr(at, i - at));
            ++cells;
        }
    }
    return cells;
}

}  // namespace

ColourRef Editor::Colour(int index) const { return ColourByIndex(index, view_->SystemColourTable()); }

ColourRef Editor::DocumentBackground() const { return painter_.customBackColour ? painter_.backColour : Colour(0); }

std::vector<PaintSpan> Editor::PaintLine(const PaintRect& rect, int32_t line, int32_t firstColumn) {
    std::vector<PaintSpan> out;
    const SystemColours system = view_->SystemColourTable();
    const ColourRef background = painter_.customBackColour ? painter_.backColour : ColourByIndex(0, system);
    if (line < 0 || line >= doc_.LineCount()) {
        // A row outside the document is one fill over the whole rectangle. Column -1 marks a span
        // that stands for no text position.
        out.push_back({rect.left, rect.right - rect.left, -1, {}, 0, background});
        return out;
    }
    LineRuns(doc_, line, runs_);
    const std::string_view text = doc_.Line(line).Text();
    const int32_t cw = painter_.charWidth;
    // Where display column 0 would fall, left of the rectangle once scrolled: with left 20,
    // 8-pixel cells and firstColumn 3 it is -4.
    const int32_t x0 = rect.left - cw * firstColumn;

    // The selection is shown only with focus, or always with keep-highlight.
    const bool showSelection = selStart_ != selEnd_ && (hasFocus_ || keepHighlight_);
    // selEnd_ may lie before selStart_, so sorted copies are used and the members keep their
    // direction.
    auto [s, e] = selStart_ <= selEnd_ ? std::pair{selStart_, selEnd_} : std::pair{selEnd_, selStart_};
    size_t selFrom = 0, selTo = 0;
    bool selectedPastEnd = false;
    if (showSelection && s.line <= line && line <= e.line) {
        selFrom = s.line == line ? ByteOffset(text, s.column) : 0;
        selTo = e.line == line ? ByteOffset(text, e.column) : text.size();
        // On every selected line but the last, the line break is selected too; it gets a cell of
        // its own after the text.
        selectedPastEnd = line < e.line;
    }
    const ColourRef defaultText = ColourByIndex(1, system), selBack = ColourByIndex(2, system),
                    selText = ColourByIndex(3, system);

    int32_t column = 0;
    bool cut = false;
    for (const ColourRun& run : runs_) {
        // The run's ends with the selection's ends inside it, in order (selFrom < selTo).
        const size_t start = static_cast<size_t>(run.start), end = static_cast<size_t>(run.end);
        // At most three pieces: a run 0..10 with selection 3..6 gives 0, 3, 6, 10. A selection end
        // that falls on a run's end adds no bound.
        size_t bounds[4] = {start, 0, 0, 0};
        size_t n = 1;
        for (size_t b : {selFrom, selTo})
            if (selFrom < selTo && b > start && b < end) bounds[n++] = b;
        bounds[n++] = end;
        for (size_t k = 0; k + 1 < n && !cut; ++k) {
            const size_t a = bounds[k], b = bounds[k + 1];
            if (a >= b) continue;
            // The cuts above leave no piece partly selected, so this test decides for the whole
            // piece.
            const bool selected = selFrom < selTo && a >= selFrom && b <= selTo;
            PaintSpan span;
            span.x = x0 + column * cw;
            span.column = column;
            int32_t cells = Expand(text.substr(a, b - a), column, span.text);
            // What lies left of the rectangle (scrolled out) is not drawn at all.
            if (span.x + cells * cw <= rect.left) {
                // The column must still advance, or later tabs and x positions would shift.
                column += cells;
                continue;
            }
            if (span.x < rect.left) {
                // x0 lies a whole number of cells from the left edge, so this division is exact.
                // Tabs are already spaces here, so a tab can be cut in the middle.
                const int32_t hidden = (rect.left - span.x) / cw;
                span.text.erase(0, ByteOffset(span.text, hidden));
                span.x += hidden * cw;
                span.column += hidden;
                column += hidden;
                cells -= hidden;
            }
            // Cut to what fits before the right edge, plus one character.
            const int32_t fit = std::max(0, (rect.right - span.x) / cw + 1);
            if (cells > fit) {
                span.text.resize(ByteOffset(span.text, fit));
                cells = fit;
                cut = true;
            }
            span.width = cells * cw;
            // Selection colours replace both of the run's colours; a colour the run lacks falls
            // back to the default.
            span.fore = selected ? selText : run.fore.value_or(defaultText);
            span.back = selected ? selBack : run.back.value_or(background);
            out.push_back(std::move(span));
            column += cells;
        }
        if (cut) break;
    }
    if (cut) return out;
    // Text that ends left of the rectangle must not make the fill begin outside it.
    int32_t x = std::max(x0 + column * cw, rect.left);
    // The selected line break shows as one cell in the selection colour, unless that cell is
    // scrolled out.
    if (selectedPastEnd && x0 + column * cw + cw > rect.left) {
        out.push_back({x, cw, column, {}, 0, selBack});
        x += cw;
    }
    if (x < rect.right) out.push_back({x, rect.right - x, -1, {}, 0, background});
    return out;
}

std::vector<PaintSpan> Editor::PaintMargin(const PaintRect& rect, int32_t line, bool pastEnd) const {
    std::vector<PaintSpan> out;
    const SystemColours system = view_->SystemColourTable();
    const ColourRef background = painter_.customBackColour ? painter_.backColour : ColourByIndex(0, system);
    const int32_t width = rect.right - rect.left;
    if (painter_.showMargin || width <= 20) {
        out.push_back({rect.left, width, -1, {}, 0, background});
        return out;
    }
    // The last 20 pixels are a strip in the document background. With width 50 the face covers 30
    // pixels, the dividing line is at offset 29 and the strip starts at 30.
    const int32_t area = width - 20;
    const ColourRef face = ColourByIndex(4, system);
    out.push_back({rect.left, area, -1, {}, 0, face});
    if (painter_.showLineNumbers && !pastEnd && line >= 0 && line < doc_.LineCount()) {
        std::string number = std::to_string(line + 1);
        // Measured before the string is moved into the span. The number lies over the face span,
        // so the order of the spans matters.
        const int32_t w = static_cast<int32_t>(number.size()) * painter_.charWidth;
        out.push_back({rect.left, w, -1, std::move(number), ColourByIndex(6, system), face});
    }
    out.push_back({rect.left + area - 1, 1, -1, {}, 0, ColourByIndex(5, system)});
    out.push_back({rect.left + area, 20, -1, {}, 0, background});
    return out;
}

}  // namespace bv::editor
