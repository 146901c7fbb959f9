/*
 * Builds the description of a bound class: a list of attribute descriptors and a list of element
 * descriptors, in registration order. A registration method packs its arguments into a record with
 * one of the small builders; AddElement or AddAttribute then finds the maker registered under the
 * descriptor's class name and appends what it makes. The maker tables are shared by the whole
 * process behind one mutex and must be filled before a class registers its members. The position
 * in a list, counted from 1, is the index that the restriction checks take.
 */
#include "runtime/com/engine/class_info.h"

#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/com/conversions.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

namespace {
// The makers by descriptor class name; filled when the library loads, read afterwards.
struct Makers {
    // One lock guards both tables. FindMaker and Replace take it themselves, and std::mutex isn't
    // recursive, so code that already holds it must not call them.
    std::mutex mutex;
    // The values are compared with and returned as null, but a null maker is never stored: Replace
    // treats it as a request to remove the entry.
    std::unordered_map<std::string, ElementDescriptorMaker> elements;
    std::unordered_map<std::string, AttributeDescriptorMaker> attributes;
};
// A local static is built on the first call. Registrars that run during static initialisation can
// therefore register in whatever order the source files are initialised.
Makers& TheMakers() {
    static Makers m;
    return m;
}

// Hands back a copy of the maker, so the lock is already released when the caller runs it. A maker
// may thus look up or register others without blocking itself. An unknown name raises 429, and the
// lock is released as the error leaves.
template <class M>
M FindMaker(const std::unordered_map<std::string, M>& table, std::string_view className) {
    std::lock_guard<std::mutex> lock(TheMakers().mutex);
    auto it = table.find(std::string(className));
    if (it == table.end())
        Raise(429, "BvXmlComLib5", "The descriptor " + std::string(className) + " is not available");
    return it->second;
}

// The fields every attribute registration names.
AttributeDescriptorArgs AttributeArgs(const std::string& name, const std::string& ns, const std::string& property) {
    // What isn't set here keeps the record's own defaults, and each registration method fills in
    // just the fields its kind uses.
    AttributeDescriptorArgs a;
    a.attributeName = name;
    a.attributeNamespace = ns;
    a.propertyName = property;
    return a;
}

// AddAttrPrimitive's numbers travel as text.
int32_t NumberText(const std::string& text) { return bv::com::CLng(bv::com::Variant(text)); }
}  // namespace

namespace {
// Sets, replaces or removes an entry and returns what was there before. Passing the returned value
// back undoes the change: if the name was new, null comes back, and registering null erases the
// entry again.
template <class M>
M Replace(std::unordered_map<std::string, M>& table, std::string_view className, M maker) {
    std::lock_guard<std::mutex> lock(TheMakers().mutex);
    // Looked up with find, because indexing the map would insert an empty entry for an unknown
    // name.
    auto it = table.find(std::string(className));
    // Copied before the table changes, since both the assignment and the erase below destroy the
    // old value.
    M previous = it == table.end() ? nullptr : it->second;
    if (maker) table[std::string(className)] = maker;
    else if (it != table.end()) table.erase(it);
    return previous;
}
}  // namespace

// Calling this with a null maker takes the descriptor out, after which registering an element of
// that kind raises 429.
ElementDescriptorMaker RegisterElementDescriptorMaker(std::string_view className, ElementDescriptorMaker maker) {
    return Replace(TheMakers().elements, className, maker);
}

// Same contract as for elements, but in a table of its own, so a name used for both kinds wouldn't
// clash.
AttributeDescriptorMaker RegisterAttributeDescriptorMaker(std::string_view className, AttributeDescriptorMaker maker) {
    return Replace(TheMakers().attributes, className, maker);
}

// The list is created on first use, so a class without elements still gets an empty list here
// rather than a null one.
ElementInfoCol& ClassInfo::Elements() {
    if (!elements_) elements_ = bv::com::MakePtr<ElementInfoCol>();
    return *elements_;
}

// As with the elements, callers can rely on the reference being valid; a count of 0 stands for no
// attributes.
AttributeInfoCol& ClassInfo::Attributes() {
    if (!attributes_) attributes_ = bv::com::MakePtr<AttributeInfoCol>();
    return *attributes_;
}

