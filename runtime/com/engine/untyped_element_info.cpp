/*
 * Connects wildcard XML content to the properties of a generated class object, with one descriptor
 * type for untyped elements and one for attributes. Element reading branches on the kind and moves
 * the caller's child node past whatever was taken, so an unchanged node means nothing matched. The
 * target is looked up by property name on the object passed to each call. Sequence and choice
 * kinds settle missing content while reading, whereas All kinds leave it to Validate, which has to
 * run afterwards. Makers are registered by class name during static initialisation.
 */
#include "runtime/com/engine/untyped_element_info.h"

#include "platform/com/class_registry.h"
#include "runtime/com/engine/element_info_helpers.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/untyped_tree.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

using bv::com::Variant;
using bv::xml::Node;
namespace H = ElementInfoHelpers;

namespace {

// As an element name this turns the name filter off: NameFits accepts any element, and
// ReadCollection reads an unnamed run.
constexpr const char* kAnyElement = "AnyElement";

// Fetches the object held in the named property and raises 13 if it has no XmlObjectBase face. The
// local pointer is released on return, so the reference is good only while the object still holds
// that property.
XmlObjectBase& TreeOf(const ElementInfo::ObjectPtr& obj, const std::string& property) {
    H::ObjectPtr held = H::ObjectProperty(obj, property);
    XmlObjectBase* face = General::AsXmlObjectBase(held.get());
    if (!face) Raise(13, "BvXmlComLib5", "Type mismatch");
    return *face;
}

// dynamic_cast yields null for a null pointer as well as for another type, so both end in error
// 13. The reference depends on the property still holding the collection, as in TreeOf.
ElementCol& CollectionOf(const ElementInfo::ObjectPtr& obj, const std::string& property) {
    H::ObjectPtr held = H::ObjectProperty(obj, property);
    auto* col = dynamic_cast<ElementCol*>(held.get());
    if (!col) Raise(13, "BvXmlComLib5", "Type mismatch");
    return *col;
}

bool IgnoresCounts(const ElementInfo::ContextPtr& context) {
    return H::ContextOf(context).IgnoreInvalidCollectionCounts();
}

}  // namespace

// Compares the base name only, so o:b fits "b". Whether the namespace is acceptable is left to the
// FromXmlInt call that follows.
bool UntypedElementInfo::NameFits(const Node& element) const {
    return args_.elementName == kAnyElement || element.baseName() == args_.elementName;
}

// oXmlElmChild is both input and output: on success it becomes the next sibling to read. Only the
// optional path needs the parent namespace, because it creates a new element, and only the
// mandatory path looks at the parent's type.
bool UntypedElementInfo::ElementFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                        const Node& oXmlElmParent, Node& oXmlElmChild,
                                        const std::string& sParentNamespace, XmlElementType eParentClassElementType) {
    switch (kind_) {
    case Kind::SeqMnd:
    case Kind::AllMnd:
        return ReadMandatory(oContext, oGenClass, oXmlElmParent, oXmlElmChild, eParentClassElementType);
    case Kind::SeqOpt:
    case Kind::ChoiceOpt:
    case Kind::AllOpt:
        return ReadOptional(oContext, oGenClass, oXmlElmParent, oXmlElmChild, sParentNamespace);
    default:
        return ReadCollection(oContext, oGenClass, oXmlElmParent, oXmlElmChild);
    }
}

bool UntypedElementInfo::ReadMandatory(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                       const Node& oXmlElmParent, Node& oXmlElmChild,
                                       XmlElementType eParentClassElementType) {
    const bool all = kind_ == Kind::AllMnd;
    if (!oXmlElmChild) {
        // Members of an All group come in any order, so running out of siblings proves nothing
        // here; Validate reports the missing element later.
        if (all) return false;
        Raise(150, "BvXmlComLib5", "Failed to find a required element [" + args_.elementName + "]");
    }
    XmlObjectBase& tree = TreeOf(oGenClass, args_.propertyName);
    // Starting from the current child makes a name that does not fit and a tree that refuses the
    // element look the same below: next has not moved.
    Node next = oXmlElmChild;
    if (NameFits(oXmlElmChild)) next = tree.FromXmlInt(oXmlElmParent, oXmlElmChild, oContext, false);
    if (next == oXmlElmChild) {
        // A pseudo-element parent gets false instead of error 151, so it can decide for itself
        // what a failed match means.
        if (all || eParentClassElementType == XmlElementType::PseudoElement) return false;
        Raise(151, "BvXmlComLib5",
              "Failed to find the required element from namespace [" + args_.elementNamespace + "]");
    }
    // next is empty when the element taken was the last sibling. That still differs from the child
    // passed in, so it counts as a match.
    oXmlElmChild = next;
    return true;
}

