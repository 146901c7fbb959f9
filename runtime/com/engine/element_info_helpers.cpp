/*
 * Serves the element descriptors: it tests DOM element names, makes child objects through a class
 * factory, and moves values between an object's properties and XML. Access to generated objects
 * goes through Target, which turns a null pointer into error 91 before any Invoke. The writers
 * read the property first and touch the output afterwards, and their result tells whether anything
 * was written. The collection functions split reading from count checking, because an All group
 * can only be judged once the group has been read. Nothing is cached here; the default context
 * comes from Global.
 */
#include "runtime/com/engine/element_info_helpers.h"

#include "platform/com/conversions.h"
#include "platform/xml/dom_dispatch.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_collection_base.h"
#include "runtime/com/engine/xml_generated_class.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5::ElementInfoHelpers {

using bv::com::Variant;

namespace {
constexpr const char* kSource = "BvXmlComLib5";

// Guards the by-name calls: a null pointer becomes error 91 here instead of a null dereference.
// The reference is borrowed, so obj must stay alive while it is used.
bv::com::Dispatch& Target(const ObjectPtr& obj) {
    if (!obj) bv::com::ThrowVbError(91, kSource);
    return *obj;
}
}  // namespace

Variant GetByName(const ObjectPtr& obj, const std::string& name) {
    return Target(obj).Invoke(name, bv::com::DISPATCH_PROPERTYGET, {});
}

void AssignByName(const ObjectPtr& obj, const std::string& name, const Variant& value) {
    // Invoke takes a span of mutable Variants, so the const input is copied into a local that can
    // be passed.
    Variant arg = value;
    // An object must go through the set form and a plain value through the let form; the Variant's
    // own content decides, so callers need not know the property's type.
    Target(obj).Invoke(name, value.IsObject() ? bv::com::DISPATCH_PROPERTYPUTREF : bv::com::DISPATCH_PROPERTYPUT,
                       std::span<Variant>(&arg, 1));
}

Variant CallByName(const ObjectPtr& obj, const std::string& name, std::span<Variant> args) {
    return Target(obj).Invoke(name, bv::com::DISPATCH_METHOD, args);
}

ObjectPtr ObjectProperty(const ObjectPtr& obj, const std::string& name) {
    Variant v = GetByName(obj, name);
    // A property holding a plain value ends up as null here, so it raises the same 91 as one
    // holding Nothing.
    ObjectPtr p = v.IsObject() ? bv::com::ptr_cast<bv::com::Dispatch>(v.objVal()) : nullptr;
    if (!p) bv::com::ThrowVbError(91, kSource);
    return p;
}

// Under a DTD schema the whole qualified name counts and namespaces are not looked at: "p:item"
// matches only "p:item". Otherwise the prefix is dropped, "p:item" is compared as "item", and the
// namespace URI must agree too unless the context ignores namespaces. An empty node never matches,
// so callers may pass the end of a sibling run.
bool DoesElementNameMatch(const XmlSerializationContext& context, const bv::xml::Node& element,
                          const std::string& elementName, const std::string& namespaceUri) {
    if (!element) return false;
    if (context.GetSchemaType() == SchemaType_DTD) return element.nodeName() == elementName;
    return element.baseName() == elementName &&
           (context.IgnoreNamespaces() || element.namespaceURI() == namespaceUri);
}

// Picks one namespace for wildcard content. "##other" gives "DefaultNamespace" when the parent has
// none and an empty string when it has one; "##local" and a list that starts with a plain URI give
// an empty string.
std::string ResolveAnyNamespace(const std::string& namespaceRestriction, const std::string& parentNamespace,
                                const std::string& targetNamespace) {
    if (namespaceRestriction == "##any") return parentNamespace;
    if (namespaceRestriction == "##other") return parentNamespace.empty() ? "DefaultNamespace" : std::string();
    if (namespaceRestriction == "##local") return {};
    if (namespaceRestriction == "##targetNamespace") return targetNamespace;
    // Only the first token of a list counts. "##targetNamespace ##local" is cut to
    // "##targetNamespace" and resolved again, giving targetNamespace. The test against the whole
    // string ends the recursion: a single token has no space left to cut, so an unknown one falls
    // through to the empty result.
    const std::string first = namespaceRestriction.substr(0, namespaceRestriction.find(' '));
    if (first.size() > 2 && first.compare(0, 2, "##") == 0 && first != namespaceRestriction)
        return ResolveAnyNamespace(first, parentNamespace, targetNamespace);
    return {};
}

