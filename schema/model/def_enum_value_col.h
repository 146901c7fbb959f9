// CDefEnumValueCol: the values of one enumeration, in order.
#pragma once

#include "schema/model/interfaces.h"
#include "schema/model/model_col.h"

namespace bv::schema {

// The full type is included by the .cpp, where the members that need it are defined.
class CDefEnumValue;

class CDefEnumValueCol final : public ModelCol<CDefEnumValueCol, CDefEnumValue> {
public:
    static constexpr std::string_view kClassName = "DefEnumValueCol";
    // The list offers no lookup by name, unlike the lists of classes and enumerations, which set
    // this to true.
    static constexpr bool kNamedIndex = false;

    CDefEnumValueCol();
    ~CDefEnumValueCol() override;

    Ptr<IDefEnumValue> Add();
    Ptr<IDefEnumValue> Item(int32_t Index) const;

    static const com::DispatchTable<CDefEnumValueCol>& Table();
};

}  // namespace bv::schema
