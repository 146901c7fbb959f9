/*
 * Reads, writes and validates child elements whose text stands for one value of an enumeration, or
 * collections of them. ElementFromXml first settles whether the current element belongs to the
 * descriptor; ReadValue then converts its text, stores the number in the object's property and
 * moves the shared cursor on. Writing goes the other way through the converter's to-string method,
 * while collections are left to the shared helpers in both directions. Group and cardinality
 * together decide whether a missing element is an error, a plain false or acceptable.
 */
#include "runtime/com/engine/element_info_enum.h"

#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "runtime/com/engine/element_info_helpers.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/global.h"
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
}  // namespace

// The element's direct text goes to the converter as it stands (no whitespace rule); what
// the converter raises for a text it does not know leaves the property and the position.
void ElementInfoEnum::ReadValue(const ObjectPtr& oGenClass, Node& oXmlElmChild) {
    auto helper = Global::Current().XmlObjectBaseHelper();
    const std::string read = helper->GetElementText(oXmlElmChild);
    Variant text(read);
    Variant value;
    // The conversion runs inside General::Reading, which is given the element and its text along
    // with the work to do.
    General::Reading("element", oXmlElmChild, read, [&] {
        value = H::CallByName(H::EnumConverterOf(oGenClass), args_.enumFromStringFnName, std::span<Variant>(&text, 1));
    });
    // Sequence Mandatory stores the converter's answer unchanged. Every other kind first forces it
    // to a 32-bit number, so a 16-bit 3 is assigned as a 32-bit 3.
    const bool sequenceMandatory = group_ == XmlGroupType::Sequence && cardinality_ == EnumCardinality::Mandatory;
    if (!sequenceMandatory) value = Variant(bv::com::CLng(value));
    H::AssignByName(oGenClass, args_.propertyName, value);
    // The cursor moves last, so a failed conversion or assignment leaves it on the element that
    // caused it.
    oXmlElmChild = helper->MoveNextSiblingElement(oXmlElmChild);
}

bool ElementInfoEnum::ElementFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                     const Node& oXmlElmParent, Node& oXmlElmChild, const std::string&,
                                     XmlElementType eParentClassElementType) {
    if (cardinality_ == EnumCardinality::Collection)
        return H::CollectionFromXml(group_, oContext, oGenClass, args_.propertyName, oXmlElmParent, oXmlElmChild);
    const XmlSerializationContext& context = ContextOf(oContext);
    auto matches = [&] {
        return H::DoesElementNameMatch(context, oXmlElmChild, args_.elementName, args_.elementNamespace);
    };
    // Only a mandatory Sequence member in an element holder searches ahead or raises. The same
    // member in a pseudo-element holder takes the branch below and answers false on a mismatch,
    // since its group may be absent.
    if (group_ == XmlGroupType::Sequence && cardinality_ == EnumCardinality::Mandatory &&
        eParentClassElementType == XmlElementType::Element) {
        while (!matches()) {
            // Tolerating a missing element wins over skipping unknown ones: the property keeps its
            // value and the cursor stays for the next descriptor.
            if (context.IgnoreMissingMandatoryElements()) return true;
            if (!oXmlElmChild || !context.IgnoreUnknownElements())
                Raise(137, kSource, "Failed to find a required element [" + args_.elementName + "]");
            oXmlElmChild = Global::Current().XmlObjectBaseHelper()->MoveNextSiblingElement(oXmlElmChild);
        }
    } else if (!matches()) {
        // Absence satisfies only an optional Sequence member. For Choice and All kinds, false
        // tells the caller that this element wasn't taken.
        return group_ == XmlGroupType::Sequence && cardinality_ == EnumCardinality::Optional;
    }
    ReadValue(oGenClass, oXmlElmChild);
    return true;
}

