/*
 * Reads, writes and validates class-typed child elements for one property of a generated object,
 * with one descriptor class covering sixteen combinations of group, abstractness and cardinality.
 * ElementFromXml picks a reading path from the kind, and each path finds or creates the child
 * object, lets it read itself through FromXmlInt and moves the caller's cursor. The shared cursor
 * is the contract between descriptors: it advances past consumed elements and otherwise stays, so
 * the next descriptor can try the same element. A child is either an element of its own, found by
 * name, or a pseudo-element that reads directly from the holder's children. Descriptors are made
 * by name from the table at the end.
 */
#include "runtime/com/engine/element_info_cls.h"

#include "platform/com/class_registry.h"
#include "runtime/com/engine/element_info_helpers.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_object_base.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

using bv::com::Variant;
using bv::xml::Node;
namespace H = ElementInfoHelpers;
using H::ContextOf;

namespace {

constexpr const char* kSource = "BvXmlComLib5";

XmlObjectBaseHelperCls& Helper() { return *Global::Current().XmlObjectBaseHelper(); }

Node NextSibling(const Node& n) { return Helper().MoveNextSiblingElement(n); }

// The object a mandatory property holds for the element being read; Nothing there is 91,
// reported under that element.
H::ObjectPtr HeldChild(const H::ObjectPtr& obj, const std::string& property, const Node& element) {
    // Any ComError from the property lookup is rethrown with the element name added, so a failure
    // deep in a document can be traced to the element being read.
    try {
        return H::ObjectProperty(obj, property);
    } catch (const bv::com::ComError& e) {
        throw e.WithContext("Failed to process the element [" + element.nodeName() + "]");
    }
}

// The child reads the content of the current element; the cursor moves past that element.
void ReadInto(const H::ObjectPtr& child, Node& cursor, const ElementInfo::ContextPtr& context, bool optionalChoice) {
    if (!child) bv::com::ThrowVbError(91, kSource);
    // The element is copied because cursor is the caller's variable. The next position is taken
    // from this copy, so it doesn't depend on how far the child got inside the element, and when
    // the child raises the cursor still stands on the failed element.
    const Node element = cursor;
    // An element without child elements is still handed to the child, which then decides whether
    // empty content is acceptable.
    General::AsXmlObjectBase(child.get())
        ->FromXmlInt(element, Helper().FindFirstSliblingElement(element.firstChild()), context, optionalChoice);
    cursor = NextSibling(element);
}

// A pseudo-element child reads its group from the holder's elements; it answers the first
// element it did not take (the current one when it took nothing).
Node ReadInPlace(const H::ObjectPtr& child, const Node& parent, const Node& cursor,
                 const ElementInfo::ContextPtr& context) {
    if (!child) bv::com::ThrowVbError(91, kSource);
    return General::AsXmlObjectBase(child.get())->FromXmlInt(parent, cursor, context, false);
}

}  // namespace

bool ElementInfoCls::ElementFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                    const Node& oXmlElmParent, Node& oXmlElmChild, const std::string&,
                                    XmlElementType eParentClassElementType) {
    // The order of these tests matters. Collections go first, so abstract collections also take
    // the collection path, and abstract goes before Optional, so an abstract optional member never
    // reaches ReadOptional, which creates a fixed class.
    if (kind_.cardinality == ClsCardinality::Collection)
        return H::CollectionFromXml(kind_.group, oContext, oGenClass, args_.propertyName, oXmlElmParent,
                                    oXmlElmChild);
    if (kind_.abstract) return ReadAbstract(oContext, oGenClass, oXmlElmChild, eParentClassElementType);
    if (kind_.cardinality == ClsCardinality::Optional)
        return ReadOptional(oContext, oGenClass, oXmlElmParent, oXmlElmChild);
    if (kind_.group == XmlGroupType::All) return ReadAllMandatory(oContext, oGenClass, oXmlElmParent, oXmlElmChild);
    // Only Sequence Mandatory is left here, because the kind table has no mandatory Choice entry.
    return ReadSeqMandatory(oContext, oGenClass, oXmlElmParent, oXmlElmChild, eParentClassElementType);
}

