// OutputLine: one line of a compiled script and the template position its text came from.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"

namespace bv::tmpl {

class OutputLine : public bv::com::DispatchImpl<OutputLine> {
public:
    static const bv::com::DispatchTable<OutputLine>& Table();

    OutputLine(std::string script, std::string templateFilename, int32_t lineNo, int32_t columnNo,
               bool isScript, bool isAutoOutput)
        : script_(std::move(script)), templateFilename_(std::move(templateFilename)),
          lineNo_(lineNo), columnNo_(columnNo), isScript_(isScript), isAutoOutput_(isAutoOutput) {}

    // Column in the template line where the text begins; 0 for line ends and wrappers.
    int32_t ColumnNo() const noexcept { return columnNo_; }
    // Template line, from 1; 0 for wrapper lines.
    int32_t LineNo() const noexcept { return lineNo_; }
    // The template or included file holding the line, as the compile was given it.
    const std::string& TemplateFilename() const noexcept { return templateFilename_; }
    // The script text; never holds a line break of the output text.
    const std::string& Script() const noexcept { return script_; }
    // True for script, expression, comment and wrapper lines.
    bool IsScript() const noexcept { return isScript_; }
    // True for an expression line (output directive, then the expression).
    bool IsAutoOutput() const noexcept { return isAutoOutput_; }

    // Moves the line to template numbering once a hoisted procedure has been compiled on
    // its own; only the compiler calls it, before anyone else sees the line.
    void ShiftLineNo(int32_t by) noexcept { lineNo_ += by; }

private:
    std::string script_;
    std::string templateFilename_;
    int32_t lineNo_;
    int32_t columnNo_;
    bool isScript_;
    bool isAutoOutput_;
};

}  // namespace bv::tmpl
