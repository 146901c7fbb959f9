// CXmlGeneratedClass, the base of every class the code generator emits, and its class-level
// meta-data record. A generated class has no serialisation code of its own: it describes
// itself by one CParentElementInfo, a table of element descriptors and a table of attribute
// descriptors, and reaches its properties by index through AccessProperty.
#ifndef BVXMLLIB5_XML_GENERATED_CLASS_H
#define BVXMLLIB5_XML_GENERATED_CLASS_H

#include <cstdint>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_variant.h"
#include "bvxmllib5/xml_object_base.h"

namespace BvXmlLib5Data {

using BvXmlLib5::BvChar;
using BvXmlLib5::BvString;

class CElementInfo;
class CAttributeInfo;

/// How the child elements of a class are grouped.
enum XmlElementGroupType {
    Sequence = 0,  // in descriptor order
    Choice = 1,    // exactly one alternative
    All = 2        // each at most once, in any order
};

/// How a class is represented in a document.
enum XmlElementType {
    Element = 0,       // one element with its own start and end tag
    PseudoElement = 1  // no element of its own: content goes into the holder's element
};

/// The meta-data of one generated class, shared by all its objects.
class BVXML_API CParentElementInfo {
public:
    /// `textPropertyIndex` is -1 when the class has no text content.
    CParentElementInfo(XmlElementGroupType groupType, XmlElementType elementType, const BvChar* elementName,
                       const BvChar* elementNamespace, std::int32_t textPropertyIndex, bool failIfAttributeUnknown,
                       bool hasBaseClasses);
    CParentElementInfo(const CParentElementInfo& other) = default;
    CParentElementInfo& operator=(const CParentElementInfo& other) = default;
    ~CParentElementInfo();

    XmlElementGroupType GetElementGroupType() const { return m_groupType; }
    XmlElementType GetElementType() const { return m_elementType; }
    /// The schema name of the class's element (or type).
    BvString GetElementName() const { return m_strElementName; }
    BvString GetElementNamespace() const { return m_strElementNamespace; }
    std::int32_t GetElementTextPropertyIndex() const { return m_nTextPropertyIndex; }
    /// Whether an attribute that no descriptor claims is an error when read.
    bool GetFromXmlFailIfAttributeUnknown() const { return m_bFailIfAttributeUnknown; }
    /// Whether the class's type derives from another class of the schema (the writer then
    /// adds the type attribute under a foreign element name).
    bool GetHasBaseClasses() const { return m_bHasBaseClasses; }

private:
    XmlElementGroupType m_groupType;
    XmlElementType m_elementType;
    BvString m_strElementName;
    BvString m_strElementNamespace;
    std::int32_t m_nTextPropertyIndex;
    bool m_bFailIfAttributeUnknown;
    bool m_bHasBaseClasses;
};

}  // namespace BvXmlLib5Data

namespace BvXmlLib5 {

/// The base of generated classes. The serialisation operations walk the meta-data that the
/// class returns; the records and tables belong to the class (built once, the same pointers
/// for every object) and are freed by CleanMetaData.
class BVXML_API CXmlGeneratedClass : public CXmlObjectBase {
public:
    CXmlGeneratedClass() = default;
    ~CXmlGeneratedClass() override = default;

    /// AccessProperty with the read flag set. Writing is const, so this is the read path of
    /// the writer; an accessor must change nothing when the read flag is set.
    void ReadProperty(std::int32_t index, BvVariant& value) const {
        const_cast<CXmlGeneratedClass*>(this)->AccessProperty(index, true, value);
    }

    // Public: the descriptors, which are classes of their own, reach properties and
    // meta-data through these.
    /// With `read` true stores the property's current value into `value`; with it false sets
    /// the property from `value`.
    virtual void AccessProperty(std::int32_t index, bool read, BvVariant& value) = 0;
    /// The class's meta-data record.
    virtual const BvXmlLib5Data::CParentElementInfo* GetClassInfo() const = 0;
    /// The element descriptors in schema order, ended by a null pointer.
    virtual BvXmlLib5Data::CElementInfo* const* GetClassElementInfo() const = 0;
    /// The attribute descriptors, ended by a null pointer.
    virtual BvXmlLib5Data::CAttributeInfo* const* GetClassAttributeInfo() const = 0;
    /// Called at the start of every read: returns the properties to their initial state.
    virtual void OnBeforeFromXml() = 0;

protected:
    void AttributesToXml_Int(CXmlWriter* writer, const CXmlSerializationContext& context) const override;
    void ToXml_Int(CXmlWriter* writer, bool registerNamespaces, const BvChar* namespaceUri,
                   const CXmlSerializationContext& context, bool optionalChoice) const override;
    CXmlElement* FromXml_Int(CXmlElement* element, CXmlElement* cursor, const CXmlSerializationContext& context,
                             bool optionalChoice) override;

    /// Frees a class's meta-data: deletes the record, every descriptor of the two tables up
    /// to the null entry (the tables are arrays made with new[]) and the tables, and sets the
    /// three pointers to null. Null pointers are left alone, so a second call does nothing.
    static void CleanMetaData(BvXmlLib5Data::CParentElementInfo*& classInfo,
                              BvXmlLib5Data::CElementInfo**& elementInfo,
                              BvXmlLib5Data::CAttributeInfo**& attributeInfo);

    /// Whether some element descriptor of the class takes `element` as its own.
    bool IsElementInList(const CXmlSerializationContext& context, const CXmlElement* element) const;
    /// Whether a choice collection of the class may be empty (its minimum is 0), which makes
    /// an empty choice acceptable.
    bool DoesElementContainOptionalElementCollections() const;

private:
    std::int32_t GetClassElementInfoCount() const;

    void ProcessAttributesToXml(const CXmlSerializationContext& context,
                                BvXmlLib5Data::CElementInfo* const* elementInfo,
                                BvXmlLib5Data::CAttributeInfo* const* attributeInfo, CXmlWriter* writer) const;
    void ProcessElementSeqToXml(const CXmlSerializationContext& context,
                                BvXmlLib5Data::CElementInfo* const* elementInfo, CXmlWriter* writer) const;
    void ProcessElementChoiceToXml(const CXmlSerializationContext& context,
                                   BvXmlLib5Data::CElementInfo* const* elementInfo, CXmlWriter* writer,
                                   bool optionalChoice) const;
    void ProcessElementAllToXml(const CXmlSerializationContext& context,
                                BvXmlLib5Data::CElementInfo* const* elementInfo, CXmlWriter* writer) const;

    void ProcessAttributesFromXml(const CXmlSerializationContext& context, CXmlElement* element,
                                  bool failIfUnknown);
    CXmlElement* ProcessElementSeqFromXml(const CXmlSerializationContext& context, CXmlElement* parent,
                                          CXmlElement* cursor, BvXmlLib5Data::XmlElementType elementType);
    CXmlElement* ProcessElementChoiceFromXml(const CXmlSerializationContext& context, CXmlElement* parent,
                                             CXmlElement* cursor, BvXmlLib5Data::XmlElementType elementType,
                                             bool optionalChoice);
    CXmlElement* ProcessElementAllFromXml(const CXmlSerializationContext& context, CXmlElement* parent,
                                          CXmlElement* cursor, BvXmlLib5Data::XmlElementType elementType);
};

}  // namespace BvXmlLib5

#endif
