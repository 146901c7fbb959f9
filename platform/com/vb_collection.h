// VbCollection: VB's Collection. Items in order, reached by position (from 1) or by an
// optional string key compared without regard to case. Creatable as "VBA.Collection".
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/text/case_fold.h"

namespace bv::com {

class VbCollection : public DispatchImpl<VbCollection> {
public:
    static const DispatchTable<VbCollection>& Table();

    // Adds `item` under `key` (a string, or missing), before or after the member named
    // by `before` / `after` (a position or a key; at most one of them). Errors: 457 for
    // a key already there, 13 for a key that is not a string, 5 when both positions are
    // given or a key is not there, 9 for a position outside 1 to Count.
    void Add(const Variant& item, const Variant& key = Variant::Missing(),
             const Variant& before = Variant::Missing(), const Variant& after = Variant::Missing());
    // The member at a position (9 outside 1 to Count) or under a key (5 when not there).
    Variant Item(const Variant& index) const;
    void Remove(const Variant& index);
    int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
    // Walks the live collection in order, visiting every member once even when members
    // are removed or added during the walk (it remembers the member it gave last, not a
    // position). The enumerator holds the collection, which must therefore be held by a
    // Ptr, as every Object is.
    Ptr<Enumerator> NewEnum() override;

    // C++ callers: the member at a 0-based position; no checks.
    const Variant& At(std::size_t i) const noexcept { return items_[i]->item; }

protected:
    // A chain of containers is freed in a loop (Object::DeleteUnnested).
    void LastReleased() const noexcept override { DeleteUnnested(this); }

private:
    struct Entry {
        Variant item;
        std::string key;
        bool hasKey = false;
        // Set on removal: the member that followed, where a walk standing here goes on.
        bool removed = false;
        std::shared_ptr<Entry> successor;
        ~Entry();  // unlinks a long chain of successors without recursion
    };
    class Walker;

    // 0-based position of the member `index` names; errors as for Item.
    std::size_t PositionOf(const Variant& index) const;

    // A deque: removing from the front (Remove(1) in a loop) closes no gap.
    std::deque<std::shared_ptr<Entry>> items_;  // shared with walks standing on them
    // Keys without case -> entry; the entries own the items, the vector keeps the order.
    std::unordered_map<std::string, Entry*, text::CaseInsensitiveHash, text::CaseInsensitiveEqual> keys_;
};

}  // namespace bv::com
