// Loads generated 50 MB documents (a wide one: many small records; a deep one: long chains
// of nested elements) with our DOM and with libxml2's xmlReadFile, and prints MB/s and the
// peak memory each needs, side by side. Every measurement runs in a child process of its
// own, so that the peak is that load's alone.
//
//   bv_xml_load_bench [MB] [runs]    (defaults: 50 MB, best of 3)
#include <libxml/parser.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

// Runs `load` in a child; answers its time and the growth of its peak resident memory.
template <class F>
Result InChild(F load) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        long base = CurrentRssKb();
        auto t0 = std::chrono::steady_clock::now();
        bool ok = load();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        Result r{s, ru.ru_maxrss - base, ok};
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

Result Best(int runs, auto load) {
    Result best;
    for (int i = 0; i < runs; ++i) {
        Result r = InChild(load);
        if (!r.ok) return r;
        if (!best.ok || r.seconds < best.seconds) best.seconds = r.seconds;
        if (r.peakKb > best.peakKb) best.peakKb = r.peakKb;
        best.ok = true;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t mb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
    int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    auto dir = std::filesystem::temp_directory_path() / ("bv_xml_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    struct Variant {
        const char* name;
        void (*write)(const std::string&, std::size_t);
    };
    std::printf("%-6s %8s | %12s %12s | %12s %12s\n", "doc", "MB", "bv_xml MB/s", "bv_xml MB", "libxml2 MB/s", "libxml2 MB");
    for (const Variant v : {Variant{"wide", &WriteWide}, Variant{"deep", &WriteDeep}}) {
        std::string path = (dir / (std::string(v.name) + ".xml")).string();
        v.write(path, mb * 1024 * 1024);
        double size = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
        Result ours = Best(runs, [&] {
            auto d = bv::xml::Document::Create();
            d->setPreserveWhiteSpace(true);  // libxml2 keeps whitespace text too
            d->setValidateOnParse(false);
            bool ok = d->load(path);
            if (!ok) std::fprintf(stderr, "bv_xml: %s\n", d->parseError().reason.c_str());
            d.detach();  // left to the exit, as libxml2's document is
            return ok;
        });
        Result theirs = Best(runs, [&] {
            xmlDocPtr d = xmlReadFile(path.c_str(), nullptr, XML_PARSE_HUGE | XML_PARSE_NONET);
            return d != nullptr;
        });
        std::printf("%-6s %8.1f | %12.1f %12.1f | %12.1f %12.1f\n", v.name, size,
                    ours.ok ? size / ours.seconds : 0.0, ours.peakKb / 1024.0,
                    theirs.ok ? size / theirs.seconds : 0.0, theirs.peakKb / 1024.0);
        std::filesystem::remove(path);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
