// TemplateFile: compiles one template, with the files it includes, into the lines of one
// script. Literal text becomes output calls, expressions output calls of their value,
// script passes through, procedures written in the template are moved after the body,
// and the body is wrapped in a procedure of the given name.
#pragma once

#include <string>
#include <vector>

#include "codegen/template/char_text.h"
#include "codegen/template/include_chain.h"
#include "codegen/template/include_file_col.h"
#include "codegen/template/output_line_col.h"
#include "codegen/template/script_language.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/ptr.h"

namespace bv::tmpl {

class TemplateFile : public bv::com::DispatchImpl<TemplateFile> {
public:
    static const bv::com::DispatchTable<TemplateFile>& Table();

    TemplateFile();

    // A word put, with a blank, in front of the first line of every hoisted procedure.
    const std::string& FunctionLevelProtection() const noexcept { return functionLevelProtection_; }
    void SetFunctionLevelProtection(std::string v) { functionLevelProtection_ = std::move(v); }
    // The call that output text and expression values are passed to.
    const std::string& OutputDirective() const noexcept { return outputDirective_; }
    void SetOutputDirective(std::string v) { outputDirective_ = std::move(v); }
    // Put in front of every file name read, with nothing between.
    const std::string& TemplateDir() const noexcept { return templateDir_; }
    void SetTemplateDir(std::string v) { templateDir_ = std::move(v); }
    // The two-character tags that open and close a block; other lengths raise error 1.
    const std::string& StartTag() const noexcept { return startTag_; }
    void SetStartTag(std::string v);
    const std::string& EndTag() const noexcept { return endTag_; }
    void SetEndTag(std::string v);
    ScriptLanguage Language() const noexcept { return language_; }
    void SetLanguage(ScriptLanguage v) noexcept { language_ = v; }

    // Compiles TemplateDir + FileName into the main lines (replaced) and the function
    // lines (added to). With FnName the body is wrapped in a procedure of that name;
    // IsEncrypted reads the template and its includes as scrambled files. Compile errors
    // are number 21001 with the source "line|column|url-encoded file name".
    void ParseFile(const std::string& FileName, const std::string& FnName = {},
                   bool bUseOptionExplicit = true, bool IsEncrypted = false);

    // A new list: the main lines, then the function lines (the same line objects).
    bv::com::Ptr<OutputLineCol> AllLines() const;
    // The names of the included files, as written in the directives.
    bv::com::Ptr<IncludeFileCol> Dependancies() const { return dependencies_; }

private:
    friend class CompilePass;

    // `chain`: shared by the whole compile, from the outermost template down.
    void Parse(const std::string& fileName, const std::string& fnName, bool useOptionExplicit,
               bool encrypted, IncludeChain& chain);
    // Compiles the gathered lines of a hoisted procedure on their own.
    void CompileProcedureBody(const std::vector<Chars>& lines, const std::string& fileName,
                              bool encrypted, IncludeChain& chain);
    void AddWrapperLine(std::string script, const std::string& fileName);

    std::string functionLevelProtection_;
    std::string outputDirective_ = "Sys.Output";
    std::string templateDir_;
    std::string startTag_ = "<%";
    std::string endTag_ = "%>";
    ScriptLanguage language_ = lang_vbscript;

    bv::com::Ptr<OutputLineCol> mainLines_;
    bv::com::Ptr<OutputLineCol> functionLines_;
    bv::com::Ptr<IncludeFileCol> dependencies_;
};

}  // namespace bv::tmpl
