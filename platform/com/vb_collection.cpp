#include "platform/com/vb_collection.h"

#include <algorithm>

#include "platform/com/enumerators.h"

namespace bv::com {

namespace {
constexpr const char* kSource = "Collection";

[[noreturn]] void Fail(int number) { ThrowVbError(number, kSource); }

// Missing and Empty both mean "no key", so callers that pass undefined or Empty for an
// argument they leave out behave as VB callers that omit it.
bool NoValue(const Variant& v) { return v.IsMissing() || v.IsEmpty(); }
}  // namespace

const DispatchTable<VbCollection>& VbCollection::Table() {
    static const DispatchTable<VbCollection> t = DispatchTable<VbCollection>("Collection")
        .Method("Add", &VbCollection::Add, Optional(3))
        .Method("Item", &VbCollection::Item)
        .Method("Remove", &VbCollection::Remove)
        .Get("Count", &VbCollection::Count)
        .Default("Item")
        .Enum(&VbCollection::NewEnum);
    return t;
}

std::size_t VbCollection::PositionOf(const Variant& index) const {
    if (index.IsString()) {
        auto it = keys_.find(index.strVal());
        if (it == keys_.end()) Fail(vb::InvalidProcedureCall);
        // Looked for from both ends at once: a member near either end (removing keyed
        // members in the order added, or in reverse) is found in a few steps.
        const Entry* e = it->second;
        for (std::size_t lo = 0, hi = items_.size(); lo < hi; ++lo) {
            if (items_[lo].get() == e) return lo;
            if (items_[--hi].get() == e) return hi;
        }
        return items_.size();  // not reached: every key's entry is in items_
    }
    if (index.IsMissing()) Fail(vb::ArgumentNotOptional);
    int32_t i = CLng(index);
    if (i < 1 || i > Count()) Fail(vb::SubscriptOutOfRange);
    return static_cast<std::size_t>(i - 1);
}

void VbCollection::Add(const Variant& item, const Variant& key, const Variant& before, const Variant& after) {
    const bool hasKey = !NoValue(key);
    if (hasKey && !key.IsString()) Fail(vb::TypeMismatch);
    if (!NoValue(before) && !NoValue(after)) Fail(vb::InvalidProcedureCall);
    std::size_t pos = items_.size();
    if (!NoValue(before)) pos = PositionOf(before);
    else if (!NoValue(after)) pos = PositionOf(after) + 1;
    if (hasKey && keys_.count(key.strVal())) Fail(vb::KeyAlreadyAssociated);

    auto entry = std::make_shared<Entry>();
    entry->item = item;
    if (hasKey) {
        entry->key = key.strVal();
        entry->hasKey = true;
    }
    Entry* raw = entry.get();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(entry));
    if (hasKey) {
        try {
            keys_.emplace(raw->key, raw);
        } catch (...) {
            items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
            throw;
        }
    }
}

Variant VbCollection::Item(const Variant& index) const {
    if (index.IsString()) {  // straight through the key index, no search for the position
        auto it = keys_.find(index.strVal());
        if (it == keys_.end()) Fail(vb::InvalidProcedureCall);
        return it->second->item;
    }
    return items_[PositionOf(index)]->item;
}

void VbCollection::Remove(const Variant& index) {
    std::size_t pos = PositionOf(index);
    std::shared_ptr<Entry> removed = std::move(items_[pos]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    if (removed->hasKey) keys_.erase(removed->key);
    removed->removed = true;
    if (pos < items_.size()) removed->successor = items_[pos];
    // The removed item is released last: its destructor may call back into us.
    Variant released = std::move(removed->item);
}

VbCollection::Entry::~Entry() {
    std::shared_ptr<Entry> next = std::move(successor);
    while (next && next.use_count() == 1) next = std::move(next->successor);
}

// Remembers the member it gave last; its position is found again from a hint, so a walk
// costs a step per member unless the collection changes before the current member.
class VbCollection::Walker : public Enumerator {
public:
    explicit Walker(Ptr<VbCollection> owner) : owner_(std::move(owner)) {}

    bool Next(Variant& out) override {
        const auto& items = owner_->items_;
        std::size_t pos = 0;
        if (last_) {
            if (last_->removed) {
                // Go on at the first member that followed it and is still there.
                std::shared_ptr<Entry> s = last_->successor;
                while (s && s->removed) s = s->successor;
                if (!s) return false;
                pos = Locate(s.get(), hint_);
            } else {
                pos = Locate(last_.get(), hint_) + 1;
            }
        }
        if (pos >= items.size()) return false;
        last_ = items[pos];
        hint_ = pos;
        out = last_->item;
        return true;
    }
    void Reset() override {
        last_.reset();
        hint_ = 0;
    }

private:
    std::size_t Locate(const Entry* e, std::size_t hint) const {
        const auto& items = owner_->items_;
        for (std::size_t p : {hint, hint - 1, hint + 1})
            if (p < items.size() && items[p].get() == e) return p;
        auto it = std::find_if(items.begin(), items.end(), [e](const auto& x) { return x.get() == e; });
        return static_cast<std::size_t>(it - items.begin());
    }

    Ptr<VbCollection> owner_;
    std::shared_ptr<Entry> last_;
    std::size_t hint_ = 0;
};

Ptr<Enumerator> VbCollection::NewEnum() {
    return MakePtr<Walker>(Ptr<VbCollection>(this));
}

}  // namespace bv::com
