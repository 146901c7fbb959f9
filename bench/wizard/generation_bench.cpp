// A build of a generated schema of many complex types: the command-line generator's run
// beside the code generation page in the offscreen wizard (the engine's workspace, Qt's
// events pumped between templates, the log in the editor widget), on the same model and
// language. Prints the figures; no target is checked here.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/bench_timing.h"
#include "parser/xsd/parser.h"
#include "schema/model/def_class_col.h"
#include "platform/os/testing/temp_dir.h"
#include "tools/cmdline/console.h"
#include "tools/cmdline/generation_run.h"
#include "wizard/app/core/generation/tests/generation_fakes.h"
#include "wizard/app/qt/generation/code_generation_view.h"

using namespace bv;

namespace {


// Each type Ti holds three plain elements and an optional "next" of type T(i+1), so the types form
// one chain hanging from the root element. With types = 3, root is a T0, T0 refers to T1, T1 to
// T2, and T2 ends the chain.
std::string Schema(int types) {
    std::string s =
        "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "targetNamespace=\"urn:bench\" xmlns=\"urn:bench\" elementFormDefault=\"qualified\">\n"
        "  <xs:element name=\"root\" type=\"T0\"/>\n";
    for (int i = 0; i < types; ++i) {
        const std::string n = std::to_string(i);
        s += "  <xs:complexType name=\"T" + n + "\"><xs:sequence>"
             "<xs:element name=\"name\" type=\"xs:string\"/>"
             "<xs:element name=\"count\" type=\"xs:int\" minOccurs=\"0\"/>"
             "<xs:element name=\"item\" type=\"xs:string\" maxOccurs=\"unbounded\"/>";
        // The last type gets no "next": T<types> is not declared, and a reference to it would not
        // resolve.
        if (i + 1 < types)
            s += "<xs:element name=\"next\" type=\"T" + std::to_string(i + 1) + "\" minOccurs=\"0\"/>";
        s += "</xs:sequence><xs:attribute name=\"id\" type=\"xs:string\"/></xs:complexType>\n";
    }
    return s + "</xs:schema>\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Must run before QApplication is constructed, which is when Qt picks its platform plugin. A
    // value already in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int types = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    os::testing::TempDir dir("bvgenbench");
    const std::string xsd = dir.File("bench.xsd");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the parser opens it.
    std::ofstream(xsd) << Schema(types);

    auto parser = com::MakePtr<parser::Parser>();
    parser->Init("");
    // Parsed once, outside every clock. Both generators receive this same model, so the parse does
    // not enter their times.
    const com::Ptr<schema::ISchema> model =
        parser->ParseXSD(xsd, "LibBench", "", schema::LanguageType_CPP, "", false, nullptr, schema::ColMappingType_Original);

    bsw::Console().silent = true;
    int run = 0;
    auto bswRun = [&] {
        bsw::RunSettings s;
        s.schemaFileName = xsd;
        s.language = schema::LanguageType_CPP;
        // The counter is shared with wizardRun below, so no two runs get the same output folder:
        // the first round uses bsw1, wiz2 and wiz3, the second starts at bsw4.
        s.outputDir = dir.File("bsw" + std::to_string(++run)) + "/";
        s.libraryName = "LibBench";
        bsw::GenerationRun r(s);
        r.SetSchemaSource([&] { return model; });
        r.Load();
        if (r.ErrorCode()) std::fprintf(stderr, "bsw: %s\n", r.ErrorDesc().c_str());
    };

    struct : wizard::FakeContext {
        // applicationDirPath needs the application object, which exists by the time this can be
        // called.
        std::string ProgramFolder() const override { return QCoreApplication::applicationDirPath().toStdString(); }
    } ctx;
    wizard::generation::testing::FakeController wizard;
    wizard::generation::testing::FakeWindow window;
    wizard::generation::testing::ScriptedDialogs dialogs;
    wizard::generation::PathProgramFinder finder{""};
    wizard::generation::testing::RecordingStarter starter;
    // This callback pumps Qt's events during a build, so the repaints it triggers are part of the
    // wizard's time.
    wizard::generation::EngineWorkspaceHost host([] { QCoreApplication::processEvents(); });
    wizard.options["PostGeneration"] = "False";
    wizard.model = model;
    wizard.setup.schemaFullPath = xsd;
    wizard.setup.cppNamespace = "LibBench";
    // The lambda hands out the local `wizard` by reference. The fakes are declared before the page
    // and the view, so they are destroyed after both.
    auto page = std::make_shared<wizard::generation::CodeGenerationPage>(wizard::generation::GenerationServices{
        ctx, host, dialogs, finder, starter,
        [&](wizard::IWizardController&) -> wizard::generation::GenerationController& { return wizard; }});
    wizard::qt::CodeGenerationView view(page);
    view.resize(800, 400);
    view.show();
    page->PageInit(window);
    // Only what happens in here is timed for the wizard; PageInit has already run once, outside
    // the clock.
    auto wizardRun = [&] {
        wizard.setup.output.outputPath = dir.File("wiz" + std::to_string(++run)) + "/";
        page->PageShow(true);
    };
    // The machine is shared: the runs alternate so that both see the same load, and the
    // best of each counts. The third is the page without its log pane (what the editor's
    // appends and repaints cost).
    wizard::qt::EditorLogPane pane(view.Log()->GetEditor());
    // Starting values above any real time, so the first measurement replaces them in std::min.
    double bswMs = 1e300, wizardMs = 1e300, noLogMs = 1e300;
    for (int r = 0; r < runs; ++r) {
        bswMs = std::min(bswMs, bench::BestMs(1, bswRun));
        // The pane is switched on and off between the measurements, so the switching itself is not
        // timed. Both wizard figures come from the same lambda and differ only in the pane.
        page->SetLogPane(&pane);
        wizardMs = std::min(wizardMs, bench::BestMs(1, wizardRun));
        page->SetLogPane(nullptr);
        noLogMs = std::min(noLogMs, bench::BestMs(1, wizardRun));
    }
    // The last round leaves the page without a pane; this attaches it again before the results are
    // read.
    page->SetLogPane(&pane);
    for (const auto& box : ctx.boxes) std::fprintf(stderr, "wizard: %s\n", box.text.c_str());

    std::printf("complex types          %d\n", types);
    std::printf("classes in the model   %d\n", model->Classes()->Count());
    std::printf("bsw build (ms)         %.1f\n", bswMs);
    std::printf("wizard build (ms)      %.1f\n", wizardMs);
    // Above 1 the wizard is the slower one: 120 ms against 100 ms prints 1.200.
    std::printf("wizard / bsw           %.3f\n", wizardMs / bswMs);
    std::printf("wizard without log (ms) %.1f\n", noLogMs);
    std::printf("log lines              %d\n", view.Log()->GetEditor().LineCount());
    return 0;
}
