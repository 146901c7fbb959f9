// The attribute descriptors of generated classes: one object per attribute (or wildcard) of a
// class's element, shared by all its instances.
#ifndef BVXMLLIB5_ATTRIBUTE_INFO_H
#define BVXMLLIB5_ATTRIBUTE_INFO_H

#include <cstdint>

#include "bvxmllib5/element_info.h"

namespace BvXmlLib5 {
// Moves attribute values between XML and the properties of generated objects. The object is a
// parameter of each read and write, and its values pass as BvVariant under a property index, so a
// descriptor needs no knowledge of the concrete class. On reading, a descriptor reports whether it
// took the attribute, and that result comes back to it later as the argument of Validate. Because
// instances share descriptors, such per-object results must be passed in and not kept in members.
class CXmlAttribute;
}

namespace BvXmlLib5Data {

using BvXmlLib5::CXmlAttribute;

class BVXML_API CAttributeInfo {
public:
    virtual ~CAttributeInfo();
    // Deleting the copy operations here makes the derived descriptors non-copyable too; a copy
    // through the base type would lose their restrictions, function pointers or namespace rules.
    CAttributeInfo(const CAttributeInfo&) = delete;
    CAttributeInfo& operator=(const CAttributeInfo&) = delete;

    virtual void AttributeToXml(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                                CXmlWriter* writer) const = 0;
    /// True when the descriptor took the attribute.
    virtual bool AttributeFromXml(const CXmlSerializationContext& context, CXmlGeneratedClass* object,
                                  CXmlAttribute* attribute) = 0;
    /// After reading: `found` tells whether this descriptor took an attribute.
    virtual void Validate(const CXmlSerializationContext& context, bool found) const = 0;

protected:
    CAttributeInfo(const BvChar* attributeName, const BvChar* attributeNamespace, std::int32_t propertyIndex,
                   bool optional);

    bool IsThisAttribute(const CXmlSerializationContext& context, const CXmlAttribute* attribute) const;
    // One call serves both directions, chosen by the read flag, which is why it needs a non-const
    // object and a non-const value.
    void AccessProperty(CXmlGeneratedClass* object, bool read, BvVariant& value) const {
        object->AccessProperty(m_nPropertyIndex, read, value);
    }
    // AttributeToXml receives a const object, so it has to fetch the value through this method and
    // cannot use AccessProperty.
    void ReadProperty(const CXmlGeneratedClass* object, BvVariant& value) const {
        object->ReadProperty(m_nPropertyIndex, value);
    }
    // There is no return value, so a refused namespace can reach the caller only as an exception.
    static void TestNamespace(const BvString& namespaceUri, const BvString& namespaceRestriction,
                              const BvString& targetNamespace);
    static BvString GetTargetNamespace(const CXmlObjectBase* object);
    static void ToXml_Int(const CXmlObjectBase* object, CXmlWriter* writer, bool registerNamespaces,
                          const BvChar* namespaceUri, const CXmlSerializationContext& context);
    /// Validate of the named kinds.
    void ValidateRequired(bool found) const;
    /// The property of a mandatory attribute must hold a value when it is written.
    void ThrowIfNoValue(const BvVariant& value) const;

    BvString m_strAttributeName;
    BvString m_strAttributeNamespace;
    // Passed unchanged to the object's AccessProperty and ReadProperty, so it must agree with the
    // numbering the generated class uses there.
    std::int32_t m_nPropertyIndex;
    bool m_bOptional;
};

/// An attribute of an XML Schema primitive type.
class BVXML_API CAttributeInfoPrimitive : public CAttributeInfo {
public:
    CAttributeInfoPrimitive(const BvChar* attributeName, const BvChar* attributeNamespace,
                            std::int32_t propertyIndex, bool optional, ItemType itemType,
                            const BvChar* formatOverride, WhitespaceRule whitespaceRule,
                            const CPrimitiveRestrictions& restrictions);

    void AttributeToXml(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                        CXmlWriter* writer) const override;
    bool AttributeFromXml(const CXmlSerializationContext& context, CXmlGeneratedClass* object,
                          CXmlAttribute* attribute) override;
    void Validate(const CXmlSerializationContext& context, bool found) const override;

    void CheckRestriction(BvVariant value) const;

protected:
    CPrimitiveRestrictions m_restrictions;
    ItemType m_eItemType;
    // Held as a bare pointer, unlike the names in the base, and no destructor is declared here to
    // free it. The text must therefore outlive the descriptor, as a string literal does.
    const BvChar* m_pszFormatOverride;
    WhitespaceRule m_eWhitespaceRule;
};

/// An attribute of a generated enumeration; the property holds the enumeration's number.
class BVXML_API CAttributeInfoEnum : public CAttributeInfo {
public:
    CAttributeInfoEnum(const BvChar* attributeName, const BvChar* attributeNamespace, std::int32_t propertyIndex,
                       bool optional, EnumToStringFn toString, EnumFromStringFn fromString);

    void AttributeToXml(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                        CXmlWriter* writer) const override;
    bool AttributeFromXml(const CXmlSerializationContext& context, CXmlGeneratedClass* object,
                          CXmlAttribute* attribute) override;
    void Validate(const CXmlSerializationContext& context, bool found) const override;

protected:
    // The property holds a number while the attribute holds text, so reading needs this function
    // and writing needs the one below. Taking both as pointers lets a single descriptor class
    // serve different enumerations; the two must belong to the same one.
    EnumFromStringFn m_pfnEnumFromString;
    EnumToStringFn m_pfnEnumToString;
};

/// A wildcard (anyAttribute): takes every attribute offered into a CAttributeCol property.
class BVXML_API CAttributeInfoAny : public CAttributeInfo {
public:
    CAttributeInfoAny(const BvChar* attributeName, const BvChar* attributeNamespace, std::int32_t propertyIndex,
                      bool optional, const BvChar* namespaceRestriction, const BvChar* targetNamespace);

    void AttributeToXml(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                        CXmlWriter* writer) const override;
    // Since it accepts whatever it is offered, the named descriptors have to be tried first;
    // otherwise their attributes would end up in the collection.
    bool AttributeFromXml(const CXmlSerializationContext& context, CXmlGeneratedClass* object,
                          CXmlAttribute* attribute) override;
    void Validate(const CXmlSerializationContext& context, bool found) const override;

protected:
    // Kept together with the target namespace because TestNamespace takes both: in XML Schema a
    // restriction such as ##other has a meaning only relative to the target namespace.
    BvString m_strNamespaceRestriction;
    BvString m_strTargetNamespace;
};

}  // namespace BvXmlLib5Data

#endif
