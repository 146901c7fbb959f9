/*
 * Stores the undo groups with a running byte total; DropRedoTail has to come before OpenGroup,
 * which moves the position to the end and would otherwise leave undone groups behind it as if
 * applied.
 */
#include "wizard/editor/undo_history.h"

namespace bv::editor {

namespace {
int64_t BytesOf(const UndoGroup& g) {
    int64_t n = 0;
    for (const auto& r : g.records) n += static_cast<int64_t>(r.text.size());
    return n;
}
}  // namespace

void UndoHistory::Clear() {
    groups_.clear();
    position_ = 0;
    current_ = false;
    recorded_ = 0;
}

void UndoHistory::DropRedoTail() {
    while (groups_.size() > position_) {
        recorded_ -= BytesOf(*groups_.back());
        groups_.pop_back();
        current_ = false;
    }
    position_ = groups_.size();
}

UndoGroup& UndoHistory::OpenGroup() {
    groups_.push_back(std::make_unique<UndoGroup>());
    position_ = groups_.size();
    current_ = true;
    return *groups_.back();
}

void UndoHistory::Add(UndoGroup& group, UndoRecord record) {
    recorded_ += static_cast<int64_t>(record.text.size());
    group.records.push_back(std::move(record));
    // The group being added to is never dropped, so on its own it may exceed the limit.
    while (recorded_ > kUndoHistoryLimit && !groups_.empty() && groups_.front().get() != &group &&
           !(current_ && groups_.size() == 1)) {
        recorded_ -= BytesOf(*groups_.front());
        groups_.pop_front();
        // Keeps the position on the same group: 3 becomes 2 once the front one goes.
        if (position_ > 0) --position_;
    }
}

}  // namespace bv::editor
