/*
 * Puts the public face on a list of enumerations, passing each call to helpers inherited from
 * ModelCol. The calls that take a name first run the namespace through Uri, so that Exists,
 * FindItem and RemoveByName agree on which entry is meant.
 */
#include "schema/model/def_enum_col.h"

#include "schema/model/def_enum.h"
#include "schema/model/model_dispatch.h"

namespace bv::schema {

namespace {
// Null and empty namespace arguments are alike here.
NullableString Uri(const NullableString& s) { return s.IsNull() ? NullableString(std::string()) : s; }
}  // namespace

CDefEnumCol::CDefEnumCol() = default;
CDefEnumCol::~CDefEnumCol() = default;

Ptr<IDefEnum> CDefEnumCol::Add() { return AddNew(); }

void CDefEnumCol::AddItem(const Ptr<IDefEnum>& pNewItem) {
    // The text is the message for an object that is not the library's own CDefEnum.
    AddOwned(pNewItem, "Failed to resolve the class CDefEnum from the interface IDefEnum");
}

Ptr<IDefEnum> CDefEnumCol::Item(int32_t Index) const { return At(Index); }

VARIANT_BOOL CDefEnumCol::Exists(const NullableString& Name, const NullableString& NamesapceURI) const {
    // With the name "Color", a null namespace and "" both search for "Color" in the namespace "",
    // where the class list would keep the null.
    return HasNamed(Name, Uri(NamesapceURI)) ? VARIANT_TRUE : VARIANT_FALSE;
}

Ptr<IDefEnum> CDefEnumCol::FindItem(const NullableString& Name, const NullableString& NamesapceURI) const {
    // The position is used as an index without a test here, so FindNamed has to deal with a name
    // that is not found.
    return items_[FindNamed(Name, Uri(NamesapceURI))];
}

void CDefEnumCol::RemoveByName(const NullableString& Name, const NullableString& NamesapceURI) {
    EraseAt(FindNamed(Name, Uri(NamesapceURI)));
}

const com::DispatchTable<CDefEnumCol>& CDefEnumCol::Table() {
    using T = CDefEnumCol;
    // One table for all lists of this type, built when first asked for.
    static const com::DispatchTable<T> t = com::DispatchTable<T>("DefEnumCol")
        .Method("Add", &T::Add)
        .Method("Remove", &T::Remove)
        .Get("Count", &T::Count)
        .Get("Item", &T::Item)
        .MethodRaw("Exists", dispatch::StrMethod<T>(&T::Exists))
        .Method("AddItem", &T::AddItem)
        .MethodRaw("FindItem", dispatch::StrMethod<T>(&T::FindItem))
        .MethodRaw("RemoveByName", dispatch::StrMethod<T>(&T::RemoveByName))
        .Default("Item")
        .Enum(&T::NewEnum);
    return t;
}

}  // namespace bv::schema
