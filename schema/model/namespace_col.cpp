#include "schema/model/namespace_col.h"

#include "platform/com/conversions.h"
#include "schema/model/model_dispatch.h"

namespace bv::schema {

CNamespaceCol::CNamespaceCol() = default;
CNamespaceCol::~CNamespaceCol() = default;

Ptr<INamespace> CNamespaceCol::Add() { return AddNew(); }

void CNamespaceCol::AddItem(const Ptr<INamespace>& pNewItem) { AddOwned(pNewItem, kNamespaceIdentityMessage); }

void CNamespaceCol::SetDefault(const Ptr<INamespace>& v) {
    default_ = OwnGivenObject<CNamespace>(v, kClassName, kNamespaceIdentityMessage);
}

Ptr<INamespace> CNamespaceCol::Item(const com::Variant& Index) const {
    if (Index.IsString()) {
        const NullableString uri(Index.strVal());
        return items_[FindIndex([&](const CNamespace& n) { return n.StoredSchemaNamespace() == uri; })];
    }
    return Item(com::CLng(Index));
}

Ptr<INamespace> CNamespaceCol::Item(int32_t Index) const { return At(Index); }

VARIANT_BOOL CNamespaceCol::Exists(const NullableString& Name) const {
    for (const auto& n : items_) {
        const NullableString& uri = n->StoredSchemaNamespace();
        if (uri == Name || (Name.IsNull() && uri.empty())) return VARIANT_TRUE;
    }
    return VARIANT_FALSE;
}

void CNamespaceCol::TraceRefs(const std::function<void(const com::Object*)>& visit) const {
    ModelCol::TraceRefs(visit);
    if (default_) visit(default_.get());
}

void CNamespaceCol::DropRefs(std::vector<Ptr<com::Object>>& sink) {
    ModelCol::DropRefs(sink);
    if (default_) sink.emplace_back(std::move(default_));
}

const com::DispatchTable<CNamespaceCol>& CNamespaceCol::Table() {
    using T = CNamespaceCol;
    static const com::DispatchTable<T> t = com::DispatchTable<T>("NamespaceCol")
        .Method("Add", &T::Add)
        .Method("AddItem", &T::AddItem)
        .Get("Default", &T::Default)
        .PutRef("Default", &T::SetDefault)
        .Method("Remove", &T::Remove)
        .Get("Count", &T::Count)
        .Get("Item", static_cast<Ptr<INamespace> (T::*)(const com::Variant&) const>(&T::Item))
        .MethodRaw("Exists", dispatch::StrMethod<T>(&T::Exists))
        .Default("Item")
        .Enum(&T::NewEnum);
    return t;
}

}  // namespace bv::schema
