// Ready-made enumerators for collections: over a copy of the values, or over a live
// collection by position.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/com/dispatch.h"

namespace bv::com {

// Walks a copy of `items` taken now: changes to the collection later do not show.
Ptr<Enumerator> MakeArrayEnumerator(VariantArray items);

// Walks a live collection by position from 0 to count() - 1; holds `owner` so the
// collection outlives the walk. Positions are checked on every step, so removing items
// while walking never reads past the end.
class IndexEnumerator : public Enumerator {
public:
    IndexEnumerator(Ptr<Object> owner, std::function<std::size_t()> count,
                    std::function<Variant(std::size_t)> at);
    bool Next(Variant& out) override;
    void Reset() override { pos_ = 0; }

private:
    Ptr<Object> owner_;
    std::function<std::size_t()> count_;
    std::function<Variant(std::size_t)> at_;
    std::size_t pos_ = 0;
};

}  // namespace bv::com
