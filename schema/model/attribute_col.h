// CAttributeCol: the members of a class, in order. Unlike the other collections it keeps
// any implementation of IAttribute, as given.
#pragma once

#include "schema/model/interfaces.h"
#include "schema/model/model_col.h"

namespace bv::schema {

class CAttributeCol final : public ModelCol<CAttributeCol, IAttribute> {
public:
    static constexpr std::string_view kClassName = "AttributeCol";
    static constexpr bool kNamedIndex = false;

    CAttributeCol();
    ~CAttributeCol() override;

    // Appends pItem.
    void Add(const Ptr<IAttribute>& pItem) { AddBefore(pItem, nullptr); }
    Ptr<IAttribute> Item(int32_t Index) const;
    // Matches the Name each entry answers; a never-set name matches only a null argument.
    VARIANT_BOOL Exists(const NullableString& Name) const;
    // Inserts pItem in front of the entry that is the very pointer pBefore (null: appends).
    void AddBefore(const Ptr<IAttribute>& pItem, const Ptr<IAttribute>& pBefore);

    static const com::DispatchTable<CAttributeCol>& Table();
};

}  // namespace bv::schema
