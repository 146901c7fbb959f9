#include "platform/com/enumerators.h"

#include <utility>

namespace bv::com {

namespace {

class ArrayEnumerator : public Enumerator {
public:
    explicit ArrayEnumerator(VariantArray items) : items_(std::move(items)) {}
    bool Next(Variant& out) override {
        if (pos_ >= items_.size()) return false;
        out = items_[pos_++];
        return true;
    }
    void Reset() override { pos_ = 0; }

private:
    VariantArray items_;
    std::size_t pos_ = 0;
};

}  // namespace

Ptr<Enumerator> MakeArrayEnumerator(VariantArray items) {
    return MakePtr<ArrayEnumerator>(std::move(items));
}

IndexEnumerator::IndexEnumerator(Ptr<Object> owner, std::function<std::size_t()> count,
                                 std::function<Variant(std::size_t)> at)
    : owner_(std::move(owner)), count_(std::move(count)), at_(std::move(at)) {}

bool IndexEnumerator::Next(Variant& out) {
    if (pos_ >= count_()) return false;
    out = at_(pos_++);
    return true;
}

}  // namespace bv::com
