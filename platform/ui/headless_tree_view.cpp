/*
 * Converts between y positions and rows of VisibleNodes(), and plays user gestures by raising the
 * tree's events. The gestures build on one another: a double-click raises mouse down, click and
 * double-click in that order.
 */
#include "platform/ui/headless_tree_view.h"

#include <cmath>

namespace bv::ui {

TreeViewNode* HeadlessTreeView::HitTest(float, float y) const {
    // Written as a negation so that a NaN is turned away too.
    if (!(y >= 0) || rowHeight_ <= 0) return nullptr;
    auto rows = VisibleNodes();
    // With rows 16 high, y = 40 gives row 2. The range check comes before the cast, which a huge y
    // would overflow.
    double row = std::floor(static_cast<double>(y) / rowHeight_);
    if (row >= static_cast<double>(rows.size())) return nullptr;
    return rows[static_cast<std::size_t>(row)];
}

float HeadlessTreeView::RowY(const TreeViewNode& node) const {
    auto rows = VisibleNodes();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == &node) return (static_cast<float>(i) + 0.5f) * rowHeight_;
    return -1;
}

void HeadlessTreeView::UserPress(const TreeViewNode& node, int16_t button, int16_t shift) {
    RaiseMouseDown(button, shift, 1.0f, RowY(node));
}

void HeadlessTreeView::UserClick(const TreeViewNode& node) {
    UserPress(node);
    RaiseClick();
}

void HeadlessTreeView::UserDoubleClick(const TreeViewNode& node) {
    UserClick(node);
    RaiseDblClick();
}

void HeadlessTreeView::UserExpand(TreeViewNode& node) {
    node.SetExpanded(true);
    RaiseExpand(node);
}

void HeadlessTreeView::UserCollapse(TreeViewNode& node) {
    node.SetExpanded(false);
    RaiseCollapse(node);
}

}  // namespace bv::ui
