// CClassfactoryBase: the two readings of xsi:type that generated class factories need.
#include "bvxmllib5/class_factory_base.h"

#include "bvxmllib5/xml_document.h"

namespace BvXmlLib5 {

namespace {
const BvString& TypeValue(const CXmlElement* element) {
    static const BvString type(BV_T("type"));
    static const BvString xsi(BV_T("http://www.w3.org/2001/XMLSchema-instance"));
    return element->GetAttribute(type, xsi);
}
}  // namespace

CClassfactoryBase::~CClassfactoryBase() = default;

BvString CClassfactoryBase::GetElementType(const CXmlElement* element) {
    const BvString& value = TypeValue(element);
    const std::size_t colon = value.find(BV_T(':'));
    return colon == BvString::npos ? value : value.substr(colon + 1);
}

BvString CClassfactoryBase::GetElementTypeNamespaceUri(const CXmlElement* element) {
    const BvString& value = TypeValue(element);
    if (value.empty()) return element->GetNamespaceURI();
    const std::size_t colon = value.find(BV_T(':'));
    // The writers leave the prefix off when the type's namespace is the default one in scope.
    const BvString prefix = colon == BvString::npos ? BvString() : value.substr(0, colon);
    const BvString* bound = element->FindNamespace(prefix.c_str());
    if (bound != nullptr && !bound->empty()) return *bound;
    return element->GetNamespaceURI();
}

}  // namespace BvXmlLib5