// The factory receives the type id at index 0 and the element name at index 1. A result that is
// not an object comes back as null, not as an error, so the caller has to test it.
ObjectPtr CreateNamedClassByFactory(const std::string& elementName, int32_t classTypeId, const ObjectPtr& factory) {
    Variant args[2] = {Variant(classTypeId), Variant(elementName)};
    Variant made = CallByName(factory, "CreateNamedClass", args);
    return made.IsObject() ? bv::com::ptr_cast<bv::com::Dispatch>(made.objVal()) : nullptr;
}

// Here the factory method is chosen by name and gets the DOM element itself, so it can decide from
// the content what to make. As above, a result that is not an object becomes null.
ObjectPtr CallCreatorMethod(const std::string& methodName, const bv::xml::Node& element, const ObjectPtr& factory) {
    Variant arg = bv::xml::ToDispatch(element);
    Variant made = CallByName(factory, methodName, std::span<Variant>(&arg, 1));
    return made.IsObject() ? bv::com::ptr_cast<bv::com::Dispatch>(made.objVal()) : nullptr;
}

bool ClassElementToXml(const ContextPtr& context, const ObjectPtr& obj, const WriterPtr& out,
                       const std::string& propertyName, const std::string&, const std::string& namespaceUri,
                       bool isOptionalChoice) {
    // The Variant stays in scope for the whole call because face is a bare pointer into the object
    // it holds.
    Variant child = GetByName(obj, propertyName);
    XmlObjectBase* face = General::AsXmlObjectBase(child);
    // A property without a serialisable object writes nothing and answers false; this is the way
    // an absent child is reported.
    if (!face) return false;
    face->ToXmlInt(out, false, namespaceUri, context, isOptionalChoice);
    return true;
}

bool ClassCollectionToXml(const ContextPtr& context, const ObjectPtr& obj, const WriterPtr& out,
                          const std::string& propertyName, const std::string&, const std::string& namespaceUri) {
    ObjectPtr col = ObjectProperty(obj, propertyName);
    // An empty collection answers false before the writer is touched, so it leaves no trace in the
    // output.
    if (bv::com::CLng(col->Invoke("Count", bv::com::DISPATCH_PROPERTYGET, {})) <= 0) return false;
    XmlObjectBase* face = General::AsXmlObjectBase(col.get());
    face->ToXmlInt(out, false, namespaceUri, context, false);
    return true;
}

bool OptionalPrimitiveElementToXml(const ContextPtr& context, const ObjectPtr& obj, const WriterPtr& out,
                                   const std::string& propertyName, const std::string& isValidName,
                                   const std::string& elementName, const std::string& namespaceUri,
                                   XmlDataType dataType, const std::string& formatOverride,
                                   const PrimitiveRestrictions& restrictions) {
    // The flag property is read before the value, so an unset element neither reads its value
    // property nor runs the checks.
    if (!bv::com::CBool(GetByName(obj, isValidName))) return false;
    return PrimitiveElementToXml(context, obj, out, propertyName, elementName, namespaceUri, dataType, formatOverride,
                                 restrictions);
}

bool PrimitiveElementToXml(const ContextPtr&, const ObjectPtr& obj, const WriterPtr& out,
                           const std::string& propertyName, const std::string& elementName,
                           const std::string& namespaceUri, XmlDataType dataType, const std::string& formatOverride,
                           const PrimitiveRestrictions& restrictions) {
    const Variant value = GetByName(obj, propertyName);
    // Both checks and the conversion come before WriteStartElement; a value that is refused
    // therefore raises without leaving an open element in the output.
    SharedConversions().CheckWritable(dataType, value, elementName);
    Global::Current().XmlObjectBaseHelper()->CheckRestriction(elementName, value, dataType, restrictions);
    const std::string text = SharedConversions().ToString(dataType, value, formatOverride);
    out->WriteStartElement(elementName, namespaceUri);
    out->WriteString(text);
    out->WriteEndElement();
    return true;
}

