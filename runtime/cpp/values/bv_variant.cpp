// BvVariant: ownership, copies and the text conversions of the boxed value.
#include "bvxmllib5/bv_variant.h"

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/conversions.h"
#include "runtime/cpp/base/functions.h"

namespace BvXmlLib5 {

namespace {

// GetType indexes this table directly with m_type, so the order must follow the ItemType values:
// "i4" sits at index 5 and "integer" at 26. Index 0 belongs to the empty variant and has no name.
// A kind inserted in the enumeration needs its name at the same position here.
const BvChar* const kTypeNames[] = {
    nullptr,         BV_T("hexBinary"), BV_T("base64Binary"), BV_T("i1"),       BV_T("i2"),
    BV_T("i4"),      BV_T("i8"),        BV_T("ui1"),          BV_T("ui2"),      BV_T("ui4"),
    BV_T("ui8"),     BV_T("r4"),        BV_T("r8"),           BV_T("duration"), BV_T("yearMonth"),
    BV_T("monthDay"), BV_T("year"),     BV_T("month"),        BV_T("day"),      BV_T("date"),
    BV_T("datetime"), BV_T("time"),     BV_T("char"),         BV_T("string"),   BV_T("boolean"),
    BV_T("decimal"), BV_T("integer")};

// Tells which kinds keep a heap CDateTime in m_pDateTime. Year, month and day are left out because
// they are stored as plain numbers; listing one of them here would make Clear delete that number
// as if it were a pointer.
bool IsDateKind(std::int32_t type) {
    return type == ItemType_yearMonth || type == ItemType_monthDay || type == ItemType_date ||
           type == ItemType_datetime || type == ItemType_time;
}

// The one character of a char value as the unit it is held in; a character beyond the
// Basic Multilingual Plane takes two UTF-16 units, too many for one char.
BvVariant::CharUnit CharUnitOf(BvChar c, [[maybe_unused]] const BvString& text,
                               [[maybe_unused]] CWhitespaceUtils::WhitespaceRule rule) {
#if defined(BVXML_UNICODE)
    // 0x20AC passes and fits one unit, while 0x1F600 throws. The text and the rule serve just to
    // build the message, which shows the value after whitespace handling; the other build compiles
    // this test out, hence the maybe_unused marks.
    if (static_cast<std::uint32_t>(c) > 0xFFFF)
        throw CBvInvalidValueException(
            FormatString(BV_T("The value [%s] can not be a char as it is either empty of greater than 1 char long"),
                         CWhitespaceUtils::ApplyRule(rule, text).c_str()));
#endif
    return static_cast<BvVariant::CharUnit>(c);
}

// A collection is counted through its object base.
CXmlObjectBase* AsObject(CXmlCollectionBase* collection) { return collection; }

}  // namespace

// Type 0 is the empty state: it owns nothing, and both GetType and ToString throw for it.
BvVariant::BvVariant() : m_type(0), m_i8(0) {}

// The members are set to the empty state first because the assignment calls Clear, which would
// otherwise act on an uninitialised type and pointer.
BvVariant::BvVariant(const BvVariant& other) : m_type(0), m_i8(0) { *this = other; }

BvVariant::~BvVariant() { Clear(); }

// Heap values are duplicated, so the two variants can change independently, while XML objects and
// collections are shared by adding a reference. A null pointer in the source stays null under the
// same type. The self test is needed because Clear would destroy the source before it is read.
const BvVariant& BvVariant::operator=(const BvVariant& other) {
    if (&other == this) return *this;
    // Tested before Clear, so a source with a type out of range leaves the current value alone.
    if (other.m_type < 0 || other.m_type > ItemType_XmlCollection) throw CBvException(BV_T("Unknown Type"));
    Clear();
    switch (other.m_type) {
        case ItemType_hexBinary:
        case ItemType_base64Binary:
            // Duplicates the CBinaryData object, not its bytes: its copy constructor shares the
            // holder until one side writes.
            m_pBinary = other.m_pBinary != nullptr ? new CBinaryData(*other.m_pBinary) : nullptr;
            break;
        case ItemType_duration:
            m_pDuration = other.m_pDuration != nullptr ? new CDateTimeSpan(*other.m_pDuration) : nullptr;
            break;
        case ItemType_string:
            m_pString = other.m_pString != nullptr ? new BvString(*other.m_pString) : nullptr;
            break;
        case ItemType_decimal:
            m_pDecimal = other.m_pDecimal != nullptr ? new CDecimal(*other.m_pDecimal) : nullptr;
            break;
        case ItemType_integer:
            m_pBigInteger = other.m_pBigInteger != nullptr ? new CBigInteger(*other.m_pBigInteger) : nullptr;
            break;
        case ItemType_XmlObjectBase:
            m_pXmlObject = other.m_pXmlObject;
            if (m_pXmlObject != nullptr) m_pXmlObject->AddRef();
            break;
        case ItemType_XmlCollection:
            m_pXmlCol = other.m_pXmlCol;
            // The reference is counted on the object base, and Clear releases it through the same
            // base.
            if (m_pXmlCol != nullptr) AsObject(m_pXmlCol)->AddRef();
            break;
        default:
            // Date kinds are caught here rather than by case labels. The else branch takes in the
            // empty type and the numeric, char and boolean kinds; an r8, for example, travels as
            // its unchanged 64 bits.
            if (IsDateKind(other.m_type))
                m_pDateTime = other.m_pDateTime != nullptr ? new CDateTime(*other.m_pDateTime) : nullptr;
            else
                m_i8 = other.m_i8;  // the small kinds: the whole cell
            break;
    }
    // Set last on purpose. Clear has left the type at 0, so if an allocation above throws, the
    // variant is a valid empty one instead of a type with no matching value.
    m_type = other.m_type;
    return *this;
}

// Frees by the current type, so the type and the pointer must agree at this point. Owned values
// are deleted, XML objects and collections give back one reference, and the remaining kinds hold
// nothing to free.
void BvVariant::Clear() {
    switch (m_type) {
        case ItemType_hexBinary:
        case ItemType_base64Binary: delete m_pBinary; break;
        case ItemType_duration: delete m_pDuration; break;
        case ItemType_string: delete m_pString; break;
        case ItemType_decimal: delete m_pDecimal; break;
        case ItemType_integer: delete m_pBigInteger; break;
        case ItemType_XmlObjectBase:
            if (m_pXmlObject != nullptr) m_pXmlObject->Release();
            break;
        case ItemType_XmlCollection:
            if (m_pXmlCol != nullptr) AsObject(m_pXmlCol)->Release();
            break;
        default:
            if (IsDateKind(m_type)) delete m_pDateTime;
            break;
    }
    // Resetting both members makes a second Clear harmless, including the one in the destructor,
    // and gives the next value a zeroed cell.
    m_type = 0;
    m_i8 = 0;
}

// Drops the old value and sets the new type, leaving the cell zero until the caller stores into
// it. For a heap kind that means a null pointer, and nothing that can throw should come between
// this call and the store.
void BvVariant::Assign(std::int32_t type) {
    Clear();
    m_type = type;
}

// Heap kinds: the copy is made before the old value goes, so a value set from itself
// survives.
void BvVariant::SetHexBinary(const CBinaryData& value) {
    auto* copy = new CBinaryData(value);
    Assign(ItemType_hexBinary);
    m_pBinary = copy;
}
// Shares m_pBinary with hexBinary; the type alone records which text form ToString will produce.
void BvVariant::SetBase64Binary(const CBinaryData& value) {
    auto* copy = new CBinaryData(value);
    Assign(ItemType_base64Binary);
    m_pBinary = copy;
}
// The small setters write just their own member. As Assign has zeroed the cell, the bytes a narrow
// value does not cover are zero when the assignment operator later copies the whole cell.
void BvVariant::SetI1(std::int8_t value) { Assign(ItemType_i1); m_i1 = value; }
void BvVariant::SetI2(std::int16_t value) { Assign(ItemType_i2); m_i2 = value; }
void BvVariant::SetI4(std::int32_t value) { Assign(ItemType_i4); m_i4 = value; }
void BvVariant::SetI8(std::int64_t value) { Assign(ItemType_i8); m_i8 = value; }
void BvVariant::SetUI1(std::uint8_t value) { Assign(ItemType_ui1); m_ui1 = value; }
void BvVariant::SetUI2(std::uint16_t value) { Assign(ItemType_ui2); m_ui2 = value; }
void BvVariant::SetUI4(std::uint32_t value) { Assign(ItemType_ui4); m_ui4 = value; }
void BvVariant::SetUI8(std::uint64_t value) { Assign(ItemType_ui8); m_ui8 = value; }
void BvVariant::SetR4(float value) { Assign(ItemType_r4); m_r4 = value; }
void BvVariant::SetR8(double value) { Assign(ItemType_r8); m_r8 = value; }
void BvVariant::SetDuration(const CDateTimeSpan& value) {
    auto* copy = new CDateTimeSpan(value);
    Assign(ItemType_duration);
    m_pDuration = copy;
}
namespace {
// Common path of the five date kinds, which all store a CDateTime in the same member and differ in
// type alone. The copy comes before Clear, so the CDateTime already held by this variant may be
// passed in.
void SetDateKind(BvVariant& variant, std::int32_t type, const CDateTime& value) {
    auto* copy = new CDateTime(value);
    variant.Clear();
    variant.m_type = type;
    variant.m_pDateTime = copy;
}
}  // namespace
void BvVariant::SetYearMonth(const CDateTime& value) { SetDateKind(*this, ItemType_yearMonth, value); }
void BvVariant::SetMonthDay(const CDateTime& value) { SetDateKind(*this, ItemType_monthDay, value); }
// Year, month and day are stored as given in the small numeric members, with no CDateTime
// allocated.
void BvVariant::SetYear(std::uint16_t value) { Assign(ItemType_year); m_ui2 = value; }
void BvVariant::SetMonth(std::uint8_t value) { Assign(ItemType_month); m_ui1 = value; }
void BvVariant::SetDay(std::uint8_t value) { Assign(ItemType_day); m_ui1 = value; }
void BvVariant::SetDate(const CDateTime& value) { SetDateKind(*this, ItemType_date, value); }
void BvVariant::SetDateTime(const CDateTime& value) { SetDateKind(*this, ItemType_datetime, value); }
void BvVariant::SetTime(const CDateTime& value) { SetDateKind(*this, ItemType_time, value); }
void BvVariant::SetChar(CharUnit value) { Assign(ItemType_char); m_char = value; }
// The parameter is already a separate string, so it can be moved into the heap object without
// disturbing the caller's string or the one held here.
void BvVariant::SetString(BvString value) {
    auto* copy = new BvString(std::move(value));
    Assign(ItemType_string);
    m_pString = copy;
}
void BvVariant::SetBoolean(bool value) { Assign(ItemType_boolean); m_bool = value; }
void BvVariant::SetDecimal(const CDecimal& value) {
    auto* copy = new CDecimal(value);
    Assign(ItemType_decimal);
    m_pDecimal = copy;
}
void BvVariant::SetInteger(const CBigInteger& value) {
    auto* copy = new CBigInteger(value);
    Assign(ItemType_integer);
    m_pBigInteger = copy;
}
void BvVariant::SetXmlObject(CXmlObjectBase* value) {
    // The new reference is taken before Assign gives up the old one. If the variant holds the last
    // reference to this same object, the reverse order would destroy it before it was stored. Null
    // is accepted and gives an object type with a null pointer.
    if (value != nullptr) value->AddRef();
    Assign(ItemType_XmlObjectBase);
    m_pXmlObject = value;
}
void BvVariant::SetXmlCollection(CXmlCollectionBase* value) {
    if (value != nullptr) AsObject(value)->AddRef();
    Assign(ItemType_XmlCollection);
    m_pXmlCol = value;
}

// The getters of the heap kinds read their pointer only when the kind matches: another
// kind's cell may hold a number, not a pointer.
CBinaryData BvVariant::GetHexBinary() const {
    // Where the assertion lets execution go on, a wrong kind or a null pointer yields an empty
    // value, returned by value like the other heap getters.
    BV_ASSERT(m_type == ItemType_hexBinary);
    return m_type == ItemType_hexBinary && m_pBinary != nullptr ? *m_pBinary : CBinaryData();
}
CBinaryData BvVariant::GetBase64Binary() const {
    BV_ASSERT(m_type == ItemType_base64Binary);
    return m_type == ItemType_base64Binary && m_pBinary != nullptr ? *m_pBinary : CBinaryData();
}
// The small getters read their member without converting between kinds, so the getter must match
// the setter. After SetI1(-1) one byte of the zeroed cell is 0xFF, and reading m_i4 on a
// little-endian machine would give 255, not -1.
std::int8_t BvVariant::GetI1() const { BV_ASSERT(m_type == ItemType_i1); return m_i1; }
std::int16_t BvVariant::GetI2() const { BV_ASSERT(m_type == ItemType_i2); return m_i2; }
std::int32_t BvVariant::GetI4() const { BV_ASSERT(m_type == ItemType_i4); return m_i4; }
std::int64_t BvVariant::GetI8() const { BV_ASSERT(m_type == ItemType_i8); return m_i8; }
std::uint8_t BvVariant::GetUI1() const { BV_ASSERT(m_type == ItemType_ui1); return m_ui1; }
std::uint16_t BvVariant::GetUI2() const { BV_ASSERT(m_type == ItemType_ui2); return m_ui2; }
std::uint32_t BvVariant::GetUI4() const { BV_ASSERT(m_type == ItemType_ui4); return m_ui4; }
std::uint64_t BvVariant::GetUI8() const { BV_ASSERT(m_type == ItemType_ui8); return m_ui8; }
float BvVariant::GetR4() const { BV_ASSERT(m_type == ItemType_r4); return m_r4; }
double BvVariant::GetR8() const { BV_ASSERT(m_type == ItemType_r8); return m_r8; }
CDateTimeSpan BvVariant::GetDuration() const {
    BV_ASSERT(m_type == ItemType_duration);
    return m_type == ItemType_duration && m_pDuration != nullptr ? *m_pDuration : CDateTimeSpan();
}
namespace {
// Checks for the date family, not the exact kind; the exact kind is asserted by the getters below.
// ToString calls it directly, since its switch has already settled the kind. A null pointer gives
// a default CDateTime.
CDateTime DateOf(const BvVariant& v) {
    return IsDateKind(v.m_type) && v.m_pDateTime != nullptr ? *v.m_pDateTime : CDateTime();
}
}  // namespace
CDateTime BvVariant::GetYearMonth() const { BV_ASSERT(m_type == ItemType_yearMonth); return DateOf(*this); }
CDateTime BvVariant::GetMonthDay() const { BV_ASSERT(m_type == ItemType_monthDay); return DateOf(*this); }
std::uint16_t BvVariant::GetYear() const { BV_ASSERT(m_type == ItemType_year); return m_ui2; }
std::uint8_t BvVariant::GetMonth() const { BV_ASSERT(m_type == ItemType_month); return m_ui1; }
std::uint8_t BvVariant::GetDay() const { BV_ASSERT(m_type == ItemType_day); return m_ui1; }
CDateTime BvVariant::GetDate() const { BV_ASSERT(m_type == ItemType_date); return DateOf(*this); }
CDateTime BvVariant::GetDateTime() const { BV_ASSERT(m_type == ItemType_datetime); return DateOf(*this); }
CDateTime BvVariant::GetTime() const { BV_ASSERT(m_type == ItemType_time); return DateOf(*this); }
BvVariant::CharUnit BvVariant::GetChar() const { BV_ASSERT(m_type == ItemType_char); return m_char; }
BvString BvVariant::GetString() const {
    // Unlike the binary getters, this one also asserts that the pointer is set, although it still
    // falls back to an empty string.
    BV_ASSERT(m_type == ItemType_string && m_pString != NULL);
    return m_type == ItemType_string && m_pString != nullptr ? *m_pString : BvString();
}
bool BvVariant::GetBoolean() const { BV_ASSERT(m_type == ItemType_boolean); return m_bool; }
CDecimal BvVariant::GetDecimal() const {
    BV_ASSERT(m_type == ItemType_decimal && m_pDecimal != NULL);
    return m_type == ItemType_decimal && m_pDecimal != nullptr ? *m_pDecimal : CDecimal();
}
CBigInteger BvVariant::GetInteger() const {
    BV_ASSERT(m_type == ItemType_integer && m_pBigInteger != NULL);
    return m_type == ItemType_integer && m_pBigInteger != nullptr ? *m_pBigInteger : CBigInteger();
}
CSmartPtr<CXmlObjectBase> BvVariant::GetXmlObject() const {
    // A collection is also an object, so it is accepted here and must be handled before the
    // assertion, which it would fail.
    if (m_type == ItemType_XmlCollection) return CSmartPtr<CXmlObjectBase>(m_pXmlCol);
    BV_ASSERT(m_type == ItemType_XmlObjectBase);
    return CSmartPtr<CXmlObjectBase>(m_type == ItemType_XmlObjectBase ? m_pXmlObject : nullptr);
}
CSmartPtr<CXmlCollectionBase> BvVariant::GetXmlCollection() const {
    // The reverse does not hold: a variant set through SetXmlObject is not looked into for a
    // collection, even if its object happens to be one.
    BV_ASSERT(m_type == ItemType_XmlCollection && m_pXmlCol != NULL);
    return CSmartPtr<CXmlCollectionBase>(m_type == ItemType_XmlCollection ? m_pXmlCol : nullptr);
}

BvString BvVariant::GetType() const {
    // Keeps the index within the named entries. The empty type would otherwise build a string from
    // the null entry, and the XML object and collection types lie past the end of the table.
    if (m_type < ItemType_hexBinary || m_type > ItemType_integer)
        throw CBvException(FormatString(BV_T("Invalid Type %d"), static_cast<int>(m_type)));
    return kTypeNames[m_type];
}

// The format reaches just r4, r8 and decimal; other kinds ignore it. Heap kinds go through their
// getters or DateOf and so tolerate a null pointer, while small kinds read the member their case
// proves to be live.
BvString BvVariant::ToString(const BvChar* format) const {
    using C = CConversions;
    switch (m_type) {
        case ItemType_hexBinary: return C::hexBinaryToString(GetHexBinary());
        case ItemType_base64Binary: return C::base64BinaryToString(GetBase64Binary());
        case ItemType_i1: return C::i1ToString(m_i1);
        case ItemType_i2: return C::i2ToString(m_i2);
        case ItemType_i4: return C::i4ToString(m_i4);
        case ItemType_i8: return C::i8ToString(m_i8);
        case ItemType_ui1: return C::ui1ToString(m_ui1);
        case ItemType_ui2: return C::ui2ToString(m_ui2);
        case ItemType_ui4: return C::ui4ToString(m_ui4);
        case ItemType_ui8: return C::ui8ToString(m_ui8);
        case ItemType_r4: return C::r4ToString(m_r4, format);
        case ItemType_r8: return C::r8ToString(m_r8, format);
        case ItemType_duration: return C::durationToString(GetDuration());
        case ItemType_yearMonth: return C::yearMonthToString(DateOf(*this));
        case ItemType_monthDay: return C::monthDayToString(DateOf(*this));
        case ItemType_year: return C::yearToString(m_ui2);
        case ItemType_month: return C::monthToString(m_ui1);
        case ItemType_day: return C::dayToString(m_ui1);
        case ItemType_date: return C::dateToString(DateOf(*this));
        case ItemType_datetime: return C::datetimeToString(DateOf(*this));
        case ItemType_time: return C::timeToString(DateOf(*this));
        // The stored unit is cast back to BvChar, the reverse of the narrowing done by CharUnitOf.
        case ItemType_char: return C::charToString(static_cast<BvChar>(m_char));
        case ItemType_string: return C::stringToString(GetString());
        case ItemType_boolean: return C::booleanToString(m_bool);
        case ItemType_decimal: return C::decimalToString(GetDecimal(), format);
        case ItemType_integer: return C::integerToString(GetInteger());
        default:
            throw CBvException(FormatString(BV_T("Invalid Type %d to convert to string"), static_cast<int>(m_type)));
    }
}

// The requested type decides the conversion and becomes the new type, whatever the variant held
// before. The whitespace rule is handed to the conversion. The XML object and collection types
// cannot be read from text and end in the exception.
void BvVariant::FromString(const BvString& text, ItemType type, CWhitespaceUtils::WhitespaceRule rule) {
    using C = CConversions;
    // Each conversion runs before the held value is replaced.
    switch (type) {
        case ItemType_hexBinary: SetHexBinary(C::hexBinaryFromString(text, rule)); break;
        case ItemType_base64Binary: SetBase64Binary(C::base64BinaryFromString(text, rule)); break;
        case ItemType_i1: SetI1(C::i1FromString(text, rule)); break;
        case ItemType_i2: SetI2(C::i2FromString(text, rule)); break;
        case ItemType_i4: SetI4(C::i4FromString(text, rule)); break;
        case ItemType_i8: SetI8(C::i8FromString(text, rule)); break;
        case ItemType_ui1: SetUI1(C::ui1FromString(text, rule)); break;
        case ItemType_ui2: SetUI2(C::ui2FromString(text, rule)); break;
        case ItemType_ui4: SetUI4(C::ui4FromString(text, rule)); break;
        case ItemType_ui8: SetUI8(C::ui8FromString(text, rule)); break;
        case ItemType_r4: SetR4(C::r4FromString(text, rule)); break;
        case ItemType_r8: SetR8(C::r8FromString(text, rule)); break;
        case ItemType_duration: SetDuration(C::durationFromString(text, rule)); break;
        case ItemType_yearMonth: SetYearMonth(C::yearMonthFromString(text, rule)); break;
        case ItemType_monthDay: SetMonthDay(C::monthDayFromString(text, rule)); break;
        case ItemType_year: SetYear(C::yearFromString(text, rule)); break;
        case ItemType_month: SetMonth(C::monthFromString(text, rule)); break;
        case ItemType_day: SetDay(C::dayFromString(text, rule)); break;
        case ItemType_date: SetDate(C::dateFromString(text, rule)); break;
        case ItemType_datetime: SetDateTime(C::datetimeFromString(text, rule)); break;
        case ItemType_time: SetTime(C::timeFromString(text, rule)); break;
        // CharUnitOf also runs as part of the argument, so a character too wide for one unit
        // throws while the old value is still held.
        case ItemType_char: SetChar(CharUnitOf(C::charFromString(text, rule), text, rule)); break;
        case ItemType_string: SetString(C::stringFromString(text, rule)); break;
        case ItemType_boolean: SetBoolean(C::booleanFromString(text, rule)); break;
        case ItemType_decimal: SetDecimal(C::decimalFromString(text, rule)); break;
        case ItemType_integer: SetInteger(C::integerFromString(text, rule)); break;
        default:
            throw CBvException(FormatString(BV_T("Invalid Type %d to convert to string"), static_cast<int>(type)));
    }
}

}  // namespace BvXmlLib5