// The maker is looked up before the list is touched, so an unknown descriptor name leaves the
// class as it was. The name is also passed on to the maker, which lets one function serve several
// descriptor classes.
void ClassInfo::AddElement(std::string_view descriptorClass, const ElementDescriptorArgs& args) {
    const ElementDescriptorMaker maker = FindMaker(TheMakers().elements, descriptorClass);
    Elements().Add(maker(descriptorClass, args));
}

// Each call appends, so the order of the registration calls fixes the index that
// CheckAttributeRestriction uses. Inserting a registration in the middle shifts all later indexes.
void ClassInfo::AddAttribute(std::string_view descriptorClass, const AttributeDescriptorArgs& args) {
    const AttributeDescriptorMaker maker = FindMaker(TheMakers().attributes, descriptorClass);
    Attributes().Add(maker(descriptorClass, args));
}

// Checks a value against the facets of one attribute, given its 1-based place in registration
// order. What is checked is up to the descriptor; an enumerated attribute raises 110.
void ClassInfo::CheckAttributeRestriction(int16_t index, const bv::com::Variant& val) {
    AttributeInfoCol& list = Attributes();
    // Tested before the subtraction, since index 0 would otherwise turn into a huge unsigned
    // position. With three attributes, 1 to 3 pass and 3 becomes position 2; with none, every
    // index raises 9.
    if (index < 1 || index > list.Count()) bv::com::ThrowVbError(9, "BvXmlComLib5");
    list.At(static_cast<std::size_t>(index - 1)).CheckRestriction(val);
}

// The element list is numbered separately from the attributes, so index 1 here is the first
// registered element, however many attributes the class has.
void ClassInfo::CheckElementRestriction(int16_t index, const bv::com::Variant& val) {
    ElementInfoCol& list = Elements();
    if (index < 1 || index > list.Count()) bv::com::ThrowVbError(9, "BvXmlComLib5");
    list.At(static_cast<std::size_t>(index - 1)).CheckRestriction(val);
}

// Takes no optional flag and no validity property; those fields stay at their defaults. The two
// further namespaces travel in fields of their own, apart from the attribute's namespace.
void ClassInfo::AddAttrAny(Str sAttributeName, Str sAttributeNamespace, Str sPropertyName, Str sAnyAttributeNamespace,
                           Str sDefaultNamespace) {
    AttributeDescriptorArgs a = AttributeArgs(sAttributeName, sAttributeNamespace, sPropertyName);
    a.anyAttributeNamespace = sAnyAttributeNamespace;
    a.defaultNamespace = sDefaultNamespace;
    AddAttribute("AttributeInfoAny", a);
}

// The two function names are resolved at run time on the object's enumeration converter, so a
// misspelt one shows up when a value is converted and not here. The validity property matters only
// when bOptional is true.
void ClassInfo::AddAttrEnum(Str sAttributeName, Str sAttributeNamespace, Str sPropertyName, Str sPropertyIsValidName,
                            bool bOptional, Str sEnumToStringFnName, Str sEnumFromStringFnName) {
    AttributeDescriptorArgs a = AttributeArgs(sAttributeName, sAttributeNamespace, sPropertyName);
    a.propertyIsValidName = sPropertyIsValidName;
    a.optional = bOptional;
    a.enumToStringFnName = sEnumToStringFnName;
    a.enumFromStringFnName = sEnumFromStringFnName;
    AddAttribute("AttributeInfoEnum", a);
}

// The parameter names from the sixth to the eighth don't describe what arrives in them. Callers
// have to go by position, and by-name calls through the dispatch table pass the arguments in this
// same order.
void ClassInfo::AddAttrPrimitive(Str sAttributeName, Str sAttributeNamespace, Str sPropertyName,
                                 Str sPropertyIsValidName, bool bOptional, Str sEnumToStringFnName,
                                 Str sEnumFromStringFnName, Str sFormatOverride, Str pattern, int32_t iMinLength,
                                 int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive,
                                 Str maxExclusive, int32_t iLength) {
    AttributeDescriptorArgs a = AttributeArgs(sAttributeName, sAttributeNamespace, sPropertyName);
    // By position: the sixth is the data type, the seventh the format, the eighth the rule.
    a.dataType = static_cast<XmlDataType>(NumberText(sEnumToStringFnName));
    a.formatOverride = sEnumFromStringFnName;
    // The eighth argument is a number in text form like the sixth, so a text of 1 selects the rule
    // whose enumeration value is 1. Both are converted before AddAttribute runs, so a failed
    // conversion registers nothing.
    a.wsRule = static_cast<WhitespaceRule>(NumberText(sFormatOverride));
    a.propertyIsValidName = sPropertyIsValidName;
    a.optional = bOptional;
    // The values are matched to fields by position. Neighbours of the same type, such as the
    // minimum and maximum lengths, could be swapped without a compile error.
    a.restrictions = PrimitiveRestrictions{pattern,        iMinLength,   iMaxLength,   minInclusive,
                                           maxInclusive,   minExclusive, maxExclusive, iLength};
    AddAttribute("AttributeInfoPrimitive", a);
}

