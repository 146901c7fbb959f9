// CClassfactoryBase: the base of generated class factories, which choose the class of an
// element that may carry one of several classes from its xsi:type attribute.
#ifndef BVXMLLIB5_CLASS_FACTORY_BASE_H
#define BVXMLLIB5_CLASS_FACTORY_BASE_H

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

class CXmlElement;

class BVXML_API CClassfactoryBase {
public:
    CClassfactoryBase() = default;
    virtual ~CClassfactoryBase();

protected:
    /// The local part of the element's xsi:type value (everything after the first colon);
    /// empty when the element has no xsi:type.
    static BvString GetElementType(const CXmlElement* element);
    /// The namespace of the xsi:type value, resolved with the namespace bindings in scope at
    /// the element (as XML Schema says for QName values): a prefix names the namespace it is
    /// bound to there, an unprefixed value the default namespace in scope. Without such a
    /// binding (no default namespace, a prefix bound nowhere, no xsi:type) the answer is the
    /// element's own namespace.
    static BvString GetElementTypeNamespaceUri(const CXmlElement* element);
};

}  // namespace BvXmlLib5

#endif
