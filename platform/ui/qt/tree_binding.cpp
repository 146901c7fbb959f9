/*
 * Keeps a QTreeWidget in step with a tree model, in both directions. The constructor replays the
 * existing nodes and then attaches as an observer; from there model changes arrive through the
 * observer methods, and user actions arrive through three widget signals that are passed on to the
 * model. A map from node to item links the two sides, and each item carries its node's address for
 * the way back. Widget updates that come from the model run with the widget's signals blocked, so
 * they do not return as user actions.
 */
#include "platform/ui/qt/tree_binding.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>

namespace bv::ui::qt {
namespace {
constexpr int kNodeRole = Qt::UserRole + 1;
}

TreeWidgetBinding::TreeWidgetBinding(Ptr<TreeView> tree, QTreeWidget* widget, QList<QIcon> images)
    : tree_(std::move(tree)), widget_(widget), images_(std::move(images)) {
    widget->setHeaderHidden(true);
    items_.reserve(static_cast<size_t>(tree_->Count()));
    // Model items count from 1, in the order nodes were added, so a parent comes before its
    // children and its item is there when theirs are inserted.
    for (long i = 1; i <= tree_->Count(); ++i) NodeAdded(*tree_->Item(i));
    SelectionChanged(tree_->SelectedItem());
    // Attached after the replay, so the nodes there already are not added twice.
    tree_->Observers.Attach(this);
    connections_ << QObject::connect(widget, &QTreeWidget::itemClicked, widget, [this](QTreeWidgetItem* item, int) {
        TreeViewNode* node = NodeOf(item);
        if (!node) return;
        // The selection is set before Click is raised, so a handler that asks the model for the
        // selected node gets the one clicked.
        tree_->SetSelectedItem(node);
        tree_->RaiseClick();
    });
    connections_ << QObject::connect(widget, &QTreeWidget::itemExpanded, widget, [this](QTreeWidgetItem* item) {
        // A node already expanded in the model is left alone, so Expand is raised just when the
        // widget changed first. Collapsing below works the same way.
        if (TreeViewNode* node = NodeOf(item); node && !node->Expanded()) {
            node->SetExpanded(true);
            tree_->RaiseExpand(*node);
        }
    });
    connections_ << QObject::connect(widget, &QTreeWidget::itemCollapsed, widget, [this](QTreeWidgetItem* item) {
        if (TreeViewNode* node = NodeOf(item); node && node->Expanded()) {
            node->SetExpanded(false);
            tree_->RaiseCollapse(*node);
        }
    });
}

TreeWidgetBinding::~TreeWidgetBinding() {
    // The handlers capture this, and the widget may outlive the binding, so they have to be cut
    // here.
    for (const QMetaObject::Connection& c : connections_) QObject::disconnect(c);
    tree_->Observers.Detach(this);
}

QTreeWidgetItem* TreeWidgetBinding::ItemOf(const TreeViewNode* node) const {
    auto it = items_.find(node);
    return it == items_.end() ? nullptr : it->second;
}

TreeViewNode* TreeWidgetBinding::NodeOf(const QTreeWidgetItem* item) const {
    if (!item) return nullptr;
    auto* node = static_cast<TreeViewNode*>(item->data(0, kNodeRole).value<void*>());
    // The stored address is looked up and not dereferenced, so an item whose node has been
    // forgotten, or one without an address, gives null.
    return items_.count(node) ? node : nullptr;
}

void TreeWidgetBinding::Show(const TreeViewNode& node, QTreeWidgetItem* item) const {
    item->setText(0, QString::fromStdString(node.Text()));
    item->setToolTip(0, item->text(0));  // whole, however the column cuts it
    const int image = node.Image();
    // Images count from 1: with two icons, 1 and 2 pick list entries 0 and 1, while 0 or 9 clears
    // the icon.
    item->setIcon(0, image >= 1 && image <= images_.size() ? images_[image - 1] : QIcon());
    // A font is set on the item when the node is bold, or when an earlier bold left one there that
    // must be undone. Items that were never bold keep following the widget's font.
    if (node.Bold() || item->data(0, Qt::FontRole).isValid()) {
        QFont font = item->font(0);
        font.setBold(node.Bold());
        item->setFont(0, font);
    }
    if (item->isExpanded() != node.Expanded()) item->setExpanded(node.Expanded());
}

void TreeWidgetBinding::NodeAdded(TreeViewNode& node) {
    if (!widget_) return;
    const QSignalBlocker block(widget_.data());
    auto* item = new QTreeWidgetItem();
    item->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(&node)));
    items_.emplace(&node, item);
    TreeViewNode* parent = node.Parent();
    const auto& sibs = parent ? parent->Children() : tree_->Roots();
    // Appending is the usual case; only an insertion needs the node's place.
    int at = static_cast<int>(sibs.size()) - 1;
    if (sibs.empty() || sibs.back().get() != &node)
        at = static_cast<int>(std::find_if(sibs.begin(), sibs.end(), [&](const Ptr<TreeViewNode>& p) {
                                  return p.get() == &node;
                              }) - sibs.begin());
    // A root has no parent, ItemOf(nullptr) finds nothing, and the item goes in at the top level.
    if (QTreeWidgetItem* parentItem = ItemOf(parent)) parentItem->insertChild(at, item);
    else widget_->insertTopLevelItem(at, item);
    // Comes after the insertion because Qt keeps the expanded state in the view: an item outside a
    // widget cannot be expanded.
    Show(node, item);
}

