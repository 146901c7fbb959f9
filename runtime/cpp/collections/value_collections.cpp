// The twenty typed value collections, defined from one pattern.
#include "bvxmllib5/value_collections.h"

#include <utility>

#include "bvxmllib5/conversions.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "bvxmllib5/xml_writer.h"
#include "runtime/cpp/core/facet_checks.h"

namespace BvXmlLib5 {

namespace {

// Remove and Item call this once they have found index outside 0 to count - 1. Because it is
// [[noreturn]], both can go straight on to the element access after their test, which is reached
// with a valid index alone. AddAt does not use it: there index == count is legal and means append,
// so with three items AddAt accepts 3 while Remove(3) and Item(3) end up here. In all three the
// range test comes before any change to the items and before FireOnCollectionChange.
[[noreturn]] void ThrowIndex(std::int32_t index, std::int32_t count) {
    // The message names the last usable index, hence count - 1: with count 3 and index 3 it reads
    // "Index 3 is out of range, use 0 - 2". The casts hand %d a plain int whatever type
    // std::int32_t stands for on the platform.
    throw CBvInvalidParamException(FormatString(BV_T("Index %d is out of range, use 0 - %d"), static_cast<int>(index),
                                                static_cast<int>(count - 1)));
}

}  // namespace

// TEXT is the expression that writes `item` (with `m_format` where the type has a format).
#define BVXML_DEFINE_VALUE_COLLECTION(Name, Word, Type, Arg, TEXT)                                               \
    Name::Name(const BvChar* elementName, const BvChar* namespaceUri, std::int32_t minOccurs,                    \
               std::int32_t maxOccurs, const BvChar* pattern, std::int32_t minLength, std::int32_t maxLength,    \
               const BvChar* minInclusive, const BvChar* maxInclusive, const BvChar* minExclusive,               \
               const BvChar* maxExclusive, std::int32_t length, CWhitespaceUtils::WhitespaceRule whitespaceRule, \
               const BvChar* format)                                                                             \
        : CXmlTypeCollection(ItemType_##Word, elementName, namespaceUri, minOccurs, maxOccurs, pattern,          \
                             minLength, maxLength, minInclusive, maxInclusive, minExclusive, maxExclusive,       \
                             length, whitespaceRule, format),                                                    \
          CInstanceMonitor(BV_T(#Name)) {}                                                                       \
    Name::Name(const Name& other) = default;                                                                     \
    Name& Name::operator=(const Name& other) = default;                                                          \
    Name::~Name() = default;                                                                                     \
    std::int32_t Name::GetCount() const { return static_cast<std::int32_t>(m_items.size()); }                   \
    void Name::Clear() {                                                                                         \
        if (m_items.empty()) return;                                                                             \
        m_items.clear();                                                                                         \
        FireOnCollectionChange();                                                                                \
    }                                                                                                            \
    void Name::Remove(std::int32_t index) {                                                                      \
        const std::int32_t count = GetCount();                                                                   \
        if (index > count - 1 || index < 0) ThrowIndex(index, count);                                            \
        m_items.erase(m_items.begin() + index);                                                                  \
        FireOnCollectionChange();                                                                                \
    }                                                                                                            \
    void Name::Add(Arg value) { AddAt(static_cast<std::int32_t>(m_items.size()), std::move(value)); }                       \
    void Name::AddAt(std::int32_t index, Arg value) {                                                            \
        if (index < 0 || index > static_cast<std::int32_t>(m_items.size()))                                      \
            throw CBvInvalidParamException(BV_T("Index out of range"));                                          \
        CheckRestrictionFor##Word(ElementNameRef().c_str(), value, m_restrictions);                              \
        if (index == static_cast<std::int32_t>(m_items.size()))                                                  \
            m_items.push_back(std::move(value));                                                                 \
        else                                                                                                     \
            m_items.insert(m_items.begin() + index, std::move(value));                                           \
        FireOnCollectionChange();                                                                                \
    }                                                                                                            \
    Type Name::Item(std::int32_t index) const {                                                                  \
        const std::int32_t count = static_cast<std::int32_t>(m_items.size());                                    \
        if (index > count - 1 || index < 0) ThrowIndex(index, count);                                            \
        return m_items[static_cast<std::size_t>(index)];                                                         \
    }                                                                                                            \
    void Name::ToXml_Int(CXmlWriter* writer, bool, const BvChar*, const CXmlSerializationContext& context,       \
                         bool) const {                                                                           \
        ValidateCount(context);                                                                                  \
        const BvString& name = ElementNameRef();                                                                 \
        const BvString ns = GetNamespace();                                                                      \
        for (const Type& item : m_items) {                                                                       \
            writer->WriteStartElement(name, ns);                                                                 \
            writer->WriteString(TEXT);                                                                           \
            writer->WriteEndElement();                                                                           \
        }                                                                                                        \
    }                                                                                                            \
    void Name::AddFromString(BvString text) { Add(CConversions::Word##FromString(text, m_whitespaceRule)); }

// Expands to an expression that the collection macro drops into the loop of ToXml_Int, so item is
// the loop variable there and the macro compiles only where that name is in scope. BVXML_PLAIN(i4)
// becomes CConversions::i4ToString(item). ToXml_Int calls ValidateCount ahead of the loop, so an
// exception from it leaves no element written. After that each item gets its own element, all
// under the same name and namespace, and an empty collection writes none.
#define BVXML_PLAIN(Word) CConversions::Word##ToString(item)
// Serves r4, r8 and decimal, whose conversions take the format as a second argument. m_format has
// to resolve as a member of the collection, since ToXml_Int has no local of that name. All twenty
// constructors accept a format and pass it to CXmlTypeCollection, but for a type written through
// BVXML_PLAIN it has no part in the element text. Moving a type to this macro needs a matching
// two-argument ToString in CConversions. Reading has no counterpart: AddFromString passes the
// whitespace rule and no format.
#define BVXML_FORMATTED(Word) CConversions::Word##ToString(item, m_format)

// Word selects the item type constant, the facet check and both conversions, so ChexBinaryCol and
// Cbase64BinaryCol store the same CBinaryData yet convert through different functions. Arg is how
// Add and AddAt take a value: through a const reference std::move still copies, while a BvString
// taken by value can be moved on into the list. AddFromString, Add and AddAt form one chain, so
// parsed text meets the same facet check. AddAt tests the index, then the facets, then inserts,
// then fires the change; a throw from either test leaves the items as they were. Clear on an empty
// collection fires nothing.
BVXML_DEFINE_VALUE_COLLECTION(ChexBinaryCol, hexBinary, CBinaryData, const CBinaryData&, BVXML_PLAIN(hexBinary))
BVXML_DEFINE_VALUE_COLLECTION(Cbase64BinaryCol, base64Binary, CBinaryData, const CBinaryData&,
                              BVXML_PLAIN(base64Binary))
BVXML_DEFINE_VALUE_COLLECTION(Ci1Col, i1, std::int8_t, std::int8_t, BVXML_PLAIN(i1))
BVXML_DEFINE_VALUE_COLLECTION(Ci2Col, i2, std::int16_t, std::int16_t, BVXML_PLAIN(i2))
BVXML_DEFINE_VALUE_COLLECTION(Ci4Col, i4, std::int32_t, std::int32_t, BVXML_PLAIN(i4))
BVXML_DEFINE_VALUE_COLLECTION(Ci8Col, i8, std::int64_t, std::int64_t, BVXML_PLAIN(i8))
BVXML_DEFINE_VALUE_COLLECTION(Cui1Col, ui1, std::uint8_t, std::uint8_t, BVXML_PLAIN(ui1))
BVXML_DEFINE_VALUE_COLLECTION(Cui2Col, ui2, std::uint16_t, std::uint16_t, BVXML_PLAIN(ui2))
BVXML_DEFINE_VALUE_COLLECTION(Cui4Col, ui4, std::uint32_t, std::uint32_t, BVXML_PLAIN(ui4))
BVXML_DEFINE_VALUE_COLLECTION(Cui8Col, ui8, std::uint64_t, std::uint64_t, BVXML_PLAIN(ui8))
BVXML_DEFINE_VALUE_COLLECTION(Cr4Col, r4, float, float, BVXML_FORMATTED(r4))
BVXML_DEFINE_VALUE_COLLECTION(Cr8Col, r8, double, double, BVXML_FORMATTED(r8))
BVXML_DEFINE_VALUE_COLLECTION(CdurationCol, duration, CDateTimeSpan, const CDateTimeSpan&, BVXML_PLAIN(duration))
BVXML_DEFINE_VALUE_COLLECTION(CyearCol, year, std::uint16_t, std::uint16_t, BVXML_PLAIN(year))
BVXML_DEFINE_VALUE_COLLECTION(CmonthCol, month, std::uint8_t, std::uint8_t, BVXML_PLAIN(month))
BVXML_DEFINE_VALUE_COLLECTION(CdayCol, day, std::uint8_t, std::uint8_t, BVXML_PLAIN(day))
BVXML_DEFINE_VALUE_COLLECTION(CstringCol, string, BvString, BvString, BVXML_PLAIN(string))
BVXML_DEFINE_VALUE_COLLECTION(CbooleanCol, boolean, bool, bool, BVXML_PLAIN(boolean))
BVXML_DEFINE_VALUE_COLLECTION(CdecimalCol, decimal, CDecimal, const CDecimal&, BVXML_FORMATTED(decimal))
BVXML_DEFINE_VALUE_COLLECTION(CintegerCol, integer, CBigInteger, const CBigInteger&, BVXML_PLAIN(integer))

}  // namespace BvXmlLib5
