// The part every collection of the XDR schema tree shares: counted members in insertion
// order, reached by position from 1, enumerated in order, traced for cycle collection.
// Errors are VB's collection errors (9 position out of range, 5 key not there, 457 key
// already there), with the collection's class name as source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/enumerators.h"
#include "platform/com/node_list.h"

namespace bv::xdr {

using com::Ptr;
using com::Variant;

// The 0-based position a numeric index names among `count` members; 9 outside 1..count.
std::size_t PositionOf(const Variant& index, std::size_t count, const char* source);
// True when `index` selects by position rather than by key.
bool IsPositionIndex(const Variant& index) noexcept;

template <class Self, class Item>
class XdrCol : public com::NodeList<Self, Item> {
protected:
    using Base = com::NodeList<Self, Item>;
    using Base::items_;

public:
    using Base::Count;

protected:
    void Append(Ptr<Item> item) { items_.push_back(std::move(item)); }
    const Ptr<Item>& AtPosition(const Variant& index) const {
        return items_[PositionOf(index, items_.size(), Self::kClassName)];
    }
    [[noreturn]] static void Fail(int number) { com::ThrowVbError(number, Self::kClassName); }

};

}  // namespace bv::xdr
