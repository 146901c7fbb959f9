// The date and time collections: CDateTime items of one kind each.
#ifndef BVXMLLIB5_DATETIME_COLLECTIONS_H
#define BVXMLLIB5_DATETIME_COLLECTIONS_H

#include <cstdint>
#include <vector>

#include "bvxmllib5/date_time.h"
#include "bvxmllib5/instance_monitor.h"
#include "bvxmllib5/xml_type_collection.h"

namespace BvXmlLib5 {

/// The shared part of the five collections: storage, index checks, writing. A subclass
/// checks the kind, then the facets, then (through BaseAddAt) the index.
class BVXML_API CdatetimeBaseCol : public CXmlTypeCollection {
public:
    using value_type = CDateTime;
    using iterator = std::vector<CDateTime>::iterator;

    std::int32_t GetCount() const override;
    /// Empties the collection; announces one change when it removed anything.
    void Clear() override;
    void Remove(std::int32_t index) override;
    /// The subclass's AddAt at the end, so every addition passes its checks.
    virtual void Add(const CDateTime& value);
    virtual void AddAt(std::int32_t index, const CDateTime& value) = 0;
    virtual CDateTime Item(std::int32_t index) const;
    /// Changes through the iterators are neither checked nor announced.
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }

protected:
    CdatetimeBaseCol(ItemType itemType, const BvChar* elementName, const BvChar* namespaceUri, std::int32_t minOccurs,
                     std::int32_t maxOccurs, const BvChar* pattern, std::int32_t minLength, std::int32_t maxLength,
                     const BvChar* minInclusive, const BvChar* maxInclusive, const BvChar* minExclusive,
                     const BvChar* maxExclusive, std::int32_t length, CWhitespaceUtils::WhitespaceRule whitespaceRule,
                     const BvChar* format);
    /// A copy has no listeners; assignment keeps the target's.
    CdatetimeBaseCol(const CdatetimeBaseCol& other);
    CdatetimeBaseCol& operator=(const CdatetimeBaseCol& other);
    ~CdatetimeBaseCol() override;

    /// The index check, the insertion and the announcement, with no kind or facet check.
    void BaseAddAt(std::int32_t index, const CDateTime& value);
    void ToXml_Int(CXmlWriter* writer, bool registerNamespaces, const BvChar* namespaceUri,
                   const CXmlSerializationContext& context, bool optionalChoice) const override;
    virtual BvString ItemToString(const CDateTime& value) const = 0;

private:
    std::vector<CDateTime> m_items;
};

#define BVXML_DECLARE_DATETIME_COLLECTION(Name)                                                                \
    class BVXML_API Name : public CdatetimeBaseCol, public CInstanceMonitor {                                 \
    public:                                                                                                    \
        Name(const BvChar* elementName, const BvChar* namespaceUri, std::int32_t minOccurs,                    \
             std::int32_t maxOccurs, const BvChar* pattern, std::int32_t minLength, std::int32_t maxLength,    \
             const BvChar* minInclusive, const BvChar* maxInclusive, const BvChar* minExclusive,               \
             const BvChar* maxExclusive, std::int32_t length, CWhitespaceUtils::WhitespaceRule whitespaceRule, \
             const BvChar* format);                                                                            \
        Name(const Name& other) = default;                                                                     \
        Name& operator=(const Name& other) = default;                                                          \
        ~Name() override;                                                                                      \
        void AddAt(std::int32_t index, const CDateTime& value) override;                                       \
                                                                                                               \
    protected:                                                                                                 \
        void AddFromString(BvString text) override;                                                            \
        BvString ItemToString(const CDateTime& value) const override;                                          \
    }

BVXML_DECLARE_DATETIME_COLLECTION(CdateCol);
BVXML_DECLARE_DATETIME_COLLECTION(CdatetimeCol);
BVXML_DECLARE_DATETIME_COLLECTION(CtimeCol);
BVXML_DECLARE_DATETIME_COLLECTION(CmonthDayCol);
BVXML_DECLARE_DATETIME_COLLECTION(CyearMonthCol);

}  // namespace BvXmlLib5

#endif
