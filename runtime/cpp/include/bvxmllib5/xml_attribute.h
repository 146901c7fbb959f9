// CAttribute and CAttributeCol: untyped attributes of schema wildcards.
#ifndef BVXMLLIB5_XML_ATTRIBUTE_H
#define BVXMLLIB5_XML_ATTRIBUTE_H

#include "bvxmllib5/bv_iterator.h"
#include "bvxmllib5/instance_monitor.h"
#include "bvxmllib5/smart_ptr.h"
#include "bvxmllib5/xml_collection.h"

namespace BvXmlLib5 {

class CAttributeCol;

/// One attribute: local name, value and namespace (empty when unqualified).
class BVXML_API CAttribute : public CXmlObjectBase, public CInstanceMonitor {
public:
    CXmlObjectBase* GetBase() override { return this; }
    BvString GetNamespace() const override { return m_namespace; }

    BvString GetName() const { return m_name; }
    BvString GetValue() const { return m_value; }
    void SetName(const BvChar* name);
    void SetValue(const BvChar* value);
    void SetNamespace(const BvChar* namespaceUri);

protected:
    friend class CAttributeCol;
    CAttribute(const BvChar* name, const BvChar* value, const BvChar* namespaceUri);
    ~CAttribute() override;

    BvString GetTargetNamespace() const override { return m_namespace; }
    /// Writes the attribute onto the open element.
    void ToXml_Int(CXmlWriter* writer, bool registerNamespaces, const BvChar* namespaceUri,
                   const CXmlSerializationContext& context, bool optionalChoice) const override;
    /// Always fails: attributes are read by their collection.
    CXmlElement* FromXml_Int(CXmlElement* element, CXmlElement* cursor, const CXmlSerializationContext& context,
                             bool optionalChoice) override;

    virtual void FireOnChangeName(const BvChar* name);
    virtual void FireOnChangeNamespace(const BvChar* namespaceUri);

private:
    BvString m_name;
    BvString m_value;
    BvString m_namespace;
};

/// The attributes a wildcard admits: a namespace list (URIs and the ## keywords) with its
/// target namespace. The collection namespace is given to attributes added by name alone.
class BVXML_API CAttributeCol : public CXmlCollection, public CInstanceMonitor {
public:
    CAttributeCol(const BvChar* namespaceUri, const BvChar* namespaceList, const BvChar* targetNamespace);

    CSmartPtr<CAttribute> Add(const BvChar* name, const BvChar* value, const BvChar* namespaceUri);
    CSmartPtr<CAttribute> Add(const BvChar* name, const BvChar* value);
    CSmartPtr<CAttribute> Add(const BvChar* name);
    /// Appends the attribute as it is, without a namespace check.
    CSmartPtr<CAttribute> Add(CAttribute* attribute);
    CSmartPtr<CAttribute> Item(std::int32_t index) const;
    void AddAfter(const CAttribute* existing, CAttribute* attribute);
    void AddBefore(const CAttribute* existing, CAttribute* attribute);

    CBvIterator<CAttribute> begin() const { return CBvIterator<CAttribute>(GetFirstNode()); }
    CBvIterator<CAttribute> end() const { return CBvIterator<CAttribute>(nullptr); }

protected:
    ~CAttributeCol() override;

    void ToXml_Int(CXmlWriter* writer, bool registerNamespaces, const BvChar* namespaceUri,
                   const CXmlSerializationContext& context, bool optionalChoice) const override;
    /// Adds the attributes of `element` (namespace declarations too); returns `cursor`.
    CXmlElement* FromXml_Int(CXmlElement* element, CXmlElement* cursor, const CXmlSerializationContext& context,
                             bool optionalChoice) override;

private:
    BvString m_namespaceList;
    BvString m_targetNamespace;
};

}  // namespace BvXmlLib5

#endif
