#include "wizard/editor/line_colouring.h"

namespace bv::editor {

void LineRuns(TextDocument& doc, int32_t line, std::vector<ColourRun>& runs) {
    runs.clear();
    if (line < 0 || line >= doc.LineCount()) return;
    if (doc.ColouringValidMark() >= line) doc.SetColouringValidMark(line - 1);
    const ColouringPart& part = doc.Colouring();
    auto colour = [&](int32_t i, std::vector<ColourRun>* out) {
        TextLine& l = doc.MutableLine(i);
        const BlockDefinition* in = i == 0 ? nullptr : doc.Line(i - 1).stateAtEnd;
        l.stateAtStart = in;
        l.stateAtEnd = part.ColourLine(l.Text(), in, out);
        l.stateKnown = true;
    };
    // A line whose states were worked out for its present text and which starts in the
    // state coming in ends as it did, so it needs no colouring. The first line after the
    // mark is always coloured: it may be the edited one, whose start state is unchanged.
    // Unlike stopping at the first such line, this stays right when a later line was edited
    // as well or was never coloured.
    for (int32_t i = doc.ColouringValidMark() + 1; i < line; ++i) {
        const TextLine& l = doc.Line(i);
        const BlockDefinition* in = i == 0 ? nullptr : doc.Line(i - 1).stateAtEnd;
        if (i > doc.ColouringValidMark() + 1 && l.stateKnown && l.stateAtStart == in) continue;
        colour(i, nullptr);
    }
    colour(line, &runs);
    doc.SetColouringValidMark(line);
}

}  // namespace bv::editor