// Whether a miss raises depends on the holder. In an element of its own the member must be there,
// so a miss is an error; in a pseudo-element holder the whole group may be absent, so the answer
// is false and the caller decides.
bool ElementInfoCls::ReadSeqMandatory(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                      const Node& oXmlElmParent, Node& oXmlElmChild,
                                      XmlElementType eParentClassElementType) {
    const XmlSerializationContext& context = ContextOf(oContext);
    const bool holderIsElement = eParentClassElementType == XmlElementType::Element;
    auto matches = [&] {
        return H::DoesElementNameMatch(context, oXmlElmChild, args_.elementName, args_.elementNamespace);
    };
    if (!ChildIsPseudo()) {
        if (!holderIsElement && !matches()) return false;
        while (!matches()) {
            // This test comes before the skipping one, so when both options are on, the first
            // mismatch ends the search with true and no element is skipped.
            if (context.IgnoreMissingMandatoryElements()) return true;
            if (!oXmlElmChild || !context.IgnoreUnknownElements())
                Raise(128, kSource, "Failed to find a required element [" + args_.elementName + "]");
            oXmlElmChild = NextSibling(oXmlElmChild);  // skipped elements are lost
        }
        // The child isn't created here: a mandatory property must already hold its object, and
        // that object is filled in place.
        ReadInto(HeldChild(oGenClass, args_.propertyName, oXmlElmChild), oXmlElmChild, oContext, false);
        return true;
    }
    // The class needs at least one element, so a group that takes nothing counts as missing: 129
    // when no element is left, 130 when the current element isn't one of the group's.
    if (args_.classContainsMandatoryElements) {
        if (!oXmlElmChild) {
            if (!holderIsElement) return false;
            Raise(129, kSource, "Failed to find a required element [" + args_.elementName + "]");
        }
        const Node next = ReadInPlace(H::ObjectProperty(oGenClass, args_.propertyName), oXmlElmParent, oXmlElmChild,
                                      oContext);
        if (next == oXmlElmChild) {
            if (!holderIsElement) return false;
            Raise(130, kSource, "Failed to find the required element [" + args_.elementName + "]");
        }
        oXmlElmChild = next;
        return true;
    }
    // Only optional content: satisfied whatever it finds, unless the Sequence reader should
    // skip an unknown element and offer it again.
    const Node next =
        ReadInPlace(H::ObjectProperty(oGenClass, args_.propertyName), oXmlElmParent, oXmlElmChild, oContext);
    // Returning false without moving the cursor reports that the current element wasn't taken.
    // With no element left, or with a pseudo-element holder, the same empty read counts as
    // satisfied.
    if (oXmlElmChild && next == oXmlElmChild && context.IgnoreUnknownElements() && holderIsElement) return false;
    oXmlElmChild = next;
    return true;
}

// In an All group the order is free, so a mismatch isn't an error here but a plain false. A
// mandatory member that never turns up is reported later by Validate.
bool ElementInfoCls::ReadAllMandatory(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                      const Node& oXmlElmParent, Node& oXmlElmChild) {
    if (!ChildIsPseudo()) {
        if (!H::DoesElementNameMatch(ContextOf(oContext), oXmlElmChild, args_.elementName, args_.elementNamespace))
            return false;
        ReadInto(HeldChild(oGenClass, args_.propertyName, oXmlElmChild), oXmlElmChild, oContext, false);
        return true;
    }
    const Node next =
        ReadInPlace(H::ObjectProperty(oGenClass, args_.propertyName), oXmlElmParent, oXmlElmChild, oContext);
    // Compared before the cursor is overwritten; after the next line the two would be equal and
    // nothing would ever count as consumed.
    const bool consumed = !(next == oXmlElmChild);
    oXmlElmChild = next;
    return consumed;
}

bool ElementInfoCls::ReadOptional(const ContextPtr& oContext, const ObjectPtr& oGenClass, const Node& oXmlElmParent,
                                  Node& oXmlElmChild) {
    // An absent optional member satisfies a Sequence, which can go on to its next descriptor. In a
    // Choice or All group true would claim that this branch took the element, so absence answers
    // false.
    const bool absentIsTrue = kind_.group == XmlGroupType::Sequence;
    if (!ChildIsPseudo()) {
        if (!H::DoesElementNameMatch(ContextOf(oContext), oXmlElmChild, args_.elementName, args_.elementNamespace))
            return absentIsTrue;
        // Each read creates a fresh object that replaces whatever the property held, unlike the
        // mandatory paths, which fill the existing one.
        const ObjectPtr child =
            H::CreateNamedClassByFactory(args_.elementName, args_.classTypeId, H::ClassFactoryOf(oGenClass));
        // Assigned before it is read: a failed read leaves the partly read object in place.
        H::AssignByName(oGenClass, args_.propertyName, Variant(child));
        ReadInto(child, oXmlElmChild, oContext, kind_.group == XmlGroupType::Choice);
        return true;
    }
    // With no element left there is nothing to read, so no object is created. Otherwise the group
    // reads into a new object that reaches the property only if it consumed something, and an
    // untouched group leaves the property as it was.
    if (!oXmlElmChild) return absentIsTrue;
    const ObjectPtr child =
        H::CreateNamedClassByFactory(args_.elementName, args_.classTypeId, H::ClassFactoryOf(oGenClass));
    const Node next = ReadInPlace(child, oXmlElmParent, oXmlElmChild, oContext);
    if (next == oXmlElmChild) return absentIsTrue;  // the new object is dropped
    H::AssignByName(oGenClass, args_.propertyName, Variant(child));
    oXmlElmChild = next;
    return true;
}

