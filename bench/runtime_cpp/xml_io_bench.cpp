// Reading and writing of generated documents (1 MB and 50 MB; markup-dense and text-heavy):
// the reading tree (CXmlDocument::LoadXmlStream) beside expat alone with callbacks that do
// nothing and libxml2's DOM reader on the same bytes, and CXmlTextWriter producing the
// same shapes. Reads report the peak memory of one load (measured in a child process, so
// that it is that load's alone) in MB and as a multiple of the document size.
#include <benchmark/benchmark.h>
#include <expat.h>
#include <libxml/parser.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_text_writer.h"
#include "bench/runtime_cpp/xml_fixtures.h"

namespace {
using namespace bench_xml;

using namespace BvXmlLib5;

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    long kb = 0;
    char line[256];
    const std::size_t n = std::strlen(field);
    while (f != nullptr && std::fgets(line, sizeof line, f) != nullptr)
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::strtol(line + n + 1, nullptr, 10);
    if (f != nullptr) std::fclose(f);
    return kb;
}

// The loads whose peak memory is measured, by name.
void LoadOnce(const std::string& kind, const std::string& doc);

// The growth of the peak resident memory of one load of `kind`, measured in a fresh
// process (this program run with --peak-child), so that no memory of earlier runs is
// reused and hides what the load needs.
double PeakMb(const std::string& kind, int shape, int mb) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], 1);
        const std::string s = std::to_string(shape), m = std::to_string(mb);
        execl("/proc/self/exe", "peak", "--peak-child", kind.c_str(), s.c_str(), m.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    char text[64] = {};
    const ssize_t got = read(fds[0], text, sizeof text - 1);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got > 0 ? std::strtod(text, nullptr) : -1;
}

int PeakChild(const std::string& kind, int shape, int mb) {
    const std::string& doc = Document(static_cast<Shape>(shape), static_cast<std::size_t>(mb));
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);  // resets the peak to the current size
        std::fclose(f);
    }
    const long base = StatusKb("VmRSS");
    LoadOnce(kind, doc);
    std::printf("%.2f\n", static_cast<double>(StatusKb("VmHWM") - base) / 1024.0);
    return 0;
}

void RunRead(benchmark::State& state, const std::string& kind) {
    const int shape = static_cast<int>(state.range(0)), mb = static_cast<int>(state.range(1));
    const std::string& doc = Document(static_cast<Shape>(shape), static_cast<std::size_t>(mb));
    for (auto _ : state) LoadOnce(kind, doc);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(doc.size()));
    const double peak = PeakMb(kind, shape, mb);
    state.counters["peak_MB"] = peak;
    state.counters["peak_x_doc"] = peak / (static_cast<double>(doc.size()) / (1024.0 * 1024.0));
}

void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL NoEnd(void*, const XML_Char*) {}
void XMLCALL NoText(void*, const XML_Char*, int) {}

void ExpatBare(const std::string& doc) {
    XML_Parser p = XML_ParserCreateNS(nullptr, '|');
    XML_SetElementHandler(p, NoStart, NoEnd);
    XML_SetCharacterDataHandler(p, NoText);
    if (XML_Parse(p, doc.data(), static_cast<int>(doc.size()), XML_TRUE) != XML_STATUS_OK) std::abort();
    XML_ParserFree(p);
}

void ReadingTree(const std::string& doc) {
    CXmlDocument d;
    d.LoadXmlStream(reinterpret_cast<const unsigned char*>(doc.data()), doc.size());
    benchmark::DoNotOptimize(d.GetDocumentElement());
}

void Libxml2Dom(const std::string& doc) {
    xmlDocPtr d =
        xmlReadMemory(doc.data(), static_cast<int>(doc.size()), nullptr, nullptr, XML_PARSE_HUGE | XML_PARSE_NONET);
    if (d == nullptr) std::abort();
    xmlFreeDoc(d);
}

void LoadOnce(const std::string& kind, const std::string& doc) {
    if (kind == "expat")
        ExpatBare(doc);
    else if (kind == "tree")
        ReadingTree(doc);
    else
        Libxml2Dom(doc);
}

