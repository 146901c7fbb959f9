// The tree wrapper on the headless tree: wrappers mirror the nodes added through them,
// removal takes subtrees, and events go from the control to the node to its parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/workspace/tree_ctrl.h"
#include "platform/com/com_error.h"
#include "platform/com/testing/error_of.h"
#include "platform/ui/headless_tree_view.h"

namespace bv::workspace {
namespace {

using com::MakePtr;
using com::Variant;

using com::testing::ErrorNumberOf;
using com::testing::ErrorOf;

// Writes every event it hears into one shared log, as "who:event[:child]".
struct Log {
    // One vector for all sinks keeps the relative order of control, node and parent events, which
    // separate logs would lose.
    std::vector<std::string> lines;
};

// Control events carry the node they concern, so the line ends with that node's text: button 2 on
// b.gen is logged as "ctrl:down2:b.gen".
struct CtrlSink : TreeCtrlEvents {
    Log* log;
    explicit CtrlSink(Log* l) : log(l) {}
    void OnMouseDown(TreeNode& t, int16_t b, int16_t, float, float) override {
        log->lines.push_back("ctrl:down" + std::to_string(b) + ":" + t.Text());
    }
    void OnClick(TreeNode& t) override { log->lines.push_back("ctrl:click:" + t.Text()); }
    void OnDblClick(TreeNode& t) override { log->lines.push_back("ctrl:dblclick:" + t.Text()); }
    void OnExpand(TreeNode& t) override { log->lines.push_back("ctrl:expand:" + t.Text()); }
    void OnCollapse(TreeNode& t) override { log->lines.push_back("ctrl:collapse:" + t.Text()); }
};

// A node's own events carry no node, so the sink needs a name of its own; the child events pass
// the child, and its text is added after the name.
struct NodeSink : TreeNodeEvents {
    Log* log;
    std::string who;
    NodeSink(Log* l, std::string w) : log(l), who(std::move(w)) {}
    void OnMouseDown(int16_t b, int16_t, float, float) override { log->lines.push_back(who + ":down" + std::to_string(b)); }
    void OnClick() override { log->lines.push_back(who + ":click"); }
    void OnDblClick() override { log->lines.push_back(who + ":dblclick"); }
    void OnExpand() override { log->lines.push_back(who + ":expand"); }
    void OnCollapse() override { log->lines.push_back(who + ":collapse"); }
    void OnChildMouseDown(TreeNode& t, int16_t b, int16_t, float, float) override {
        log->lines.push_back(who + ":childdown" + std::to_string(b) + ":" + t.Text());
    }
    void OnChildClick(TreeNode& t) override { log->lines.push_back(who + ":childclick:" + t.Text()); }
    void OnChildDblClick(TreeNode& t) override { log->lines.push_back(who + ":childdblclick:" + t.Text()); }
    void OnChildExpand(TreeNode& t) override { log->lines.push_back(who + ":childexpand:" + t.Text()); }
    void OnChildCollapse(TreeNode& t) override { log->lines.push_back(who + ":childcollapse:" + t.Text()); }
};

using Lines = std::vector<std::string>;

// The workspace tree: the base node "Workspace", two branch roots, files under the first.
class TreeWrapperTest : public ::testing::Test {
protected:
    // The sinks are attached last, so the log holds nothing from the building of the tree.
    void SetUp() override {
        base = tv->Add(nullptr, ui::TreeRelationship::Last, "", "Workspace");
        base->SetExpanded(true);
        ctrl->Init(tv, base);
        templates = ctrl->ChildNodes()->Add("Templates", ICON_FOLDER_CLOSED);
        sources = ctrl->ChildNodes()->Add("Data Sources", ICON_FOLDER_CLOSED);
        // b.gen is added before a.gen so that the order of Add and the order by text differ and
        // can be told apart.
        fileB = templates->ChildNodes()->Add("b.gen", ICON_FILE, Variant("/t/b.gen"));
        fileA = templates->ChildNodes()->Add("a.gen", ICON_FILE, Variant("/t/a.gen"));
        templates->SetExpanded(true);
        ctrl->Events.Attach(&ctrlSink);
        templates->Events.Attach(&templatesSink);
        fileB->Events.Attach(&fileSink);
    }
    // The sinks are members of the fixture and are attached by raw pointer, so they are detached
    // before they go away. The control is tested first because one test drops it.
    void TearDown() override {
        if (ctrl) ctrl->Events.Detach(&ctrlSink);
        templates->Events.Detach(&templatesSink);
        fileB->Events.Detach(&fileSink);
    }

