#include "codegen/script/system_object.h"

#include <sys/types.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <system_error>
#include <thread>

#include "codegen/script/script_runner.h"
#include "common/file_helpers.h"
#include "platform/com/com_error.h"
#include "platform/fso/fso_error.h"
#include "platform/os/interrupt.h"
#include "platform/os/process.h"
#include "platform/os/read_file.h"

namespace bv::script {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kMarkerTail = "## DO NOT MODIFY ANYTHING OUTSIDE OF THESE TAGS";

// The lines of `text`, each without its line end.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        size_t end = lf == std::string_view::npos ? text.size() : lf;
        size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(text.substr(start, stop - start));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return lines;
}

}  // namespace

const com::DispatchTable<SystemObject>& SystemObject::Table() {
    static const com::DispatchTable<SystemObject> t =
        com::DispatchTable<SystemObject>("SystemObject")
            .Get("PermProperties", &SystemObject::PermProperties)
            .Get("Properties", &SystemObject::Properties)
            .Get("OutputPath", &SystemObject::OutputPath)
            .Get("OutputFilename", &SystemObject::OutputFilename)
            .Get("ProjectName", &SystemObject::ProjectName)
            .Get("ScriptFilename", &SystemObject::ScriptFilename)
            .Get("TemplatePath", &SystemObject::TemplatePath)
            .Method("ProcessTemplateFile", &SystemObject::ProcessTemplateFile)
            .Method("InsertHandCodedBlock", &SystemObject::InsertHandCodedBlock, com::Optional(1))
            .Method("Output", &SystemObject::Output)
            .Method("DebugOutput", &SystemObject::DebugOutput)
            .Method("Execute", &SystemObject::Execute, com::Defaults{com::Variant(int32_t{0})})
            .Get("Version", &SystemObject::Version)
            .Method("CreateUserRequestForm", &SystemObject::CreateUserRequestForm);
    return t;
}

ScriptRunner& SystemObject::Runner() const {
    if (!owner_) throw com::ComError(com::E_FAIL, "Sys", "The run this object belonged to has ended");
    return *owner_;
}

com::Ptr<PropertyStringCol> SystemObject::PermProperties() const { return Runner().PermProperties(); }
com::Ptr<PropertyMap> SystemObject::Properties() const { return Runner().Properties(); }
std::string SystemObject::OutputPath() const { return Runner().OutputPath(); }
std::string SystemObject::ProjectName() const { return Runner().WorkspaceName(); }
std::string SystemObject::TemplatePath() const { return Runner().TemplatePath(); }

void SystemObject::Output(const std::string& str) {
    if (!buffer_) buffer_ = com::MakePtr<helpers::StringBuffer>();
    buffer_->Append(str);
}

com::Ptr<UserRequestForm> SystemObject::CreateUserRequestForm() { return com::MakePtr<UserRequestForm>(); }

void SystemObject::DebugOutput(const std::string& str) { Runner().RaiseDebugOutput(str); }

void SystemObject::ProcessTemplateFile(const std::string& TemplateFilename, const std::string& OutputFilename) {
    ScriptRunner& runner = Runner();
    runner.CheckCancel();
    if (runner.Nesting().size() >= ScriptRunner::kMaxTemplateNesting) {
        std::vector<std::string> chain = runner.Nesting();
        chain.push_back(TemplateFilename);
        throw com::ComError(kTemplatesNestTooDeep, "Sys.ProcessTemplateFile",
                            "Templates process each other more than " +
                                std::to_string(ScriptRunner::kMaxTemplateNesting) + " levels deep: " +
                                NestingChain(chain));
    }
    com::Ptr<ScriptRunner> hold = owner_;
    com::Ptr<SystemObject> self(this);
    // The caller's buffer and names come back after the nested run, so that its output
    // goes on where it was and its own hand-coded blocks are read from its own file.
    const com::Ptr<helpers::StringBuffer> buffer = buffer_;
    const std::string scriptFilename = scriptFilename_;
    const std::string outputFilename = outputFilename_;
    struct Restore {
        SystemObject& s;
        const com::Ptr<helpers::StringBuffer>& buffer;
        const std::string& script;
        const std::string& output;
        ~Restore() {
            s.buffer_ = buffer;
            s.scriptFilename_ = script;
            s.outputFilename_ = output;
        }
    };
    {
        Restore restore{*this, buffer, scriptFilename, outputFilename};
        runner.ProcessTemplate(TemplateFilename, OutputFilename, *this);
    }
    if (const auto e = runner.LastError()) {
        throw com::ComError(kNestedTemplateFailed, "TemplateFilename",
                            "Error : filename [" + e->filename() + "] ErrorText [" + e->ErrorText() + "] Line No [" +
                                std::to_string(e->LineNo()) + "] Col No [" + std::to_string(e->ColumnNo()) +
                                "] Section [" + e->Section() + "] Failed Operand [" +
                                std::to_string(static_cast<int>(e->FailedOperation())) + "]");
    }
}

