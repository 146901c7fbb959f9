// CAttribute and CAttributeCol.
#include "bvxmllib5/xml_attribute.h"

#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_writer.h"

namespace BvXmlLib5 {

namespace {
// Holds attributes as name, value and namespace text, and keeps them in an ordered list that can
// be written to and read from XML. Null text is stored as empty text. Adding by text tests the
// namespace against the collection's list before an attribute is created, and the shorter forms of
// Add fill in the missing parts and end in that same path. When writing, the collection walks its
// nodes and each attribute writes itself; when reading, the collection does all the work, because
// one attribute cannot read itself.
const BvChar* Text(const BvChar* text) { return text != nullptr ? text : BV_T(""); }
}  // namespace

CAttribute::CAttribute(const BvChar* name, const BvChar* value, const BvChar* namespaceUri)
    : CInstanceMonitor(BV_T("CAttribute")), m_name(Text(name)), m_value(Text(value)), m_namespace(Text(namespaceUri)) {}

CAttribute::~CAttribute() = default;

// The hook runs before the assignment, so it still finds the old name in m_name, and an exception
// from it leaves the name as it was. It gets the raw pointer, which may be null.
void CAttribute::SetName(const BvChar* name) {
    FireOnChangeName(name);
    m_name = Text(name);
}

void CAttribute::SetValue(const BvChar* value) { m_value = Text(value); }

void CAttribute::SetNamespace(const BvChar* namespaceUri) {
    FireOnChangeNamespace(namespaceUri);
    m_namespace = Text(namespaceUri);
}

void CAttribute::FireOnChangeName(const BvChar*) {}
void CAttribute::FireOnChangeNamespace(const BvChar*) {}

void CAttribute::ToXml_Int(CXmlWriter* writer, bool, const BvChar*, const CXmlSerializationContext&, bool) const {
    writer->WriteAttributeNsString(m_name, m_namespace, m_value);
}

CXmlElement* CAttribute::FromXml_Int(CXmlElement*, CXmlElement*, const CXmlSerializationContext&, bool) {
    throw CBvException(BV_T("This should be done by the collection"));
}

namespace {

// The namespace a collection gives to items added by name alone: the given one, or else
// the first entry of the list when that is a URI rather than a ## keyword.
BvString CollectionNamespace(const BvChar* namespaceUri, const BvChar* namespaceList) {
    const BvString given = Text(namespaceUri);
    const BvString list = Text(namespaceList);
    // Without a blank, find returns npos and substr takes the whole list. "urn:a urn:b" and
    // "urn:a" both give "urn:a".
    const BvString first = list.substr(0, list.find(BvChar(' ')));
    // The length test must come first, as it makes first[1] readable; an empty list ends there.
    // "##other urn:a" has a keyword in front, so the empty given namespace is returned.
    if (given.empty() && first.size() >= 2 && first[0] != BvChar('#') && first[1] != BvChar('#')) return first;
    return given;
}

}  // namespace

CAttributeCol::CAttributeCol(const BvChar* namespaceUri, const BvChar* namespaceList, const BvChar* targetNamespace)
    : CXmlCollection(BV_T(""), CollectionNamespace(namespaceUri, namespaceList).c_str(), 0, -1),
      CInstanceMonitor(BV_T("CAttributeCol")),
      m_namespaceList(Text(namespaceList)),
      m_targetNamespace(Text(targetNamespace)) {}

CAttributeCol::~CAttributeCol() = default;

// The test stands before the construction, so a namespace it refuses by exception leaves the list
// untouched.
CSmartPtr<CAttribute> CAttributeCol::Add(const BvChar* name, const BvChar* value, const BvChar* namespaceUri) {
    TestNamespaceInList(Text(namespaceUri), m_namespaceList.c_str(), m_targetNamespace.c_str());
    CSmartPtr<CAttribute> attribute(new CAttribute(name, value, namespaceUri));
    AppendItem(attribute);
    return attribute;
}

CSmartPtr<CAttribute> CAttributeCol::Add(const BvChar* name, const BvChar* value) {
    const BvString ns = GetNamespace();
    return Add(name, value, ns.c_str());
}

CSmartPtr<CAttribute> CAttributeCol::Add(const BvChar* name) { return Add(name, BV_T("")); }

CSmartPtr<CAttribute> CAttributeCol::Add(CAttribute* attribute) {
    // Takes a reference before the list does, so the object outlives a failing append and the
    // returned pointer is valid.
    CSmartPtr<CAttribute> held(attribute);
    AppendItem(attribute);
    return held;
}

// An index out of range throws in GetNodeAtIndex; an item that is no CAttribute gives a null
// pointer.
CSmartPtr<CAttribute> CAttributeCol::Item(std::int32_t index) const {
    return dynamic_cast<CAttribute*>(static_cast<CXmlObjectBase*>(GetNodeAtIndex(index)->item));
}

void CAttributeCol::AddAfter(const CAttribute* existing, CAttribute* attribute) { AddAfterItem(existing, attribute); }

void CAttributeCol::AddBefore(const CAttribute* existing, CAttribute* attribute) {
    AddBeforeItem(existing, attribute);
}

void CAttributeCol::ToXml_Int(CXmlWriter* writer, bool, const BvChar* namespaceUri,
                              const CXmlSerializationContext& context, bool) const {
    for (CNode* node = GetFirstNode(); node != nullptr; node = node->next) {
        const CXmlObjectBase* item = node->item;
        CXmlObjectBase::ToXml_Int(item, writer, false, namespaceUri, context, false);
    }
}

// Takes the attributes of `element`, which must not be null. The cursor comes back unmoved, since
// attributes use up no child element.
CXmlElement* CAttributeCol::FromXml_Int(CXmlElement* element, CXmlElement* cursor, const CXmlSerializationContext&,
                                        bool) {
    for (const CXmlAttribute* attribute : element->GetAttributes()) {
        // Checked here, ahead of the test in Add, so that the exception can name the attribute.
        if (!IsNamespaceInList(attribute->GetNamespaceURI().c_str(), m_namespaceList.c_str(),
                               m_targetNamespace.c_str()))
            throw CBvInvalidNamespaceException(FormatString(
                BV_T("Invalid Attribute [%s]. The attributes namespace is Inappropriate."),
                attribute->GetLocalName().c_str()));
        Add(attribute->GetLocalName().c_str(), attribute->GetValue().c_str(), attribute->GetNamespaceURI().c_str());
    }
    return cursor;
}

}  // namespace BvXmlLib5
