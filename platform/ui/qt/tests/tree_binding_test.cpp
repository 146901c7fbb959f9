/*
 * Binds a headless tree model to a real QTreeWidget and checks that the two stay in step. Changes
 * go into the model and are read back from the widget's items; in the other direction a click
 * signal is emitted on the widget and read back from the model.
 */
#include "platform/ui/qt/tree_binding.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "platform/ui/headless_tree_view.h"

namespace bv::ui::qt {
namespace {

struct Clicks : TreeViewEvents {
    int clicks = 0;
    void OnClick() override { ++clicks; }
};

// Writes the widget's tree as one line, a dash per level, such as root;-a;-b; for a root with two
// children. Items are pushed last to first, so the stack gives them back in the order shown,
// parents before children.
std::string Shape(QTreeWidget& w) {
    std::string s;
    std::vector<std::pair<QTreeWidgetItem*, int>> work;
    for (int i = w.topLevelItemCount() - 1; i >= 0; --i) work.emplace_back(w.topLevelItem(i), 0);
    while (!work.empty()) {
        auto [item, depth] = work.back();
        work.pop_back();
        s += std::string(static_cast<size_t>(depth), '-') + item->text(0).toStdString() + ";";
        for (int i = item->childCount() - 1; i >= 0; --i) work.emplace_back(item->child(i), depth + 1);
    }
    return s;
}

TEST(TreeBindingTest, FollowsAddsRemovesTextsSelectionAndClicks) {
    Ptr<HeadlessTreeView> tree(new HeadlessTreeView());
    Ptr<TreeViewNode> root = tree->Add(nullptr, TreeRelationship::Last, "", "root", 1, 1);
    // Both nodes exist before the binding does, so the first Shape check covers filling the widget
    // and the later ones cover following the model.
    tree->Add(root.get(), TreeRelationship::Child, "", "b", 2, 2);
    QTreeWidget w;
    QPixmap pix(8, 8);
    pix.fill(Qt::red);
    TreeWidgetBinding binding(tree, &w, {QIcon(pix), QIcon(pix)});
    EXPECT_EQ(Shape(w), "root;-b;");
    Ptr<TreeViewNode> a = tree->Add(root->FirstChild(), TreeRelationship::Previous, "", "a", 2, 2);
    // Image 9 lies past the two icons given to the binding, so this node's icon must stay empty,
    // while image 2 of node a takes the second icon.
    Ptr<TreeViewNode> c = tree->Add(root.get(), TreeRelationship::Child, "", "c", 9, 9);
    EXPECT_EQ(Shape(w), "root;-a;-b;-c;");
    EXPECT_FALSE(binding.ItemOf(a.get())->icon(0).isNull());
    EXPECT_TRUE(binding.ItemOf(c.get())->icon(0).isNull());  // no such image
    c->SetText("see");
    EXPECT_EQ(binding.ItemOf(c.get())->text(0), "see");
    tree->SetSelectedItem(a.get());
    EXPECT_EQ(w.currentItem(), binding.ItemOf(a.get()));
    tree->Remove(*a);
    EXPECT_EQ(Shape(w), "root;-b;-see;");
    // The test's Ptr keeps the removed node alive, so its address can still be looked up; the
    // binding must have forgotten it.
    EXPECT_EQ(binding.ItemOf(a.get()), nullptr);

    Clicks sink;
    tree->Events.Attach(&sink);
    // Emitting the signal stands in for a mouse click. It must select the node in the model and
    // raise Click once.
    emit w.itemClicked(binding.ItemOf(c.get()), 0);
    EXPECT_EQ(tree->SelectedItem(), c.get());
    EXPECT_EQ(sink.clicks, 1);
    tree->Events.Detach(&sink);
    tree->Clear();
    EXPECT_EQ(w.topLevelItemCount(), 0);
}

}  // namespace
}  // namespace bv::ui::qt
