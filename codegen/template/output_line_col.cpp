/*
 * Keeps compiled lines in order and joins their texts into one script on request. Add and Append
 * put lines at the end, while Item and Remove take positions counted from 1 and check them before
 * touching the vector. Lines are held by pointer, so an appended line is one object seen from both
 * lists.
 */
#include "codegen/template/output_line_col.h"

#include "helpers/string_buffer.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"

namespace bv::tmpl {

std::string OutputLineCol::AsString() const {
    // A script has a line per template line and more: build it in a growable buffer
    // rather than by repeated joining.
    bv::helpers::StringBuffer buffer;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) buffer.Append("\r\n");
        buffer.Append(lines_[i]->Script());
    }
    return buffer.Text();
}

bv::com::Ptr<OutputLine> OutputLineCol::Item(const bv::com::Variant& vntIndexKey) const {
    const bv::com::Variant v = bv::com::ValueOf(vntIndexKey);
    // Tested before the conversion, so that "2" raises error 5 instead of being tried as a
    // position.
    if (v.IsString()) bv::com::ThrowVbError(bv::com::vb::InvalidProcedureCall, "OutputLineCol");
    const int32_t index = bv::com::CLng(v);
    if (index < 1 || index > Count()) bv::com::ThrowVbError(bv::com::vb::SubscriptOutOfRange, "OutputLineCol");
    return lines_[static_cast<size_t>(index - 1)];
}

bv::com::Ptr<OutputLine> OutputLineCol::Add(std::string script, std::string templateFilename,
                                            int32_t lineNo, int32_t columnNo, bool isScript,
                                            bool isAutoOutput) {
    auto line = bv::com::MakePtr<OutputLine>(std::move(script), std::move(templateFilename), lineNo,
                                             columnNo, isScript, isAutoOutput);
    lines_.push_back(line);
    return line;
}

void OutputLineCol::Append(const OutputLineCol& from, bool scripts, bool text) {
    // A copy first: `from` may be this very list.
    const auto source = from.lines_;
    for (const auto& line : source) {
        // The line's own kind picks the flag: with scripts true and text false, text lines are
        // skipped.
        if (line->IsScript() ? scripts : text) lines_.push_back(line);
    }
}

void OutputLineCol::Remove(int32_t index) {
    if (index < 1 || index > Count()) bv::com::ThrowVbError(bv::com::vb::SubscriptOutOfRange, "OutputLineCol");
    // Drops this list's pointer only; LineState::CommitFirstLine relies on that after adding the
    // line elsewhere.
    lines_.erase(lines_.begin() + (index - 1));
}

}  // namespace bv::tmpl
