// CdatetimeBaseCol and the five date and time collections.
#include "bvxmllib5/datetime_collections.h"

#include "bvxmllib5/conversions.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "bvxmllib5/xml_writer.h"
#include "runtime/cpp/core/facet_checks.h"

namespace BvXmlLib5 {

// Hands the element name, occurrence limits and facets on to CXmlTypeCollection unchanged. Nothing
// is checked here: the facets take effect in the AddAt of the derived classes, the occurrence
// limits when the collection is written.
CdatetimeBaseCol::CdatetimeBaseCol(ItemType itemType, const BvChar* elementName, const BvChar* namespaceUri,
                                   std::int32_t minOccurs, std::int32_t maxOccurs, const BvChar* pattern,
                                   std::int32_t minLength, std::int32_t maxLength, const BvChar* minInclusive,
                                   const BvChar* maxInclusive, const BvChar* minExclusive,
                                   const BvChar* maxExclusive, std::int32_t length,
                                   CWhitespaceUtils::WhitespaceRule whitespaceRule, const BvChar* format)
    : CXmlTypeCollection(itemType, elementName, namespaceUri, minOccurs, maxOccurs, pattern, minLength, maxLength,
                         minInclusive, maxInclusive, minExclusive, maxExclusive, length, whitespaceRule, format) {}

// Copying is member by member, so the new collection has its own items and later changes to one do
// not reach the other.
CdatetimeBaseCol::CdatetimeBaseCol(const CdatetimeBaseCol& other) = default;
CdatetimeBaseCol& CdatetimeBaseCol::operator=(const CdatetimeBaseCol& other) = default;
CdatetimeBaseCol::~CdatetimeBaseCol() = default;

// The count is signed so that count - 1 is -1 for an empty collection; the index checks below then
// refuse every index.
std::int32_t CdatetimeBaseCol::GetCount() const { return static_cast<std::int32_t>(m_items.size()); }

// Listeners get one event however many items go, and none when there was nothing to remove.
void CdatetimeBaseCol::Clear() {
    if (m_items.empty()) return;
    m_items.clear();
    FireOnCollectionChange();
}

namespace {

// The upper bound shown is the last valid index, so an empty collection reports "use 0 - -1".
[[noreturn]] void ThrowIndex(std::int32_t index, std::int32_t count) {
    throw CBvInvalidParamException(FormatString(BV_T("Index %d is out of range, use 0 - %d"), static_cast<int>(index),
                                                static_cast<int>(count - 1)));
}

}  // namespace

void CdatetimeBaseCol::Remove(std::int32_t index) {
    const std::int32_t count = GetCount();
    // Checked before erasing, so a refused call changes nothing and raises no event.
    if (index > count - 1 || index < 0) ThrowIndex(index, count);
    m_items.erase(m_items.begin() + index);
    FireOnCollectionChange();
}

// Passing the size as index appends. Going through AddAt rather than BaseAddAt makes the kind and
// facet checks of the derived class apply here too.
void CdatetimeBaseCol::Add(const CDateTime& value) { AddAt(static_cast<std::int32_t>(m_items.size()), value); }

// Returns a copy; changing it leaves the stored item, and the checks made when it was added,
// untouched.
CDateTime CdatetimeBaseCol::Item(std::int32_t index) const {
    const std::int32_t count = GetCount();
    if (index > count - 1 || index < 0) ThrowIndex(index, count);
    return m_items[static_cast<std::size_t>(index)];
}

// Stores the value without looking at its kind or facets, so a caller must have checked both.
// Unlike Item and Remove it accepts an index equal to the size, which appends. The event follows
// the insertion, so listeners find the new item in place.
void CdatetimeBaseCol::BaseAddAt(std::int32_t index, const CDateTime& value) {
    if (index < 0 || index > static_cast<std::int32_t>(m_items.size()))
        throw CBvInvalidParamException(BV_T("Index out of range"));
    m_items.insert(m_items.begin() + index, value);
    FireOnCollectionChange();
}

void CdatetimeBaseCol::ToXml_Int(CXmlWriter* writer, bool, const BvChar*, const CXmlSerializationContext& context,
                                 bool) const {
    // Comes first so that a wrong number of items fails before any element is written.
    ValidateCount(context);
    const BvString& name = ElementNameRef();
    const BvString ns = GetNamespace();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        BvString text;
        try {
            // The text is made before the start element is written, so an item that cannot be
            // converted leaves no open element behind. Items ahead of it have already been written
            // by then.
            text = ItemToString(m_items[i]);
        } catch (const CBvException& e) {  // an item never set
            throw CBvInvalidValueException(
                FormatString(BV_T("Failed to write the element [%s] at index %d"), name.c_str(), static_cast<int>(i)), e);
        }
        // The items become sibling elements of the same name, with no element around them.
        writer->WriteStartElement(name, ns);
        writer->WriteString(text);
        writer->WriteEndElement();
    }
}

