/*
 * Moves single XML attributes between the properties of a generated object, reached by name, and
 * the DOM or the writer. Writing decides whether the attribute is present, fetches the property,
 * turns it into text and passes it to the writer. Reading matches the node's name, converts its
 * text and assigns the property, answering false when the node isn't the descriptor's own.
 * Primitive values are converted by data type, enumerated ones by converter functions named in the
 * arguments. Both kinds are registered by class name when the library loads, which is how
 * ClassInfo finds them.
 */
#include "runtime/com/engine/attribute_info.h"

#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "runtime/com/engine/element_info_helpers.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/lib_error.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5 {

using bv::com::Variant;
namespace H = ElementInfoHelpers;

// For an attribute written x:id, a DTD context needs the registered name x:id, while the other
// schema types compare id and then the namespace behind x. A null node matches nothing.
bool AttributeInfoHelpers::DoesAttributeNameMatch(const XmlSerializationContext& context,
                                                  const bv::xml::Node& attribute, const std::string& name,
                                                  const std::string& namespaceUri) {
    if (!attribute) return false;
    if (context.GetSchemaType() == SchemaType_DTD) return attribute.nodeName() == name;
    return attribute.baseName() == name && (context.IgnoreNamespaces() || attribute.namespaceURI() == namespaceUri);
}

namespace {
// A required attribute is written without asking the validity property, so that name is needed
// just for optional ones.
bool Written(const AttributeDescriptorArgs& a, const AttributeInfo::ObjectPtr& obj) {
    return !a.optional || bv::com::CBool(H::GetByName(obj, a.propertyIsValidName));
}

// The caller supplies the number because the kinds differ: 161 for primitive, 160 for enumerated
// attributes.
[[noreturn]] void Missing(int number, const std::string& name) {
    Raise(number, "BvXmlComLib5", "Failed to find the required Attribute [" + name + "]");
}
}  // namespace

void AttributeInfoPrimitive::AttributeToXml(const ContextPtr&, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) {
    if (!Written(args_, oGenClass)) return;
    const Variant value = H::GetByName(oGenClass, args_.propertyName);
    // Checked before the writer is touched, so a refused value leaves no half-written attribute.
    // The facets aren't applied here; they belong to CheckRestriction.
    SharedConversions().CheckWritable(args_.dataType, value, args_.attributeName);
    oXmlOut->WriteAttributeNsString(args_.attributeName, args_.attributeNamespace,
                                    SharedConversions().ToString(args_.dataType, value, args_.formatOverride));
}

// Returning false means that the node belongs to another descriptor and the object is unchanged; a
// bad value is reported by an error instead. The context is dereferenced, so it must not be null.
bool AttributeInfoPrimitive::AttributeFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                              const bv::xml::Node& oXmlAttr) {
    if (!AttributeInfoHelpers::DoesAttributeNameMatch(*oContext, oXmlAttr, args_.attributeName,
                                                      args_.attributeNamespace))
        return false;
    Variant value;
    const std::string read = oXmlAttr.nodeValue();
    // Just the conversion runs inside Reading, which gets the node and its raw text. An error
    // raised by the property assignment below doesn't pass through it.
    General::Reading("attribute", oXmlAttr, read,
                     [&] { SharedConversions().FromStringByType(args_.dataType, read, args_.wsRule, value); });
    H::AssignByName(oGenClass, args_.propertyName, value);
    return true;
}

// Works on the caller's word alone: bFoundAttribute has to say whether a node matched this
// descriptor during reading.
void AttributeInfoPrimitive::Validate(const ContextPtr&, bool bFoundAttribute) {
    if (!args_.optional && !bFoundAttribute) Missing(161, args_.attributeName);
}

void AttributeInfoPrimitive::CheckRestriction(const Variant& val) {
    Global::Current().XmlObjectBaseHelper()->CheckRestriction(args_.attributeName, val, args_.dataType,
                                                             args_.restrictions);
}

const bv::com::DispatchTable<AttributeInfoPrimitive>& AttributeInfoPrimitive::Table() {
    static const bv::com::DispatchTable<AttributeInfoPrimitive> t =
        bv::com::DispatchTable<AttributeInfoPrimitive>("AttributeInfoPrimitive").Inherit(AttributeInfo::Table());
    return t;
}

void AttributeInfoEnum::AttributeToXml(const ContextPtr&, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) {
    if (!Written(args_, oGenClass)) return;
    // Not const, because the variable itself serves as the one-element argument list of the
    // converter call.
    Variant value = H::GetByName(oGenClass, args_.propertyName);
    const std::string text =
        bv::com::CStr(H::CallByName(H::EnumConverterOf(oGenClass), args_.enumToStringFnName, std::span<Variant>(&value, 1)));
    oXmlOut->WriteAttributeNsString(args_.attributeName, args_.attributeNamespace, text);
}

bool AttributeInfoEnum::AttributeFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                         const bv::xml::Node& oXmlAttr) {
    if (!AttributeInfoHelpers::DoesAttributeNameMatch(*oContext, oXmlAttr, args_.attributeName,
                                                      args_.attributeNamespace))
        return false;
    const std::string read = oXmlAttr.nodeValue();
    // A separate Variant carries the text as the call's argument, while read stays available to
    // Reading.
    Variant text(read);
    Variant value;
    General::Reading("attribute", oXmlAttr, read, [&] {
        value = H::CallByName(H::EnumConverterOf(oGenClass), args_.enumFromStringFnName, std::span<Variant>(&text, 1));
    });
    H::AssignByName(oGenClass, args_.propertyName, value);
    return true;
}

void AttributeInfoEnum::Validate(const ContextPtr&, bool bFoundAttribute) {
    if (!args_.optional && !bFoundAttribute) Missing(160, args_.attributeName);
}

// Enumerated attributes are registered without facets, so there is nothing to check.
// ClassInfo.CheckAttributeRestriction ends in this error when its index points at one.
void AttributeInfoEnum::CheckRestriction(const Variant&) {
    Raise(110, "AttributeInfoEnum.CheckRestriction", "Program Logic Error, Sub should never be called");
}

const bv::com::DispatchTable<AttributeInfoEnum>& AttributeInfoEnum::Table() {
    static const bv::com::DispatchTable<AttributeInfoEnum> t =
        bv::com::DispatchTable<AttributeInfoEnum>("AttributeInfoEnum").Inherit(AttributeInfo::Table());
    return t;
}

namespace {
bv::com::Ptr<bv::com::Dispatch> MakePrimitive(std::string_view, const AttributeDescriptorArgs& a) {
    return bv::com::MakePtr<AttributeInfoPrimitive>(a);
}
bv::com::Ptr<bv::com::Dispatch> MakeEnum(std::string_view, const AttributeDescriptorArgs& a) {
    return bv::com::MakePtr<AttributeInfoEnum>(a);
}
// These names have to equal the strings that ClassInfo passes to AddAttribute; the lookup compares
// them exactly.
void RegisterAttributeDescriptors() {
    RegisterAttributeDescriptorMaker("AttributeInfoPrimitive", &MakePrimitive);
    RegisterAttributeDescriptorMaker("AttributeInfoEnum", &MakeEnum);
}
// Constructing this object hands over the registration function. Without it the lookup in
// ClassInfo would raise 429 for both kinds.
const bv::com::LibraryRegistrar registrar(&RegisterAttributeDescriptors);
}  // namespace

}  // namespace BvXmlComLib5
