// CXmlCollection: the linked list of objects, its index access and notifications.
#include "bvxmllib5/xml_collection.h"

namespace BvXmlLib5 {

// Keeps objects in a doubly linked list with a count, and remembers the node last reached by index
// so that stepping through by index stays cheap. Every insertion ends in LinkBefore, and single
// removals go through RemoveNode; both mend the links and the count and then call Forget, because
// positions have shifted. Listeners are told after the list is consistent again, by LinkBefore
// itself for insertions and by Remove for removals.
CXmlCollection::CXmlCollection() : m_pFirst(nullptr), m_pLast(nullptr), m_count(0), m_pCached(nullptr), m_cachedIndex(0) {}

CXmlCollection::CXmlCollection(const BvChar* elementName, const BvChar* namespaceUri, std::int32_t minOccurs,
                               std::int32_t maxOccurs)
    : CXmlCollectionBase(elementName, namespaceUri, minOccurs, maxOccurs),
      m_pFirst(nullptr),
      m_pLast(nullptr),
      m_count(0),
      m_pCached(nullptr),
      m_cachedIndex(0) {}

// The fields are emptied before the first node is deleted, so code run by an item's destruction
// finds an empty list and not half-freed nodes. Listeners are not told.
CXmlCollection::~CXmlCollection() {
    CNode* node = m_pFirst;
    m_pFirst = m_pLast = nullptr;
    m_count = 0;
    while (node != nullptr) {
        CNode* next = node->next;
        delete node;
        node = next;
    }
}

void CXmlCollection::Clear() {
    while (GetCount() > 0) Remove(0);
}

// A bad index throws before anything changes. Listeners hear of the removal when the node is
// already gone.
void CXmlCollection::Remove(std::int32_t index) {
    RemoveNode(GetNodeAtIndex(index));
    FireOnCollectionChange();
}

// Links a new node in front of `before`, or at the end when `before` is null. In the second case
// `next` is not set here, so this relies on a new CNode having a null `next`, on which all walks
// end.
void CXmlCollection::LinkBefore(CNode* before, CXmlObjectBase* item) {
    CNode* node = new CNode;
    node->item = item;
    if (before == nullptr) {
        node->prev = m_pLast;
        if (m_pLast != nullptr) m_pLast->next = node;
        else m_pFirst = node;
        m_pLast = node;
    } else {
        node->next = before;
        node->prev = before->prev;
        if (before->prev != nullptr) before->prev->next = node;
        else m_pFirst = node;
        before->prev = node;
    }
    ++m_count;
    // Must precede the notification: after an insertion at 0 the node remembered as 5 is number 6,
    // and a listener may ask for items by index.
    Forget();
    FireOnCollectionChange();
}

void CXmlCollection::AppendItem(CXmlObjectBase* item) { LinkBefore(nullptr, item); }

// In an empty list m_pFirst is null, which LinkBefore takes as an append; the result is the same.
void CXmlCollection::PrependItem(CXmlObjectBase* item) { LinkBefore(m_pFirst, item); }

// A null `existing` means the front of the list. After the last item `next` is null, and so the
// new one is appended.
void CXmlCollection::AddAfterItem(const CXmlObjectBase* existing, CXmlObjectBase* item) {
    if (existing == nullptr) return PrependItem(item);
    LinkBefore(GetNodeForItem(existing)->next, item);
}

// The mirror of AddAfterItem: a null `existing` means the end.
void CXmlCollection::AddBeforeItem(const CXmlObjectBase* existing, CXmlObjectBase* item) {
    if (existing == nullptr) return AppendItem(item);
    LinkBefore(GetNodeForItem(existing), item);
}

void CXmlCollection::AddItemAt(std::int32_t index, CXmlObjectBase* item) {
    // An index equal to the count is allowed and appends. With three items 0 to 3 are valid, but
    // GetNodeAtIndex would refuse 3, hence the separate case below.
    if (index < 0 || index > m_count) throw CBvInvalidParamException(BV_T("Index out of range"));
    LinkBefore(index == m_count ? nullptr : GetNodeAtIndex(index), item);
}

// The node must belong to this list. It does not notify; that is left to the caller.
void CXmlCollection::RemoveNode(CNode* node) {
    if (node->prev != nullptr) node->prev->next = node->next;
    else m_pFirst = node->next;
    if (node->next != nullptr) node->next->prev = node->prev;
    else m_pLast = node->prev;
    --m_count;
    Forget();
    delete node;
}

CNode* CXmlCollection::GetNodeAtIndex(std::int32_t index) const {
    const std::int32_t count = GetCount();
    if (index < 0 || index > count - 1)
        throw CBvInvalidParamException(FormatString(BV_T("Index %d is out of range, use 0 - %d"),
                                                    static_cast<int>(index), static_cast<int>(count - 1)));
    // Start from whichever of the head, the tail and the node reached last is nearest.
    CNode* node = m_pFirst;
    std::int32_t at = 0;
    // Example with 10 items, index 7 and node 6 remembered: the head is 7 steps away, the tail 2,
    // the remembered node 1, so the walk starts at node 6.
    std::int32_t distance = index;
    if (count - 1 - index < distance) {
        node = m_pLast;
        at = count - 1;
        distance = count - 1 - index;
    }
    if (m_pCached != nullptr) {
        const std::int32_t d = index >= m_cachedIndex ? index - m_cachedIndex : m_cachedIndex - index;
        if (d < distance) {
            node = m_pCached;
            at = m_cachedIndex;
        }
    }
    while (at < index) {
        node = node->next;
        ++at;
    }
    while (at > index) {
        node = node->prev;
        --at;
    }
    // Remembered even though the method is const, so a loop over rising indexes takes one step per
    // call.
    m_pCached = node;
    m_cachedIndex = index;
    return node;
}

// Searches from the head and returns the first match, also when an object is held twice. Both
// sides go through GetBase, so that like pointers are compared.
CNode* CXmlCollection::GetNodeForItem(const CXmlObjectBase* item) const {
    const CXmlObjectBase* wanted = item->GetBase();
    for (CNode* node = m_pFirst; node != nullptr; node = node->next) {
        const CXmlObjectBase* held = node->item;
        if (held->GetBase() == wanted) return node;
    }
    throw CBvInvalidParamException(BV_T("The object was not found in the collection"));
}

// Empties the list without telling listeners. Items are appended to `out` in list order, null ones
// left out, and the caller must release each.
void CXmlCollection::DetachAllItems(std::vector<CXmlObjectBase*>& out) {
    CNode* node = m_pFirst;
    m_pFirst = m_pLast = nullptr;
    m_count = 0;
    Forget();
    while (node != nullptr) {
        CNode* next = node->next;
        CXmlObjectBase* item = node->item;
        if (item != nullptr) {
            item->AddRef();  // the reference handed over
            out.push_back(item);
        }
        delete node;  // drops the node's own reference; the handed-over one keeps the item
        node = next;
    }
}

void CXmlCollection::AttributesToXml_Int(CXmlWriter* writer, const CXmlSerializationContext& context) const {
    for (CNode* node = m_pFirst; node != nullptr; node = node->next) {
        const CXmlObjectBase* item = node->item;
        CXmlObjectBase::AttributesToXml_Int(item->GetBase(), writer, context);
    }
}

}  // namespace BvXmlLib5