namespace {
using Str = const std::string&;

// The fields every element registration names; the builders below add each kind's own.
ElementDescriptorArgs ElementArgs(Str name, Str ns, Str property) {
    // The property is kept by name; the descriptor reads and assigns it by name on the object it
    // is given.
    ElementDescriptorArgs a;
    a.elementName = name;
    a.elementNamespace = ns;
    a.propertyName = property;
    return a;
}

// Base for the class kinds. Collections of classes and of abstract classes use it as it is, and
// the three builders below extend it.
ElementDescriptorArgs ClassArgs(Str name, Str ns, Str property, XmlElementType type) {
    ElementDescriptorArgs a = ElementArgs(name, ns, property);
    a.classElementType = type;
    return a;
}

// Adds the flag that only the mandatory concrete classes carry, in sequence and all groups alike.
ElementDescriptorArgs MandatoryClassArgs(Str name, Str ns, Str property, XmlElementType type, bool containsMandatory) {
    ElementDescriptorArgs a = ClassArgs(name, ns, property, type);
    a.classContainsMandatoryElements = containsMandatory;
    return a;
}

// An optional concrete class carries a type id in place of the flag; the choice group uses this
// builder too.
ElementDescriptorArgs OptionalClassArgs(Str name, Str ns, Str property, XmlElementType type, int32_t classTypeId) {
    ElementDescriptorArgs a = ClassArgs(name, ns, property, type);
    a.classTypeId = classTypeId;
    return a;
}

// An abstract class can't be created from its element alone, so the record names the method that
// creates the object. Mandatory and optional forms share this builder.
ElementDescriptorArgs AbstractClassArgs(Str name, Str ns, Str property, XmlElementType type, Str createMethod) {
    ElementDescriptorArgs a = ClassArgs(name, ns, property, type);
    a.createClassMethodName = createMethod;
    return a;
}

// Serves the mandatory and the optional primitives; the mandatory ones pass no validity property.
// The restrictions come by value, so a temporary built in the call is moved into the record
// without copying its strings.
ElementDescriptorArgs PrimitiveArgs(Str name, Str ns, Str property, Str isValidName, XmlDataType type, Str format,
                                    WhitespaceRule ws, PrimitiveRestrictions restrictions) {
    ElementDescriptorArgs a = ElementArgs(name, ns, property);
    a.propertyIsValidName = isValidName;
    a.dataType = type;
    a.formatOverride = format;
    a.wsRule = ws;
    a.restrictions = std::move(restrictions);
    return a;
}

// Carries converter function names where a primitive carries a data type, and no facets, since the
// converters decide which texts are accepted.
ElementDescriptorArgs EnumArgs(Str name, Str ns, Str property, Str isValidName, Str toString, Str fromString) {
    ElementDescriptorArgs a = ElementArgs(name, ns, property);
    a.propertyIsValidName = isValidName;
    a.enumToStringFnName = toString;
    a.enumFromStringFnName = fromString;
    return a;
}

// For content without a bound class or data type. The restriction and the target namespace are
// passed on as text and aren't interpreted here.
ElementDescriptorArgs UntypedArgs(Str name, Str ns, Str property, Str restriction, Str targetNamespace) {
    ElementDescriptorArgs a = ElementArgs(name, ns, property);
    a.namespaceRestriction = restriction;
    a.targetNamespace = targetNamespace;
    return a;
}
}  // namespace

// From here on each method chooses a builder and a descriptor name. The name is a plain string, so
// a misspelling compiles and surfaces as error 429 when the method is called.
void ClassInfo::AddElmSeqClsMnd(Str name, Str ns, Str property, XmlElementType type, bool containsMandatory) {
    AddElement("ElementInfoSeqClsMnd", MandatoryClassArgs(name, ns, property, type, containsMandatory));
}

