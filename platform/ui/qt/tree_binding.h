// Shows a platform/ui tree model in a QTreeWidget: nodes added, removed and changed reach
// the widget's items, the model's selection its current item; a click by the user selects
// the node and raises the model's Click. Icons come from a list indexed by the node's image
// (1-based, as image lists are); 0 or an image past the list shows none.
#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <unordered_map>

#include "platform/ui/tree_view.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace bv::ui::qt {

class TreeWidgetBinding : public TreeViewObserver {
public:
    // Fills the widget with the nodes there are and follows the model from then on.
    TreeWidgetBinding(Ptr<TreeView> tree, QTreeWidget* widget, QList<QIcon> images = {});
    ~TreeWidgetBinding() override;
    TreeWidgetBinding(const TreeWidgetBinding&) = delete;
    TreeWidgetBinding& operator=(const TreeWidgetBinding&) = delete;

    QTreeWidgetItem* ItemOf(const TreeViewNode* node) const;
    TreeViewNode* NodeOf(const QTreeWidgetItem* item) const;

    void NodeAdded(TreeViewNode& node) override;
    void NodeRemoving(TreeViewNode& node) override;
    void NodeChanged(TreeViewNode& node) override;
    void SelectionChanged(TreeViewNode* node) override;

private:
    void Show(const TreeViewNode& node, QTreeWidgetItem* item) const;
    void Forget(TreeViewNode& node);

    Ptr<TreeView> tree_;
    QPointer<QTreeWidget> widget_;
    QList<QIcon> images_;
    std::unordered_map<const TreeViewNode*, QTreeWidgetItem*> items_;
    QList<QMetaObject::Connection> connections_;
};

}  // namespace bv::ui::qt
