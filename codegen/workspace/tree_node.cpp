/*
 * Binds one tree-view node to the sinks that want to hear about it. Init has to run first, since
 * the accessors use the node unchecked. The control, a friend, then calls the raise methods: the
 * plain ones on the wrapper of the node acted on, the child ones on its parent's wrapper.
 */
#include "codegen/workspace/tree_node.h"

namespace bv::workspace {

void TreeNode::Init(Ptr<ui::TreeView> tv, Ptr<ui::TreeViewNode> nd) {
    tv_ = std::move(tv);
    node_ = std::move(nd);
    children_ = com::MakePtr<TreeNodeCol>();
    // The fields are passed because the moves above emptied the parameters.
    children_->Init(tv_, node_);
}

// Each raise holds the wrapper, so that a sink may remove it from its collection.
void TreeNode::RaiseMouseDown(int16_t Button, int16_t Shift, float x, float y) {
    // Events is a member of this object, so the object has to outlive the whole raise.
    Ptr<TreeNode> hold(this);
    Events.Raise([&](TreeNodeEvents& s) { s.OnMouseDown(Button, Shift, x, y); });
}

void TreeNode::RaiseClick() {
    Ptr<TreeNode> hold(this);
    Events.Raise([&](TreeNodeEvents& s) { s.OnClick(); });
}

void TreeNode::RaiseDblClick() {
    Ptr<TreeNode> hold(this);
    Events.Raise([&](TreeNodeEvents& s) { s.OnDblClick(); });
}

void TreeNode::RaiseExpand() {
    Ptr<TreeNode> hold(this);
    Events.Raise([&](TreeNodeEvents& s) { s.OnExpand(); });
}

void TreeNode::RaiseCollapse() {
    Ptr<TreeNode> hold(this);
    Events.Raise([&](TreeNodeEvents& s) { s.OnCollapse(); });
}

// hold covers this parent wrapper only; the caller keeps tnd alive.
void TreeNode::RaiseChildMouseDown(TreeNode& tnd, int16_t Button, int16_t Shift, float x, float y) {
    Ptr<TreeNode> hold(this);
    Events.Raise([&](TreeNodeEvents& s) { s.OnChildMouseDown(tnd, Button, Shift, x, y); });
}

void TreeNode::RaiseChildClick(TreeNode& tnd) {
    Ptr<TreeNode> hold(this);
    Events.Raise([&](TreeNodeEvents& s) { s.OnChildClick(tnd); });
}

void TreeNode::RaiseChildDblClick(TreeNode& tnd) {
    Ptr<TreeNode> hold(this);
    Events.Raise([&](TreeNodeEvents& s) { s.OnChildDblClick(tnd); });
}

void TreeNode::RaiseChildExpand(TreeNode& tnd) {
    Ptr<TreeNode> hold(this);
    Events.Raise([&](TreeNodeEvents& s) { s.OnChildExpand(tnd); });
}

void TreeNode::RaiseChildCollapse(TreeNode& tnd) {
    Ptr<TreeNode> hold(this);
    Events.Raise([&](TreeNodeEvents& s) { s.OnChildCollapse(tnd); });
}

}  // namespace bv::workspace
