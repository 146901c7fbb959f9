// CElement and CElementCol: untyped elements of schema wildcards.
#ifndef BVXMLLIB5_XML_ELEMENT_H
#define BVXMLLIB5_XML_ELEMENT_H

#include "bvxmllib5/xml_attribute.h"

namespace BvXmlLib5 {

class CElementCol;

/// One element with its name, namespace, text, attributes and child elements. Reading,
/// writing, copying and freeing walk the tree without recursion per level.
class BVXML_API CElement : public CXmlObjectBase, public CInstanceMonitor {
public:
    /// No namespace; any namespace admitted.
    explicit CElement(const BvChar* name);
    /// Admits exactly its own namespace; the ## keywords are refused.
    CElement(const BvChar* name, const BvChar* namespaceUri);
    CElement(const BvChar* name, const BvChar* namespaceUri, const BvChar* namespaceRestriction,
             const BvChar* targetNamespace);
    /// The object as an untyped element (any namespace admitted): written to XML with a new
    /// context and read back, so it costs one serialisation and one parse.
    explicit CElement(const CXmlObjectBase* object);
    CElement(const CElement&) = delete;
    CElement& operator=(const CElement&) = delete;

    CXmlObjectBase* GetBase() override { return this; }
    BvString GetNamespace() const override { return m_namespace; }

    /// Checks this element, its attributes and its descendants against the list, storing
    /// nothing.
    void SetNamespaceRestrictions(const BvChar* namespaceList, const BvChar* targetNamespace);
    /// Reads the document element of the XML text into this element.
    void FromXml(const BvChar* xml);

    BvString GetName() const { return m_name; }
    BvString GetText() const { return m_text; }
    void SetName(const BvChar* name);
    void SetText(const BvChar* text);
    void SetNamespace(const BvChar* namespaceUri);
    CSmartPtr<CAttributeCol> GetAttributes() const { return m_attributes; }
    CSmartPtr<CElementCol> GetChildElements() const { return m_children; }

protected:
    ~CElement() override;

    void Init(const BvChar* name, const BvChar* namespaceUri, const BvChar* namespaceRestriction,
              const BvChar* targetNamespace);
    /// Replaces name, namespace, text, attributes and children with those of `source`.
    void CopyXmlElement(const CXmlElement* source);

    BvString GetTargetNamespace() const override { return m_namespace; }
    /// Writes the element: attributes, child elements, then the text.
    void ToXml_Int(CXmlWriter* writer, bool registerNamespaces, const BvChar* namespaceUri,
                   const CXmlSerializationContext& context, bool optionalChoice) const override;
    /// Reads `cursor` unless the restriction refuses its namespace; returns its next sibling.
    CXmlElement* FromXml_Int(CXmlElement* element, CXmlElement* cursor, const CXmlSerializationContext& context,
                             bool optionalChoice) override;

    virtual void FireOnChangeName(const BvChar* name);
    virtual void FireOnChangeNamespace(const BvChar* namespaceUri);
    virtual void FireOnChangeText(const BvChar* text);

private:
    friend class CElementCol;
    static void ReadTree(CElement* root, const CXmlElement* source, const CXmlSerializationContext& context);
    void TakeNameAndText(const CXmlElement* source);

    BvString m_name;
    BvString m_text;
    BvString m_namespace;
    BvString m_namespaceRestriction;
    BvString m_targetNamespace;
    CSmartPtr<CAttributeCol> m_attributes;
    CSmartPtr<CElementCol> m_children;
};

/// A sequence of untyped elements of any namespace.
class BVXML_API CElementCol : public CXmlCollection, public CInstanceMonitor {
public:
    CElementCol(const BvChar* namespaceUri, const BvChar* namespaceRestriction, const BvChar* targetNamespace,
                std::int32_t minOccurs, std::int32_t maxOccurs);

    BvString GetNamespace() const override { return m_targetNamespace; }

    CSmartPtr<CElement> Add(const BvChar* name, const BvChar* namespaceUri);
    /// In the collection's default namespace; refused when it has none.
    CSmartPtr<CElement> Add(const BvChar* name);
    CSmartPtr<CElement> Add(CElement* element);
    CSmartPtr<CElement> Item(std::int32_t index) const;
    void AddAfter(const CElement* existing, CElement* element);
    void AddBefore(const CElement* existing, CElement* element);

    CBvIterator<CElement> begin() const { return CBvIterator<CElement>(GetFirstNode()); }
    CBvIterator<CElement> end() const { return CBvIterator<CElement>(nullptr); }

protected:
    friend class CElement;
    // The untyped collection descriptors read runs of one element name.
    friend class BvXmlLib5Data::CElementInfo;
    ~CElementCol() override;

    BvString GetTargetNamespace() const override { return m_targetNamespace; }
    /// Checks the count, then writes every element.
    void ToXml_Int(CXmlWriter* writer, bool registerNamespaces, const BvChar* namespaceUri,
                   const CXmlSerializationContext& context, bool optionalChoice) const override;
    /// Reads siblings of every name from `cursor` on; returns where it stopped.
    CXmlElement* FromXml_Int(CXmlElement* element, CXmlElement* cursor, const CXmlSerializationContext& context,
                             bool optionalChoice) override;
    /// The same, stopping at the first sibling not named `name` in `namespaceUri`.
    virtual CXmlElement* FromXmlLockElementName_Int(BvString name, BvString namespaceUri, CXmlElement* element,
                                                    CXmlElement* cursor, const CXmlSerializationContext& context);

private:
    CXmlElement* ReadSiblings(const BvString* lockName, const BvString* lockNamespace, const BvChar* restriction,
                              CXmlElement* cursor, const CXmlSerializationContext& context);

    BvString m_elementRestriction;
    BvString m_defaultNamespace;
    BvString m_targetNamespace;
};

}  // namespace BvXmlLib5

#endif