// Goes from the object to its class description and on to the factory. Error 91 is raised if the
// object is not a generated class, has no class description, or its description has no factory.
ObjectPtr ClassFactoryOf(const ObjectPtr& obj) {
    XmlGeneratedClass* gen = General::AsXmlGeneratedClass(obj.get());
    if (!gen) bv::com::ThrowVbError(91, kSource);
    bv::com::Ptr<ClassInfo> info = gen->ClassInfo();
    if (!info || !info->ClassFactory()) bv::com::ThrowVbError(91, kSource);
    return info->ClassFactory();
}

ObjectPtr EnumConverterOf(const ObjectPtr& obj) { return ObjectProperty(ClassFactoryOf(obj), "EnumConverter"); }

// The result is a bare reference and keeps nothing alive, so the context passed in must outlive
// its use.
const XmlSerializationContext& ContextOf(const ContextPtr& context) {
    return context ? *context : *Global::Current().DefaultXmlSerializationContext();
}

namespace {
bool IgnoresCounts(const ContextPtr& context) { return ContextOf(context).IgnoreInvalidCollectionCounts(); }
}  // namespace

// Lets the collection consume its run from child on and compares the position before and after.
// With siblings a, a, b and a collection of a, next is b; if child was already b, next equals
// child and a Choice answers false so that another alternative can be tried.
bool CollectionFromXml(XmlGroupType group, const ContextPtr& context, const ObjectPtr& obj,
                       const std::string& propertyName, const bv::xml::Node& parent, bv::xml::Node& child) {
    const ObjectPtr col = ObjectProperty(obj, propertyName);
    const bv::xml::Node next = General::AsXmlObjectBase(col.get())->FromXmlInt(parent, child, context, false);
    if (group == XmlGroupType::All) {
        // Further runs may stand between other members of the group; Validate checks the count.
        child = next;
        return false;
    }
    if (group == XmlGroupType::Choice && next == child) return false;
    child = next;
    // The count is checked only after child has moved, so when this raises, the caller's position
    // is already past the run.
    if (!IgnoresCounts(context)) General::AsXmlCollectionBase(col.get())->ValidateCount(context);
    return true;
}

bool ValidateCollectionCount(const ContextPtr& context, const ObjectPtr& obj, const std::string& propertyName,
                             bool throwIfInvalid) {
    // Fetched before the ignore test and outside the try: a property holding Nothing raises 91
    // even when counts are ignored or throwIfInvalid is false.
    const ObjectPtr col = ObjectProperty(obj, propertyName);
    if (IgnoresCounts(context)) return true;
    try {
        General::AsXmlCollectionBase(col.get())->ValidateCount(context);
    } catch (const bv::com::ComError&) {
        // Rethrowing keeps the original count error with its number and text; only a ComError is
        // turned into false, other exceptions pass through.
        if (throwIfInvalid) throw;
        return false;
    }
    return true;
}

bool OptionalEnumElementToXml(const ContextPtr& context, const ObjectPtr& obj, const WriterPtr& out,
                              const std::string& propertyName, const std::string& isValidName,
                              const std::string& elementName, const std::string& namespaceUri,
                              const std::string& toStringMethod) {
    // As with optional primitives, an unset flag means that neither the value nor the converter is
    // touched.
    if (!bv::com::CBool(GetByName(obj, isValidName))) return false;
    return EnumElementToXml(context, obj, out, propertyName, elementName, namespaceUri, toStringMethod);
}

bool EnumElementToXml(const ContextPtr&, const ObjectPtr& obj, const WriterPtr& out, const std::string& propertyName,
                      const std::string& elementName, const std::string& namespaceUri,
                      const std::string& toStringMethod) {
    // The enumeration value is passed to the converter as a Long, and its text is obtained before
    // the element is opened, so a failed conversion writes nothing.
    Variant arg(bv::com::CLng(GetByName(obj, propertyName)));
    const std::string text = bv::com::CStr(CallByName(EnumConverterOf(obj), toStringMethod, std::span<Variant>(&arg, 1)));
    out->WriteStartElement(elementName, namespaceUri);
    out->WriteString(text);
    out->WriteEndElement();
    return true;
}

}  // namespace BvXmlComLib5::ElementInfoHelpers
