// The events of the tree wrapper: what a node wrapper and the control wrapper raise when
// the user presses, clicks, double-clicks, expands or collapses a wrapped node.
#pragma once

#include <cstdint>

namespace bv::workspace {

class TreeNode;

// The icon of a node added through TreeNodeCol::Add: used unchanged as its image index,
// normal and selected, in the image list of the host's tree view (counted from 1).
enum TN_ICON_TYPE : int {
    ICON_FOLDER_OPEN = 1,
    ICON_FOLDER_CLOSED = 2,
    ICON_FILE = 3,
    ICON_FILES = 4,
};

// Raised by a TreeNode: its own events, then those of its direct children (tnd).
class TreeNodeEvents {
public:
    virtual ~TreeNodeEvents() = default;
    virtual void OnMouseDown(int16_t /*Button*/, int16_t /*Shift*/, float /*x*/, float /*y*/) {}
    virtual void OnClick() {}
    virtual void OnDblClick() {}
    virtual void OnExpand() {}
    virtual void OnCollapse() {}
    virtual void OnChildMouseDown(TreeNode& /*tnd*/, int16_t /*Button*/, int16_t /*Shift*/, float /*x*/, float /*y*/) {}
    virtual void OnChildClick(TreeNode& /*tnd*/) {}
    virtual void OnChildDblClick(TreeNode& /*tnd*/) {}
    virtual void OnChildExpand(TreeNode& /*tnd*/) {}
    virtual void OnChildCollapse(TreeNode& /*tnd*/) {}
};

// Raised by a TreeCtrl for any wrapped node of its tree.
class TreeCtrlEvents {
public:
    virtual ~TreeCtrlEvents() = default;
    virtual void OnMouseDown(TreeNode& /*tnd*/, int16_t /*Button*/, int16_t /*Shift*/, float /*x*/, float /*y*/) {}
    virtual void OnClick(TreeNode& /*tnd*/) {}
    virtual void OnDblClick(TreeNode& /*tnd*/) {}
    virtual void OnExpand(TreeNode& /*tnd*/) {}
    virtual void OnCollapse(TreeNode& /*tnd*/) {}
};

}  // namespace bv::workspace
