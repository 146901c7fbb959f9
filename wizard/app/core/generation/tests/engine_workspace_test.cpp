// The code generation page's set-up on the engine's own workspace and the shipped
// templates: the wizard's Boolean and collection parameters reach the templates, the pump
// is throttled, and every run gets a workspace of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/file_path.h"
#include "platform/com/dispatch.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/com/class_registry.h"
#include "schema/model/registration.h"
#include "wizard/app/core/generation/code_generation_page.h"
#include "wizard/app/core/generation/tests/generation_fakes.h"

namespace bv::wizard::generation {
namespace {

// Read in binary, so the \r\n line ends the tests look for are not translated. A file that is not
// there gives an empty text, and the searches in it then fail.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The smallest model used here: one namespace and one class, built by name through late-bound
// calls. The classes are registered first because CreateObject looks them up by name. SetProperty
// hands the class its namespace as an object reference, while LetProperty assigns plain values.
com::Ptr<schema::ISchema> OneClassModel() {
    schema::RegisterSchemaModelClasses();
    com::Variant model(com::Ptr<com::Object>(com::CreateObject("BVSchemaLib5.Schema")));
    com::Variant ns = com::CallMethod(com::GetProperty(model, "Namespaces"), "Add");
    com::LetProperty(ns, "SchemaNamespace", "urn:order");
    com::Variant cls = com::CallMethod(com::GetProperty(model, "Classes"), "Add");
    com::LetProperty(cls, "Name", "Order");
    com::SetProperty(cls, "Namespace", ns);
    return com::ptr_cast<schema::ISchema>(model.objVal());
}

// Gathers the build errors as "text (file:line)", so a failed comparison prints what went wrong in
// the templates.
struct ErrorSink : workspace::WorkSpaceEvents {
    std::string errors;
    void OnBuildError(const com::Ptr<script::ScriptError>& e) override {
        errors += e->ErrorText() + " (" + e->filename() + ":" + std::to_string(e->LineNo()) + ")\n";
    }
};

TEST(EngineWorkspaceTest, TheTemplatesReadTheWizardsParameters) {
    os::testing::TempDir dir{"bvengine"};
    int pumps = 0;
    // An interval of zero keeps the throttle from swallowing pumps, so even a short build is seen
    // to pump.
    EngineWorkspaceHost host([&] { ++pumps; }, std::chrono::milliseconds(0));
    GenerationSetup setup;
    setup.schemaFullPath = dir.File("order.xsd");
    setup.cppNamespace = "LibOrder";
    setup.output.outputPath = dir.File("out") + "/";
    BuildWorkspace& ws = host.GetWorkspace();
    ASSERT_TRUE(host.Current());
    // The same set-up the page uses, called here without the page. It must come before
    // ExecuteScript, which reads these parameters.
    SetUpWorkspace(ws, setup, OneClassModel(), {com::Variant("order"), com::Variant("item")}, FileHelpers::GetAppPath());
    ErrorSink sink;
    ws.Attach(&sink);
    ws.ExecuteScript();
    // The sink lives on this stack and is detached as soon as the script has run.
    ws.Detach(&sink);
    EXPECT_EQ(sink.errors, "");
    const std::string report = ReadFile(dir.File("out/OutputReport.txt"));
    // The namespace arrives as the library's name. The language was left at its default, which the
    // template reports as C++.
    EXPECT_NE(report.find("Library: LibOrder\r\nLanguage: C++\r\n"), std::string::npos) << report;
    // The Boolean false is read as "no" and the two tags come out in the order given, so both
    // kinds of parameter survive the way into the script.
    EXPECT_NE(report.find("Detailed trace: no\r\nElement filter: order, item\r\n"), std::string::npos) << report;
    EXPECT_GT(pumps, 0);
    host.RunFinished();
    EXPECT_FALSE(host.Current());
    EXPECT_FALSE(std::filesystem::exists(dir.File("order.xsd.gws")));  // the workspace file is never written
}

TEST(EngineWorkspaceTest, EachRunStartsWithoutTheParametersOfTheOneBefore) {
    EngineWorkspaceHost host;
    host.GetWorkspace().AddStaticProperty("TheSchema", com::Variant("a.xsd"));
    // Held on purpose: while this pointer keeps the old workspace alive, the new one cannot get
    // the same address, and the comparison below means something.
    auto first = host.Current();
    host.RunFinished();
    host.GetWorkspace();
    EXPECT_NE(host.Current().get(), first.get());
    EXPECT_FALSE(host.Current()->StaticProperties()->Exists("TheSchema"));
}

// Cancel pressed while the build runs (the pump delivers it): the build stops at the next
// template and the run ends as any failed run does.
TEST(EngineWorkspaceTest, CancelWhileBusyStopsTheBuild) {
    os::testing::TempDir dir{"bvcancel"};
    struct : FakeContext {
        std::string ProgramFolder() const override { return FileHelpers::GetAppPath(); }
    } ctx;
    testing::FakeController wizard;
    testing::FakeWindow window;
    testing::RecordingLog log;
    testing::ScriptedDialogs dialogs;
    testing::RecordingStarter starter;
    PathProgramFinder finder{""};
    // The host's pump needs the page and the page needs the host, so the pointer starts null and
    // is set once the page exists, before PageShow runs the build.
    CodeGenerationPage* running = nullptr;
    int pumps = 0;
    EngineWorkspaceHost host(
        [&] {
            // Only the first pump presses the button; the second merely counts, and the build has
            // stopped before a third.
            if (++pumps == 1) {
                EXPECT_FALSE(running->PageMoveNext());  // "Cancel"
            }
        },
        std::chrono::milliseconds(0));
    wizard.model = OneClassModel();
    wizard.setup.schemaFullPath = dir.File("order.xsd");
    wizard.setup.output.outputPath = dir.File("out") + "/";
    wizard.setup.cppNamespace = "LibOrder";
    wizard.options["PostGeneration"] = "True";  // a cancelled build offers nothing after it
    CodeGenerationPage page(GenerationServices{ctx, host, dialogs, finder, starter,
                                               [&](IWizardController&) -> GenerationController& { return wizard; }});
    running = &page;
    page.SetLogPane(&log);
    page.PageInit(window);
    page.PageShow(true);
    EXPECT_EQ(pumps, 2);  // the next template's check sees the flag
    EXPECT_TRUE(page.CancelRequested());
    EXPECT_FALSE(page.Busy());
    EXPECT_EQ(dialogs.optionsShown, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.File("out/OutputReport.txt")));
    EXPECT_NE(log.text.find("Cancelled Build"), std::string::npos) << log.text;
    // The front() after the check is evaluated only when the check fails, that is, when there is a
    // box to show.
    EXPECT_TRUE(ctx.boxes.empty()) << ctx.boxes.front().text;
    // The workspace is given up after a cancelled run too.
    EXPECT_FALSE(host.Current());
}

}  // namespace
}  // namespace bv::wizard::generation