bool ElementInfoCls::ReadAbstract(const ContextPtr& oContext, const ObjectPtr& oGenClass, Node& oXmlElmChild,
                                  XmlElementType eParentClassElementType) {
    // For a name mismatch, SeqAbsClsMnd in an element holder raises 143 and in a pseudo-element
    // holder answers false, SeqAbsClsOpt answers true, and the Choice and All kinds answer false.
    const bool seqMandatory = kind_.group == XmlGroupType::Sequence && kind_.cardinality == ClsCardinality::Mandatory;
    const bool raises = seqMandatory && eParentClassElementType == XmlElementType::Element;
    if (!H::DoesElementNameMatch(ContextOf(oContext), oXmlElmChild, args_.elementName, args_.elementNamespace)) {
        if (raises) Raise(143, kSource, "Failed to find a suitable substitution element for [" + args_.elementName + "]");
        return kind_.group == XmlGroupType::Sequence && kind_.cardinality == ClsCardinality::Optional;
    }
    // The concrete class depends on the element itself, so the creator runs only after the name
    // has matched, and it may answer Nothing.
    const ObjectPtr child =
        H::CallCreatorMethod(args_.createClassMethodName, oXmlElmChild, H::ClassFactoryOf(oGenClass));
    if (kind_.group == XmlGroupType::Choice) {
        // Assigned at once, Nothing included: a creator that knows no class clears the choice.
        H::AssignByName(oGenClass, args_.propertyName, Variant(child));
        if (!child) return false;
        ReadInto(child, oXmlElmChild, oContext, false);
        return true;
    }
    // The name matched but no class was found for the element. Mandatory kinds raise 144, except
    // in a Sequence held by a pseudo-element, which answers false; SeqAbsClsOpt answers true with
    // the cursor still on that element.
    if (!child) {
        if (raises || (kind_.group == XmlGroupType::All && kind_.cardinality == ClsCardinality::Mandatory))
            Raise(144, kSource, "Failed to find an suitable substitution element for [" + args_.elementName + "]");
        return kind_.group == XmlGroupType::Sequence && kind_.cardinality == ClsCardinality::Optional;
    }
    // Assigned only once it was read.
    ReadInto(child, oXmlElmChild, oContext, false);
    H::AssignByName(oGenClass, args_.propertyName, Variant(child));
    return true;
}

bool ElementInfoCls::ElementToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) {
    if (kind_.cardinality == ClsCardinality::Collection)
        return H::ClassCollectionToXml(oContext, oGenClass, oXmlOut, args_.propertyName, args_.elementName,
                                       args_.elementNamespace);
    // Matches the flag ReadOptional passes when reading: set for a concrete Choice member, clear
    // for an abstract one.
    const bool optionalChoice = kind_.group == XmlGroupType::Choice && !kind_.abstract;
    return H::ClassElementToXml(oContext, oGenClass, oXmlOut, args_.propertyName, args_.elementName,
                                args_.elementNamespace, optionalChoice);
}

bool ElementInfoCls::Validate(const ContextPtr& oContext, const ObjectPtr& oGenClass, bool bItemRead,
                              bool bThrowIfInvalid) {
    // Only All groups need this later check; Sequence and Choice descriptors answer true at once.
    if (kind_.group != XmlGroupType::All) return true;
    switch (kind_.cardinality) {
    case ClsCardinality::Optional: return true;
    case ClsCardinality::Collection:
        return H::ValidateCollectionCount(oContext, oGenClass, args_.propertyName, bThrowIfInvalid);
    case ClsCardinality::Mandatory: break;
    }
    // Without bThrowIfInvalid the answer is simply whether the member was read; the distinctions
    // below apply only when raising is allowed.
    if (bItemRead || !bThrowIfInvalid) return bItemRead;
    const std::string text = "Failed to find the mandatory element [" + args_.elementName + "]";
    if (kind_.abstract) Raise(152, kSource, text);
    // A class whose group may be empty may also be missing.
    if (ChildIsPseudo() || args_.classContainsMandatoryElements) Raise(153, kSource, text);
    return true;
}

