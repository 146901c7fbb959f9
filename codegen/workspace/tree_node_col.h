// TreeNodeCol: the wrappers of the children of one tree-view node, in the order added,
// with optional keys that compare without regard to letter case. Adding a wrapper adds
// its tree-view node; removing one removes the node and everything below it.
#pragma once

#include <cstdint>
#include <string>

#include "codegen/workspace/tree_events.h"
#include "platform/com/ptr.h"
#include "platform/com/variant.h"
#include "platform/com/vb_collection.h"
#include "platform/ui/tree_view.h"

namespace bv::workspace {

using com::Ptr;

class TreeNode;

class TreeNodeCol : public com::Object {
public:
    // Holds the tree and the parent node; the parent is expected to have no children yet.
    void Init(Ptr<ui::TreeView> tv, Ptr<ui::TreeViewNode> ndParent);

    // Whether GetChildNode finds a wrapper.
    bool IsChildNode(const ui::TreeViewNode* nd, bool bRecurse = false) const;
    // The wrapper whose BaseNode is nd, among these wrappers (and, with bRecurse, at every
    // level below them); null when none.
    Ptr<TreeNode> GetChildNode(const ui::TreeViewNode* nd, bool bRecurse = false) const;

    // Adds a child of the parent node with the text and the icon as both images, makes it
    // keep its own children in text order, and appends its wrapper under varKey (a text,
    // or missing). A key already present raises 457 after the node was added.
    Ptr<TreeNode> Add(const std::string& sText, TN_ICON_TYPE varIcon, const com::Variant& varKey = com::Variant::Missing());
    // By 1-based position (9 outside) or key (5 when absent).
    Ptr<TreeNode> Item(const com::Variant& vntIndexKey) const;
    int32_t Count() const noexcept { return col_ ? col_->Count() : 0; }
    // By wrapper object (error 1 when it is not here), position or key.
    void Remove(const com::Variant& vntIndexKey);
    void Remove(const Ptr<TreeNode>& tnd);
    void Clear();
    Ptr<com::Enumerator> NewEnum() { return col_->NewEnum(); }

    // The wrapper at a 0-based position; no checks.
    TreeNode& At(std::size_t i) const;

private:
    Ptr<ui::TreeView> tv_;
    Ptr<ui::TreeViewNode> parent_;
    Ptr<com::VbCollection> col_ = com::MakePtr<com::VbCollection>();
};

}  // namespace bv::workspace
