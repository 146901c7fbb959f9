// CBvIterator: walks the items of a CXmlCollection as objects of one item class.
#ifndef BVXMLLIB5_BV_ITERATOR_H
#define BVXMLLIB5_BV_ITERATOR_H

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/xml_collection.h"

namespace BvXmlLib5 {

/// Stands on one node of a collection; a null node is past the last item.
template <class T>
class CBvIterator {
public:
    explicit CBvIterator(CNode* node) : m_pNode(node) {}

    /// The item; past the end there is none and CBvException is thrown.
    T* operator->() const { return dynamic_cast<T*>(static_cast<CXmlObjectBase*>(Current()->item)); }
    T* operator*() const { return operator->(); }
    CBvIterator operator++(int) {
        CBvIterator before = *this;
        m_pNode = Current()->next;
        return before;
    }
    CBvIterator& operator++() {
        m_pNode = Current()->next;
        return *this;
    }
    /// Iterators differ unless they stand on the same node or on nodes holding the same
    /// item; past the end differs from every iterator on a node.
    bool operator!=(const CBvIterator& other) const {
        if (m_pNode == other.m_pNode) return false;
        if (m_pNode == nullptr || other.m_pNode == nullptr) return true;
        return static_cast<CXmlObjectBase*>(m_pNode->item) != static_cast<CXmlObjectBase*>(other.m_pNode->item);
    }
    bool operator==(const CBvIterator& other) const { return !(*this != other); }

private:
    CNode* Current() const {
        if (m_pNode == nullptr) throw CBvException(BV_T("No More Elements in the Collection"));
        return m_pNode;
    }

    CNode* m_pNode;
};

}  // namespace BvXmlLib5

#endif
