// The tree model: placement of added nodes, sorting, removal and the events.
#include "platform/ui/tree_view.h"

#include <algorithm>

#include "platform/com/com_error.h"
#include "platform/text/case_fold.h"

namespace bv::ui {

namespace {

[[noreturn]] void Fail(int number, const char* text) {
    throw com::ComError(static_cast<com::HRESULT>(number), "TreeView", text);
}

// Equal texts give false both ways round, which upper_bound and stable_sort need for ties to keep
// their order.
bool TextBefore(const TreeViewNode& a, const TreeViewNode& b) {
    return text::CompareNoCase(a.Text(), b.Text()) < 0;
}

}  // namespace

TreeViewNode* TreeViewNode::FirstChild() const noexcept {
    return children_.empty() ? nullptr : children_.front().get();
}

TreeViewNode* TreeViewNode::NextSibling() const noexcept {
    if (!tree_) return nullptr;
    const auto& sibs = parent_ ? parent_->children_ : tree_->roots_;
    // Where the node stood when last asked (or its neighbour, after one removal or
    // insertion before it): a walk over the siblings takes a step each.
    std::size_t at = sibs.size();
    // For place_ 0, place_ - 1 wraps to the largest size_t, which the p < sibs.size() test
    // rejects, so no separate check is needed. The pointer comparison makes a stale hint harmless.
    for (std::size_t p : {place_, place_ - 1, place_ + 1})
        if (p < sibs.size() && sibs[p].get() == this) {
            at = p;
            break;
        }
    if (at == sibs.size()) {
        for (std::size_t i = 0; i < sibs.size() && at == sibs.size(); ++i)
            if (sibs[i].get() == this) at = i;
    }
    if (at == sibs.size()) return nullptr;
    place_ = at;
    if (at + 1 >= sibs.size()) return nullptr;
    TreeViewNode* next = sibs[at + 1].get();
    // Seeds the next node's hint, so a loop that steps from sibling to sibling hits on its first
    // probe each time.
    next->place_ = at + 1;
    return next;
}

void TreeViewNode::SetText(std::string text) {
    text_ = std::move(text);
    if (!tree_) return;
    // The order is settled before NodeChanged goes out for this node, so an observer that redraws
    // on it finds the node in its new place.
    if (tree_->SortsChildrenOf(parent_)) tree_->Resort(parent_);
    tree_->Changed(*this);
}

void TreeViewNode::SetImage(int image) {
    image_ = image;
    if (tree_) tree_->Changed(*this);
}

void TreeViewNode::SetSelectedImage(int image) {
    selectedImage_ = image;
    if (tree_) tree_->Changed(*this);
}

void TreeViewNode::SetBold(bool bold) {
    bold_ = bold;
    if (tree_) tree_->Changed(*this);
}

void TreeViewNode::SetExpanded(bool expanded) {
    expanded_ = expanded;
    if (tree_) tree_->Changed(*this);
}

// The walk starts at the parent: the node's own expanded_ has no bearing on whether it shows.
bool TreeViewNode::Visible() const noexcept {
    if (!tree_) return false;
    for (const TreeViewNode* p = parent_; p; p = p->parent_)
        if (!p->expanded_) return false;
    return true;
}

void TreeViewNode::SetVisible(bool visible) {
    if (!visible || !tree_) return;
    // Goes through SetExpanded so that observers hear of each ancestor opened, the nearest first;
    // those already open raise nothing.
    for (TreeViewNode* p = parent_; p; p = p->parent_)
        if (!p->expanded_) p->SetExpanded(true);
}

void TreeViewNode::SetSorted(bool sorted) {
    sorted_ = sorted;
    // Turning sorting off leaves the children in their present order; later additions then go
    // where the caller asks.
    if (sorted && tree_) tree_->Resort(this);
}

TreeView::~TreeView() {
    // Nodes still held elsewhere must not point back at a tree that is gone.
    for (auto& n : all_) {
        if (!n) continue;
        n->tree_ = nullptr;
        n->parent_ = nullptr;
        // all_ still holds every node here, so dropping the child references frees none of them
        // and a deep chain is not released recursively.
        n->children_.clear();
    }
}

Ptr<TreeViewNode> TreeView::Add(TreeViewNode* relative, TreeRelationship relationship, std::string_view key,
                                std::string text, int image, int selectedImage) {
    // Both checks come before any change, so a refused Add leaves the tree as it was. A removed
    // node has a null tree_ and fails here too.
    if (relative && relative->tree_ != this) Fail(kErrorInvalidRelative, "Invalid relative");
    if (!key.empty() && keys_.count(std::string(key))) Fail(kErrorKeyNotUnique, "Key is not unique in collection");

    Ptr<TreeViewNode> node = com::MakePtr<TreeViewNode>();
    node->key_ = std::string(key);
    node->text_ = std::move(text);
    node->image_ = image;
    node->selectedImage_ = selectedImage;

    TreeViewNode* parent = nullptr;
    std::size_t pos = 0;
    if (!relative) {
        // Without a relative, every relationship other than First appends, Next, Previous and
        // Child included.
        pos = relationship == TreeRelationship::First ? 0 : roots_.size();
    } else if (relationship == TreeRelationship::Child) {
        parent = relative;
        pos = relative->children_.size();
    } else {
        parent = relative->parent_;
        auto& sibs = SiblingsOf(parent);
        std::size_t at = static_cast<std::size_t>(
            std::find_if(sibs.begin(), sibs.end(), [&](const Ptr<TreeViewNode>& p) { return p.get() == relative; }) -
            sibs.begin());
        // With the relative at position 2 of 5 siblings, Next gives 3 and Previous gives 2; the
        // insertion goes before that position, so Previous pushes the relative on to 3.
        switch (relationship) {
            case TreeRelationship::First: pos = 0; break;
            case TreeRelationship::Last: pos = sibs.size(); break;
            case TreeRelationship::Next: pos = at + 1; break;
            case TreeRelationship::Previous: pos = at; break;
            case TreeRelationship::Child: break;
        }
    }
    node->tree_ = this;
    node->parent_ = parent;
    node->slot_ = all_.size();
    all_.push_back(node);
    // The new last entry of the Fenwick tree covers the slots (i - lowbit(i), i].
    const std::size_t i = all_.size();
    inUse_.resize(i + 1);
    // i & (~i + 1) is the lowest set bit of i. For i = 6 it is 2, so the entry covers slots 5 and
    // 6 (1-based): the new node plus NodesUpTo(5) - NodesUpTo(4). Earlier slots may be empty, so
    // the sum cannot be taken as the width.
    inUse_[i] = 1 + NodesUpTo(i - 1) - NodesUpTo(i - (i & (~i + 1)));
    ++count_;
    // Nodes without a key stay out of the map, so any number of them can share the empty key.
    if (!node->key_.empty()) keys_[node->key_] = node.get();
    Place(parent, node, pos);
    // Raised last, when the node already has its parent, index, key and place for an observer to
    // read.
    Observers.Raise([&](TreeViewObserver& o) { o.NodeAdded(*node); });
    return node;
}

void TreeView::Place(TreeViewNode* parent, Ptr<TreeViewNode> node, std::size_t pos) {
    auto& sibs = SiblingsOf(parent);
    // When the siblings are sorted, pos is ignored and the text alone decides the place.
    if (SortsChildrenOf(parent)) {
        // After every sibling whose text is not greater: equal texts keep the order added.
        auto it = std::upper_bound(sibs.begin(), sibs.end(), node,
                                   [](const Ptr<TreeViewNode>& a, const Ptr<TreeViewNode>& b) { return TextBefore(*a, *b); });
        sibs.insert(it, std::move(node));
    } else {
        sibs.insert(sibs.begin() + static_cast<std::ptrdiff_t>(std::min(pos, sibs.size())), std::move(node));
    }
}

void TreeView::Resort(TreeViewNode* parent) {
    auto& sibs = SiblingsOf(parent);
    std::stable_sort(sibs.begin(), sibs.end(),
                     [](const Ptr<TreeViewNode>& a, const Ptr<TreeViewNode>& b) { return TextBefore(*a, *b); });
    // A reordering of the top level has no parent node to report, so it raises no NodeChanged.
    if (parent) Changed(*parent);
}

void TreeView::SetSorted(bool sorted) {
    sorted_ = sorted;
    if (sorted) Resort(nullptr);
}

TreeViewNode* TreeView::Item(long index) const {
    // SlotOf relies on this range check: it expects an index from 1 to Count().
    if (index < 1 || index > Count()) Fail(kErrorNodeNotFound, "Element not found");
    return all_[SlotOf(index)].get();
}

TreeViewNode* TreeView::ItemByKey(std::string_view key) const {
    auto it = keys_.find(std::string(key));
    return it == keys_.end() ? nullptr : it->second;
}

void TreeView::Remove(long index) { Remove(*Item(index)); }

void TreeView::Remove(TreeViewNode& node) {
    if (node.tree_ != this) Fail(kErrorNodeNotFound, "Element not found");
    // Taking the node out of its sibling list and all_ may drop the last other references; this
    // one keeps it alive until the function ends.
    Ptr<TreeViewNode> hold(&node);
    // Sent while the node is still linked, so observers can read its parent, index and children.
    Observers.Raise([&](TreeViewObserver& o) { o.NodeRemoving(node); });
    auto& sibs = SiblingsOf(node.parent_);
    // The last and the first sibling are found at once (clearing, removing from the front).
    if (sibs.back().get() == &node) sibs.pop_back();
    else sibs.erase(std::find_if(sibs.begin(), sibs.end(), [&](const Ptr<TreeViewNode>& p) { return p.get() == &node; }));
    Detach(node);
    // With 100 slots, 50 nodes in use are left alone and 49 trigger compaction. Waiting for that
    // many empty slots spreads the cost of the pass over many removals.
    if (all_.size() > 64 && static_cast<std::size_t>(count_) < all_.size() / 2) Compact();
}

// The count includes the node's own slot, which makes it 1-based: in slot 2 with slot 1 empty, the
// node has index 2.
long TreeViewNode::Index() const noexcept { return tree_ ? tree_->NodesUpTo(slot_ + 1) : 0; }

void TreeView::CountSlot(std::size_t slot, long delta) {
    // Adds the delta to each entry whose range covers the slot. For slot 4 in a tree of 8 slots
    // these are entries 5, 6 and 8.
    for (std::size_t i = slot + 1; i < inUse_.size(); i += i & (~i + 1)) inUse_[i] += delta;
}

long TreeView::NodesUpTo(std::size_t slots) const {
    long n = 0;
    // Stripping the lowest set bit visits disjoint ranges: for 7 slots it adds entries 7, 6 and 4.
    for (std::size_t i = slots; i > 0; i -= i & (~i + 1)) n += inUse_[i];
    return n;
}

std::size_t TreeView::SlotOf(long index) const {
    std::size_t pos = 0;
    std::size_t step = 1;
    while (step * 2 < inUse_.size()) step *= 2;
    // Skips a block while it holds fewer nodes than are still wanted, so the slot after pos is one
    // in use. With slots 0 to 3 and slot 1 empty, index 2 rejects step 4 (3 nodes), takes step 2
    // (1 node, leaving index 1) and rejects step 1, giving slot 2.
    for (; step; step /= 2) {
        if (pos + step < inUse_.size() && inUse_[pos + step] < index) {
            pos += step;
            index -= inUse_[pos];
        }
    }
    return pos;  // the 1-based position pos + 1 is the slot pos
}

void TreeView::Compact() {
    std::size_t kept = 0;
    for (auto& n : all_) {
        if (!n) continue;
        // Set before the move, which empties n. Nodes keep their relative order, so no Index
        // changes.
        n->slot_ = kept;
        all_[kept++] = std::move(n);
    }
    all_.resize(kept);
    // Every slot in use: each entry covers lowbit(i) slots.
    inUse_.assign(kept + 1, 0);
    for (std::size_t i = 1; i <= kept; ++i) inUse_[i] = static_cast<long>(i & (~i + 1));
}

void TreeView::Detach(TreeViewNode& top) {
    // Iterative, so that a deep chain of nodes cannot exhaust the stack; the removed nodes
    // let go of their children here, so that releasing them later recurses no deeper.
    std::vector<Ptr<TreeViewNode>> removed{Ptr<TreeViewNode>(&top)};
    // removed grows while it is walked, parents before their children. The size is read afresh on
    // each pass, and n is a plain pointer that stays good when the vector reallocates.
    for (std::size_t i = 0; i < removed.size(); ++i) {
        TreeViewNode* n = removed[i].get();
        if (selected_.get() == n) {
            // Cleared before the event, so an observer asking for SelectedItem gets null.
            selected_.reset();
            Observers.Raise([&](TreeViewObserver& o) { o.SelectionChanged(nullptr); });
        }
        if (!n->key_.empty()) keys_.erase(n->key_);
        n->tree_ = nullptr;
        n->parent_ = nullptr;
        CountSlot(n->slot_, -1);
        --count_;
        all_[n->slot_].reset();  // `removed` holds the node until the loop ends
        for (auto& c : n->children_) removed.push_back(std::move(c));
        n->children_.clear();
    }
}


void TreeView::Clear() {
    // From the last: each removal then closes no gap.
    while (!roots_.empty()) Remove(*roots_.back());
}

void TreeView::SetSelectedItem(TreeViewNode* node) {
    if (node && node->tree_ != this) Fail(kErrorNodeNotFound, "Element not found");
    // Selecting the current node again, or nothing when nothing is selected, raises no event.
    if (selected_.get() == node) return;
    selected_ = Ptr<TreeViewNode>(node);
    Observers.Raise([&](TreeViewObserver& o) { o.SelectionChanged(node); });
}

std::vector<TreeViewNode*> TreeView::VisibleNodes() const {
    std::vector<TreeViewNode*> out;
    // Depth first, children of expanded nodes only; an explicit stack keeps deep trees safe.
    std::vector<TreeViewNode*> work;
    // Pushed in reverse because the stack pops the last entry first. An expanded A with children
    // A1 and A2, followed by B, comes out as A, A1, A2, B.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) work.push_back(it->get());
    while (!work.empty()) {
        TreeViewNode* n = work.back();
        work.pop_back();
        out.push_back(n);
        if (n->expanded_)
            for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) work.push_back(it->get());
    }
    return out;
}

