// Facet checks: one primitive value against a CPrimitiveRestrictions record. Each check
// returns normally or throws CBvException with the type's "Invalid Value for ..." message at
// the first facet the value breaks; it changes nothing. Internal: descriptors and typed
// collections call them; not part of the public headers.
#ifndef BVXMLLIB5_CORE_FACET_CHECKS_H
#define BVXMLLIB5_CORE_FACET_CHECKS_H

#include <cstdint>

#include "bvxmllib5/big_integer.h"
#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_variant.h"
#include "bvxmllib5/date_time.h"
#include "bvxmllib5/date_time_span.h"
#include "bvxmllib5/decimal.h"
#include "bvxmllib5/item_type.h"
#include "bvxmllib5/primitive_restrictions.h"

namespace BvXmlLib5 {

/// Checks the value held by `value` as `type`. Types 1 to 26 take the value with that
/// type's Get member (the value must hold it); a char is checked as the one-character string
/// it holds. Any other number throws CBvInvalidValueException "unknown type [<GetType()>]".
BVXML_API void CheckRestriction(const BvChar* itemName, const BvVariant& value, ItemType type,
                                const CPrimitiveRestrictions& facets);

// Lengths (minLength, maxLength, length, in that order): bytes for binary values, Unicode
// code points for strings. Bounds (minInclusive, maxInclusive, minExclusive, maxExclusive)
// are read with the type's reader under the collapse rule when they are reached; a bound
// that does not read throws the reader's exception. Only strings check a pattern, after the
// lengths.
BVXML_API void CheckRestrictionForhexBinary(const BvChar* itemName, const CBinaryData& value,
                                            const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionForbase64Binary(const BvChar* itemName, const CBinaryData& value,
                                               const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionFori1(const BvChar* itemName, std::int8_t value, const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionFori2(const BvChar* itemName, std::int16_t value, const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionFori4(const BvChar* itemName, std::int32_t value, const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionFori8(const BvChar* itemName, std::int64_t value, const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionForui1(const BvChar* itemName, std::uint8_t value, const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionForui2(const BvChar* itemName, std::uint16_t value,
                                      const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionForui4(const BvChar* itemName, std::uint32_t value,
                                      const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionForui8(const BvChar* itemName, std::uint64_t value,
                                      const CPrimitiveRestrictions& facets);
/// A NaN value or a NaN bound fails every bound in force.
BVXML_API void CheckRestrictionForr4(const BvChar* itemName, float value, const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionForr8(const BvChar* itemName, double value, const CPrimitiveRestrictions& facets);
/// Dates, times and durations pass a bound they cannot be ordered against (indeterminate).
BVXML_API void CheckRestrictionForduration(const BvChar* itemName, const CDateTimeSpan& value,
                                           const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionForyearMonth(const BvChar* itemName, const CDateTime& value,
                                            const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionFormonthDay(const BvChar* itemName, const CDateTime& value,
                                           const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionForyear(const BvChar* itemName, std::uint16_t value,
                                       const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionFormonth(const BvChar* itemName, std::uint8_t value,
                                        const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionForday(const BvChar* itemName, std::uint8_t value, const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionFordate(const BvChar* itemName, const CDateTime& value,
                                       const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionFordatetime(const BvChar* itemName, const CDateTime& value,
                                           const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionFortime(const BvChar* itemName, const CDateTime& value,
                                       const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionForstring(const BvChar* itemName, BvString value, const CPrimitiveRestrictions& facets);
/// Every value passes.
BVXML_API void CheckRestrictionForboolean(const BvChar* itemName, bool value, const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionFordecimal(const BvChar* itemName, const CDecimal& value,
                                          const CPrimitiveRestrictions& facets);
BVXML_API void CheckRestrictionForinteger(const BvChar* itemName, const CBigInteger& value,
                                          const CPrimitiveRestrictions& facets);

}  // namespace BvXmlLib5

#endif
