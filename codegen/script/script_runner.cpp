#include "codegen/script/script_runner.h"

#include <cstdio>
#include <vector>

#include "codegen/script/file_object.h"
#include "codegen/script/system_object.h"
#include "common/file_helpers.h"
#include "common/string_helpers.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "platform/os/interrupt.h"
#include "platform/text/code_page.h"
#include "platform/text/utf8.h"

namespace bv::script {

namespace {

constexpr const char* kCrLf = "\r\n";

// A compile error's source "line|column|file" (the file URL-encoded); false for any other
// source.
bool ParsePosition(const std::string& source, int32_t& line, int32_t& column, std::string& file) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t bar = source.find('|', start);
        parts.push_back(source.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    if (parts.size() != 3) return false;
    auto number = [](const std::string& s, int32_t& out) {
        if (s.empty() || s.size() > 9) return false;
        for (char c : s)
            if (c < '0' || c > '9') return false;
        out = std::stoi(s);
        return true;
    };
    if (!number(parts[0], line) || !number(parts[1], column)) return false;
    file = UrlDecode(parts[2]);
    return true;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The standard texts of the HRESULTs a host object may fail with.
std::string_view HresultText(com::HRESULT hr) {
    switch (static_cast<uint32_t>(hr)) {
        case 0x80004005u: return "Unspecified error";
        case 0x80070057u: return "The parameter is incorrect";
        case 0x80004001u: return "Not implemented";
        case 0x80004002u: return "No such interface supported";
        case 0x80004003u: return "Invalid pointer";
        case 0x80004004u: return "Operation aborted";
        case 0x8007000Eu: return "Not enough memory resources are available to complete this operation";
        case 0x80020003u: return "Member not found";
        case 0x80020005u: return "Type mismatch";
        case 0x8002000Eu: return "Invalid number of parameters";
        default: return {};
    }
}

}  // namespace

std::string DescribeError(com::HRESULT number, const std::string& source) {
    std::string text;
    if (number > 0 && number < 65536 && !com::VbErrorText(number).empty()) {
        text = std::string(com::VbErrorText(number)) + " (" + std::to_string(number) + ")";
    } else {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(number));
        const std::string_view known = HresultText(number);
        text = (known.empty() ? std::string("Error") : std::string(known)) + " (" + hex + ")";
    }
    if (!source.empty()) text += " from " + source;
    return text;
}

std::string NestingChain(const std::vector<std::string>& chain) {
    // The repeating part, when the deepest template was already open further up: its
    // first round is enough to see the cycle.
    if (!chain.empty()) {
        const std::string& last = chain.back();
        for (std::size_t i = chain.size() - 1; i-- > 0;)
            if (chain[i] == last) {
                // The cycle from where it began: go back while the chain repeats itself.
                const std::size_t period = chain.size() - 1 - i;
                std::size_t first = i;
                while (first > 0 && chain[first - 1] == chain[first - 1 + period]) --first;
                std::string text;
                for (std::size_t k = first; k <= first + period; ++k) text += (k > first ? " -> " : "") + chain[k];
                return text;
            }
    }
    // No repetition: the start and the end of the chain.
    std::string text;
    for (std::size_t k = 0; k < chain.size(); ++k) {
        if (chain.size() > 10 && k == 5) {
            text += " -> ...";
            k = chain.size() - 5;
        }
        text += (k > 0 ? " -> " : "") + chain[k];
    }
    return text;
}

// "%" and two hexadecimal digits is the character of that code in the ANSI code page
// (Windows-1252); anything else, a "%" without two digits included, stays as it is.
std::string UrlDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2])) {
            const int code = std::stoi(text.substr(i + 1, 2), nullptr, 16);
            text::AppendUtf8(out, text::Cp1252ToCodePoint(static_cast<uint8_t>(code)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

const std::string& ScriptRunner::VbHelperCode() {
    static const std::string code =
        "Function iif(Expr, TruePart, FalsePart)\r\n"
        " if Expr then\r\n"
        "  if IsObject(TruePart) then\r\n"
        "   set iif = TruePart\r\n"
        "  Else\r\n"
        "   iif = TruePart\r\n"
        "  End if\r\n"
        " Else\r\n"
        "  if IsObject(FalsePart) then\r\n"
        "   set iif = FalsePart\r\n"
        "  Else\r\n"
        "   iif = FalsePart\r\n"
        "  End if\r\n"
        " End if\r\n"
        "End Function";
    return code;
}

const com::DispatchTable<ScriptRunner>& ScriptRunner::Table() {
    static const com::DispatchTable<ScriptRunner> t =
        com::DispatchTable<ScriptRunner>("ScriptRunner")
            .Method("RunScript", &ScriptRunner::RunScript)
            .Get("TemplatePath", &ScriptRunner::TemplatePath)
            .Put("TemplatePath", &ScriptRunner::SetTemplatePath)
            .Get("OutputPath", &ScriptRunner::OutputPath)
            .Put("OutputPath", &ScriptRunner::SetOutputPath)
            .Get("Language", &ScriptRunner::Language)
            .Put("Language", &ScriptRunner::SetLanguage)
            .Get("WorkspaceName", &ScriptRunner::WorkspaceName)
            .Put("WorkspaceName", &ScriptRunner::SetWorkspaceName)
            .Get("ScriptError", &ScriptRunner::LastError)
            .Get("PermProperties", &ScriptRunner::PermProperties)
            .PutRef("PermProperties", &ScriptRunner::SetPermProperties)
            .Get("Properties", &ScriptRunner::Properties)
            .Get("ConstProperties", &ScriptRunner::ConstProperties)
            .PutRef("ConstProperties", &ScriptRunner::SetConstProperties);
    return t;
}

ScriptRunner::ScriptRunner() : cancelCheck_([] { return os::InterruptRequested(); }) {}

ScriptRunner::~ScriptRunner() = default;

com::Ptr<PropertyStringCol> ScriptRunner::PermProperties() {
    if (!permProperties_) permProperties_ = com::MakePtr<PropertyStringCol>();
    return permProperties_;
}

void ScriptRunner::CheckCancel() const {
    if (CancelRequested()) throw com::ComError(ScriptControl::kCancelled, "User", "User interrupt occurred");
}

void ScriptRunner::RaiseDebugOutput(const std::string& text) {
    Events.Raise([&](ScriptRunnerEvents& s) { s.DebugOutput(text); });
}

com::Ptr<ScriptError> ScriptRunner::RunScript(const std::string& TemplateFile, const std::string& OutputFile) {
    engines_.clear();
    systemObj_ = com::MakePtr<SystemObject>();
    scriptError_ = nullptr;
    // Whatever happens, no control (and no Sys holding this runner) outlives the run.
    struct EndOfRun {
        ScriptRunner& self;
        ~EndOfRun() {
            if (self.systemObj_) self.systemObj_->SetOwner(nullptr);
            self.systemObj_ = nullptr;
            self.engines_.clear();
        }
    } end{*this};

    auto check = [](bool ok, const char* what) {
        if (!ok)
            throw com::ComError(1, "ExecuteScript",
                                std::string("You must set up the ") + what + " before calling ExecuteScript");
    };
    check(!workspaceName_.empty(), "WorkspaceName");
    check(!outputPath_.empty(), "OutputPath");
    check(!templatePath_.empty(), "TemplatePath");
    check(permProperties_ != nullptr, "PermProperties");
    check(constProperties_ != nullptr, "ConstProperties");

    properties_ = com::MakePtr<PropertyMap>();
    for (int32_t i = 0; i < constProperties_->Count(); ++i) {
        const auto entry = constProperties_->EntryAt(static_cast<size_t>(i));
        properties_->Add(entry->PropertyName(), entry->PropertyValue());
    }
    systemObj_->SetOwner(com::Ptr<ScriptRunner>(this));
    com::Ptr<SystemObject> sys = systemObj_;
    ProcessTemplate(TemplateFile, OutputFile, *sys);
    return scriptError_;
}

void ScriptRunner::Record(const std::string& errorText, const std::string& filename, int32_t line, int32_t column,
                          const std::string& section, eFailedOperation op) {
    auto e = com::MakePtr<ScriptError>();
    e->Init(errorText, filename, line, column, section, op);
    scriptError_ = e;
}

void ScriptRunner::RecordCompileError(const com::ComError& e) {
    int32_t line = 0, column = 0;
    std::string file;
    if (ParsePosition(e.source(), line, column, file)) {
        std::string full;
        try {
            full = FileHelpers::GetFullPathName(file, templatePath_);
        } catch (const com::ComError&) {
            full = templatePath_ + file;  // a template folder that is gone: the plain join
        }
        Record(e.description(), full, line, column, "Parsing File", EFO_CompilingSourceFile);
    } else {
        Record(e.description(), {}, 0, 0, e.source(), EFO_CompilingSourceFile);
    }
}

void ScriptRunner::ProcessTemplate(const std::string& templateFile, const std::string& outputFile, SystemObject& sys) {
    nesting_.push_back(templateFile);
    struct Pop {
        std::vector<std::string>& chain;
        ~Pop() { chain.pop_back(); }
    } pop{nesting_};

    // Parsing File.
    std::string compiled;
    try {
        std::string errorText;
        bool cancel = false;
        Events.Raise([&](ScriptRunnerEvents& s) { s.CompileScript(templateFile, outputFile, compiled, cancel, errorText); });
        if (!errorText.empty())
            throw com::ComError(1, "CompileScript", "Failed to compile script " + templateFile + kCrLf + errorText);
        if (cancel || CancelRequested()) throw com::ComError(1, "User", kCancelledBuild);
    } catch (const com::ComError& e) {
        if (e.number() != SystemObject::kNestedTemplateFailed) RecordCompileError(e);
        return;
    }

    // Executing Script.
    com::Ptr<ScriptControl> made;
    try {
        com::Ptr<ScriptControl> control = PrepareScriptControl(compiled, templateFile, outputFile, sys, made);
        control->Run(kMainProcedure);
    } catch (const com::ComError& e) {
        if (!made) {
            // No control could be made (a language without an engine): raised to the caller.
            throw com::ComError(e.number(), e.source(),
                                std::string("Failed to create the script control.") + kCrLf + kCrLf + e.description());
        }
        if (e.number() == SystemObject::kNestedTemplateFailed) return;
        const auto info = made->Error();
        // A position the engine does not know (line 0) stays unknown: the owner then names
        // the template alone.
        const int32_t line = info->Line() > 0 ? info->Line() : 0;
        const int32_t column = line > 0 ? info->Column() : 0;
        if (CancelRequested() || info->Number() == ScriptControl::kCancelled) {
            // Stopped by the user while the script ran: the same text as a cancel between
            // templates, with the place where it stopped. A nested template that stopped
            // first keeps its record; the templates around it stop as well.
            if (!scriptError_ || scriptError_->ErrorText() != kCancelledBuild)
                Record(kCancelledBuild, templateFile, line, column, "User", EFO_ExecutingCompiledFile);
        } else if (!info->Description().empty()) {
            Record(info->Description() + kCrLf + info->Text(), templateFile, line, column, "Executing Script",
                   EFO_ExecutingCompiledFile);
        } else {
            std::string text = e.description().empty() ? DescribeError(e.number(), e.source()) : e.description();
            if (!info->Text().empty()) text += kCrLf + info->Text();
            Record(text, templateFile, line, column, "Executing Script", EFO_ExecutingCompiledFile);
        }
        // The owner may still write what was produced before the failure.
        try {
            std::string ignored;
            const std::string partial = sys.OutputBuffer() ? sys.OutputBuffer()->Text() : std::string();
            Events.Raise([&](ScriptRunnerEvents& s) { s.OutputComplete(outputFile, partial, ignored); });
        } catch (const com::ComError&) {
        }
        return;
    }

    // Saving Script Output.
    try {
        std::string errorText;
        const std::string text = sys.OutputBuffer() ? sys.OutputBuffer()->Text() : std::string();
        Events.Raise([&](ScriptRunnerEvents& s) { s.OutputComplete(outputFile, text, errorText); });
        if (!errorText.empty()) throw com::ComError(1, "OutputComplete", errorText);
    } catch (const com::ComError& e) {
        if (e.number() != SystemObject::kNestedTemplateFailed)
            Record(e.description(), {}, 0, 0, "Saving Script Output", EFO_WrittingOutput);
    }
}

com::Ptr<ScriptControl> ScriptRunner::PrepareScriptControl(const std::string& script, const std::string& templateFile,
                                                           const std::string& outputFile, SystemObject& sys,
                                                           com::Ptr<ScriptControl>& made) {
    com::Ptr<ScriptControl> control;
    auto it = engines_.find(templateFile);
    if (it == engines_.end()) {
        auto file = com::MakePtr<FileObject>();
        file->SetOwner(com::Ptr<ScriptRunner>(this));
        auto fresh = com::MakePtr<ScriptControl>();
        fresh->SetLanguage(language_);  // a language without an engine fails here, before `made`
        made = fresh;
        fresh->SetTimeout(-1);
        fresh->SetCancelCheck([this] { return CancelRequested(); });
        fresh->AddObject("Sys", com::Ptr<com::Dispatch>(&sys), false);
        fresh->AddObject("File", file, false);
        fresh->AddObject("Misc", com::MakePtr<MiscObject>(), false);
        fresh->AddCode(script);
        if (language_ == "VBScript") fresh->AddCode(VbHelperCode());
        engines_.emplace(templateFile, fresh);
        control = fresh;
    } else {
        control = it->second;
        made = control;
    }
    // Told on every run, so that a template run again after another one reads its own
    // names (hand-coded blocks come from its own output file).
    sys.SetScriptFilename(templateFile);
    sys.SetOutputBuffer(com::MakePtr<helpers::StringBuffer>());
    sys.SetOutputFilename(outputFile);
    return control;
}

void RegisterScriptLibClasses() {
    com::ClassRegistry& r = com::ClassRegistry::Instance();
    r.Register("BVScriptLib5.ScriptRunner.1", &com::MakeDispatch<ScriptRunner>);
    r.Register("BVScriptLib5.PropertyMap.1", &com::MakeDispatch<PropertyMap>);
    r.Register("BVScriptLib5.PropertyStringCol.1", &com::MakeDispatch<PropertyStringCol>);
}

namespace {
const com::LibraryRegistrar registrar(&RegisterScriptLibClasses);
}  // namespace

}  // namespace bv::script
