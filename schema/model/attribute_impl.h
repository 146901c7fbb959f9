// AttributeImpl: the members every attribute kind shares, their defaults, Clone and their
// Dispatch table entries. T is the kind's class, I its interface.
#pragma once

#include <type_traits>

#include "platform/com/dispatch_impl.h"
#include "schema/model/interfaces.h"
#include "schema/model/model_dispatch.h"
#include "schema/model/model_error.h"
#include "platform/com/model_node.h"
#include "schema/model/model_property.h"
#include "schema/model/shared_text.h"
#include "schema/model/namespace.h"

namespace bv::schema {

// The texts read from the schema, which the clones of a member share until one is set.
struct AttributeSchemaTexts {
    // Starts as empty text, which is distinct from the unset state that Name begins in.
    SharedText Description = BV_EMPTY;
    SharedText Remarks = BV_EMPTY;
    SharedText DefaultValue = BV_EMPTY;
    // Unset rather than empty, so CAttributeCol::Exists finds an unnamed attribute by a null
    // argument.
    SharedText Name = BV_UNSET;
    // Occurrence bounds are kept as text, not numbers; a new attribute starts with exactly one
    // occurrence.
    SharedText MinOccurs = NullableString("1");
    SharedText MaxOccurs = NullableString("1");
};

// The names a naming stage gives a member; none before it runs.
struct AttributeMappedNames {
    SharedText MappedGetterName = BV_EMPTY;
    SharedText MappedSetterName = BV_EMPTY;
    SharedText MappedDisplayName = BV_EMPTY;
    SharedText MappedMemberName = BV_EMPTY;
    SharedText MappedIsValidName = BV_EMPTY;
    SharedText MappedSetValidName = BV_EMPTY;
    SharedText MappedIsValidMember = BV_EMPTY;
    SharedText MappedHelpFileName = BV_EMPTY;
};

// T must derive from this template and supply kClassName, ClassType, CopyKind, TraceKind and
// DropKind. The casts to T below are resolved at compile time and are valid only under that rule.
template <class T, class I>
class AttributeImpl : public com::DispatchImpl<T, I>, public com::ModelNode {
public:
    AttributeImpl() : com::ModelNode(this) {}

    // The first macro argument names the shared group that holds the text: texts_ for what the
    // schema gives, mapped_ for generated names. Properties declared with BV_MODEL_PROPERTY are
    // stored in the object itself.
    BV_SHARED_TEXT_PROPERTY(texts_, Description)
    BV_SHARED_TEXT_PROPERTY(texts_, Remarks)
    BV_SHARED_TEXT_PROPERTY(texts_, DefaultValue)
    BV_MODEL_PROPERTY(AttributeTypeEnum, AttributeType, AttributeType_ATTRIBUTE)
    BV_MODEL_PROPERTY(CardinalityEnum, Cardinality, Cardinality_COLLECTION)
    BV_SHARED_TEXT_PROPERTY(texts_, Name)
    BV_SHARED_TEXT_PROPERTY(texts_, MinOccurs)
    BV_SHARED_TEXT_PROPERTY(texts_, MaxOccurs)
    BV_MODEL_PROPERTY(VARIANT_BOOL, Prohibited, VARIANT_FALSE)
    BV_SHARED_TEXT_PROPERTY(mapped_, MappedGetterName)
    BV_SHARED_TEXT_PROPERTY(mapped_, MappedSetterName)
    BV_SHARED_TEXT_PROPERTY(mapped_, MappedDisplayName)
    BV_SHARED_TEXT_PROPERTY(mapped_, MappedMemberName)
    BV_SHARED_TEXT_PROPERTY(mapped_, MappedIsValidName)
    BV_SHARED_TEXT_PROPERTY(mapped_, MappedSetValidName)
    BV_SHARED_TEXT_PROPERTY(mapped_, MappedIsValidMember)
    BV_SHARED_TEXT_PROPERTY(mapped_, MappedHelpFileName)

    Ptr<INamespace> Namespace() const override { return namespace_; }
    // Takes the interface but stores the concrete CNamespace; the class name and message are
    // handed over for the error report.
    void SetNamespace(const Ptr<INamespace>& v) override {
        namespace_ = OwnGivenObject<CNamespace>(v, T::kClassName, kNamespaceIdentityMessage);
    }

    // Decided at compile time from I: a CAttributeClass answers itself, the other kinds answer
    // null, so callers need no cast at run time.
    IAttributeClass* AsClassReference() noexcept override {
        if constexpr (std::is_base_of_v<IAttributeClass, I>)
            return this;
        else
            return nullptr;
    }

    // A fresh attribute of the same kind with every stored member copied; the namespace and
    // the kind's references are shared, not copied.
    Ptr<IAttribute> Clone() const override {
        // The copy begins with default values, so a member that neither CopyCommon nor CopyKind
        // assigns stays at its default in the clone.
        Ptr<T> copy(new T());
        copy->CopyCommon(*this);
        copy->CopyKind(static_cast<const T&>(*this));
        return copy;
    }

    // Must report the same references that DropRefs gives up: the namespace here, the kind's own
    // through TraceKind. A new Ptr member has to be added to both.
    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override {
        if (namespace_) visit(namespace_.get());
        static_cast<const T&>(*this).TraceKind(visit);
    }
    // References are moved into sink instead of being released here, so whoever holds sink decides
    // when the objects go.
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override {
        if (namespace_) sink.emplace_back(std::move(namespace_));
        static_cast<T&>(*this).DropKind(sink);
    }

protected:
    // The common entries of every kind's table.
    static com::DispatchTable<T> CommonTable(std::string name) {
        // Returned by value so that each kind can chain its own entries before storing the table
        // in its static. Name is the default member, whatever the kind.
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
    // Every stored member of this base needs a line here. The two text groups are assigned whole,
    // so a text added to either struct is copied without a change here.
    void CopyCommon(const AttributeImpl& src) {
        Prohibited_ = src.Prohibited_;
        texts_ = src.texts_;
        mapped_ = src.mapped_;
        AttributeType_ = src.AttributeType_;
        Cardinality_ = src.Cardinality_;
        namespace_ = src.namespace_;
    }

    // Grouped so that cloning shares one block per group instead of copying each text.
    SharedFields<AttributeSchemaTexts> texts_;
    SharedFields<AttributeMappedNames> mapped_;
    // Null until a namespace is set, hence the tests in TraceRefs and DropRefs.
    Ptr<CNamespace> namespace_;
};

}  // namespace bv::schema
