// AttributeImpl: the members every attribute kind shares, their defaults, Clone and their
// Dispatch table entries. T is the kind's class, I its interface.
#pragma once

#include "platform/com/dispatch_impl.h"
#include "schema/model/interfaces.h"
#include "schema/model/model_dispatch.h"
#include "schema/model/model_error.h"
#include "platform/com/model_node.h"
#include "schema/model/model_property.h"
#include "schema/model/shared_text.h"
#include "schema/model/namespace.h"

namespace bv::schema {

template <class T, class I>
class AttributeImpl : public com::DispatchImpl<T, I>, public com::ModelNode {
public:
    AttributeImpl() : com::ModelNode(this) {}

    BV_TEXT_PROPERTY(Description, BV_EMPTY)
    BV_TEXT_PROPERTY(Remarks, BV_EMPTY)
    BV_TEXT_PROPERTY(DefaultValue, BV_EMPTY)
    BV_MODEL_PROPERTY(AttributeTypeEnum, AttributeType, AttributeType_ATTRIBUTE)
    BV_MODEL_PROPERTY(CardinalityEnum, Cardinality, Cardinality_COLLECTION)
    BV_TEXT_PROPERTY(Name, BV_UNSET)
    BV_TEXT_PROPERTY(MinOccurs, NullableString("1"))
    BV_TEXT_PROPERTY(MaxOccurs, NullableString("1"))
    BV_MODEL_PROPERTY(VARIANT_BOOL, Prohibited, VARIANT_FALSE)
    BV_TEXT_PROPERTY(MappedGetterName, BV_EMPTY)
    BV_TEXT_PROPERTY(MappedSetterName, BV_EMPTY)
    BV_TEXT_PROPERTY(MappedDisplayName, BV_EMPTY)
    BV_TEXT_PROPERTY(MappedMemberName, BV_EMPTY)
    BV_TEXT_PROPERTY(MappedIsValidName, BV_EMPTY)
    BV_TEXT_PROPERTY(MappedSetValidName, BV_EMPTY)
    BV_TEXT_PROPERTY(MappedIsValidMember, BV_EMPTY)
    BV_TEXT_PROPERTY(MappedHelpFileName, BV_EMPTY)

    Ptr<INamespace> Namespace() const override { return namespace_; }
    void SetNamespace(const Ptr<INamespace>& v) override {
        namespace_ = OwnGivenObject<CNamespace>(v, T::kClassName, kNamespaceIdentityMessage);
    }

    // A fresh attribute of the same kind with every stored member copied; the namespace and
    // the kind's references are shared, not copied.
    Ptr<IAttribute> Clone() const override {
        Ptr<T> copy(new T());
        copy->CopyCommon(*this);
        copy->CopyKind(static_cast<const T&>(*this));
        return copy;
    }

    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override {
        if (namespace_) visit(namespace_.get());
        static_cast<const T&>(*this).TraceKind(visit);
    }
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override {
        if (namespace_) sink.emplace_back(std::move(namespace_));
        static_cast<T&>(*this).DropKind(sink);
    }

protected:
    // The common entries of every kind's table.
    static com::DispatchTable<T> CommonTable(std::string name) {
        return com::DispatchTable<T>(std::move(name))
            .Get("ClassType", &T::ClassType)
            .Get("Namespace", &T::Namespace)
            .PutRef("Namespace", &T::SetNamespace)
            .BV_STR_PROP(T, Description)
            .BV_STR_PROP(T, Remarks)
            .BV_STR_PROP(T, DefaultValue)
            .BV_VALUE_PROP(T, AttributeType)
            .BV_VALUE_PROP(T, Cardinality)
            .BV_STR_PROP(T, Name)
            .BV_STR_PROP(T, MinOccurs)
            .BV_STR_PROP(T, MaxOccurs)
            .BV_BOOL_PROP(T, Prohibited)
            .BV_STR_PROP(T, MappedGetterName)
            .BV_STR_PROP(T, MappedSetterName)
            .BV_STR_PROP(T, MappedDisplayName)
            .BV_STR_PROP(T, MappedMemberName)
            .BV_STR_PROP(T, MappedIsValidName)
            .BV_STR_PROP(T, MappedSetValidName)
            .BV_STR_PROP(T, MappedIsValidMember)
            .BV_STR_PROP(T, MappedHelpFileName)
            .Method("Clone", &T::Clone)
            .Default("Name");
    }

private:
    void CopyCommon(const AttributeImpl& src) {
        Prohibited_ = src.Prohibited_;
        MinOccurs_ = src.MinOccurs_;
        MaxOccurs_ = src.MaxOccurs_;
        Name_ = src.Name_;
        Description_ = src.Description_;
        Remarks_ = src.Remarks_;
        DefaultValue_ = src.DefaultValue_;
        AttributeType_ = src.AttributeType_;
        Cardinality_ = src.Cardinality_;
        MappedGetterName_ = src.MappedGetterName_;
        MappedSetterName_ = src.MappedSetterName_;
        MappedDisplayName_ = src.MappedDisplayName_;
        MappedMemberName_ = src.MappedMemberName_;
        MappedIsValidName_ = src.MappedIsValidName_;
        MappedSetValidName_ = src.MappedSetValidName_;
        MappedIsValidMember_ = src.MappedIsValidMember_;
        MappedHelpFileName_ = src.MappedHelpFileName_;
        namespace_ = src.namespace_;
    }

    Ptr<CNamespace> namespace_;
};

}  // namespace bv::schema
