// CPrimitiveRestrictions: construction of a facet record.
#include "bvxmllib5/primitive_restrictions.h"

namespace BvXmlLib5 {

namespace {
BvString Text(const BvChar* text) { return text != nullptr ? BvString(text) : BvString(); }
}  // namespace

// Gives the same record as the other constructor called with null texts and -1 for the three
// length facets.
CPrimitiveRestrictions::CPrimitiveRestrictions() : m_nMinLength(-1), m_nMaxLength(-1), m_nLength(-1) {}

// Bounds are kept as text and not parsed here, so one that does not read as the value's type goes
// unnoticed until a check reaches it. The exact length comes last, after the four bounds, apart
// from the other two lengths.
CPrimitiveRestrictions::CPrimitiveRestrictions(const BvChar* pattern, std::int32_t minLength, std::int32_t maxLength,
                                               const BvChar* minInclusive, const BvChar* maxInclusive,
                                               const BvChar* minExclusive, const BvChar* maxExclusive,
                                               std::int32_t length)
    : m_strPattern(Text(pattern)),
      m_nMinLength(minLength),
      m_nMaxLength(maxLength),
      m_strMinInclusive(Text(minInclusive)),
      m_strMaxInclusive(Text(maxInclusive)),
      m_strMinExclusive(Text(minExclusive)),
      m_strMaxExclusive(Text(maxExclusive)),
      m_nLength(length) {}

CPrimitiveRestrictions::~CPrimitiveRestrictions() = default;

}  // namespace BvXmlLib5