// The last argument is an integer id, not the flag of the mandatory form, so the two calls aren't
// interchangeable although their first four arguments agree.
void ClassInfo::AddElmSeqClsOpt(Str name, Str ns, Str property, XmlElementType type, int32_t classTypeId) {
    AddElement("ElementInfoSeqClsOpt", OptionalClassArgs(name, ns, property, type, classTypeId));
}

// Neither the flag nor a type id is stored for a collection; those fields stay at the record's
// defaults.
void ClassInfo::AddElmSeqClsCol(Str name, Str ns, Str property, XmlElementType type) {
    AddElement("ElementInfoSeqClsCol", ClassArgs(name, ns, property, type));
}

void ClassInfo::AddElmSeqAbsClsMnd(Str name, Str ns, Str property, XmlElementType type, Str createMethod) {
    AddElement("ElementInfoSeqAbsClsMnd", AbstractClassArgs(name, ns, property, type, createMethod));
}

// Takes the same arguments as the mandatory form; the descriptor name alone makes the element
// optional.
void ClassInfo::AddElmSeqAbsClsOpt(Str name, Str ns, Str property, XmlElementType type, Str createMethod) {
    AddElement("ElementInfoSeqAbsClsOpt", AbstractClassArgs(name, ns, property, type, createMethod));
}

// Unlike the single abstract forms, this one names no creation method.
void ClassInfo::AddElmSeqAbsClsCol(Str name, Str ns, Str property, XmlElementType type) {
    AddElement("ElementInfoSeqAbsClsCol", ClassArgs(name, ns, property, type));
}

// The braces build the restrictions in field order, as in AddAttrPrimitive. The empty argument
// stands in the place of the validity property, which a mandatory element doesn't have.
void ClassInfo::AddElmSeqPrimMnd(Str name, Str ns, Str property, XmlDataType type, Str format, WhitespaceRule ws, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength) {
    AddElement("ElementInfoSeqPrimMnd", PrimitiveArgs(name, ns, property, {}, type, format, ws, {pattern, iMinLength, iMaxLength, minInclusive, maxInclusive, minExclusive, maxExclusive, iLength}));
}

// The validity property sits in fourth place, ahead of the data type, so arguments written for the
// mandatory form are shifted by one here.
void ClassInfo::AddElmSeqPrimOpt(Str name, Str ns, Str property, Str isValidName, XmlDataType type, Str format, WhitespaceRule ws, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength) {
    AddElement("ElementInfoSeqPrimOpt", PrimitiveArgs(name, ns, property, isValidName, type, format, ws, {pattern, iMinLength, iMaxLength, minInclusive, maxInclusive, minExclusive, maxExclusive, iLength}));
}

// No type, format or facets: a typed collection such as stringCol holds its own and applies them
// in Add and when reading and writing, so the descriptor needs just the name and the property.
void ClassInfo::AddElmSeqPrimCol(Str name, Str ns, Str property) {
    AddElement("ElementInfoSeqPrimCol", ElementArgs(name, ns, property));
}

// Both converter names are needed, since the descriptor has to work for writing and for reading.
void ClassInfo::AddElmSeqEnumMnd(Str name, Str ns, Str property, Str toString, Str fromString) {
    AddElement("ElementInfoSeqEnumMnd", EnumArgs(name, ns, property, {}, toString, fromString));
}

void ClassInfo::AddElmSeqEnumOpt(Str name, Str ns, Str property, Str isValidName, Str toString, Str fromString) {
    AddElement("ElementInfoSeqEnumOpt", EnumArgs(name, ns, property, isValidName, toString, fromString));
}

// As with primitive collections, the record has no converter names; handling the items is left to
// the collection behind the property.
void ClassInfo::AddElmSeqEnumCol(Str name, Str ns, Str property) {
    AddElement("ElementInfoSeqEnumCol", ElementArgs(name, ns, property));
}

void ClassInfo::AddElmSeqUntpdMnd(Str name, Str ns, Str property, Str restriction, Str targetNamespace) {
    AddElement("ElementInfoSeqUntpdMnd", UntypedArgs(name, ns, property, restriction, targetNamespace));
}

// Differs from the mandatory form in the descriptor name alone; no validity property is registered
// for untyped content.
void ClassInfo::AddElmSeqUntpdOpt(Str name, Str ns, Str property, Str restriction, Str targetNamespace) {
    AddElement("ElementInfoSeqUntpdOpt", UntypedArgs(name, ns, property, restriction, targetNamespace));
}