void BM_ExpatBare(benchmark::State& state) { RunRead(state, "expat"); }
void BM_ReadingTree(benchmark::State& state) { RunRead(state, "tree"); }
void BM_Libxml2Dom(benchmark::State& state) { RunRead(state, "libxml2"); }

// The values of the records that the writer writes, made once, so that the benchmark
// times the writer and not the making of its input.
struct Record {
    BvString id, kind, name, value;
};
const std::vector<Record>& Records() {
    static const std::vector<Record> records = [] {
        std::vector<Record> r;
        for (std::size_t i = 0; i < 400000; ++i)
            r.push_back(Record{std::to_string(i), "k" + std::to_string(i % 7), "Item " + std::to_string(i),
                               std::to_string(i * 37 % 100003) + ".25"});
        return r;
    }();
    return records;
}

// Writes the shapes of Generate with the text writer (formatting on) and takes the text.
std::size_t WriteDocument(Shape shape, std::size_t bytes) {
    static const BvString catalog = "catalog", record = "record", name = "name", value = "value", note = "note",
                          book = "book", para = "para", ns = "urn:bench", extra = "urn:extra", none,
                          id = "id", kind = "kind", flag = "flag", yes = "true", unit = "unit", ms = "m&s",
                          noteText = "\xC3\xA9 <n>", n = "n";
    const std::vector<Record>& records = Records();
    CXmlTextWriter w;
    w.WriteStartDocument(XmlEncoding_UTF8);
    std::size_t approx = 0;
    if (shape == kDense) {
        w.SetDefaultNamespace(ns);
        w.AddNamespace("x", extra);
        w.WriteStartElement(catalog, ns);
        for (std::size_t i = 0; approx < bytes; ++i) {
            const Record& r = records[i % records.size()];
            w.WriteStartElement(record, ns);
            w.WriteAttributeNsString(id, none, r.id);
            w.WriteAttributeNsString(kind, none, r.kind);
            w.WriteAttributeNsString(flag, extra, yes);
            w.WriteStartElement(name, ns);
            w.WriteString(r.name);
            w.WriteEndElement();
            w.WriteStartElement(value, ns);
            w.WriteAttributeNsString(unit, none, ms);
            w.WriteString(r.value);
            w.WriteEndElement();
            w.WriteStartElement(note, ns);
            w.WriteString(noteText);
            w.WriteEndElement();
            w.WriteEndElement();
            approx += 150 + 2 * r.id.size();
        }
    } else {
        const BvString sentence =
            "The quick brown fox jumps over the lazy dog while the \xC3\xA9l\xC3\xA8ve reads & writes. ";
        BvString text;
        for (int k = 0; k < 20; ++k) text += sentence;
        w.WriteStartElement(book, none);
        for (std::size_t i = 0; approx < bytes; ++i) {
            w.WriteStartElement(para, none);
            w.WriteAttributeNsString(n, none, records[i % records.size()].id);
            w.WriteString(text);
            w.WriteEndElement();
            approx += text.size() + 40;
        }
    }
    w.WriteEndElement();
    w.WriteEndDocument();
    return w.GetXml().size();
}

void BM_TextWriter(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    const std::size_t bytes = static_cast<std::size_t>(state.range(1)) << 20;
    std::size_t written = 0;
    for (auto _ : state) written = WriteDocument(shape, bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(written));
}

void Shapes(benchmark::internal::Benchmark* b) {
    for (int mb : {1, 50})
        for (int shape : {kDense, kText}) b->Args({shape, mb});
    b->ArgNames({"text_heavy", "MB"})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_ExpatBare)->Apply(Shapes);
BENCHMARK(BM_ReadingTree)->Apply(Shapes);
BENCHMARK(BM_Libxml2Dom)->Apply(Shapes);
BENCHMARK(BM_TextWriter)->Apply(Shapes);

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--peak-child") == 0)
        return PeakChild(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
