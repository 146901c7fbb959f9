// CDefClassCol: an ordered list of classes (a schema's Classes, a class's BaseClasses and
// DerivedClasses). Lookups match the stored Name and the namespace URI exactly.
#pragma once

#include "schema/model/interfaces.h"
#include "schema/model/model_col.h"

namespace bv::schema {

class CDefClass;

class CDefClassCol final : public ModelCol<CDefClassCol, CDefClass> {
public:
    static constexpr std::string_view kClassName = "DefClassCol";
    static constexpr bool kNamedIndex = true;

    CDefClassCol();
    ~CDefClassCol() override;

    // A new class with its defaults, appended.
    Ptr<IDefClass> Add();
    // Appends a class of this library (again, if it is already there).
    void AddItem(const Ptr<IDefClass>& pNewItem);
    Ptr<IDefClass> Item(int32_t Index) const;
    // A null Namespace matches nothing; a class without a namespace has the URI "".
    VARIANT_BOOL Exists(const NullableString& Name, const NullableString& Namespace) const;
    Ptr<IDefClass> FindItem(const NullableString& Name, const NullableString& Namespace) const;
    void RemoveByName(const NullableString& Name, const NullableString& Namespace);
    // True when the very class `c` is an entry.
    bool Holds(const IDefClass* c) const;

    static const com::DispatchTable<CDefClassCol>& Table();
};

}  // namespace bv::schema
