// bv_xsd_load_bench [TYPES...] [--dir DIR] [--runs N] [--max-mib M]: for each size (default
// 1000, 5000 and 20000 complex types) writes a schema set split over ten included files, then
// loads it with our schema cache and with libxml2's schema parser alone. With --chain, the
// sizes (default 300, 1200 and 3000) are links of one derivation chain instead, each child
// capped at 8 GiB unless --max-mib says otherwise (the cache itself refuses chains whose
// check would take libxml2 more than about 2 GB, past about 810 links). Each load runs in a
// child process of its own, so that its peak memory is its own; the best of N runs
// (default 3) is reported, and how the time grows from the smallest size.
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/xsd/schema_builder.h"
#include "platform/xsd/schema_cache.h"
#include "platform/xsd/schema_check.h"
#include "platform/xsd/schema_documents.h"
#include "platform/xsd/som_dump.h"

namespace {

constexpr int kFiles = 10;
const char* kNs = "urn:bench";

void WritePart(const std::string& path, int first, int count, int total) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\"?>\n"
           "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:b=\"urn:bench\"\n"
           "           targetNamespace=\"urn:bench\" elementFormDefault=\"qualified\">\n";
    for (int i = first; i < first + count; ++i) {
        std::string n = std::to_string(i);
        out << "  <xs:attributeGroup name=\"G" << n << "\">\n"
            << "    <xs:attribute name=\"g" << n << "\" type=\"xs:string\"/>\n  </xs:attributeGroup>\n";
        out << "  <xs:simpleType name=\"S" << n << "\">\n    <xs:restriction base=\"xs:string\">\n"
            << "      <xs:maxLength value=\"" << (10 + i % 50) << "\"/>\n"
            << "      <xs:enumeration value=\"a" << n << "\"/><xs:enumeration value=\"b" << n << "\"/>\n"
            << "    </xs:restriction>\n  </xs:simpleType>\n";
        bool extend = i % 10 == 9;
        out << "  <xs:complexType name=\"T" << n << "\">\n";
        if (extend) out << "    <xs:complexContent>\n      <xs:extension base=\"b:T" << (i - 1) << "\">\n";
        out << "    <xs:sequence>\n"
            << "      <xs:element name=\"id" << n << "\" type=\"xs:int\"/>\n"
            << "      <xs:element name=\"name" << n << "\" type=\"b:S" << n << "\" minOccurs=\"0\"/>\n"
            << "      <xs:choice>\n"
            << "        <xs:element name=\"ref" << n << "\" type=\"b:T" << ((i * 7 + 3) % total) << "\"/>\n"
            << "        <xs:element name=\"text" << n << "\" type=\"xs:string\" maxOccurs=\"unbounded\"/>\n"
            << "      </xs:choice>\n"
            << "      <xs:element name=\"local" << n << "\" minOccurs=\"0\">\n"
            << "        <xs:complexType><xs:sequence><xs:element name=\"v\" type=\"xs:decimal\"/></xs:sequence>"
            << "<xs:attribute name=\"u\" type=\"xs:string\"/></xs:complexType>\n"
            << "      </xs:element>\n"
            << "    </xs:sequence>\n"
            << "    <xs:attribute name=\"a" << n << "\" type=\"xs:string\" use=\"required\"/>\n"
            << "    <xs:attributeGroup ref=\"b:G" << n << "\"/>\n";
        if (extend) out << "      </xs:extension>\n    </xs:complexContent>\n";
        out << "  </xs:complexType>\n";
        if (i % 5 == 0) out << "  <xs:element name=\"e" << n << "\" type=\"b:T" << n << "\"/>\n";
    }
    out << "</xs:schema>\n";
}

std::string WriteSchemaSet(const std::string& dir, int types) {
    std::filesystem::create_directories(dir);
    std::string main = dir + "/bench.xsd";
    std::ofstream out(main);
    out << "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
           "targetNamespace=\"urn:bench\">\n";
    int per = (types + kFiles - 1) / kFiles;
    for (int f = 0; f < kFiles; ++f) {
        int first = f * per;
        int count = std::min(per, types - first);
        if (count <= 0) break;
        std::string part = "part" + std::to_string(f) + ".xsd";
        WritePart(dir + "/" + part, first, count, types);
        out << "  <xs:include schemaLocation=\"" << part << "\"/>\n";
    }
    out << "</xs:schema>\n";
    return main;
}