bool ElementInfoEnum::ElementToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) {
    // The group plays no part in writing. An optional value also passes the name of its validity
    // property, because a number alone can't show whether it was set.
    switch (cardinality_) {
    case EnumCardinality::Collection:
        return H::ClassCollectionToXml(oContext, oGenClass, oXmlOut, args_.propertyName, args_.elementName,
                                       args_.elementNamespace);
    case EnumCardinality::Optional:
        return H::OptionalEnumElementToXml(oContext, oGenClass, oXmlOut, args_.propertyName, args_.propertyIsValidName,
                                           args_.elementName, args_.elementNamespace, args_.enumToStringFnName);
    case EnumCardinality::Mandatory: break;
    }
    return H::EnumElementToXml(oContext, oGenClass, oXmlOut, args_.propertyName, args_.elementName,
                               args_.elementNamespace, args_.enumToStringFnName);
}

bool ElementInfoEnum::Validate(const ContextPtr& oContext, const ObjectPtr& oGenClass, bool bItemRead,
                               bool bThrowIfInvalid) {
    // Presence is checked afterwards only for All groups, where elements may come in any order.
    if (group_ != XmlGroupType::All) return true;
    switch (cardinality_) {
    case EnumCardinality::Optional: return true;
    case EnumCardinality::Collection:
        return H::ValidateCollectionCount(oContext, oGenClass, args_.propertyName, bThrowIfInvalid);
    case EnumCardinality::Mandatory: break;
    }
    // For ElementInfoAllEnumMnd with nothing read, the result is false, or error 140 when
    // bThrowIfInvalid is set.
    if (!bItemRead && bThrowIfInvalid)
        Raise(140, kSource, "Failed to find the mandatory element [" + args_.elementName + "]");
    return bItemRead;
}

// Values are checked by the converter while reading, not through this method, so any call raises
// 110.
void ElementInfoEnum::CheckRestriction(const Variant&) {
    Raise(110, className_ + ".CheckRestriction", "Program Logic Error, Sub should never be called");
}

const bv::com::DispatchTable<ElementInfoEnum>& ElementInfoEnum::Table() {
    using C = ElementInfoEnum;
    static const bv::com::DispatchTable<C> t = bv::com::DispatchTable<C>("ElementInfoEnum")
                                                   .Inherit(ElementInfo::Table())
                                                   .Get("PropertyName", &C::PropertyName);
    return t;
}

namespace {

using G = XmlGroupType;
using Card = EnumCardinality;

struct KindName {
    const char* name;
    XmlGroupType group;
    EnumCardinality cardinality;
};
// The only list of kinds: a row added here is both registered and creatable, and its name is what
// TypeName answers.
constexpr KindName kKinds[] = {
    {"ElementInfoSeqEnumMnd", G::Sequence, Card::Mandatory}, {"ElementInfoSeqEnumOpt", G::Sequence, Card::Optional},
    {"ElementInfoSeqEnumCol", G::Sequence, Card::Collection}, {"ElementInfoChoiceEnumOpt", G::Choice, Card::Optional},
    {"ElementInfoChoiceEnumCol", G::Choice, Card::Collection}, {"ElementInfoAllEnumMnd", G::All, Card::Mandatory},
    {"ElementInfoAllEnumOpt", G::All, Card::Optional},         {"ElementInfoAllEnumCol", G::All, Card::Collection},
};

// Finds the row by exact name and passes its group and cardinality to the new descriptor; an
// unlisted name gives nullptr.
bv::com::Ptr<bv::com::Dispatch> MakeEnum(std::string_view className, const ElementDescriptorArgs& a) {
    for (const KindName& k : kKinds)
        if (className == k.name) return bv::com::MakePtr<ElementInfoEnum>(k.group, k.cardinality, k.name, a);
    return nullptr;
}

void RegisterEnumDescriptors() {
    for (const KindName& k : kKinds) RegisterElementDescriptorMaker(k.name, &MakeEnum);
}
// Its construction at static initialization passes on the function that registers every name in
// the table.
const bv::com::LibraryRegistrar registrar(&RegisterEnumDescriptors);

}  // namespace

}  // namespace BvXmlComLib5
