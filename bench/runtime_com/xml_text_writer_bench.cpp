// XmlTextWriter over a 10 MB markup-dense document (two attributes and short text per
// element, three namespaces) beside the same text appended by hand to a std::string with
// the same escaping. Counters: the buffer's allocation against the text it holds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/com/values/xml_text_writer.h"

namespace {

// Builds one XML document in two ways, through XmlTextWriter and by appending to a std::string,
// and times each. NsOf and TextOf fix what element i holds, so ByWriter and ByHand must agree byte
// for byte; CheckSame compares them before the writer is timed and aborts the program when they
// differ. A change to the content in one builder therefore needs the same change in the other.
constexpr std::size_t kTargetBytes = 10u << 20;
const char* const kNs[3] = {"urn:example:a", "urn:example:b", "urn:example:c"};

// Element i: its namespace (0 default, 1 registered prefix "b", 2 generated AA on each use).
int NsOf(int i) { return i % 3; }
// Every seventh text holds an ampersand, so that the escaping has work to do: 7 gives "Fish &
// chips 7", 8 gives "item 8".
std::string TextOf(int i) { return i % 7 == 0 ? "Fish & chips " + std::to_string(i) : "item " + std::to_string(i); }

// A line feed stays as it is, but a carriage return becomes a character reference, because an XML
// parser would otherwise turn it into a line feed.
void EscapeText(std::string& out, const std::string& s) {
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\n': out += '\n'; break;
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
}

// Tab and line feed need references here, unlike in element text: attribute value normalization
// would turn them into spaces when the document is read.
void EscapeAttribute(std::string& out, const std::string& s) {
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
}

int Elements() {
    // 10485760 / 70 gives 149796 elements, worked out once and used by both builders.
    static const int n = [] {
        // About 70 bytes an element.
        return static_cast<int>(kTargetBytes / 70);
    }();
    return n;
}

std::string ByWriter(std::size_t* capacity = nullptr) {
    auto w = BvXmlComLib5::XmlTextWriter::Create();
    w->SetFormat(false);
    w->SetEOL(BvXmlComLib5::EOLType_LF);
    // Both namespaces are set before the root element starts, so that their declarations go on the
    // root, where ByHand puts them.
    w->SetDefaultNamespace(kNs[0]);
    w->AddNamespace("b", kNs[1]);
    w->WriteStartElement("root", kNs[0]);
    // Generated code passes strings it holds: make them once, outside the loop.
    static const std::string item = "item", id = "id", kind = "kind", none, quoted = "\"quoted\"", plain = "plain";
    static const std::string ns[3] = {kNs[0], kNs[1], kNs[2]};
    const int n = Elements();
    for (int i = 0; i < n; ++i) {
        w->WriteStartElement(item, ns[NsOf(i)]);
        w->WriteAttributeNsString(id, none, std::to_string(i));
        w->WriteAttributeNsString(kind, ns[1], i % 5 == 0 ? quoted : plain);
        w->WriteString(TextOf(i));
        w->WriteEndElement();
    }
    w->WriteEndElement();
    if (capacity) *capacity = w->BufferCapacity();
    return w->Xml();
}

std::string ByHand() {
    std::string out;
    out += "<root xmlns=\"";
    out += kNs[0];
    out += "\" xmlns:b=\"";
    out += kNs[1];
    out += "\">";
    const int n = Elements();
    for (int i = 0; i < n; ++i) {
        const int ns = NsOf(i);
        const char* qname = ns == 0 ? "item" : ns == 1 ? "b:item" : "AA:item";
        out += '<';
        out += qname;
        // Namespace 2 is not declared on the root, so each such element declares AA for itself:
        // element 2 does, element 3 is back in the default namespace.
        if (ns == 2) {
            out += " xmlns:AA=\"";
            EscapeAttribute(out, kNs[2]);
            out += '"';
        }
        out += " id=\"";
        EscapeAttribute(out, std::to_string(i));
        out += "\" b:kind=\"";
        EscapeAttribute(out, i % 5 == 0 ? "\"quoted\"" : "plain");
        out += "\">";
        EscapeText(out, TextOf(i));
        out += "</";
        out += qname;
        out += '>';
    }
    out += "</root>";
    return out;
}

void CheckSame() {
    // The static keeps this to one comparison, although the library may call the benchmark
    // function several times while it settles the iteration count.
    static const bool same = ByWriter() == ByHand();
    if (!same) {
        std::fprintf(stderr, "writer and hand-built text differ\n");
        std::abort();
    }
}

void BM_XmlTextWriter(benchmark::State& state) {
    CheckSame();
    std::size_t bytes = 0, capacity = 0;
    for (auto _ : state) {
        std::string xml = ByWriter(&capacity);
        bytes = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["text_MB"] = static_cast<double>(bytes) / (1 << 20);
    state.counters["buffer_MB"] = static_cast<double>(capacity) / (1 << 20);
    // The goal: at most 2x the text plus 4 KB.
    state.counters["buffer_over_2x_plus_4K"] = capacity > 2 * bytes + 4096 ? 1 : 0;
}
BENCHMARK(BM_XmlTextWriter)->Unit(benchmark::kMillisecond);

void BM_HandBuiltString(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string xml = ByHand();
        bytes = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_HandBuiltString)->Unit(benchmark::kMillisecond);

}  // namespace
