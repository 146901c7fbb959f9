// LineState: turns the parts of one template line (output text, script, expressions)
// into compiled lines, and at the end of the line hands them to the script body.
#pragma once

#include <cstdint>
#include <string>

#include "codegen/template/output_line_col.h"
#include "codegen/template/script_language.h"
#include "platform/com/ptr.h"

namespace bv::tmpl {

class LineState {
public:
    LineState() { Clear(); }

    int32_t TemplateLineNo = 0;
    std::string FileName;
    bv::tmpl::ScriptLanguage ScriptLanguage = lang_vbscript;

    // Starts a new line: no texts, no script seen, line 0, no file, no lines.
    void Clear();
    // Output text at column `ColNo`: an output call of the literal text.
    void ProcessText(const std::string& text, int32_t ColNo, const std::string& strOutputExpression);
    // A script part at `ColNo`; with `bAutoOutput` an output call of the expression.
    void ProcessScript(const std::string& text, bool bAutoOutput, int32_t ColNo,
                       const std::string& strOutputExpression);
    // The end of the template line, the compiler being in `state`: appends the line's
    // lines to `OutputCol`, with a line end where the line produced output text.
    void CommitData(OutputLineCol& OutputCol, int state, const std::string& strOutputExpression);
    // CommitData for the line that closes a hoisted procedure: a line end goes before the
    // closing words ("End Sub", "End Function", "}") that end its last script part, so
    // that the procedure outputs it rather than the script when it is loaded.
    void CommitClosingData(OutputLineCol& OutputCol, int state, const std::string& strOutputExpression);
    // Moves the line's first compiled line (a procedure's own first line) to `OutputCol`
    // now, ahead of what an include on the same line brings in. Once per line.
    void CommitFirstLine(OutputLineCol& OutputCol);

    const OutputLineCol& lines() const noexcept { return *lines_; }

private:
    void Commit(OutputLineCol& OutputCol, int state, const std::string& strOutputExpression, bool closing);
    bv::com::Ptr<OutputLine> LineEnd(const std::string& strOutputExpression) const;

    bv::com::Ptr<OutputLineCol> lines_;
    bool scriptSeen_ = false;
    bool firstLineCommitted_ = false;
    std::string scriptText_;
    std::string outputText_;
};

// The literal `text` as a string expression of the language: VBScript doubles quotes and
// joins the parts around a carriage return with vbCr; JScript escapes backslashes,
// quotes, control characters and the two Unicode line separators.
std::string VbStringLiteral(const std::string& text);
std::string JsStringLiteral(const std::string& text);

}  // namespace bv::tmpl
