#include "runtime/com/engine/class_info.h"

#include <mutex>
#include <unordered_map>

#include "platform/com/conversions.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

namespace {
// The makers by descriptor class name; filled when the library loads, read afterwards.
struct Makers {
    std::mutex mutex;
    std::unordered_map<std::string, ElementDescriptorMaker> elements;
    std::unordered_map<std::string, AttributeDescriptorMaker> attributes;
};
Makers& TheMakers() {
    static Makers m;
    return m;
}

template <class M>
M FindMaker(const std::unordered_map<std::string, M>& table, std::string_view className) {
    std::lock_guard<std::mutex> lock(TheMakers().mutex);
    auto it = table.find(std::string(className));
    if (it == table.end())
        Raise(429, "BvXmlComLib5", "The descriptor " + std::string(className) + " is not available");
    return it->second;
}

// AddAttrPrimitive's numbers travel as text.
int32_t NumberText(const std::string& text) { return bv::com::CLng(bv::com::Variant(text)); }
}  // namespace

namespace {
template <class M>
M Replace(std::unordered_map<std::string, M>& table, std::string_view className, M maker) {
    std::lock_guard<std::mutex> lock(TheMakers().mutex);
    auto it = table.find(std::string(className));
    M previous = it == table.end() ? nullptr : it->second;
    if (maker) table[std::string(className)] = maker;
    else if (it != table.end()) table.erase(it);
    return previous;
}
}  // namespace

ElementDescriptorMaker RegisterElementDescriptorMaker(std::string_view className, ElementDescriptorMaker maker) {
    return Replace(TheMakers().elements, className, maker);
}

AttributeDescriptorMaker RegisterAttributeDescriptorMaker(std::string_view className, AttributeDescriptorMaker maker) {
    return Replace(TheMakers().attributes, className, maker);
}

ElementInfoCol& ClassInfo::Elements() {
    if (!elements_) elements_ = bv::com::MakePtr<ElementInfoCol>();
    return *elements_;
}

AttributeInfoCol& ClassInfo::Attributes() {
    if (!attributes_) attributes_ = bv::com::MakePtr<AttributeInfoCol>();
    return *attributes_;
}

void ClassInfo::AddElement(std::string_view descriptorClass, const ElementDescriptorArgs& args) {
    const ElementDescriptorMaker maker = FindMaker(TheMakers().elements, descriptorClass);
    Elements().Add(maker(descriptorClass, args));
}

void ClassInfo::AddAttribute(std::string_view descriptorClass, const AttributeDescriptorArgs& args) {
    const AttributeDescriptorMaker maker = FindMaker(TheMakers().attributes, descriptorClass);
    Attributes().Add(maker(descriptorClass, args));
}

void ClassInfo::CheckAttributeRestriction(int16_t index, const bv::com::Variant& val) {
    AttributeInfoCol& list = Attributes();
    if (index < 1 || index > list.Count()) bv::com::ThrowVbError(9, "BvXmlComLib5");
    list.At(static_cast<std::size_t>(index - 1)).CheckRestriction(val);
}

void ClassInfo::CheckElementRestriction(int16_t index, const bv::com::Variant& val) {
    ElementInfoCol& list = Elements();
    if (index < 1 || index > list.Count()) bv::com::ThrowVbError(9, "BvXmlComLib5");
    list.At(static_cast<std::size_t>(index - 1)).CheckRestriction(val);
}

void ClassInfo::AddAttrAny(Str sAttributeName, Str sAttributeNamespace, Str sPropertyName, Str sAnyAttributeNamespace,
                           Str sDefaultNamespace) {
    AttributeDescriptorArgs a;
    a.attributeName = sAttributeName;
    a.attributeNamespace = sAttributeNamespace;
    a.propertyName = sPropertyName;
    a.anyAttributeNamespace = sAnyAttributeNamespace;
    a.defaultNamespace = sDefaultNamespace;
    AddAttribute("AttributeInfoAny", a);
}

void ClassInfo::AddAttrEnum(Str sAttributeName, Str sAttributeNamespace, Str sPropertyName, Str sPropertyIsValidName,
                            bool bOptional, Str sEnumToStringFnName, Str sEnumFromStringFnName) {
    AttributeDescriptorArgs a;
    a.attributeName = sAttributeName;
    a.attributeNamespace = sAttributeNamespace;
    a.propertyName = sPropertyName;
    a.propertyIsValidName = sPropertyIsValidName;
    a.optional = bOptional;
    a.enumToStringFnName = sEnumToStringFnName;
    a.enumFromStringFnName = sEnumFromStringFnName;
    AddAttribute("AttributeInfoEnum", a);
}

