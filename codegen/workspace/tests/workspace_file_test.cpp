// Open, save and close of a workspace file, with add-ins.
#include <gtest/gtest.h>

#include <filesystem>

#include "codegen/workspace/tests/workspace_support.h"
#include "platform/com/class_registry.h"

namespace bv::workspace {
namespace {

using testing::ErrorOf;
using testing::ReadFile;
using testing::WorkspaceFixture;
using testing::WriteFile;

// Shared by all TestAddin instances, which the workspace creates through the registry, so a test
// has no other handle on their calls. It lasts across tests, hence the clearing in SetUp.
std::vector<std::string>& AddinLog() {
    static std::vector<std::string> log;
    return log;
}

// An add-in that keeps one value and logs its calls.
template <int N>
class TestAddin : public AddinManager {
public:
    static constexpr const char* kIds[] = {"BVTest.AddinA", "BVTest.AddinB", "BVTest.Same"};
    // Differs per instance, so a value read back also tells which add-in had stored it: v0 for
    // AddinA, v1 for AddinB.
    std::string value = "v" + std::to_string(N);
    // A null argument adds " missing" to the line, so a test that compares whole lines also checks
    // that both trees and the workspace were passed.
    void Init(const Ptr<TreeCtrl>& a, const Ptr<TreeCtrl>& b, const Ptr<WorkSpace>& w) override {
        AddinLog().push_back(std::string("Init ") + ProgID() + (a && b && w ? "" : " missing"));
    }
    void Load(const Ptr<wsfile::AddinSaveData>& d) override {
        // Save writes exactly one property, read back here at position 1. With nothing stored the
        // value becomes empty instead of keeping its default, so a lost property can't pass for a
        // loaded one.
        value = d->Properties()->Count() ? d->Properties()->Item(com::Variant(1))->PropertyValue() : "";
        AddinLog().push_back("Load " + ProgID() + " " + value);
    }
    void Save(const Ptr<wsfile::AddinSaveData>& d) override {
        auto p = d->Properties()->Add();
        p->SetPropertyName("value");
        p->SetPropertyValue(value);
        AddinLog().push_back("Save " + ProgID() + " " + d->AddinProgID());
    }
    // Instance 2 is created under BVTest.Same but reports BVTest.AddinA, so the clash shows only
    // once the object exists.
    std::string ProgID() const override { return N == 2 ? "BVTest.AddinA" : kIds[N]; }
    void UnInit() override { AddinLog().push_back("UnInit " + ProgID()); }
};

// Runs before each test against a single process-wide registry, so the same names are registered
// repeatedly.
void RegisterTestAddins() {
    auto& r = com::ClassRegistry::Instance();
    r.Register("BVTest.AddinA", &com::MakeDispatch<TestAddin<0>>);
    r.Register("BVTest.AddinB", &com::MakeDispatch<TestAddin<1>>);
    r.Register("BVTest.Same", &com::MakeDispatch<TestAddin<2>>);  // claims AddinA's ProgID
}

class WorkspaceFile : public ::testing::Test, public WorkspaceFixture {
protected:
    void SetUp() override {
        RegisterTestAddins();
        AddinLog().clear();
        std::filesystem::create_directories(Path("tmpl"));
        std::filesystem::create_directories(Path("data"));
    }
    // A workspace with every kind of content, saved to Path("w/Project.gws").
    void Fill() {
        ws->SetTemplatePath(Path("tmpl"));
        ws->SetOutputPath(Path("out"));
        ws->SetWorkspaceName("demo");
        ws->SetScriptLanguage(1);
        ws->SetScriptStartTag("[[");
        ws->GetTemplateManager()->Add(Path("tmpl/Main.gen"));
        ws->GetTemplateManager()->Add(Path("tmpl/Sub.gen"));
        ws->GetTemplateManager()->SetExecutionStartFile(Path("tmpl/Main.gen"));
        ws->GetDataSourceManager()->Add(Path("data/s.xsd"));
        // Present only to show that the list is left out of the file: the count is 0 after
        // reopening.
        ws->GetOutputFileManager()->Add(Path("out/x.txt"));
        // Persistent properties take plain strings, static ones a Variant, so the round trip
        // covers both kinds.
        ws->PersistantProperties()->Add("p1", "one");
        ws->StaticProperties()->Add("s1", com::Variant(int32_t{42}));
        ws->AddAddinManager("BVTest.AddinA");
        ws->AddAddinManager("BVTest.AddinB");
    }
};

TEST_F(WorkspaceFile, SaveThenOpenGivesTheSameWorkspace) {
    std::filesystem::create_directories(Path("w"));
    Fill();
    ws->SetFilename(Path("w/Project.gws"));
    ASSERT_TRUE(ws->SaveWorkspace());
    EXPECT_FALSE(ws->IsDirty());
    const std::string text = ReadFile(Path("w/Project.gws"));
    EXPECT_TRUE(text.ends_with("\r\n"));
    // Folders are stored relative to the file's own folder. From w/ the templates lie one level up
    // and across, hence ../tmpl/, with a closing slash that SetTemplatePath was not given.
    EXPECT_NE(text.find("TemplateDir=\"../tmpl/\""), std::string::npos) << text;
    EXPECT_EQ(text.find("OutputFile "), std::string::npos);  // the output list is not stored
    EXPECT_LT(text.find("BVTest.AddinA"), text.find("BVTest.AddinB"));

    ASSERT_TRUE(ws->CloseWorkspace());
    // UnInit follows the order of adding, so the add-in added second is the last one logged.
    EXPECT_EQ(AddinLog().back(), "UnInit BVTest.AddinB");
    EXPECT_EQ(ws->AddinManagers()->Count(), 0);
    EXPECT_TRUE(tvTemplate->Roots().empty());

    AddinLog().clear();
    // Cleared by hand so that the s1 found after opening can only have come from the file.
    ws->StaticProperties()->Clear();
    // Closing took the branches out of the trees, so the workspace needs Init again before it can
    // be opened.
    ws->Init(tvTemplate, tvOutput);
    ASSERT_TRUE(ws->OpenWorkspace(Path("w/Project.gws")));
    EXPECT_FALSE(ws->IsDirty());
    EXPECT_EQ(ws->TemplatePath(), Path("tmpl") + "/");
    EXPECT_EQ(ws->OutputPath(), Path("out") + "/");
    EXPECT_EQ(ws->WorkspaceName(), "demo");
    EXPECT_EQ(ws->ScriptLanguage(), 1);
    EXPECT_EQ(ws->ScriptStartTag(), "[[");
    EXPECT_EQ(ws->GetTemplateManager()->Count(), 2);
    // Positions start at 1 and the stored order is kept: Main.gen was added first, Sub.gen second.
    EXPECT_EQ(ws->GetTemplateManager()->Item(com::Variant(2)), Path("tmpl/Sub.gen"));
    EXPECT_EQ(ws->GetTemplateManager()->ExecutionStartFile(), Path("tmpl/Main.gen"));
    EXPECT_EQ(ws->GetDataSourceManager()->Count(), 1);
    EXPECT_EQ(ws->GetOutputFileManager()->Count(), 0);
    EXPECT_EQ(ws->PersistantProperties()->Item("p1"), "one");
    // Compared as text, so the check doesn't depend on which numeric type the value has after
    // loading.
    EXPECT_EQ(com::CStr(ws->StaticProperties()->Item("s1")), "42");
    // Each add-in is initialised and loaded before the next one is created, so a Load can count on
    // its own Init but not on later add-ins.
    EXPECT_EQ(AddinLog(), (std::vector<std::string>{"Init BVTest.AddinA", "Load BVTest.AddinA v0",
                                                    "Init BVTest.AddinB", "Load BVTest.AddinB v1"}));
    // Opening made the workspace folder the current one.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(Path("w")));
}

TEST_F(WorkspaceFile, NewerVersionIsRefused) {
    // The root has no other attribute. A missing UseOptionExplicit is an error by itself, so the
    // version has to be checked before the rest is read for this message to appear.
    WriteFile(Path("v3.gws"), "<?xml version=\"1.0\"?><CodeGenWorkspace WorkspaceVersion=\"3\"/>");
    const auto e = ErrorOf([&] { ws->OpenWorkspace(Path("v3.gws")); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.source(), "Load");
    EXPECT_EQ(e.description(),
              "This version of Scriptsmith can only load up to version 2 files\r\n"
              "The file you are attempting to load is version 3\r\nPlease upgrade your copy of Scriptsmith");
    EXPECT_TRUE(ws->IsDirty());
}

TEST_F(WorkspaceFile, DialogsAndTheirCancel) {
    ws->SetFilename("/old/name.gws");
    // Without a name the host's file dialog is asked, and with no answer set it counts as
    // cancelled. The old file name is dropped all the same.
    EXPECT_FALSE(ws->OpenWorkspace());
    EXPECT_EQ(ws->Filename(), "");
    ASSERT_EQ(host->Dialogs().size(), 1u);
    EXPECT_EQ(host->Dialogs()[0]->DialogTitle(), "Open");
    EXPECT_EQ(host->Dialogs()[0]->Filter(), "Generator Workspace (*.gws)|*.gws|All Files (*.*)|*.*");
    // The name is now empty, so saving has to ask too, and proposes Project as the file name.
    EXPECT_FALSE(ws->SaveWorkspace());
    EXPECT_EQ(host->Dialogs()[1]->DialogTitle(), "Save");
    EXPECT_EQ(host->Dialogs()[1]->FileName(), "Project");
    host->SetFileDialogAnswer(Path("chosen.gws"));
    EXPECT_TRUE(ws->SaveWorkspace());
    EXPECT_TRUE(std::filesystem::exists(Path("chosen.gws")));
}

TEST_F(WorkspaceFile, CloseAsksAChangedWorkspace) {
    // Not dirty, or told not to save: no question.
    ws->SetDirtyFlag(false);
    EXPECT_TRUE(ws->CloseWorkspace());
    EXPECT_EQ(rec.Count("RequestSave"), 0);
    // A successful close has to be followed by Init before the workspace is used again.
    ws->Init(tvTemplate, tvOutput);
    EXPECT_TRUE(ws->CloseWorkspace(true));
    EXPECT_EQ(rec.Count("RequestSave"), 0);

    // Cancel keeps everything.
    ws->Init(tvTemplate, tvOutput);
    Fill();
    // This is the host's answer to RequestSave. It is reported as an error, not as a false result,
    // and before any add-in is unloaded.
    rec.cancel = true;
    const auto e = ErrorOf([&] { ws->CloseWorkspace(); });
    EXPECT_EQ(e.number(), kUserCancelledClose);
    EXPECT_EQ(e.source(), "Workspace.CloseWorkspace");
    EXPECT_EQ(e.description(), "User Canceled close");
    EXPECT_EQ(ws->AddinManagers()->Count(), 2);

    // Save wins over cancel; a cancelled save dialog keeps the workspace open.
    rec.save = true;
    // Both answers are set at this point. A cancelled dialog gives false where the cancel answer
    // raised an error, so a caller has to handle both ways of staying open.
    EXPECT_FALSE(ws->CloseWorkspace());
    EXPECT_EQ(ws->GetTemplateManager()->Count(), 2);
    EXPECT_EQ(ws->AddinManagers()->Count(), 2);
    // With a path to save to, the same call writes the file and then goes on to close.
    host->SetFileDialogAnswer(Path("saved.gws"));
    EXPECT_TRUE(ws->CloseWorkspace());
    EXPECT_TRUE(std::filesystem::exists(Path("saved.gws")));
    EXPECT_FALSE(ws->IsDirty());
}

TEST_F(WorkspaceFile, AddinMembers) {
    ws->SetDirtyFlag(false);
    rec.log.clear();
    auto a = ws->AddAddinManager("BVTest.AddinA");
    EXPECT_TRUE(ws->IsDirty());
    // One successful add raises a single Changed event.
    EXPECT_EQ(rec.Count("Changed"), 1);
    EXPECT_EQ(ws->GetAddinManager("bvtest.addina"), a);  // keys without case
    // The collection itself compares keys with case; only the lookup through the workspace ignores
    // it.
    EXPECT_FALSE(ws->AddinManagers()->Exists("bvtest.addina"));
    EXPECT_TRUE(ws->AddinManagers()->Exists("BVTest.AddinA"));

    // Not registered: the component system's creation error, with the ProgID.
    auto e = ErrorOf([&] { ws->AddAddinManager("BVTest.Nowhere"); });
    EXPECT_EQ(e.number(), 429);
    EXPECT_NE(e.description().find("BVTest.Nowhere"), std::string::npos);
    // A second add-in under a ProgID already kept: 457 after its Init, not kept.
    ws->SetDirtyFlag(false);
    e = ErrorOf([&] { ws->AddAddinManager("BVTest.Same"); });
    EXPECT_EQ(e.number(), 457);
    // The flag is set only for an add-in that was kept, so a refused one leaves the workspace
    // unchanged.
    EXPECT_FALSE(ws->IsDirty());
    EXPECT_EQ(ws->AddinManagers()->Count(), 1);

    // An unknown ProgID raises an error instead of returning null; the requested ID closes the
    // first line of the message.
    e = ErrorOf([&] { ws->GetAddinManager("BVTest.Other"); });
    EXPECT_TRUE(e.description().starts_with("Failed to find the addin manager, progid BVTest.Other\r\n"));

    ws->AddAddinManager("BVTest.AddinB");
    ws->SetDirtyFlag(false);
    ws->RemoveAddinManager("BVTest.AddinA");
    // Removing runs UnInit but, unlike adding, does not mark the workspace as changed.
    EXPECT_FALSE(ws->IsDirty());
    EXPECT_EQ(AddinLog().back(), "UnInit BVTest.AddinA");
    // Clear calls no UnInit.
    AddinLog().clear();
    ws->AddinManagers()->Clear();
    EXPECT_EQ(ws->AddinManagers()->Count(), 0);
    EXPECT_TRUE(AddinLog().empty());
}

TEST_F(WorkspaceFile, OpenFailuresAreRaised) {
    EXPECT_NE(ErrorOf([&] { ws->OpenWorkspace(Path("missing.gws")); }).number(), 0);
    WriteFile(Path("bad.gws"), "<CodeGenWorkspace");
    EXPECT_NE(ErrorOf([&] { ws->OpenWorkspace(Path("bad.gws")); }).number(), 0);
    // The flag and both folders are valid, so loading gets as far as the add-in entry and fails
    // there, with the number AddAddinManager gives for the same ProgID.
    WriteFile(Path("addin.gws"),
              "<CodeGenWorkspace UseOptionExplicit=\"True\" TemplateDir=\"./\" OutputDir=\"./\"><AddinSaveData AddinProgID=\"BVTest.Nowhere\"/>"
              "</CodeGenWorkspace>");
    const auto e = ErrorOf([&] { ws->OpenWorkspace(Path("addin.gws")); });
    EXPECT_EQ(e.number(), 429) << e.source() << ": " << e.description();
    EXPECT_TRUE(ws->IsDirty());
}

}  // namespace
}  // namespace bv::workspace

namespace bv::workspace {
namespace {

// Relative names: the file name is taken against the current folder before opening moves
// into the workspace folder, and relative folders are stored relative to the workspace
// folder, so that the file reads back as the same folders.
TEST_F(WorkspaceFile, RelativeNamesAreMadeAbsoluteFirst) {
    std::filesystem::create_directories(Path("w2/tmpl"));
    // The current folder belongs to the whole process and opening a workspace moves it, so it is
    // set here instead of relying on what an earlier test left.
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    ws->SetTemplatePath("w2/tmpl");
    ws->SetOutputPath("w2/out");
    ws->SetWorkspaceName("rel");
    ws->GetTemplateManager()->Add("w2/tmpl/Main.gen");
    ws->GetTemplateManager()->SetExecutionStartFile("w2/tmpl/Main.gen");
    ws->GetDataSourceManager()->Add("w2/s.xsd");
    ws->SetFilename("w2/Project.gws");
    ASSERT_TRUE(ws->SaveWorkspace());
    EXPECT_EQ(ws->Filename(), Path("w2/Project.gws"));
    const std::string text = ReadFile(Path("w2/Project.gws"));
    // w2/tmpl was given against the test folder; seen from w2, where the file lies, it is ./tmpl/.
    EXPECT_NE(text.find("TemplateDir=\"./tmpl/\""), std::string::npos) << text;
    EXPECT_NE(text.find("OutputDir=\"./out/\""), std::string::npos) << text;
    EXPECT_NE(text.find("ExecutionStartFile=\"./tmpl/Main.gen\""), std::string::npos) << text;

    ASSERT_TRUE(ws->CloseWorkspace(true));
    ws->Init(tvTemplate, tvOutput);
    // Works because saving and closing left the current folder alone. Opening then moves into w2,
    // where the same name would mean w2/w2/Project.gws, so it has to be resolved before the move.
    ASSERT_TRUE(ws->OpenWorkspace("w2/Project.gws"));
    EXPECT_EQ(ws->Filename(), Path("w2/Project.gws"));
    EXPECT_EQ(ws->TemplatePath(), Path("w2/tmpl") + "/");
    EXPECT_EQ(ws->OutputPath(), Path("w2/out") + "/");
    EXPECT_EQ(ws->GetTemplateManager()->ExecutionStartFile(), Path("w2/tmpl/Main.gen"));
    // List entries come back absolute as well, although they were added as relative names.
    EXPECT_EQ(ws->GetTemplateManager()->Item(com::Variant(1)), Path("w2/tmpl/Main.gen"));
    EXPECT_EQ(ws->GetDataSourceManager()->Item(com::Variant(1)), Path("w2/s.xsd"));
}

// A damaged workspace file names the file and, for a value that does not convert, the
// attribute and what it holds; a parse error quotes only the part of the line around it.
TEST_F(WorkspaceFile, ADamagedFileNamesTheFileTheAttributeAndTheValue) {
    // The three attributes that loading insists on. A case that includes them can fail only
    // through what it adds.
    const std::string good = "UseOptionExplicit=\"True\" TemplateDir=\"./\" OutputDir=\"./\"";
    struct Case {
        const char* name;
        std::string text;
        // Every fragment listed must appear in the error description.
        std::vector<std::string> mentions;
    };
    std::string many;
    // All 200 entries go on one line, about 6,900 characters, so quoting the whole line in a parse
    // error would far exceed the 600 allowed below.
    for (int i = 0; i < 200; ++i) many += "<TemplateFile FileName=\"t" + std::to_string(i) + ".gen\"/>";
    const Case cases[] = {
        {"empty.gws", "", {"is empty"}},
        {"blank.gws", "\r\n  \r\n", {"is empty"}},
        {"noflag.gws", "<CodeGenWorkspace TemplateDir=\"./\" OutputDir=\"./\"/>",
         {"the attribute UseOptionExplicit", "is missing or empty", "Type mismatch"}},
        {"flag.gws", "<CodeGenWorkspace UseOptionExplicit=\"maybe\"/>", {"UseOptionExplicit", "\"maybe\""}},
        {"lang.gws", "<CodeGenWorkspace " + good + " ScriptLanguage=\"x\"/>", {"the attribute ScriptLanguage", "\"x\""}},
        {"version.gws", "<CodeGenWorkspace " + good + " WorkspaceVersion=\"two\"/>",
         {"the attribute WorkspaceVersion", "\"two\""}},
        {"nodir.gws", "<CodeGenWorkspace UseOptionExplicit=\"True\" OutputDir=\"./\"/>",
         {"the attribute TemplateDir", "is missing or empty", "No filename specified"}},
        {"long.gws", "<?xml version=\"1.0\"?><CodeGenWorkspace " + good + ">" + many + "<Oops></CodeGenWorkspace>",
         {"is not well-formed XML", "Line 1 ..."}},
    };
    for (const auto& c : cases) {
        WriteFile(Path(c.name), c.text);
        // One workspace serves all the cases, so each failed open must leave it able to try the
        // next file.
        const auto e = ErrorOf([&] { ws->OpenWorkspace(Path(c.name)); });
        EXPECT_NE(e.number(), 0) << c.name;
        EXPECT_NE(e.description().find("The workspace file " + Path(c.name)), std::string::npos)
            << c.name << ": " << e.description();
        for (const auto& m : c.mentions)
            EXPECT_NE(e.description().find(m), std::string::npos) << c.name << " lacks " << m << ": " << e.description();
        // The whole document is never repeated in the message.
        EXPECT_LT(e.description().size() + e.source().size(), 600u) << c.name;
    }
}

}  // namespace
}  // namespace bv::workspace
