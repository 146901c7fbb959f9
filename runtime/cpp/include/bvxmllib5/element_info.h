// CElementInfo, the base of the element descriptors: one object per child element of a
// generated class, shared by all its instances. A descriptor holds no value; it reaches the
// property that holds the element's content through the class's property accessor.
#ifndef BVXMLLIB5_ELEMENT_INFO_H
#define BVXMLLIB5_ELEMENT_INFO_H

#include <cstdint>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_variant.h"
#include "bvxmllib5/item_type.h"
#include "bvxmllib5/primitive_restrictions.h"
#include "bvxmllib5/smart_ptr.h"
#include "bvxmllib5/whitespace_utils.h"
#include "bvxmllib5/xml_generated_class.h"

namespace BvXmlLib5 {
class CXmlCollectionBase;
class CXmlElement;
class CXmlWriter;
class CXmlSerializationContext;
}  // namespace BvXmlLib5

namespace BvXmlLib5Data {

using BvXmlLib5::BvVariant;
using BvXmlLib5::CPrimitiveRestrictions;
using BvXmlLib5::CXmlElement;
using BvXmlLib5::CXmlGeneratedClass;
using BvXmlLib5::CXmlObjectBase;
using BvXmlLib5::CXmlSerializationContext;
using BvXmlLib5::CXmlWriter;
using BvXmlLib5::ItemType;
using WhitespaceRule = BvXmlLib5::CWhitespaceUtils::WhitespaceRule;

/// The converters generated with an enumeration.
using EnumToStringFn = const BvChar* (*)(int value);
using EnumFromStringFn = int (*)(const BvChar* text);
/// Makes a new object of a generated class for the element `elementName`.
using CreateClassFn = CSmartPtr<CXmlObjectBase> (*)(int classTypeId, const BvChar* elementName);
/// The object of the class that a reading-tree element asks for, or null.
using ClassFactoryFn = CSmartPtr<CXmlObjectBase> (*)(CXmlElement* element);

class BVXML_API CElementInfo {
public:
    virtual ~CElementInfo();
    CElementInfo(const CElementInfo&) = delete;
    CElementInfo& operator=(const CElementInfo&) = delete;

    /// Writes the property; true when there was something to write.
    virtual bool ElementToXml(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                              CXmlWriter* writer) const = 0;
    /// Reads from `*cursor` (the next child of `parent` still to be read, or null) and moves
    /// the cursor past what it consumed. `parentType` is the reading class's own element type.
    virtual bool ElementFromXml(const CXmlSerializationContext& context, CXmlGeneratedClass* object,
                                CXmlElement* parent, CXmlElement** cursor, const BvChar* parentNamespace,
                                XmlElementType parentType) = 0;
    /// The All group's check after reading.
    virtual bool Validate(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                          bool itemRead, bool throwIfInvalid) const = 0;
    /// Writes the attributes of a pseudo-element child onto the enclosing element.
    virtual void PseudoChildAttributeToXml(const CXmlSerializationContext& context,
                                           const CXmlGeneratedClass* object, CXmlWriter* writer) const;

    /// Checks a value against the element's facets; throws on a violation.
    void CheckRestriction(const BvVariant& value) const;

    std::int32_t GetPropertyIndex() const { return m_nPropertyIndex; }
    BvString GetElementName() const { return m_strElementName; }
    BvString GetElementNamespace() const { return m_strElementNamespace; }

protected:
    CElementInfo(const BvChar* elementName, const BvChar* elementNamespace, std::int32_t propertyIndex);
    CElementInfo(const BvChar* elementName, const BvChar* elementNamespace, std::int32_t propertyIndex,
                 ItemType itemType, const BvChar* formatOverride, WhitespaceRule whitespaceRule,
                 const CPrimitiveRestrictions& restrictions);

    bool IsThisElement(const CXmlSerializationContext& context, const CXmlElement* element) const;
    /// The namespace of a new untyped element made for a wildcard.
    static BvString GetAnyDefaultNamespace(const BvChar* namespaceRestriction, const BvChar* parentNamespace,
                                           const BvChar* targetNamespace);

    bool ElementToXmlCol(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                         CXmlWriter* writer) const;
    bool ElementToXmlCls(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                         CXmlWriter* writer, bool optionalChoice) const;
    bool ElementToXmlPrim(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                          CXmlWriter* writer) const;
    bool ElementToXmlPrimOpt(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                             CXmlWriter* writer) const;
    bool ElementToXmlEnum(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                          CXmlWriter* writer, EnumToStringFn toString) const;
    bool ElementToXmlEnumOpt(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                             CXmlWriter* writer, EnumToStringFn toString) const;

