#include "codegen/template/template_file.h"

#include "codegen/template/compile_pass.h"
#include "codegen/template/template_reader.h"
#include "platform/com/com_error.h"
#include "platform/text/utf8.h"

namespace bv::tmpl {

TemplateFile::TemplateFile()
    : mainLines_(bv::com::MakePtr<OutputLineCol>()),
      functionLines_(bv::com::MakePtr<OutputLineCol>()),
      dependencies_(bv::com::MakePtr<IncludeFileCol>()) {}

void TemplateFile::SetStartTag(std::string v) {
    if (bv::text::Utf8Length(v) != 2) throw bv::com::ComError(1, "StartTag", "Start tag must be 2 chars");
    startTag_ = std::move(v);
}

void TemplateFile::SetEndTag(std::string v) {
    if (bv::text::Utf8Length(v) != 2) throw bv::com::ComError(1, "EndTag", "End tag must be 2 chars");
    endTag_ = std::move(v);
}

void TemplateFile::ParseFile(const std::string& FileName, const std::string& FnName, bool bUseOptionExplicit,
                             bool IsEncrypted) {
    Parse(FileName, FnName, bUseOptionExplicit, IsEncrypted, {});
}

bv::com::Ptr<OutputLineCol> TemplateFile::AllLines() const {
    auto all = bv::com::MakePtr<OutputLineCol>();
    all->Append(*mainLines_, true, true);
    all->Append(*functionLines_, true, true);
    return all;
}

void TemplateFile::AddWrapperLine(std::string script, const std::string& fileName) {
    mainLines_->Add(std::move(script), fileName, 0, 0, true, false);
}

void TemplateFile::Parse(const std::string& fileName, const std::string& fnName, bool useOptionExplicit,
                         bool encrypted, const std::vector<std::string>& includeStack) {
    // Read everything first: a file that cannot be read leaves the object as it was.
    std::vector<Chars> lines;
    try {
        for (const std::string& line : ReadTemplateLines(templateDir_ + fileName, encrypted))
            lines.push_back(ToChars(line));
    } catch (const bv::com::ComError& e) {
        throw e.WithContext("Failed to open template file " + templateDir_ + fileName);
    }

    mainLines_->Clear();
    const bool vb = language_ == lang_vbscript;
    const bool js = language_ == lang_javascript;
    if (useOptionExplicit) {
        if (vb) AddWrapperLine("Option Explicit", fileName);
        else if (js) AddWrapperLine("", fileName);
    }
    if (!fnName.empty()) {
        if (vb) AddWrapperLine("Sub " + fnName, fileName);
        else if (js) AddWrapperLine("function " + fnName + "() {", fileName);
    }
    CompilePass(*this, fileName, false, encrypted, includeStack).Run(lines);
    if (!fnName.empty()) {
        if (vb) AddWrapperLine("End Sub", fileName);
        else if (js) AddWrapperLine("}", fileName);
    }
}

void TemplateFile::CompileProcedureBody(const std::vector<Chars>& lines, const std::string& fileName,
                                        bool encrypted, const std::vector<std::string>& includeStack) {
    CompilePass(*this, fileName, true, encrypted, includeStack).Run(lines);
}

}  // namespace bv::tmpl
