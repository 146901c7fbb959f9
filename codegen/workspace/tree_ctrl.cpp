#include "codegen/workspace/tree_ctrl.h"

#include <utility>
#include <vector>

namespace bv::workspace {

TreeCtrl::~TreeCtrl() {
    if (tv_) tv_->Events.Detach(this);
}

void TreeCtrl::Init(Ptr<ui::TreeView> tv, Ptr<ui::TreeViewNode> nd) {
    if (tv_) tv_->Events.Detach(this);
    tv_ = std::move(tv);
    base_ = std::move(nd);
    if (tv_) tv_->Events.Attach(this);
    children_ = com::MakePtr<TreeNodeCol>();
    children_->Init(tv_, base_);
}

Ptr<TreeNode> TreeCtrl::SelectedItem() const {
    ui::TreeViewNode* sel = tv_ ? tv_->SelectedItem() : nullptr;
    if (!sel || !children_->IsChildNode(sel, true)) return nullptr;
    return children_->GetChildNode(sel, true);
}

Ptr<TreeNode> TreeCtrl::FindParent(const TreeNode& tnd) const {
    // Depth first from the top-level wrappers, with the wrapper whose children are walked.
    struct Frame {
        TreeNode* owner;  // null for the top level
        const TreeNodeCol* col;
        std::size_t next;
    };
    std::vector<Frame> work{{nullptr, children_.get(), 0}};
    while (!work.empty()) {
        Frame& f = work.back();
        if (f.next >= static_cast<std::size_t>(f.col->Count())) {
            work.pop_back();
            continue;
        }
        TreeNode& c = f.col->At(f.next++);
        if (&c == &tnd) return Ptr<TreeNode>(f.owner);
        if (c.ChildNodes()->Count() > 0) work.push_back({&c, c.ChildNodes().get(), 0});
    }
    return nullptr;
}

void TreeCtrl::OnMouseDown(int16_t Button, int16_t Shift, float x, float y) {
    ui::TreeViewNode* hit = tv_->HitTest(x, y);
    if (!hit) return;
    tv_->SetSelectedItem(hit);
    Ptr<TreeNode> tnd = children_->GetChildNode(tv_->SelectedItem(), true);
    if (!tnd) return;
    Ptr<TreeCtrl> hold(this);
    Events.Raise([&](TreeCtrlEvents& s) { s.OnMouseDown(*tnd, Button, Shift, x, y); });
    tnd->RaiseMouseDown(Button, Shift, x, y);
    if (Ptr<TreeNode> parent = FindParent(*tnd)) parent->RaiseChildMouseDown(*tnd, Button, Shift, x, y);
}

void TreeCtrl::OnClick() {
    Ptr<TreeNode> tnd = children_->GetChildNode(tv_->SelectedItem(), true);
    if (!tnd) return;
    Ptr<TreeCtrl> hold(this);
    Events.Raise([&](TreeCtrlEvents& s) { s.OnClick(*tnd); });
    tnd->RaiseClick();
    if (Ptr<TreeNode> parent = FindParent(*tnd)) parent->RaiseChildClick(*tnd);
}

void TreeCtrl::OnDblClick() {
    Ptr<TreeNode> tnd = children_->GetChildNode(tv_->SelectedItem(), true);
    if (!tnd) return;
    Ptr<TreeCtrl> hold(this);
    Events.Raise([&](TreeCtrlEvents& s) { s.OnDblClick(*tnd); });
    tnd->RaiseDblClick();
    if (Ptr<TreeNode> parent = FindParent(*tnd)) parent->RaiseChildDblClick(*tnd);
}

void TreeCtrl::OnExpand(ui::TreeViewNode& node) {
    Ptr<TreeNode> tnd = children_->GetChildNode(&node, true);
    if (!tnd) return;
    Ptr<TreeCtrl> hold(this);
    Events.Raise([&](TreeCtrlEvents& s) { s.OnExpand(*tnd); });
    tnd->RaiseExpand();
    if (Ptr<TreeNode> parent = FindParent(*tnd)) parent->RaiseChildExpand(*tnd);
}

void TreeCtrl::OnCollapse(ui::TreeViewNode& node) {
    Ptr<TreeNode> tnd = children_->GetChildNode(&node, true);
    if (!tnd) return;
    Ptr<TreeCtrl> hold(this);
    Events.Raise([&](TreeCtrlEvents& s) { s.OnCollapse(*tnd); });
    tnd->RaiseCollapse();
    if (Ptr<TreeNode> parent = FindParent(*tnd)) parent->RaiseChildCollapse(*tnd);
}

}  // namespace bv::workspace