bool UntypedElementInfo::ReadOptional(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                      const Node& oXmlElmParent, Node& oXmlElmChild,
                                      const std::string& sParentNamespace) {
    // A missing optional element satisfies a sequence, so the answer is true. For choice and All,
    // false says that this descriptor matched nothing.
    const bool absentIsTrue = kind_ == Kind::SeqOpt;
    if (!oXmlElmChild) return absentIsTrue;
    // Reading goes into a new element that is assigned only after it has taken the child. When
    // nothing matches, the property keeps its old value.
    Element::Ptr fresh = Create_Element(
        args_.elementName, H::ResolveAnyNamespace(args_.namespaceRestriction, sParentNamespace, args_.targetNamespace),
        args_.namespaceRestriction, args_.targetNamespace);
    Node next = oXmlElmChild;
    if (NameFits(oXmlElmChild)) next = fresh->FromXmlInt(oXmlElmParent, oXmlElmChild, oContext, false);
    if (next == oXmlElmChild) return absentIsTrue;
    H::AssignByName(oGenClass, args_.propertyName, Variant(fresh));
    oXmlElmChild = next;
    return true;
}

bool UntypedElementInfo::ReadCollection(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                        const Node& oXmlElmParent, Node& oXmlElmChild) {
    ElementCol& col = CollectionOf(oGenClass, args_.propertyName);
    Node stop;
    if (oXmlElmChild) {
        // In an unnamed run the collection's restriction alone decides where to stop. A named run
        // is given the namespace of the first child, not the one in args_.
        if (kind_ == Kind::AllCol || args_.elementName == kAnyElement)
            stop = col.FromXmlInt(oXmlElmParent, oXmlElmChild, oContext, false);
        else
            stop = col.ReadNamed(args_.elementName, oXmlElmChild.namespaceURI(), oXmlElmParent, oXmlElmChild,
                                 oContext);
    }
    switch (kind_) {
    // An empty run is not a mismatch in a sequence; the count check decides whether zero elements
    // are acceptable. The node has already moved when that check raises.
    case Kind::SeqCol:
        oXmlElmChild = stop;
        if (!IgnoresCounts(oContext)) col.ValidateCount(oContext);
        return true;
    case Kind::ChoiceCol:
        // This comes before the count check, so a choice that took nothing returns false instead
        // of a count error. With no child at all both nodes are empty, which also gives false.
        if (stop == oXmlElmChild) return false;
        oXmlElmChild = stop;
        if (!IgnoresCounts(oContext)) col.ValidateCount(oContext);
        return true;
    default:  // All: the count is Validate's
        if (oXmlElmChild) oXmlElmChild = stop;
        // The result is false even after elements were taken, so the moved node is the only sign
        // of progress for this kind.
        return false;
    }
}

bool UntypedElementInfo::ElementToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                      const WriterPtr& oXmlOut) {
    // Writing depends only on single or collection; sequence, choice and All kinds take the same
    // route.
    if (IsCollection())
        return H::ClassCollectionToXml(oContext, oGenClass, oXmlOut, args_.propertyName, args_.elementName,
                                       args_.elementNamespace);
    return H::ClassElementToXml(oContext, oGenClass, oXmlOut, args_.propertyName, args_.elementName,
                                args_.elementNamespace, false);
}

// Only AllMnd and AllCol can fail here. bItemRead matters to AllMnd alone, since a collection is
// judged by its count.
bool UntypedElementInfo::Validate(const ContextPtr& oContext, const ObjectPtr& oGenClass, bool bItemRead,
                                  bool bThrowIfInvalid) {
    if (kind_ == Kind::AllMnd) {
        if (!bItemRead && bThrowIfInvalid)
            Raise(142, "BvXmlComLib5", "Failed to find the mandatory element [" + args_.elementName + "]");
        return bItemRead;
    }
    if (kind_ == Kind::AllCol) {
        if (IgnoresCounts(oContext)) return true;
        ElementCol& col = CollectionOf(oGenClass, args_.propertyName);
        // When errors are wanted, ValidateCount's own exception goes straight to the caller.
        // Otherwise a ComError becomes false, while other exception types still pass through.
        if (bThrowIfInvalid) {
            col.ValidateCount(oContext);
            return true;
        }
        try {
            col.ValidateCount(oContext);
        } catch (const bv::com::ComError&) {
            return false;
        }
        return true;
    }
    return true;
}

void UntypedElementInfo::CheckRestriction(const Variant&) {
    // One C++ type serves eight registered class names, so the error source is built from
    // className_.
    Raise(110, className_ + ".CheckRestriction", "Program Logic Error, Sub should never be called");
}

