// CXmlCollectionBase: description, count check and listeners; and the choice reading of a
// collection, which needs the count check.
#include "bvxmllib5/xml_collection_base.h"

#include <algorithm>

#include "bvxmllib5/xml_serialization_context.h"

namespace BvXmlLib5 {

// Carries what collections have in common: a namespace, the limits on the item count and the
// listeners told of changes. By default there may be any number of items, from 0 with no upper
// limit. The count is not checked while items are added or removed, but when ValidateCount is
// called, as the choice reading does once a collection has consumed something.
CXmlCollectionBase::CXmlCollectionBase() : m_minOccurs(0), m_maxOccurs(-1) {}

CXmlCollectionBase::CXmlCollectionBase(const BvChar* elementName, const BvChar* namespaceUri,
                                       std::int32_t minOccurs, std::int32_t maxOccurs)
    : m_namespace(namespaceUri != nullptr ? namespaceUri : BV_T("")), m_minOccurs(minOccurs), m_maxOccurs(maxOccurs) {
    SetElementName(elementName != nullptr ? elementName : BV_T(""));
}

// The listeners are not copied: those registered with `other` hear nothing of changes to the copy.
CXmlCollectionBase::CXmlCollectionBase(const CXmlCollectionBase& other)
    : CXmlObjectBase(other),
      m_namespace(other.m_namespace),
      m_minOccurs(other.m_minOccurs),
      m_maxOccurs(other.m_maxOccurs) {}

// The target keeps its own listeners and takes over only the description.
CXmlCollectionBase& CXmlCollectionBase::operator=(const CXmlCollectionBase& other) {
    CXmlObjectBase::operator=(other);
    m_namespace = other.m_namespace;
    m_minOccurs = other.m_minOccurs;
    m_maxOccurs = other.m_maxOccurs;
    return *this;
}

CXmlCollectionBase::~CXmlCollectionBase() = default;

CXmlObjectBase* CXmlCollectionBase::GetBase() { return this; }

BvString CXmlCollectionBase::GetNamespace() const { return m_namespace; }

BvString CXmlCollectionBase::GetTargetNamespace() const {
    throw CBvException(BV_T(
        "CXmlCollectionBase::GetTargetNamespace Should not be used from within a Collection (program logic error)"));
}

std::int32_t CXmlCollectionBase::GetMinOccurs() const { return m_minOccurs; }
std::int32_t CXmlCollectionBase::GetMaxOccurs() const { return m_maxOccurs; }

// Duplicates are kept: a listener registered twice is told twice, and one RemoveEventListener call
// drops both entries.
void CXmlCollectionBase::AddEventListener(CXmlObjectBase* listener) { m_listeners.push_back(listener); }

void CXmlCollectionBase::RemoveEventListener(CXmlObjectBase* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

void CXmlCollectionBase::FireOnCollectionChange() {
    // By index: a listener may register or remove listeners while it is told.
    for (std::size_t i = 0; i < m_listeners.size(); ++i) FireOnCollectionChangeEvent(m_listeners[i], this);
}

void CXmlCollectionBase::ValidateCount(const CXmlSerializationContext& context) const {
    if (context.GetIgnoreInvalidCollectionCounts()) return;
    const std::int32_t count = GetCount();
    // A maximum of -1 means no limit. With limits 2 and 3, a count of 1 or 4 throws, while 2 and 3
    // pass.
    if (m_maxOccurs != -1 && count > m_maxOccurs)
        throw CBvValidationException(
            FormatString(BV_T("The Maximum number of [%s] elements allowed in this collection is %d"),
                         ElementNameRef().c_str(), static_cast<int>(m_maxOccurs)));
    if (count < m_minOccurs)
        throw CBvValidationException(
            FormatString(BV_T("The Minimum number of [%s] elements allowed in this collection is %d"),
                         ElementNameRef().c_str(), static_cast<int>(m_minOccurs)));
}

// Tries the collection as one alternative of a choice. `count` is shared by the alternatives and
// rises by one for the whole collection, however many items it read.
void CXmlObjectBase::Choice_Read_Collection(CXmlCollectionBase* collection, CXmlElement* parent,
                                            CXmlElement*& cursor, std::int32_t& count,
                                            const CXmlSerializationContext& context) {
    if (count >= 1) return;  // an alternative of the choice has been read
    CXmlElement* next = FromXml_Int(collection, parent, cursor, context);
    // An unmoved cursor means that nothing was read, so `count` stays and the next alternative can
    // try the same element.
    if (next == cursor) return;
    cursor = next;
    // Checked only after something was read; otherwise a minimum of 1 would make an alternative
    // that is merely absent fail.
    collection->ValidateCount(context);
    ++count;
}

}  // namespace BvXmlLib5