void ClassInfo::AddElmSeqUntpdCol(Str name, Str ns, Str property) {
    AddElement("ElementInfoSeqUntpdCol", ElementArgs(name, ns, property));
}

// The all group repeats the fifteen sequence registrations with the same builders and argument
// orders. A change to one kind's arguments usually has to be made in both groups, and in the
// choice group if it has that kind.
void ClassInfo::AddElmAllClsMnd(Str name, Str ns, Str property, XmlElementType type, bool containsMandatory) {
    AddElement("ElementInfoAllClsMnd", MandatoryClassArgs(name, ns, property, type, containsMandatory));
}

void ClassInfo::AddElmAllClsOpt(Str name, Str ns, Str property, XmlElementType type, int32_t classTypeId) {
    AddElement("ElementInfoAllClsOpt", OptionalClassArgs(name, ns, property, type, classTypeId));
}

void ClassInfo::AddElmAllClsCol(Str name, Str ns, Str property, XmlElementType type) {
    AddElement("ElementInfoAllClsCol", ClassArgs(name, ns, property, type));
}

// The creation method is stored as a name, as in the sequence form, and isn't looked up during
// registration.
void ClassInfo::AddElmAllAbsClsMnd(Str name, Str ns, Str property, XmlElementType type, Str createMethod) {
    AddElement("ElementInfoAllAbsClsMnd", AbstractClassArgs(name, ns, property, type, createMethod));
}

void ClassInfo::AddElmAllAbsClsOpt(Str name, Str ns, Str property, XmlElementType type, Str createMethod) {
    AddElement("ElementInfoAllAbsClsOpt", AbstractClassArgs(name, ns, property, type, createMethod));
}

void ClassInfo::AddElmAllAbsClsCol(Str name, Str ns, Str property, XmlElementType type) {
    AddElement("ElementInfoAllAbsClsCol", ClassArgs(name, ns, property, type));
}

void ClassInfo::AddElmAllPrimMnd(Str name, Str ns, Str property, XmlDataType type, Str format, WhitespaceRule ws, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength) {
    AddElement("ElementInfoAllPrimMnd", PrimitiveArgs(name, ns, property, {}, type, format, ws, {pattern, iMinLength, iMaxLength, minInclusive, maxInclusive, minExclusive, maxExclusive, iLength}));
}

// The validity property again comes before the data type, matching the sequence form argument for
// argument.
void ClassInfo::AddElmAllPrimOpt(Str name, Str ns, Str property, Str isValidName, XmlDataType type, Str format, WhitespaceRule ws, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength) {
    AddElement("ElementInfoAllPrimOpt", PrimitiveArgs(name, ns, property, isValidName, type, format, ws, {pattern, iMinLength, iMaxLength, minInclusive, maxInclusive, minExclusive, maxExclusive, iLength}));
}

void ClassInfo::AddElmAllPrimCol(Str name, Str ns, Str property) {
    AddElement("ElementInfoAllPrimCol", ElementArgs(name, ns, property));
}

void ClassInfo::AddElmAllEnumMnd(Str name, Str ns, Str property, Str toString, Str fromString) {
    AddElement("ElementInfoAllEnumMnd", EnumArgs(name, ns, property, {}, toString, fromString));
}

void ClassInfo::AddElmAllEnumOpt(Str name, Str ns, Str property, Str isValidName, Str toString, Str fromString) {
    AddElement("ElementInfoAllEnumOpt", EnumArgs(name, ns, property, isValidName, toString, fromString));
}

void ClassInfo::AddElmAllEnumCol(Str name, Str ns, Str property) {
    AddElement("ElementInfoAllEnumCol", ElementArgs(name, ns, property));
}

// Here the restriction comes before the target namespace. Both are strings, so swapping them would
// compile.
void ClassInfo::AddElmAllUntpdMnd(Str name, Str ns, Str property, Str restriction, Str targetNamespace) {
    AddElement("ElementInfoAllUntpdMnd", UntypedArgs(name, ns, property, restriction, targetNamespace));
}

void ClassInfo::AddElmAllUntpdOpt(Str name, Str ns, Str property, Str restriction, Str targetNamespace) {
    AddElement("ElementInfoAllUntpdOpt", UntypedArgs(name, ns, property, restriction, targetNamespace));
}

