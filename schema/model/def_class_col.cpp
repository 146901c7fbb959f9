#include "schema/model/def_class_col.h"

#include "schema/model/def_class.h"
#include "schema/model/model_dispatch.h"

namespace bv::schema {

CDefClassCol::CDefClassCol() = default;
CDefClassCol::~CDefClassCol() = default;

Ptr<IDefClass> CDefClassCol::Add() {
    Ptr<CDefClass> item(new CDefClass());
    items_.push_back(item);
    return item;
}

void CDefClassCol::AddItem(const Ptr<IDefClass>& pNewItem) {
    if (!pNewItem) ThrowModelError(kClassName, com::E_POINTER);
    items_.push_back(OwnObject<CDefClass>(pNewItem, kClassName,
                                          "Failed to resolve the class CDefClass from the interface IDefClass"));
}

Ptr<IDefClass> CDefClassCol::Item(int32_t Index) const { return At(Index); }

std::size_t CDefClassCol::Find(const NullableString& Name, const NullableString& Namespace) const {
    return FindIndex([&](const CDefClass& c) {
        return c.StoredName() == Name && NamespaceUri(c.StoredNamespace()) == Namespace;
    });
}

VARIANT_BOOL CDefClassCol::Exists(const NullableString& Name, const NullableString& Namespace) const {
    for (const auto& c : items_)
        if (c->StoredName() == Name && NamespaceUri(c->StoredNamespace()) == Namespace) return VARIANT_TRUE;
    return VARIANT_FALSE;
}

Ptr<IDefClass> CDefClassCol::FindItem(const NullableString& Name, const NullableString& Namespace) const {
    return items_[Find(Name, Namespace)];
}

void CDefClassCol::RemoveByName(const NullableString& Name, const NullableString& Namespace) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Find(Name, Namespace)));
}

const com::DispatchTable<CDefClassCol>& CDefClassCol::Table() {
    using T = CDefClassCol;
    static const com::DispatchTable<T> t = com::DispatchTable<T>("DefClassCol")
        .Method("Add", &T::Add)
        .Method("AddItem", &T::AddItem)
        .Method("Remove", &T::Remove)
        .Get("Count", &T::Count)
        .Get("Item", &T::Item)
        .MethodRaw("Exists", dispatch::StrMethod<T>(&T::Exists))
        .MethodRaw("FindItem", dispatch::StrMethod<T>(&T::FindItem))
        .MethodRaw("RemoveByName", dispatch::StrMethod<T>(&T::RemoveByName))
        .Default("Item")
        .Enum(&T::NewEnum);
    return t;
}

}  // namespace bv::schema
