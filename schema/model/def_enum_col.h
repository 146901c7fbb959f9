// CDefEnumCol: an ordered list of enumerations (GlobalEnumerations, LocalEnumerations).
// Lookups take a null namespace argument as an empty one.
#pragma once

#include "schema/model/interfaces.h"
#include "schema/model/model_col.h"

namespace bv::schema {

class CDefEnum;

class CDefEnumCol final : public ModelCol<CDefEnumCol, CDefEnum> {
public:
    static constexpr std::string_view kClassName = "DefEnumCol";
    static constexpr bool kNamedIndex = true;

    CDefEnumCol();
    ~CDefEnumCol() override;

    Ptr<IDefEnum> Add();
    Ptr<IDefEnum> Item(int32_t Index) const;
    VARIANT_BOOL Exists(const NullableString& Name, const NullableString& NamesapceURI) const;
    void AddItem(const Ptr<IDefEnum>& pNewItem);
    Ptr<IDefEnum> FindItem(const NullableString& Name, const NullableString& NamesapceURI) const;
    void RemoveByName(const NullableString& Name, const NullableString& NamesapceURI);

    static const com::DispatchTable<CDefEnumCol>& Table();
};

}  // namespace bv::schema
