// Runs the bsw program as a user would: its console text, exit status, /E file and the
// files a whole run writes (against golden files; BV_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs `program` with `args` in the folder `cwd`; standard output and standard error are
// captured apart. With `interruptAfter`, the program gets SIGINT (Ctrl+C) once its output
// holds that text.
Result RunProgram(const std::vector<std::string>& args, const std::string& cwd, const std::string& program = BSW_PROGRAM,
                  const std::string& interruptAfter = {}) {
    int pipeFd[2];
    if (::pipe(pipeFd) != 0) return {};
    std::FILE* errFile = std::tmpfile();
    if (!errFile) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFd[1], STDOUT_FILENO);
        ::dup2(::fileno(errFile), STDERR_FILENO);
        ::close(pipeFd[0]);
        ::close(pipeFd[1]);
        int devnull = ::open("/dev/null", O_RDONLY);
        ::dup2(devnull, STDIN_FILENO);
        if (::chdir(cwd.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFd[1]);
    Result r;
    char buf[4096];
    ssize_t n;
    bool interrupted = interruptAfter.empty();
    while ((n = ::read(pipeFd[0], buf, sizeof buf)) > 0) {
        r.out.append(buf, static_cast<std::size_t>(n));
        if (!interrupted && r.out.find(interruptAfter) != std::string::npos) {
            ::kill(pid, SIGINT);
            interrupted = true;
        }
    }
    ::close(pipeFd[0]);
    int st = 0;
    ::waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    std::rewind(errFile);
    while ((n = static_cast<ssize_t>(std::fread(buf, 1, sizeof buf, errFile))) > 0)
        r.err.append(buf, static_cast<std::size_t>(n));
    std::fclose(errFile);
    return r;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Every file below `dir`, by its relative name.
std::map<std::string, std::string> Files(const std::string& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadFile(e.path().string());
    return files;
}

bool UpdateGolden() {
    const char* v = std::getenv("BV_UPDATE_GOLDEN");
    return v && *v && std::string(v) != "0";
}

const std::string kBanner = "BSW 5.0.8 Building Project...\n";

class BswTest : public ::testing::Test {
public:
    bv::os::testing::TempDir dir{"bv_bsw_test_"};
    std::string Path(const std::string& name) const { return dir.File(name); }
    Result Bsw(const std::vector<std::string>& args) { return RunProgram(args, dir.path()); }
    // The mandatory switches for a run on `schema` into "out".
    std::vector<std::string> RunArgs(const std::string& lang, const std::string& schema = BSW_SAMPLE_SCHEMA) {
        return {"/T", "XSD", "/F", schema, "/L", lang, "/P", "out", "/O", "PurchaseOrders"};
    }
};

TEST_F(BswTest, UsageForHelpSwitchesAndAnEmptyCommandLine) {
    const std::string golden = std::string(BSW_GOLDEN_DIR) + "/usage.txt";
    const Result help = Bsw({"/H"});
    if (UpdateGolden()) WriteFile(golden, help.out);
    const std::string usage = ReadFile(golden);
    ASSERT_FALSE(usage.empty());
    EXPECT_TRUE(usage.starts_with("\nCommand Line usage:\n"));
    EXPECT_EQ(help.out, usage);
    EXPECT_NE(help.status, 0);
    // Any argument counts, values and /S included, before any check.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"/?"}, {}, {"/h"}, {"/S", "/T", "xsd", "/O", "/HELP"}, {"/X", "/?"}}) {
        const Result r = Bsw(args);
        EXPECT_EQ(r.out, usage) << (args.empty() ? "(none)" : args.back());
        EXPECT_NE(r.status, 0);
    }
}

TEST_F(BswTest, UnixHelpAndVersionSucceed) {
    const std::string usage = ReadFile(std::string(BSW_GOLDEN_DIR) + "/usage.txt");
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"/T", "XSD", "--help"}}) {
        const Result r = Bsw(args);
        EXPECT_EQ(r.out, usage) << args.back();
        EXPECT_EQ(r.status, 0) << args.back();
    }
    const Result v = Bsw({"--version"});
    EXPECT_EQ(v.out, "bsw 5.0.8\n");
    EXPECT_EQ(v.status, 0);
}