void ClassInfo::AddAttrPrimitive(Str sAttributeName, Str sAttributeNamespace, Str sPropertyName,
                                 Str sPropertyIsValidName, bool bOptional, Str sEnumToStringFnName,
                                 Str sEnumFromStringFnName, Str sFormatOverride, Str pattern, int32_t iMinLength,
                                 int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive,
                                 Str maxExclusive, int32_t iLength) {
    AttributeDescriptorArgs a;
    // By position: the sixth is the data type, the seventh the format, the eighth the rule.
    a.dataType = static_cast<XmlDataType>(NumberText(sEnumToStringFnName));
    a.formatOverride = sEnumFromStringFnName;
    a.wsRule = static_cast<WhitespaceRule>(NumberText(sFormatOverride));
    a.attributeName = sAttributeName;
    a.attributeNamespace = sAttributeNamespace;
    a.propertyName = sPropertyName;
    a.propertyIsValidName = sPropertyIsValidName;
    a.optional = bOptional;
    a.restrictions = PrimitiveRestrictions{pattern,        iMinLength,   iMaxLength,   minInclusive,
                                           maxInclusive,   minExclusive, maxExclusive, iLength};
    AddAttribute("AttributeInfoPrimitive", a);
}

void ClassInfo::AddElmSeqClsMnd(Str ElementName, Str elementNamespace, Str PropertyName, XmlElementType attributeClassElementType, bool doesClassContainMandatoryElements) {
    ElementDescriptorArgs a;
    a.elementName = ElementName;
    a.elementNamespace = elementNamespace;
    a.propertyName = PropertyName;
    a.classElementType = attributeClassElementType;
    a.classContainsMandatoryElements = doesClassContainMandatoryElements;
    AddElement("ElementInfoSeqClsMnd", a);
}

void ClassInfo::AddElmSeqClsOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, int32_t iClassTypeID) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    a.classTypeId = iClassTypeID;
    AddElement("ElementInfoSeqClsOpt", a);
}

void ClassInfo::AddElmSeqClsCol(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    AddElement("ElementInfoSeqClsCol", a);
}

void ClassInfo::AddElmSeqAbsClsMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, Str sCreateClassMethodName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    a.createClassMethodName = sCreateClassMethodName;
    AddElement("ElementInfoSeqAbsClsMnd", a);
}

void ClassInfo::AddElmSeqAbsClsOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, Str sCreateClassMethodName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    a.createClassMethodName = sCreateClassMethodName;
    AddElement("ElementInfoSeqAbsClsOpt", a);
}

void ClassInfo::AddElmSeqAbsClsCol(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    AddElement("ElementInfoSeqAbsClsCol", a);
}

void ClassInfo::AddElmSeqPrimMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlDataType eDataType, Str sFormatOverride, WhitespaceRule eWSRule, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.dataType = eDataType;
    a.formatOverride = sFormatOverride;
    a.wsRule = eWSRule;
    a.restrictions.pattern = pattern;
    a.restrictions.iMinLength = iMinLength;
    a.restrictions.iMaxLength = iMaxLength;
    a.restrictions.minInclusive = minInclusive;
    a.restrictions.maxInclusive = maxInclusive;
    a.restrictions.minExclusive = minExclusive;
    a.restrictions.maxExclusive = maxExclusive;
    a.restrictions.iLength = iLength;
    AddElement("ElementInfoSeqPrimMnd", a);
}

void ClassInfo::AddElmSeqPrimOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sPropertyIsValidName, XmlDataType eDataType, Str sFormatOverride, WhitespaceRule eWSRule, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.propertyIsValidName = sPropertyIsValidName;
    a.dataType = eDataType;
    a.formatOverride = sFormatOverride;
    a.wsRule = eWSRule;
    a.restrictions.pattern = pattern;
    a.restrictions.iMinLength = iMinLength;
    a.restrictions.iMaxLength = iMaxLength;
    a.restrictions.minInclusive = minInclusive;
    a.restrictions.maxInclusive = maxInclusive;
    a.restrictions.minExclusive = minExclusive;
    a.restrictions.maxExclusive = maxExclusive;
    a.restrictions.iLength = iLength;
    AddElement("ElementInfoSeqPrimOpt", a);
}

void ClassInfo::AddElmSeqPrimCol(Str sElementName, Str sElementNamespace, Str sPropertyName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    AddElement("ElementInfoSeqPrimCol", a);
}

void ClassInfo::AddElmSeqEnumMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sEnumToStringFnName, Str sEnumFromStringFnName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.enumToStringFnName = sEnumToStringFnName;
    a.enumFromStringFnName = sEnumFromStringFnName;
    AddElement("ElementInfoSeqEnumMnd", a);
}

