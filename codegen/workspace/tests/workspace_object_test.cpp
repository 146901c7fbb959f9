// The workspace object and its three file managers on headless tree views.
#include <gtest/gtest.h>

#include <filesystem>

#include "codegen/workspace/tests/workspace_support.h"
#include "platform/com/conversions.h"
#include "platform/script/script_control.h"

namespace bv::workspace {
namespace {

using testing::ErrorOf;
using testing::WorkspaceFixture;

class WorkspaceObject : public ::testing::Test, public WorkspaceFixture {};

TEST(WorkspaceDefaults, NewWorkspace) {
    auto ws = com::MakePtr<WorkSpace>();
    EXPECT_TRUE(ws->IsDirty());
    EXPECT_EQ(ws->ScriptStartTag(), "<%");
    EXPECT_EQ(ws->ScriptEndTag(), "%>");
    EXPECT_EQ(ws->ScriptLanguage(), 0);
    EXPECT_EQ(ws->TemplatePath(), "./");
    EXPECT_EQ(ws->OutputPath(), "./");
    EXPECT_TRUE(ws->UseOptionExplicit());
    EXPECT_FALSE(ws->Encrypted());
    EXPECT_EQ(ws->Filename(), "");
    EXPECT_EQ(ws->WorkspaceName(), "");
    EXPECT_EQ(ws->GetTemplateManager(), nullptr);
    // The same objects on every read.
    EXPECT_EQ(ws->StaticProperties(), ws->StaticProperties());
    EXPECT_EQ(ws->PersistantProperties(), ws->PersistantProperties());
}

TEST(WorkspaceDefaults, CreatableByProgID) {
    auto obj = com::CreateObject("BVCGExtLib5.WorkSpace");
    ASSERT_NE(com::ptr_cast<WorkSpace>(obj), nullptr);
}

TEST_F(WorkspaceObject, FolderSettersAddTheSlashAndRaiseOnChanged) {
    rec.log.clear();
    ws->SetTemplatePath("/gen");
    EXPECT_EQ(ws->TemplatePath(), "/gen/");
    ws->SetTemplatePath("/gen/");
    EXPECT_EQ(ws->TemplatePath(), "/gen/");
    ws->SetOutputPath("");
    EXPECT_EQ(ws->OutputPath(), "/");
    EXPECT_EQ(rec.Count("Changed"), 3);
}

TEST_F(WorkspaceObject, TagsMustBeTwoCharacters) {
    rec.log.clear();
    auto e = ErrorOf([&] { ws->SetScriptStartTag("<%%"); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.source(), "ScriptStartTag");
    EXPECT_EQ(e.description(), "Script Start tag must be 2 chars");
    EXPECT_EQ(ws->ScriptStartTag(), "<%");
    e = ErrorOf([&] { ws->SetScriptEndTag("%"); });
    EXPECT_EQ(e.source(), "ScriptEndTag");
    EXPECT_TRUE(rec.log.empty());
    ws->SetScriptStartTag("[[");
    EXPECT_EQ(ws->ScriptStartTag(), "[[");
    EXPECT_EQ(rec.Count("Changed"), 1);
}

TEST_F(WorkspaceObject, PlainSettersLeaveTheDirtyFlag) {
    ws->SetDirtyFlag(false);
    rec.log.clear();
    ws->SetWorkspaceName("w");
    ws->SetEncrypted(true);
    ws->SetUseOptionExplicit(false);
    ws->SetFilename("/x/a.gws");
    EXPECT_FALSE(ws->IsDirty());
    EXPECT_TRUE(rec.log.empty());
    ws->SetScriptLanguage(1);
    EXPECT_TRUE(ws->IsDirty());
}

TEST_F(WorkspaceObject, WorkspacePathNeedsAFolder) {
    ws->SetFilename("/w/a.gws");
    EXPECT_EQ(ws->WorkspacePath(), "/w");
    ws->SetFilename("a.gws");
    const auto e = ErrorOf([&] { (void)ws->WorkspacePath(); });
    EXPECT_EQ(e.number(), kNoWorkspaceFolder);
    EXPECT_EQ(e.source(), "Workspace.Path");
    EXPECT_EQ(e.description(), "Failed to get the path from the workspace filename [a.gws]");
}

TEST_F(WorkspaceObject, RequestsOnlyRaiseEvents) {
    rec.log.clear();
    ws->OpenDoument("/a/b.gen");
    ws->ReloadDocument("/a/c.gen");
    ws->ShowWorkspaceProperties();
    EXPECT_EQ(rec.log, (std::vector<std::string>{"ViewFile /a/b.gen", "Reload /a/c.gen", "ShowProperties"}));
}

TEST_F(WorkspaceObject, InitBuildsBothTrees) {
    ASSERT_EQ(tvTemplate->Roots().size(), 1u);
    const auto& base = tvTemplate->Roots()[0];
    EXPECT_EQ(base->Text(), "Workspace");
    EXPECT_TRUE(base->Expanded());
    ASSERT_EQ(base->Children().size(), 2u);
    EXPECT_EQ(base->Children()[0]->Text(), "Templates");
    EXPECT_EQ(base->Children()[1]->Text(), "Data Sources");
    ASSERT_EQ(tvOutput->Roots().size(), 1u);
    ASSERT_EQ(tvOutput->Roots()[0]->Children().size(), 1u);
    EXPECT_EQ(tvOutput->Roots()[0]->Children()[0]->Text(), "Output Files");
    // Expanding and collapsing switch the folder pictures.
    ui::TreeViewNode& t = *base->Children()[0];
    tvTemplate->UserExpand(t);
    EXPECT_EQ(t.Image(), 1);
    tvTemplate->UserCollapse(t);
    EXPECT_EQ(t.Image(), 2);
}

// ---- managers ----

class Managers : public ::testing::Test, public WorkspaceFixture {};

TEST_F(Managers, TemplatesAreKeyedByTheUpperCasedFullPath) {
    auto& tm = *ws->GetTemplateManager();
    rec.log.clear();
    ::chdir(dir.path().c_str());
    tm.Add("a.gen");
    tm.Add(Path("a.gen"));
    tm.Add(Path("A.GEN"));
    EXPECT_EQ(tm.Count(), 1);
    EXPECT_EQ(tm.Item(com::Variant(1)), "a.gen");
    EXPECT_EQ(tm.Item(com::Variant(Path("a.gen"))), "a.gen");  // any case of the key
    EXPECT_EQ(rec.Count("Changed"), 3);
    const auto& root = tm.RootNode();
    EXPECT_TRUE(root->Expanded());
    ASSERT_EQ(root->ChildNodes()->Count(), 1);
    EXPECT_EQ(root->ChildNodes()->At(0).Text(), "a.gen");
    EXPECT_EQ(root->ChildNodes()->At(0).Tag().strVal(), Path("a.gen"));
    const auto e = ErrorOf([&] { (void)tm.Item(com::Variant("nope")); });
    EXPECT_EQ(e.number(), 5);
}

TEST_F(Managers, OutputsAndDataSourcesCompareWithoutCase) {
    auto& om = *ws->GetOutputFileManager();
    om.Add("/A/x.txt");
    om.Add("/a/X.TXT");
    EXPECT_EQ(om.Count(), 1);
    EXPECT_TRUE(om.Exists("/A/X.txt"));
    EXPECT_FALSE(om.Exists("/A/y.txt"));
    rec.log.clear();
    om.Clear();
    EXPECT_EQ(om.Count(), 0);
    EXPECT_EQ(om.RootNode()->ChildNodes()->Count(), 0);
    EXPECT_TRUE(rec.log.empty());

    auto& dm = *ws->GetDataSourceManager();
    dm.Add("/d/s.xml");
    ws->SetDirtyFlag(false);
    rec.log.clear();
    dm.Remove("/D/S.XML");
    EXPECT_EQ(dm.Count(), 0);
    EXPECT_FALSE(ws->IsDirty());
    EXPECT_TRUE(rec.log.empty());
    // No node under that name: the child collection's error, after the list entry went.
    EXPECT_EQ(ErrorOf([&] { dm.Remove("/d/none.xml"); }).number(), 5);
}

TEST_F(Managers, StartFileIsBold) {
    auto& tm = *ws->GetTemplateManager();
    tm.Add("/t/a.gen");
    tm.Add("/t/b.gen");
    tm.SetExecutionStartFile("/t/none.gen");
    EXPECT_EQ(tm.ExecutionStartFile(), "/t/none.gen");
    const auto& kids = tm.RootNode()->ChildNodes();
    EXPECT_FALSE(kids->At(0).Bold());
    EXPECT_FALSE(kids->At(1).Bold());
    tm.SetExecutionStartFile("/T/B.gen");
    EXPECT_FALSE(kids->At(0).Bold());
    EXPECT_TRUE(kids->At(1).Bold());
}

TEST_F(Managers, ContextMenuCommands) {
    auto& tm = *ws->GetTemplateManager();
    tm.Add("/t/a.gen");
    ui::TreeViewNode& root = *tm.RootNode()->BaseNode();
    ui::TreeViewNode& file = *tm.RootNode()->ChildNodes()->At(0).BaseNode();

    tvTemplate->UserPress(root, 2);
    ASSERT_EQ(host->Popups().size(), 1u);
    auto& menu = *host->Popups()[0].menu;
    EXPECT_EQ(host->Popups()[0].flags, ui::kPopupRightButton);
    EXPECT_FALSE(menu.Find("Open")->Enabled());
    EXPECT_TRUE(menu.Find("Insert")->Enabled());
    EXPECT_TRUE(menu.Find("Properties")->Enabled());

    tvTemplate->UserPress(file, 2);
    ASSERT_EQ(host->Popups().size(), 2u);
    EXPECT_TRUE(menu.Find("Set As Start")->Enabled());
    EXPECT_FALSE(menu.Find("Properties")->Enabled());
    rec.log.clear();
    menu.Find("Open")->Click();
    menu.Find("Set As Start")->Click();
    EXPECT_EQ(tm.ExecutionStartFile(), "/t/a.gen");
    EXPECT_TRUE(tm.RootNode()->ChildNodes()->At(0).Bold());
    EXPECT_EQ(rec.log[0], "ViewFile /t/a.gen");

    // Insert: a cancelled dialog adds nothing and says nothing.
    menu.Find("Insert")->Click();
    EXPECT_EQ(tm.Count(), 1);
    EXPECT_TRUE(host->Messages().empty());
    // A chosen file goes in, and the workspace hears OnChanged twice.
    host->SetFileDialogAnswer(std::string("/t/b.gen"));
    rec.log.clear();
    menu.Find("Insert")->Click();
    EXPECT_EQ(tm.Count(), 2);
    EXPECT_EQ(rec.Count("Changed"), 2);
    const auto& dlg = *host->Dialogs().back();
    EXPECT_EQ(dlg.DialogTitle(), "Add Template");
    EXPECT_EQ(dlg.Filter(), "Generator Template (*.gen)|*.gen|All Files (*.*)|*.*");
    EXPECT_EQ(dlg.Flags(), ui::kFileMustExist);

    // Remove through the menu, then a double-click on the node that is left.
    tvTemplate->UserPress(file, 2);
    menu.Find("Remove")->Click();
    EXPECT_EQ(tm.Count(), 1);
    ui::TreeViewNode& other = *tm.RootNode()->ChildNodes()->At(0).BaseNode();
    rec.log.clear();
    tvTemplate->UserDoubleClick(other);
    EXPECT_EQ(rec.log, std::vector<std::string>{"ViewFile /t/b.gen"});
    // A failing command shows "Error " and the description.
    tvTemplate->SetSelectedItem(&root);
    menu.Find("Remove")->Click();
    ASSERT_EQ(host->Messages().size(), 1u);
    EXPECT_TRUE(host->Messages()[0].prompt.starts_with("Error "));
}

// Which items each menu enables on its branch root and on a file.
TEST_F(Managers, MenusEnableTheirItems) {
    ws->GetDataSourceManager()->Add("/d/s.xml");
    ws->GetOutputFileManager()->Add("/o/x.txt");
    struct Case {
        FileManagerBase* manager;
        ui::HeadlessTreeView* tv;
        std::vector<std::string> onRoot, onFile;
    } cases[] = {
        {ws->GetDataSourceManager().get(), tvTemplate.get(), {"Insert", "Properties"}, {"Open", "Insert", "Remove"}},
        {ws->GetOutputFileManager().get(), tvOutput.get(), {"Properties"}, {"Open"}},
    };
    auto enabled = [&] {
        std::vector<std::string> on;
        for (const auto& i : host->Popups().back().menu->Items())
            if (i->Enabled()) on.push_back(i->Caption());
        return on;
    };
    for (auto& c : cases) {
        c.tv->UserPress(*c.manager->RootNode()->BaseNode(), 2);
        EXPECT_EQ(enabled(), c.onRoot);
        c.tv->UserPress(*c.manager->RootNode()->ChildNodes()->At(0).BaseNode(), 2);
        EXPECT_EQ(enabled(), c.onFile);
        const std::size_t popups = host->Popups().size();
        c.tv->UserPress(*c.manager->RootNode()->BaseNode(), 1);  // other buttons: no menu
        EXPECT_EQ(host->Popups().size(), popups);
    }
    // The output menu's Open on the pressed file.
    tvOutput->UserPress(*ws->GetOutputFileManager()->RootNode()->ChildNodes()->At(0).BaseNode(), 2);
    rec.log.clear();
    host->Popups().back().menu->Find("Open")->Click();
    EXPECT_EQ(rec.log, std::vector<std::string>{"ViewFile /o/x.txt"});
    // Data-source Insert asks with its own title.
    tvTemplate->UserPress(*ws->GetDataSourceManager()->RootNode()->BaseNode(), 2);
    host->SetFileDialogAnswer(std::string("/d/t.xml"));
    host->Popups().back().menu->Find("Insert")->Click();
    EXPECT_EQ(host->Dialogs().back()->DialogTitle(), "Add Data Source");
    EXPECT_EQ(host->Dialogs().back()->Filter(), "All Files (*.*)|*.*");
    EXPECT_EQ(ws->GetDataSourceManager()->Count(), 2);
}

TEST_F(Managers, CurrentItemIsTheSelectedTag) {
    auto& tm = *ws->GetTemplateManager();
    EXPECT_EQ(tm.CurrentItem(), "");
    tvTemplate->SetSelectedItem(tvTemplate->Roots()[0].get());
    EXPECT_EQ(tm.CurrentItem(), "");
    auto& dm = *ws->GetDataSourceManager();
    dm.Add("/d/s.xml");
    tvTemplate->SetSelectedItem(dm.RootNode()->ChildNodes()->At(0).BaseNode().get());
    EXPECT_EQ(tm.CurrentItem(), "/d/s.xml");
}

TEST_F(Managers, CloseManagerDropsTheBranch) {
    ws->GetTemplateManager()->Add("/t/a.gen");
    ws->GetTemplateManager()->CloseManager();
    EXPECT_EQ(ws->GetTemplateManager()->Count(), 0);
    EXPECT_EQ(ws->GetTemplateManager()->RootNode(), nullptr);
    ASSERT_EQ(tvTemplate->Roots()[0]->Children().size(), 1u);
    EXPECT_EQ(tvTemplate->Roots()[0]->Children()[0]->Text(), "Data Sources");
    EXPECT_NE(ErrorOf([&] { ws->GetTemplateManager()->Add("/t/b.gen"); }).number(), 0);
}

}  // namespace
}  // namespace bv::workspace

namespace bv::workspace {
namespace {

// A script (or any late-bound host) that creates the workspace sets it up, chooses the
// start template and builds through the members of the workspace and its managers.
TEST_F(WorkspaceObject, AScriptDrivesABuildLateBound) {
    const std::string t = Path("tmpl") + "/", o = Path("out") + "/";
    std::filesystem::create_directories(t);
    testing::WriteFile(t + "Main.gen", "Report for <%= Sys.ProjectName %>\n");
    auto sc = com::MakePtr<script::ScriptControl>();
    sc->SetLanguage("VBScript");
    sc->AddCode(
        "Function Build(t, o)\r\n"
        "  Dim ws, name, names\r\n"
        "  Set ws = CreateObject(\"BVCGExtLib5.WorkSpace\")\r\n"
        "  ws.Init Nothing, Nothing\r\n"
        "  ws.TemplatePath = t\r\n"
        "  ws.OutputPath = o\r\n"
        "  ws.WorkspaceName = \"late\"\r\n"
        "  ws.ScriptLanguage = 1\r\n"
        "  ws.TemplateManager.ExecutionStartFile = t & \"Main.gen\"\r\n"
        "  ws.OutputFileManager.Clear\r\n"
        "  ws.DataSourceManager.Add t & \"data.xsd\"\r\n"
        "  ws.ExecuteScript\r\n"
        "  For Each name In ws.TemplateManager\r\n"
        "    names = names & name & \";\"\r\n"
        "  Next\r\n"
        "  Build = ws.TemplateManager.Count & \"|\" & ws.TemplateManager(1) & \"|\" & names & \"|\" & _\r\n"
        "    ws.OutputFileManager.Exists(o & \"OutputReport.txt\") & \"|\" & ws.TemplateManager.ExecutionStartFile\r\n"
        "End Function");
    com::Variant args[] = {com::Variant(t), com::Variant(o)};
    const com::Variant r = sc->Run("Build", args);
    EXPECT_EQ(com::CStr(r), "1|" + t + "Main.gen|" + t + "Main.gen;|True|" + t + "Main.gen");
    EXPECT_EQ(testing::ReadFile(o + "OutputReport.txt"), "Report for late\r\n\r\n");
}

// The managers outlive a workspace that a late-bound caller dropped: using one then fails
// instead of reaching the workspace that is gone.
TEST(WorkspaceLateBound, AManagerHeldAfterItsWorkspaceFails) {
    auto host = com::MakePtr<ui::HeadlessUiHost>();
    ui::SetCurrentUiHost(host);
    Ptr<TemplateFileManager> m;
    {
        auto ws = com::MakePtr<WorkSpace>();
        ws->Init(nullptr, nullptr);
        m = ws->GetTemplateManager();
    }
    EXPECT_NE(ErrorOf([&] { m->Add("/a/Main.gen"); }).number(), 0);
    ui::SetCurrentUiHost(nullptr);
}

}  // namespace
}  // namespace bv::workspace
