#include "wizard/project/project_class.h"

#include "runtime/com/values/conversions.h"
#include "runtime/com/values/whitespace_utils_cls.h"
#include "wizard/project/class_factory.h"

namespace bv::wizproj {

using BvXmlComLib5::ClassInfo;
using BvXmlComLib5::SharedConversions;
using BvXmlComLib5::WhitespaceRule_Collapse;
using BvXmlComLib5::WhitespaceRule_Preserve;

namespace {
// The data type and whitespace rule numbers travel as text; no pattern, no bounds.
void AddPrimitive(ClassInfo& info, const std::string& name, const std::string& property, const std::string& flag,
                  BvXmlComLib5::XmlDataType type, BvXmlComLib5::WhitespaceRule rule) {
    info.AddAttrPrimitive(name, "", property, flag, !flag.empty(), std::to_string(type), "", std::to_string(rule), "",
                          -1, -1, "", "", "", "", -1);
}
}  // namespace

std::string DefaultString() { return SharedConversions().stringFromString("", WhitespaceRule_Preserve); }
bool DefaultBoolean() { return SharedConversions().booleanFromString("false", WhitespaceRule_Collapse); }
int16_t DefaultI2() { return SharedConversions().i2FromString("0", WhitespaceRule_Collapse); }

std::string PreservedString(const std::string& value) {
    return BvXmlComLib5::SharedWhitespaceUtils().PreserveWhitespace(value);
}

ClassInfoPtr NewClassDescription(const std::string& elementName) {
    auto info = bv::com::MakePtr<ClassInfo>();
    info->SetGroupType(BvXmlComLib5::XmlGroupType::Sequence);
    info->SetElementType(BvXmlComLib5::XmlElementType::Element);
    info->SetAllowText(false);
    info->SetElementNamespaceURI("");
    info->SetElementName(elementName);
    info->SetFromXmlFailIfAttributeUnknown(true);
    info->SetIsClassDerived(false);
    info->SetClassFactory(ClassFactory::Instance());
    return info;
}

void AddStringAttribute(ClassInfo& info, const std::string& name, const std::string& property) {
    AddPrimitive(info, name, property, "", BvXmlComLib5::type_string, WhitespaceRule_Preserve);
}

void AddBooleanAttribute(ClassInfo& info, const std::string& name, const std::string& property,
                         const std::string& flag) {
    AddPrimitive(info, name, property, flag, BvXmlComLib5::type_boolean, WhitespaceRule_Collapse);
}

void AddI2Attribute(ClassInfo& info, const std::string& name, const std::string& property) {
    AddPrimitive(info, name, property, "", BvXmlComLib5::type_i2, WhitespaceRule_Collapse);
}

void AddEnumAttribute(ClassInfo& info, const std::string& name, const std::string& property, const std::string& flag,
                      const std::string& toString, const std::string& fromString) {
    info.AddAttrEnum(name, "", property, flag, !flag.empty(), toString, fromString);
}

}  // namespace bv::wizproj
