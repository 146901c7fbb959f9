#include "codegen/template/line_state.h"

#include <vector>

#include "codegen/template/string_helpers.h"
#include "platform/text/case_fold.h"
#include "platform/text/utf8.h"

namespace bv::tmpl {

namespace {

constexpr int kTextState = 1;

bool EndsWithNoCase(std::string_view s, std::string_view word) {
    return s.size() >= word.size() && bv::text::EqualsAsciiNoCase(s.substr(s.size() - word.size()), word);
}

// The bytes of the words that close a hoisted procedure at the end of `script`; 0 when
// it does not end with them.
size_t ClosingWordsLength(std::string_view script, ScriptLanguage language) {
    if (language == lang_vbscript) {
        for (std::string_view word : {std::string_view("End Sub"), std::string_view("End Function")})
            if (EndsWithNoCase(script, word)) return word.size();
    } else if (language == lang_javascript) {
        if (script.ends_with('}')) return 1;
    }
    return 0;
}

struct ScriptPiece {
    std::string_view text;
    int32_t column;  // characters before it in the whole text
};

// `text` cut at CR LF, CR and LF, and in JScript also at the two Unicode line
// separators: the line ends the script engine counts.
std::vector<ScriptPiece> SplitScriptLines(std::string_view text, ScriptLanguage language) {
    std::vector<ScriptPiece> pieces;
    size_t start = 0;
    size_t pos = 0;
    int32_t column = 0;
    int32_t startColumn = 0;
    while (pos < text.size()) {
        const size_t at = pos;
        const char32_t cp = bv::text::DecodeUtf8(text, pos);
        ++column;
        const bool jsSeparator = language == lang_javascript && (cp == 0x2028 || cp == 0x2029);
        if (cp != U'\r' && cp != U'\n' && !jsSeparator) continue;
        if (cp == U'\r' && pos < text.size() && text[pos] == '\n') {
            ++pos;
            ++column;
        }
        pieces.push_back({text.substr(start, at - start), startColumn});
        start = pos;
        startColumn = column;
    }
    pieces.push_back({text.substr(start), startColumn});
    return pieces;
}

}  // namespace

std::string VbStringLiteral(const std::string& text) {
    // A carriage return inside a VBScript string would end the script line.
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += "\"\"";
        else if (c == '\r') out += "\" & vbCr & \"";
        else out.push_back(c);
    }
    out.push_back('"');
    return out;
}

std::string JsStringLiteral(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        const char32_t cp = bv::text::DecodeUtf8(text, pos);
        switch (cp) {
        case U'\\': out += "\\\\"; continue;
        case U'"': out += "\\\""; continue;
        case U'\r': out += "\\r"; continue;
        case U'\n': out += "\\n"; continue;
        case U'\t': out += "\\t"; continue;
        case U'\b': out += "\\b"; continue;
        case U'\f': out += "\\f"; continue;
        case 0x2028: out += "\\u2028"; continue;
        case 0x2029: out += "\\u2029"; continue;
        default: break;
        }
        if (cp < 0x20) {
            out += "\\x";
            out.push_back(kHex[cp >> 4]);
            out.push_back(kHex[cp & 0xF]);
        } else {
            out.append(text, start, pos - start);  // unchanged, malformed bytes included
        }
    }
    out.push_back('"');
    return out;
}

void LineState::Clear() {
    TemplateLineNo = 0;
    FileName.clear();
    lines_ = bv::com::MakePtr<OutputLineCol>();
    scriptSeen_ = false;
    firstLineCommitted_ = false;
    scriptText_.clear();
    outputText_.clear();
}

void LineState::ProcessText(const std::string& text, int32_t ColNo, const std::string& strOutputExpression) {
    if (text.empty()) return;
    outputText_ += text;
    std::string script;
    if (ScriptLanguage == lang_vbscript)
        script = strOutputExpression + " " + VbStringLiteral(text);
    else if (ScriptLanguage == lang_javascript)
        script = strOutputExpression + "(" + JsStringLiteral(text) + ");";
    else
        return;
    lines_->Add(std::move(script), FileName, TemplateLineNo, ColNo, false, false);
}

