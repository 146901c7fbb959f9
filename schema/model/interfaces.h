// The interfaces of the schema model: what readers, the naming stage, the wizard and (via
// Dispatch) the templates see. The library's own implementations are the C* classes; the
// setters that keep a model object accept only those (a checked downcast) and fail with
// E_NOINTERFACE for any other implementation. Strings keep the null / empty distinction.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/com/nullable_string.h"
#include "platform/com/ptr.h"
#include "schema/model/enums.h"

namespace bv::schema {

using com::NullableString;
using com::Ptr;

// Collections are the library's own classes only; owners create them.
class CDefClassCol;
// Declared only, which is enough to pass them in a Ptr; code that calls into a collection must
// include that collection's own header.
class CDefEnumCol;
class CDefEnumValueCol;
class CAttributeCol;
class CNamespaceCol;
using IDefClassCol = CDefClassCol;
using IDefEnumCol = CDefEnumCol;
using IDefEnumValueCol = CDefEnumValueCol;
using IAttributeCol = CAttributeCol;
using INamespaceCol = CNamespaceCol;

// Ties a schema's namespace and alias to the namespace used for classes. Holders keep the object
// itself, not a copy of its strings, so a change made here shows in each of them.
class INamespace : public com::Dispatch {
public:
    // Lookups in the class and enumeration lists compare the namespace URI exactly, so a change in
    // case or a trailing slash makes a different namespace.
    virtual NullableString SchemaNamespace() const = 0;
    virtual void SetSchemaNamespace(NullableString v) = 0;
    virtual NullableString SchemaAlias() const = 0;
    virtual void SetSchemaAlias(NullableString v) = 0;
    virtual NullableString ClassNamespace() const = 0;
    virtual void SetClassNamespace(NullableString v) = 0;
};

// Needed ahead of their definitions because the interfaces refer to each other: an enumeration to
// its class, and an attribute to its class reference form.
class IDefClass;
class IDefEnum;
class IAttributeClass;

// One entry in an enumeration's Values list. Value is the default member for callers through
// Dispatch.
class IDefEnumValue : public com::Dispatch {
public:
    virtual NullableString Value() const = 0;
    virtual void SetValue(NullableString v) = 0;
    // The mapping file's Value element may carry this one as an optional attribute;
    // MappedFullValue has no place there.
    virtual NullableString MappedValue() const = 0;
    virtual void SetMappedValue(NullableString v) = 0;
    virtual NullableString MappedFullValue() const = 0;
    virtual void SetMappedFullValue(NullableString v) = 0;
};

// An enumeration that is either global or local to one class. It refers to its class and namespace
// but owns its values.
class IDefEnum : public com::Dispatch {
public:
    virtual NullableString Name() const = 0;
    // A change to a different name is counted, so that the name indexes of collections can notice
    // it.
    virtual void SetName(NullableString v) = 0;
    // The declaring class; null means global. Null clears it.
    virtual Ptr<IDefClass> Scope() const = 0;
    // Does not touch the class's LocalEnumerations; a caller that wants the enumeration listed
    // there has to add it as well.
    virtual void SetScope(const Ptr<IDefClass>& v) = 0;
    // There is no setter: the list is created with the enumeration, and callers change its
    // contents.
    virtual Ptr<IDefEnumValueCol> Values() const = 0;
    // Null until a namespace has been set, so test it before use.
    virtual Ptr<INamespace> Namespace() const = 0;
    virtual void SetNamespace(const Ptr<INamespace>& v) = 0;
    // Of the eight mapped strings, only this one and MappedEnumColName may appear on an Enum
    // element of the mapping file.
    virtual NullableString MappedEnumName() const = 0;
    virtual void SetMappedEnumName(NullableString v) = 0;
    virtual NullableString MappedEnumFullName() const = 0;
    virtual void SetMappedEnumFullName(NullableString v) = 0;
    virtual NullableString MappedEnumFileName() const = 0;
    virtual void SetMappedEnumFileName(NullableString v) = 0;
    virtual NullableString MappedEnumDir() const = 0;
    virtual void SetMappedEnumDir(NullableString v) = 0;
    virtual NullableString MappedEnumColName() const = 0;
    virtual void SetMappedEnumColName(NullableString v) = 0;
    virtual NullableString MappedEnumColFullName() const = 0;
    virtual void SetMappedEnumColFullName(NullableString v) = 0;
    virtual NullableString MappedEnumColDir() const = 0;
    virtual void SetMappedEnumColDir(NullableString v) = 0;
    virtual NullableString MappedEnumColFileName() const = 0;
    virtual void SetMappedEnumColFileName(NullableString v) = 0;
};

// A class of the model with its attributes, local enumerations and links to base and derived
// classes. Names from the schema and names mapped for the output are kept side by side.
class IDefClass : public com::Dispatch {
public:
    virtual NullableString Name() const = 0;
    virtual void SetName(NullableString v) = 0;
    // This collection, Attributes, BaseClasses and DerivedClasses have getters only: callers
    // change the list they get and cannot put another in its place.
    virtual Ptr<IDefEnumCol> LocalEnumerations() const = 0;
    virtual Ptr<IAttributeCol> Attributes() const = 0;
    // Test flags against VARIANT_FALSE, not VARIANT_TRUE: they are stored as given, so a 1 counts
    // as true but does not equal -1.
    virtual VARIANT_BOOL IsElement() const = 0;
    virtual void SetIsElement(VARIANT_BOOL v) = 0;
    virtual VARIANT_BOOL AllowText() const = 0;
    virtual void SetAllowText(VARIANT_BOOL v) = 0;
    virtual NullableString ElementName() const = 0;
    virtual void SetElementName(NullableString v) = 0;
    // A list, so a class can have several bases. DerivedClasses holds links in the other
    // direction, which lets classes refer to each other in a circle.
    virtual Ptr<IDefClassCol> BaseClasses() const = 0;
    // Says how the content is grouped: 5 for a choice, 6 for a sequence, 7 for all. Numbers
    // outside these are stored too, so a switch needs a default branch.
    virtual TypeEnum Type() const = 0;
    virtual void SetType(TypeEnum v) = 0;
    virtual Ptr<INamespace> Namespace() const = 0;
    virtual void SetNamespace(const Ptr<INamespace>& v) = 0;
    // The flag is separate from AnyAttributeNamespace, so setting the string does not amount to
    // setting the flag.
    virtual VARIANT_BOOL AllowAnyAttribute() const = 0;
    virtual void SetAllowAnyAttribute(VARIANT_BOOL v) = 0;
    virtual NullableString AnyAttributeNamespace() const = 0;
    virtual void SetAnyAttributeNamespace(NullableString v) = 0;
    virtual VARIANT_BOOL IsAbstract() const = 0;
    virtual void SetIsAbstract(VARIANT_BOOL v) = 0;
    virtual Ptr<IDefClassCol> DerivedClasses() const = 0;
    virtual NullableString Description() const = 0;
    virtual void SetDescription(NullableString v) = 0;
    virtual NullableString Remarks() const = 0;
    virtual void SetRemarks(NullableString v) = 0;
    virtual VARIANT_BOOL IsBaseAggregate() const = 0;
    virtual void SetIsBaseAggregate(VARIANT_BOOL v) = 0;
    virtual VARIANT_BOOL IsComplexType() const = 0;
    virtual void SetIsComplexType(VARIANT_BOOL v) = 0;
    // Only this name and MappedClassColName among the mapped strings are allowed on a Class
    // element of the mapping file.
    virtual NullableString MappedClassName() const = 0;
    virtual void SetMappedClassName(NullableString v) = 0;
    virtual NullableString MappedClassFileName() const = 0;
    virtual void SetMappedClassFileName(NullableString v) = 0;
    virtual NullableString MappedClassDir() const = 0;
    virtual void SetMappedClassDir(NullableString v) = 0;
    virtual NullableString MappedClassColName() const = 0;
    virtual void SetMappedClassColName(NullableString v) = 0;
    virtual NullableString MappedClassColFullName() const = 0;
    virtual void SetMappedClassColFullName(NullableString v) = 0;
    virtual NullableString MappedClassColFileName() const = 0;
    virtual void SetMappedClassColFileName(NullableString v) = 0;
    virtual NullableString MappedClassFullName() const = 0;
    virtual void SetMappedClassFullName(NullableString v) = 0;
    virtual NullableString MappedClassColDir() const = 0;
    virtual void SetMappedClassColDir(NullableString v) = 0;
    // The one attribute that a Class element of the mapping file must carry; Name is optional
    // there.
    virtual NullableString LongName() const = 0;
    virtual void SetLongName(NullableString v) = 0;
};

// The common members of every attribute kind.
class IAttribute : public com::Dispatch {
public:
    // Derived from the kind (and, for a class reference, from the class), never stored.
    virtual ClassTypeEnum ClassType() const = 0;
    // The attribute's own namespace. For a class or enumeration reference, the definition it
    // points to has a namespace of its own.
    virtual Ptr<INamespace> Namespace() const = 0;
    virtual void SetNamespace(const Ptr<INamespace>& v) = 0;
    virtual NullableString Description() const = 0;
    virtual void SetDescription(NullableString v) = 0;
    virtual NullableString Remarks() const = 0;
    virtual void SetRemarks(NullableString v) = 0;
    // Text whatever the data type. Null and empty differ, so an empty default can be told from
    // none.
    virtual NullableString DefaultValue() const = 0;
    virtual void SetDefaultValue(NullableString v) = 0;
    // 0 is a real value here, AttributeType_ATTRIBUTE, so zero cannot be read as "not set".
    virtual AttributeTypeEnum AttributeType() const = 0;
    virtual void SetAttributeType(AttributeTypeEnum v) = 0;
    // Runs from 2 to 4, so it shares no number with AttributeType.
    virtual CardinalityEnum Cardinality() const = 0;
    virtual void SetCardinality(CardinalityEnum v) = 0;
    virtual NullableString Name() const = 0;
    virtual void SetName(NullableString v) = 0;
    virtual NullableString MinOccurs() const = 0;
    virtual void SetMinOccurs(NullableString v) = 0;
    // Kept as text because XSD allows the word "unbounded" here as well as a number; check for it
    // before converting.
    virtual NullableString MaxOccurs() const = 0;
    virtual void SetMaxOccurs(NullableString v) = 0;
    // A flag of its own, since CardinalityEnum has no value for a prohibited attribute.
    virtual VARIANT_BOOL Prohibited() const = 0;
    virtual void SetProhibited(VARIANT_BOOL v) = 0;
    // This and the seven mapped strings that follow are each an optional attribute of the mapping
    // file's Attribute element.
    virtual NullableString MappedGetterName() const = 0;
    virtual void SetMappedGetterName(NullableString v) = 0;
    virtual NullableString MappedSetterName() const = 0;
    virtual void SetMappedSetterName(NullableString v) = 0;
    virtual NullableString MappedDisplayName() const = 0;
    virtual void SetMappedDisplayName(NullableString v) = 0;
    virtual NullableString MappedMemberName() const = 0;
    virtual void SetMappedMemberName(NullableString v) = 0;
    virtual NullableString MappedIsValidName() const = 0;
    virtual void SetMappedIsValidName(NullableString v) = 0;
    virtual NullableString MappedSetValidName() const = 0;
    virtual void SetMappedSetValidName(NullableString v) = 0;
    virtual NullableString MappedIsValidMember() const = 0;
    virtual void SetMappedIsValidMember(NullableString v) = 0;
    virtual NullableString MappedHelpFileName() const = 0;
    virtual void SetMappedHelpFileName(NullableString v) = 0;
    // A new attribute of the same kind with the same values; references are shared.
    virtual Ptr<IAttribute> Clone() const = 0;
    // This attribute as a class reference, or null for any other kind. The library's own
    // kinds know their kind and answer without a cast across libraries.
    virtual IAttributeClass* AsClassReference() noexcept;
};

// An attribute holding a simple value, with the limits its schema type puts on it. The limits are
// only stored here; these members check no value against them.
class IAttributePrimitive : public IAttribute {
public:
    // The length limits are plain integers and cannot be null, so a null test, which works for the
    // string limits, cannot show that one is unset.
    virtual int32_t MaxLength() const = 0;
    virtual void SetMaxLength(int32_t v) = 0;
    virtual int32_t MinLength() const = 0;
    virtual void SetMinLength(int32_t v) = 0;
    virtual NullableString Pattern() const = 0;
    virtual void SetPattern(NullableString v) = 0;
    virtual VARIANT_BOOL ReadOnly() const = 0;
    virtual void SetReadOnly(VARIANT_BOOL v) = 0;
    // Read the number as a DataTypeEnum only: 35 is monthDay here, but ANY when it comes from
    // ClassType().
    virtual DataTypeEnum DataType() const = 0;
    virtual void SetDataType(DataTypeEnum v) = 0;
    // The four bounds are text because the data types range from integers to dates; DataType says
    // how to read them.
    virtual NullableString MinInclusive() const = 0;
    virtual void SetMinInclusive(NullableString v) = 0;
    virtual NullableString MaxInclusive() const = 0;
    virtual void SetMaxInclusive(NullableString v) = 0;
    // An exclusive bound leaves out the value itself: 10 is refused by a MaxExclusive of "10" but
    // allowed by a MaxInclusive of "10".
    virtual NullableString MinExclusive() const = 0;
    virtual void SetMinExclusive(NullableString v) = 0;
    virtual NullableString MaxExclusive() const = 0;
    virtual void SetMaxExclusive(NullableString v) = 0;
    // In XSD this is the exact length, while MinLength and MaxLength give a range.
    virtual int32_t Length() const = 0;
    virtual void SetLength(int32_t v) = 0;
    // The members run from 40 to 43 and "none" is 40, so zero is not one of them.
    virtual WhitespaceEnum Whitespace() const = 0;
    virtual void SetWhitespace(WhitespaceEnum v) = 0;
    // May also be given on an Attribute element of the mapping file.
    virtual NullableString FormatOverride() const = 0;
    virtual void SetFormatOverride(NullableString v) = 0;
};

// An attribute whose type is another class of the model. Following ClassDefinition from class to
// class can lead back to the start, so a recursive walk needs a record of the classes already
// seen.
class IAttributeClass : public IAttribute {
public:
    virtual Ptr<IDefClass> ClassDefinition() const = 0;
    // Refuses null and any class that is not the library's own.
    virtual void SetClassDefinition(const Ptr<IDefClass>& v) = 0;
};

// Defined down here because dynamic_cast needs the complete IAttributeClass. A failed pointer cast
// gives null and does not throw, which fits noexcept.
inline IAttributeClass* IAttribute::AsClassReference() noexcept { return dynamic_cast<IAttributeClass*>(this); }

// An attribute whose type is an enumeration; the definition is referred to, so a rename of the
// enumeration shows through each attribute using it.
class IAttributeEnum : public IAttribute {
public:
    virtual Ptr<IDefEnum> EnumDefinition() const = 0;
    virtual void SetEnumDefinition(const Ptr<IDefEnum>& v) = 0;
};

// Stands for content of any kind, limited only by the namespace restriction.
class IAttributeAny : public IAttribute {
public:
    virtual NullableString NamespaceRestriction() const = 0;
    virtual void SetNamespaceRestriction(NullableString v) = 0;
};

// The root of a model: from here callers reach the classes, the global enumerations and the
// namespaces, along with the settings for the output.
class ISchema : public com::Dispatch {
public:
    virtual Ptr<IDefClassCol> Classes() const = 0;
    // Enumerations that belong to one class are in that class's LocalEnumerations instead.
    virtual Ptr<IDefEnumCol> GlobalEnumerations() const = 0;
    // The mapping file writes this as the required Language attribute, one of CPP, CS, Java, VB6
    // and None.
    virtual LanguageType TargetLanguage() const = 0;
    virtual void SetTargetLanguage(LanguageType v) = 0;
    virtual NullableString NamespacePrefix() const = 0;
    virtual void SetNamespacePrefix(NullableString v) = 0;
    // Can be read but not set through this interface.
    virtual NullableString AllocationState() const = 0;
    // The name-mapping file: apply the names it holds / write the model's names to it.
    virtual void LoadMappingXML(const NullableString& Filename) = 0;
    virtual void SaveMappingXML(const NullableString& Filename) = 0;
    // Matches the mapping file's optional CollectionMapping attribute: Original, PostfixCol or
    // Pluralize.
    virtual ColMappingType CollectionMapping() const = 0;
    virtual void SetCollectionMapping(ColMappingType v) = 0;
    virtual Ptr<INamespaceCol> Namespaces() const = 0;
};

}  // namespace bv::schema
