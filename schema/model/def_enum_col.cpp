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

Ptr<IDefEnum> CDefEnumCol::Add() {
    Ptr<CDefEnum> item(new CDefEnum());
    items_.push_back(item);
    return item;
}

void CDefEnumCol::AddItem(const Ptr<IDefEnum>& pNewItem) {
    if (!pNewItem) ThrowModelError(kClassName, com::E_POINTER);
    items_.push_back(OwnObject<CDefEnum>(pNewItem, kClassName,
                                         "Failed to resolve the class CDefEnum from the interface IDefEnum"));
}

Ptr<IDefEnum> CDefEnumCol::Item(int32_t Index) const { return At(Index); }

std::size_t CDefEnumCol::Find(const NullableString& Name, const NullableString& NamesapceURI) const {
    const NullableString uri = Uri(NamesapceURI);
    return FindIndex([&](const CDefEnum& e) {
        return e.StoredName() == Name && NamespaceUri(e.StoredNamespace()) == uri;
    });
}

VARIANT_BOOL CDefEnumCol::Exists(const NullableString& Name, const NullableString& NamesapceURI) const {
    const NullableString uri = Uri(NamesapceURI);
    for (const auto& e : items_)
        if (e->StoredName() == Name && NamespaceUri(e->StoredNamespace()) == uri) return VARIANT_TRUE;
    return VARIANT_FALSE;
}

Ptr<IDefEnum> CDefEnumCol::FindItem(const NullableString& Name, const NullableString& NamesapceURI) const {
    return items_[Find(Name, NamesapceURI)];
}

void CDefEnumCol::RemoveByName(const NullableString& Name, const NullableString& NamesapceURI) {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Find(Name, NamesapceURI)));
}

const com::DispatchTable<CDefEnumCol>& CDefEnumCol::Table() {
    using T = CDefEnumCol;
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
