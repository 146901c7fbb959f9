/*
 * Keeps wrappers and tree-view nodes in step. Add makes the node and then its wrapper; Remove
 * resolves the wrapper, then takes out the node and last the collection entry. Every wrapper gets
 * the same tree view and a collection of its own, which is what the recursive lookup descends
 * through.
 */
#include "codegen/workspace/tree_node_col.h"

#include <utility>
#include <vector>

#include "codegen/workspace/tree_node.h"
#include "platform/com/com_error.h"

namespace bv::workspace {

void TreeNodeCol::Init(Ptr<ui::TreeView> tv, Ptr<ui::TreeViewNode> ndParent) {
    tv_ = std::move(tv);
    parent_ = std::move(ndParent);
}

// The unchecked cast holds because Add, the one place that fills col_, stores TreeNode objects
// only.
TreeNode& TreeNodeCol::At(std::size_t i) const {
    return static_cast<TreeNode&>(*col_->At(i).objVal());
}

Ptr<TreeNode> TreeNodeCol::GetChildNode(const ui::TreeViewNode* nd, bool bRecurse) const {
    // Depth first, each wrapper before its children, with a work list in place of the
    // call stack.
    std::vector<std::pair<const TreeNodeCol*, std::size_t>> work{{this, 0}};
    while (!work.empty()) {
        auto& [col, next] = work.back();
        if (next >= static_cast<std::size_t>(col->Count())) {
            work.pop_back();
            continue;
        }
        // next moves on before the push below: emplace_back may reallocate work, which leaves col
        // and next dangling.
        TreeNode& w = col->At(next++);
        if (w.BaseNode().get() == nd) return Ptr<TreeNode>(&w);
        if (bRecurse && w.ChildNodes()->Count() > 0) work.emplace_back(w.ChildNodes().get(), 0);
    }
    return nullptr;
}

bool TreeNodeCol::IsChildNode(const ui::TreeViewNode* nd, bool bRecurse) const {
    return GetChildNode(nd, bRecurse) != nullptr;
}

Ptr<TreeNode> TreeNodeCol::Add(const std::string& sText, TN_ICON_TYPE varIcon, const com::Variant& varKey) {
    Ptr<ui::TreeViewNode> nd = tv_->Add(parent_.get(), ui::TreeRelationship::Child, "", sText, varIcon, varIcon);
    nd->SetSorted(true);
    auto w = com::MakePtr<TreeNode>();
    w->Init(tv_, nd);
    col_->Add(com::Variant(Ptr<com::Object>(w)), varKey);
    return w;
}

Ptr<TreeNode> TreeNodeCol::Item(const com::Variant& vntIndexKey) const {
    return com::ptr_cast<TreeNode>(col_->Item(vntIndexKey).objVal());
}

void TreeNodeCol::Remove(const com::Variant& vntIndexKey) {
    com::Variant index = vntIndexKey;
    if (vntIndexKey.IsObject()) {
        // Positions start at 1, so 0 can stand for not found.
        int32_t found = 0;
        for (int32_t i = 1; i <= Count() && !found; ++i)
            if (com::SameObject(&At(static_cast<std::size_t>(i - 1)), vntIndexKey.objVal().get())) found = i;
        if (!found)
            throw com::ComError(1, "TreeNodeCol",
                                "Failed to remove the object from the TreeNode collection, (Was not found in "
                                "the collection to be removed)");
        index = com::Variant(found);
    }
    // Looked up first, so a bad position or key raises before the tree view is touched.
    Ptr<TreeNode> w = Item(index);
    tv_->Remove(w->BaseNode()->Index());
    col_->Remove(index);
}

void TreeNodeCol::Remove(const Ptr<TreeNode>& tnd) { Remove(com::Variant(Ptr<com::Object>(tnd))); }

// Later wrappers move down after each removal, so position 1 is taken every time: three wrappers
// need three rounds.
void TreeNodeCol::Clear() {
    while (Count() >= 1) Remove(com::Variant(1));
}

}  // namespace bv::workspace
