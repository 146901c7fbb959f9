// What every class of the project file shares, written once instead of in each class as a
// generator would: ProjectClass<T> adds the five serialisation entry points to the runtime's
// generated-class base; OptionalProperty holds a value with its presence flag; the
// description helpers register the attributes with the arguments the engine reads; the
// defaults come from the runtime's conversions as Init's contract says.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/generated_class.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/lib_error.h"
#include "runtime/com/values/xml_text_writer.h"

namespace bv::wizproj {

using BvXmlComLib5::EOLType;
using BvXmlComLib5::EOLType_CRLF;
using BvXmlComLib5::EOLType_LF;
using BvXmlComLib5::XmlEncoding;
using BvXmlComLib5::XmlEncoding_UTF8;
using BvXmlComLib5::XmlFormatting;
using BvXmlComLib5::XmlFormatting_Indented;
using ContextPtr = bv::com::Ptr<BvXmlComLib5::XmlSerializationContext>;
using ClassInfoPtr = bv::com::Ptr<BvXmlComLib5::ClassInfo>;

// Property defaults, as Init sets them: the runtime's conversions of "", "false" and "0".
std::string DefaultString();
bool DefaultBoolean();
int16_t DefaultI2();
// A string on its way into a property: the runtime's preserve rule.
std::string PreservedString(const std::string& value);

// An optional property: its value and its presence flag. Reading while the flag is False is
// error 7 (Boolean) or 8 (enumeration); changing the flag resets the value.
template <class V>
class OptionalProperty {
public:
    V Get(const char* className, const char* propertyName) const {
        if (!valid_) {
            const std::string name(propertyName);
            BvXmlComLib5::Raise(std::is_same_v<V, bool> ? 7 : 8, std::string(className) + "." + name,
                                "The Property " + name + " is not valid. Set " + name + "Valid = true");
        }
        return value_;
    }
    void Set(V value) {
        value_ = value;
        valid_ = true;
    }
    bool IsValid() const noexcept { return valid_; }
    void SetIsValid(bool valid) {
        if (valid == valid_) return;
        value_ = V{};
        valid_ = valid;
    }
    void Reset() {
        value_ = V{};
        valid_ = false;
    }

private:
    V value_{};
    bool valid_ = false;
};

// A required child on its way into its property: Nothing is error 105 naming the property;
// the object is renamed to the child's element.
template <class C>
void SetRequiredChild(bv::com::Ptr<C>& field, const bv::com::Ptr<C>& value, const char* propertyName,
                      const char* elementName) {
    BvXmlComLib5::Global::Current().XmlObjectBaseHelper()->Throw_IfPropertyIsNull(value.get(), propertyName);
    value->PrivateSetElementName(elementName);
    field = value;
}

// Class descriptions: a new one for an element of the empty namespace, a sequence of
// elements without text, unknown attributes refused, made with the library's factory.
ClassInfoPtr NewClassDescription(const std::string& elementName);
// Attribute registrations; an empty flag name makes a required attribute.
void AddStringAttribute(BvXmlComLib5::ClassInfo& info, const std::string& name, const std::string& property);
void AddBooleanAttribute(BvXmlComLib5::ClassInfo& info, const std::string& name, const std::string& property,
                         const std::string& flag = {});
void AddI2Attribute(BvXmlComLib5::ClassInfo& info, const std::string& name, const std::string& property);
void AddEnumAttribute(BvXmlComLib5::ClassInfo& info, const std::string& name, const std::string& property,
                      const std::string& flag, const std::string& toString, const std::string& fromString);

// The base of the element classes: the runtime's generated-class base and the entry points,
// each forwarding to the runtime's XmlObjectBaseHelper with the object itself. A null
// context is the runtime's default one.
template <class T>
class ProjectClass : public BvXmlComLib5::GeneratedClass<T> {
public:
    void ToXmlFile(const std::string& FileName, bool includeDocHeader = true,
                   XmlFormatting formatting = XmlFormatting_Indented, XmlEncoding encoding = XmlEncoding_UTF8,
                   EOLType EOL = EOLType_CRLF, ContextPtr context = nullptr) {
        Helper().ToXmlFile(*this, FileName, includeDocHeader, formatting, encoding, EOL, context);
    }
    std::string ToXml(bool includeDocHeader = true, XmlFormatting formatting = XmlFormatting_Indented,
                      EOLType EOL = EOLType_LF, ContextPtr context = nullptr) {
        return Helper().ToXml(*this, includeDocHeader, formatting, EOL, context);
    }
    // The document as bytes in the chosen encoding.
    bv::com::Variant ToXmlStream(bool includeDocHeader = true, XmlFormatting formatting = XmlFormatting_Indented,
                                 XmlEncoding encoding = XmlEncoding_UTF8, EOLType EOL = EOLType_LF,
                                 ContextPtr context = nullptr) {
        return Helper().ToXmlStream(*this, includeDocHeader, formatting, encoding, EOL, context);
    }
    void FromXml(const std::string& xmlIn, ContextPtr context = nullptr) { Helper().FromXml(*this, xmlIn, context); }
    void FromXmlFile(const std::string& FileName, ContextPtr context = nullptr) {
        Helper().FromXmlFile(*this, FileName, context);
    }

    // The start of T's table: the runtime's interfaces and the entry points.
    static bv::com::DispatchTable<T> ProjectClassTable(std::string className) {
        using B = ProjectClass;
        const bv::com::Variant nothing{bv::com::Ptr<bv::com::Object>()};
        bv::com::DispatchTable<T> t = BvXmlComLib5::GeneratedClass<T>::GeneratedClassTable(std::move(className));
        t.Method("ToXmlFile", &B::ToXmlFile,
                 {bv::com::Variant(true), bv::com::Variant(int32_t{XmlFormatting_Indented}),
                  bv::com::Variant(int32_t{XmlEncoding_UTF8}), bv::com::Variant(int32_t{EOLType_CRLF}), nothing})
            .Method("ToXml", &B::ToXml,
                    {bv::com::Variant(true), bv::com::Variant(int32_t{XmlFormatting_Indented}),
                     bv::com::Variant(int32_t{EOLType_LF}), nothing})
            .Method("ToXmlStream", &B::ToXmlStream,
                    {bv::com::Variant(true), bv::com::Variant(int32_t{XmlFormatting_Indented}),
                     bv::com::Variant(int32_t{XmlEncoding_UTF8}), bv::com::Variant(int32_t{EOLType_LF}), nothing})
            .Method("FromXml", &B::FromXml, {nothing})
            .Method("FromXmlFile", &B::FromXmlFile, {nothing});
        return t;
    }

private:
    static BvXmlComLib5::XmlObjectBaseHelperCls& Helper() {
        return *BvXmlComLib5::Global::Current().XmlObjectBaseHelper();
    }
};

}  // namespace bv::wizproj
