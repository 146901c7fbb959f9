/*
 * Compiles template lines into script lines with a state machine. Run hands each line to Step,
 * whose handlers cut pieces off the front of rest_, move column_ along and pass text or script to
 * lineState_, which Run commits at the end of the line. state_ outlives the line, so script,
 * directives and procedures may span several. Procedures are gathered in procedureLines_ and
 * compiled by a pass of their own into the owner's functionLines_; includes are compiled by a
 * child TemplateFile, whose lines are appended to the owner's.
 */
#include "codegen/template/compile_pass.h"

#include <algorithm>

#include "codegen/template/string_helpers.h"
#include "codegen/template/template_file.h"
#include "platform/com/com_error.h"

namespace bv::tmpl {

namespace {

constexpr bv::com::HRESULT kCompileError = 21001;

bool IsBlank(char32_t c) noexcept { return c == U' ' || c == U'\t'; }

// `t` begins with the whole word `word` (letter case ignored) followed by a blank, a tab
// or "(": "Sub Foo" starts a procedure, "subtotal = 1" does not.
bool BeginsWithWord(CharsView t, CharsView word) noexcept {
    // The word needs at least one character after it, so a line holding just "Sub" starts no
    // procedure and the index below stays in range.
    if (t.size() <= word.size() || !BeginsWithNoCase(t, word)) return false;
    const char32_t next = t[word.size()];
    return IsBlank(next) || next == U'(';
}

int32_t Len(size_t n) noexcept { return static_cast<int32_t>(n); }

// In a procedure-body pass line 1 is the start tag and line 2 begins with the procedure's
// own first line ("Sub P()").
constexpr int32_t kProcedureHeaderLine = 2;

}  // namespace

// The tags are converted here once, so the owner's tags must be set before the pass is built.
// `chain` is held by reference and shared with the passes of procedures and includes.
CompilePass::CompilePass(TemplateFile& owner, std::string fileName, bool procedureBody, bool encrypted,
                         IncludeChain& chain)
    : owner_(owner), fileName_(std::move(fileName)), procedureBody_(procedureBody), encrypted_(encrypted),
      chain_(chain), startTag_(ToChars(owner.StartTag())), endTag_(ToChars(owner.EndTag())) {}

void CompilePass::Run(const std::vector<Chars>& lines) {
    for (const Chars& line : lines) {
        ++lineNo_;
        column_ = 1;
        gathered_.clear();
        lineState_.Clear();
        lineState_.FileName = fileName_;
        lineState_.TemplateLineNo = lineNo_;
        lineState_.ScriptLanguage = owner_.Language();
        line_ = &line;
        // A view into `line`: `lines` must stay unchanged while the pass runs.
        rest_ = line;
        noEndSub_ = false;
        noEndFunction_ = false;
        // The first step runs even on an empty line: it may end a pending start tag.
        do {
            Step();
        } while (!rest_.empty());

        if (Gathering()) {
            // One gathered line means that only the start tag is there, so this is the procedure's
            // first line; the protection text is put in front of it and of no later line.
            if (!owner_.FunctionLevelProtection().empty() && procedureLines_.size() == 1)
                procedureLines_.push_back(ToChars(owner_.FunctionLevelProtection()) + U" " + gathered_);
            else
                procedureLines_.push_back(gathered_);
        }
        // A procedure's last line keeps its line end inside the procedure.
        if (procedureBody_ && lineNo_ == Len(lines.size()))
            lineState_.CommitClosingData(*owner_.mainLines_, state_, owner_.OutputDirective());
        else
            lineState_.CommitData(*owner_.mainLines_, state_, owner_.OutputDirective());
    }
    // Text is the one state a template may end in, so an unfinished directive or procedure ends up
    // here too.
    if (state_ != Text) Fail("There was a Script tag open at the end of the file");
}

// While this holds, the line's remaining text belongs to procedureLines_ and not to the main
// script.
bool CompilePass::Gathering() const noexcept {
    switch (state_) {
    case VbFunction:
    case VbSub:
    case JsFunction:
    case VbFunctionText:
    case VbSubText:
    case JsFunctionText: return true;
    default: return false;
    }
}

// A step either consumes part of rest_ or changes state_; one that did neither would keep the loop
// in Run going forever on a line that is not empty.
void CompilePass::Step() {
    switch (state_) {
    case Text: StepText(); break;
    case AfterStartTag: StepAfterStartTag(); break;
    case Script:
    case Expression: StepScript(); break;
    case DirectiveName: StepDirectiveName(); break;
    case LanguageEquals:
    case IncludeEquals: StepEquals(); break;
    case LanguageValue:
    case IncludeValue: StepValue(); break;
    case AfterValue: StepAfterValue(); break;
    case VbFunction:
    case VbSub: StepVbProcedure(); break;
    case JsFunction: StepJsProcedure(); break;
    case VbFunctionText:
    case VbSubText:
    case JsFunctionText: StepProcedureText(); break;
    }
}

void CompilePass::StepText() {
    const size_t p = FindChars(rest_, startTag_);
    if (p == 0) {
        EmitText(rest_);
        rest_ = {};
        return;
    }
    // Emitted before column_ moves, so that the text is recorded with the column where it starts.
    EmitText(CharsLeft(rest_, p - 1));
    // Counts the tag as two characters. With "<%" as the tag and "ab<%=x" as the line, p is 3,
    // "ab" is emitted, column_ goes from 1 to 5 and rest_ becomes "=x".
    column_ += Len(p + 1);
    rest_ = CharsFrom(rest_, p + 2);
    state_ = AfterStartTag;
}

void CompilePass::StepAfterStartTag() {
    // The character right after the start tag decides; nothing may stand between.
    if (!rest_.empty() && rest_[0] == U'@') {
        column_ += 1;
        rest_ = CharsFrom(rest_, 2);
        state_ = DirectiveName;
    } else if (!rest_.empty() && rest_[0] == U'=') {
        column_ += 1;
        rest_ = CharsFrom(rest_, 2);
        state_ = Expression;
    } else {
        // Nothing is consumed; the next step reads the same characters as script. When the tag
        // ends its line, the first character of the following line decides, and an empty line
        // means plain script.
        state_ = Script;
    }
}

bool CompilePass::StartsProcedure() {
    // A procedure body begins with its own "Sub" or "function" line. Without this check its pass
    // would gather it again and start another pass for it, without end.
    if (procedureBody_) return false;
    // Only the test skips the blanks. rest_ keeps them, so they are gathered with the procedure.
    const CharsView t = SkipBlanks(rest_);
    int next = 0;
    if (owner_.Language() == lang_vbscript) {
        if (BeginsWithWord(t, U"Sub")) next = VbSub;
        else if (BeginsWithWord(t, U"Function")) next = VbFunction;
    } else if (owner_.Language() == lang_javascript) {
        if (BeginsWithWord(t, U"function")) next = JsFunction;
    }
    if (next == 0) return false;
    // The procedure's own pass sees the start tag as its first line, so its text
    // compiles as script.
    procedureLines_.assign(1, startTag_);
    procedureFirstLine_ = lineNo_;
    gathered_.clear();
    // Both counters run on over all lines of a JavaScript function, so they are reset here and not
    // per line.
    braceCount_ = 0;
    depth_ = 0;
    state_ = next;
    return true;
}

void CompilePass::StepScript() {
    // Checked at each script step, so a procedure is recognised at the start of a line or of a
    // script piece, but not after other script on the same line.
    if (StartsProcedure()) return;
    // Read before state_ may change below. An expression that spans lines stays in this state, so
    // each of its lines is emitted with autoOutput.
    const bool autoOutput = state_ == Expression;
    const size_t p = FindChars(rest_, endTag_);
    if (p > 0) {
        EmitScript(CharsLeft(rest_, p - 1), autoOutput);
        column_ += Len(p + 1);
        rest_ = CharsFrom(rest_, p + 2);
        state_ = Text;
    } else {
        EmitScript(rest_, autoOutput);
        rest_ = {};
    }
}

void CompilePass::StepDirectiveName() {
    const CharsView t = SkipBlanks(rest_);
    // The state stays as it is, so the directive's name may follow on a later line. StepEquals and
    // StepValue wait in the same way.
    if (t.empty()) {
        rest_ = {};
    } else if (BeginsWithNoCase(t, U"include")) {
        const size_t k = FindCharsNoCase(rest_, U"include");
        column_ += Len(k + 7);
        rest_ = CharsFrom(rest_, k + 7);
        state_ = IncludeEquals;
    } else if (BeginsWithNoCase(t, U"LANGUAGE")) {
        const size_t k = FindCharsNoCase(rest_, U"LANGUAGE");
        column_ += Len(k + 8);
        rest_ = CharsFrom(rest_, k + 8);
        state_ = LanguageEquals;
    } else {
        Fail("unknown directive " + FromChars(*line_));
    }
}

void CompilePass::StepEquals() {
    const CharsView t = SkipBlanks(rest_);
    if (t.empty()) {
        rest_ = {};
        return;
    }
    if (t[0] != U'=') Fail(DirectiveSyntaxError("(missing =)"));
    const size_t k = FindChars(rest_, U"=");
    column_ += Len(k);
    rest_ = CharsFrom(rest_, k + 1);
    // Relies on the numbering of the states: each Value state lies 100 above its Equals state. The
    // procedure states and their Text states are paired the same way.
    state_ += 100;
}

void CompilePass::StepValue() {
    const CharsView t = SkipBlanks(rest_);
    if (t.empty()) {
        rest_ = {};
        return;
    }
    if (t[0] != U'"') Fail(DirectiveSyntaxError("(missing quotes)"));
    // The first character is taken as the opening quote, whatever it is.
    column_ += 1;
    rest_ = CharsFrom(rest_, 2);
    const size_t q = FindChars(rest_, U"\"");
    // The closing quote must be on the same line as the opening one; a value cannot span lines.
    if (q == 0) Fail(DirectiveSyntaxError("(missing closing quote)"));
    const CharsView value = CharsLeft(rest_, q - 1);
    column_ += Len(q);
    rest_ = CharsFrom(rest_, q + 1);
    // Only an include acts on its value. A LANGUAGE value is read past and changes nothing in this
    // pass.
    if (state_ == IncludeValue) Include(FromChars(value));
    state_ = AfterValue;
}

void CompilePass::StepAfterValue() {
    if (SkipBlanks(rest_).empty()) {
        rest_ = {};
        return;
    }
    // Whatever stands between the value and the end tag is dropped. The end tag may come on a
    // later line only if nothing but blanks follows the value here.
    const size_t p = FindChars(rest_, endTag_);
    if (p == 0) Fail(DirectiveSyntaxError("(missing closing " + owner_.EndTag() + ")"));
    column_ += Len(p + 1);
    rest_ = CharsFrom(rest_, p + 2);
    state_ = Text;
}

void CompilePass::StepVbProcedure() {
    // A search that found nothing need not be repeated on a shorter rest of the same line, so the
    // two flags spare a line with many tags from being scanned again for each. Run resets them for
    // every line.
    const size_t e = noEndSub_ ? 0 : FindCharsNoCase(rest_, U"End Sub");
    const size_t f = e > 0 || noEndFunction_ ? 0 : FindCharsNoCase(rest_, U"End Function");
    noEndSub_ = e == 0;
    noEndFunction_ = e == 0 && f == 0;
    const size_t p = e > 0 || f > 0 ? 0 : FindChars(rest_, endTag_);
    if (e > 0) {
        gathered_ += CharsLeft(rest_, e + 6);
        gathered_ += endTag_;
        column_ += Len(e + 7);
        rest_ = CharsFrom(rest_, e + 7);
        CompleteProcedure();
        // The procedure stood inside script, so what follows it is script until the next end tag,
        // and may start another procedure.
        state_ = Script;
    } else if (f > 0) {
        gathered_ += CharsLeft(rest_, f + 11);
        gathered_ += endTag_;
        column_ += Len(f + 12);
        rest_ = CharsFrom(rest_, f + 12);
        CompleteProcedure();
        state_ = Script;
    } else if (p == 0) {
        gathered_ += rest_;
        rest_ = {};
    } else {
        // The tag is kept in the gathered text, because the procedure's own pass has to see where
        // text begins.
        gathered_ += CharsLeft(rest_, p + 1);
        column_ += Len(p);
        rest_ = CharsFrom(rest_, p + 2);
        state_ += 100;
    }
}

// Returns the 1-based position of the brace that closes the function, or 0 when it is not in this
// piece of script. Braces in double-quoted strings do not count. The scan stops at the end tag, so
// braces in template text are left out as well.
size_t CompilePass::ScanBraces() {
    size_t limit = FindChars(rest_, endTag_);
    if (limit == 0) limit = rest_.size();
    bool inString = false;
    bool escape = false;
    for (size_t pos = 1; pos <= limit; ++pos) {
        const char32_t c = rest_[pos - 1];
        if ((c == U'{' || c == U'}') && !inString) {
            ++braceCount_;
            depth_ += c == U'{' ? 1 : -1;
            escape = false;
        } else if (c == U'\\') {
            // Toggling makes a pair of backslashes cancel out: a quote after two of them ends the
            // string, a quote after one does not.
            escape = !escape;
        } else {
            if (c == U'"' && !escape) inString = !inString;
            escape = false;
        }
        // depth_ is also 0 before the first brace, hence the count. In "function f(){if(a){b}}"
        // the depth goes 1, 2, 1, 0 and the last brace is returned.
        if (braceCount_ >= 2 && depth_ == 0) return pos;
    }
    return 0;
}

void CompilePass::StepJsProcedure() {
    // Must run once per piece, since it adds to the counters. Both ways on from a result of 0
    // consume all that was scanned.
    const size_t i = ScanBraces();
    if (i > 0) {
        gathered_ += CharsLeft(rest_, i);
        gathered_ += endTag_;
        column_ += Len(i + 1);
        rest_ = CharsFrom(rest_, i + 1);
        CompleteProcedure();
        state_ = Script;
        return;
    }
    const size_t p = rest_.empty() ? 0 : FindChars(rest_, endTag_);
    if (p > 0) {
        gathered_ += CharsLeft(rest_, p + 1);
        column_ += Len(p + 1);
        rest_ = CharsFrom(rest_, p + 2);
        state_ = JsFunctionText;
    } else {
        gathered_ += rest_;
        rest_ = {};
    }
}

void CompilePass::StepProcedureText() {
    const size_t p = FindChars(rest_, startTag_);
    if (p == 0) {
        gathered_ += rest_;
        rest_ = {};
        return;
    }
    gathered_ += CharsLeft(rest_, p + 1);
    column_ += Len(p + 1);
    rest_ = CharsFrom(rest_, p + 2);
    // Back to the kind of procedure the text interrupted; see the step of 100 in StepEquals.
    state_ -= 100;
}

void CompilePass::CompleteProcedure() {
    procedureLines_.push_back(gathered_);
    auto body = bv::com::MakePtr<TemplateFile>();
    // The body is a separate TemplateFile, so it needs the owner's tags, language, output
    // directive and directory before it compiles.
    body->SetEndTag(owner_.EndTag());
    body->SetStartTag(owner_.StartTag());
    body->SetLanguage(owner_.Language());
    body->SetOutputDirective(owner_.OutputDirective());
    body->SetTemplateDir(owner_.TemplateDir());
    body->CompileProcedureBody(procedureLines_, fileName_, encrypted_, chain_);
    // The body's line 1 is the start tag, its line 2 the procedure's first template
    // line. Lines that an include inside the procedure brought in keep their own file's
    // numbers.
    const int32_t shift = procedureFirstLine_ - 2;
    for (const auto& line : body->mainLines_->lines()) {
        if (line->TemplateFilename() == fileName_) line->ShiftLineNo(shift);
    }
    // The body's main lines become function lines of the owner, which keeps procedures apart from
    // the main script.
    owner_.functionLines_->Append(*body->mainLines_, true, true);
    procedureLines_.clear();
}

void CompilePass::Include(const std::string& value) {
    // A cycle is a file that is already being included on the way down here; the same
    // file reached again along another path (a diamond) is not one.
    const std::vector<std::string>& chain = chain_.files;
    if (value == fileName_ || std::find(chain.begin(), chain.end(), value) != chain.end())
        Fail("Circular include files detected (" + value + ")\r\n" + FromChars(*line_));
    if (chain.size() >= kMaxIncludeDepth)
        Fail("Include files nested more than " + std::to_string(kMaxIncludeDepth) + " deep below " + chain_.root +
             " (" + value + ")\r\n" + FromChars(*line_));
    owner_.dependencies_->Add(value);

    // The child adds its names to the same list: no copy per level.
    auto child = bv::com::MakePtr<TemplateFile>();
    child->dependencies_ = owner_.dependencies_;
    child->SetStartTag(owner_.StartTag());
    child->SetEndTag(owner_.EndTag());
    child->SetLanguage(owner_.Language());
    child->SetOutputDirective(owner_.OutputDirective());
    child->SetTemplateDir(owner_.TemplateDir());
    child->SetFunctionLevelProtection(owner_.FunctionLevelProtection());

    // Pushed before Parse so that passes further down see it: if a includes b and b includes a,
    // the pass of b finds a in the chain and fails.
    chain_.files.push_back(value);
    try {
        child->Parse(value, {}, false, encrypted_, chain_);
    } catch (const IncludedTextTooLarge&) {
        // Fail throws a ComError, which this handler does not catch in the passes further up. The
        // message therefore names the innermost include directive that hit the limit.
        Fail("Included files hold more than " + std::to_string(kMaxIncludedLines) + " lines or " +
             std::to_string(kMaxIncludedBytes >> 20) + " MB of text in all below " + chain_.root + " (" + value +
             ")\r\n" + FromChars(*line_));
    }
    chain_.files.pop_back();

    // The included lines come before anything of the directive's own line, except a
    // procedure's own first line: they belong inside the procedure.
    if (procedureBody_ && lineNo_ == kProcedureHeaderLine) lineState_.CommitFirstLine(*owner_.mainLines_);
    owner_.mainLines_->Append(*child->mainLines_, true, true);
    owner_.functionLines_->Append(*child->functionLines_, true, true);
    owner_.dependencies_ = child->dependencies_;

    // The comment makes the line hold script, so it gets no line end of its own.
    const char* comment = owner_.Language() == lang_vbscript       ? "' Included "
                          : owner_.Language() == lang_javascript ? "// Included "
                                                                  : nullptr;
    if (comment) {
        // The name stays within the comment's one line.
        std::string name = value;
        for (char& c : name)
            if (c == '\r' || c == '\n') c = ' ';
        // JavaScript also ends a line at the Unicode line and paragraph separators, which would
        // cut the comment short. Each takes three bytes in UTF-8, hence the length in replace.
        for (const char* separator : {"\xE2\x80\xA8", "\xE2\x80\xA9"})
            for (size_t at; (at = name.find(separator)) != std::string::npos;) name.replace(at, 3, " ");
        lineState_.ProcessScript(comment + name + " (This comment also prevents a CR being added!)", false,
                                 column_, {});
    }
}

void CompilePass::EmitText(CharsView text) {
    // FromChars restores bytes that were not valid UTF-8, so they reach the output unchanged.
    lineState_.ProcessText(FromChars(text), column_, owner_.OutputDirective());
}

void CompilePass::EmitScript(CharsView text, bool autoOutput) {
    lineState_.ProcessScript(FromChars(text), autoOutput, column_, owner_.OutputDirective());
}

std::string CompilePass::DirectiveSyntaxError(const std::string& what) const {
    return "Invalid directive syntax " + what + " " + owner_.StartTag() + "@ Directive=\"Value\"" +
           owner_.EndTag() + "\r\n" + FromChars(*line_);
}

// Never returns, so callers go on without a check of their own. The error's source carries line,
// column and encoded file name separated by "|", for example "12|5|" and then the name.
void CompilePass::Fail(const std::string& description) const {
    throw bv::com::ComError(kCompileError,
                            std::to_string(lineNo_) + "|" + std::to_string(column_) + "|" + UrlEncode(fileName_),
                            description);
}

}  // namespace bv::tmpl
