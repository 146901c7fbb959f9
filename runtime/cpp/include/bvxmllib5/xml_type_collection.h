// CXmlTypeCollection: the base of the typed collections of primitive values.
#ifndef BVXMLLIB5_XML_TYPE_COLLECTION_H
#define BVXMLLIB5_XML_TYPE_COLLECTION_H

#include "bvxmllib5/item_type.h"
#include "bvxmllib5/primitive_restrictions.h"
#include "bvxmllib5/whitespace_utils.h"
#include "bvxmllib5/xml_collection_base.h"

namespace BvXmlLib5 {

/// The item type, facets, whitespace rule and output format of a typed collection, and the
/// reading of its items from consecutive sibling elements.
class BVXML_API CXmlTypeCollection : public CXmlCollectionBase {
protected:
    /// The eight facet arguments go to CPrimitiveRestrictions unchanged. `format` is kept
    /// as a pointer (null: the conversion's default) and must outlive the collection.
    CXmlTypeCollection(ItemType itemType, const BvChar* elementName, const BvChar* namespaceUri,
                       std::int32_t minOccurs, std::int32_t maxOccurs, const BvChar* pattern,
                       std::int32_t minLength, std::int32_t maxLength, const BvChar* minInclusive,
                       const BvChar* maxInclusive, const BvChar* minExclusive, const BvChar* maxExclusive,
                       std::int32_t length, CWhitespaceUtils::WhitespaceRule whitespaceRule, const BvChar* format);
    CXmlTypeCollection(const CXmlTypeCollection&) = default;
    CXmlTypeCollection& operator=(const CXmlTypeCollection&) = default;
    ~CXmlTypeCollection() override;

    /// Adds the item whose text is `text` (by value: the element's text is copied).
    virtual void AddFromString(BvString text) = 0;
    /// Reads the siblings from `cursor` on while their name matches; returns the first
    /// that does not (null when none is left).
    CXmlElement* FromXml_Int(CXmlElement* element, CXmlElement* cursor, const CXmlSerializationContext& context,
                             bool optionalChoice) override;

    CPrimitiveRestrictions m_restrictions;
    ItemType m_itemType;
    const BvChar* m_format;
    CWhitespaceUtils::WhitespaceRule m_whitespaceRule;
};

}  // namespace BvXmlLib5

#endif
