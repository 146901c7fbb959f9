/*
 * Turns the command-line arguments into RunSettings, runs one generation with them and maps the
 * outcome to an exit status. BswMain first scans the arguments for help and version requests, then
 * walks them again, offering each switch to FlagSwitch and passing those it does not know to
 * ValueSwitch together with the next argument. Once the mandatory switches are confirmed, a
 * GenerationRun is loaded and unloaded. Failures along the way are thrown as ComError and end in a
 * single handler, which writes the report, releases the run and picks the status. The silent and
 * verbose settings live in the shared Console() state rather than in RunSettings.
 */
#include "tools/cmdline/command_line.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "common/file_helpers.h"
#include "common/file_path.h"
#include "common/version.h"
#include "platform/com/com_error.h"
#include "tools/cmdline/console.h"
#include "tools/cmdline/generation_run.h"

namespace bv::bsw {

namespace {

constexpr const char* kCrLf = "\r\n";
// Also returned when the user asks for help with /H or /?; the Unix forms --help and -h return 0
// instead.
constexpr int kUsageStatus = 1;

// Works byte by byte. The unsigned char parameter matters because std::toupper is undefined for
// negative values, which a plain char above 127 can have.
std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Because this does not return, an else branch that calls it ends the parsing of that switch, and
// the lines after the chain run for accepted values alone.
[[noreturn]] void Fail(const std::string& text) { throw com::ComError(kSwitchError, "BVDB", text); }

// A path from the command line: "\" becomes "/", resolved against the current folder.
std::string FullPath(const std::string& value) {
    return FileHelpers::GetFullPathName(ToLinuxPath(value), FileHelpers::GetCurrentDir());
}

// Records which switches were supplied, independently of the values they set. Five of the flags
// are mandatory; e is optional and tells the error handler whether an error file was named.
struct Given {
    bool t = false, f = false, l = false, p = false, o = false, e = false;
};

// Expects sw in upper case. False means "not a flag", and the caller then takes the next argument
// as the value of this switch.
bool FlagSwitch(const std::string& sw, RunSettings& s) {
    // Goes straight to the console state, so it already applies to messages about a later switch
    // that fails.
    if (sw == "/S") Console().silent = true;
    else if (sw == "/V") Console().verbose = true;
    else if (sw == "/DT") s.outputDateInHeaderBlocks = true;
    else if (sw == "/NP") s.outputProjectFiles = false;
    else if (sw == "/G") s.detailedLogging = true;
    else if (sw == "/D") s.makeDocs = true;
    else if (sw == "/M") s.makeSample = true;
    else if (sw == "/A") s.xdrAllowAdditionalAttributes = true;
    else if (sw == "/I") s.xdrIgnoreSimpleElements = true;
    else return false;
    return true;
}

// The switch name arrives in upper case but the value as typed, and values are compared exactly:
// "/t XSD" is accepted, "/T xsd" is refused. A repeated switch overwrites the earlier value.
void ValueSwitch(const std::string& sw, const std::string& value, RunSettings& s, Given& g, std::string& errorFile) {
    if (sw == "/T") {
        if (value == "DTD") s.schemaType = schema::SchemaKind_Dtd;
        else if (value == "XDR") s.schemaType = schema::SchemaKind_Xdr;
        else if (value == "XSD") s.schemaType = schema::SchemaKind_Xsd;
        else Fail("Invalid argument for /T. Parameter must be /T DTD, /T XDR or /TXSD");
        // Reached for a recognised type only, since Fail() throws.
        g.t = true;
    } else if (sw == "/F") {
        s.schemaFileName = FullPath(value);
        g.f = true;
    } else if (sw == "/E") {
        // Takes effect from this argument on. A bad switch placed before /E is reported on the
        // console alone, because the handler does not yet know the file.
        errorFile = FullPath(value);
        g.e = true;
    } else if (sw == "/L") {
        if (value == "CPP") s.language = schema::LanguageType_CPP;
        else if (value == "C#") s.language = schema::LanguageType_CS;
        else if (value == "JAVA") s.language = schema::LanguageType_JAVA;
        else if (value == "VB6") s.language = schema::LanguageType_VB6;
        else Fail("Invalid argument for /L. Parameter must be /L CPP, /L C#, /L JAVA or /L VB6");
        g.l = true;
    } else if (sw == "/COL") {
        if (value == "ORIG") s.collectionMapping = schema::ColMappingType_Original;
        else if (value == "PLUR") s.collectionMapping = schema::ColMappingType_Pluralize;
        else if (value == "COL") s.collectionMapping = schema::ColMappingType_PostfixCol;
        else Fail("Invalid argument for /Col. Parameter must be /Col COL, /Col ORIG or /Col PLUR");
    } else if (sw == "/N") {
        s.baseNamespace = value;
    } else if (sw == "/MAP") {
        // Stored as typed, like the sample list below; the values of /F, /E and /P go through
        // FullPath() instead.
        s.mappingSchemaFile = value;
    } else if (sw == "/SMP") {
        s.sampleFiles = value;
    } else if (sw == "/P") {
        s.outputDir = FullPath(value);
        g.p = true;
    } else if (sw == "/O") {
        s.libraryName = value;
        g.o = true;
    } else {
        Fail("Unknown switch " + sw);
    }
}

}  // namespace

const std::string& UsageText() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::string text = [] {
        static const char* const lines[] = {
            "Command Line usage:",
            "    BSW.exe [/H | /?] [/S] [/V] /T <SchemaType> /F <SchemaFileName> /L <Language> /P <OutputDir> "
            "/O <OutputLibraryName> [/N <BaseNamespace>] [/D] [/I] [/A]",
            "",
            "        /H | /?                  - Shows this help",
            "        /S                       - Silent Output",
            "        /V                       - Verbose Output",
            "",
            "      Mandatory:",
            "        /T <SchemaType>          - Type of schema = XSD|XDR|DTD",
            "        /F <SchemaFileName>      - Schema Filename including path",
            "        /L <Language>            - Output Langauge = CPP|C#|JAVA|VB6",
            "        /P <OutputDir>           - Path of Output Library",
            "        /O <OutputLibraryName>   - Output Library Name",
            "",
            "      Optional:",
            "        /N <Class Namespace>     - Base namespace for all the classes (C# & Java)",
            "        /Map <MappingSchemaFile> - The name of the mapping file to use",
            "        /Col <CollectionMapping> - The way collection Names are Mapped = ORIG|COL|PLUR",
            "        /Smp <SampleFiles>       - A list of sample files | separated",
            "        /Dt                      - Add Dates to gernated code",
            "        /Np                      - Stops the project files being output",
            "        /D                       - Generate Documentation",
            "        /M                       - Generate Sample Application",
            "        /G                       - Generate Detailed Logging Information",
            "        /I                       - XDR Ignore Simple Elements",
            "        /A                       - XDR Allow Additional Attributes",
            "        /E <ErrorFileName>       - Error Info is writen to this file",
        };
        std::string t = kCrLf;
        for (const char* l : lines) t += std::string(l) + kCrLf;
        return t;
    }();
    return text;
}

