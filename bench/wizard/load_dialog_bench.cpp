// The schema loading dialog on a generated schema of 2,000 complex types, offscreen,
// beside the parser alone on the same file: the dialog's event servicing must not
// dominate the load (goal: within 10%). A small driver; best of five runs each, in turns.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/bench_timing.h"
#include "parser/xsd/parser.h"
#include "platform/os/testing/temp_dir.h"
#include "wizard/app/core/pages/schema_load_dialog.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/qt/pages/load_schema_window.h"
#include "wizard/app/qt/qt_wizard_context.h"

namespace {

std::string GeneratedSchema(int types) {
    std::string s =
        "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "targetNamespace=\"urn:bench\" xmlns=\"urn:bench\" elementFormDefault=\"qualified\">\n"
        "<xs:element name=\"Root\" type=\"T0\"/>\n";
    for (int i = 0; i < types; ++i) {
        const std::string n = std::to_string(i);
        s += "<xs:complexType name=\"T" + n + "\"><xs:sequence>";
        s += "<xs:element name=\"Name" + n + "\" type=\"xs:string\"/>";
        s += "<xs:element name=\"Count\" type=\"xs:int\" minOccurs=\"0\"/>";
        s += "<xs:element name=\"Item\" type=\"xs:string\" maxOccurs=\"unbounded\"/>";
        if (i + 1 < types) s += "<xs:element name=\"Next\" type=\"T" + std::to_string(i + 1) + "\" minOccurs=\"0\"/>";
        s += "</xs:sequence><xs:attribute name=\"id\" type=\"xs:ID\"/></xs:complexType>\n";
    }
    return s + "</xs:schema>\n";
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    bv::os::testing::TempDir dir("bvloadbench");
    const std::string file = dir.File("bench.xsd");
    std::ofstream(file) << GeneratedSchema(2000);

    using namespace bv;
    // The same call as the dialog's: it writes the mapping file, which goes before each run.
    const std::string mapping = wizard::NameMappingFileName(file, 1);
    auto parseAlone = [&] {
        com::Ptr<parser::Parser> p(new parser::Parser());
        if (!p->ParseXSD(file, "Bench", "", schema::LanguageType_CPP, mapping, false,
                         com::MakePtr<com::VbCollection>(), schema::ColMappingType_Original))
            std::abort();
    };

    wizard::qt::QtWizardContext ctx;
    wizard::SchemaSettings settings;
    settings.fullPathName = file;
    settings.schemaType = 2;
    settings.currentLanguage = 1;
    settings.cpp.name = "Bench";
    wizard::SchemaLoading loading;
    int events = 0, pumps = 0;
    double pumpMs = 0;
    loading.show = [&](wizard::SchemaLoadDialog& d) {
        d.successPauseMs = 0;
        d.progressBar.Observe([&](const ui::Field&) { ++events; });
        wizard::qt::LoadSchemaWindow w(d);
        // The window's own servicing, timed.
        auto service = d.pumpEvents;
        d.pumpEvents = [&, service] {
            pumpMs += bench::BestMs(1, service);
            ++pumps;
        };
        w.exec();
    };
    auto throughDialog = [&] {
        events = pumps = 0;
        pumpMs = 0;
        if (!wizard::LoadSchema(ctx, loading, settings, com::MakePtr<com::VbCollection>())) std::abort();
    };

    // Taken in turns, so that a busy machine weighs on both alike.
    double alone = 1e300, dialog = 1e300, dialogPump = 0;
    for (int round = 0; round < 5; ++round) {
        std::remove(mapping.c_str());
        alone = std::min(alone, bench::BestMs(1, parseAlone));
        std::remove(mapping.c_str());
        const double d = bench::BestMs(1, throughDialog);
        if (d < dialog) dialog = d, dialogPump = pumpMs;
    }

    std::printf("%-34s %10s\n", "2,000 complex types", "best ms");
    std::printf("%-34s %10.1f\n", "parser alone", alone);
    std::printf("%-34s %10.1f\n", "through the loading dialog", dialog);
    std::printf("%-34s %10.1f  (%d times, %d progress updates)\n", "  of which event servicing", dialogPump, pumps,
                events);
    std::printf("%-34s %9.1f%%  (goal: within 10%%)\n", "dialog over parser", (dialog / alone - 1.0) * 100.0);
    return 0;
}
