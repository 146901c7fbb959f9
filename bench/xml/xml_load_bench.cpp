// Loads generated 50 MB documents (a wide one: many small records; a deep one: long chains
// of nested elements) with bare expat (handlers that do nothing), our DOM and libxml2's
// xmlReadFile, and saves them with our DOM; prints MB/s and the peak memory of each, side
// by side. Every measurement runs in a child process of its own, so that the peak is that
// step's alone; the figures are medians.
//
//   bv_xml_load_bench [MB] [runs]    (defaults: 50 MB, median of 5)
#include <expat.h>
#include <libxml/parser.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/xml/dom.h"

namespace {

void WriteWide(const std::string& path, std::size_t bytes) {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog xmlns=\"urn:bench\">\n";
    std::size_t written = 0;
    std::string rec;
    for (std::size_t i = 0; written < bytes; ++i) {
        rec.clear();
        rec += "  <record id=\"";
        rec += std::to_string(i);
        rec += "\" kind=\"k";
        rec += std::to_string(i % 7);
        rec += "\" flag=\"true\">\n    <name>Item number ";
        rec += std::to_string(i);
        rec += "</name>\n    <value unit=\"m&amp;s\">";
        rec += std::to_string(i * 37 % 100003);
        rec += ".25</value>\n    <note>Some text &lt;with&gt; entities and \xC3\xA9 accents</note>\n  </record>\n";
        out << rec;
        written += rec.size();
    }
    out << "</catalog>\n";
}

void WriteDeep(const std::string& path, std::size_t bytes) {
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\"?>\n<root>";
    std::size_t written = 0;
    constexpr int kDepth = 1000;
    std::string chain;
    for (int d = 0; d < kDepth; ++d) {
        chain += "<level n=\"";
        chain += std::to_string(d);
        chain += "\">t";
    }
    for (int d = 0; d < kDepth; ++d) chain += "</level>";
    chain += "\n";
    while (written < bytes) {
        out << chain;
        written += chain.size();
    }
    out << "</root>\n";
}

long CurrentRssKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, rss = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &rss) != 2) rss = 0;
        std::fclose(f);
    }
    return rss * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Result {
    double seconds = 0;
    long peakKb = 0;
    bool ok = false;
};

long PeakKb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// Runs `prepare` (not measured) and then `step` in a child; answers the step's time and the
// growth of the peak resident memory during it.
template <class P, class F>
Result InChild(P prepare, F step) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        bool ok = prepare();
        long base = std::max(PeakKb(), CurrentRssKb());
        auto t0 = std::chrono::steady_clock::now();
        ok = ok && step();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        Result r{s, PeakKb() - base, ok};
        if (write(fds[1], &r, sizeof r) != sizeof r) _exit(1);
        _exit(0);  // the document is left to the exit: freeing it is not part of a load
    }
    close(fds[1]);
    Result r;
    if (read(fds[0], &r, sizeof r) != sizeof r) r.ok = false;
    close(fds[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    return r;
}

// The median time and peak of `runs` runs (the machine is shared: the best run says little).
template <class P, class F>
Result Median(int runs, P prepare, F step) {
    std::vector<double> times;
    std::vector<long> peaks;
    for (int i = 0; i < runs; ++i) {
        Result r = InChild(prepare, step);
        if (!r.ok) return r;
        times.push_back(r.seconds);
        peaks.push_back(r.peakKb);
    }
    std::sort(times.begin(), times.end());
    std::sort(peaks.begin(), peaks.end());
    return Result{times[times.size() / 2], peaks[peaks.size() / 2], true};
}

bool Nothing() { return true; }

// expat over the file in the DOM's chunk size, with handlers that do nothing.
bool BareExpat(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetElementHandler(p, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(p, [](void*, const XML_Char*, int) {});
    bool ok = true;
    for (;;) {
        constexpr int kChunk = 256 * 1024;
        void* buf = XML_GetBuffer(p, kChunk);
        std::size_t n = std::fread(buf, 1, kChunk, f);
        bool last = n < static_cast<std::size_t>(kChunk);
        if (XML_ParseBuffer(p, static_cast<int>(n), last) != XML_STATUS_OK) {
            ok = false;
            break;
        }
        if (last) break;
    }
    XML_ParserFree(p);
    std::fclose(f);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t mb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    auto dir = std::filesystem::temp_directory_path() / ("bv_xml_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    struct Variant {
        const char* name;
        void (*write)(const std::string&, std::size_t);
    };
    std::printf("%-6s %6s | %10s | %10s %8s %6s | %10s %8s | %10s %8s\n", "doc", "MB", "expat MB/s", "bv_xml MB/s",
                "peak MB", "/expat", "libxml2", "peak MB", "save MB/s", "peak MB");
    for (const Variant v : {Variant{"wide", &WriteWide}, Variant{"deep", &WriteDeep}}) {
        std::string path = (dir / (std::string(v.name) + ".xml")).string();
        std::string saved = (dir / (std::string(v.name) + "-saved.xml")).string();
        v.write(path, mb * 1024 * 1024);
        double size = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
        Result expat = Median(runs, Nothing, [&] { return BareExpat(path); });
        bv::xml::Document* doc = nullptr;
        auto load = [&] {
            auto d = bv::xml::Document::Create();
            d->setPreserveWhiteSpace(true);  // libxml2 keeps whitespace text too
            d->setValidateOnParse(false);
            bool ok = d->load(path);
            if (!ok) std::fprintf(stderr, "bv_xml: %s\n", d->parseError().reason.c_str());
            doc = d.detach();  // left to the exit, as libxml2's document is
            return ok;
        };
        Result ours = Median(runs, Nothing, load);
        Result theirs = Median(runs, Nothing, [&] {
            xmlDocPtr d = xmlReadFile(path.c_str(), nullptr, XML_PARSE_HUGE | XML_PARSE_NONET);
            return d != nullptr;
        });
        Result save = Median(runs, load, [&] {
            doc->save(saved);
            return true;
        });
        double savedMb = static_cast<double>(std::filesystem::file_size(saved)) / (1024.0 * 1024.0);
        std::printf("%-6s %6.1f | %10.1f | %10.1f %8.1f %6.2f | %10.1f %8.1f | %10.1f %8.1f\n", v.name, size,
                    expat.ok ? size / expat.seconds : 0.0, ours.ok ? size / ours.seconds : 0.0, ours.peakKb / 1024.0,
                    ours.ok && expat.ok ? ours.seconds / expat.seconds : 0.0, theirs.ok ? size / theirs.seconds : 0.0,
                    theirs.peakKb / 1024.0, save.ok ? savedMb / save.seconds : 0.0, save.peakKb / 1024.0);
        std::filesystem::remove(path);
        std::filesystem::remove(saved);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
