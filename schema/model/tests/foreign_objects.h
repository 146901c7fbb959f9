// Implementations of the model interfaces that are not the library's own, for the tests of
// the identity rule. Every member answers a fixed value and stores nothing.
#pragma once

#include "platform/com/dispatch_impl.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/interfaces.h"

namespace bv::schema::testing {

// Defines a getter that answers a null string and a setter that drops its argument. The override
// on both makes the compiler reject a member that no longer matches its interface.
#define FOREIGN_STR(Name)                                             \
    NullableString Name() const override { return NullableString(); } \
    void Set##Name(NullableString) override {}
// The same pair for plain values. Type{} gives zero for a number or an enumeration, whether or not
// an enumerator has that value.
#define FOREIGN_VALUE(Type, Name)                  \
    Type Name() const override { return Type{}; } \
    void Set##Name(Type) override {}

// The Dispatch side is never used by these tests.
template <class I>
class ForeignBase : public I {
public:
    // Any name and any arguments give an empty Variant and no error, so a test that went through
    // Dispatch here would see a success that means nothing.
    com::Variant Invoke(std::string_view, int, std::span<com::Variant>) override { return {}; }
    bool HasMember(std::string_view) const override { return false; }
    std::string TypeName() const override { return "Foreign"; }
};

// The class derives from the interface and not from the library's own class, so it passes wherever
// an INamespace is accepted but a cast to the library's class finds nothing.
class ForeignNamespace final : public ForeignBase<INamespace> {
public:
    FOREIGN_STR(SchemaNamespace)
    FOREIGN_STR(SchemaAlias)
    FOREIGN_STR(ClassNamespace)
};

// The object getters answer null. Code that walks from this enumeration into Values() or Scope()
// must check the pointer first.
class ForeignDefEnum final : public ForeignBase<IDefEnum> {
public:
    FOREIGN_STR(Name)
    Ptr<IDefClass> Scope() const override { return nullptr; }
    // Takes no reference to the class, so Scope() stays null after the call and this object cannot
    // become part of a cycle.
    void SetScope(const Ptr<IDefClass>&) override {}
    Ptr<IDefEnumValueCol> Values() const override { return nullptr; }
    Ptr<INamespace> Namespace() const override { return nullptr; }
    void SetNamespace(const Ptr<INamespace>&) override {}
    FOREIGN_STR(MappedEnumName)
    FOREIGN_STR(MappedEnumFullName)
    FOREIGN_STR(MappedEnumFileName)
    FOREIGN_STR(MappedEnumDir)
    FOREIGN_STR(MappedEnumColName)
    FOREIGN_STR(MappedEnumColFullName)
    FOREIGN_STR(MappedEnumColDir)
    FOREIGN_STR(MappedEnumColFileName)
};

// All its collections are null, not empty, so it can stand only where a class is passed or
// compared, not where its attributes or base classes are walked.
class ForeignDefClass final : public ForeignBase<IDefClass> {
public:
    FOREIGN_STR(Name)
    Ptr<IDefEnumCol> LocalEnumerations() const override { return nullptr; }
    Ptr<IAttributeCol> Attributes() const override { return nullptr; }
    FOREIGN_VALUE(VARIANT_BOOL, IsElement)
    FOREIGN_VALUE(VARIANT_BOOL, AllowText)
    FOREIGN_STR(ElementName)
    Ptr<IDefClassCol> BaseClasses() const override { return nullptr; }
    FOREIGN_VALUE(TypeEnum, Type)
    Ptr<INamespace> Namespace() const override { return nullptr; }
    void SetNamespace(const Ptr<INamespace>&) override {}
    FOREIGN_VALUE(VARIANT_BOOL, AllowAnyAttribute)
    FOREIGN_STR(AnyAttributeNamespace)
    FOREIGN_VALUE(VARIANT_BOOL, IsAbstract)
    Ptr<IDefClassCol> DerivedClasses() const override { return nullptr; }
    FOREIGN_STR(Description)
    FOREIGN_STR(Remarks)
    FOREIGN_VALUE(VARIANT_BOOL, IsBaseAggregate)
    FOREIGN_VALUE(VARIANT_BOOL, IsComplexType)
    FOREIGN_STR(MappedClassName)
    FOREIGN_STR(MappedClassFileName)
    FOREIGN_STR(MappedClassDir)
    FOREIGN_STR(MappedClassColName)
    FOREIGN_STR(MappedClassColFullName)
    FOREIGN_STR(MappedClassColFileName)
    FOREIGN_STR(MappedClassFullName)
    FOREIGN_STR(MappedClassColDir)
    FOREIGN_STR(LongName)
};

// An attribute of another implementation with a name of its own: AttributeCol keeps it.
class ForeignAttribute : public ForeignBase<IAttribute> {
public:
    // The name may be null, as NullableString allows. A derived class passes its own name through
    // here.
    explicit ForeignAttribute(NullableString name) : name_(std::move(name)) {}
    // A fixed answer, so the ClassType of an attribute does not prove which implementation stands
    // behind it.
    ClassTypeEnum ClassType() const override { return ClassType_ANY; }
    Ptr<INamespace> Namespace() const override { return nullptr; }
    void SetNamespace(const Ptr<INamespace>&) override {}
    FOREIGN_STR(Description)
    FOREIGN_STR(Remarks)
    FOREIGN_STR(DefaultValue)
    FOREIGN_VALUE(AttributeTypeEnum, AttributeType)
    FOREIGN_VALUE(CardinalityEnum, Cardinality)
    NullableString Name() const override { return name_; }
    // The one setter here that stores its value: Name() answers the new name afterwards.
    void SetName(NullableString v) override { name_ = std::move(v); }
    FOREIGN_STR(MinOccurs)
    FOREIGN_STR(MaxOccurs)
    FOREIGN_VALUE(VARIANT_BOOL, Prohibited)
    FOREIGN_STR(MappedGetterName)
    FOREIGN_STR(MappedSetterName)
    FOREIGN_STR(MappedDisplayName)
    FOREIGN_STR(MappedMemberName)
    FOREIGN_STR(MappedIsValidName)
    FOREIGN_STR(MappedSetValidName)
    FOREIGN_STR(MappedIsValidMember)
    FOREIGN_STR(MappedHelpFileName)
    Ptr<IAttribute> Clone() const override { return Ptr<IAttribute>(new ForeignAttribute(name_)); }

private:
    // The only state of the object. Clone copies it into a plain ForeignAttribute, so a derived
    // class that adds state or behaviour loses it in the clone unless it overrides Clone.
    NullableString name_;
};

#undef FOREIGN_STR
#undef FOREIGN_VALUE

}  // namespace bv::schema::testing
