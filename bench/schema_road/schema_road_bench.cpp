// bv_schema_road_bench [--tool BV_MODEL_DUMP] [--base OTHER_BV_MODEL_DUMP] [--timeout S] [--shapes a,b]
//                      [--lang cpp|cs|java|vb6] [--libxml2] [--file SCHEMA]... [SIZES...]
// Generates schemas of the shapes below for each size N (default 1000, 8000) and runs this
// build's bv-model-dump on each, stopped after each stage and then the whole road, each run
// in a child process: prints the time to each stop point (and so each stage's share) and the
// peak resident memory of the run. With --base the other build runs the same files, and the
// whole-road dumps of the two are compared byte for byte.
//   flat    N types, each with three elements, an optional element of the previous type and
//           two attributes
//   long    the flat shape with names of 80 characters that differ only in the middle, so
//           that every generated name shortens alike
//   ext50   N types in extension chains 50 deep
//   chain   one extension chain of N/10 links (its model holds n^2/2 inherited members)
//   groups  N named groups in chains 50 deep, each referring to the previous one, used by
//           N/50 types
//   gchain  one chain of N/4 named groups, each referring to the previous one, used by one
//           element
//   subst   a substitution-group chain of N elements, each in the group of the previous one
//   attrs   one element with N attributes (an XSD and a DTD)
//   dtdnest a DTD whose content model nests N/20 groups
// --file adds a schema of one's own (a .dtd is read as a DTD, anything else as XSD), run once.
// --libxml2 also times xmllint's compile of each XSD (the instance it then checks is one empty
// element, so the time is the compile's).
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Run {
    double seconds = 0;
    long peakKb = 0;
    bool ok = false;
    bool timedOut = false;
};

// Runs `tool` with `args`, standard output to `out`; killed after `timeout` seconds.
// `okCodes` are the exit codes that count as success (xmllint says 3 when the instance is invalid).
Run RunTool(const std::string& tool, const std::vector<std::string>& args, const fs::path& out, int timeout,
            std::vector<int> okCodes = {0}) {
    Run r;
    std::fflush(stdout);  // the child must not write the driver's buffered lines again
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        FILE* f = std::freopen(out.c_str(), "w", stdout);
        if (!f) _exit(126);
        if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
        std::vector<char*> argv{const_cast<char*>(tool.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(tool.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() - t0 > std::chrono::seconds(timeout)) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            r.timedOut = true;
            break;
        }
        usleep(2000);
    }
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.peakKb = usage.ru_maxrss;
    r.ok = !r.timedOut && WIFEXITED(status) &&
           std::find(okCodes.begin(), okCodes.end(), WEXITSTATUS(status)) != okCodes.end();
    return r;
}

const char* kHead =
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:b=\"urn:road\" targetNamespace=\"urn:road\" "
    "elementFormDefault=\"qualified\">\n";

void Flat(std::ostream& o, int n) {
    o << kHead;
    for (int i = 0; i < n; ++i) {
        o << "<xs:element name=\"E" << i << "\" type=\"b:T" << i << "\"/>\n<xs:complexType name=\"T" << i
          << "\"><xs:sequence><xs:element name=\"a" << i << "\" type=\"xs:string\"/><xs:element name=\"b\" "
          << "type=\"xs:int\"/><xs:element name=\"c\" type=\"xs:date\"/>";
        if (i > 0) o << "<xs:element name=\"prev\" type=\"b:T" << i - 1 << "\" minOccurs=\"0\"/>";
        o << "</xs:sequence><xs:attribute name=\"id\" type=\"xs:string\"/><xs:attribute name=\"n" << i
          << "\" type=\"xs:int\"/></xs:complexType>\n";
    }
    o << "</xs:schema>\n";
}

// A name of 80 characters or more that differs from its namesakes only in the middle.
std::string LongName(const char* head, int i) {
    return head + std::string(40, 'x') + std::to_string(i) + std::string(40, 'x');
}

void FlatLong(std::ostream& o, int n) {
    o << kHead;
    for (int i = 0; i < n; ++i) {
        const std::string t = LongName("T", i);
        o << "<xs:element name=\"" << LongName("E", i) << "\" type=\"b:" << t << "\"/>\n<xs:complexType name=\"" << t
          << "\"><xs:sequence><xs:element name=\"" << LongName("a", i) << "\" type=\"xs:string\"/>"
          << "<xs:element name=\"b\" type=\"xs:int\"/>";
        if (i > 0) o << "<xs:element name=\"prev\" type=\"b:" << LongName("T", i - 1) << "\" minOccurs=\"0\"/>";
        o << "</xs:sequence><xs:attribute name=\"" << LongName("n", i) << "\" type=\"xs:string\"/></xs:complexType>\n";
    }
    o << "</xs:schema>\n";
}

