// CXmlCollection: an ordered list of reference-counted objects, and CNode, its link.
#ifndef BVXMLLIB5_XML_COLLECTION_H
#define BVXMLLIB5_XML_COLLECTION_H

#include <vector>

#include "bvxmllib5/smart_ptr.h"
#include "bvxmllib5/xml_collection_base.h"

namespace BvXmlLib5 {

/// One link of a CXmlCollection; it holds one reference on its item.
struct CNode {
    CSmartPtr<CXmlObjectBase> item;
    CNode* next = nullptr;
    CNode* prev = nullptr;
};

/// A doubly linked list of objects; each list operation announces one change. The node
/// reached last by index is remembered (and forgotten by any change), so that a loop over
/// the indexes walks the list once.
class BVXML_API CXmlCollection : public CXmlCollectionBase {
public:
    std::int32_t GetCount() const override { return m_count; }
    /// Removes the items one by one through Remove (one announcement each).
    void Clear() override;
    void Remove(std::int32_t index) override;

    CNode* GetFirstNode() const { return m_pFirst; }

protected:
    CXmlCollection();
    CXmlCollection(const BvChar* elementName, const BvChar* namespaceUri, std::int32_t minOccurs,
                   std::int32_t maxOccurs);
    CXmlCollection(const CXmlCollection&) = delete;
    CXmlCollection& operator=(const CXmlCollection&) = delete;
    /// Frees the items without announcing anything: the listener is normally the owner,
    /// itself being destroyed.
    ~CXmlCollection() override;

    void AppendItem(CXmlObjectBase* item);
    void PrependItem(CXmlObjectBase* item);
    /// Links the new item after `existing`; a null `existing` prepends.
    void AddAfterItem(const CXmlObjectBase* existing, CXmlObjectBase* item);
    /// Links the new item before `existing`; a null `existing` appends.
    void AddBeforeItem(const CXmlObjectBase* existing, CXmlObjectBase* item);
    /// Inserts so that the item gets `index`; index == count appends.
    void AddItemAt(std::int32_t index, CXmlObjectBase* item);

    /// Unlinks and frees the node (dropping its reference) without an announcement.
    void RemoveNode(CNode* node);
    CNode* GetNodeAtIndex(std::int32_t index) const;
    CNode* GetNodeForItem(const CXmlObjectBase* item) const;

    /// Unlinks every node and hands over the references they held, without releasing
    /// them or announcing anything (for iterative teardown of trees).
    void DetachAllItems(std::vector<CXmlObjectBase*>& out);

    void AttributesToXml_Int(CXmlWriter* writer, const CXmlSerializationContext& context) const override;

private:
    void LinkBefore(CNode* before, CXmlObjectBase* item);  // null `before`: append
    void Forget() const { m_pCached = nullptr; }

    CNode* m_pFirst;
    CNode* m_pLast;
    std::int32_t m_count;
    mutable CNode* m_pCached;         // the node GetNodeAtIndex reached last
    mutable std::int32_t m_cachedIndex;
};

}  // namespace BvXmlLib5

#endif
