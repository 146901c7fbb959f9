// Times the DTD reader component and the DTD front end's stages; see README.md.
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_child.h"
#include "parser/dtd/dtd_component.h"
#include "parser/xsd/dtd_global.h"
#include "platform/com/com_error.h"
#include "platform/os/testing/temp_dir.h"

using namespace bv;

namespace {

// Without arguments, times the reading of two installed DTDs and of generated ones in several
// shapes, then measures the peak memory of one large DTD; with arguments, it times the named files
// instead. Chain, Enumerations, Deep and Wide return DTD text, which main writes to a temporary
// directory before passing the path on. Measure prints a line of times made with BestMs, while
// Memory parses once in a child process.
double BestMs(const std::function<void()>& run, int runs = 3) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        run();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (ms < best) best = ms;
    }
    return best;
}

// Prints one line for a DTD: the best of three parses and, with stages set, one ParseDTD to each
// stop. A ComError ends this line alone, so the DTDs after it are still measured.
void Measure(const std::string& label, const std::string& path, bool stages) {
    try {
        auto reader = com::MakePtr<dtd::CDTDParser>();
        // The parses run before printf writes anything, so if one throws, the line holds just the
        // failure; a throw from a stage comes after the row has been started.
        std::printf("%-28s parse %9.1f ms", label.c_str(), BestMs([&] { reader->Parse(path, "P"); }));
        if (stages) {
            const std::pair<const char*, parser::DtdStop> stops[] = {
                {"fold", parser::DtdStop::Fold},       {"compaction", parser::DtdStop::Compaction},
                {"naming", parser::DtdStop::Naming},   {"sort", parser::DtdStop::Sort}};
            for (const auto& [name, stop] : stops) {
                const double ms = BestMs(
                    [&] {
                        // Each stop gets a new DTDGlobal and reads the file from the start, so a
                        // figure covers the whole way to that stop. If fold shows 40 ms and
                        // compaction 55, compaction itself took about 15.
                        parser::DTDGlobal g;
                        g.ParseDTD(path, "P", "", schema::LanguageType_CPP, "", false, nullptr,
                                   schema::ColMappingType_Original, parser::DtdReadOptions{stop});
                    },
                    1);
                std::printf("  %s %9.1f", name, ms);
            }
        }
        std::printf("\n");
    } catch (const com::ComError& e) {
        std::printf("%-28s failed: %s\n", label.c_str(), e.description().c_str());
    }
}

// Each element refers to the next one and to the shared t. For n = 2 these are e0 (e1?, t*), e1
// (e2?, t*), an empty e2 and t, so n + 2 elements in all.
std::string Chain(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "<!ELEMENT e" + std::to_string(i) + " (e" + std::to_string(i + 1) + "?, t*)>\n";
    return text + "<!ELEMENT e" + std::to_string(n) + " EMPTY>\n<!ELEMENT t (#PCDATA)>\n";
}

// Gives each element an enumeration of its own: e0 has a0|b0|c and e1 has a1|b1|c, so the lists
// overlap in c but no two are equal.
std::string Enumerations(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        const std::string e = "e" + std::to_string(i);
        text += "<!ELEMENT " + e + " EMPTY>\n<!ATTLIST " + e + " kind (a" + std::to_string(i) + "|b" +
                std::to_string(i) + "|c) #IMPLIED>\n";
    }
    return text;
}

// N elements, each a repeated choice of two others and text, with three attributes: about
// 100 bytes an element.
std::string Wide(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        const std::string e = "e" + std::to_string(i);
        // The remainders keep the references within the declared names: for n = 49000, e1 refers
        // to e2 and e10, and the last element refers back to e0.
        text += "<!ELEMENT " + e + " (#PCDATA | e" + std::to_string((i + 1) % n) + " | e" +
                std::to_string((i * 7 + 3) % n) + ")*>\n<!ATTLIST " + e +
                " id ID #IMPLIED kind (a|b|c) 'a' note CDATA #IMPLIED>\n";
    }
    return text;
}

// One element whose content nests `depth` groups, each a sequence of b and the next group.
std::string Deep(int depth) {
    std::string text = "<!ELEMENT a ";
    for (int i = 0; i < depth; ++i) text += "(b,";
    // The innermost b is followed by as many closing brackets as groups were opened: depth 2 gives
    // (b,(b,b)).
    text += "b" + std::string(static_cast<std::size_t>(depth), ')');
    return text + ">\n<!ELEMENT b EMPTY>\n";
}

// The model's peak memory beside the DTD's text (goal: under 30x). Only a DTD this driver
// has not read before: a child inherits the heap the driver freed, and reuses it unseen.
void Memory(const std::string& label, const std::string& path, std::size_t bytes) {
    // With a single run, the median time and the peak growth both belong to the same parse.
    const bench::ChildResult r = bench::RunInChild(
        [&] {
            // Caught inside the child so that it can still report ok as false; nothing further up
            // catches it, and the child would end in std::terminate.
            try {
                auto reader = com::MakePtr<dtd::CDTDParser>();
                return static_cast<bool>(reader->Parse(path, "P"));
            } catch (const com::ComError&) {
                return false;
            }
        },
        1);
    if (!r.ok) {
        std::printf("%-28s failed\n", label.c_str());
        return;
    }
    // Text and growth are both in units of 1024 * 1024 bytes, so 100 MB of growth over 5 MB of
    // text prints 20.0x.
    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("%-28s %8.2f MB text  parse %9.1f ms  peak+ %8.1f MB  %6.1fx the text\n", label.c_str(), mb,
                r.seconds * 1000.0, static_cast<double>(r.peakGrowthKb) / 1024.0,
                static_cast<double>(r.peakGrowthKb) / 1024.0 / mb);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) Measure(argv[i], argv[i], true);
        return 0;
    }
    Measure("xhtml1-strict", "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml1-20020801/xhtml1-strict.dtd", true);
    Measure("docbook 4.5", "/usr/share/xml/docbook/schema/dtd/4.5/docbookx.dtd", true);
    os::testing::TempDir dir("bv_dtd_model_bench_");
    // The sizes double, so a time that grows much more than twofold from row to row shows a cost
    // above linear.
    for (int n : {1000, 2000, 4000}) {
        const std::string chain = dir.File("chain" + std::to_string(n) + ".dtd");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before Measure reads it.
        std::ofstream(chain) << Chain(n);
        // The 4000 chain is timed for the parse alone, without the stages.
        Measure("chain " + std::to_string(n), chain, n <= 2000);
        const std::string enums = dir.File("enums" + std::to_string(n) + ".dtd");
        std::ofstream(enums) << Enumerations(n);
        Measure("enumerations " + std::to_string(n), enums, false);
    }
    for (int depth : {125, 250, 500}) {
        const std::string deep = dir.File("deep" + std::to_string(depth) + ".dtd");
        std::ofstream(deep) << Deep(depth);
        Measure("groups " + std::to_string(depth) + " deep", deep, true);
    }
    const std::string wide = dir.File("wide.dtd");
    // Kept in a variable because Memory also needs its length.
    const std::string text = Wide(49000);
    std::ofstream(wide) << text;
    Memory("wide 49000", wide, text.size());
    return 0;
}
