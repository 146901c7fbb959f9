// CXmlCollectionBase: the root of all collections.
#ifndef BVXMLLIB5_XML_COLLECTION_BASE_H
#define BVXMLLIB5_XML_COLLECTION_BASE_H

#include <vector>

#include "bvxmllib5/xml_object_base.h"

namespace BvXmlLib5 {

/// The element name and namespace of a collection's items, the number of items the
/// schema allows and the listeners told of every change.
class BVXML_API CXmlCollectionBase : public CXmlObjectBase {
public:
    CXmlObjectBase* GetBase() override;
    BvString GetNamespace() const override;

    std::int32_t GetMinOccurs() const;
    /// -1 for unbounded.
    std::int32_t GetMaxOccurs() const;
    void AddEventListener(CXmlObjectBase* listener);
    void RemoveEventListener(CXmlObjectBase* listener);

    virtual std::int32_t GetCount() const = 0;
    virtual void Clear() = 0;
    virtual void Remove(std::int32_t index) = 0;
    /// Checks the count against minOccurs and maxOccurs unless the context ignores it.
    virtual void ValidateCount(const CXmlSerializationContext& context) const;

protected:
    CXmlCollectionBase();
    CXmlCollectionBase(const BvChar* elementName, const BvChar* namespaceUri, std::int32_t minOccurs,
                       std::int32_t maxOccurs);
    /// A copy describes the same items but has no listeners: the source's listeners (its
    /// owner) would otherwise be told of the copy's changes.
    CXmlCollectionBase(const CXmlCollectionBase& other);
    /// Copies the description; the target keeps its own listeners.
    CXmlCollectionBase& operator=(const CXmlCollectionBase& other);
    ~CXmlCollectionBase() override;

    BvString GetTargetNamespace() const override;
    void FireOnCollectionChange();

private:
    BvString m_namespace;
    std::vector<CXmlObjectBase*> m_listeners;
    std::int32_t m_minOccurs;
    std::int32_t m_maxOccurs;
};

}  // namespace BvXmlLib5

#endif
