// bv-script FILE [ARGUMENTS...]: runs a script file in the engine its extension names
// (".js" JScript, ".vbs" VBScript) with one host object, WScript: Echo prints its
// arguments joined by a blank and a line end, Arguments holds the command line's
// arguments after FILE (Count() and Item(i) are methods, as in the script host; length
// a property), Quit ends the script with an exit code. Scripts may create
// "Scripting.FileSystemObject". A failure prints
// "FILE(line, column) description" on standard error and exits with 1. Ctrl+C stops a
// running script.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/enumerators.h"
#include "platform/fso/file_system_object.h"
#include "platform/os/interrupt.h"
#include "platform/os/read_file.h"
#include "platform/os/program_conventions.h"
#include "platform/script/script_control.h"

namespace {

using bv::com::Variant;

class Arguments : public bv::com::DispatchImpl<Arguments> {
public:
    explicit Arguments(std::vector<std::string> args) : args_(std::move(args)) {}
    static const bv::com::DispatchTable<Arguments>& Table() {
        static const bv::com::DispatchTable<Arguments> t = bv::com::DispatchTable<Arguments>("Arguments")
                                                               .Method("Item", &Arguments::Item)
                                                               .Method("Count", &Arguments::Count)
                                                               .Get("length", &Arguments::Count)
                                                               .Get("Length", &Arguments::Count)
                                                               .Default("Item")
                                                               .Enum(&Arguments::NewEnum);
        return t;
    }
    // From 0, as the script host counts its arguments.
    std::string Item(int32_t i) const {
        if (i < 0 || static_cast<size_t>(i) >= args_.size()) bv::com::ThrowVbError(bv::com::vb::SubscriptOutOfRange);
        return args_[static_cast<size_t>(i)];
    }
    int32_t Count() const { return static_cast<int32_t>(args_.size()); }
    bv::com::Ptr<bv::com::Enumerator> NewEnum() override {
        bv::com::VariantArray items(args_.begin(), args_.end());
        return bv::com::MakeArrayEnumerator(std::move(items));
    }

private:
    std::vector<std::string> args_;
};

class WScript : public bv::com::DispatchImpl<WScript> {
public:
    static constexpr bv::com::HRESULT kQuit = 0x7FFF0001;
    explicit WScript(std::vector<std::string> args) : arguments_(bv::com::MakePtr<Arguments>(std::move(args))) {}
    static const bv::com::DispatchTable<WScript>& Table() {
        static const bv::com::DispatchTable<WScript> t =
            bv::com::DispatchTable<WScript>("WScript")
                .MethodRaw("Echo", [](WScript&, std::span<Variant> args) {
                    std::string line;
                    for (size_t i = 0; i < args.size(); ++i) {
                        if (i) line += ' ';
                        // The script host prints Null as "Null" (CStr would refuse it).
                        line += args[i].IsNull() ? std::string("Null") : bv::com::CStr(args[i]);
                    }
                    line += '\n';
                    std::fwrite(line.data(), 1, line.size(), stdout);
                    std::fflush(stdout);  // each line shows as it is echoed, as on a console
                    return Variant();
                })
                .Get("Arguments", &WScript::GetArguments)
                .Method("Quit", &WScript::Quit, bv::com::Defaults{Variant(0)});
        return t;
    }
    bv::com::Ptr<Arguments> GetArguments() const { return arguments_; }
    void Quit(int32_t code) {
        quitting_ = true;
        exitCode_ = code;
        throw bv::com::ComError(kQuit, "WScript", "WScript.Quit");
    }
    bool quitting() const noexcept { return quitting_; }
    int exitCode() const noexcept { return exitCode_; }

private:
    bv::com::Ptr<Arguments> arguments_;
    bool quitting_ = false;
    int exitCode_ = 0;
};

std::string LanguageOf(const std::string& file) {
    const size_t dot = file.rfind('.');
    const size_t slash = file.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = file.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".js") return "JScript";
    if (ext == ".vbs") return "VBScript";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    static constexpr const char* kUsage =
        "usage: bv-script FILE [ARGUMENTS...]\n"
        "Runs FILE (.js JScript, .vbs VBScript) with the host object WScript.\n";
    if (argc < 2) {
        std::cerr << kUsage;
        return 2;
    }
    // Only before the file: what follows it is the script's own.
    if (const auto answered = bv::os::AnswerStandardArg(argv[1], "bv-script", kUsage)) return *answered;
    const std::string file = argv[1];
    const std::string language = LanguageOf(file);
    if (language.empty()) {
        std::cerr << file << "(0, 0) The file's extension names no script language (.js, .vbs)\n";
        return 1;
    }
    std::string code;
    if (const int err = bv::os::ReadWholeFile(file, code)) {
        std::cerr << file << "(0, 0) Cannot read the file: " << std::strerror(err) << "\n";
        return 1;
    }
    if (code.starts_with("\xEF\xBB\xBF")) code.erase(0, 3);

    bv::fso::RegisterFsoClasses();
    bv::os::InstallInterruptHandler();
    auto wscript = bv::com::MakePtr<WScript>(std::vector<std::string>(argv + 2, argv + argc));
    auto control = bv::com::MakePtr<bv::script::ScriptControl>();
    try {
        control->SetLanguage(language);
        control->SetTimeout(-1);
        control->SetCancelCheck([] { return bv::os::InterruptRequested(); });
        control->AddObject("WScript", wscript, false);
        control->AddCode(code);
    } catch (const bv::com::ComError& e) {
        std::fflush(stdout);
        if (wscript->quitting()) return wscript->exitCode();
        const auto error = control->Error();
        // Lines from 1; the column as the console shows it, from 1.
        std::cerr << file << "(" << error->Line() << ", " << error->Column() + 1 << ") " << bv::os::WithLfLineEnds(e.description()) << "\n";
        return 1;
    }
    std::fflush(stdout);
    return 0;
}