// Word is pasted into the names of the item type, the facet check and the two conversions, so it
// must match them exactly; Kind is the DTType value an item must have, and KindText its spelling
// in the message. AddAt checks the kind, then the facets, and leaves the index to BaseAddAt, so a
// call wrong in several ways reports the first of these. AddFromString parses before it adds, so a
// malformed text changes nothing.
#define BVXML_DEFINE_DATETIME_COLLECTION(Name, Word, Kind, KindText)                                             \
    Name::Name(const BvChar* elementName, const BvChar* namespaceUri, std::int32_t minOccurs,                    \
               std::int32_t maxOccurs, const BvChar* pattern, std::int32_t minLength, std::int32_t maxLength,    \
               const BvChar* minInclusive, const BvChar* maxInclusive, const BvChar* minExclusive,               \
               const BvChar* maxExclusive, std::int32_t length, CWhitespaceUtils::WhitespaceRule whitespaceRule, \
               const BvChar* format)                                                                             \
        : CdatetimeBaseCol(ItemType_##Word, elementName, namespaceUri, minOccurs, maxOccurs, pattern, minLength, \
                           maxLength, minInclusive, maxInclusive, minExclusive, maxExclusive, length,            \
                           whitespaceRule, format),                                                              \
          CInstanceMonitor(BV_T(#Name)) {}                                                                       \
    Name::~Name() = default;                                                                                     \
    void Name::AddAt(std::int32_t index, const CDateTime& value) {                                               \
        if (value.GetType() != DTType::Kind)                                                                     \
            throw CBvInvalidParamException(BV_T("Dates added to this collection must be of type " KindText));    \
        CheckRestrictionFor##Word(ElementNameRef().c_str(), value, m_restrictions);                              \
        BaseAddAt(index, value);                                                                                 \
    }                                                                                                            \
    void Name::AddFromString(BvString text) { Add(CConversions::Word##FromString(text, m_whitespaceRule)); }     \
    BvString Name::ItemToString(const CDateTime& value) const { return CConversions::Word##ToString(value); }

// Word and Kind are separate parameters because their spellings differ: CmonthDayCol calls
// monthDayFromString but requires DTType::gMonthDay.
BVXML_DEFINE_DATETIME_COLLECTION(CdateCol, date, date, "dt_date")
BVXML_DEFINE_DATETIME_COLLECTION(CdatetimeCol, datetime, dateTime, "dt_dateTime")
BVXML_DEFINE_DATETIME_COLLECTION(CtimeCol, time, time, "dt_time")
BVXML_DEFINE_DATETIME_COLLECTION(CmonthDayCol, monthDay, gMonthDay, "dt_gMonthDay")
BVXML_DEFINE_DATETIME_COLLECTION(CyearMonthCol, yearMonth, gYearMonth, "dt_gYearMonth")

}  // namespace BvXmlLib5
