// CXmlTypeCollection: typed collections read their items from consecutive siblings.
#include "bvxmllib5/xml_type_collection.h"

#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_serialization_context.h"

namespace BvXmlLib5 {

// Gathers a run of like-named sibling elements into a typed collection, taking each element's text
// as one item. The constructor only stores the item type, restrictions, format and whitespace rule
// and passes name, namespace and occurrence bounds to the base.
CXmlTypeCollection::CXmlTypeCollection(ItemType itemType, const BvChar* elementName, const BvChar* namespaceUri,
                                       std::int32_t minOccurs, std::int32_t maxOccurs, const BvChar* pattern,
                                       std::int32_t minLength, std::int32_t maxLength, const BvChar* minInclusive,
                                       const BvChar* maxInclusive, const BvChar* minExclusive,
                                       const BvChar* maxExclusive, std::int32_t length,
                                       CWhitespaceUtils::WhitespaceRule whitespaceRule, const BvChar* format)
    : CXmlCollectionBase(elementName, namespaceUri, minOccurs, maxOccurs),
      m_restrictions(pattern, minLength, maxLength, minInclusive, maxInclusive, minExclusive, maxExclusive, length),
      m_itemType(itemType),
      m_format(format),
      m_whitespaceRule(whitespaceRule) {}

CXmlTypeCollection::~CXmlTypeCollection() = default;

// Returns the first sibling it did not take, or null at the end of the run, so that the caller can
// go on from there. For name "a" and siblings a, a, b it adds two items and returns b; if the
// first sibling is b, it adds nothing and returns b.
CXmlElement* CXmlTypeCollection::FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext& context,
                                             bool) {
    // DoesElementNameMatch's rule, with the names compared as strings: this loop runs once
    // per repeated element of a document.
    const BvString& name = ElementNameRef();
    const BvString ns = GetNamespace();
    const bool anyNamespace = context.GetIgnoreNamespaces();
    // The null test has to stay first, since the other operands dereference the cursor.
    while (cursor != nullptr && cursor->GetLocalName() == name && (anyNamespace || cursor->GetNamespaceURI() == ns)) {
        AddFromString(cursor->GetText());
        cursor = cursor->GetNextSiblingElement();
    }
    return cursor;
}

}  // namespace BvXmlLib5
