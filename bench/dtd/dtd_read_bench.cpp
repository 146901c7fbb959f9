// Reads a DTD with our reader and with libxml2's xmlParseDTD; prints time, peak memory and
// the bytes of the files read. Every measurement runs in a child process of its own, so
// that the peak is that read's alone.
//
//   bv_dtd_read_bench [dtd] [runs]    (defaults: DocBook 4.5, best of 5)
#include <libxml/parser.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "parser/dtd/dtd_exception.h"
#include "parser/dtd/dtd_parser.h"

namespace {

// Parses the DTD once in the driver to get its element count and the size of its files, then
// measures both readers in forked children and prints a row for each. Best repeats InChild, which
// sends a Result back through a pipe; CurrentRssKb gives the level the child's peak is counted
// from. The driver's own parse has to come first, because later runs of our reader are checked
// against its element count.
long CurrentRssKb() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, rss = 0;
    if (f) {
        // The second field is the resident size in pages; the first is read just to get past it.
        if (std::fscanf(f, "%ld %ld", &pages, &rss) != 2) rss = 0;
        std::fclose(f);
    }
    // With pages of 4096 bytes, 500 pages give 2000 KB. An unreadable file gives 0.
    return rss * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Result {
    double seconds = 0;
    long peakKb = 0;
    bool ok = false;
};

template <class F>
Result InChild(F work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // Taken in the child, which starts with the pages inherited from the driver; subtracting
        // them leaves the growth caused by the work.
        long base = CurrentRssKb();
        auto t0 = std::chrono::steady_clock::now();
        bool ok = work();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        rusage ru{};
        getrusage(RUSAGE_SELF, &ru);
        Result r{s, ru.ru_maxrss - base, ok};
        if (write(fds[1], &r, sizeof r) != sizeof r) _exit(1);
        // Unlike exit, _exit does not flush the stdio buffers copied from the driver, which would
        // print pending output twice.
        _exit(0);
    }
    // While the parent held this end open, a child that died without writing would leave the read
    // below waiting forever instead of at end of file.
    close(fds[1]);
    Result r;
    if (read(fds[0], &r, sizeof r) != sizeof r) r.ok = false;
    close(fds[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    return r;
}

// Takes the lowest time and the highest peak, which may come from different runs: 12 ms with 9000
// KB and 10 ms with 8800 KB give 10 ms and 9000 KB. The first failed run ends the series and is
// returned as it is; with no runs at all, ok stays false.
Result Best(int runs, auto work) {
    Result best;
    for (int i = 0; i < runs; ++i) {
        Result r = InChild(work);
        if (!r.ok) return r;
        if (!best.ok || r.seconds < best.seconds) best.seconds = r.seconds;
        if (r.peakKb > best.peakKb) best.peakKb = r.peakKb;
        best.ok = true;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : "/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd";
    int runs = argc > 2 ? std::atoi(argv[2]) : 5;

    // The files read: the main DTD and every external parameter entity that resolves.
    std::uintmax_t bytes = 0;
    std::size_t elements = 0;
    try {
        bv::dtd::CParser parser;
        parser.ParseFile(path, nullptr);
        elements = parser.Elements().size();
        std::set<std::string> files{path};
        for (const auto& [name, entity] : parser.Entities())
            if (entity->parameter) {
                // Several entities can name the same file; canonical paths in a set count it once.
                std::string p = entity->ExternalPath();
                if (!p.empty()) files.insert(std::filesystem::canonical(p).string());
            }
        for (const std::string& f : files) bytes += std::filesystem::file_size(f);
    } catch (const bv::dtd::CDTDParserException& e) {
        std::fprintf(stderr, "%s\n", e.Description().c_str());
        return 1;
    } catch (const bv::dtd::CDTDException& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    }

    Result ours = Best(runs, [&] {
        bv::dtd::CParser parser;
        try {
            parser.ParseFile(path, nullptr);
        } catch (const bv::dtd::CDTDException&) {
            return false;
        }
        // A parse that ends without an exception but finds another number of elements counts as
        // failed.
        return parser.Elements().size() == elements;
    });
    Result theirs = Best(runs, [&] {
        // The path is passed as the system identifier. The DTD is not freed here; its memory goes
        // with the child.
        xmlDtdPtr dtd = xmlParseDTD(nullptr, reinterpret_cast<const xmlChar*>(path.c_str()));
        return dtd != nullptr;
    });
    double kb = static_cast<double>(bytes) / 1024.0;
    std::printf("%s: %zu elements, %.0f KB in the files read\n", path.c_str(), elements, kb);
    std::printf("%-8s %10s %12s %14s\n", "reader", "ms", "peak KB", "peak / bytes");
    for (auto [name, r] : {std::pair{"BVDTD", ours}, std::pair{"libxml2", theirs}}) {
        if (!r.ok) {
            std::printf("%-8s failed\n", name);
            continue;
        }
        std::printf("%-8s %10.2f %12ld %14.1f\n", name, r.seconds * 1000.0, r.peakKb,
                    static_cast<double>(r.peakKb) / kb);
    }
    if (ours.ok && theirs.ok) std::printf("time ratio BVDTD / libxml2: %.2f\n", ours.seconds / theirs.seconds);
    return 0;
}
