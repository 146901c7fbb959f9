// CAttributeClass: a member whose type is another class of the model.
#pragma once

#include "schema/model/attribute_impl.h"

namespace bv::schema {

class CDefClass;

class CAttributeClass final : public AttributeImpl<CAttributeClass, IAttributeClass> {
public:
    static constexpr std::string_view kClassName = "AttributeClass";

    CAttributeClass();
    ~CAttributeClass() override;

    // 36 when the class is set and its IsAbstract is exactly -1, else 9; read at every get.
    ClassTypeEnum ClassType() const override;

    Ptr<IDefClass> ClassDefinition() const override;
    void SetClassDefinition(const Ptr<IDefClass>& v) override;

    const Ptr<CDefClass>& StoredClassDefinition() const noexcept { return classDefinition_; }

    void CopyKind(const CAttributeClass& src);
    void TraceKind(const std::function<void(const com::Object*)>& visit) const;
    void DropKind(std::vector<Ptr<com::Object>>& sink);

    static const com::DispatchTable<CAttributeClass>& Table();

private:
    Ptr<CDefClass> classDefinition_;
};

}  // namespace bv::schema
