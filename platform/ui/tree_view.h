// TreeView: the tree model that libraries fill and listen to without knowing the toolkit
// that shows it. A host (a Qt widget, or HeadlessTreeView for the command line and tests)
// draws the model, answers hit tests and turns the user's actions into the events below.
//
//   Ptr<TreeView> tv = MakePtr<HeadlessTreeView>();
//   Ptr<TreeViewNode> base = tv->Add(nullptr, TreeRelationship::Last, "", "Workspace");
//   Ptr<TreeViewNode> file = tv->Add(base, TreeRelationship::Child, "", "a.gen", 3, 3);
//
// Nodes belong to the tree; a removed node is detached (it answers no tree, no parent and
// no children) and its descendants go with it. Node keys are optional and unique within the tree, with
// letter case. Index is the node's 1-based position in the tree's list of all nodes, in
// the order they were added; it moves down when earlier nodes are removed.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/events.h"
#include "platform/com/object.h"
#include "platform/com/ptr.h"
#include "platform/com/variant.h"

namespace bv::ui {

using com::Ptr;

class TreeView;
class TreeViewNode;

// A node's children, or the top-level nodes, in display order. A deque: removing the
// first or the last of many closes no gap.
using TreeNodeList = std::deque<Ptr<TreeViewNode>>;

// Where Add puts a node relative to another one (the values of the Windows tree control).
enum class TreeRelationship : int {
    First = 0,     // first sibling of the relative (first top-level node without one)
    Last = 1,      // last sibling of the relative (last top-level node without one)
    Next = 2,      // right after the relative
    Previous = 3,  // right before the relative
    Child = 4,     // last child of the relative (placed by text when it sorts its children)
};

// Error numbers of the tree model (those of the Windows tree control).
inline constexpr int kErrorKeyNotUnique = 35602;   // "Key is not unique in collection"
inline constexpr int kErrorNodeNotFound = 35601;   // "Element not found"
inline constexpr int kErrorInvalidRelative = 35603;  // "Invalid key" / detached relative

class TreeViewNode : public com::Object {
public:
    // The tree the node belongs to; null once removed.
    TreeView* Tree() const noexcept { return tree_; }
    // The parent node; null for a top-level node and a removed one.
    TreeViewNode* Parent() const noexcept { return parent_; }
    const TreeNodeList& Children() const noexcept { return children_; }
    TreeViewNode* FirstChild() const noexcept;
    TreeViewNode* NextSibling() const noexcept;

    const std::string& Key() const noexcept { return key_; }
    // Found in time logarithmic in the tree's size; 0 once removed.
    long Index() const noexcept;

    const std::string& Text() const noexcept { return text_; }
    // Changing the text moves the node to its place when its parent sorts.
    void SetText(std::string text);
    // An object or a plain value.
    const com::Variant& Tag() const noexcept { return tag_; }
    void SetTag(com::Variant tag) { tag_ = std::move(tag); }
    int Image() const noexcept { return image_; }
    void SetImage(int image);
    int SelectedImage() const noexcept { return selectedImage_; }
    void SetSelectedImage(int image);
    bool Bold() const noexcept { return bold_; }
    void SetBold(bool bold);
    // Expanded: the node's children show. Changing it in code raises no event.
    bool Expanded() const noexcept { return expanded_; }
    void SetExpanded(bool expanded);
    // Visible: the node is in a tree and every ancestor is expanded. Setting it true
    // expands the ancestors (the node is scrolled into view); setting it false does
    // nothing, as with the Windows control.
    bool Visible() const noexcept;
    void SetVisible(bool visible);
    // Sorted: the children are kept in text order (without regard to case, ties in the
    // order added). Turning it on sorts the children there are.
    bool Sorted() const noexcept { return sorted_; }
    void SetSorted(bool sorted);

private:
    friend class TreeView;
    TreeView* tree_ = nullptr;
    TreeViewNode* parent_ = nullptr;
    TreeNodeList children_;
    std::string key_;
    std::size_t slot_ = 0;  // in the tree's list of all nodes
    mutable std::size_t place_ = 0;  // a hint: the node's place among its siblings
    std::string text_;
    com::Variant tag_;
    int image_ = 0;
    int selectedImage_ = 0;
    bool bold_ = false;
    bool expanded_ = false;
    bool sorted_ = false;
};

// What the tree raises; the host calls the Raise* members of TreeView.
class TreeViewEvents {
public:
    virtual ~TreeViewEvents() = default;
    // A mouse button went down at (x, y): button 1 left, 2 right, 4 middle; shift 1 Shift,
    // 2 Ctrl, 4 Alt. Coordinates are the host's.
    virtual void OnMouseDown(int16_t /*button*/, int16_t /*shift*/, float /*x*/, float /*y*/) {}
    virtual void OnClick() {}
    virtual void OnDblClick() {}
    virtual void OnExpand(TreeViewNode& /*node*/) {}
    virtual void OnCollapse(TreeViewNode& /*node*/) {}
};

// Told of every change of the model, so that a host can redraw; libraries never use it.
class TreeViewObserver {
public:
    virtual ~TreeViewObserver() = default;
    virtual void NodeAdded(TreeViewNode& /*node*/) {}
    // Before the node and its descendants leave the tree.
    virtual void NodeRemoving(TreeViewNode& /*node*/) {}
    // Text, image, bold, expanded or the order of its children changed.
    virtual void NodeChanged(TreeViewNode& /*node*/) {}
    virtual void SelectionChanged(TreeViewNode* /*node*/) {}
};

class TreeView : public com::Object {
public:
    TreeView() = default;
    ~TreeView() override;
    TreeView(const TreeView&) = delete;
    TreeView& operator=(const TreeView&) = delete;

