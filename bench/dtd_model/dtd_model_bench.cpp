// Times the DTD reader component and the DTD front end's stages; see README.md.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "parser/dtd/dtd_component.h"
#include "parser/xsd/dtd_global.h"
#include "platform/com/com_error.h"
#include "platform/os/testing/temp_dir.h"

using namespace bv;

namespace {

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

void Measure(const std::string& label, const std::string& path, bool stages) {
    try {
        auto reader = com::MakePtr<dtd::CDTDParser>();
        std::printf("%-28s parse %9.1f ms", label.c_str(), BestMs([&] { reader->Parse(path, "P"); }));
        if (stages) {
            const std::pair<const char*, parser::DtdStop> stops[] = {
                {"fold", parser::DtdStop::Fold},       {"compaction", parser::DtdStop::Compaction},
                {"naming", parser::DtdStop::Naming},   {"sort", parser::DtdStop::Sort}};
            for (const auto& [name, stop] : stops) {
                const double ms = BestMs(
                    [&] {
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

std::string Chain(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "<!ELEMENT e" + std::to_string(i) + " (e" + std::to_string(i + 1) + "?, t*)>\n";
    return text + "<!ELEMENT e" + std::to_string(n) + " EMPTY>\n<!ELEMENT t (#PCDATA)>\n";
}

std::string Enumerations(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        const std::string e = "e" + std::to_string(i);
        text += "<!ELEMENT " + e + " EMPTY>\n<!ATTLIST " + e + " kind (a" + std::to_string(i) + "|b" +
                std::to_string(i) + "|c) #IMPLIED>\n";
    }
    return text;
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
    for (int n : {1000, 2000, 4000}) {
        const std::string chain = dir.File("chain" + std::to_string(n) + ".dtd");
        std::ofstream(chain) << Chain(n);
        Measure("chain " + std::to_string(n), chain, n <= 2000);
        const std::string enums = dir.File("enums" + std::to_string(n) + ".dtd");
        std::ofstream(enums) << Enumerations(n);
        Measure("enumerations " + std::to_string(n), enums, false);
    }
    return 0;
}
