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
        const Entry* e = it->second;
        auto pos = std::find_if(items_.begin(), items_.end(), [e](const auto& p) { return p.get() == e; });
        return static_cast<std::size_t>(pos - items_.begin());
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

    auto entry = std::make_unique<Entry>();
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
    // The removed item is released last: its destructor may call back into us.
    std::unique_ptr<Entry> removed = std::move(items_[pos]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    if (removed->hasKey) keys_.erase(removed->key);
}

Ptr<Enumerator> VbCollection::NewEnum() {
    return MakePtr<IndexEnumerator>(
        Ptr<Object>(this), [this] { return items_.size(); },
        [this](std::size_t i) { return items_[i]->item; });
}

}  // namespace bv::com