// Drops the node and its whole subtree from the map. It uses its own stack instead of recursion,
// so a very deep tree cannot exhaust the call stack.
void TreeWidgetBinding::Forget(TreeViewNode& top) {
    std::vector<TreeViewNode*> work{&top};
    while (!work.empty()) {
        TreeViewNode* n = work.back();
        work.pop_back();
        items_.erase(n);
        for (const auto& c : n->Children()) work.push_back(c.get());
    }
}

void TreeWidgetBinding::NodeRemoving(TreeViewNode& node) {
    QTreeWidgetItem* item = ItemOf(&node);
    // Must run while the node still has its children, and before the delete below, which destroys
    // the child items too and would leave the map with dangling pointers.
    Forget(node);
    if (widget_ && item) {
        const QSignalBlocker block(widget_.data());
        delete item;
    }
}

void TreeWidgetBinding::NodeChanged(TreeViewNode& node) {
    QTreeWidgetItem* item = ItemOf(&node);
    if (!widget_ || !item) return;
    const QSignalBlocker block(widget_.data());
    Show(node, item);
    // A sorted parent may have moved its children: put the items in the model's order.
    const auto& kids = node.Children();
    // With unequal counts the items cannot be paired one to one with the model's children, so the
    // order is left as it is.
    if (static_cast<int>(kids.size()) != item->childCount()) return;
    bool same = true;
    for (int i = 0; i < item->childCount() && same; ++i) same = item->child(i) == ItemOf(kids[static_cast<size_t>(i)].get());
    if (same) return;
    // Remembered because the item is emptied and refilled below. For example, items d, b under a
    // model order of b, d are taken out and added again as b, d.
    const bool expanded = item->isExpanded();
    (void)item->takeChildren();
    // addChild ignores an item that still has a parent, which is why the children are all taken
    // out first.
    for (const auto& k : kids) item->addChild(ItemOf(k.get()));
    item->setExpanded(expanded);
}

void TreeWidgetBinding::SelectionChanged(TreeViewNode* node) {
    if (!widget_) return;
    const QSignalBlocker block(widget_.data());
    // A null node has no item, so the widget's current item is cleared and nothing is scrolled to.
    QTreeWidgetItem* item = ItemOf(node);
    widget_->setCurrentItem(item);
    if (item) widget_->scrollToItem(item);
}

}  // namespace bv::ui::qt
