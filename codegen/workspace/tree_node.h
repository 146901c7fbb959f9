// TreeNode: the wrapper of one tree-view node added through TreeNodeCol::Add. It raises
// the events of its node and of its node's direct children, so that the owner of a branch
// listens to the branch root alone.
#pragma once

#include <cstdint>
#include <string>

#include "codegen/workspace/tree_events.h"
#include "codegen/workspace/tree_node_col.h"
#include "platform/com/events.h"
#include "platform/ui/tree_view.h"

namespace bv::workspace {

class TreeCtrl;

class TreeNode : public com::Object {
public:
    void Init(Ptr<ui::TreeView> tv, Ptr<ui::TreeViewNode> nd);

    const Ptr<ui::TreeViewNode>& BaseNode() const noexcept { return node_; }
    const Ptr<TreeNodeCol>& ChildNodes() const noexcept { return children_; }

    // The node's tag: an object or a plain value.
    com::Variant Tag() const { return node_->Tag(); }
    void SetTag(com::Variant v) { node_->SetTag(std::move(v)); }
    std::string Text() const { return node_->Text(); }
    void SetText(std::string v) { node_->SetText(std::move(v)); }
    bool Visible() const { return node_->Visible(); }
    void SetVisible(bool v) { node_->SetVisible(v); }
    bool Expanded() const { return node_->Expanded(); }
    void SetExpanded(bool v) { node_->SetExpanded(v); }
    bool Bold() const { return node_->Bold(); }
    void SetBold(bool v) { node_->SetBold(v); }

    com::EventSource<TreeNodeEvents> Events;

private:
    friend class TreeCtrl;
    // Raised by the control when the tree view reports an action on this node or a child.
    void RaiseMouseDown(int16_t Button, int16_t Shift, float x, float y);
    void RaiseClick();
    void RaiseDblClick();
    void RaiseExpand();
    void RaiseCollapse();
    void RaiseChildMouseDown(TreeNode& tnd, int16_t Button, int16_t Shift, float x, float y);
    void RaiseChildClick(TreeNode& tnd);
    void RaiseChildDblClick(TreeNode& tnd);
    void RaiseChildExpand(TreeNode& tnd);
    void RaiseChildCollapse(TreeNode& tnd);

    Ptr<ui::TreeView> tv_;
    Ptr<ui::TreeViewNode> node_;
    Ptr<TreeNodeCol> children_;
};

}  // namespace bv::workspace
