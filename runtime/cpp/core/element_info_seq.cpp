// The sequence descriptors. False from a reader makes the sequence reader skip an element
// (when unknown elements are ignored) or give up the sequence.
#include "runtime/cpp/core/element_info_defs.h"

namespace BvXmlLib5Data {

using namespace BvXmlLib5;

// Reads and writes the members of an XML sequence, with one descriptor class for each mix of
// content kind and occurrence. Writers hand over to shared helpers, while readers look at the
// element under the cursor, fill or create the property's value and move the cursor past what was
// consumed. An optional reader that finds nothing returns true with the cursor unmoved, so the
// next descriptor sees the same element. A mandatory one throws or returns false, mostly depending
// on whether the parent is a real element.
CElementInfoSeq::CElementInfoSeq(BVXML_EI_NAME_ARGS) : CElementInfo(BVXML_EI_BASE_NAME) {}
CElementInfoSeq::CElementInfoSeq(BVXML_EI_PRIM_ARGS)
    : CElementInfo(BVXML_EI_BASE_NAME, itemType, formatOverride, whitespaceRule, restrictions) {}
// Validation is not a sequence descriptor's job at this level, so a call that lands here throws
// instead of returning a result.
BVXML_EI_VALIDATE_DEF(CElementInfoSeq) { throw CBvException(BV_T("Not implemented, should never be called")); }

BVXML_EI_CTOR_NAME(CElementInfoSeqNonCol, CElementInfoSeq)

// --- collections ---

BVXML_EI_CTOR_NAME(CElementInfoSeqCol, CElementInfoSeq)
BVXML_EI_WRITE_DEF(CElementInfoSeqCol) { return ElementToXmlCol(context, object, writer); }
// Reading is left to the collection object itself, which takes as many children as it accepts and
// returns the first one it did not take.
BVXML_EI_READ_DEF(CElementInfoSeqCol) {
    CSmartPtr<CXmlCollectionBase> collection = FetchCollection(object);
    // With no collection to fill there is nothing to count either, so this reports success and
    // leaves the cursor where it is.
    if (collection == nullptr) return true;
    *cursor = FromXml_Int(collection->GetBase(), parent, *cursor, context, false);
    // Also at the end of the children, so that a minimum above zero fails here.
    CheckCount(context, collection);
    return true;
}

// The class collections keep an element type because their pseudo-attribute method passes it on;
// the primitive, enumeration and untyped collections below take only the name arguments.
BVXML_EI_CTOR_COL(CElementInfoSeqClsCol, CElementInfoSeqCol)
BVXML_EI_PSEUDO_DEF(CElementInfoSeqClsCol)
BVXML_EI_CTOR_COL(CElementInfoSeqAbsClsCol, CElementInfoSeqCol)
BVXML_EI_PSEUDO_DEF(CElementInfoSeqAbsClsCol)
BVXML_EI_CTOR_NAME(CElementInfoSeqPrimCol, CElementInfoSeqCol)
BVXML_EI_CTOR_NAME(CElementInfoSeqEnumCol, CElementInfoSeqCol)
BVXML_EI_CTOR_NAME(CElementInfoSeqUntpdCol, CElementInfoSeqCol)

BVXML_EI_READ_DEF(CElementInfoSeqUntpdCol) {
    // This one name selects the general collection reader; under any other name the elements are
    // gathered by ReadElementsNamed.
    if (m_strElementName == BV_T("AnyElement"))
        return CElementInfoSeqCol::ElementFromXml(context, object, parent, cursor, parentNamespace, parentType);
    CSmartPtr<CXmlCollectionBase> collection = FetchCollection(object);
    if (collection == nullptr) return true;
    if (*cursor != nullptr) *cursor = ReadElementsNamed(collection, parent, *cursor, context);
    // Runs with a null cursor too, so a collection that received nothing is still checked for its
    // count.
    CheckCount(context, collection);
    return true;
}

// --- classes ---

BVXML_EI_CTOR_CLSMND(CElementInfoSeqClsMnd, CElementInfoSeq)
BVXML_EI_WRITE_DEF(CElementInfoSeqClsMnd) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_PSEUDO_DEF(CElementInfoSeqClsMnd)
BVXML_EI_READ_DEF(CElementInfoSeqClsMnd) {
    const bool elementMode = ParentIsElement(parentType);
    if (m_eElementType == Element) {
        // Only Found goes on to read. Missing counts as handled and NotFound as a failure, and
        // neither moves on to create an object.
        switch (SeekMandatory(context, cursor, parentType, false)) {
        case Seek::Missing: return true;
        case Seek::NotFound: return false;
        case Seek::Found: break;
        }
        ReadObject(context, FetchOrCreate(object, m_pfnCreateClass, m_nClassTypeID), cursor, false);
        return true;
    }
    // A pseudo element reads its content from the parent's children at the cursor.
    CXmlElement* current = *cursor;
    // Content with mandatory elements has to consume at least one child. Reaching the end of the
    // children, or getting back the same element, is therefore a failure: an exception under a
    // real element, false under any other parent so that the caller can decide.
    if (m_bDoesClassContainMandatoryElements) {
        if (current == nullptr) {
            if (elementMode) ThrowRequired();
            return false;
        }
        CSmartPtr<CXmlObjectBase> held = FetchOrCreate(object, m_pfnCreateClass, m_nClassTypeID);
        CXmlElement* next = FromXml_Int(held, parent, current, context, false);
        // An unchanged cursor is the sign that nothing matched. With the cursor on B and a class
        // that starts with A, FromXml_Int hands back B and the required content is absent.
        if (next == current) {
            if (elementMode) ThrowRequired();
            return false;
        }
        *cursor = next;
        return true;
    }
    // Unlike the branch above, this runs at the end of the children as well: the object is fetched
    // or created and its reader gets a null cursor.
    CSmartPtr<CXmlObjectBase> held = FetchOrCreate(object, m_pfnCreateClass, m_nClassTypeID);
    CXmlElement* next = FromXml_Int(held, parent, current, context, false);
    // Content that may be empty normally succeeds without consuming anything. The exception is an
    // element left standing while unknown elements are ignored: false lets the sequence reader
    // skip it, and this descriptor can then be tried on the one after.
    if (current != nullptr && next == current && context.GetIgnoreUnknownElements() && elementMode) return false;
    *cursor = next;
    return true;
}

BVXML_EI_CTOR_CLSOPT(CElementInfoSeqClsOpt, CElementInfoSeq)
BVXML_EI_WRITE_DEF(CElementInfoSeqClsOpt) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_PSEUDO_DEF(CElementInfoSeqClsOpt)
BVXML_EI_READ_DEF(CElementInfoSeqClsOpt) {
    if (m_eElementType == Element) {
        if (!IsThisElement(context, *cursor)) return true;
        // The object is stored only after ReadObject has returned, so an exception while reading
        // leaves the property as it was.
        CSmartPtr<CXmlObjectBase> held = m_pfnCreateClass(m_nClassTypeID, m_strElementName.c_str());
        if (held == nullptr) return true;
        ReadObject(context, held, cursor, false);
        StoreObject(object, held);
        return true;
    }
    CXmlElement* current = *cursor;
    // At the end of the children no object is created, so the optional property stays untouched.
    if (current == nullptr) return true;
    CSmartPtr<CXmlObjectBase> held = m_pfnCreateClass(m_nClassTypeID, m_strElementName.c_str());
    if (held == nullptr) return true;
    CXmlElement* next = FromXml_Int(held, parent, current, context, false);
    // An object that consumed nothing is dropped, which keeps an absent optional group distinct
    // from an empty one. If the cursor stands on B and the group starts with A, `next` is still B,
    // nothing is stored and B goes to the next descriptor.
    if (next != current) StoreObject(object, held);
    *cursor = next;
    return true;
}

BVXML_EI_CTOR_ABS(CElementInfoSeqAbsClsMnd, CElementInfoSeq)
BVXML_EI_WRITE_DEF(CElementInfoSeqAbsClsMnd) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_PSEUDO_DEF(CElementInfoSeqAbsClsMnd)
BVXML_EI_READ_DEF(CElementInfoSeqAbsClsMnd) {
    const bool elementMode = ParentIsElement(parentType);
    // Shared by both ways to fail, a name that does not match and a factory that knows no class
    // for the element, so both give the same message and the same result.
    auto fail = [&]() -> bool {
        if (elementMode)
            throw CBvValidationException(FormatString(BV_T("Failed to find a suitable substitution element for [%s]"),
                                                      m_strElementName.c_str()));
        return false;
    };
    if (!IsThisElement(context, *cursor)) return fail();
    // The factory sees the element itself, so the concrete class can differ from one document to
    // the next.
    CSmartPtr<CXmlObjectBase> held = m_pfnClassFactory(*cursor);
    if (held == nullptr) return fail();
    ReadObject(context, held, cursor, false);
    StoreObject(object, held);
    return true;
}

BVXML_EI_CTOR_ABS(CElementInfoSeqAbsClsOpt, CElementInfoSeq)
BVXML_EI_WRITE_DEF(CElementInfoSeqAbsClsOpt) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_PSEUDO_DEF(CElementInfoSeqAbsClsOpt)
BVXML_EI_READ_DEF(CElementInfoSeqAbsClsOpt) {
    if (!IsThisElement(context, *cursor)) return true;
    CSmartPtr<CXmlObjectBase> held = m_pfnClassFactory(*cursor);
    if (held == nullptr) return true;  // the element stays for the next descriptor
    ReadObject(context, held, cursor, false);
    StoreObject(object, held);
    return true;
}

// --- primitive values and enumerations ---

BVXML_EI_CTOR_PRIM(CElementInfoSeqPrimMnd, CElementInfoSeq)
BVXML_EI_WRITE_DEF(CElementInfoSeqPrimMnd) { return ElementToXmlPrim(context, object, writer); }
BVXML_EI_READ_DEF(CElementInfoSeqPrimMnd) {
    // The value is read only when the element was found; the other two outcomes leave the property
    // unchanged.
    switch (SeekMandatory(context, cursor, parentType, true)) {
    case Seek::Missing: return true;
    case Seek::NotFound: return false;
    case Seek::Found: break;
    }
    ReadPrimitive(object, cursor);
    return true;
}

BVXML_EI_CTOR_PRIM(CElementInfoSeqPrimOpt, CElementInfoSeq)
BVXML_EI_WRITE_DEF(CElementInfoSeqPrimOpt) { return ElementToXmlPrimOpt(context, object, writer); }
BVXML_EI_READ_DEF(CElementInfoSeqPrimOpt) {
    // Success is reported either way: an absent optional value is no error, and its element may
    // belong to the next descriptor.
    if (IsThisElement(context, *cursor)) ReadPrimitive(object, cursor);
    return true;
}

BVXML_EI_CTOR_ENUM(CElementInfoSeqEnumMnd, CElementInfoSeq)
BVXML_EI_WRITE_DEF(CElementInfoSeqEnumMnd) { return ElementToXmlEnum(context, object, writer, m_pfnEnumToString); }
BVXML_EI_READ_DEF(CElementInfoSeqEnumMnd) {
    switch (SeekMandatory(context, cursor, parentType, false)) {
    case Seek::Missing: return true;
    case Seek::NotFound: return false;
    case Seek::Found: break;
    }
    // The text is turned into a value by the function given to the constructor, the counterpart of
    // the one the writer uses.
    ReadEnum(object, cursor, m_pfnEnumFromString);
    return true;
}

BVXML_EI_CTOR_ENUM(CElementInfoSeqEnumOpt, CElementInfoSeq)
BVXML_EI_WRITE_DEF(CElementInfoSeqEnumOpt) { return ElementToXmlEnumOpt(context, object, writer, m_pfnEnumToString); }
BVXML_EI_READ_DEF(CElementInfoSeqEnumOpt) {
    if (IsThisElement(context, *cursor)) ReadEnum(object, cursor, m_pfnEnumFromString);
    return true;
}

// --- untyped content ---

BVXML_EI_CTOR_UNTPD(CElementInfoSeqUntpdMnd, CElementInfoSeq)
BVXML_EI_WRITE_DEF(CElementInfoSeqUntpdMnd) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_READ_DEF(CElementInfoSeqUntpdMnd) {
    CXmlElement* current = *cursor;
    if (current == nullptr) ThrowRequired();
    // Starting `next` at `current` lets one test below cover two cases: an element this descriptor
    // does not accept, and an accepted one from which nothing was consumed.
    CXmlElement* next = current;
    if (IsThisUntypedElement(current)) {
        CSmartPtr<CXmlObjectBase> held =
            FetchOrCreateUntyped(object, m_strNamespaceRestriction, m_strTargetNamespace, parentNamespace);
        next = FromXml_Int(held, parent, current, context, false);
    }
    if (next == current) {
        if (ParentIsElement(parentType))
            throw CBvValidationException(FormatString(BV_T("Failed to find the required element from namespace [%s]"),
                                                      m_strElementNamespace.c_str()));
        return false;
    }
    *cursor = next;
    return true;
}

BVXML_EI_CTOR_UNTPD(CElementInfoSeqUntpdOpt, CElementInfoSeq)
BVXML_EI_WRITE_DEF(CElementInfoSeqUntpdOpt) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_READ_DEF(CElementInfoSeqUntpdOpt) {
    CXmlElement* current = *cursor;
    if (current == nullptr || !IsThisUntypedElement(current)) return true;
    // A new object is made here, where the mandatory reader may reuse the held one, so that an
    // attempt that consumes nothing can be thrown away without touching the property.
    CSmartPtr<CXmlObjectBase> held = NewUntyped(m_strNamespaceRestriction, m_strTargetNamespace, parentNamespace);
    CXmlElement* next = FromXml_Int(held, parent, current, context, false);
    if (next != current) {
        StoreObject(object, held);
        *cursor = next;
    }
    return true;
}

}  // namespace BvXmlLib5Data
