// OutputLineCol: an ordered list of compiled lines; item n is line n of the script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "codegen/template/output_line.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/ptr.h"
#include "platform/com/variant.h"

namespace bv::tmpl {

class OutputLineCol : public bv::com::DispatchImpl<OutputLineCol> {
public:
    static const bv::com::DispatchTable<OutputLineCol>& Table();

    // The Script texts of all lines joined with CR LF, none after the last.
    std::string AsString() const;
    // The line at a position counted from 1. Error 9 outside 1..Count; a string index
    // finds nothing (lines have no keys): error 5.
    bv::com::Ptr<OutputLine> Item(const bv::com::Variant& vntIndexKey) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(lines_.size()); }
    // The lines in order.
    bv::com::Ptr<bv::com::Enumerator> Enumerate();

    // Library-internal operations.
    bv::com::Ptr<OutputLine> Add(std::string script, std::string templateFilename, int32_t lineNo,
                                 int32_t columnNo, bool isScript, bool isAutoOutput);
    void Add(const bv::com::Ptr<OutputLine>& line) { lines_.push_back(line); }
    // Adds the lines of `from`, the same objects, that are script lines when `scripts`
    // and that are text lines when `text`.
    void Append(const OutputLineCol& from, bool scripts, bool text);
    void Remove(int32_t index);
    void Clear() noexcept { lines_.clear(); }

    const std::vector<bv::com::Ptr<OutputLine>>& lines() const noexcept { return lines_; }

private:
    std::vector<bv::com::Ptr<OutputLine>> lines_;
};

}  // namespace bv::tmpl
