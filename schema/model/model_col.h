// The part every model collection shares: an ordered vector of counted references, indexed
// from 1, with the collections' index and removal rules and the enumerator.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/com/enumerators.h"
#include "schema/model/model_error.h"
#include "platform/com/node_list.h"
#include "schema/model/namespace.h"

namespace bv::schema {

// `Self` names its class in kClassName ("DefClassCol"); `Item` is the stored type.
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
        items_.erase(items_.begin() + (Index - 1));
    }

protected:
    // A new entry with its defaults, appended.
    Ptr<Item> AddNew() {
        Ptr<Item> item(new Item());
        items_.push_back(item);
        return item;
    }

    // Appends `p`, which must be an entry of this library (again, if it is already there);
    // `message` tells a foreign object.
    template <class I>
    void AddOwned(const Ptr<I>& p, std::string_view message) {
        items_.push_back(OwnGivenObject<Item>(p, Self::kClassName, message));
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
        ThrowModelError(Self::kClassName, com::E_FAIL, "Item not Found");
    }

    // Lookups by the stored Name and the namespace URI, both matched exactly (an entry
    // without a namespace has the URI "").
    static bool IsNamed(const Item& x, const NullableString& name, const NullableString& uri) {
        return x.StoredName() == name && NamespaceUri(x.StoredNamespace()) == uri;
    }
    bool HasNamed(const NullableString& name, const NullableString& uri) const {
        for (const auto& x : items_)
            if (IsNamed(*x, name, uri)) return true;
        return false;
    }
    std::size_t FindNamed(const NullableString& name, const NullableString& uri) const {
        return FindIndex([&](const Item& x) { return IsNamed(x, name, uri); });
    }

};

}  // namespace bv::schema