void SystemObject::InsertHandCodedBlock(const std::string& BlockID, const std::string& CommentStart,
                                        const std::string& CommentEnd, const com::Variant& sDefaultContent) {
    ScriptRunner& runner = Runner();
    runner.CheckCancel();
    const std::string quoted = "\"" + BlockID + "\"";
    Output(CommentStart + " ##HAND_CODED_BLOCK_START ID=" + quoted + kMarkerTail + CommentEnd + kCrLf);

    const std::string path = runner.OutputPath() + outputFilename_;
    std::string text;
    bool found = false;
    const int err = os::ReadWholeFile(path, text);
    if (err != 0 && err != ENOENT && err != ENOTDIR) fso::ThrowFileError(err, path);
    if (err == 0) {
        const std::string start = "##HAND_CODED_BLOCK_START ID=" + quoted + "##";
        const std::string end = "##HAND_CODED_BLOCK_END ID=" + quoted + "##";
        for (std::string_view line : Lines(text)) {
            if (!found) {
                found = line.find(start) != std::string_view::npos;
                continue;
            }
            if (line.find(end) != std::string_view::npos) break;
            Output(std::string(line) + kCrLf);
        }
    }
    if (!found && !sDefaultContent.IsMissing()) {
        const std::string content = com::CStr(sDefaultContent);
        if (!content.empty()) Output(content + kCrLf);
    }
    Output(CommentStart + " ##HAND_CODED_BLOCK_END ID=" + quoted + kMarkerTail + CommentEnd + kCrLf);
}

std::string SystemObject::Execute(const std::string& sCommand, int32_t lTimeout) {
    ScriptRunner& runner = Runner();
    runner.CheckCancel();
    const std::string temp = FileHelpers::GetTempFileName("tmp");
    // The command line goes to /bin/sh -c as one argument; its standard output is opened
    // on the temporary file by the process set-up, never written into the command text.
    pid_t pid = 0;
    try {
        pid = os::StartCommandToFile(sCommand, temp);
    } catch (const std::system_error& e) {
        throw com::ComError(fso::FileErrorNumber(e.code().value(), temp), "Execute",
                            "Failed to run the command " + sCommand + kCrLf + e.what());
    }
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        std::optional<int> code;
        try {
            code = os::TryGetExitCode(pid);
        } catch (const std::system_error& e) {
            throw com::ComError(com::E_FAIL, "WaitOnProgram", e.what());
        }
        if (code) break;
        if (runner.CancelRequested()) {
            // A cancelled build leaves nothing of its command running: Ctrl+C goes on to
            // the command's process group, then SIGTERM, SIGKILL after two seconds.
            os::EndCommand(pid, 2000, os::InterruptRequested());
            runner.CheckCancel();
        }
        if (lTimeout > 0 && std::chrono::steady_clock::now() - started > std::chrono::seconds(lTimeout))
            throw com::ComError(1, "WaitOnProgram",
                                "Timed out waiting for process " + std::to_string(pid) + " to complete");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!FileHelpers::FileExists(temp)) return {};
    std::string out = FileHelpers::ReadTextFile(temp);
    FileHelpers::DeleteFile(temp, true);
    return out;
}

}  // namespace bv::script
