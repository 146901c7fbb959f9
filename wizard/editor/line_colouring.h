// The runs of one document line, with the catch-up that brings the stored line states up
// to it from the colouring-valid mark.
#pragma once

#include <cstdint>
#include <vector>

#include "wizard/editor/colour_run.h"
#include "wizard/editor/text_document.h"

namespace bv::editor {

// Replaces `runs` by the runs of `line` and moves the colouring-valid mark to it.
// Lines between the mark and `line` are coloured without runs, except those whose states
// are known for their text and whose start state matches the state coming in.
void LineRuns(TextDocument& doc, int32_t line, std::vector<ColourRun>& runs);

}  // namespace bv::editor
