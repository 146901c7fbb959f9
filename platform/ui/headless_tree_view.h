// HeadlessTreeView: the tree model without a screen, for the command line and tests. The
// visible nodes are rows of RowHeight() units from y = 0 down, as wide as the view; the
// User* members act as a person would and raise the events a real view raises.
#pragma once

#include "platform/ui/tree_view.h"

namespace bv::ui {

class HeadlessTreeView : public TreeView {
public:
    float RowHeight() const noexcept { return rowHeight_; }
    void SetRowHeight(float h) noexcept { rowHeight_ = h; }

    // The visible row under y; null above the first and below the last.
    TreeViewNode* HitTest(float x, float y) const override;
    // The middle of a node's row; -1 when the node is not visible.
    float RowY(const TreeViewNode& node) const;

    // A button pressed on a node's row (raises OnMouseDown with its coordinates).
    void UserPress(const TreeViewNode& node, int16_t button = 1, int16_t shift = 0);
    // A left click on a node: press, then click, as a view reports them.
    void UserClick(const TreeViewNode& node);
    // Press, click and double-click on a node.
    void UserDoubleClick(const TreeViewNode& node);
    // Expands or collapses a node and raises OnExpand / OnCollapse.
    void UserExpand(TreeViewNode& node);
    void UserCollapse(TreeViewNode& node);

private:
    float rowHeight_ = 16.0f;
};

}  // namespace bv::ui
