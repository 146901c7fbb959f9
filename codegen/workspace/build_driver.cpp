// WorkSpace: the build. The runner asks for each template's compiled script
// (CompileScript) and hands back each template's text (OutputComplete); the workspace
// answers from its in-memory cache of the build or the template compiler, writes outputs
// that changed, and reports to the host through its events.
#include <sys/stat.h>

#include <optional>
#include <string>

#include "codegen/workspace/workspace.h"
#include "common/file_helpers.h"
#include "platform/com/com_error.h"

namespace bv::workspace {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr com::HRESULT kTemplateCompileError = 21001;

// What tells that a template file changed: its last-write time to the nanosecond and its
// size; nullopt when the file cannot be read.
std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{static_cast<int64_t>(st.st_mtim.tv_sec), static_cast<int64_t>(st.st_mtim.tv_nsec),
                     static_cast<int64_t>(st.st_size)};
}

}  // namespace

void WorkSpace::ExecuteScriptEx(const com::Variant& /*frmParent*/) {
    // The cache lives for one build only; nothing is written below the template folder.
    compiled_.clear();
    struct ClearCache {
        std::map<std::string, CachedScript>& c;
        ~ClearCache() { c.clear(); }
    } clear{compiled_};

    if (!templates_ || templates_->ExecutionStartFile().empty())
        throw com::ComError(kNoStartFile, "Workspace", "You need to select a file that will be executed first");
    FileHelpers::CreateDirectories(outputPath_);

    runner_->SetOutputPath(outputPath_);
    runner_->SetPermProperties(PersistantProperties());
    runner_->SetConstProperties(StaticProperties());
    runner_->SetTemplatePath(templatePath_);
    runner_->SetWorkspaceName(workspaceName_);
    if (language_ == tmpl::lang_vbscript) runner_->SetLanguage("VBScript");
    else if (language_ == tmpl::lang_javascript) runner_->SetLanguage("JavaScript");

    std::string start = FileHelpers::GetFileRelativePath(templates_->ExecutionStartFile(), templatePath_);
    if (start.starts_with("./")) start.erase(0, 2);  // the name as the template folder holds it
    Ptr<script::ScriptError> result = runner_->RunScript(start, "OutputReport.txt");
    if (result) {
        if (result->FailedOperation() == script::EFO_ExecutingCompiledFile) MapErrorToTemplate(*result);
        Events.Raise([&](WorkSpaceEvents& s) { s.OnBuildError(result); });
    }
}

void WorkSpace::MapErrorToTemplate(script::ScriptError& e) const {
    const std::string name = e.filename();
    std::string full;
    try {
        full = FileHelpers::GetFullPathName(name, templatePath_);
    } catch (const com::ComError&) {
        full = templatePath_ + name;
    }
    // An error without a position (a cancel, an engine that could not tell the line)
    // names the template alone.
    if (e.LineNo() < 1) {
        e.Setfilename(full);
        e.SetLineNo(0);
        e.SetColumnNo(0);
        return;
    }
    Ptr<tmpl::TemplateFile> t;
    try {
        t = CompileTemplate(name);
    } catch (const com::ComError&) {
        t = nullptr;  // the template changed under the build: its compiled lines are gone
    }
    if (!t || e.LineNo() > t->AllLines()->Count()) {
        e.Setfilename(full);
        e.SetLineNo(0);
        e.SetColumnNo(0);
        return;
    }
    Ptr<tmpl::OutputLine> line = t->AllLines()->Item(com::Variant(e.LineNo()));
    e.Setfilename(FileHelpers::GetFullPathName(line->TemplateFilename(), templatePath_));
    e.SetLineNo(line->LineNo());
    e.SetColumnNo(MapErrorColumn(e.ColumnNo(), line->ColumnNo(), line->IsAutoOutput(), t->OutputDirective().size()));
}

