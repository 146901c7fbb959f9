// CAttributeEnum: a member whose type is an enumeration of the model.
#pragma once

#include "schema/model/attribute_impl.h"

namespace bv::schema {

// A forward declaration is enough here because the constructor and destructor are defined in the
// .cpp, where CDefEnum is complete.
class CDefEnum;

class CAttributeEnum final : public AttributeImpl<CAttributeEnum, IAttributeEnum> {
public:
    static constexpr std::string_view kClassName = "AttributeEnum";

    CAttributeEnum();
    ~CAttributeEnum() override;

    ClassTypeEnum ClassType() const override { return ClassType_ENUMERATION; }

    Ptr<IDefEnum> EnumDefinition() const override;
    void SetEnumDefinition(const Ptr<IDefEnum>& v) override;

    // Gives the concrete class without going through the interface; the pointer is null while no
    // enumeration is set.
    const Ptr<CDefEnum>& StoredEnumDefinition() const noexcept { return enumDefinition_; }

    void CopyKind(const CAttributeEnum& src);
    void TraceKind(const std::function<void(const com::Object*)>& visit) const;
    void DropKind(std::vector<Ptr<com::Object>>& sink);

    static const com::DispatchTable<CAttributeEnum>& Table();

private:
    // TraceKind and DropKind must cover any further reference added beside this one.
    Ptr<CDefEnum> enumDefinition_;
};

}  // namespace bv::schema
