// One compile pass: the state machine that walks the lines of a template (or of a
// gathered procedure) and feeds the per-line emitter. Private to the library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "codegen/template/char_text.h"
#include "codegen/template/include_chain.h"
#include "codegen/template/line_state.h"

namespace bv::tmpl {

class TemplateFile;

class CompilePass {
public:
    // `owner` receives the lines; `chain` is shared by every pass of the compile.
    CompilePass(TemplateFile& owner, std::string fileName, bool procedureBody, bool encrypted,
                IncludeChain& chain);

    void Run(const std::vector<Chars>& lines);

private:
    enum State : int {
        Text = 1,
        AfterStartTag = 2,
        Script = 3,
        Expression = 4,
        DirectiveName = 5,
        LanguageEquals = 6,
        IncludeEquals = 7,
        VbFunction = 8,
        VbSub = 9,
        AfterValue = 10,
        JsFunction = 11,
        LanguageValue = 106,
        IncludeValue = 107,
        VbFunctionText = 108,
        VbSubText = 109,
        JsFunctionText = 111,
    };

    void Step();
    void StepText();
    void StepAfterStartTag();
    void StepScript();
    void StepDirectiveName();
    void StepEquals();
    void StepValue();
    void StepAfterValue();
    void StepVbProcedure();
    void StepJsProcedure();
    void StepProcedureText();

    bool StartsProcedure();
    size_t ScanBraces();
    void CompleteProcedure();
    void Include(const std::string& value);
    bool Gathering() const noexcept;

    void EmitText(CharsView text);
    void EmitScript(CharsView text, bool autoOutput);
    [[noreturn]] void Fail(const std::string& description) const;
    std::string DirectiveSyntaxError(const std::string& what) const;

    TemplateFile& owner_;
    std::string fileName_;
    bool procedureBody_;
    bool encrypted_;
    IncludeChain& chain_;
    Chars startTag_;
    Chars endTag_;

    int state_ = Text;
    int32_t lineNo_ = 0;
    int32_t column_ = 1;
    // The part of the line not yet consumed: a view into the line, so that a line of many
    // blocks compiles in time linear in its length.
    CharsView rest_;
    const Chars* line_ = nullptr;  // the whole line, for error texts
    LineState lineState_;
    // Set once the rest of the line is known to hold no "End Sub" / "End Function": the
    // rest only shrinks, so each is searched for at most once per line.
    bool noEndSub_ = false;
    bool noEndFunction_ = false;

    // The procedure being gathered.
    Chars gathered_;
    std::vector<Chars> procedureLines_;
    int32_t procedureFirstLine_ = 0;
    int32_t braceCount_ = 0;
    int32_t depth_ = 0;
};

}  // namespace bv::tmpl
