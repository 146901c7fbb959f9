// CDefClass: one class of the model, with its local enumerations, attributes and its base
// and derived classes.
#pragma once

#include "platform/com/dispatch_impl.h"
#include "schema/model/interfaces.h"
#include "platform/com/model_node.h"
#include "schema/model/model_property.h"
#include "schema/model/namespace.h"

namespace bv::schema {

class CDefClass final : public com::DispatchImpl<CDefClass, IDefClass>, public com::ModelNode {
public:
    static constexpr std::string_view kClassName = "DefClass";

    CDefClass();
    ~CDefClass() override;

    NullableString Name() const override { return Name_; }
    // Counts the rename for the collections' name indexes.
    void SetName(NullableString v) override;
    BV_MODEL_PROPERTY(VARIANT_BOOL, IsElement, VARIANT_FALSE)
    BV_MODEL_PROPERTY(VARIANT_BOOL, AllowText, VARIANT_FALSE)
    BV_MODEL_PROPERTY(NullableString, ElementName, BV_EMPTY)
    BV_MODEL_PROPERTY(TypeEnum, Type, Type_CHOICE)
    BV_MODEL_PROPERTY(VARIANT_BOOL, AllowAnyAttribute, VARIANT_FALSE)
    BV_MODEL_PROPERTY(NullableString, AnyAttributeNamespace, BV_EMPTY)
    BV_MODEL_PROPERTY(VARIANT_BOOL, IsAbstract, VARIANT_FALSE)
    BV_MODEL_PROPERTY(NullableString, Description, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, Remarks, BV_EMPTY)
    BV_MODEL_PROPERTY(VARIANT_BOOL, IsBaseAggregate, VARIANT_FALSE)
    BV_MODEL_PROPERTY(VARIANT_BOOL, IsComplexType, VARIANT_FALSE)
    BV_MODEL_PROPERTY(NullableString, MappedClassName, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedClassFileName, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedClassDir, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedClassColName, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedClassColFullName, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedClassColFileName, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedClassFullName, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedClassColDir, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, LongName, BV_EMPTY)

    Ptr<IDefEnumCol> LocalEnumerations() const override;
    Ptr<IAttributeCol> Attributes() const override;
    Ptr<IDefClassCol> BaseClasses() const override;
    Ptr<IDefClassCol> DerivedClasses() const override;
    Ptr<INamespace> Namespace() const override;
    void SetNamespace(const Ptr<INamespace>& v) override;

    // How many times any class has changed its name: a collection's name index built at one
    // count is good while the count stays.
    static std::uint64_t NameGeneration() noexcept;

    // Stored fields, read by the collections and the mapping file.
    const NullableString& StoredName() const noexcept { return Name_; }
    const Ptr<CNamespace>& StoredNamespace() const noexcept { return namespace_; }

    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override;
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override;

    static const com::DispatchTable<CDefClass>& Table();

private:
    NullableString Name_ = BV_EMPTY;
    Ptr<CDefEnumCol> localEnumerations_;
    Ptr<CAttributeCol> attributes_;
    Ptr<CDefClassCol> baseClasses_;
    Ptr<CDefClassCol> derivedClasses_;
    Ptr<CNamespace> namespace_;
};

}  // namespace bv::schema