TEST_F(BswTest, SwitchErrorsAreReportedWithCode2) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string mandatory = "Invalid arguments. /T, /F, /L, /P, /O are mandatory";
    const std::vector<Case> cases = {
        {{"/t", "xsd"}, "Invalid argument for /T. Parameter must be /T DTD, /T XDR or /TXSD"},
        {{"/L", "PASCAL"}, "Invalid argument for /L. Parameter must be /L CPP, /L C#, /L JAVA or /L VB6"},
        {{"/Col", "col"}, "Invalid argument for /Col. Parameter must be /Col COL, /Col ORIG or /Col PLUR"},
        {{"/X", "/S"}, "Unknown switch /X"},
        {{"/o", "\"\""}, "Invalid argument for /O. Parameter value is required."},
        {{"/Col", "COL"}, mandatory},
        {{"/T", "XSD", "/F", "a.xsd", "/L", "CPP", "/P", "out"}, mandatory},
    };
    for (const auto& c : cases) {
        const Result r = Bsw(c.args);
        EXPECT_EQ(r.err, c.message + "\nError Code 2\n") << c.args[0];
        EXPECT_EQ(r.out, "") << c.args[0];
        EXPECT_EQ(r.status, 2) << c.args[0];
    }
    // A value switch without its value fails, and not as success.
    const Result last = Bsw({"/S", "/O"});
    EXPECT_NE(last.status, 0);
}

TEST_F(BswTest, MissingSchemaGivesCode4AndTheErrorFile) {
    const std::string schema = Path("none.xsd");
    std::vector<std::string> args = RunArgs("CPP", schema);
    args.insert(args.end(), {"/E", "err.txt"});
    const Result r = Bsw(args);
    const std::string report = "The schema file [" + schema + "] does not exist\r\nError Code 4";
    EXPECT_EQ(r.out, kBanner);
    EXPECT_EQ(r.err, "The schema file [" + schema + "] does not exist\nError Code 4\n");
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(ReadFile(Path("err.txt")), report);
    EXPECT_TRUE(Files(Path("out")).empty());

    // Silent: nothing on the console, the error file all the same.
    fs::remove(Path("err.txt"));
    args.push_back("/S");
    const Result silent = Bsw(args);
    EXPECT_EQ(silent.out + silent.err, "");
    EXPECT_EQ(silent.status, 4);
    EXPECT_EQ(ReadFile(Path("err.txt")), report);

    // The error file names a switch error too, and goes after a good run.
    EXPECT_EQ(Bsw({"/E", "err.txt", "/L", "X"}).status, 2);
    EXPECT_EQ(ReadFile(Path("err.txt")),
              "Invalid argument for /L. Parameter must be /L CPP, /L C#, /L JAVA or /L VB6\r\nError Code 2");
    args = RunArgs("CPP");
    args.insert(args.end(), {"/E", "err.txt"});
    EXPECT_EQ(Bsw(args).status, 0);
    EXPECT_FALSE(fs::exists(Path("err.txt")));
}

// /T XDR reads the schema with the XDR reader and generates from it.
TEST_F(BswTest, XdrSchemaRunsThroughTheXdrReader) {
    std::vector<std::string> args = RunArgs("CPP", BSW_SAMPLE_XDR);
    args[1] = "XDR";
    const Result r = Bsw(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kBanner);
    const auto written = Files(Path("out"));
    EXPECT_FALSE(written.empty());
    // The same file read as XSD is refused by the XSD reader, not taken for one.
    EXPECT_NE(Bsw(RunArgs("CPP", BSW_SAMPLE_XDR)).status, 0);
}

// A whole run on the sample schema for each language, against golden files. The model
// today is the reader's first pass (no members, names not yet mapped); regenerate the
// golden files when the later stages land.
TEST_F(BswTest, WholeRunPerLanguageMatchesGoldenFiles) {
    for (const std::string lang : {"CPP", "C#", "JAVA", "VB6"}) {
        fs::remove_all(Path("out"));
        const Result r = Bsw(RunArgs(lang));
        EXPECT_EQ(r.status, 0) << lang << ": " << r.err;
        EXPECT_EQ(r.out, kBanner) << lang;
        const std::string golden = std::string(BSW_GOLDEN_DIR) + "/" + (lang == "C#" ? "CS" : lang);
        const auto written = Files(Path("out"));
        if (UpdateGolden()) {
            fs::remove_all(golden);
            fs::create_directories(golden);
            for (const auto& [name, text] : written) WriteFile(golden + "/" + name, text);
        }
        const auto expected = Files(golden);
        ASSERT_FALSE(expected.empty()) << golden;
        EXPECT_EQ(written, expected) << lang;
    }
}

