/*
 * Reads, writes and checks child elements with primitive content, for eight combinations of group
 * and cardinality. The kind given at construction selects the path: collection kinds hand the work
 * to the collection held in the property, the others convert a single value and assign it by name.
 * Reading moves the caller's child position past what was consumed, so descriptors can be run one
 * after another over the same siblings. For All groups, presence and counts are settled in
 * Validate, after reading. The end of the code registers a maker for each kind under its class
 * name.
 */
#include "runtime/com/engine/element_info_prim.h"

#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "runtime/com/engine/element_info_helpers.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_collection_base.h"
#include "runtime/com/engine/xml_object_base.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

using bv::com::Variant;
namespace H = ElementInfoHelpers;
using H::ContextOf;

namespace {}  // namespace

// These strings are both the registration keys and the dispatch table names, so changing one
// changes the name a descriptor is found under. A value outside the enumeration gives an empty
// string.
const char* ElementInfoPrimBase::ClassName(PrimElementKind kind) {
    switch (kind) {
        case PrimElementKind::SeqMnd: return "ElementInfoSeqPrimMnd";
        case PrimElementKind::SeqOpt: return "ElementInfoSeqPrimOpt";
        case PrimElementKind::SeqCol: return "ElementInfoSeqPrimCol";
        case PrimElementKind::ChoiceOpt: return "ElementInfoChoicePrimOpt";
        case PrimElementKind::ChoiceCol: return "ElementInfoChoicePrimCol";
        case PrimElementKind::AllMnd: return "ElementInfoAllPrimMnd";
        case PrimElementKind::AllOpt: return "ElementInfoAllPrimOpt";
        case PrimElementKind::AllCol: return "ElementInfoAllPrimCol";
    }
    return "";
}

// The element's direct text converted under the whitespace rule; a conversion error leaves
// the property and the position as they were.
void ElementInfoPrimBase::ReadValue(const ObjectPtr& oGenClass, bv::xml::Node& oXmlElmChild) {
    auto helper = Global::Current().XmlObjectBaseHelper();
    Variant value;
    const std::string read = helper->GetElementText(oXmlElmChild);
    // The conversion runs inside General::Reading, which is given the node and the raw text along
    // with it. The result goes into a local, so the object is untouched until the conversion has
    // succeeded.
    General::Reading("element", oXmlElmChild, read,
                     [&] { SharedConversions().FromStringByType(args_.dataType, read, args_.wsRule, value); });
    H::AssignByName(oGenClass, args_.propertyName, value);  // set for an object, let otherwise
    // Moves on only after the assignment, so a property that refuses the value also leaves the
    // position on this element.
    oXmlElmChild = helper->MoveNextSiblingElement(oXmlElmChild);
}

// The result means "this descriptor is satisfied", not "something was read": an absent optional
// element in a Sequence answers true with the position unchanged.
bool ElementInfoPrimBase::ElementFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                         const bv::xml::Node& oXmlElmParent, bv::xml::Node& oXmlElmChild,
                                         const std::string&, XmlElementType eParentClassElementType) {
    if (IsCollection())
        return H::CollectionFromXml(Group(), oContext, oGenClass, args_.propertyName, oXmlElmParent, oXmlElmChild);
    const XmlSerializationContext& context = ContextOf(oContext);
    // Captures the child by reference, so each call tests the position as it stands after the loop
    // below has moved it.
    auto matches = [&] {
        return oXmlElmChild &&
               H::DoesElementNameMatch(context, oXmlElmChild, args_.elementName, args_.elementNamespace);
    };
    if (kind_ == PrimElementKind::SeqMnd) {
        // Only a mandatory Sequence element searches ahead. With siblings x, y, b and b wanted, x
        // and y are skipped if the context ignores unknown elements; otherwise the search fails at
        // x. Running out of siblings fails in both cases.
        while (!matches()) {
            if (!oXmlElmChild || !context.IgnoreUnknownElements()) {
                // Under a pseudo-element parent a missing element is an answer for the caller, not
                // an error, so false is returned instead of raising 131.
                if (eParentClassElementType == XmlElementType::PseudoElement) return false;
                Raise(131, "BvXmlComLib5", "Failed to find a required element [" + args_.elementName + "]");
            }
            oXmlElmChild = Global::Current().XmlObjectBaseHelper()->MoveNextSiblingElement(oXmlElmChild);
        }
        ReadValue(oGenClass, oXmlElmChild);
        return true;
    }
    // Optional kinds and the mandatory All element look at the current element only and skip
    // nothing, since it may belong to another descriptor.
    if (matches()) {
        ReadValue(oGenClass, oXmlElmChild);
        return true;
    }
    return kind_ == PrimElementKind::SeqOpt;  // absent: satisfied in a Sequence only
}

