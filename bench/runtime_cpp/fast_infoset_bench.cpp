// Fast Infoset beside XML text, on the same documents: the generated 1 MB and 50 MB
// documents (markup-dense and text-heavy) and, when installed, the Vulkan registry and the
// freedesktop.org MIME database. Reads load each document through
// CXmlDocument::LoadXmlStream as Fast Infoset and as UTF-8 text; writes replay the tree
// into each writer and report the Fast Infoset size as a fraction of the text size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/runtime_cpp/xml_fixtures.h"
#include "bvxmllib5/fast_infoset_writer.h"
#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_text_writer.h"
#include "runtime/cpp/xmlio/tree_replay.h"

namespace {

using namespace BvXmlLib5;

struct Subject {
    std::string name;
    std::string text;         // the document as UTF-8 text
    std::string fastInfoset;  // the same tree as Fast Infoset
    std::unique_ptr<CXmlDocument> tree;
};

std::string Octets(const CBinaryData& data) {
    return std::string(reinterpret_cast<const char*>(data.GetData()), data.GetLength());
}

std::string WriteFastInfoset(const CXmlElement* root) {
    CFastInfosetWriter w;
    w.WriteStartDocument(FInfoDecl_None);
    ReplayTree(root, w);
    w.WriteEndDocument();
    return Octets(w.GetXmlBinary());
}

std::size_t WriteText(const CXmlElement* root) {
    CXmlTextWriter w;
    w.SetFormat(false);  // the tree keeps the document's own white space
    w.WriteStartDocument(XmlEncoding_UTF8);
    ReplayTree(root, w);
    w.WriteEndDocument();
    return w.GetXmlBinary(XmlEncoding_UTF8).GetLength();
}

std::vector<Subject>& Subjects() {
    static std::vector<Subject> subjects = [] {
        std::vector<Subject> s;
        for (int mb : {1, 50})
            for (bench_xml::Shape shape : {bench_xml::kDense, bench_xml::kText})
                s.push_back(Subject{std::string(shape == bench_xml::kDense ? "dense_" : "text_") + std::to_string(mb) + "MB",
                                    bench_xml::Generate(shape, static_cast<std::size_t>(mb) << 20), {}, nullptr});
        for (const char* path : {"/usr/share/vulkan/registry/vk.xml", "/usr/share/mime/packages/freedesktop.org.xml"}) {
            std::ifstream in(path, std::ios::binary);
            if (!in) continue;
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string p = path;
            s.push_back(Subject{p.substr(p.rfind('/') + 1), std::move(text), {}, nullptr});
        }
        for (Subject& subject : s) {
            subject.tree = std::make_unique<CXmlDocument>();
            subject.tree->LoadXmlStream(reinterpret_cast<const unsigned char*>(subject.text.data()), subject.text.size());
            subject.fastInfoset = WriteFastInfoset(subject.tree->GetDocumentElement());
        }
        return s;
    }();
    return subjects;
}

void Load(const std::string& bytes) {
    CXmlDocument d;
    d.LoadXmlStream(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    benchmark::DoNotOptimize(d.GetDocumentElement());
}

void BM_LoadText(benchmark::State& state, std::size_t i) {
    const Subject& s = Subjects()[i];
    for (auto _ : state) Load(s.text);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.text.size()));
}

// Bytes processed are those of the text, so that the two rates compare directly.
void BM_LoadFastInfoset(benchmark::State& state, std::size_t i) {
    const Subject& s = Subjects()[i];
    for (auto _ : state) Load(s.fastInfoset);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.text.size()));
}

void BM_WriteText(benchmark::State& state, std::size_t i) {
    const Subject& s = Subjects()[i];
    std::size_t size = 0;
    for (auto _ : state) size = WriteText(s.tree->GetDocumentElement());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.text.size()));
    state.counters["text_MB"] = static_cast<double>(size) / (1 << 20);
}

void BM_WriteFastInfoset(benchmark::State& state, std::size_t i) {
    const Subject& s = Subjects()[i];
    std::size_t size = 0;
    for (auto _ : state) size = WriteFastInfoset(s.tree->GetDocumentElement()).size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.text.size()));
    state.counters["fi_MB"] = static_cast<double>(size) / (1 << 20);
    state.counters["fi_per_text"] = static_cast<double>(size) / static_cast<double>(WriteText(s.tree->GetDocumentElement()));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (std::size_t i = 0; i < Subjects().size(); ++i) {
        const std::string& name = Subjects()[i].name;
        benchmark::RegisterBenchmark(("LoadText/" + name).c_str(), BM_LoadText, i)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LoadFastInfoset/" + name).c_str(), BM_LoadFastInfoset, i)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("WriteText/" + name).c_str(), BM_WriteText, i)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("WriteFastInfoset/" + name).c_str(), BM_WriteFastInfoset, i)->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