void ClassInfo::AddElmAllUntpdCol(Str name, Str ns, Str property) {
    AddElement("ElementInfoAllUntpdCol", ElementArgs(name, ns, property));
}

// The choice group has optional and collection forms but no mandatory ones, which gives ten
// registrations instead of fifteen.
void ClassInfo::AddElmChoiceClsOpt(Str name, Str ns, Str property, XmlElementType type, int32_t classTypeId) {
    AddElement("ElementInfoChoiceClsOpt", OptionalClassArgs(name, ns, property, type, classTypeId));
}

void ClassInfo::AddElmChoiceClsCol(Str name, Str ns, Str property, XmlElementType type) {
    AddElement("ElementInfoChoiceClsCol", ClassArgs(name, ns, property, type));
}

void ClassInfo::AddElmChoiceAbsClsOpt(Str name, Str ns, Str property, XmlElementType type, Str createMethod) {
    AddElement("ElementInfoChoiceAbsClsOpt", AbstractClassArgs(name, ns, property, type, createMethod));
}

void ClassInfo::AddElmChoiceAbsClsCol(Str name, Str ns, Str property, XmlElementType type) {
    AddElement("ElementInfoChoiceAbsClsCol", ClassArgs(name, ns, property, type));
}

// Same argument order as the other optional primitives, so a member can move between groups by
// changing the method name alone.
void ClassInfo::AddElmChoicePrimOpt(Str name, Str ns, Str property, Str isValidName, XmlDataType type, Str format, WhitespaceRule ws, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength) {
    AddElement("ElementInfoChoicePrimOpt", PrimitiveArgs(name, ns, property, isValidName, type, format, ws, {pattern, iMinLength, iMaxLength, minInclusive, maxInclusive, minExclusive, maxExclusive, iLength}));
}

void ClassInfo::AddElmChoicePrimCol(Str name, Str ns, Str property) {
    AddElement("ElementInfoChoicePrimCol", ElementArgs(name, ns, property));
}

void ClassInfo::AddElmChoiceEnumOpt(Str name, Str ns, Str property, Str isValidName, Str toString, Str fromString) {
    AddElement("ElementInfoChoiceEnumOpt", EnumArgs(name, ns, property, isValidName, toString, fromString));
}

// The last three fields suffice for collections in this group too; the property must hold a
// collection that knows its item type.
void ClassInfo::AddElmChoiceEnumCol(Str name, Str ns, Str property) {
    AddElement("ElementInfoChoiceEnumCol", ElementArgs(name, ns, property));
}

void ClassInfo::AddElmChoiceUntpdOpt(Str name, Str ns, Str property, Str restriction, Str targetNamespace) {
    AddElement("ElementInfoChoiceUntpdOpt", UntypedArgs(name, ns, property, restriction, targetNamespace));
}

void ClassInfo::AddElmChoiceUntpdCol(Str name, Str ns, Str property) {
    AddElement("ElementInfoChoiceUntpdCol", ElementArgs(name, ns, property));
}