TEST_F(BswTest, VerboseShowsOutputsAndDebugTextWarningStaysOnItsLine) {
    std::vector<std::string> args = RunArgs("CPP");
    args.insert(args.end(), {"/V", "/N", "com.example", "/O", "\"Purchase\"Orders\""});
    const Result r = Bsw(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string warning =
        "Warning : Invalid arguments. A Base namespace may only be specified for when C# or java are the target "
        "langauges";
    EXPECT_EQ(r.err, warning + "\n");
    EXPECT_TRUE(r.out.starts_with(kBanner)) << r.out;
    const std::string out = fs::weakly_canonical(Path("out")).string();
    EXPECT_NE(r.out.find("\n" + out + "/OutputReport.txt\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n" + out + "/Class_Address.txt\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nListing class Address\n"), std::string::npos);
    EXPECT_EQ(r.out.find('\r'), std::string::npos) << "console lines end in LF";
    // Quotes are taken out of values.
    EXPECT_NE(ReadFile(Path("out/OutputReport.txt")).find("Library: PurchaseOrders\r\n"), std::string::npos);

    // Silent: nothing at all.
    args.push_back("/S");
    const Result silent = Bsw(args);
    EXPECT_EQ(silent.out + silent.err, "");
}

// Each switch that reaches the templates shows in what they write: the report names the
// run's settings, the listings the names the switches chose.
TEST_F(BswTest, SwitchesShowInTheListings) {
    struct Case {
        std::vector<std::string> extra;
        std::string file;
        std::string line;
    };
    const std::vector<Case> cases = {
        {{}, "OutputReport.txt", "  Collection names: original names (ORIG)\r\n"},
        {{"/Col", "PLUR"}, "OutputReport.txt", "  Collection names: plural names (PLUR)\r\n"},
        {{"/Col", "PLUR"}, "Class_Address.txt", "getter getStreets"},
        {{"/Col", "COL"}, "Class_Address.txt", "getter getStreetCol"},
        {{"/Col", "COL"}, "OutputReport.txt", "  Collection names: names ending in Col (COL)\r\n"},
        {{"/N", "com.example"}, "OutputReport.txt", "  Base namespace: com.example\r\n"},
        {{"/N", "com.example"}, "Class_Address.txt", "Class namespace: com.example."},
        {{"/D"}, "OutputReport.txt", "  Generate documentation: yes\r\n"},
        {{"/M"}, "OutputReport.txt", "  Generate sample application: yes\r\n"},
        {{"/Dt"}, "OutputReport.txt", "  Dates in header blocks: yes\r\n"},
        {{"/Np"}, "OutputReport.txt", "  Project files: no\r\n"},
        {{"/Smp", "a.xml|b.xml"}, "OutputReport.txt", "  Sample files: a.xml|b.xml\r\n"},
        {{}, "Class_Address.txt", "facets: pattern \"[0-9]{5}\""},
        {{}, "Class_Address.txt", "mapped name _zip, getter getZip, setter setZip\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra.empty() ? "(defaults)" : c.extra[0]);
        fs::remove_all(Path("out"));
        std::vector<std::string> args = RunArgs("JAVA");
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const Result r = Bsw(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string text = ReadFile(Path("out/" + c.file));
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
    }
}

// Group classes nested 60 deep get names longer than a file name may be; the listings are
// named after the naming stage's bounded file names, in every language.
TEST_F(BswTest, DeeplyNestedGroupsGiveFileNamesThatFit) {
    std::string open, close;
    for (int i = 0; i < 60; ++i) {
        const char* group = i % 2 ? "choice" : "sequence";
        open += std::string("<xs:") + group + "><xs:element name=\"e" + std::to_string(i) + "\" type=\"xs:string\"/>";
        close = std::string("</xs:") + group + ">" + close;
    }
    WriteFile(Path("deep.xsd"), "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"doc\">"
                                "<xs:complexType>" + open + close + "</xs:complexType></xs:element></xs:schema>");
    for (const std::string lang : {"CPP", "C#", "JAVA", "VB6"}) {
        fs::remove_all(Path("out"));
        const Result r = Bsw(RunArgs(lang, Path("deep.xsd")));
        EXPECT_EQ(r.status, 0) << lang << ": " << r.err;
        const auto written = Files(Path("out"));
        EXPECT_GT(written.size(), 60u) << lang;
        for (const auto& [name, text] : written) EXPECT_LE(name.size(), 255u) << name;
    }
}

TEST_F(BswTest, PathsWithBackslashesAndMissingFoldersAreMade) {
    std::vector<std::string> args = RunArgs("VB6");
    args[7] = "deep\\er\\out";
    EXPECT_EQ(Bsw(args).status, 0);
    EXPECT_TRUE(fs::exists(Path("deep/er/out/OutputReport.txt")));
    EXPECT_NE(ReadFile(Path("deep/er/out/Class_Items.txt")).find("Language: VB6\r\n"), std::string::npos);
}

// A DTD read whole: its elements become the generated classes; a fault in it fails the run.
TEST_F(BswTest, DtdSchemaRunsThroughAndItsFaultFailsTheRun) {
    WriteFile(Path("order.dtd"), "<!ELEMENT Order (Item+)>\n<!ATTLIST Order id ID #REQUIRED>\n"
                                 "<!ELEMENT Item (#PCDATA)>\n");
    std::vector<std::string> args = RunArgs("CPP", Path("order.dtd"));
    args[1] = "DTD";
    const Result r = Bsw(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kBanner);
    const std::string report = ReadFile(Path("out/OutputReport.txt"));
    EXPECT_NE(report.find("Classes: 1\r\n"), std::string::npos) << report;
    EXPECT_NE(ReadFile(Path("out/Class_Order.txt")).find("Class Order\r\n"), std::string::npos);

    WriteFile(Path("bad.dtd"), "<!ELEMENT Order (Item+>\n");
    args = RunArgs("CPP", Path("bad.dtd"));
    args[1] = "DTD";
    const Result bad = Bsw(args);
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.err.find("DTD Parser Error: "), std::string::npos) << bad.err;
}

// A copy of the program in `prog` beside a CPP template folder of its own holding
// `templates` (name -> text, scrambled as the program reads them); gives the program.
std::string ProgramWithTemplates(BswTest& t, const std::map<std::string, std::string>& templates) {
    const std::string tmpl = t.Path("prog/ProjectWizardTemplates/XmlDataBinding/WizTemplates/5.0.0/CPP");
    fs::create_directories(tmpl);
    const std::string program = t.Path("prog/bsw");
    if (!fs::exists(program)) fs::copy_file(BSW_PROGRAM, program);
    for (const auto& [name, text] : templates) {
        WriteFile(t.Path("src.txt"), text);
        EXPECT_EQ(RunProgram({t.Path("src.txt"), tmpl + "/" + name}, t.dir.path(), BSW_SCRAMBLE_TOOL).status, 0);
    }
    return program;
}

std::string TemplateFolderOf(BswTest& t) {
    return t.Path("prog/ProjectWizardTemplates/XmlDataBinding/WizTemplates/5.0.0/CPP");
}

// Templates that process each other without end (or one that processes itself) end the
// run with an error that names the cycle and the template line that asked for one level
// too many, never with a crash.
TEST_F(BswTest, ATemplateCycleIsReportedNamingTheChain) {
    auto call = [](const char* name) {
        return std::string("first\r\n<%\r\nSys.ProcessTemplateFile \"") + name + "\", \"" + name + ".txt\"\r\n%>\r\n";
    };
    struct Case {
        std::map<std::string, std::string> templates;
        std::string chain, failing;
    };
    const Case cases[] = {
        {{{"Main.gen", call("B.gen")}, {"B.gen", call("C.gen")}, {"C.gen", call("D.gen")}, {"D.gen", call("Main.gen")}},
         "Main.gen -> B.gen -> C.gen -> D.gen -> Main.gen",
         "D.gen"},
        {{{"Main.gen", call("Main.gen")}}, "Main.gen -> Main.gen", "Main.gen"},
    };
    for (const auto& c : cases) {
        fs::remove_all(Path("prog"));
        const std::string program = ProgramWithTemplates(*this, c.templates);
        const Result r = RunProgram(RunArgs("CPP"), dir.path(), program);
        EXPECT_EQ(r.status, 4) << r.err;
        EXPECT_EQ(r.out, kBanner);
        EXPECT_TRUE(r.err.starts_with("Templates process each other more than 100 levels deep: " + c.chain + "\n"))
            << r.err;
        EXPECT_NE(r.err.find("File " + TemplateFolderOf(*this) + "/" + c.failing + ", line 3, column "),
                  std::string::npos)
            << r.err;
        EXPECT_TRUE(r.err.ends_with("\nError Code 4\n")) << r.err;
    }
}

// Ctrl+C while a template's script runs (here an endless loop) ends the run as a cancelled
// build, reported through the build's error.
TEST_F(BswTest, CtrlCStopsARunningTemplate) {
    const std::string program = ProgramWithTemplates(
        *this, {{"Main.gen", "<%\r\nSys.ProcessTemplateFile \"Loop.gen\", \"loop.txt\"\r\n%>\r\n"},
                {"Loop.gen", "<%\r\nSys.DebugOutput \"looping\"\r\nDo\r\nLoop\r\n%>\r\n"}});
    std::vector<std::string> args = RunArgs("CPP");
    args.push_back("/V");
    const Result r = RunProgram(args, dir.path(), program, "looping\n");
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_TRUE(r.out.ends_with("looping\n")) << r.out;
    EXPECT_TRUE(r.err.starts_with("Cancelled Build\nFile " + TemplateFolderOf(*this) + "/Loop.gen")) << r.err;
    EXPECT_TRUE(r.err.ends_with("\nError Code 4\n")) << r.err;
    EXPECT_FALSE(fs::exists(Path("out/loop.txt")));
}

// An output folder that cannot be made names the folder and what is in its way.
TEST_F(BswTest, AnOutputFolderThatCannotBeMadeIsNamed) {
    WriteFile(Path("afile"), "x");
    struct Case {
        std::string folder, shown, reason;
        int code;
    };
    const Case cases[] = {
        {Path("afile/out"), Path("afile/out"), Path("afile") + " is a file, not a folder", 76},
        {Path("afile/deeper/out"), Path("afile/deeper/out"), Path("afile") + " is a file, not a folder", 76},
        {Path("afile"), Path("afile") + "/", Path("afile") + " is a file, not a folder", 76},
        {"/proc/bv_no_such_folder/out", "/proc/bv_no_such_folder/out", "/proc/bv_no_such_folder", 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = RunArgs("CPP");
        args[7] = c.folder;
        const Result r = Bsw(args);
        EXPECT_NE(r.status, 0) << r.err;
        EXPECT_EQ(r.out, kBanner);
        EXPECT_TRUE(r.err.starts_with("Failed to create the folder " + c.shown + "\n")) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        if (c.code) {
            EXPECT_TRUE(r.err.ends_with("\nError Code " + std::to_string(c.code) + "\n")) << r.err;
        }
    }
}

// A copy of the program beside a template folder of its own whose start template fails.
TEST_F(BswTest, FailingTemplateNamesFileLineAndColumn) {
    const std::string tmpl = Path("prog/ProjectWizardTemplates/XmlDataBinding/WizTemplates/5.0.0/CPP");
    fs::create_directories(tmpl);
    const std::string program = Path("prog/bsw");
    fs::copy_file(BSW_PROGRAM, program);
    WriteFile(Path("Main.src"), "first line\r\n<%\r\nDim x\r\nx = 1 / 0\r\n%>\r\n");
    ASSERT_EQ(RunProgram({Path("Main.src"), tmpl + "/Main.gen"}, dir.path(), BSW_SCRAMBLE_TOOL).status, 0);

    std::vector<std::string> args = RunArgs("CPP");
    args.insert(args.end(), {"/E", "err.txt"});
    const Result r = RunProgram(args, dir.path(), program);
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_EQ(r.out, kBanner);
    const std::string where = "File " + tmpl + "/Main.gen, line 4, column ";
    // Said once, in the final report.
    EXPECT_NE(r.err.find(where), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(where), r.err.rfind(where)) << r.err;
    EXPECT_TRUE(r.err.ends_with("\nError Code 4\n")) << r.err;
    const std::string report = ReadFile(Path("err.txt"));
    EXPECT_NE(report.find(where), std::string::npos) << report;
    EXPECT_TRUE(report.ends_with("\r\nError Code 4")) << report;
    // The failed start template wrote no report.
    EXPECT_FALSE(fs::exists(Path("out/OutputReport.txt")));
}

}  // namespace