// A chain of LINKS complex types: T0 with one element and one attribute, each next one
// extending the one before with one element and one attribute of its own.
std::string WriteChain(const std::string& dir, int links) {
    std::filesystem::create_directories(dir);
    std::string path = dir + "/chain.xsd";
    std::ofstream out(path);
    out << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:bench\" "
           "xmlns=\"urn:bench\" elementFormDefault=\"qualified\">\n"
           "<xs:complexType name=\"T0\"><xs:sequence><xs:element name=\"e0\" type=\"xs:string\"/></xs:sequence>"
           "<xs:attribute name=\"a0\" type=\"xs:string\"/></xs:complexType>\n";
    for (int i = 1; i < links; ++i)
        out << "<xs:complexType name=\"T" << i << "\"><xs:complexContent><xs:extension base=\"T" << (i - 1)
            << "\"><xs:sequence><xs:element name=\"e" << i << "\" type=\"xs:string\"/></xs:sequence>"
            << "<xs:attribute name=\"a" << i << "\" type=\"xs:string\"/></xs:extension></xs:complexContent>"
            << "</xs:complexType>\n";
    out << "<xs:element name=\"root\" type=\"T" << (links - 1) << "\"/></xs:schema>\n";
    return path;
}

// Every type's content model walked to its elements and every attribute listed, through
// the object model, as a reader generating code from it would.
void WalkModel(const bv::xsd::Schema& schema) {
    auto types = schema.types();
    size_t seen = 0;
    for (int32_t i = 0; i < types->length(); ++i) {
        auto t = types->item(i);
        if (t->itemType() != bv::xsd::SOMITEM_COMPLEXTYPE) continue;
        auto& ct = static_cast<bv::xsd::SchemaComplexType&>(*t);
        seen += static_cast<size_t>(ct.attributes()->length());
        std::vector<bv::com::Ptr<bv::xsd::SchemaParticle>> todo{ct.contentModel()};
        while (!todo.empty()) {
            auto p = todo.back();
            todo.pop_back();
            ++seen;
            if (p->itemType() != bv::xsd::SOMITEM_SEQUENCE && p->itemType() != bv::xsd::SOMITEM_CHOICE &&
                p->itemType() != bv::xsd::SOMITEM_ALL)
                continue;
            auto parts = static_cast<bv::xsd::SchemaModelGroup&>(*p).particles();
            for (int32_t k = 0; k < parts->length(); ++k)
                todo.push_back(bv::com::Ptr<bv::xsd::SchemaParticle>(
                    static_cast<bv::xsd::SchemaParticle*>(parts->item(k).get())));
        }
    }
    if (seen == 0) std::abort();
}

void ChainLoad(const std::string& file, bool walk, bool dump) {
    auto cache = bv::com::MakePtr<bv::xsd::XMLSchemaCache>();
    cache->add(kNs, bv::com::Variant(file));
    auto schema = cache->getSchema(kNs);
    if (walk) WalkModel(*schema);
    if (dump && bv::xsd::DumpSchema(*schema).empty()) std::abort();
}

void ChainBuildOnly(const std::string& file) {
    bv::xsd::SchemaDocuments docs({bv::xsd::SchemaRoot{kNs, file}});
    if (!bv::xsd::BuildSchemaSet(docs)) std::abort();
}

void OursLoad(const std::string& file) {
    auto cache = bv::com::MakePtr<bv::xsd::XMLSchemaCache>();
    cache->add(kNs, bv::com::Variant(file));
    if (cache->getSchema(kNs)->types()->length() == 0) std::abort();
}

// The two halves of our load on their own.
void OursBuildOnly(const std::string& file) {
    bv::xsd::SchemaDocuments docs({bv::xsd::SchemaRoot{kNs, file}});
    if (!bv::xsd::BuildSchemaSet(docs)) std::abort();
}

// The check as the cache runs it (our DOM read of the documents first, as it needs them).
void OursCheckOnly(const std::string& file) {
    bv::xsd::SchemaDocuments docs({bv::xsd::SchemaRoot{kNs, file}});
    bv::xsd::CheckSchemaSet(docs);
}

void Quiet(void*, const char*, ...) {}

void LibxmlLoad(const std::string& file) {
    xmlSetGenericErrorFunc(nullptr, Quiet);  // a failed load is reported as such, not message by message
    xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(file.c_str());
    xmlSchemaPtr s = p ? xmlSchemaParse(p) : nullptr;
    if (!s) std::exit(1);
    xmlSchemaFree(s);
    xmlSchemaFreeParserCtxt(p);
}