bool ElementInfoPrimBase::ElementToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                       const WriterPtr& oXmlOut) {
    if (IsCollection())
        return H::ClassCollectionToXml(oContext, oGenClass, oXmlOut, args_.propertyName, args_.elementName,
                                       args_.elementNamespace);
    // Optional kinds consult the property named by propertyIsValidName first; mandatory ones are
    // written whatever the property holds, subject to the checks in the helper.
    if (IsOptional())
        return H::OptionalPrimitiveElementToXml(oContext, oGenClass, oXmlOut, args_.propertyName,
                                                args_.propertyIsValidName, args_.elementName, args_.elementNamespace,
                                                args_.dataType, args_.formatOverride, args_.restrictions);
    return H::PrimitiveElementToXml(oContext, oGenClass, oXmlOut, args_.propertyName, args_.elementName,
                                    args_.elementNamespace, args_.dataType, args_.formatOverride, args_.restrictions);
}

// Only All groups have something left to check here. A mandatory element relies on bItemRead from
// the caller; a collection ignores it, because its read answers false even when items were taken,
// and counts its items instead.
bool ElementInfoPrimBase::Validate(const ContextPtr& oContext, const ObjectPtr& oGenClass, bool bItemRead,
                                   bool bThrowIfInvalid) {
    if (kind_ == PrimElementKind::AllMnd) {
        if (!bItemRead && bThrowIfInvalid)
            Raise(141, "BvXmlComLib5", "Failed to find the mandatory element [" + args_.elementName + "]");
        return bItemRead;
    }
    if (kind_ != PrimElementKind::AllCol) return true;
    return H::ValidateCollectionCount(oContext, oGenClass, args_.propertyName, bThrowIfInvalid);
}

// Checks a single value against the restrictions with the same helper the writer uses. Collection
// kinds raise 110, as they have no single value to check here.
void ElementInfoPrimBase::CheckRestriction(const Variant& val) {
    if (IsCollection())
        Raise(110, std::string(ClassName(kind_)) + ".CheckRestriction",
              "Program Logic Error, Sub should never be called");
    Global::Current().XmlObjectBaseHelper()->CheckRestriction(args_.elementName, val, args_.dataType,
                                                             args_.restrictions);
}

namespace {
// The name argument is unused: the kind is fixed by the template parameter, so each maker can
// build only its own class.
template <PrimElementKind K>
bv::com::Ptr<bv::com::Dispatch> Make(std::string_view, const ElementDescriptorArgs& a) {
    return bv::com::MakePtr<ElementInfoPrim<K>>(a);
}
template <PrimElementKind K>
void Register() {
    RegisterElementDescriptorMaker(ElementInfoPrimBase::ClassName(K), &Make<K>);
}
// A new kind needs a line here as well as in ClassName, or no maker is registered for it.
void RegisterPrimDescriptors() {
    Register<PrimElementKind::SeqMnd>();
    Register<PrimElementKind::SeqOpt>();
    Register<PrimElementKind::SeqCol>();
    Register<PrimElementKind::ChoiceOpt>();
    Register<PrimElementKind::ChoiceCol>();
    Register<PrimElementKind::AllMnd>();
    Register<PrimElementKind::AllOpt>();
    Register<PrimElementKind::AllCol>();
}
// A namespace-scope object, so the registration function is handed over during static
// initialisation, without an explicit call.
const bv::com::LibraryRegistrar registrar(&RegisterPrimDescriptors);
}  // namespace

}  // namespace BvXmlComLib5