void LineState::ProcessScript(const std::string& text, bool bAutoOutput, int32_t ColNo,
                              const std::string& strOutputExpression) {
    scriptSeen_ = true;
    if (TrimBlanks(text).empty()) return;
    scriptText_ += text;
    std::string prefix;
    std::string suffix;
    if (!bAutoOutput) {
    } else if (ScriptLanguage == lang_vbscript) {
        prefix = strOutputExpression + " ";
    } else if (ScriptLanguage == lang_javascript) {
        prefix = strOutputExpression + "(";
        suffix = ");";
    } else {
        return;
    }
    // A line break inside the text (a lone carriage return: template lines end only at a
    // line feed) starts a new compiled line, so that item n stays line n of the script.
    const std::vector<ScriptPiece> pieces = SplitScriptLines(text, ScriptLanguage);
    for (size_t i = 0; i < pieces.size(); ++i) {
        const bool first = i == 0;
        const bool last = i + 1 == pieces.size();
        // Blank pieces are dropped, but not those that carry an expression's frame.
        if (!(bAutoOutput && (first || last)) && TrimBlanks(pieces[i].text).empty()) continue;
        std::string script = first ? prefix : std::string();
        script += pieces[i].text;
        if (last) script += suffix;
        lines_->Add(std::move(script), FileName, TemplateLineNo, ColNo + pieces[i].column, true,
                    bAutoOutput && first);
    }
}

bv::com::Ptr<OutputLine> LineState::LineEnd(const std::string& strOutputExpression) const {
    std::string script;
    if (ScriptLanguage == lang_vbscript)
        script = strOutputExpression + " vbCrLf";
    else if (ScriptLanguage == lang_javascript)
        script = strOutputExpression + "(\"\\r\\n\");";
    else
        return nullptr;
    return bv::com::MakePtr<OutputLine>(std::move(script), FileName, TemplateLineNo, 0, false, false);
}

void LineState::CommitData(OutputLineCol& OutputCol, int state, const std::string& strOutputExpression) {
    Commit(OutputCol, state, strOutputExpression, false);
}

void LineState::CommitClosingData(OutputLineCol& OutputCol, int state, const std::string& strOutputExpression) {
    Commit(OutputCol, state, strOutputExpression, true);
}

void LineState::CommitFirstLine(OutputLineCol& OutputCol) {
    if (firstLineCommitted_ || lines_->Count() == 0) return;
    firstLineCommitted_ = true;
    OutputCol.Add(lines_->lines().front());
    lines_->Remove(1);
}

void LineState::Commit(OutputLineCol& OutputCol, int state, const std::string& strOutputExpression,
                       bool closing) {
    const bool noScript = TrimBlanks(scriptText_).empty();
    const bool noText = TrimBlanks(outputText_).empty();
    // A blank line inside a block leaves no trace.
    if (noScript && noText && state != kTextState) return;
    // Script and blanks only: no empty line in the output.
    if (noText && scriptSeen_) {
        OutputCol.Append(*lines_, true, false);
        return;
    }
    const auto& own = lines_->lines();
    const size_t closer = closing && !own.empty() && own.back()->IsScript() && !own.back()->IsAutoOutput()
                              ? ClosingWordsLength(own.back()->Script(), ScriptLanguage)
                              : 0;
    if (closer == 0) {
        if (auto end = LineEnd(strOutputExpression)) lines_->Add(end);
        OutputCol.Append(*lines_, true, true);
        return;
    }
    // The closing script part splits in two around the line end: what stands before the
    // closing words, the line end, then the closing words at their own column.
    for (size_t i = 0; i + 1 < own.size(); ++i) OutputCol.Add(own[i]);
    const auto last = own.back();
    const std::string& script = last->Script();
    const std::string before = script.substr(0, script.size() - closer);
    if (!TrimBlanks(before).empty())
        OutputCol.Add(before, last->TemplateFilename(), last->LineNo(), last->ColumnNo(), true, false);
    OutputCol.Add(LineEnd(strOutputExpression));
    OutputCol.Add(script.substr(script.size() - closer), last->TemplateFilename(), last->LineNo(),
                  last->ColumnNo() + static_cast<int32_t>(bv::text::Utf8Length(before)), true, false);
}

}  // namespace bv::tmpl
