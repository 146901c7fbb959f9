// CXmlObjectBase: reference counting, element name, forwarders and the choice bookkeeping
// of generated property setters.
#include "bvxmllib5/xml_object_base.h"

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/xml_collection_base.h"

namespace BvXmlLib5 {

// A new object has no owner. The first AddRef brings the count to 1, and the matching Release
// deletes the object.
CXmlObjectBase::CXmlObjectBase() : m_refCount(0) {}

// References belong to the object, not to its value: the copy takes the name but starts at zero,
// however many holders the source has.
CXmlObjectBase::CXmlObjectBase(const CXmlObjectBase& other) : m_elementName(other.m_elementName), m_refCount(0) {}

// The count stays untouched, because the holders of this object remain the same after an
// assignment.
CXmlObjectBase& CXmlObjectBase::operator=(const CXmlObjectBase& other) {
    m_elementName = other.m_elementName;
    return *this;
}

CXmlObjectBase::~CXmlObjectBase() = default;

std::int32_t CXmlObjectBase::AddRef() { return ++m_refCount; }

// Deletes on the step from 1 to 0, so the object must have been created with new. The literal 0 is
// returned because m_refCount no longer exists by then.
std::int32_t CXmlObjectBase::Release() {
    if (--m_refCount == 0) {
        delete this;
        return 0;
    }
    return m_refCount;
}

// Events are ignored by default; a class that needs them overrides this.
void CXmlObjectBase::OnEvent(CXmlObjectBase*, MsgType, void*) {}

// Writes nothing by default, so objects without attributes need no override.
void CXmlObjectBase::AttributesToXml_Int(CXmlWriter*, const CXmlSerializationContext&) const {}

BvString CXmlObjectBase::GetElementName() const { return m_elementName; }

// A null name is stored as an empty string.
void CXmlObjectBase::SetElementName(const BvChar* name) { m_elementName = name != nullptr ? name : BV_T(""); }

void CXmlObjectBase::SetElementName(CXmlObjectBase* object, const BvChar* name) { object->SetElementName(name); }

// The static forwarders dispatch to the virtual method of the given object, which must not be
// null.
void CXmlObjectBase::AttributesToXml_Int(const CXmlObjectBase* object, CXmlWriter* writer,
                                         const CXmlSerializationContext& context) {
    object->AttributesToXml_Int(writer, context);
}

void CXmlObjectBase::ToXml_Int(const CXmlObjectBase* object, CXmlWriter* writer, bool registerNamespaces,
                               const BvChar* namespaceUri, const CXmlSerializationContext& context,
                               bool optionalChoice) {
    object->ToXml_Int(writer, registerNamespaces, namespaceUri, context, optionalChoice);
}

// Always passes false for optionalChoice, so a choice read this way has to find an alternative
// unless its collections or the context excuse it.
CXmlElement* CXmlObjectBase::FromXml_Int(CXmlObjectBase* object, CXmlElement* element, CXmlElement* cursor,
                                         const CXmlSerializationContext& context) {
    return object->FromXml_Int(element, cursor, context, false);
}

// The listener receives the sender as its base object, with no extra data.
void CXmlObjectBase::FireOnCollectionChangeEvent(CXmlObjectBase* listener, CXmlCollectionBase* collection) {
    CXmlObjectBase* asObject = collection;  // calls go through the object base
    CXmlObjectBase* sender = asObject->GetBase();
    listener->OnEvent(sender, MsgType_CollectionChanged, nullptr);
}

namespace {
[[noreturn]] void ThrowAlreadySet(const BvChar* format, const BvString& selected) {
    throw CBvInvalidStateException(FormatString(format, selected.c_str()));
}
const BvChar* const kAlreadySetBracketed =
    BV_T("The Property [%s] is already set. Only one element within this class bay be set at a time");
}  // namespace

// selected holds the name of the one alternative in use. Setting that alternative to null frees
// the choice. While A is selected, a null for B changes nothing, but an object for B throws and
// leaves A selected.
void CXmlObjectBase::Choice_SelectElement(const BvChar* name, const CXmlObjectBase* value, BvString& selected) {
    if (selected == name) {
        if (value == nullptr) selected.clear();
    } else if (selected.empty()) {
        selected = name;
    } else if (value != nullptr) {
        ThrowAlreadySet(kAlreadySetBracketed, selected);
    }
}

// The item count plays the part of the value. With nothing selected, A growing to 2 items selects
// A; B at 0 is then ignored, B at 1 throws, and A back at 0 clears the selection.
void CXmlObjectBase::Choice_CollectionChanged(const BvChar* name, std::int32_t count, BvString& selected) {
    if (selected == name) {
        if (count == 0) selected.clear();
    } else if (selected.empty()) {
        if (count > 0) selected = name;
    } else if (count != 0) {
        ThrowAlreadySet(kAlreadySetBracketed, selected);
    }
}

void CXmlObjectBase::Choice_SetElementValid(bool valid, const BvChar* name, BvString& selected) {
    if (!valid) {
        selected.clear();
    } else if (selected.empty() || selected == name) {
        // Marking the same alternative valid again is allowed, so a setter may run repeatedly.
        selected = name;
    } else {
        ThrowAlreadySet(BV_T("The Property %s is already set. Only one element within this class bay be set at a time"),
                        selected);
    }
}

// Choice_Read_Collection is defined with the collection base, whose ValidateCount it calls.

void CXmlObjectBase::Throw_IfPropertyIsNull(const CXmlObjectBase* value, const BvChar* name) {
    if (value == nullptr)
        throw CBvInvalidParamException(FormatString(BV_T("The Property [%s] is mandatory, it may node be NULL"), name));
}

void CXmlObjectBase::Throw_IfElementNameDiffers(const CXmlObjectBase* value, const BvChar* name) {
    // Null passes, since Throw_IfPropertyIsNull is the check for mandatory values.
    if (value == nullptr) return;
    const BvString actual = value->GetBase()->m_elementName;
    if (actual != name)
        throw CBvInvalidParamException(FormatString(
            BV_T("This property requrires an element with the name %s the element being set has the element name %s"),
            name, actual.c_str()));
}

}  // namespace BvXmlLib5
