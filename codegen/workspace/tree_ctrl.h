// TreeCtrl: the wrapper of one tree view below one base node (which has no wrapper). It
// receives the tree view's events and relays each one for the wrapped node concerned: to
// its own sinks, to the node's wrapper, then to the wrapper of the node's parent.
//
//   Ptr<TreeCtrl> ctrl = MakePtr<TreeCtrl>();
//   ctrl->Init(tv, tv->Add(nullptr, ui::TreeRelationship::Last, "", "Workspace"));
//   Ptr<TreeNode> root = ctrl->ChildNodes()->Add("Templates", ICON_FOLDER_CLOSED);
//   root->Events.Attach(&manager);   // hears presses on the root and on its children
#pragma once

#include "codegen/workspace/tree_node.h"
#include "codegen/workspace/tree_node_col.h"
#include "platform/com/events.h"
#include "platform/ui/tree_view.h"

namespace bv::workspace {

class TreeCtrl : public com::Object, private ui::TreeViewEvents {
public:
    ~TreeCtrl() override;

    // From now on the events of tv arrive here (a tree given before stops sending them).
    void Init(Ptr<ui::TreeView> tv, Ptr<ui::TreeViewNode> nd);
    const Ptr<TreeNodeCol>& ChildNodes() const noexcept { return children_; }
    // The wrapper of the tree view's selected node; null when nothing is selected or the
    // selected node has none (the base node, or a node added without this layer).
    Ptr<TreeNode> SelectedItem() const;

    // The wrapper whose ChildNodes holds tnd directly; null for a top-level wrapper (its
    // parent is the base node) and for one not in this tree.
    Ptr<TreeNode> FindParent(const TreeNode& tnd) const;

    com::EventSource<TreeCtrlEvents> Events;

private:
    void OnMouseDown(int16_t Button, int16_t Shift, float x, float y) override;
    void OnClick() override;
    void OnDblClick() override;
    void OnExpand(ui::TreeViewNode& node) override;
    void OnCollapse(ui::TreeViewNode& node) override;

    Ptr<ui::TreeView> tv_;
    Ptr<ui::TreeViewNode> base_;
    Ptr<TreeNodeCol> children_;
};

}  // namespace bv::workspace