Ptr<tmpl::TemplateFile> WorkSpace::CompileTemplate(const std::string& name) const {
    auto t = com::MakePtr<tmpl::TemplateFile>();
    t->SetTemplateDir(templatePath_);
    t->SetEndTag(endTag_);
    t->SetStartTag(startTag_);
    t->SetLanguage(static_cast<tmpl::ScriptLanguage>(language_));
    t->ParseFile(name, script::ScriptRunner::kMainProcedure, useOptionExplicit_, encrypted_);
    return t;
}

int32_t MapErrorColumn(int32_t errorColumn, int32_t lineColumn, bool isAutoOutput, std::size_t directiveLength) {
    int32_t c = errorColumn;
    if (isAutoOutput) c -= static_cast<int32_t>(directiveLength) + 1;
    if (c < 0) c = 0;
    return lineColumn + c;
}

void WorkSpace::CompileScript(const std::string& sScriptFileName, const std::string& sOutputFileName,
                              std::string& sCompiledScript, bool& bCancel, std::string& sErrorText) {
    try {
        outputs_->Add(outputPath_ + sOutputFileName);
        templates_->Add(templatePath_ + sScriptFileName);
        Events.Raise([&](WorkSpaceEvents& s) { s.OnProcessFile(templatePath_ + sScriptFileName, outputPath_ + sOutputFileName); });

        // A script compiled earlier in this build is reused while its template is as it
        // was when it was compiled (its time may lie in the future: the clock is not asked).
        const std::string path = templatePath_ + sScriptFileName;
        auto it = compiled_.find(sScriptFileName);
        const std::optional<FileStamp> before = StampOf(path);
        if (it != compiled_.end() && before && *before == it->second.stamp) {
            sCompiledScript = it->second.script;
        } else {
            Ptr<tmpl::TemplateFile> t = CompileTemplate(sScriptFileName);
            sCompiledScript = t->AllLines()->AsString();
            for (const std::string& d : t->Dependancies()->names()) templates_->Add(templatePath_ + d);
            // Kept only when the file did not change while it was read.
            const std::optional<FileStamp> after = StampOf(path);
            if (before && after && *before == *after) compiled_[sScriptFileName] = CachedScript{sCompiledScript, *after};
            else compiled_.erase(sScriptFileName);
        }

        Events.Raise([&](WorkSpaceEvents& s) { s.OnCheckForCancel(bCancel); });
        if (messagePump_) messagePump_();
    } catch (const com::ComError& e) {
        // A template compile error goes to the runner whole, so that the build error
        // names the template file, line and column; any other failure as its text.
        if (e.number() == kTemplateCompileError) throw;
        sErrorText = e.description();
    }
}

bool WorkSpace::IsOutputUnchanged(const std::string& name, const std::string& text) const {
    try {
        const std::string full = FileHelpers::GetFullPathName(name, outputPath_);
        struct stat st {};
        if (::stat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        const std::string old = FileHelpers::ReadTextFile(full);
        return old.size() == text.size() + 2 && old.compare(0, text.size(), text) == 0 &&
               old.compare(text.size(), 2, kCrLf) == 0;
    } catch (const com::ComError&) {
        return false;
    }
}

void WorkSpace::OutputComplete(const std::string& sFileName, const std::string& sScriptOuput,
                               std::string& sErrorText) {
    // A template that failed keeps the previous good output: its partial text is dropped.
    if (runner_->LastError()) return;
    if (IsOutputUnchanged(sFileName, sScriptOuput)) return;
    try {
        FileHelpers::WriteTextFile(FileHelpers::GetFullPathName(sFileName, outputPath_), sScriptOuput + kCrLf);
    } catch (const com::ComError& e) {
        sErrorText = "Failed to write to file " + sFileName + kCrLf + e.description();
    }
}

void WorkSpace::DebugOutput(const std::string& strOutput) {
    Events.Raise([&](WorkSpaceEvents& s) { s.OnDebugOutput(strOutput); });
}

}  // namespace bv::workspace
