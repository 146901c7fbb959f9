// The document's undo history: groups of records, oldest first, a redo place and the
// recorded-bytes limit.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "wizard/editor/text_position.h"

namespace bv::editor {

enum class UndoKind : int { Deleted = 1, Inserted = 3, Typed = 6 };

struct UndoRecord {
    UndoKind kind = UndoKind::Inserted;
    TextPosition start;
    TextPosition end;
    std::string text;  // the removed, inserted or typed text
};

struct UndoGroup {
    std::vector<UndoRecord> records;
};

// Recorded bytes above which the oldest groups go (the open group never does).
inline constexpr int64_t kUndoHistoryLimit = 1048576;

class UndoHistory {
public:
    void Clear();
    bool Empty() const noexcept { return groups_.empty(); }
    size_t Size() const noexcept { return groups_.size(); }
    const UndoGroup& Group(size_t i) const { return *groups_[i]; }
    // The group Redo applies next; Size() at the end.
    size_t Position() const noexcept { return position_; }
    void SetPosition(size_t p) noexcept { position_ = p; }
    int64_t RecordedBytes() const noexcept { return recorded_; }

    // The group receiving records, or none; always the last of the history.
    UndoGroup* Current() noexcept { return current_ ? groups_.back().get() : nullptr; }
    bool HasCurrent() const noexcept { return current_; }
    void CloseCurrent() noexcept { current_ = false; }
    UndoGroup* Last() noexcept { return groups_.empty() ? nullptr : groups_.back().get(); }

    // Drops the groups from the position to the end.
    void DropRedoTail();
    // Appends an empty group and makes it current.
    UndoGroup& OpenGroup();
    // Appends a record to `group` (a group of this history), then keeps the limit.
    void Add(UndoGroup& group, UndoRecord record);

private:
    std::deque<std::unique_ptr<UndoGroup>> groups_;
    size_t position_ = 0;
    bool current_ = false;
    int64_t recorded_ = 0;
};

}  // namespace bv::editor