void ShowUsage() { ConsoleWrite(UsageText()); }

int BswMain(const std::vector<std::string>& args) {
    // The usage pass: any argument, values included, shows the usage and ends; so does
    // a command line without arguments.
    if (args.empty()) {
        ShowUsage();
        return kUsageStatus;
    }
    for (const auto& a : args) {
        // Just the first two characters count, so "/help" matches as well as "/H". An empty
        // argument is harmless here, as substr(0, 2) of it is empty.
        const std::string head = Upper(a.substr(0, 2));
        if (head == "/?" || head == "/H") {
            ShowUsage();
            return kUsageStatus;
        }
        // The Unix forms: asked-for help is not a failure.
        if (a == "--help" || a == "-h") {
            ShowUsage();
            return 0;
        }
        if (a == "--version") {
            ConsoleWrite(std::string("bsw ") + kVersionText + "\n");
            return 0;
        }
    }

    // These four are declared outside the try block because the handler, or the code leading to
    // it, still needs them after a throw. run stays null until parsing has succeeded.
    RunSettings settings;
    std::string errorFile;
    Given given;
    std::unique_ptr<GenerationRun> run;
    try {
        for (std::size_t i = 0; i < args.size(); ++i) {
            const std::string sw = Upper(args[i]);
            if (FlagSwitch(sw, settings)) continue;
            // Steps onto the value, and the loop's own increment then moves to the next switch:
            // with "/T XSD /S", i goes from 0 to 1 here and to 2 for /S. If "/T" comes last there
            // is no value, and error 9 also becomes the exit status.
            if (++i >= args.size())
                throw com::ComError(9, "BVDB", "Subscript out of range: the switch " + sw + " has no value");
            std::string value = args[i];
            // Removes quotes anywhere in the value, so an argument made of two quotes becomes
            // empty and is refused on the next line.
            std::erase(value, '"');
            if (value.empty()) Fail("Invalid argument for " + sw + ". Parameter value is required.");
            ValueSwitch(sw, value, settings, given, errorFile);
        }
        // Removes a leftover report before the remaining checks, so that a file found after a
        // successful run cannot stem from an earlier one.
        if (given.e && FileHelpers::FileExists(errorFile)) FileHelpers::DeleteFile(errorFile, false);
        if (!(given.t && given.f && given.l && given.p && given.o))
            Fail("Invalid arguments. /T, /F, /L, /P, /O are mandatory");
        // A warning and nothing more: the run continues and the namespace stays in the settings.
        if (!settings.baseNamespace.empty() &&
            (settings.language == schema::LanguageType_CPP || settings.language == schema::LanguageType_VB6))
            ConsoleError("Warning : Invalid arguments. A Base namespace may only be specified for when C# or java "
                         "are the target langauges" +
                         std::string(kCrLf));

        run = std::make_unique<GenerationRun>(settings);
        run->Load();
        // Load() can also report failure through an error code. Rethrowing it as a ComError sends
        // it through the same report, cleanup and exit status as the other errors.
        if (run->ErrorCode() != 0) throw com::ComError(run->ErrorCode(), "BVDB", run->ErrorDesc());
        run->Unload();
        return 0;
    } catch (const com::ComError& e) {
        const std::string report = e.description() + kCrLf + "Error Code " + std::to_string(e.number());
        if (given.e) {
            try {
                FileHelpers::WriteTextFile(errorFile, report);
            } catch (const com::ComError& w) {
                // The report still reaches the console; say why the file is missing.
                ConsoleError(w.description() + kCrLf);
            }
        }
        ConsoleError(report + kCrLf);
        // Needed because a throw from the steps above skips the normal Unload(). run is null when
        // the failure came from parsing.
        if (run) run->Unload();
        // Exit status: the error number when it fits, else 1; never 0 for a failure.
        const int n = e.number();
        // For example 9 stays 9, while 0, 126 and a negative HRESULT all become 1. Unix shells
        // give 126 and above meanings of their own.
        return (n > 0 && n < 126) ? n : 1;
    }
}

}  // namespace bv::bsw