void Extensions(std::ostream& o, int n, int depth) {
    o << kHead;
    for (int i = 0; i < n; ++i) {
        const bool extends = i % depth != 0;
        o << "<xs:element name=\"E" << i << "\" type=\"b:T" << i << "\"/>\n<xs:complexType name=\"T" << i << "\">";
        if (extends) o << "<xs:complexContent><xs:extension base=\"b:T" << i - 1 << "\">";
        o << "<xs:sequence><xs:element name=\"m" << i << "\" type=\"xs:string\"/><xs:element name=\"v\" "
          << "type=\"xs:int\" minOccurs=\"0\"/></xs:sequence><xs:attribute name=\"a" << i
          << "\" type=\"xs:string\"/>";
        if (extends) o << "</xs:extension></xs:complexContent>";
        o << "</xs:complexType>\n";
    }
    o << "</xs:schema>\n";
}

void Groups(std::ostream& o, int n, int depth) {
    o << kHead;
    for (int i = 0; i < n; ++i) {
        o << "<xs:group name=\"G" << i << "\"><xs:sequence><xs:element name=\"g" << i << "\" type=\"xs:string\"/>";
        if (i % depth != 0) o << "<xs:group ref=\"b:G" << i - 1 << "\" minOccurs=\"0\"/>";
        o << "</xs:sequence></xs:group>\n";
        if (i % depth == depth - 1)
            o << "<xs:element name=\"E" << i << "\"><xs:complexType><xs:sequence><xs:group ref=\"b:G" << i
              << "\"/></xs:sequence></xs:complexType></xs:element>\n";
    }
    o << "</xs:schema>\n";
}

void Substitutions(std::ostream& o, int n) {
    o << kHead;
    for (int i = 0; i < n; ++i) {
        o << "<xs:element name=\"E" << i << "\" type=\"xs:string\"";
        if (i > 0) o << " substitutionGroup=\"b:E" << i - 1 << "\"";
        o << "/>\n";
    }
    o << "</xs:schema>\n";
}

void AttrsXsd(std::ostream& o, int n) {
    o << kHead << "<xs:element name=\"E\"><xs:complexType>";
    for (int i = 0; i < n; ++i) o << "<xs:attribute name=\"attr" << i << "\" type=\"xs:string\"/>\n";
    o << "</xs:complexType></xs:element>\n</xs:schema>\n";
}

void AttrsDtd(std::ostream& o, int n) {
    o << "<!ELEMENT E EMPTY>\n<!ATTLIST E\n";
    for (int i = 0; i < n; ++i) o << "  attr" << i << " CDATA #IMPLIED\n";
    o << ">\n";
}

void NestedDtd(std::ostream& o, int n) {
    o << "<!ELEMENT a (#PCDATA)>\n<!ELEMENT b (#PCDATA)>\n<!ELEMENT E ";
    for (int i = 0; i < n; ++i) o << "(a,";
    o << "b";
    for (int i = 0; i < n; ++i) o << ")";
    o << ">\n";
}

struct Shape {
    std::string name;
    std::string ext;  // ".xsd" or ".dtd"
    void (*write)(std::ostream&, int);
};

std::vector<Shape> Shapes() {
    return {
        {"flat", ".xsd", Flat},
        {"long", ".xsd", FlatLong},
        {"ext50", ".xsd", [](std::ostream& o, int n) { Extensions(o, n, 50); }},
        {"chain", ".xsd", [](std::ostream& o, int n) { Extensions(o, n / 10, n); }},
        {"groups", ".xsd", [](std::ostream& o, int n) { Groups(o, n, 50); }},
        {"gchain", ".xsd", [](std::ostream& o, int n) { Groups(o, n / 4, std::max(1, n / 4)); }},
        {"subst", ".xsd", Substitutions},
        {"attrs", ".xsd", AttrsXsd},
        {"attrs", ".dtd", AttrsDtd},
        {"dtdnest", ".dtd", [](std::ostream& o, int n) { NestedDtd(o, n / 20); }},
    };
}

bool SameFile(const fs::path& a, const fs::path& b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    std::stringstream sa, sb;
    sa << fa.rdbuf();
    sb << fb.rdbuf();
    return sa.str() == sb.str();
}