const bv::com::DispatchTable<UntypedElementInfo>& UntypedElementInfo::Table() {
    using C = UntypedElementInfo;
    // Built once, on the first call, and shared by all instances; the inherited entries come from
    // ElementInfo's table.
    static const bv::com::DispatchTable<C> t =
        bv::com::DispatchTable<C>("UntypedElementInfo").Inherit(ElementInfo::Table()).Get("PropertyName", &C::PropertyName);
    return t;
}

// --- AttributeInfoAny.

void AttributeInfoAny::AttributeToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                      const WriterPtr& oXmlOut) {
    H::ObjectPtr held = H::ObjectProperty(oGenClass, args_.propertyName);
    auto* col = dynamic_cast<AttributeCol*>(held.get());
    if (!col) Raise(13, "BvXmlComLib5", "Type mismatch");
    // The collection's general ToXmlInt raises 104 as not meaningful, so attributes have to be
    // written through this separate call.
    col->AttributesToXmlInt(oXmlOut, oContext);
}

bool AttributeInfoAny::AttributeFromXml(const ContextPtr&, const ObjectPtr& oGenClass, const Node& oXmlAttr) {
    const std::string ns = oXmlAttr.namespaceURI();
    // The result is not used, so a refusal can stop the attribute only by raising. The test comes
    // first so that a refused attribute never reaches the collection.
    Global::Current().XmlObjectBaseHelper()->TestNamespace(ns, args_.anyAttributeNamespace, args_.defaultNamespace);
    H::ObjectPtr held = H::ObjectProperty(oGenClass, args_.propertyName);
    auto* col = dynamic_cast<AttributeCol*>(held.get());
    if (!col) Raise(13, "BvXmlComLib5", "Type mismatch");
    col->AddNewEx(oXmlAttr.baseName(), ns, oXmlAttr.nodeValue());
    return true;
}

void AttributeInfoAny::CheckRestriction(const Variant&) {
    Raise(110, "AttributeInfoAny.CheckRestriction", "Program Logic Error, Sub should never be called");
}

const bv::com::DispatchTable<AttributeInfoAny>& AttributeInfoAny::Table() {
    static const bv::com::DispatchTable<AttributeInfoAny> t =
        bv::com::DispatchTable<AttributeInfoAny>("AttributeInfoAny").Inherit(AttributeInfo::Table());
    return t;
}

namespace {

struct KindName {
    const char* name;
    UntypedElementInfo::Kind kind;
};
// Serves both registration and lookup, so a new kind needs a single row here. The names are
// literals and stay valid for the whole run.
constexpr KindName kKinds[] = {
    {"ElementInfoSeqUntpdMnd", UntypedElementInfo::Kind::SeqMnd},
    {"ElementInfoSeqUntpdOpt", UntypedElementInfo::Kind::SeqOpt},
    {"ElementInfoSeqUntpdCol", UntypedElementInfo::Kind::SeqCol},
    {"ElementInfoChoiceUntpdOpt", UntypedElementInfo::Kind::ChoiceOpt},
    {"ElementInfoChoiceUntpdCol", UntypedElementInfo::Kind::ChoiceCol},
    {"ElementInfoAllUntpdMnd", UntypedElementInfo::Kind::AllMnd},
    {"ElementInfoAllUntpdOpt", UntypedElementInfo::Kind::AllOpt},
    {"ElementInfoAllUntpdCol", UntypedElementInfo::Kind::AllCol},
};

// The comparison is by content and case-sensitive; a name outside the table gives a null pointer.
bv::com::Ptr<bv::com::Dispatch> MakeUntyped(std::string_view className, const ElementDescriptorArgs& a) {
    for (const KindName& k : kKinds)
        if (className == k.name) return bv::com::MakePtr<UntypedElementInfo>(k.kind, k.name, a);
    return nullptr;
}

bv::com::Ptr<bv::com::Dispatch> MakeAny(std::string_view, const AttributeDescriptorArgs& a) {
    return bv::com::MakePtr<AttributeInfoAny>(a);
}

// Every element name shares one maker, which receives the name again and finds the kind from it.
void RegisterUntypedDescriptors() {
    for (const KindName& k : kKinds) RegisterElementDescriptorMaker(k.name, &MakeUntyped);
    RegisterAttributeDescriptorMaker("AttributeInfoAny", &MakeAny);
}
// Constructed before main uses the library. kKinds is constexpr and therefore ready by then,
// whatever order the dynamic initialisers run in.
const bv::com::LibraryRegistrar registrar(&RegisterUntypedDescriptors);

}  // namespace

}  // namespace BvXmlComLib5
