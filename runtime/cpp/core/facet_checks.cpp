// Facet checks of primitive values.
#include "runtime/cpp/core/facet_checks.h"

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/conversions.h"
#include "runtime/cpp/core/pattern_matcher.h"

namespace BvXmlLib5 {

namespace {

// Tests primitive values against the facets in a CPrimitiveRestrictions and reports a violation by
// exception, so a normal return means the value passed. CheckRestriction unpacks a variant by item
// type and calls the function for that type, which other code can also call directly. Numbers go
// through OrderedBoundsHold, dates and durations through PartialBoundsHold, binary data through
// LengthsHold, and strings through LengthsHold and then the pattern. Bounds are held as text and
// converted at each check with whitespace collapsed; no state is kept between calls.
constexpr CWhitespaceUtils::WhitespaceRule kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;

// Every message passes its item name through here, because a null pointer must not reach a %s.
const BvChar* Name(const BvChar* itemName) { return itemName != nullptr ? itemName : BV_T(""); }

// Takes the value already turned into text, for types that have no simple format code. An item
// named size with the value 12 gives "Invalid Value for size [12]".
[[noreturn]] void FailText(const BvChar* itemName, const BvString& shown) {
    throw CBvException(FormatString(BV_T("Invalid Value for %s [%s]"), Name(itemName), shown.c_str()));
}

// The four bounds in order, each read only when reached. `read` turns a bound text into the
// type the value is compared as; the plain operators make a NaN fail every bound.
template <class T, class Read>
bool OrderedBoundsHold(const T& value, const CPrimitiveRestrictions& facets, Read read) {
    // An empty text means the facet is not set. The negated form matters: `value < bound` is false
    // for a NaN and would let it pass, while `!(value >= bound)` refuses it.
    if (!facets.m_strMinInclusive.empty() && !(value >= read(facets.m_strMinInclusive))) return false;
    if (!facets.m_strMaxInclusive.empty() && !(value <= read(facets.m_strMaxInclusive))) return false;
    // The exclusive bounds refuse the bound itself: with a minimum of 5, the value 5 passes as
    // inclusive and fails as exclusive.
    if (!facets.m_strMinExclusive.empty() && !(value > read(facets.m_strMinExclusive))) return false;
    if (!facets.m_strMaxExclusive.empty() && !(value < read(facets.m_strMaxExclusive))) return false;
    return true;
}

// The same for dates, times and durations, ordered by CompareTo: an indeterminate order
// passes every bound.
template <class T, class Read>
bool PartialBoundsHold(const T& value, const CPrimitiveRestrictions& facets, Read read) {
    using R = DTCompareResult;
    // Only a definite lessThan fails, so equal and indeterminate both pass. Indeterminate orders
    // are real for durations: in XML Schema one month against thirty days has no fixed order.
    if (!facets.m_strMinInclusive.empty() && value.CompareTo(read(facets.m_strMinInclusive)) == R::lessThan)
        return false;
    if (!facets.m_strMaxInclusive.empty() && value.CompareTo(read(facets.m_strMaxInclusive)) == R::greaterThan)
        return false;
    if (!facets.m_strMinExclusive.empty()) {
        const R r = value.CompareTo(read(facets.m_strMinExclusive));
        // Equality has to fail here, so the test names the two results that pass instead of the
        // one that fails.
        if (r != R::greaterThan && r != R::indeterminate) return false;
    }
    if (!facets.m_strMaxExclusive.empty()) {
        const R r = value.CompareTo(read(facets.m_strMaxExclusive));
        if (r != R::lessThan && r != R::indeterminate) return false;
    }
    return true;
}

// A negative facet means not set, while zero is a real limit. With a minimum of 2 and a maximum of
// 4, a length of 1 or 5 fails and 2, 3 and 4 pass. All facets that are set must hold together.
bool LengthsHold(std::int32_t length, const CPrimitiveRestrictions& facets) {
    if (facets.m_nMinLength >= 0 && length < facets.m_nMinLength) return false;
    if (facets.m_nMaxLength >= 0 && length > facets.m_nMaxLength) return false;
    if (facets.m_nLength >= 0 && length != facets.m_nLength) return false;
    return true;
}

// A plain cast could turn a huge length negative, and it would then pass any maximum. A length of
// 3000000000 would become -1294967296; here it becomes 2147483647 and still counts as very long.
std::int32_t ClampedLength(std::size_t length) {
    return length > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<std::int32_t>(length);
}

// The length is counted in bytes, not in the hex digits the message shows: 0A1B has length 2.
// Bounds and pattern are not looked at for binary data.
void CheckBinary(const BvChar* itemName, const CBinaryData& value, const CPrimitiveRestrictions& facets) {
    if (!LengthsHold(ClampedLength(value.GetLength()), facets)) FailText(itemName, value.GetAsHexString());
}

// i1, i2, i4, ui1, ui2, year, month and day compare as 32-bit signed numbers.
template <class Read>
void CheckSmallInteger(const BvChar* itemName, std::int32_t value, const CPrimitiveRestrictions& facets, Read read) {
    // Each bound is read by the type's own reader and then widened, so both sides are compared as
    // the same signed type. All the types named above fit: a ui2 of 65535 stays 65535.
    if (!OrderedBoundsHold(value, facets, [&](const BvString& text) { return static_cast<std::int32_t>(read(text)); }))
        throw CBvException(FormatString(BV_T("Invalid Value for %s [%d]"), Name(itemName), value));
}

}  // namespace

void CheckRestrictionForhexBinary(const BvChar* itemName, const CBinaryData& value,
                                  const CPrimitiveRestrictions& facets) {
    CheckBinary(itemName, value, facets);
}

void CheckRestrictionForbase64Binary(const BvChar* itemName, const CBinaryData& value,
                                     const CPrimitiveRestrictions& facets) {
    CheckBinary(itemName, value, facets);  // shown as hex text as well
}

// The bound texts go through the i1 reader, so they follow the same rules as an i1 value in a
// document. The other small types do likewise with their own readers.
void CheckRestrictionFori1(const BvChar* itemName, std::int8_t value, const CPrimitiveRestrictions& facets) {
    CheckSmallInteger(itemName, value, facets, [](const BvString& t) { return CConversions::i1FromString(t, kCollapse); });
}

void CheckRestrictionFori2(const BvChar* itemName, std::int16_t value, const CPrimitiveRestrictions& facets) {
    CheckSmallInteger(itemName, value, facets, [](const BvString& t) { return CConversions::i2FromString(t, kCollapse); });
}

void CheckRestrictionFori4(const BvChar* itemName, std::int32_t value, const CPrimitiveRestrictions& facets) {
    CheckSmallInteger(itemName, value, facets, [](const BvString& t) { return CConversions::i4FromString(t, kCollapse); });
}

// Widening the byte to 32 bits also makes the message show it as a number and not as a character.
void CheckRestrictionForui1(const BvChar* itemName, std::uint8_t value, const CPrimitiveRestrictions& facets) {
    CheckSmallInteger(itemName, value, facets,
                      [](const BvString& t) { return CConversions::ui1FromString(t, kCollapse); });
}

void CheckRestrictionForui2(const BvChar* itemName, std::uint16_t value, const CPrimitiveRestrictions& facets) {
    CheckSmallInteger(itemName, value, facets,
                      [](const BvString& t) { return CConversions::ui2FromString(t, kCollapse); });
}

// Year, month and day are held as plain integers, so they use numeric bounds and not the partial
// order of the date types.
void CheckRestrictionForyear(const BvChar* itemName, std::uint16_t value, const CPrimitiveRestrictions& facets) {
    CheckSmallInteger(itemName, value, facets,
                      [](const BvString& t) { return CConversions::yearFromString(t, kCollapse); });
}

void CheckRestrictionFormonth(const BvChar* itemName, std::uint8_t value, const CPrimitiveRestrictions& facets) {
    CheckSmallInteger(itemName, value, facets,
                      [](const BvString& t) { return CConversions::monthFromString(t, kCollapse); });
}

void CheckRestrictionForday(const BvChar* itemName, std::uint8_t value, const CPrimitiveRestrictions& facets) {
    CheckSmallInteger(itemName, value, facets,
                      [](const BvString& t) { return CConversions::dayFromString(t, kCollapse); });
}

// Kept apart from the small integers because the upper half of the range does not fit a signed
// 32-bit number: 4294967295 would turn into -1 and fall below a minimum of 0.
void CheckRestrictionForui4(const BvChar* itemName, std::uint32_t value, const CPrimitiveRestrictions& facets) {
    if (!OrderedBoundsHold(value, facets, [](const BvString& t) { return CConversions::ui4FromString(t, kCollapse); }))
        throw CBvException(FormatString(BV_T("Invalid Value for %s [%u]"), Name(itemName), value));
}

// The value is turned into text first, since %d is made for an int and not for 64 bits.
void CheckRestrictionFori8(const BvChar* itemName, std::int64_t value, const CPrimitiveRestrictions& facets) {
    if (!OrderedBoundsHold(value, facets, [](const BvString& t) { return CConversions::i8FromString(t, kCollapse); }))
        FailText(itemName, CConversions::i8ToString(value));
}

// Compared as unsigned throughout, so values above the largest i8 keep their order.
void CheckRestrictionForui8(const BvChar* itemName, std::uint64_t value, const CPrimitiveRestrictions& facets) {
    if (!OrderedBoundsHold(value, facets, [](const BvString& t) { return CConversions::ui8FromString(t, kCollapse); }))
        FailText(itemName, CConversions::ui8ToString(value));
}

// The bound is read as a float too, so both sides are rounded alike. Were 0.1 read as a double,
// the float 0.1, which is slightly larger, would fail a maximum of 0.1.
void CheckRestrictionForr4(const BvChar* itemName, float value, const CPrimitiveRestrictions& facets) {
    if (!OrderedBoundsHold(value, facets, [](const BvString& t) { return CConversions::r4FromString(t, kCollapse); }))
        throw CBvException(FormatString(BV_T("Invalid Value for %s [%f]"), Name(itemName), static_cast<double>(value)));
}

// A NaN fails as soon as one bound is set and passes when none is. The message uses %f with six
// decimals, so a very small value is shown as 0.000000.
void CheckRestrictionForr8(const BvChar* itemName, double value, const CPrimitiveRestrictions& facets) {
    if (!OrderedBoundsHold(value, facets, [](const BvString& t) { return CConversions::r8FromString(t, kCollapse); }))
        throw CBvException(FormatString(BV_T("Invalid Value for %s [%f]"), Name(itemName), value));
}

// A duration that cannot be ordered against a bound passes it; only a definite violation throws.
void CheckRestrictionForduration(const BvChar* itemName, const CDateTimeSpan& value,
                                 const CPrimitiveRestrictions& facets) {
    if (!PartialBoundsHold(value, facets,
                           [](const BvString& t) { return CConversions::durationFromString(t, kCollapse); }))
        FailText(itemName, value.ToString());
}

// The kind is pasted into two names, the function defined here and the reader in CConversions, so
// `date` gives CheckRestrictionFordate and dateFromString. A further kind needs a reader named the
// same way.
#define BVXML_DATE_CHECK(kind)                                                                                  \
    void CheckRestrictionFor##kind(const BvChar* itemName, const CDateTime& value,                              \
                                   const CPrimitiveRestrictions& facets) {                                      \
        if (!PartialBoundsHold(value, facets,                                                                   \
                               [](const BvString& t) { return CConversions::kind##FromString(t, kCollapse); })) \
            FailText(itemName, value.ToString());                                                               \
    }
BVXML_DATE_CHECK(yearMonth)
BVXML_DATE_CHECK(monthDay)
BVXML_DATE_CHECK(date)
BVXML_DATE_CHECK(datetime)
BVXML_DATE_CHECK(time)
#undef BVXML_DATE_CHECK

void CheckRestrictionForstring(const BvChar* itemName, BvString value, const CPrimitiveRestrictions& facets) {
    // Spares the count of code points when no length facet is set; LengthsHold would accept any
    // length in that case.
    const bool lengthsInForce = facets.m_nMinLength >= 0 || facets.m_nMaxLength >= 0 || facets.m_nLength >= 0;
    // Length is measured in code points, not storage units, so a character that takes two UTF-16
    // units counts once and passes a maximum of 1.
    if (lengthsInForce && !LengthsHold(ClampedLength(CodePointLength(value)), facets)) FailText(itemName, value);
    // The pattern is tried only after the lengths hold, and an empty pattern means none is set.
    if (!facets.m_strPattern.empty() && !MatchesXsdPattern(facets.m_strPattern, value, itemName))
        FailText(itemName, value);
}

// Accepts both values whatever the facets say. It exists so that CheckRestriction can treat
// boolean like the other types.
void CheckRestrictionForboolean(const BvChar*, bool, const CPrimitiveRestrictions&) {}

// Bounds are read by the decimal reader and compared with the operators of CDecimal, with no
// detour through a binary floating-point type.
void CheckRestrictionFordecimal(const BvChar* itemName, const CDecimal& value, const CPrimitiveRestrictions& facets) {
    if (!OrderedBoundsHold(value, facets,
                           [](const BvString& t) { return CConversions::decimalFromString(t, kCollapse); }))
        FailText(itemName, value.ToString());
}

// Value and bounds are not narrowed to a machine integer on the way to the comparison.
void CheckRestrictionForinteger(const BvChar* itemName, const CBigInteger& value,
                                const CPrimitiveRestrictions& facets) {
    if (!OrderedBoundsHold(value, facets,
                           [](const BvString& t) { return CConversions::integerFromString(t, kCollapse); }))
        FailText(itemName, value.ToString());
}

// The `type` argument, not the variant's own type, picks both the getter and the check, so the
// caller has to pass the type the variant really holds.
void CheckRestriction(const BvChar* itemName, const BvVariant& value, ItemType type,
                      const CPrimitiveRestrictions& facets) {
    // Each case returns the void call directly, which ends it without a break; only a type with no
    // case reaches the throw after the switch.
    switch (type) {
        case ItemType_hexBinary: return CheckRestrictionForhexBinary(itemName, value.GetHexBinary(), facets);
        case ItemType_base64Binary: return CheckRestrictionForbase64Binary(itemName, value.GetBase64Binary(), facets);
        case ItemType_i1: return CheckRestrictionFori1(itemName, value.GetI1(), facets);
        case ItemType_i2: return CheckRestrictionFori2(itemName, value.GetI2(), facets);
        case ItemType_i4: return CheckRestrictionFori4(itemName, value.GetI4(), facets);
        case ItemType_i8: return CheckRestrictionFori8(itemName, value.GetI8(), facets);
        case ItemType_ui1: return CheckRestrictionForui1(itemName, value.GetUI1(), facets);
        case ItemType_ui2: return CheckRestrictionForui2(itemName, value.GetUI2(), facets);
        case ItemType_ui4: return CheckRestrictionForui4(itemName, value.GetUI4(), facets);
        case ItemType_ui8: return CheckRestrictionForui8(itemName, value.GetUI8(), facets);
        case ItemType_r4: return CheckRestrictionForr4(itemName, value.GetR4(), facets);
        case ItemType_r8: return CheckRestrictionForr8(itemName, value.GetR8(), facets);
        case ItemType_duration: return CheckRestrictionForduration(itemName, value.GetDuration(), facets);
        case ItemType_yearMonth: return CheckRestrictionForyearMonth(itemName, value.GetYearMonth(), facets);
        case ItemType_monthDay: return CheckRestrictionFormonthDay(itemName, value.GetMonthDay(), facets);
        case ItemType_year: return CheckRestrictionForyear(itemName, value.GetYear(), facets);
        case ItemType_month: return CheckRestrictionFormonth(itemName, value.GetMonth(), facets);
        case ItemType_day: return CheckRestrictionForday(itemName, value.GetDay(), facets);
        case ItemType_date: return CheckRestrictionFordate(itemName, value.GetDate(), facets);
        case ItemType_datetime: return CheckRestrictionFordatetime(itemName, value.GetDateTime(), facets);
        case ItemType_time: return CheckRestrictionFortime(itemName, value.GetTime(), facets);
        case ItemType_char:
            // Every char element and attribute comes through here: check it as the
            // one-character string it holds.
            return CheckRestrictionForstring(itemName, BvString(1, static_cast<BvChar>(value.GetChar())), facets);
        // The string check takes its value by copy, so the variant is not affected by anything
        // done with it there.
        case ItemType_string: return CheckRestrictionForstring(itemName, value.GetString(), facets);
        case ItemType_boolean: return CheckRestrictionForboolean(itemName, value.GetBoolean(), facets);
        case ItemType_decimal: return CheckRestrictionFordecimal(itemName, value.GetDecimal(), facets);
        case ItemType_integer: return CheckRestrictionForinteger(itemName, value.GetInteger(), facets);
        default: break;
    }
    // An item type with no check is refused instead of being passed unchecked. The exception class
    // differs from the one the facet failures here throw.
    throw CBvInvalidValueException(BV_T("unknown type [") + value.GetType() + BV_T("]"));
}

}  // namespace BvXmlLib5