    // Adds a node relative to `relative` (null: at the top level). A key already in the
    // tree raises 35602; a relative of another tree, or removed, raises 35603.
    Ptr<TreeViewNode> Add(TreeViewNode* relative, TreeRelationship relationship, std::string_view key,
                          std::string text, int image = 0, int selectedImage = 0);
    // Removes a node and its descendants; by 1-based index (35601 when there is none) or
    // by the node itself (35601 when it is not in this tree).
    void Remove(long index);
    void Remove(TreeViewNode& node);
    void Clear();
    // All nodes, in the order they were added.
    long Count() const noexcept { return count_; }
    TreeViewNode* Item(long index) const;          // 1-based; 35601 outside
    TreeViewNode* ItemByKey(std::string_view key) const;  // null when no node has it
    // The top-level nodes, in display order.
    const TreeNodeList& Roots() const noexcept { return roots_; }
    // Top-level nodes sorted by text.
    bool Sorted() const noexcept { return sorted_; }
    void SetSorted(bool sorted);

    // The selected node, or null.
    TreeViewNode* SelectedItem() const noexcept { return selected_.get(); }
    // Selects a node of this tree (35601 for another) or nothing (null).
    void SetSelectedItem(TreeViewNode* node);

    // The node drawn at (x, y), or null when the point is on no node.
    virtual TreeViewNode* HitTest(float x, float y) const = 0;

    // The visible nodes in display order (what a host draws as rows).
    std::vector<TreeViewNode*> VisibleNodes() const;

    // The host calls these when the user acts; each raises the event to every sink.
    void RaiseMouseDown(int16_t button, int16_t shift, float x, float y);
    void RaiseClick();
    void RaiseDblClick();
    void RaiseExpand(TreeViewNode& node);
    void RaiseCollapse(TreeViewNode& node);

    com::EventSource<TreeViewEvents> Events;
    com::EventSource<TreeViewObserver> Observers;

private:
    friend class TreeViewNode;
    TreeNodeList& SiblingsOf(TreeViewNode* parent) { return parent ? parent->children_ : roots_; }
    bool SortsChildrenOf(const TreeViewNode* parent) const { return parent ? parent->sorted_ : sorted_; }
    // Puts `node` among `siblings` at `pos`, or at its text place when they are sorted.
    void Place(TreeViewNode* parent, Ptr<TreeViewNode> node, std::size_t pos);
    void Resort(TreeViewNode* parent);
    void Detach(TreeViewNode& node);
    // The list of all nodes keeps a removed node's slot empty, and counts the nodes in use
    // in a Fenwick tree, so that Index and Item take logarithmic time, not a renumbering
    // of every node on each removal; it is compacted when most slots are empty.
    void CountSlot(std::size_t slot, long delta);
    long NodesUpTo(std::size_t slots) const;  // in use among the first `slots`
    std::size_t SlotOf(long index) const;     // of the index-th node in use (1-based)
    void Compact();
    void Changed(TreeViewNode& node);

    TreeNodeList roots_;
    std::vector<Ptr<TreeViewNode>> all_;  // in the order added; null where removed
    std::vector<long> inUse_;              // the Fenwick tree over all_, 1-based
    long count_ = 0;
    std::unordered_map<std::string, TreeViewNode*> keys_;
    Ptr<TreeViewNode> selected_;
    bool sorted_ = false;
};

}  // namespace bv::ui
