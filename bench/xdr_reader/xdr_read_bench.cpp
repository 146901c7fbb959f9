// Reads generated XDR schemas of N element types (each with a local enumeration, two
// attributes, three child elements and a group beside them) with the XDR schema tree alone
// and through the whole front end (C++ naming included); prints the best of `runs` in ms.
// Each type refers to its parent in a binary tree of the types; local enumerations have
// names of their own; the naming benchmark times namesakes.
// Cost should grow with N, not its square. Beside them: libxml2's parse of the same file
// (xmlReadFile) and the front end's read stage (the model as it is made, before compaction):
// goal, the read stage within 4x libxml2's parse. Then one type whose groups nest D deep
// through the whole front end: goal, time linear in D.
//
//   bv_xdr_read_bench [runs [N...]]    (default 3; N = 1000, 5000, 20000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <libxml/parser.h>

#include "parser/xdr/xdr_schema.h"
#include "parser/xsd/parser.h"
#include "parser/xsd/xdr_global.h"
#include "bench/bench_timing.h"

using namespace bv;

namespace {

using bv::bench::BestMs;

std::string Schema(int n) {
    std::string s = "<?xml version=\"1.0\"?>\n<Schema name=\"Bench\" xmlns=\"urn:bv-test:xdr-schema\" "
                    "xmlns:dt=\"urn:bv-test:xdr-datatypes\">\n"
                    "<AttributeType name=\"id\" dt:type=\"id\" required=\"yes\"/>\n"
                    "<ElementType name=\"leaf\" content=\"textOnly\" dt:type=\"i4\"/>\n";
    for (int i = 0; i < n; ++i) {
        const std::string t = "T" + std::to_string(i);
        // Each type refers to its parent in a binary tree, so a class reaches log N others
        // (a ring, where every class reaches all, makes compaction quadratic by design).
        const std::string next = "T" + std::to_string(i / 2);
        s += "<ElementType name=\"" + t + "\" content=\"eltOnly\" order=\"seq\">"
             "<AttributeType name=\"kind" + std::to_string(i) + "\" dt:type=\"enumeration\" dt:values=\"a b c\"/>"
             "<attribute type=\"id\"/><attribute type=\"kind" + std::to_string(i) + "\" required=\"no\"/>"
             "<element type=\"leaf\"/><element type=\"" + next + "\" minOccurs=\"0\"/>"
             "<group order=\"one\" maxOccurs=\"*\"><element type=\"leaf\"/><element type=\"" + next +
             "\"/></group></ElementType>\n";
    }
    return s + "</Schema>\n";
}

// One type whose groups nest `depth` deep, each beside an element.
std::string Deep(int depth) {
    std::string s = "<?xml version=\"1.0\"?>\n<Schema name=\"Deep\" xmlns=\"urn:bv-test:xdr-schema\" "
                    "xmlns:dt=\"urn:bv-test:xdr-datatypes\">\n<ElementType name=\"x\" content=\"textOnly\"/>\n"
                    "<ElementType name=\"e\" content=\"eltOnly\"><element type=\"x\"/>";
    for (int i = 0; i < depth; ++i) s += "<group order=\"seq\"><element type=\"x\"/>";
    for (int i = 0; i < depth; ++i) s += "</group>";
    return s + "</ElementType>\n</Schema>\n";
}

// The sizes: the arguments after `runs`, or 1000, 5000, 20000.
std::vector<int> NSizes(int argc, char** argv) {
    std::vector<int> out;
    for (int i = 2; i < argc; ++i) out.push_back(std::atoi(argv[i]));
    if (out.empty()) out = {1000, 5000, 20000};
    return out;
}


}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    const auto dir = std::filesystem::temp_directory_path() / "bv_xdr_read_bench";
    std::filesystem::create_directories(dir);
    // The model is let go of after the clock stops: its teardown is not part of the read.
    com::Ptr<schema::ISchema> kept;
    const auto frontEnd = [&](const std::string& path, bool readOnly) {
        auto p = com::MakePtr<parser::Parser>();
        kept = p->ParseXDR(path, "Bench", "", schema::LanguageType_CPP, "", false, nullptr,
                           schema::ColMappingType_Original, parser::XdrReadOptions{readOnly});
    };
    const auto timed = [&](const std::string& path, bool readOnly) {
        double best = 1e300;
        for (int r = 0; r < runs; ++r) {
            best = std::min(best, BestMs(1, [&] { frontEnd(path, readOnly); }));
            kept = nullptr;
        }
        return best;
    };
    std::printf("%8s %10s %12s %12s %12s %9s %14s\n", "types", "bytes", "libxml2 ms", "tree ms", "read ms",
                "read/lx2", "front end ms");
    for (int n : NSizes(argc, argv)) {
        const std::string path = (dir / ("s" + std::to_string(n) + ".xdr")).string();
        const std::string text = Schema(n);
        std::ofstream(path, std::ios::binary) << text;
        const double libxml2 = BestMs(runs, [&] { xmlFreeDoc(xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET)); });
        const double tree = BestMs(runs, [&] { com::MakePtr<xdr::XdrSchema>()->ParseSchema(path, true); });
        const double read = timed(path, true);
        const double front = timed(path, false);
        std::printf("%8d %10zu %12.1f %12.1f %12.1f %9.2f %14.1f\n", n, text.size(), libxml2, tree, read,
                    read / libxml2, front);
    }
    std::printf("\n%8s %10s %14s %14s\n", "depth", "bytes", "front end ms", "ms / level");
    for (int depth : {250, 500, 1000}) {
        const std::string path = (dir / ("deep" + std::to_string(depth) + ".xdr")).string();
        const std::string text = Deep(depth);
        std::ofstream(path, std::ios::binary) << text;
        const double ms = BestMs(1, [&] { frontEnd(path, false); });
        kept = nullptr;
        std::printf("%8d %10zu %14.1f %14.3f\n", depth, text.size(), ms, ms / depth);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