struct Result {
    double seconds;  // negative when the load failed (e.g. past the memory cap)
    long peakKiB;
};

// The address-space cap of each child (0: none), so that a load whose memory runs away
// fails on its own instead of exhausting a machine shared with others.
rlim_t memoryCap = 0;

void Report(const char* what, const Result& r) {
    if (r.seconds < 0) std::printf("%-34s    failed  peak %8ld KiB (refused, or the memory cap reached)\n", what, r.peakKiB);
    else std::printf("%-34s %9.1f ms  peak %8ld KiB\n", what, r.seconds * 1e3, r.peakKiB);
}

// One load in a child; its time comes back through a pipe, its peak memory from wait4.
Result RunChild(const std::function<void()>& load) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (memoryCap) {
            rlimit lim{memoryCap, memoryCap};
            setrlimit(RLIMIT_AS, &lim);
        }
        auto t0 = std::chrono::steady_clock::now();
        load();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (write(fds[1], &s, sizeof s) != sizeof s) _exit(2);
        _exit(0);
    }
    close(fds[1]);
    double s = -1;
    if (read(fds[0], &s, sizeof s) != sizeof s) s = -1;
    close(fds[0]);
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || s < 0) return {-1, ru.ru_maxrss};
    return {s, ru.ru_maxrss};
}

Result Best(const std::function<void()>& load, int runs) {
    Result best{1e9, 0};
    for (int i = 0; i < runs; ++i) {
        Result r = RunChild(load);
        if (r.seconds < 0) return r;
        if (r.seconds < best.seconds) best.seconds = r.seconds;
        if (r.peakKiB > best.peakKiB) best.peakKiB = r.peakKiB;
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress as it goes; children never flush it
    std::vector<int> sizes;
    std::string dir = (std::filesystem::temp_directory_path() / "bv_xsd_bench").string();
    int runs = 3;
    bool chain = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--chain") chain = true;
        else if (a == "--max-mib" && i + 1 < argc) memoryCap = static_cast<rlim_t>(std::atol(argv[++i])) << 20;
        else if (a == "--dir" && i + 1 < argc) dir = argv[++i];
        else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else sizes.push_back(std::atoi(argv[i]));
    }
    if (chain) {
        if (sizes.empty()) sizes = {300, 1200, 3000};
        if (!memoryCap) memoryCap = rlim_t{8} << 30;  // libxml2 alone needs about 100 GB for 3,000 links
        for (int links : sizes) {
            std::string file = WriteChain(dir + "/chain" + std::to_string(links), links);
            std::printf("derivation chain: %d complex types, each extending the one before (%s)\n", links, file.c_str());
            Result b = Best([&] { ChainBuildOnly(file); }, runs);
            Result x = Best([&] { LibxmlLoad(file); }, runs);
            Result o = Best([&] { ChainLoad(file, false, false); }, runs);
            Result w = Best([&] { ChainLoad(file, true, false); }, runs);
            Report("DOM read + build", b);
            Report("XMLSchemaCache.add (check + build)", o);
            Report("add + walk of every type", w);
            Report("libxml2 xmlSchemaParse alone", x);
        }
        return 0;
    }
    if (sizes.empty()) sizes = {1000, 5000, 20000};
    double firstTime = 0;
    int firstSize = 0;
    for (int types : sizes) {
        std::string file = WriteSchemaSet(dir + "/" + std::to_string(types), types);
        std::printf("schema set: %d complex types in %d included files (%s)\n", types, kFiles, file.c_str());
        Result x = Best([&] { LibxmlLoad(file); }, runs);
        Result o = Best([&] { OursLoad(file); }, runs);
        Result c = Best([&] { OursCheckOnly(file); }, runs);
        Result b = Best([&] { OursBuildOnly(file); }, runs);
        Report("libxml2 xmlSchemaParse alone", x);
        Report("XMLSchemaCache.add (check + build)", o);
        Report("  of which: DOM read + check", c);
        Report("  of which: DOM read + build", b);
        if (x.seconds < 0 || o.seconds < 0 || c.seconds < 0 || b.seconds < 0) return 1;
        if (!firstSize) {
            firstSize = types;
            firstTime = o.seconds;
        } else {
            std::printf("growth from %d types: %.1fx the types in %.1fx the time (goal: under 1.5x the factor)\n",
                        firstSize, static_cast<double>(types) / firstSize, o.seconds / firstTime);
        }
    }
    return 0;
}
