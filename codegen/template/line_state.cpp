#include "codegen/template/line_state.h"

#include "codegen/template/string_helpers.h"
#include "platform/text/utf8.h"

namespace bv::tmpl {

namespace {

constexpr int kTextState = 1;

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
    std::string script;
    if (!bAutoOutput)
        script = text;
    else if (ScriptLanguage == lang_vbscript)
        script = strOutputExpression + " " + text;
    else if (ScriptLanguage == lang_javascript)
        script = strOutputExpression + "(" + text + ");";
    else
        return;
    lines_->Add(std::move(script), FileName, TemplateLineNo, ColNo, true, bAutoOutput);
}

void LineState::CommitData(OutputLineCol& OutputCol, int state, const std::string& strOutputExpression) {
    const bool noScript = TrimBlanks(scriptText_).empty();
    const bool noText = TrimBlanks(outputText_).empty();
    // A blank line inside a block leaves no trace.
    if (noScript && noText && state != kTextState) return;
    // Script and blanks only: no empty line in the output.
    if (noText && scriptSeen_) {
        OutputCol.Append(*lines_, true, false);
        return;
    }
    if (ScriptLanguage == lang_vbscript)
        lines_->Add(strOutputExpression + " vbCrLf", FileName, TemplateLineNo, 0, false, false);
    else if (ScriptLanguage == lang_javascript)
        lines_->Add(strOutputExpression + "(\"\\r\\n\");", FileName, TemplateLineNo, 0, false, false);
    OutputCol.Append(*lines_, true, true);
}

}  // namespace bv::tmpl
