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
    IncludeChain chain;
    chain.root = FileName;
    Parse(FileName, FnName, bUseOptionExplicit, IsEncrypted, chain);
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
                         bool encrypted, IncludeChain& chain) {
    // Read everything first: a file that cannot be read leaves the object as it was.
    std::vector<std::string> text;
    try {
        text = ReadTemplateLines(templateDir_ + fileName, encrypted);
    } catch (const bv::com::ComError& e) {
        throw e.WithContext("Failed to open template file " + templateDir_ + fileName);
    }
    if (!chain.files.empty()) {
        // An included file: counted before any of it compiles.
        chain.includedLines += text.size();
        for (const std::string& line : text) chain.includedBytes += line.size();
        if (chain.includedLines > kMaxIncludedLines || chain.includedBytes > kMaxIncludedBytes)
            throw IncludedTextTooLarge{};
    }
    std::vector<Chars> lines;
    lines.reserve(text.size());
    for (const std::string& line : text) lines.push_back(ToChars(line));
    text.clear();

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
    CompilePass(*this, fileName, false, encrypted, chain).Run(lines);
    if (!fnName.empty()) {
        if (vb) AddWrapperLine("End Sub", fileName);
        else if (js) AddWrapperLine("}", fileName);
    }
}

void TemplateFile::CompileProcedureBody(const std::vector<Chars>& lines, const std::string& fileName,
                                        bool encrypted, IncludeChain& chain) {
    CompilePass(*this, fileName, true, encrypted, chain).Run(lines);
}

}  // namespace bv::tmpl
