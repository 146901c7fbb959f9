// bv_xsd_reader_bench [SIZES...] [--runs N]: for each size (default 1000, 5000, 20000)
// writes one schema with that many global elements, complex types, enumerated simple
// types and prefixed imports of no namespace, then times the schema cache's load alone
// a read up to the end of pass 1 and one up to the end of pass 3 (base classes,
// substitution groups, class processing and name rationalisation; load included). Best of
// N runs (default 3).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "parser/xsd/parser.h"
#include "platform/xsd/schema_cache.h"
#include "schema/model/def_class_col.h"
#include "bench/bench_timing.h"

namespace {

using bv::bench::BestMs;

// Each index i adds one global element, two complex types (T and an empty Only) and one simple
// type, so the file holds 2n complex types. The stream is closed when the function returns, so the
// file is complete before the caller hands its path to a load.
std::string WriteSchema(const std::filesystem::path& dir, int n) {
    const auto path = dir / ("reader_" + std::to_string(n) + ".xsd");
    std::ofstream out(path);
    out << "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:b=\"urn:bench\" targetNamespace=\"urn:bench\" elementFormDefault=\"qualified\">\n";
    for (int i = 0; i < n; ++i) {
        const std::string s = std::to_string(i);
        // The "next" elements tie the T types into a ring through (i + 1) % n: with n = 3, T0
        // refers to T1, T1 to T2 and T2 back to T0. Apart from the last, each names a type
        // declared further down. The wildcards cycle through 50 namespaces, so i = 0 and i = 50
        // share urn:other0.
        out << "<xs:element name=\"E" << s << "\" type=\"b:T" << s << "\"/>\n"
            << "<xs:complexType name=\"T" << s << "\"><xs:sequence>"
            << "<xs:element name=\"v\" type=\"b:S" << s << "\" minOccurs=\"0\"/>"
            << "<xs:element name=\"next\" type=\"b:T" << (i + 1) % n << "\" minOccurs=\"0\"/>"
            << "<xs:any namespace=\"urn:other" << i % 50 << "\" minOccurs=\"0\"/>"
            << "</xs:sequence><xs:attribute name=\"a\" type=\"xs:string\"/></xs:complexType>\n"
            << "<xs:complexType name=\"Only" << s << "\"><xs:sequence/></xs:complexType>\n"
            << "<xs:simpleType name=\"S" << s << "\"><xs:restriction base=\"xs:string\">"
            << "<xs:enumeration value=\"a\"/><xs:enumeration value=\"b\"/></xs:restriction></xs:simpleType>\n";
    }
    out << "</xs:schema>\n";
    return path.string();
}


}  // namespace

int main(int argc, char** argv) {
    using namespace bv;
    std::vector<int> sizes;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::atoi(argv[++i]);
        else sizes.push_back(std::atoi(argv[i]));
    }
    // The default sizes apply only when none was given; one size on the command line replaces all
    // three.
    if (sizes.empty()) sizes = {1000, 5000, 20000};
    const auto dir = std::filesystem::temp_directory_path() / "bv_xsd_reader_bench";
    std::filesystem::create_directories(dir);
    std::printf("%8s %12s %14s %12s %14s %8s %8s\n", "types", "load ms", "pass 1 ms", "reader ms", "pass 3 ms",
                "classes", "after 3");
    for (int n : sizes) {
        const std::string file = WriteSchema(dir, n);
        // The cache is created inside the timed function, so no run finds the schema already
        // loaded by an earlier one.
        const double load = BestMs(runs, [&] {
            auto cache = com::MakePtr<xsd::XMLSchemaCache>();
            cache->add("urn:bench", com::Variant(file));
        });
        int32_t classes = 0;
        // This time includes the schema load, because the parser is given the path and not a
        // loaded cache. The class count leaves the lambda by reference, and the last run's value
        // is the one printed.
        const double pass1 = BestMs(runs, [&] {
            auto parser = com::MakePtr<parser::Parser>();
            const auto model = parser->ParseXSD(file, "Bench", "", schema::LanguageType_CPP, "", false, nullptr,
                                                schema::ColMappingType_Original,
                                                parser::XsdReadOptions{parser::XsdStop::Pass1});
            classes = model->Classes()->Count();
        });
        int32_t classes3 = 0;
        const double pass3 = BestMs(runs, [&] {
            auto parser = com::MakePtr<parser::Parser>();
            const auto model = parser->ParseXSD(file, "Bench", "", schema::LanguageType_CPP, "", false, nullptr,
                                                schema::ColMappingType_Original,
                                                parser::XsdReadOptions{parser::XsdStop::Pass3});
            classes3 = model->Classes()->Count();
        });
        // The reader column is a difference of two separately taken best times: a load of 40 ms
        // and a pass 1 of 100 ms print 60. It is therefore an estimate, and noise weighs most at
        // small sizes. The pass 3 column is printed whole, with the load still in it.
        std::printf("%8d %12.1f %14.1f %12.1f %14.1f %8d %8d\n", n, load, pass1, pass1 - load, pass3, classes,
                    classes3);
    }
    // The schemas of all sizes stay on disk until here, after the last measurement.
    std::filesystem::remove_all(dir);
    return 0;
}
