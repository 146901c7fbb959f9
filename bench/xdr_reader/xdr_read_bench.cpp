// Reads generated XDR schemas of N element types (each with a local enumeration, two
// attributes, three child elements and a group beside them) with the XDR schema tree alone
// and through the whole front end (C++ naming included); prints the best of `runs` in ms.
// Each type refers to its parent in a binary tree of the types; local enumerations have
// names of their own; the naming benchmark times namesakes.
// Cost should grow with N, not its square.
//
//   bv_xdr_read_bench [runs [N...]]    (default 3; N = 1000, 5000, 20000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "parser/xdr/xdr_schema.h"
#include "parser/xsd/parser.h"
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
    std::printf("%8s %10s %12s %14s\n", "types", "bytes", "tree ms", "front end ms");
    for (int n : NSizes(argc, argv)) {
        const std::string path = (dir / ("s" + std::to_string(n) + ".xdr")).string();
        const std::string text = Schema(n);
        std::ofstream(path, std::ios::binary) << text;
        const double tree = BestMs(runs, [&] { com::MakePtr<xdr::XdrSchema>()->ParseSchema(path, true); });
        const double front = BestMs(runs, [&] {
            auto p = com::MakePtr<parser::Parser>();
            p->ParseXDR(path, "Bench", "", schema::LanguageType_CPP, "", false, nullptr,
                        schema::ColMappingType_Original);
        });
        std::printf("%8d %10zu %12.1f %14.1f\n", n, text.size(), tree, front);
    }
    std::filesystem::remove_all(dir);
    return 0;
}