std::string Cell(const Run& r) {
    char buf[64];
    if (r.timedOut) return "timeout";
    if (!r.ok) return "failed";
    std::snprintf(buf, sizeof buf, "%.2f", r.seconds);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    std::string base;
    std::string tool = BV_MODEL_DUMP;
    int timeout = 240;
    std::string only;
    std::string lang = "cpp";
    std::vector<int> sizes;
    std::vector<fs::path> files;
    bool libxml2 = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--base" && i + 1 < argc) base = argv[++i];
        else if (a == "--tool" && i + 1 < argc) tool = argv[++i];
        else if (a == "--timeout" && i + 1 < argc) timeout = std::atoi(argv[++i]);
        else if (a == "--shapes" && i + 1 < argc) only = "," + std::string(argv[++i]) + ",";
        else if (a == "--file" && i + 1 < argc) files.push_back(fs::absolute(argv[++i]));
        else if (a == "--libxml2") libxml2 = true;
        else if (a == "--lang" && i + 1 < argc) lang = argv[++i];
        else sizes.push_back(std::atoi(a.c_str()));
    }
    if (sizes.empty() && files.empty()) sizes = {1000, 8000};
    const fs::path dir = fs::temp_directory_path() / ("bv_schema_road_bench_" + std::to_string(getpid()));
    fs::create_directories(dir);

    std::printf("--lang %s: times in s to each stop point (the stage's own time is the difference), peak in MB\n",
                lang.c_str());
    std::printf("%-12s %6s %7s | %-5s %8s %8s %8s %8s %7s |%s\n", "shape", "N", "KB", "build", "read", "compact",
                "naming", "whole", "peakMB", base.empty() ? "" : " dump");
    struct Input {
        std::string label;
        int n;
        fs::path file;
    };
    std::vector<Input> inputs;
    for (const auto& shape : Shapes()) {
        if (!only.empty() && only.find("," + shape.name + ",") == std::string::npos) continue;
        for (int n : sizes) {
            const fs::path file = dir / (shape.name + "_" + std::to_string(n) + shape.ext);
            std::ofstream out(file);
            shape.write(out, n);
            inputs.push_back({shape.name + shape.ext, n, file});
        }
    }
    for (const auto& f : files) inputs.push_back({f.filename().string(), 0, f});
    const fs::path emptyInstance = dir / "instance.xml";
    std::ofstream(emptyInstance) << "<instance/>\n";

    for (const auto& [label, n, file] : inputs) {
        {
            const bool dtd = file.extension() == ".dtd";
            const auto kb = fs::file_size(file) / 1024;
            const std::vector<std::string> stops = dtd ? std::vector<std::string>{"fold", "compaction", "naming", ""}
                                                       : std::vector<std::string>{"pass2", "compaction", "naming", ""};
            fs::path dumps[2];
            bool whole[2] = {false, false};
            std::vector<std::string> tools{tool};
            if (!base.empty()) tools.push_back(base);
            for (std::size_t t = 0; t < tools.size(); ++t) {
                std::vector<Run> runs;
                long peak = 0;
                bool skip = false;
                for (const auto& stop : stops) {
                    if (skip) {
                        Run r;
                        r.timedOut = true;
                        runs.push_back(r);
                        continue;
                    }
                    std::vector<std::string> args{"--lang", lang};
                    if (dtd) args.insert(args.end(), {"--type", "dtd"});
                    if (!stop.empty()) args.insert(args.end(), {"--stop-after", stop});
                    args.push_back(file.string());
                    const fs::path out = dir / ("dump_" + std::to_string(t) + (stop.empty() ? "whole" : stop));
                    const Run r = RunTool(tools[t], args, out, timeout);
                    if (r.timedOut) skip = true;  // the later stops would take longer still
                    peak = std::max(peak, r.peakKb);
                    runs.push_back(r);
                    if (stop.empty()) {
                        dumps[t] = out;
                        whole[t] = r.ok;
                    }
                }
                std::printf("%-12s %6d %7ju | %-5s %8s %8s %8s %8s %7.0f |", label.c_str(), n,
                            static_cast<uintmax_t>(kb), t == 0 ? "this" : "base", Cell(runs[0]).c_str(),
                            Cell(runs[1]).c_str(), Cell(runs[2]).c_str(), Cell(runs[3]).c_str(), peak / 1024.0);
                if (t == 1) std::printf(" %s", whole[0] && whole[1] ? (SameFile(dumps[0], dumps[1]) ? "same" : "DIFFERENT") : "-");
                std::printf("\n");
                std::fflush(stdout);
            }
            if (libxml2 && !dtd) {
                const Run r = RunTool("/usr/bin/xmllint", {"--noout", "--schema", file.string(), emptyInstance.string()},
                                      "/dev/null", timeout, {0, 3});
                std::printf("%-12s %6d %7ju | %-5s %8s %8s %8s %8s %7.0f |\n", label.c_str(), n,
                            static_cast<uintmax_t>(kb), "xmllint", "", "", "", Cell(r).c_str(), r.peakKb / 1024.0);
                std::fflush(stdout);
            }
        }
    }
    fs::remove_all(dir);
    return 0;
}