void ClassInfo::AddElmSeqEnumOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sPropertyIsValidName, Str sEnumToStringFnName, Str sEnumFromStringFnName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.propertyIsValidName = sPropertyIsValidName;
    a.enumToStringFnName = sEnumToStringFnName;
    a.enumFromStringFnName = sEnumFromStringFnName;
    AddElement("ElementInfoSeqEnumOpt", a);
}

void ClassInfo::AddElmSeqEnumCol(Str sElementName, Str sElementNamespace, Str sPropertyName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    AddElement("ElementInfoSeqEnumCol", a);
}

void ClassInfo::AddElmSeqUntpdMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sNamespaceRestriction, Str sTargetNamespace) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.namespaceRestriction = sNamespaceRestriction;
    a.targetNamespace = sTargetNamespace;
    AddElement("ElementInfoSeqUntpdMnd", a);
}

void ClassInfo::AddElmSeqUntpdOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sNamespaceRestriction, Str sTargetNamespace) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.namespaceRestriction = sNamespaceRestriction;
    a.targetNamespace = sTargetNamespace;
    AddElement("ElementInfoSeqUntpdOpt", a);
}

void ClassInfo::AddElmSeqUntpdCol(Str sElementName, Str sElementNamespace, Str sPropertyName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    AddElement("ElementInfoSeqUntpdCol", a);
}

void ClassInfo::AddElmAllClsMnd(Str ElementName, Str elementNamespace, Str PropertyName, XmlElementType attributeClassElementType, bool doesClassContainMandatoryElements) {
    ElementDescriptorArgs a;
    a.elementName = ElementName;
    a.elementNamespace = elementNamespace;
    a.propertyName = PropertyName;
    a.classElementType = attributeClassElementType;
    a.classContainsMandatoryElements = doesClassContainMandatoryElements;
    AddElement("ElementInfoAllClsMnd", a);
}

void ClassInfo::AddElmAllClsOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, int32_t iClassTypeID) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    a.classTypeId = iClassTypeID;
    AddElement("ElementInfoAllClsOpt", a);
}

void ClassInfo::AddElmAllClsCol(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    AddElement("ElementInfoAllClsCol", a);
}

void ClassInfo::AddElmAllAbsClsMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, Str sCreateClassMethodName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    a.createClassMethodName = sCreateClassMethodName;
    AddElement("ElementInfoAllAbsClsMnd", a);
}

void ClassInfo::AddElmAllAbsClsOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, Str sCreateClassMethodName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    a.createClassMethodName = sCreateClassMethodName;
    AddElement("ElementInfoAllAbsClsOpt", a);
}

void ClassInfo::AddElmAllAbsClsCol(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    AddElement("ElementInfoAllAbsClsCol", a);
}

void ClassInfo::AddElmAllPrimMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlDataType eDataType, Str sFormatOverride, WhitespaceRule eWSRule, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.dataType = eDataType;
    a.formatOverride = sFormatOverride;
    a.wsRule = eWSRule;
    a.restrictions.pattern = pattern;
    a.restrictions.iMinLength = iMinLength;
    a.restrictions.iMaxLength = iMaxLength;
    a.restrictions.minInclusive = minInclusive;
    a.restrictions.maxInclusive = maxInclusive;
    a.restrictions.minExclusive = minExclusive;
    a.restrictions.maxExclusive = maxExclusive;
    a.restrictions.iLength = iLength;
    AddElement("ElementInfoAllPrimMnd", a);
}

void ClassInfo::AddElmAllPrimOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sPropertyIsValidName, XmlDataType eDataType, Str sFormatOverride, WhitespaceRule eWSRule, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.propertyIsValidName = sPropertyIsValidName;
    a.dataType = eDataType;
    a.formatOverride = sFormatOverride;
    a.wsRule = eWSRule;
    a.restrictions.pattern = pattern;
    a.restrictions.iMinLength = iMinLength;
    a.restrictions.iMaxLength = iMaxLength;
    a.restrictions.minInclusive = minInclusive;
    a.restrictions.maxInclusive = maxInclusive;
    a.restrictions.minExclusive = minExclusive;
    a.restrictions.maxExclusive = maxExclusive;
    a.restrictions.iLength = iLength;
    AddElement("ElementInfoAllPrimOpt", a);
}

void ClassInfo::AddElmAllPrimCol(Str sElementName, Str sElementNamespace, Str sPropertyName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    AddElement("ElementInfoAllPrimCol", a);
}

