// The part every model collection shares: an ordered vector of counted references, indexed
// from 1, with the collections' index and removal rules and the enumerator.
//
// Lookups by object and by name go through indexes built on first use and kept up to date
// as entries come and go; the vector alone still says the order and the positions. An
// object's identity never changes, but its name does (renames by the readers, the mapping
// file, compaction): the entry classes count every rename (Item::NameGeneration), and a
// name index is good only while that count is the one it was built at. A lookup that meets
// a stale index scans the entries as a plain list would; the next lookup with no rename in
// between builds the index again, so lookups between renames cost no more than a scan.
// Names are indexed alone; the namespace URI is compared on the few entries of the name, so
// a namespace that changes its URI leaves the index good.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/com/enumerators.h"
#include "schema/model/model_error.h"
#include "platform/com/node_list.h"
#include "schema/model/namespace.h"

namespace bv::schema {

namespace detail {

// For each stored name, the entries of that name in collection order (an object added
// twice is there twice); valid while the entries' rename count is `generation`.
template <class Item>
struct NameBuckets {
    std::uint64_t generation = 0;
    std::unordered_map<std::string, std::vector<const Item*>> named;
    std::vector<const Item*> unnamed;  // entries whose name is null

    std::vector<const Item*>& At(const NullableString& n) { return n.IsNull() ? unnamed : named[n.str()]; }
    const std::vector<const Item*>* Find(const NullableString& n) const {
        if (n.IsNull()) return &unnamed;
        const auto it = named.find(n.str());
        return it == named.end() ? nullptr : &it->second;
    }
};

}  // namespace detail

// `Self` names its class in kClassName ("DefClassCol") and says in kNamedIndex whether its
// entries are found by name (then `Item` has StoredName, StoredNamespace and the static
// NameGeneration); `Item` is the stored type.
template <class Self, class Item>
class ModelCol : public com::NodeList<Self, Item> {
protected:
    using Base = com::NodeList<Self, Item>;
    using Base::items_;

public:
    using Base::Count;

    // Removes entry `Index` (1-based); the later entries move up.
    void Remove(int32_t Index) {
        if (Index < 1 || Index > Count()) ThrowModelError(Self::kClassName, com::E_FAIL, "Subscript out of range");
        EraseAt(static_cast<std::size_t>(Index - 1));
    }

    void DropRefs(std::vector<Ptr<com::Object>>& sink) override {
        objects_.reset();
        names_.reset();
        Base::DropRefs(sink);
    }

protected:
    // True when the very object `p` is an entry (seen through any of its interfaces).
    bool HoldsObject(const com::Object* p) const {
        if (!objects_ && items_.size() <= kScanLimit) {
            for (const auto& x : items_)
                if (Key(x.get()) == p) return true;
            return false;
        }
        return Objects().count(p) != 0;
    }

    // Collections this small are scanned; an index would cost more than it saves.
    static constexpr std::size_t kScanLimit = 8;

    // A new entry with its defaults, appended.
    Ptr<Item> AddNew() {
        Ptr<Item> item(new Item());
        Append(item);
        return item;
    }

    // Appends `p`, which must be an entry of this library (again, if it is already there);
    // `message` tells a foreign object.
    template <class I>
    void AddOwned(const Ptr<I>& p, std::string_view message) {
        Append(OwnGivenObject<Item>(p, Self::kClassName, message));
    }

    void Append(Ptr<Item> p) {
        if (objects_) ++(*objects_)[Key(p.get())];
        if constexpr (Self::kNamedIndex) {
            if (names_ && names_->generation == Item::NameGeneration())
                names_->At(p->StoredName()).push_back(p.get());
            else
                names_.reset();
        }
        items_.push_back(std::move(p));
    }

    // Inserts `p` in front of entry `pos` (0-based).
    void InsertAt(std::size_t pos, Ptr<Item> p) {
        if (objects_) ++(*objects_)[Key(p.get())];
        if constexpr (Self::kNamedIndex) names_.reset();  // the buckets keep the order of appends only
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(p));
    }