void TreeView::Changed(TreeViewNode& node) {
    Observers.Raise([&](TreeViewObserver& o) { o.NodeChanged(node); });
}

void TreeView::RaiseMouseDown(int16_t button, int16_t shift, float x, float y) {
    // A sink may release the last outside reference to the tree; this one keeps it and its Events
    // alive until Raise returns.
    Ptr<Object> hold(this);
    Events.Raise([&](TreeViewEvents& s) { s.OnMouseDown(button, shift, x, y); });
}

void TreeView::RaiseClick() {
    Ptr<Object> hold(this);
    Events.Raise([&](TreeViewEvents& s) { s.OnClick(); });
}

void TreeView::RaiseDblClick() {
    Ptr<Object> hold(this);
    Events.Raise([&](TreeViewEvents& s) { s.OnDblClick(); });
}

// Tells the sinks and leaves expanded_ alone; that flag changes through SetExpanded.
void TreeView::RaiseExpand(TreeViewNode& node) {
    Ptr<TreeViewNode> hold(&node);
    Events.Raise([&](TreeViewEvents& s) { s.OnExpand(node); });
}

void TreeView::RaiseCollapse(TreeViewNode& node) {
    Ptr<TreeViewNode> hold(&node);
    Events.Raise([&](TreeViewEvents& s) { s.OnCollapse(node); });
}

}  // namespace bv::ui