void ClassInfo::AddElmAllEnumMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sEnumToStringFnName, Str sEnumFromStringFnName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.enumToStringFnName = sEnumToStringFnName;
    a.enumFromStringFnName = sEnumFromStringFnName;
    AddElement("ElementInfoAllEnumMnd", a);
}

void ClassInfo::AddElmAllEnumOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sPropertyIsValidName, Str sEnumToStringFnName, Str sEnumFromStringFnName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.propertyIsValidName = sPropertyIsValidName;
    a.enumToStringFnName = sEnumToStringFnName;
    a.enumFromStringFnName = sEnumFromStringFnName;
    AddElement("ElementInfoAllEnumOpt", a);
}

void ClassInfo::AddElmAllEnumCol(Str sElementName, Str sElementNamespace, Str sPropertyName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    AddElement("ElementInfoAllEnumCol", a);
}

void ClassInfo::AddElmAllUntpdMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sNamespaceRestriction, Str sTargetNamespace) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.namespaceRestriction = sNamespaceRestriction;
    a.targetNamespace = sTargetNamespace;
    AddElement("ElementInfoAllUntpdMnd", a);
}

void ClassInfo::AddElmAllUntpdOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sNamespaceRestriction, Str sTargetNamespace) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.namespaceRestriction = sNamespaceRestriction;
    a.targetNamespace = sTargetNamespace;
    AddElement("ElementInfoAllUntpdOpt", a);
}

void ClassInfo::AddElmAllUntpdCol(Str sElementName, Str sElementNamespace, Str sPropertyName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    AddElement("ElementInfoAllUntpdCol", a);
}

void ClassInfo::AddElmChoiceClsOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, int32_t iClassTypeID) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    a.classTypeId = iClassTypeID;
    AddElement("ElementInfoChoiceClsOpt", a);
}

void ClassInfo::AddElmChoiceClsCol(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    AddElement("ElementInfoChoiceClsCol", a);
}

void ClassInfo::AddElmChoiceAbsClsOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, Str sCreateClassMethodName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    a.createClassMethodName = sCreateClassMethodName;
    AddElement("ElementInfoChoiceAbsClsOpt", a);
}

void ClassInfo::AddElmChoiceAbsClsCol(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.classElementType = eAttributeClassElementType;
    AddElement("ElementInfoChoiceAbsClsCol", a);
}

void ClassInfo::AddElmChoicePrimOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sPropertyIsValidName, XmlDataType eDataType, Str sFormatOverride, WhitespaceRule eWSRule, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.propertyIsValidName = sPropertyIsValidName;
    a.dataType = eDataType;
    a.formatOverride = sFormatOverride;
    a.wsRule = eWSRule;
    a.restrictions.pattern = pattern;
    a.restrictions.iMinLength = iMinLength;
    a.restrictions.iMaxLength = iMaxLength;
    a.restrictions.minInclusive = minInclusive;
    a.restrictions.maxInclusive = maxInclusive;
    a.restrictions.minExclusive = minExclusive;
    a.restrictions.maxExclusive = maxExclusive;
    a.restrictions.iLength = iLength;
    AddElement("ElementInfoChoicePrimOpt", a);
}

void ClassInfo::AddElmChoicePrimCol(Str sElementName, Str sElementNamespace, Str sPropertyName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    AddElement("ElementInfoChoicePrimCol", a);
}

void ClassInfo::AddElmChoiceEnumOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sPropertyIsValidName, Str sEnumToStringFnName, Str sEnumFromStringFnName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.propertyIsValidName = sPropertyIsValidName;
    a.enumToStringFnName = sEnumToStringFnName;
    a.enumFromStringFnName = sEnumFromStringFnName;
    AddElement("ElementInfoChoiceEnumOpt", a);
}

void ClassInfo::AddElmChoiceEnumCol(Str sElementName, Str sElementNamespace, Str sPropertyName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    AddElement("ElementInfoChoiceEnumCol", a);
}

void ClassInfo::AddElmChoiceUntpdOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sNamespaceRestriction, Str sTargetNamespace) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    a.namespaceRestriction = sNamespaceRestriction;
    a.targetNamespace = sTargetNamespace;
    AddElement("ElementInfoChoiceUntpdOpt", a);
}

void ClassInfo::AddElmChoiceUntpdCol(Str sElementName, Str sElementNamespace, Str sPropertyName) {
    ElementDescriptorArgs a;
    a.elementName = sElementName;
    a.elementNamespace = sElementNamespace;
    a.propertyName = sPropertyName;
    AddElement("ElementInfoChoiceUntpdCol", a);
}

const bv::com::DispatchTable<ClassInfo>& ClassInfo::Table() {
    using C = ClassInfo;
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
