// The typed collections of primitive values: one class per XML Schema type word, each
// holding its items by value in index order.
#ifndef BVXMLLIB5_VALUE_COLLECTIONS_H
#define BVXMLLIB5_VALUE_COLLECTIONS_H

#include <cstdint>
#include <vector>

#include "bvxmllib5/big_integer.h"
#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/date_time_span.h"
#include "bvxmllib5/decimal.h"
#include "bvxmllib5/instance_monitor.h"
#include "bvxmllib5/xml_type_collection.h"

// Declares C<word>Col holding `Type`; `Arg` is how Add and AddAt take an item. Every index
// and facet check precedes the change; a successful change is announced once.
#define BVXML_DECLARE_VALUE_COLLECTION(Name, Type, Arg)                                                          \
    class BVXML_API Name : public CXmlTypeCollection, public CInstanceMonitor {                               \
    public:                                                                                                    \
        using value_type = Type;                                                                               \
        using iterator = std::vector<Type>::iterator;                                                          \
        Name(const BvChar* elementName, const BvChar* namespaceUri, std::int32_t minOccurs,                    \
             std::int32_t maxOccurs, const BvChar* pattern, std::int32_t minLength, std::int32_t maxLength,    \
             const BvChar* minInclusive, const BvChar* maxInclusive, const BvChar* minExclusive,               \
             const BvChar* maxExclusive, std::int32_t length, CWhitespaceUtils::WhitespaceRule whitespaceRule, \
             const BvChar* format);                                                                            \
        /** A copy has the items and description of its source but no listeners. */                          \
        Name(const Name& other);                                                                               \
        /** Copies items and description; the target keeps its listeners. */                                 \
        Name& operator=(const Name& other);                                                                    \
        ~Name() override;                                                                                      \
        std::int32_t GetCount() const override;                                                                \
        /** Empties the collection; announces one change when it removed anything. */                         \
        void Clear() override;                                                                                 \
        void Remove(std::int32_t index) override;                                                              \
        void Add(Arg value);                                                                                   \
        void AddAt(std::int32_t index, Arg value);                                                             \
        Type Item(std::int32_t index) const;                                                                   \
        /** Changes through the iterators are neither checked nor announced. */                               \
        iterator begin() { return m_items.begin(); }                                                           \
        iterator end() { return m_items.end(); }                                                               \
                                                                                                               \
    protected:                                                                                                 \
        void ToXml_Int(CXmlWriter* writer, bool registerNamespaces, const BvChar* namespaceUri,                \
                       const CXmlSerializationContext& context, bool optionalChoice) const override;           \
        void AddFromString(BvString text) override;                                                            \
                                                                                                               \
    private:                                                                                                   \
        std::vector<Type> m_items;                                                                             \
    }

namespace BvXmlLib5 {

BVXML_DECLARE_VALUE_COLLECTION(ChexBinaryCol, CBinaryData, const CBinaryData&);
BVXML_DECLARE_VALUE_COLLECTION(Cbase64BinaryCol, CBinaryData, const CBinaryData&);
BVXML_DECLARE_VALUE_COLLECTION(Ci1Col, std::int8_t, std::int8_t);
BVXML_DECLARE_VALUE_COLLECTION(Ci2Col, std::int16_t, std::int16_t);
BVXML_DECLARE_VALUE_COLLECTION(Ci4Col, std::int32_t, std::int32_t);
BVXML_DECLARE_VALUE_COLLECTION(Ci8Col, std::int64_t, std::int64_t);
BVXML_DECLARE_VALUE_COLLECTION(Cui1Col, std::uint8_t, std::uint8_t);
BVXML_DECLARE_VALUE_COLLECTION(Cui2Col, std::uint16_t, std::uint16_t);
BVXML_DECLARE_VALUE_COLLECTION(Cui4Col, std::uint32_t, std::uint32_t);
BVXML_DECLARE_VALUE_COLLECTION(Cui8Col, std::uint64_t, std::uint64_t);
BVXML_DECLARE_VALUE_COLLECTION(Cr4Col, float, float);
BVXML_DECLARE_VALUE_COLLECTION(Cr8Col, double, double);
BVXML_DECLARE_VALUE_COLLECTION(CdurationCol, CDateTimeSpan, const CDateTimeSpan&);
BVXML_DECLARE_VALUE_COLLECTION(CyearCol, std::uint16_t, std::uint16_t);
BVXML_DECLARE_VALUE_COLLECTION(CmonthCol, std::uint8_t, std::uint8_t);
BVXML_DECLARE_VALUE_COLLECTION(CdayCol, std::uint8_t, std::uint8_t);
/// AddAt stores the string as given; only AddFromString applies the whitespace rule.
BVXML_DECLARE_VALUE_COLLECTION(CstringCol, BvString, BvString);
/// Packed storage: begin and end are bit-vector iterators.
BVXML_DECLARE_VALUE_COLLECTION(CbooleanCol, bool, bool);
BVXML_DECLARE_VALUE_COLLECTION(CdecimalCol, CDecimal, const CDecimal&);
BVXML_DECLARE_VALUE_COLLECTION(CintegerCol, CBigInteger, const CBigInteger&);

}  // namespace BvXmlLib5

#endif
