// The choice descriptors: the choice reader takes the first that answers true; a choice
// descriptor that read nothing answers false and leaves the cursor where it was.
#include "runtime/cpp/core/element_info_defs.h"

namespace BvXmlLib5Data {

using namespace BvXmlLib5;

CElementInfoChoice::CElementInfoChoice(BVXML_EI_NAME_ARGS) : CElementInfo(BVXML_EI_BASE_NAME) {}
CElementInfoChoice::CElementInfoChoice(BVXML_EI_PRIM_ARGS)
    : CElementInfo(BVXML_EI_BASE_NAME, itemType, formatOverride, whitespaceRule, restrictions) {}
// A choice is settled while it is read, collection counts included, so no later validation step
// exists for these descriptors.
BVXML_EI_VALIDATE_DEF(CElementInfoChoice) { throw CBvException(BV_T("Not implemented, should never be called")); }

// --- collections ---

BVXML_EI_CTOR_NAME(CElementInfoChoiceCol, CElementInfoChoice)
BVXML_EI_WRITE_DEF(CElementInfoChoiceCol) { return ElementToXmlCol(context, object, writer); }
BVXML_EI_READ_DEF(CElementInfoChoiceCol) {
    CSmartPtr<CXmlCollectionBase> collection = FetchCollection(object);
    if (collection == nullptr) return false;
    CXmlElement* current = *cursor;
    CXmlElement* next = FromXml_Int(collection->GetBase(), parent, current, context, false);
    // Leaves before CheckCount, so the collection of a branch that is not taken is never measured
    // against its minimum count.
    if (next == current) return false;
    *cursor = next;
    // The cursor has already moved and the items are in the collection, so a count error is raised
    // after the read and undoes neither.
    CheckCount(context, collection);
    return true;
}

BVXML_EI_CTOR_COL(CElementInfoChoiceClsCol, CElementInfoChoiceCol)
BVXML_EI_PSEUDO_DEF(CElementInfoChoiceClsCol)
BVXML_EI_CTOR_COL(CElementInfoChoiceAbsClsCol, CElementInfoChoiceCol)
BVXML_EI_PSEUDO_DEF(CElementInfoChoiceAbsClsCol)
BVXML_EI_CTOR_NAME(CElementInfoChoicePrimCol, CElementInfoChoiceCol)
BVXML_EI_CTOR_NAME(CElementInfoChoiceEnumCol, CElementInfoChoiceCol)
BVXML_EI_CTOR_NAME(CElementInfoChoiceUntpdCol, CElementInfoChoiceCol)

BVXML_EI_READ_DEF(CElementInfoChoiceUntpdCol) {
    // This name stands for any element, so there is no name to hold the collection to and the
    // general reader serves.
    if (m_strElementName == BV_T("AnyElement"))
        return CElementInfoChoiceCol::ElementFromXml(context, object, parent, cursor, parentNamespace, parentType);
    CSmartPtr<CXmlCollectionBase> collection = FetchCollection(object);
    CXmlElement* current = *cursor;
    // ReadElementsNamed may ask the current element for its namespace, so a null one must not get
    // that far.
    if (collection == nullptr || current == nullptr) return false;
    CXmlElement* next = ReadElementsNamed(collection, parent, current, context);
    if (next == current) return false;
    *cursor = next;
    CheckCount(context, collection);
    return true;
}

// --- classes ---

BVXML_EI_CTOR_CLSOPT(CElementInfoChoiceClsOpt, CElementInfoChoice)
// The only class descriptor that lets its child write an empty choice.
BVXML_EI_WRITE_DEF(CElementInfoChoiceClsOpt) { return ElementToXmlCls(context, object, writer, true); }
BVXML_EI_PSEUDO_DEF(CElementInfoChoiceClsOpt)
BVXML_EI_READ_DEF(CElementInfoChoiceClsOpt) {
    CXmlElement* current = *cursor;
    if (m_eElementType == Element) {
        if (!IsThisElement(context, current)) return false;
        CSmartPtr<CXmlObjectBase> held = m_pfnCreateClass(m_nClassTypeID, m_strElementName.c_str());
        if (held == nullptr) return false;
        // Stored before the read, so the object is reachable from its owner while its children are
        // read, and it remains in the property if the read throws.
        StoreObject(object, held);
        ReadObject(context, held, cursor, true);
        return true;
    }
    if (current == nullptr) return false;
    CSmartPtr<CXmlObjectBase> held = m_pfnCreateClass(m_nClassTypeID, m_strElementName.c_str());
    if (held == nullptr) return false;
    // As a pseudo element has no name to test, only the attempt to read shows whether this branch
    // applies. The object is stored first and taken out again below if it consumed nothing.
    StoreObject(object, held);
    CXmlElement* next = FromXml_Int(held, parent, current, context, false);
    if (next != current) {
        *cursor = next;
        return true;
    }
    // Clears the property so that a branch not taken does not look set when the object is written.
    // A value held before the attempt is gone as well.
    StoreObject(object, nullptr);
    return false;
}

BVXML_EI_CTOR_ABS(CElementInfoChoiceAbsClsOpt, CElementInfoChoice)
BVXML_EI_WRITE_DEF(CElementInfoChoiceAbsClsOpt) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_PSEUDO_DEF(CElementInfoChoiceAbsClsOpt)
BVXML_EI_READ_DEF(CElementInfoChoiceAbsClsOpt) {
    // A mismatch leaves before the property is touched; only a matching element can replace or
    // clear its value.
    if (!IsThisElement(context, *cursor)) return false;
    CSmartPtr<CXmlObjectBase> held = m_pfnClassFactory(*cursor);
    StoreObject(object, held);  // a null result clears the property
    if (held == nullptr) return false;
    ReadObject(context, held, cursor, false);
    return true;
}

// --- primitive values and enumerations ---

BVXML_EI_CTOR_PRIM(CElementInfoChoicePrimOpt, CElementInfoChoice)
BVXML_EI_WRITE_DEF(CElementInfoChoicePrimOpt) { return ElementToXmlPrimOpt(context, object, writer); }
// On a mismatch both the property and the cursor stay as they were, so the choice reader can ask
// the next descriptor about the same element.
BVXML_EI_READ_DEF(CElementInfoChoicePrimOpt) {
    if (!IsThisElement(context, *cursor)) return false;
    ReadPrimitive(object, cursor);
    return true;
}

BVXML_EI_CTOR_ENUM(CElementInfoChoiceEnumOpt, CElementInfoChoice)
BVXML_EI_WRITE_DEF(CElementInfoChoiceEnumOpt) { return ElementToXmlEnumOpt(context, object, writer, m_pfnEnumToString); }
BVXML_EI_READ_DEF(CElementInfoChoiceEnumOpt) {
    if (!IsThisElement(context, *cursor)) return false;
    ReadEnum(object, cursor, m_pfnEnumFromString);
    return true;
}

// --- untyped content ---

BVXML_EI_CTOR_UNTPD(CElementInfoChoiceUntpdOpt, CElementInfoChoice)
BVXML_EI_WRITE_DEF(CElementInfoChoiceUntpdOpt) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_READ_DEF(CElementInfoChoiceUntpdOpt) {
    CXmlElement* current = *cursor;
    if (current != nullptr && IsThisUntypedElement(current)) {
        // Held locally until something has been consumed, so no half-tried element reaches the
        // property.
        CSmartPtr<CXmlObjectBase> held = NewUntyped(m_strNamespaceRestriction, m_strTargetNamespace, parentNamespace);
        CXmlElement* next = FromXml_Int(held, parent, current, context, false);
        if (next != current) {
            StoreObject(object, held);
            *cursor = next;
            return true;
        }
    }
    // Reached when the cursor is null, the name differs or nothing was consumed. In all three
    // cases the property is cleared, whereas the primitive and enumeration kinds leave theirs
    // alone on a mismatch.
    StoreObject(object, nullptr);
    return false;
}

}  // namespace BvXmlLib5Data
