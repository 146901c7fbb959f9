// CPrimitiveRestrictions: the facets of one restricted primitive type, as generated code
// hands them to descriptors and typed collections.
#ifndef BVXMLLIB5_PRIMITIVE_RESTRICTIONS_H
#define BVXMLLIB5_PRIMITIVE_RESTRICTIONS_H

#include <cstdint>

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

/// A pattern, three length facets and four bounds. A text facet is in force when it is not
/// empty, a length facet when it is 0 or more (-1, or any negative number: none). Bounds are
/// kept in the lexical form of the type they restrict.
class BVXML_API CPrimitiveRestrictions {
public:
    /// No facet in force.
    CPrimitiveRestrictions();
    /// Null texts are taken as empty.
    CPrimitiveRestrictions(const BvChar* pattern, std::int32_t minLength, std::int32_t maxLength,
                           const BvChar* minInclusive, const BvChar* maxInclusive, const BvChar* minExclusive,
                           const BvChar* maxExclusive, std::int32_t length);
    CPrimitiveRestrictions(const CPrimitiveRestrictions& other) = default;
    CPrimitiveRestrictions& operator=(const CPrimitiveRestrictions& other) = default;
    virtual ~CPrimitiveRestrictions();

    /// The pattern facet in XML Schema regular-expression syntax.
    BvString m_strPattern;
    std::int32_t m_nMinLength;
    std::int32_t m_nMaxLength;
    BvString m_strMinInclusive;
    BvString m_strMaxInclusive;
    BvString m_strMinExclusive;
    BvString m_strMaxExclusive;
    std::int32_t m_nLength;
};

}  // namespace BvXmlLib5

#endif