    Ptr<ui::HeadlessTreeView> tv = MakePtr<ui::HeadlessTreeView>();
    Ptr<ui::TreeViewNode> base;
    Ptr<TreeCtrl> ctrl = MakePtr<TreeCtrl>();
    Ptr<TreeNode> templates, sources, fileA, fileB;
    // Declared ahead of the sinks, which hold its address, so that it is destroyed after them.
    Log log;
    CtrlSink ctrlSink{&log};
    NodeSink templatesSink{&log, "templates"};
    NodeSink fileSink{&log, "b"};
};

// Templates stays before Data Sources although D sorts before T, while the files below it come out
// as a.gen, b.gen although b.gen was added first.
TEST_F(TreeWrapperTest, ChildrenSortByTextAndBranchRootsKeepTheirOrder) {
    std::vector<std::string> top, files;
    for (const auto& n : base->Children()) top.push_back(n->Text());
    for (const auto& n : templates->BaseNode()->Children()) files.push_back(n->Text());
    EXPECT_EQ(top, (Lines{"Templates", "Data Sources"}));
    EXPECT_EQ(files, (Lines{"a.gen", "b.gen"}));
    // The wrappers keep the order of Add; the keys compare without case.
    EXPECT_EQ(templates->ChildNodes()->Item(Variant(1)), fileB);
    EXPECT_EQ(templates->ChildNodes()->Item(Variant("/T/A.GEN")), fileA);
    EXPECT_EQ(fileA->BaseNode()->Image(), ICON_FILE);
    EXPECT_EQ(fileA->BaseNode()->SelectedImage(), ICON_FILE);
    EXPECT_EQ(templates->BaseNode()->Image(), ICON_FOLDER_CLOSED);
    EXPECT_TRUE(fileA->BaseNode()->Key().empty());  // keys live in the wrappers only
    // A missing key and a position outside the range fail with different numbers. Positions start
    // at 1 and there are two files, so 3 is one too many.
    EXPECT_EQ(ErrorNumberOf([&] { templates->ChildNodes()->Item(Variant("none")); }), 5);
    EXPECT_EQ(ErrorNumberOf([&] { templates->ChildNodes()->Item(Variant(3)); }), 9);
}

TEST_F(TreeWrapperTest, PropertiesGoToTheNode) {
    fileA->SetTag(Variant("/t/a.gen"));
    fileA->SetBold(true);
    // A tag can hold an object as well as a string; here it keeps a reference to another wrapper
    // until it is overwritten.
    fileB->SetTag(Variant(Ptr<com::Object>(fileA)));
    EXPECT_EQ(fileA->BaseNode()->Tag().strVal(), "/t/a.gen");
    EXPECT_TRUE(fileA->BaseNode()->Bold());
    EXPECT_EQ(fileB->Tag().objVal(), fileA);
    fileB->SetTag(Variant());  // no cycle left behind
    sources->SetText("Sources");
    EXPECT_EQ(sources->BaseNode()->Text(), "Sources");
    EXPECT_TRUE(fileA->Visible());
    // Visibility follows the parent's expansion: the file showed only because SetUp expanded both
    // the base node and Templates.
    templates->SetExpanded(false);
    EXPECT_FALSE(fileA->Visible());
}

TEST_F(TreeWrapperTest, RightPressOnAFileSelectsItAndGoesControlNodeParent) {
    tv->UserPress(*fileB->BaseNode(), 2);
    EXPECT_EQ(tv->SelectedItem(), fileB->BaseNode().get());
    // The tree answers with its raw node and the control with the wrapper for that same node.
    EXPECT_EQ(ctrl->SelectedItem(), fileB);
    EXPECT_EQ(log.lines, (Lines{"ctrl:down2:b.gen", "b:down2", "templates:childdown2:b.gen"}));
}

TEST_F(TreeWrapperTest, ClicksAndExpansionsAreRoutedTheSameWay) {
    // One double click arrives as press, click and double click, each heard by three listeners,
    // which makes 9 lines. The collapse and the expand add 3 each, so 15 are expected, even though
    // b.gen has no children.
    tv->UserDoubleClick(*fileB->BaseNode());
    tv->UserCollapse(*fileB->BaseNode());
    tv->UserExpand(*fileB->BaseNode());
    EXPECT_EQ(log.lines, (Lines{"ctrl:down1:b.gen", "b:down1", "templates:childdown1:b.gen",
                                "ctrl:click:b.gen", "b:click", "templates:childclick:b.gen",
                                "ctrl:dblclick:b.gen", "b:dblclick", "templates:childdblclick:b.gen",
                                "ctrl:collapse:b.gen", "b:collapse", "templates:childcollapse:b.gen",
                                "ctrl:expand:b.gen", "b:expand", "templates:childexpand:b.gen"}));
}

TEST_F(TreeWrapperTest, ABranchRootHearsItsOwnEventsWithoutAParentEvent) {
    // The parent of Templates is the base node, which has no wrapper to hear a child event. Each
    // of the three events therefore gives two lines instead of three.
    tv->UserClick(*templates->BaseNode());
    tv->UserCollapse(*templates->BaseNode());
    EXPECT_EQ(log.lines, (Lines{"ctrl:down1:Templates", "templates:down1", "ctrl:click:Templates", "templates:click",
                                "ctrl:collapse:Templates", "templates:collapse"}));
}

TEST_F(TreeWrapperTest, EmptySpaceTheBaseNodeAndForeignNodesRaiseNothing) {
    // A selection is set first, so that a press on empty space that cleared or moved it would be
    // noticed.
    tv->SetSelectedItem(fileA->BaseNode().get());
    tv->RaiseMouseDown(2, 0, 1.0f, 10000.0f);  // below the last row
    EXPECT_EQ(tv->SelectedItem(), fileA->BaseNode().get());
    tv->UserClick(*base);
    tv->UserCollapse(*base);
    EXPECT_EQ(tv->SelectedItem(), base.get());
    // The tree does have a selected node here, but the control answers null because no wrapper
    // stands for the base node.
    EXPECT_EQ(ctrl->SelectedItem(), nullptr);
    base->SetExpanded(true);
    // Added straight to the tree and not through ChildNodes()->Add, so the control has no wrapper
    // to route its events to.
    Ptr<ui::TreeViewNode> foreign = tv->Add(templates->BaseNode().get(), ui::TreeRelationship::Child, "", "x");
    tv->UserDoubleClick(*foreign);
    EXPECT_EQ(ctrl->SelectedItem(), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TreeWrapperTest, RemovingABranchRootTakesItsSubtree) {
    Ptr<TreeNode> deep = fileA->ChildNodes()->Add("deep", ICON_FILE);
    const long before = tv->Count();
    ctrl->ChildNodes()->Remove(templates);
    // The four nodes taken are Templates, b.gen, a.gen and deep; the base node and Data Sources
    // remain.
    EXPECT_EQ(tv->Count(), before - 4);
    EXPECT_EQ(ctrl->ChildNodes()->Count(), 1);
    EXPECT_EQ(ctrl->ChildNodes()->Item(Variant(1)), sources);
    EXPECT_EQ(base->Children().size(), 1u);
    EXPECT_FALSE(ctrl->ChildNodes()->IsChildNode(deep->BaseNode().get(), true));
    // The test still holds the wrapper, so its node outlives the removal; a null Tree() shows that
    // it was detached along with its ancestor.
    EXPECT_EQ(deep->BaseNode()->Tree(), nullptr);
}

TEST_F(TreeWrapperTest, RemovingAnObjectThatIsNotThereChangesNothing) {
    // fileA does exist, but under Templates. Remove looks for the object among the direct children
    // of its own collection, so the call fails and both collections keep their counts.
    const com::ComError e = ErrorOf([&] { ctrl->ChildNodes()->Remove(fileA); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.description(),
              "Failed to remove the object from the TreeNode collection, (Was not found in the collection to be removed)");
    EXPECT_EQ(ctrl->ChildNodes()->Count(), 2);
    EXPECT_EQ(templates->ChildNodes()->Count(), 2);
    // By key and by position.
    templates->ChildNodes()->Remove(Variant("/T/B.GEN"));
    EXPECT_EQ(templates->ChildNodes()->Count(), 1);
    EXPECT_EQ(templates->BaseNode()->Children().size(), 1u);
    // The second removal by the same key, in another case, fails with the number that Item gives
    // for a missing key.
    EXPECT_EQ(ErrorNumberOf([&] { templates->ChildNodes()->Remove(Variant("/t/b.gen")); }), 5);
    // Positions close up after a removal: a.gen was second until b.gen went, and is now 1.
    templates->ChildNodes()->Remove(Variant(1));
    EXPECT_EQ(templates->BaseNode()->Children().size(), 0u);
}

TEST_F(TreeWrapperTest, ClearEmptiesAndIsHarmlessWhenEmpty) {
    // Data Sources never had children, so this is the empty case.
    sources->ChildNodes()->Clear();
    EXPECT_EQ(sources->ChildNodes()->Count(), 0);
    ctrl->ChildNodes()->Clear();
    EXPECT_EQ(ctrl->ChildNodes()->Count(), 0);
    EXPECT_EQ(tv->Count(), 1);  // the base node stays
}

TEST_F(TreeWrapperTest, ADuplicateKeyLeavesTheNodeWithoutAWrapper) {
    // The text c.gen is new, but the key /t/A.gen equals the kept /t/a.gen once case is ignored.
    EXPECT_EQ(ErrorNumberOf([&] { templates->ChildNodes()->Add("c.gen", ICON_FILE, Variant("/t/A.gen")); }), 457);
    EXPECT_EQ(templates->ChildNodes()->Count(), 2);
    // The tree node is added before the key is refused and is not taken back, so there are three
    // nodes for two wrappers.
    EXPECT_EQ(templates->BaseNode()->Children().size(), 3u);
}

TEST_F(TreeWrapperTest, FindParentAnswersTheDirectParentWrapper) {
    Ptr<TreeNode> deep = fileA->ChildNodes()->Add("deep", ICON_FILE);
    EXPECT_EQ(ctrl->FindParent(*deep), fileA);
    EXPECT_EQ(ctrl->FindParent(*fileA), templates);
    // Null has two causes here: a branch root hangs under the base node, which has no wrapper, and
    // the stray below was never added to a collection.
    EXPECT_EQ(ctrl->FindParent(*templates), nullptr);
    auto stray = MakePtr<TreeNode>();
    EXPECT_EQ(ctrl->FindParent(*stray), nullptr);
}

TEST_F(TreeWrapperTest, ASinkMayRemoveTheNodeItHears) {
    struct Remover : TreeNodeEvents {
        TreeNodeCol* col;
        // The removal runs inside the event raised for that very node, so the routing code must
        // cope with the node leaving the tree before the handler returns.
        void OnChildDblClick(TreeNode& t) override { col->Remove(Ptr<TreeNode>(&t)); }
    } remover;
    remover.col = templates->ChildNodes().get();
    templates->Events.Attach(&remover);
    tv->UserDoubleClick(*fileA->BaseNode());
    // The remover is local to this test and must be detached before it goes out of scope.
    templates->Events.Detach(&remover);
    EXPECT_EQ(templates->ChildNodes()->Count(), 1);
    // The double click had selected the node; removing it leaves no selection behind.
    EXPECT_EQ(tv->SelectedItem(), nullptr);
}

TEST_F(TreeWrapperTest, AControlDroppedStopsListening) {
    // Done by hand because TearDown skips a control that is already gone.
    ctrl->Events.Detach(&ctrlSink);
    // The tree outlives the control here. The node sinks stay attached, so the empty log also
    // shows that nodes and parents hear events only by way of the control.
    ctrl.reset();
    tv->UserClick(*fileB->BaseNode());  // nobody hears it; nothing breaks
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace bv::workspace
