// The all descriptors: the all reader asks, round after round, every descriptor that has not
// answered true yet, then calls Validate of each.
#include "runtime/cpp/core/element_info_defs.h"

namespace BvXmlLib5Data {

using namespace BvXmlLib5;

CElementInfoAll::CElementInfoAll(BVXML_EI_NAME_ARGS) : CElementInfo(BVXML_EI_BASE_NAME) {}
CElementInfoAll::CElementInfoAll(BVXML_EI_PRIM_ARGS)
    : CElementInfo(BVXML_EI_BASE_NAME, itemType, formatOverride, whitespaceRule, restrictions) {}

BVXML_EI_CTOR_NAME(CElementInfoAllNonCol, CElementInfoAll)

namespace {
// Validate of the All mandatory kinds.
bool MandatoryRead(bool itemRead, bool throwIfInvalid, const BvString& name) {
    // Once the element has been read, throwIfInvalid no longer matters; otherwise it chooses
    // between an exception and a plain false.
    if (itemRead) return true;
    if (throwIfInvalid)
        throw CBvValidationException(FormatString(BV_T("Failed to find the mandatory element [%s]"), name.c_str()));
    return false;
}
}  // namespace

// The body uses itemRead and throwIfInvalid, so BVXML_EI_VALIDATE_DEF has to declare its
// parameters under exactly these names.
#define BVXML_EI_VALIDATE_MANDATORY(C) \
    BVXML_EI_VALIDATE_DEF(C) { return MandatoryRead(itemRead, throwIfInvalid, m_strElementName); }
#define BVXML_EI_VALIDATE_OPTIONAL(C) \
    BVXML_EI_VALIDATE_DEF(C) { return true; }

// --- collections ---

BVXML_EI_CTOR_NAME(CElementInfoAllCol, CElementInfoAll)
BVXML_EI_WRITE_DEF(CElementInfoAllCol) { return ElementToXmlCol(context, object, writer); }
// Progress shows only in the moved cursor, not in the answer. For the siblings a, b, a, a
// collection of a that stops at b takes the first a, the descriptor of b takes b, and a later
// round returns here for the second a.
BVXML_EI_READ_DEF(CElementInfoAllCol) {
    CSmartPtr<CXmlCollectionBase> collection = FetchCollection(object);
    if (collection != nullptr) *cursor = FromXml_Int(collection->GetBase(), parent, *cursor, context, false);
    // Never done: asked again in every round, so it collects its elements wherever they stand.
    return false;
}
// Judges the collection by its count and leaves itemRead aside, because the reader above never
// answers true.
BVXML_EI_VALIDATE_DEF(CElementInfoAllCol) {
    if (context.GetIgnoreInvalidCollectionCounts()) return true;
    BvVariant value;
    ReadProperty(object, value);
    // A property that holds no collection passes; the count is tested only where there is
    // something to count.
    if (value.m_type != ItemType_XmlCollection) return true;
    CSmartPtr<CXmlCollectionBase> collection = value.GetXmlCollection();
    if (collection == nullptr) return true;
    try {
        collection->ValidateCount(context);
    } catch (const CBvException& e) {
        // What leaves here is a CBvException with the same message and inner chain, whatever
        // derived kind ValidateCount raised.
        if (throwIfInvalid) throw CBvException(e);
        return false;
    }
    return true;
}

BVXML_EI_CTOR_COL(CElementInfoAllClsCol, CElementInfoAllCol)
BVXML_EI_PSEUDO_DEF(CElementInfoAllClsCol)
BVXML_EI_CTOR_COL(CElementInfoAllAbsClsCol, CElementInfoAllCol)
BVXML_EI_PSEUDO_DEF(CElementInfoAllAbsClsCol)
BVXML_EI_CTOR_NAME(CElementInfoAllPrimCol, CElementInfoAllCol)
// Behaves as the other All collections.
BVXML_EI_CTOR_NAME(CElementInfoAllEnumCol, CElementInfoAllCol)
// Makes no name test: the collection takes what its restriction admits.
BVXML_EI_CTOR_NAME(CElementInfoAllUntpdCol, CElementInfoAllCol)

// --- classes ---

BVXML_EI_CTOR_CLSMND(CElementInfoAllClsMnd, CElementInfoAll)
BVXML_EI_WRITE_DEF(CElementInfoAllClsMnd) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_PSEUDO_DEF(CElementInfoAllClsMnd)
BVXML_EI_READ_DEF(CElementInfoAllClsMnd) {
    // An Element kind needs a matching element and reads that element's children. A pseudo element
    // has none of its own: its object reads from the parent's children at the cursor, and whether
    // the cursor moved decides the answer.
    if (m_eElementType == Element) {
        if (!IsThisElement(context, *cursor)) return false;
        // The smart pointer returned by FetchOrCreate is a temporary that lives until the end of
        // this statement, so it holds the object throughout the read.
        ReadObject(context, FetchOrCreate(object, m_pfnCreateClass, m_nClassTypeID), cursor, false);
        return true;
    }
    CXmlElement* current = *cursor;
    // The object is in the property before the read and stays there when nothing is consumed, so
    // the next round goes on with the same object.
    CSmartPtr<CXmlObjectBase> held = FetchOrCreate(object, m_pfnCreateClass, m_nClassTypeID);
    *cursor = FromXml_Int(held, parent, current, context, false);
    return *cursor != current;
}
// When nothing was read and throwIfInvalid is set, a pseudo element throws in every case, while an
// Element kind throws only if its class has mandatory elements.
BVXML_EI_VALIDATE_DEF(CElementInfoAllClsMnd) {
    if (itemRead) return true;
    if (!throwIfInvalid) return false;
    // A class with nothing mandatory in it may be missing altogether.
    if (m_eElementType == PseudoElement || m_bDoesClassContainMandatoryElements) ThrowMandatory();
    return true;
}

BVXML_EI_CTOR_CLSOPT(CElementInfoAllClsOpt, CElementInfoAll)
BVXML_EI_WRITE_DEF(CElementInfoAllClsOpt) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_PSEUDO_DEF(CElementInfoAllClsOpt)
BVXML_EI_VALIDATE_OPTIONAL(CElementInfoAllClsOpt)
BVXML_EI_READ_DEF(CElementInfoAllClsOpt) {
    CXmlElement* current = *cursor;
    if (m_eElementType == Element) {
        if (!IsThisElement(context, current)) return false;
        // The factory pointer is called without a null test, so this descriptor must be built with
        // one. FetchOrCreate, used by the mandatory kind, does accept null.
        CSmartPtr<CXmlObjectBase> held = m_pfnCreateClass(m_nClassTypeID, m_strElementName.c_str());
        if (held == nullptr) return false;
        ReadObject(context, held, cursor, false);
        // Stored only after the read has succeeded: if the read throws, the property keeps what it
        // held before.
        StoreObject(object, held);
        return true;
    }
    // Without an element there is nothing to try, so no object is created for an exhausted cursor.
    if (current == nullptr) return false;
    CSmartPtr<CXmlObjectBase> held = m_pfnCreateClass(m_nClassTypeID, m_strElementName.c_str());
    if (held == nullptr) return false;
    CXmlElement* next = FromXml_Int(held, parent, current, context, false);
    // Nothing was consumed: the trial object is dropped, and both the property and the cursor stay
    // as they were, so a later round can try again.
    if (next == current) return false;
    StoreObject(object, held);
    *cursor = next;
    return true;
}

// The abstract kinds read a matching element as their sequence counterparts do.
CElementInfoAllAbsClsMnd::CElementInfoAllAbsClsMnd(BVXML_EI_NAME_ARGS, XmlElementType elementType,
                                                   ClassFactoryFn classFactory, std::int32_t unused)
    : CElementInfoAll(BVXML_EI_BASE_NAME),
      m_eElementType(elementType),
      m_pfnClassFactory(classFactory),
      m_nUnused(unused) {}
BVXML_EI_WRITE_DEF(CElementInfoAllAbsClsMnd) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_PSEUDO_DEF(CElementInfoAllAbsClsMnd)
BVXML_EI_VALIDATE_MANDATORY(CElementInfoAllAbsClsMnd)
BVXML_EI_READ_DEF(CElementInfoAllAbsClsMnd) {
    if (!IsThisElement(context, *cursor)) return false;
    // The factory is given the element itself, so it can pick the concrete class from what the
    // document says; the descriptor knows only the element name.
    CSmartPtr<CXmlObjectBase> held = m_pfnClassFactory(*cursor);
    if (held == nullptr)
        throw CBvValidationException(FormatString(BV_T("Failed to find a suitable substitution element for [%s]"),
                                                  m_strElementName.c_str()));
    ReadObject(context, held, cursor, false);
    StoreObject(object, held);
    return true;
}

// Differs from the mandatory kind when the factory finds no class: this one answers false with the
// cursor still on the element, where the mandatory one throws.
BVXML_EI_CTOR_ABS(CElementInfoAllAbsClsOpt, CElementInfoAll)
BVXML_EI_WRITE_DEF(CElementInfoAllAbsClsOpt) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_PSEUDO_DEF(CElementInfoAllAbsClsOpt)
BVXML_EI_VALIDATE_OPTIONAL(CElementInfoAllAbsClsOpt)
BVXML_EI_READ_DEF(CElementInfoAllAbsClsOpt) {
    if (!IsThisElement(context, *cursor)) return false;
    CSmartPtr<CXmlObjectBase> held = m_pfnClassFactory(*cursor);
    if (held == nullptr) return false;
    ReadObject(context, held, cursor, false);
    StoreObject(object, held);
    return true;
}

// --- primitive values and enumerations ---

#define BVXML_EI_ALL_PRIM(C, WriteHelper, Validation)                                         \
    BVXML_EI_CTOR_PRIM(C, CElementInfoAll)                                                   \
    BVXML_EI_WRITE_DEF(C) { return WriteHelper(context, object, writer); }                   \
    BVXML_EI_READ_DEF(C) {                                                                   \
        if (!IsThisElement(context, *cursor)) return false;                                  \
        ReadPrimitive(object, cursor);                                                       \
        return true;                                                                         \
    }                                                                                        \
    Validation(C)
// Both kinds read alike; the Validation argument makes the difference. If the element never
// appears, the mandatory kind fails in Validate, while the optional kind passes.
BVXML_EI_ALL_PRIM(CElementInfoAllPrimMnd, ElementToXmlPrim, BVXML_EI_VALIDATE_MANDATORY)
BVXML_EI_ALL_PRIM(CElementInfoAllPrimOpt, ElementToXmlPrimOpt, BVXML_EI_VALIDATE_OPTIONAL)

#define BVXML_EI_ALL_ENUM(C, WriteHelper, Validation)                                         \
    BVXML_EI_CTOR_ENUM(C, CElementInfoAll)                                                   \
    BVXML_EI_WRITE_DEF(C) { return WriteHelper(context, object, writer, m_pfnEnumToString); } \
    BVXML_EI_READ_DEF(C) {                                                                   \
        if (!IsThisElement(context, *cursor)) return false;                                  \
        ReadEnum(object, cursor, m_pfnEnumFromString);                                       \
        return true;                                                                         \
    }                                                                                        \
    Validation(C)
BVXML_EI_ALL_ENUM(CElementInfoAllEnumMnd, ElementToXmlEnum, BVXML_EI_VALIDATE_MANDATORY)
BVXML_EI_ALL_ENUM(CElementInfoAllEnumOpt, ElementToXmlEnumOpt, BVXML_EI_VALIDATE_OPTIONAL)

// --- untyped content ---

BVXML_EI_CTOR_UNTPD(CElementInfoAllUntpdMnd, CElementInfoAll)
BVXML_EI_WRITE_DEF(CElementInfoAllUntpdMnd) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_VALIDATE_MANDATORY(CElementInfoAllUntpdMnd)
BVXML_EI_READ_DEF(CElementInfoAllUntpdMnd) {
    CXmlElement* current = *cursor;
    // The null test has to come first, because IsThisUntypedElement reads the element's name.
    if (current == nullptr || !IsThisUntypedElement(current)) return false;
    // Stored before the read and reused in later rounds, so a round that consumes nothing still
    // leaves the untyped element in the property.
    CSmartPtr<CXmlObjectBase> held =
        FetchOrCreateUntyped(object, m_strNamespaceRestriction, m_strTargetNamespace, parentNamespace);
    CXmlElement* next = FromXml_Int(held, parent, current, context, false);
    if (next == current) return false;
    *cursor = next;
    return true;
}

BVXML_EI_CTOR_UNTPD(CElementInfoAllUntpdOpt, CElementInfoAll)
BVXML_EI_WRITE_DEF(CElementInfoAllUntpdOpt) { return ElementToXmlCls(context, object, writer, false); }
BVXML_EI_VALIDATE_OPTIONAL(CElementInfoAllUntpdOpt)
BVXML_EI_READ_DEF(CElementInfoAllUntpdOpt) {
    CXmlElement* current = *cursor;
    if (current == nullptr || !IsThisUntypedElement(current)) return false;
    // Kept out of the property until something has been consumed, so a failed attempt leaves the
    // earlier value in place, unlike the mandatory kind above.
    CSmartPtr<CXmlObjectBase> held = NewUntyped(m_strNamespaceRestriction, m_strTargetNamespace, parentNamespace);
    CXmlElement* next = FromXml_Int(held, parent, current, context, false);
    if (next == current) return false;
    StoreObject(object, held);
    *cursor = next;
    return true;
}

}  // namespace BvXmlLib5Data