    // Removes entry `pos` (0-based).
    void EraseAt(std::size_t pos) {
        const Item* x = items_[pos].get();
        bool repeated = true;  // whether x is an entry more than once; unknown without the index
        if (objects_) {
            const auto it = objects_->find(Key(x));
            repeated = it->second > 1;
            if (--it->second == 0) objects_->erase(it);
        }
        if constexpr (Self::kNamedIndex) {
            if (names_ && names_->generation == Item::NameGeneration())
                UnfileName(x, pos, repeated);
            else
                names_.reset();
        }
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(pos));
    }

    // The entry for `Index`: 1 or less gives the first, beyond Count fails without a text.
    const Ptr<Item>& At(int32_t Index) const {
        if (items_.empty() || Index > Count()) ThrowModelError(Self::kClassName, com::E_FAIL);
        return items_[Index < 1 ? 0 : static_cast<std::size_t>(Index - 1)];
    }

    // The first entry for which `match` holds; fails with "Item not Found".
    template <class F>
    std::size_t FindIndex(F&& match) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (match(*items_[i])) return i;
        NotFound();
    }

    // Lookups by the stored Name and the namespace URI, both matched exactly (an entry
    // without a namespace has the URI "").
    static bool UriIs(const Item& x, const NullableString& uri) {
        const auto& ns = x.StoredNamespace();
        return ns ? ns->StoredSchemaNamespace() == uri : !uri.IsNull() && uri.empty();
    }
    static bool IsNamed(const Item& x, const NullableString& name, const NullableString& uri) {
        return x.StoredName() == name && UriIs(x, uri);
    }
    bool HasNamed(const NullableString& name, const NullableString& uri) const {
        if (const auto* index = Names()) {
            if (const auto* bucket = index->Find(name))
                for (const Item* x : *bucket)
                    if (UriIs(*x, uri)) return true;
            return false;
        }
        for (const auto& x : items_)
            if (IsNamed(*x, name, uri)) return true;
        return false;
    }
    std::size_t FindNamed(const NullableString& name, const NullableString& uri) const {
        if (const auto* index = Names()) {
            if (const auto* bucket = index->Find(name))
                for (const Item* x : *bucket)
                    if (UriIs(*x, uri)) return FirstPositionOf(x);
            NotFound();
        }
        return FindIndex([&](const Item& x) { return IsNamed(x, name, uri); });
    }

private:
    [[noreturn]] static void NotFound() { ThrowModelError(Self::kClassName, com::E_FAIL, "Item not Found"); }

    static const com::Object* Key(const Item* x) noexcept { return x; }

    std::size_t FirstPositionOf(const Item* x) const {
        std::size_t i = 0;
        while (items_[i].get() != x) ++i;
        return i;
    }

    const std::unordered_map<const com::Object*, std::int32_t>& Objects() const {
        if (!objects_) {
            objects_ = std::make_unique<std::unordered_map<const com::Object*, std::int32_t>>();
            objects_->reserve(items_.size());
            for (const auto& x : items_) ++(*objects_)[Key(x.get())];
        }
        return *objects_;
    }

    // The name index when it is good, built again when this is the second lookup since the
    // last rename; null when the caller is to scan.
    const detail::NameBuckets<Item>* Names() const {
        if constexpr (!Self::kNamedIndex) {
            return nullptr;
        } else {
            const std::uint64_t now = Item::NameGeneration();
            const bool again = lastLookup_ == now;
            lastLookup_ = now;
            if (names_ && names_->generation == now) return names_.get();
            names_.reset();
            if (!again || items_.size() <= kScanLimit) return nullptr;
            Objects();  // removals read the repeats from it
            auto index = std::make_unique<detail::NameBuckets<Item>>();
            index->generation = now;
            for (const auto& x : items_) index->At(x->StoredName()).push_back(x.get());
            names_ = std::move(index);
            return names_.get();
        }
    }

    // Takes entry `pos`, the object x, out of its bucket: its k-th entry in the collection
    // is its k-th in the bucket, as both keep the collection's order.
    void UnfileName(const Item* x, std::size_t pos, bool repeated) {
        auto& bucket = names_->At(x->StoredName());
        std::size_t k = 0;
        if (repeated)
            for (std::size_t i = 0; i < pos; ++i)
                if (items_[i].get() == x) ++k;
        for (auto it = bucket.begin(); it != bucket.end(); ++it)
            if (*it == x && k-- == 0) {
                bucket.erase(it);
                break;
            }
        if (bucket.empty() && !x->StoredName().IsNull()) names_->named.erase(x->StoredName().str());
    }

    // Occurrences of each object; built on the first lookup by object or name.
    mutable std::unique_ptr<std::unordered_map<const com::Object*, std::int32_t>> objects_;
    mutable std::unique_ptr<detail::NameBuckets<Item>> names_;
    // The rename count at the last lookup by name.
    mutable std::uint64_t lastLookup_ = ~std::uint64_t{0};
};

}  // namespace bv::schema