    /// Reads `object` from `element` (whose first child is `firstChild`); returns the position
    /// after what the object consumed.
    static CXmlElement* FromXml_Int(CXmlObjectBase* object, CXmlElement* element, CXmlElement* firstChild,
                                    const CXmlSerializationContext& context, bool optionalChoice);
    void AttributesToXml_Int(const CXmlObjectBase* object, CXmlWriter* writer,
                             const CXmlSerializationContext& context) const;

    void AccessProperty(CXmlGeneratedClass* object, bool read, BvVariant& value) const {
        object->AccessProperty(m_nPropertyIndex, read, value);
    }
    void ReadProperty(const CXmlGeneratedClass* object, BvVariant& value) const {
        object->ReadProperty(m_nPropertyIndex, value);
    }

    // Steps the concrete descriptors share.
    CSmartPtr<CXmlObjectBase> FetchObject(CXmlGeneratedClass* object) const;
    CSmartPtr<BvXmlLib5::CXmlCollectionBase> FetchCollection(CXmlGeneratedClass* object) const;
    void StoreObject(CXmlGeneratedClass* object, CXmlObjectBase* value) const;
    /// Stores the text of the element at the cursor as the primitive value; advances.
    void ReadPrimitive(CXmlGeneratedClass* object, CXmlElement** cursor) const;
    void ReadEnum(CXmlGeneratedClass* object, CXmlElement** cursor, EnumFromStringFn fromString) const;
    /// Reads `held` from the element at the cursor; advances.
    void ReadObject(const CXmlSerializationContext& context, CXmlObjectBase* held, CXmlElement** cursor,
                    bool optionalChoice) const;
    /// The object of a mandatory class property; a new one (stored) when it holds none.
    CSmartPtr<CXmlObjectBase> FetchOrCreate(CXmlGeneratedClass* object, CreateClassFn createClass,
                                            std::int32_t classTypeId) const;
    /// A new untyped element for a wildcard read under a class of `parentNamespace`.
    CSmartPtr<CXmlObjectBase> NewUntyped(const BvString& namespaceRestriction, const BvString& targetNamespace,
                                         const BvChar* parentNamespace) const;
    CSmartPtr<CXmlObjectBase> FetchOrCreateUntyped(CXmlGeneratedClass* object, const BvString& namespaceRestriction,
                                                   const BvString& targetNamespace,
                                                   const BvChar* parentNamespace) const;
    /// Reads into an untyped collection the run of elements at `current` named as this
    /// descriptor, in the namespace of `current`.
    CXmlElement* ReadElementsNamed(BvXmlLib5::CXmlCollectionBase* collection, CXmlElement* parent,
                                   CXmlElement* current, const CXmlSerializationContext& context) const;
    /// The count check after a Seq or Choice collection was read.
    static void CheckCount(const CXmlSerializationContext& context, const BvXmlLib5::CXmlCollectionBase* collection);
    /// Looks for a mandatory element at the cursor in the way the context allows: Found (at
    /// the cursor), Missing (go on without it) or NotFound (only in pseudo mode); throws the
    /// required error in element mode. With `skipInPseudo` unknown elements are skipped in
    /// pseudo mode too.
    enum class Seek { Found, Missing, NotFound };
    Seek SeekMandatory(const CXmlSerializationContext& context, CXmlElement** cursor, XmlElementType parentType,
                       bool skipInPseudo) const;
    [[noreturn]] void ThrowRequired() const;
    [[noreturn]] void ThrowMandatory() const;
    /// The untyped name test: "AnyElement" takes every element, another name its local name.
    bool IsThisUntypedElement(const CXmlElement* element) const;
    void PseudoChildAttributes(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                               CXmlWriter* writer, XmlElementType elementType) const;
    /// Whether `parentType` is the mode of a class with an element of its own.
    static bool ParentIsElement(XmlElementType parentType) { return parentType == Element; }

    BvString m_strElementName;
    BvString m_strElementNamespace;
    std::int32_t m_nPropertyIndex;
    CPrimitiveRestrictions m_restrictions;
    ItemType m_eItemType;
    const BvChar* m_pszFormatOverride;
    WhitespaceRule m_eWhitespaceRule;
    bool m_bIsPrimitive;
};

}  // namespace BvXmlLib5Data

#endif
