/*
 * Exercises the tree model through its headless view: where new nodes land, sorting, keys,
 * numbering, removal, hit testing and notifications. Two orders run side by side and should not be
 * confused: Index and Item count nodes from 1 in the order they were added, while Roots, Children
 * and NextSibling follow the order shown. Tests hold nodes by Ptr, so a removed node can still be
 * asked for its state. User methods of the view stand in for mouse and keyboard and raise events,
 * while observers hear changes made by code.
 */
#include "platform/ui/headless_tree_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/com/testing/error_of.h"

namespace bv::ui {
namespace {

using com::MakePtr;

// Reduces a list of siblings to their texts, so one comparison checks both content and order.
std::vector<std::string> Texts(const TreeNodeList& nodes) {
    std::vector<std::string> out;
    for (const auto& n : nodes) out.push_back(n->Text());
    return out;
}

using com::testing::ErrorNumberOf;

// Logs events as text in one list, so a test can check their order across different kinds. The
// mouse position is left out of the log.
struct Recorder : TreeViewEvents {
    std::vector<std::string> log;
    void OnMouseDown(int16_t b, int16_t s, float, float) override {
        log.push_back("down " + std::to_string(b) + " " + std::to_string(s));
    }
    void OnClick() override { log.push_back("click"); }
    void OnDblClick() override { log.push_back("dblclick"); }
    void OnExpand(TreeViewNode& n) override { log.push_back("expand " + n.Text()); }
    void OnCollapse(TreeViewNode& n) override { log.push_back("collapse " + n.Text()); }
};

class TreeViewTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with an empty tree.
    Ptr<HeadlessTreeView> tv = MakePtr<HeadlessTreeView>();
};

TEST_F(TreeViewTest, RelationshipsPlaceNodes) {
    auto b = tv->Add(nullptr, TreeRelationship::Last, "", "b");
    tv->Add(nullptr, TreeRelationship::First, "", "a");
    auto d = tv->Add(b.get(), TreeRelationship::Next, "", "d");
    tv->Add(d.get(), TreeRelationship::Previous, "", "c");
    // Last is relative to b but means the end of b's siblings, so e lands after d and not directly
    // after b.
    tv->Add(b.get(), TreeRelationship::Last, "", "e");
    EXPECT_EQ(Texts(tv->Roots()), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    auto c2 = tv->Add(b.get(), TreeRelationship::Child, "", "z");
    // First puts y at the front of the siblings of z, so it becomes a child of b and not of z.
    auto c1 = tv->Add(c2.get(), TreeRelationship::First, "", "y");
    EXPECT_EQ(Texts(b->Children()), (std::vector<std::string>{"y", "z"}));
    EXPECT_EQ(c1->Parent(), b.get());
    EXPECT_EQ(b->FirstChild(), c1.get());
    EXPECT_EQ(c1->NextSibling(), c2.get());
    EXPECT_EQ(c2->NextSibling(), nullptr);
    // Index follows the order of adding, not the order shown.
    EXPECT_EQ(b->Index(), 1);
    // The node a was added second and is shown first, so Item(2) finds it.
    EXPECT_EQ(tv->Item(2)->Text(), "a");
}

TEST_F(TreeViewTest, SortedNodeKeepsChildrenInTextOrderWithoutCase) {
    auto root = tv->Add(nullptr, TreeRelationship::Last, "", "root");
    root->SetSorted(true);
    // b.gen and B.gen are equal without case, so they keep the order they were added in: b.gen
    // first.
    for (const char* t : {"b.gen", "C.gen", "a.gen", "B.gen"}) tv->Add(root.get(), TreeRelationship::Child, "", t);
    EXPECT_EQ(Texts(root->Children()), (std::vector<std::string>{"a.gen", "b.gen", "B.gen", "C.gen"}));
    // Renaming re-sorts at once: a.gen, the first child, becomes d.gen and moves to the end.
    root->Children()[0]->SetText("d.gen");
    EXPECT_EQ(Texts(root->Children()), (std::vector<std::string>{"b.gen", "B.gen", "C.gen", "d.gen"}));
    // An unsorted parent keeps the order of adding.
    auto other = tv->Add(nullptr, TreeRelationship::Last, "", "other");
    tv->Add(other.get(), TreeRelationship::Child, "", "z");
    tv->Add(other.get(), TreeRelationship::Child, "", "a");
    EXPECT_EQ(Texts(other->Children()), (std::vector<std::string>{"z", "a"}));
}

TEST_F(TreeViewTest, KeysAreUniqueWithCaseAndFreedOnRemove) {
    auto a = tv->Add(nullptr, TreeRelationship::Last, "K", "a");
    // The duplicate key raises an error and must leave the first node in possession of K.
    EXPECT_EQ(ErrorNumberOf([&] { tv->Add(nullptr, TreeRelationship::Last, "K", "b"); }), kErrorKeyNotUnique);
    // Case counts in keys, so k is free although K is taken.
    tv->Add(nullptr, TreeRelationship::Last, "k", "c");
    EXPECT_EQ(tv->ItemByKey("K"), a.get());
    tv->Remove(*a);
    EXPECT_EQ(tv->ItemByKey("K"), nullptr);
    // Removing the node released its key, so K can be given out again.
    EXPECT_NO_THROW(tv->Add(nullptr, TreeRelationship::Last, "K", "d"));
}

TEST_F(TreeViewTest, RemoveTakesTheSubtreeAndRenumbers) {
    auto a = tv->Add(nullptr, TreeRelationship::Last, "", "a");
    auto a1 = tv->Add(a.get(), TreeRelationship::Child, "", "a1");
    tv->Add(a1.get(), TreeRelationship::Child, "", "a11");
    auto b = tv->Add(nullptr, TreeRelationship::Last, "", "b");
    // The selected node lies inside the subtree that is about to go, so the removal has to clear
    // the selection as well.
    tv->SetSelectedItem(a1.get());
    tv->Remove(a->Index());
    EXPECT_EQ(tv->Count(), 1);
    // b was number 4, after a, a1 and a11; with those three gone it is number 1.
    EXPECT_EQ(b->Index(), 1);
    EXPECT_EQ(tv->SelectedItem(), nullptr);
    EXPECT_EQ(a->Tree(), nullptr);
    EXPECT_EQ(a1->Tree(), nullptr);
    // The Ptr keeps the node alive, but it belongs to no tree, so removing it again is an error
    // rather than a crash.
    EXPECT_EQ(ErrorNumberOf([&] { tv->Remove(*a); }), kErrorNodeNotFound);
    // One node is left, so index 5 is out of range and gives the same error as a node that is not
    // in the tree.
    EXPECT_EQ(ErrorNumberOf([&] { tv->Remove(5); }), kErrorNodeNotFound);
    // A removed node cannot serve as the place for a new one either.
    EXPECT_EQ(ErrorNumberOf([&] { tv->Add(a.get(), TreeRelationship::Child, "", "x"); }), kErrorInvalidRelative);
    tv->Clear();
    EXPECT_EQ(tv->Count(), 0);
    EXPECT_TRUE(tv->Roots().empty());
}

// Index and Item stay each other's inverse, in the order nodes were added, through
// removals from the front, the back, the middle and of subtrees, and while nodes are
// added between them; a removed node answers index 0.
TEST_F(TreeViewTest, IndexesFollowRemovalsAndAdditions) {
    // Holding the nodes by Ptr keeps removed ones alive until dropRemoved has looked at them.
    std::vector<Ptr<TreeViewNode>> model;  // the nodes in the tree, in the order added
    auto add = [&](TreeViewNode* parent, int n) {
        auto node = tv->Add(parent, parent ? TreeRelationship::Child : TreeRelationship::Last, "", std::to_string(n));
        model.push_back(node);
        return node;
    };
    // Checks both directions: the item at each number is the expected node, and that node reports
    // the same number.
    auto check = [&](const char* after) {
        SCOPED_TRACE(after);
        ASSERT_EQ(tv->Count(), static_cast<long>(model.size()));
        for (size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(tv->Item(static_cast<long>(i) + 1), model[i].get()) << i;
            ASSERT_EQ(model[i]->Index(), static_cast<long>(i) + 1) << i;
        }
    };
    // Brings the expected list in line after a removal: nodes that still have a tree are kept in
    // order, the others must answer index 0.
    auto dropRemoved = [&] {
        std::vector<Ptr<TreeViewNode>> kept;
        for (auto& n : model) {
            if (n->Tree()) kept.push_back(n);
            else EXPECT_EQ(n->Index(), 0);
        }
        model.swap(kept);
    };
    for (int i = 0; i < 300; ++i) {
        auto top = add(nullptr, i);
        // Each third root gets a child and a grandchild, which makes 300 + 200 = 500 nodes.
        if (i % 3 == 0) add(add(top.get(), 1000 + i).get(), 2000 + i);
    }
    check("adding");
    // After a removal, number 1 is again a root, because its subtree went with it. That takes
    // roots 0 to 149 and 50 chains of two below them, 250 nodes, and leaves 250.
    for (int i = 0; i < 150; ++i) tv->Remove(1);  // from the front, subtrees with them
    dropRemoved();
    check("removing from the front");
    for (int i = 0; i < 40; ++i) {
        tv->Remove(tv->Count());
        add(nullptr, 5000 + i);
        // The middle node may be a root, a child or a grandchild, so one call can take from one to
        // three nodes.
        tv->Remove(tv->Count() / 2);
        dropRemoved();
    }
    check("removing from the back and the middle while adding");
    tv->Clear();
    dropRemoved();
    check("clearing");
    // Numbering has to start again at 1 after Clear.
    add(nullptr, 1);
    check("adding after clearing");
}

// A walk by NextSibling visits the siblings in order, also after siblings before the
// walk's place were removed or added.
TEST_F(TreeViewTest, NextSiblingWalksInOrderThroughChanges) {
    auto top = tv->Add(nullptr, TreeRelationship::Last, "", "top");
    std::vector<Ptr<TreeViewNode>> kids;
    for (int i = 0; i < 10; ++i) kids.push_back(tv->Add(top.get(), TreeRelationship::Child, "", std::to_string(i)));
    std::string seen;
    for (TreeViewNode* n = top->FirstChild(); n; n = n->NextSibling()) {
        seen += n->Text();
        // Removing 0 shifts the later siblings one place forward; a walk that kept a bare position
        // would skip 4.
        if (n->Text() == "3") tv->Remove(*kids[0]);
        // x goes in before 1, behind the walk, so it is not visited; a stale position would show 5
        // again.
        if (n->Text() == "5") tv->Add(kids[1].get(), TreeRelationship::Previous, "", "x");
        if (n->Text() == "7") {
            tv->Remove(*kids[2]);
            // 9 is removed before the walk gets there, so 8 becomes the last one visited.
            tv->Remove(*kids[9]);
        }
    }
    EXPECT_EQ(seen, "012345678");
    EXPECT_EQ(kids[9]->NextSibling(), nullptr);  // removed
    EXPECT_EQ(kids[8]->NextSibling(), nullptr);  // now the last
    // 2 was removed, so 3 now follows 1.
    EXPECT_EQ(kids[1]->NextSibling(), kids[3].get());
}

TEST_F(TreeViewTest, DeepChainIsRemovedAndDestroyedWithoutRecursion) {
    Ptr<TreeViewNode> top = tv->Add(nullptr, TreeRelationship::Last, "", "0");
    TreeViewNode* n = top.get();
    // Each node is the only child of the one before. A removal or destructor that called itself
    // once per level would overflow the stack at 200000 levels.
    for (int i = 1; i < 200000; ++i) n = tv->Add(n, TreeRelationship::Child, "", std::to_string(i)).get();
    tv->Remove(*top);
    EXPECT_EQ(tv->Count(), 0);
    // Lets go of the test's own reference to the removed chain, so its destruction is covered as
    // well as its removal.
    top.reset();
    // And a deep tree that the view itself drops.
    Ptr<HeadlessTreeView> other = MakePtr<HeadlessTreeView>();
    n = nullptr;
    // The first pass has no relative node and so makes a root; the later ones go one level deeper
    // each time.
    for (int i = 0; i < 200000; ++i) n = other->Add(n, TreeRelationship::Child, "", "x").get();
    other.reset();
}

TEST_F(TreeViewTest, HitTestCountsVisibleRowsOnly) {
    auto a = tv->Add(nullptr, TreeRelationship::Last, "", "a");
    auto a1 = tv->Add(a.get(), TreeRelationship::Child, "", "a1");
    auto b = tv->Add(nullptr, TreeRelationship::Last, "", "b");
    EXPECT_FALSE(a1->Visible());
    // The numbers fit rows 16 high: 20 falls in the second row, 40 in the third, and 48 is just
    // past three rows.
    EXPECT_EQ(tv->HitTest(0, 20), b.get());  // a collapsed: b is the second row
    a1->SetVisible(true);                     // expands a
    EXPECT_TRUE(a->Expanded());
    EXPECT_EQ(tv->HitTest(0, 20), a1.get());
    EXPECT_EQ(tv->HitTest(0, 40), b.get());
    EXPECT_EQ(tv->HitTest(0, 48), nullptr);
    // A position above the first row must give no node, and not round to row 0.
    EXPECT_EQ(tv->HitTest(0, -1), nullptr);
}

TEST_F(TreeViewTest, UserActionsRaiseEventsInOrder) {
    Recorder rec;
    tv->Events.Attach(&rec);
    auto a = tv->Add(nullptr, TreeRelationship::Last, "", "a");
    tv->Add(a.get(), TreeRelationship::Child, "", "a1");
    tv->UserPress(*a, 2, 1);
    // A double click also brings the events of the press and click before it, with button 1 and no
    // shift state, while UserPress raises the mouse-down alone.
    tv->UserDoubleClick(*a);
    tv->UserExpand(*a);
    tv->UserCollapse(*a);
    tv->Events.Detach(&rec);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"down 2 1", "down 1 0", "click", "dblclick", "expand a", "collapse a"}));
    EXPECT_FALSE(a->Expanded());
}

TEST_F(TreeViewTest, ObserverHearsChanges) {
    struct Obs : TreeViewObserver {
        int added = 0, removing = 0, changed = 0, selections = 0;
        void NodeAdded(TreeViewNode&) override { ++added; }
        void NodeRemoving(TreeViewNode&) override { ++removing; }
        void NodeChanged(TreeViewNode&) override { ++changed; }
        void SelectionChanged(TreeViewNode*) override { ++selections; }
    } obs;
    tv->Observers.Attach(&obs);
    auto a = tv->Add(nullptr, TreeRelationship::Last, "", "a");
    a->SetBold(true);
    tv->SetSelectedItem(a.get());
    tv->Remove(*a);
    tv->Observers.Detach(&obs);
    EXPECT_EQ(obs.added, 1);
    // One change for the bold text: adding, selecting and removing are not reported as changes as
    // well.
    EXPECT_EQ(obs.changed, 1);
    EXPECT_EQ(obs.removing, 1);
    EXPECT_EQ(obs.selections, 2);  // selected, then cleared by the removal
}

}  // namespace
}  // namespace bv::ui
