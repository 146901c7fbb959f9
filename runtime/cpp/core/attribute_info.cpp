// The attribute descriptors: primitive, enumerated and wildcard attributes.
#include "bvxmllib5/attribute_info.h"

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/xml_attribute.h"
#include "bvxmllib5/xml_collection_base.h"
#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "bvxmllib5/xml_writer.h"
#include "runtime/cpp/core/facet_checks.h"

namespace BvXmlLib5Data {

using namespace BvXmlLib5;

namespace {
// Yields null for a variant of another type, which the two wildcard methods treat differently:
// AttributeToXml writes nothing, AttributeFromXml throws.
CSmartPtr<CXmlCollectionBase> HeldCollection(const BvVariant& value) {
    if (value.m_type != ItemType_XmlCollection) return nullptr;
    return value.GetXmlCollection();
}
// Lets the descriptors build their string members from a pointer that is never null, so a null
// namespace and an empty one mean the same in later comparisons.
const BvChar* OrEmpty(const BvChar* text) { return text != nullptr ? text : BV_T(""); }
}  // namespace

CAttributeInfo::CAttributeInfo(const BvChar* attributeName, const BvChar* attributeNamespace,
                               std::int32_t propertyIndex, bool optional)
    : m_strAttributeName(OrEmpty(attributeName)),
      m_strAttributeNamespace(OrEmpty(attributeNamespace)),
      m_nPropertyIndex(propertyIndex),
      m_bOptional(optional) {}

CAttributeInfo::~CAttributeInfo() = default;

// The named descriptors use this to decide whether an attribute is theirs; a null attribute is
// simply no match. The wildcard descriptor does not call it and goes by namespace alone.
bool CAttributeInfo::IsThisAttribute(const CXmlSerializationContext& context, const CXmlAttribute* attribute) const {
    if (attribute == nullptr || attribute->GetLocalName() != m_strAttributeName) return false;
    // The local name has matched by now. With GetIgnoreNamespaces on, id matches in whatever
    // namespace it stands; otherwise the URIs must be equal, and an empty one matches only an
    // empty one.
    return context.GetIgnoreNamespaces() || attribute->GetNamespaceURI() == m_strAttributeNamespace;
}

void CAttributeInfo::TestNamespace(const BvString& namespaceUri, const BvString& namespaceRestriction,
                                   const BvString& targetNamespace) {
    if (!IsNamespaceInList(namespaceUri.c_str(), namespaceRestriction.c_str(), targetNamespace.c_str()))
        throw CBvInvalidNamespaceException(
            FormatString(BV_T("Invalid namespace [%s]. The namespace must be one of [%s] where the target namespace is [%s]"),
                         namespaceUri.c_str(), namespaceRestriction.c_str(), targetNamespace.c_str()));
}

BvString CAttributeInfo::GetTargetNamespace(const CXmlObjectBase* object) { return object->GetTargetNamespace(); }

void CAttributeInfo::ToXml_Int(const CXmlObjectBase* object, CXmlWriter* writer, bool registerNamespaces,
                               const BvChar* namespaceUri, const CXmlSerializationContext& context) {
    object->ToXml_Int(writer, registerNamespaces, namespaceUri, context, false);
}

// Looks at presence only: found comes from the caller, and an attribute that was present with an
// empty value still counts.
void CAttributeInfo::ValidateRequired(bool found) const {
    if (!m_bOptional && !found)
        throw CBvValidationException(
            FormatString(BV_T("Failed to find the required Attribute [%s]"), m_strAttributeName.c_str()));
}

// The writing counterpart of ValidateRequired. Callers return early for an optional attribute
// without a value, so an invalid variant that gets here belongs to a required one.
void CAttributeInfo::ThrowIfNoValue(const BvVariant& value) const {
    if (!value.IsValid())
        throw CBvValidationException(
            FormatString(BV_T("The required Attribute [%s] has no value"), m_strAttributeName.c_str()));
}

// --- primitive ---

CAttributeInfoPrimitive::CAttributeInfoPrimitive(const BvChar* attributeName, const BvChar* attributeNamespace,
                                                 std::int32_t propertyIndex, bool optional, ItemType itemType,
                                                 const BvChar* formatOverride, WhitespaceRule whitespaceRule,
                                                 const CPrimitiveRestrictions& restrictions)
    : CAttributeInfo(attributeName, attributeNamespace, propertyIndex, optional),
      m_restrictions(restrictions),
      m_eItemType(itemType),
      m_pszFormatOverride(formatOverride),
      m_eWhitespaceRule(whitespaceRule) {}

void CAttributeInfoPrimitive::CheckRestriction(BvVariant value) const {
    // The qualification is needed: inside the class the plain name finds this one-argument member
    // and hides the free function.
    BvXmlLib5::CheckRestriction(m_strAttributeName.c_str(), value, m_eItemType, m_restrictions);
}

// Reading, checking and converting all come before the single write, so a failure in any of them
// leaves the writer without a partial attribute.
void CAttributeInfoPrimitive::AttributeToXml(const CXmlSerializationContext&, const CXmlGeneratedClass* object,
                                             CXmlWriter* writer) const {
    BvVariant value;
    ReadProperty(object, value);
    if (m_bOptional && !value.IsValid()) return;
    ThrowIfNoValue(value);
    // Stands outside the try block, so a facet failure reaches the caller as thrown and is not
    // wrapped as a failed conversion.
    BvXmlLib5::CheckRestriction(m_strAttributeName.c_str(), value, m_eItemType, m_restrictions);
    BvString text;
    try {
        text = value.ToString(m_pszFormatOverride);
    } catch (const CBvException& e) {  // a value without a lexical form
        throw CBvInvalidValueException(
            FormatString(BV_T("Failed to write the attribute [%s]"), m_strAttributeName.c_str()), e);
    }
    writer->WriteAttributeNsString(m_strAttributeName, m_strAttributeNamespace, text);
}

// False means the attribute belongs to another descriptor and the object is untouched; true means
// it was stored. Text that cannot be converted shows up as an exception, not as false.
bool CAttributeInfoPrimitive::AttributeFromXml(const CXmlSerializationContext& context, CXmlGeneratedClass* object,
                                               CXmlAttribute* attribute) {
    // IgnoreNamespaces applies to every attribute kind alike.
    if (!IsThisAttribute(context, attribute)) return false;
    BvVariant value;
    value.FromString(attribute->GetValue(), m_eItemType, m_eWhitespaceRule);
    // The flag gives the direction: false hands value to the object, while the wildcard descriptor
    // passes true to have value filled from it.
    AccessProperty(object, false, value);
    return true;
}

void CAttributeInfoPrimitive::Validate(const CXmlSerializationContext&, bool found) const { ValidateRequired(found); }

// --- enumeration ---

CAttributeInfoEnum::CAttributeInfoEnum(const BvChar* attributeName, const BvChar* attributeNamespace,
                                       std::int32_t propertyIndex, bool optional, EnumToStringFn toString,
                                       EnumFromStringFn fromString)
    : CAttributeInfo(attributeName, attributeNamespace, propertyIndex, optional),
      m_pfnEnumFromString(fromString),
      m_pfnEnumToString(toString) {}

void CAttributeInfoEnum::AttributeToXml(const CXmlSerializationContext&, const CXmlGeneratedClass* object,
                                        CXmlWriter* writer) const {
    BvVariant value;
    ReadProperty(object, value);
    if (m_bOptional && !value.IsValid()) return;
    ThrowIfNoValue(value);
    const BvChar* text = m_pfnEnumToString(value.GetI4());
    // If the mapping function returns null for a number, OrEmpty turns that into an attribute with
    // an empty value.
    writer->WriteAttributeNsString(m_strAttributeName, m_strAttributeNamespace, OrEmpty(text));
}

bool CAttributeInfoEnum::AttributeFromXml(const CXmlSerializationContext& context, CXmlGeneratedClass* object,
                                          CXmlAttribute* attribute) {
    if (!IsThisAttribute(context, attribute)) return false;
    BvVariant value;
    // The number from the mapping function is stored as it comes; this method does not test it for
    // unknown text.
    value.SetI4(m_pfnEnumFromString(attribute->GetValue().c_str()));
    AccessProperty(object, false, value);
    return true;
}

void CAttributeInfoEnum::Validate(const CXmlSerializationContext&, bool found) const { ValidateRequired(found); }

// --- wildcard ---

CAttributeInfoAny::CAttributeInfoAny(const BvChar* attributeName, const BvChar* attributeNamespace,
                                     std::int32_t propertyIndex, bool optional, const BvChar* namespaceRestriction,
                                     const BvChar* targetNamespace)
    : CAttributeInfo(attributeName, attributeNamespace, propertyIndex, optional),
      m_strNamespaceRestriction(OrEmpty(namespaceRestriction)),
      m_strTargetNamespace(OrEmpty(targetNamespace)) {}

// A property that holds no collection writes nothing, even when m_bOptional is false.
void CAttributeInfoAny::AttributeToXml(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                                       CXmlWriter* writer) const {
    BvVariant value;
    ReadProperty(object, value);
    CSmartPtr<CXmlCollectionBase> collection = HeldCollection(value);
    if (collection == nullptr) return;
    const CXmlObjectBase* base = collection->GetBase();
    // The namespace passed on is that of the owning object, not m_strTargetNamespace, which serves
    // the check on reading. The local smart pointer has to outlive this call, because base points
    // into the collection.
    ToXml_Int(base, writer, false, GetTargetNamespace(object).c_str(), context);
}

// Never returns false: the attribute is added or an exception leaves. A caller that tries
// descriptors in turn must therefore reach the named ones first. The attribute must not be null.
bool CAttributeInfoAny::AttributeFromXml(const CXmlSerializationContext&, CXmlGeneratedClass* object,
                                         CXmlAttribute* attribute) {
    // Comes first so that a rejected namespace throws before the property is accessed.
    TestNamespace(attribute->GetNamespaceURI(), m_strNamespaceRestriction, m_strTargetNamespace);
    BvVariant value;
    AccessProperty(object, true, value);
    CSmartPtr<CXmlCollectionBase> collection = HeldCollection(value);
    // dynamic_cast maps null to null, so a missing collection and one of another class both end in
    // the exception below.
    auto* attributes = dynamic_cast<CAttributeCol*>(static_cast<CXmlCollectionBase*>(collection));
    if (attributes == nullptr)
        throw CBvException(BV_T("Serialization Data Error : The collection should be a CAttributeCol, it was not!"));
    attributes->Add(attribute->GetLocalName().c_str(), attribute->GetValue().c_str(),
                    attribute->GetNamespaceURI().c_str());
    return true;
}

// A wildcard may match no attribute at all, so found is ignored and ValidateRequired is not
// called.
void CAttributeInfoAny::Validate(const CXmlSerializationContext&, bool) const {}

}  // namespace BvXmlLib5Data
