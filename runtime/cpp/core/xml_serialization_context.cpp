// CXmlSerializationContext: the flags, their exclusive pair and the default context.
#include "bvxmllib5/xml_serialization_context.h"

#include <mutex>

namespace BvXmlLib5 {

// Defined after the unload report of Debug builds (core/memory_leak_help.cpp comes first in
// the library's source list), so it is destroyed before the report is made: the additional
// root attributes it may hold are gone by then and are not listed as alive.
CXmlSerializationContext CXmlSerializationContext::m_defaultContext;

CXmlSerializationContext::CXmlSerializationContext()
    : m_nMaxBindingDepth(1000),
      m_bIgnoreInvalidCollectionCounts(false),
      m_bIgnoreMissingChoice(false),
      m_bIgnoreMissingMandatoryElements(false),
      m_bIgnoreUnknownElements(false),
      m_bIgnoreUnknownAttributes(false),
      m_bIgnoreNamespaces(false),
      m_schemaType(SchemaType_XSD) {}

// A reader that skips unknown elements cannot also accept missing mandatory ones: it could
// not tell a misplaced mandatory element from an unknown one.
void CXmlSerializationContext::SetIgnoreUnknownElements(bool value) {
    if (value && m_bIgnoreMissingMandatoryElements)
        throw CBvInvalidStateException(BV_T(
            "The parser can only ignore additional elements, or ignore the fact that some required ones are missing, "
            "you can not ignore both\nSet IgnoreMissingMandatoryElements to false before setting IgnoreUnknownElements "
            "to true"));
    m_bIgnoreUnknownElements = value;
}

void CXmlSerializationContext::SetIgnoreMissingMandatoryElements(bool value) {
    if (value && m_bIgnoreUnknownElements)
        throw CBvInvalidStateException(BV_T(
            "The parser can only ignore additional elements, or ignore the fact that some required ones are missing, "
            "you can not ignore both\nSet IgnoreUnknownElements to false before setting IgnoreMissingMandatoryElements "
            "to true"));
    m_bIgnoreMissingMandatoryElements = value;
}

void CXmlSerializationContext::SetMaxBindingDepth(std::int32_t depth) {
    if (depth < 1)
        throw CBvInvalidParamException(FormatString(BV_T("The binding depth [%d] must be at least 1"), depth));
    m_nMaxBindingDepth = depth;
}

void CXmlSerializationContext::SetDefaultNamespaceURI(const BvChar* namespaceUri) {
    m_strDefaultNamespaceURI = namespaceUri != nullptr ? namespaceUri : BV_T("");
}

void CXmlSerializationContext::SetInLineSchema(const BvChar* schema) {
    m_strInLineSchema = schema != nullptr ? schema : BV_T("");
}

CSmartPtr<CAttributeCol> CXmlSerializationContext::GetAdditionalRootAttributes() const {
    static std::mutex making;
    std::lock_guard<std::mutex> lock(making);
    if (m_additionalRootAttributes == nullptr)
        m_additionalRootAttributes = new CAttributeCol(BV_T(""), BV_T("##any"), BV_T(""));
    return m_additionalRootAttributes;
}

CXmlSerializationContext& CXmlSerializationContext::GetDefaultContext() { return m_defaultContext; }

}  // namespace BvXmlLib5