// Lists the members that can be called by name. A new registration method stays out of reach for
// such callers until it has a row here, and it also needs a maker registered under its descriptor
// name.
const bv::com::DispatchTable<ClassInfo>& ClassInfo::Table() {
    using C = ClassInfo;
    // Built once, on the first call, and shared by all instances. Most properties have a Put and a
    // Get row; ClassFactory uses PutRef because it is assigned as an object reference, while the
    // two hidden lists can only be read.
    static const bv::com::DispatchTable<C> t =
        bv::com::DispatchTable<C>("ClassInfo")
            .Put("IsClassDerived", &C::SetIsClassDerived)
            .Get("IsClassDerived", &C::IsClassDerived)
            .Put("FromXmlFailIfAttributeUnknown", &C::SetFromXmlFailIfAttributeUnknown)
            .Get("FromXmlFailIfAttributeUnknown", &C::FromXmlFailIfAttributeUnknown)
            .Put("AllowText", &C::SetAllowText)
            .Get("AllowText", &C::AllowText)
            .Put("ElementNamespaceURI", &C::SetElementNamespaceURI)
            .Get("ElementNamespaceURI", &C::ElementNamespaceURI)
            .Put("ElementName", &C::SetElementName)
            .Get("ElementName", &C::ElementName)
            .Put("ElementType", &C::SetElementType)
            .Get("ElementType", &C::ElementType)
            .Put("GroupType", &C::SetGroupType)
            .Get("GroupType", &C::GroupType)
            .PutRef("ClassFactory", &C::SetClassFactory)
            .Get("ClassFactory", &C::ClassFactory)
            .Method("AddElmChoiceClsOpt", &C::AddElmChoiceClsOpt)
            .Method("AddElmChoiceEnumCol", &C::AddElmChoiceEnumCol)
            .Method("AddElmChoiceEnumOpt", &C::AddElmChoiceEnumOpt)
            .Method("AddElmChoicePrimCol", &C::AddElmChoicePrimCol)
            .Method("AddElmChoicePrimOpt", &C::AddElmChoicePrimOpt)
            .Method("AddElmAllUntpdMnd", &C::AddElmAllUntpdMnd)
            .Method("AddElmAllUntpdOpt", &C::AddElmAllUntpdOpt)
            .Method("AddElmChoiceAbsClsCol", &C::AddElmChoiceAbsClsCol)
            .Method("AddElmAllUntpdCol", &C::AddElmAllUntpdCol)
            .Method("AddElmAllClsMnd", &C::AddElmAllClsMnd)
            .Method("AddElmAllPrimOpt", &C::AddElmAllPrimOpt)
            .Method("AddElmAllClsOpt", &C::AddElmAllClsOpt)
            .Method("AddElmAllEnumCol", &C::AddElmAllEnumCol)
            .Method("AddElmAllEnumMnd", &C::AddElmAllEnumMnd)
            .Method("AddElmAllEnumOpt", &C::AddElmAllEnumOpt)
            .Method("AddElmAllAbsClsCol", &C::AddElmAllAbsClsCol)
            .Method("AddElmAllPrimCol", &C::AddElmAllPrimCol)
            .Method("AddElmAllPrimMnd", &C::AddElmAllPrimMnd)
            .Method("AddElmAllAbsClsMnd", &C::AddElmAllAbsClsMnd)
            .Method("AddElmAllAbsClsOpt", &C::AddElmAllAbsClsOpt)
            .Method("AddElmChoiceClsCol", &C::AddElmChoiceClsCol)
            .Method("AddElmChoiceAbsClsOpt", &C::AddElmChoiceAbsClsOpt)
            .Method("AddElmAllClsCol", &C::AddElmAllClsCol)
            .Method("AddElmSeqUntpdCol", &C::AddElmSeqUntpdCol)
            .Method("AddElmSeqUntpdMnd", &C::AddElmSeqUntpdMnd)
            .Method("AddElmSeqUntpdOpt", &C::AddElmSeqUntpdOpt)
            .Method("AddElmSeqClsOpt", &C::AddElmSeqClsOpt)
            .Method("AddElmSeqEnumCol", &C::AddElmSeqEnumCol)
            .Method("AddElmSeqEnumMnd", &C::AddElmSeqEnumMnd)
            .Method("AddElmSeqEnumOpt", &C::AddElmSeqEnumOpt)
            .Method("AddElmSeqPrimCol", &C::AddElmSeqPrimCol)
            .Method("AddElmSeqPrimMnd", &C::AddElmSeqPrimMnd)
            .Method("AddElmSeqPrimOpt", &C::AddElmSeqPrimOpt)
            .Method("AddElmChoiceUntpdCol", &C::AddElmChoiceUntpdCol)
            .Method("AddElmChoiceUntpdOpt", &C::AddElmChoiceUntpdOpt)
            .Method("AddElmSeqAbsClsCol", &C::AddElmSeqAbsClsCol)
            .Method("AddElmSeqAbsClsMnd", &C::AddElmSeqAbsClsMnd)
            .Method("AddElmSeqAbsClsOpt", &C::AddElmSeqAbsClsOpt)
            .Method("AddElmSeqClsCol", &C::AddElmSeqClsCol)
            .Method("AddElmSeqClsMnd", &C::AddElmSeqClsMnd)
            .Method("AddAttrAny", &C::AddAttrAny)
            .Method("AddAttrEnum", &C::AddAttrEnum)
            .Method("AddAttrPrimitive", &C::AddAttrPrimitive)
            .Get("HiddenAttributes", &C::HiddenAttributes)
            .Get("HiddenElements", &C::HiddenElements)
            .Method("CheckAttributeRestriction", &C::CheckAttributeRestriction)
            .Method("CheckElementRestriction", &C::CheckElementRestriction);
    return t;
}

}  // namespace BvXmlComLib5
