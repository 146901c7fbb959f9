/*
 * Puts the public face on a list of classes: the calls here pass on to helpers inherited from
 * ModelCol, and the dispatch table offers the same members to callers that go by name. Both lookup
 * arguments are handed on unchanged, so a null namespace reaches the search as null.
 */
#include "schema/model/def_class_col.h"

#include "schema/model/def_class.h"
#include "schema/model/model_dispatch.h"

namespace bv::schema {

CDefClassCol::CDefClassCol() = default;
CDefClassCol::~CDefClassCol() = default;

Ptr<IDefClass> CDefClassCol::Add() { return AddNew(); }

void CDefClassCol::AddItem(const Ptr<IDefClass>& pNewItem) {
    AddOwned(pNewItem, "Failed to resolve the class CDefClass from the interface IDefClass");
}

Ptr<IDefClass> CDefClassCol::Item(int32_t Index) const { return At(Index); }

VARIANT_BOOL CDefClassCol::Exists(const NullableString& Name, const NullableString& Namespace) const {
    // The model's true is -1, not the 1 that a plain bool would convert to.
    return HasNamed(Name, Namespace) ? VARIANT_TRUE : VARIANT_FALSE;
}

Ptr<IDefClass> CDefClassCol::FindItem(const NullableString& Name, const NullableString& Namespace) const {
    // The position indexes items_ directly, so FindNamed has to report a missing name itself
    // instead of returning a number outside the list.
    return items_[FindNamed(Name, Namespace)];
}

void CDefClassCol::RemoveByName(const NullableString& Name, const NullableString& Namespace) {
    EraseAt(FindNamed(Name, Namespace));
}

bool CDefClassCol::Holds(const IDefClass* c) const { return HoldsObject(c); }

const com::DispatchTable<CDefClassCol>& CDefClassCol::Table() {
    using T = CDefClassCol;
    // Built on the first call and shared by every list of this type afterwards.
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