void ElementInfoCls::PseudoChildAttributeToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                               const WriterPtr& oXmlOut) {
    // A child with an element of its own isn't handled here; only a pseudo-element has no start
    // tag, so its attributes must go on the holder's.
    if (!ChildIsPseudo()) return;
    ObjectPtr child;
    if (kind_.cardinality == ClsCardinality::Collection) {
        child = H::ObjectProperty(oGenClass, args_.propertyName);
    } else {
        // The property is read as a plain value here because it may hold nothing, in which case
        // there are no attributes to add.
        const Variant held = H::GetByName(oGenClass, args_.propertyName);
        if (!held.IsObject() || !held.objVal()) return;
        child = bv::com::ptr_cast<bv::com::Dispatch>(held.objVal());
    }
    General::AsXmlObjectBase(child.get())->AttributesToXmlInt(oXmlOut, oContext);
}

// Class-typed content has no simple value to check, so any call raises 110, naming the concrete
// descriptor.
void ElementInfoCls::CheckRestriction(const Variant&) {
    Raise(110, className_ + ".CheckRestriction", "Program Logic Error, Sub should never be called");
}

const bv::com::DispatchTable<ElementInfoCls>& ElementInfoCls::Table() {
    using C = ElementInfoCls;
    // Built once on the first call and shared by all kinds, which differ only in their stored kind
    // and name.
    static const bv::com::DispatchTable<C> t =
        bv::com::DispatchTable<C>("ElementInfoCls").Inherit(ElementInfo::Table()).Get("PropertyName", &C::PropertyName);
    return t;
}

namespace {

using G = XmlGroupType;
using Card = ClsCardinality;

struct KindName {
    const char* name;
    ClsElementKind kind;
};
// This table drives both registration and creation, so a new kind needs just one row here. The
// name must match exactly what MakeCls is asked for.
constexpr KindName kKinds[] = {
    {"ElementInfoSeqClsMnd", {G::Sequence, false, Card::Mandatory}},
    {"ElementInfoSeqClsOpt", {G::Sequence, false, Card::Optional}},
    {"ElementInfoSeqClsCol", {G::Sequence, false, Card::Collection}},
    {"ElementInfoSeqAbsClsMnd", {G::Sequence, true, Card::Mandatory}},
    {"ElementInfoSeqAbsClsOpt", {G::Sequence, true, Card::Optional}},
    {"ElementInfoSeqAbsClsCol", {G::Sequence, true, Card::Collection}},
    {"ElementInfoChoiceClsOpt", {G::Choice, false, Card::Optional}},
    {"ElementInfoChoiceClsCol", {G::Choice, false, Card::Collection}},
    {"ElementInfoChoiceAbsClsOpt", {G::Choice, true, Card::Optional}},
    {"ElementInfoChoiceAbsClsCol", {G::Choice, true, Card::Collection}},
    {"ElementInfoAllClsMnd", {G::All, false, Card::Mandatory}},
    {"ElementInfoAllClsOpt", {G::All, false, Card::Optional}},
    {"ElementInfoAllClsCol", {G::All, false, Card::Collection}},
    {"ElementInfoAllAbsClsMnd", {G::All, true, Card::Mandatory}},
    {"ElementInfoAllAbsClsOpt", {G::All, true, Card::Optional}},
    {"ElementInfoAllAbsClsCol", {G::All, true, Card::Collection}},
};

// One maker serves every name and finds the kind by exact comparison; an unlisted name gives
// nullptr.
bv::com::Ptr<bv::com::Dispatch> MakeCls(std::string_view className, const ElementDescriptorArgs& a) {
    for (const KindName& k : kKinds)
        if (className == k.name) return bv::com::MakePtr<ElementInfoCls>(k.kind, k.name, a);
    return nullptr;
}

void RegisterClsDescriptors() {
    for (const KindName& k : kKinds) RegisterElementDescriptorMaker(k.name, &MakeCls);
}
// Constructed during static initialization, which hands over the registration function without any
// explicit call from this code.
const bv::com::LibraryRegistrar registrar(&RegisterClsDescriptors);

}  // namespace

}  // namespace BvXmlComLib5
