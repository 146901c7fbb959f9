// The attribute descriptors of primitive and enumerated attributes: each moves one
// attribute between a DOM attribute node, the generated object's property (by name) and
// the writer. ClassInfo's AddAttrPrimitive and AddAttrEnum make them.
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/element_info.h"

namespace BvXmlComLib5 {

namespace AttributeInfoHelpers {
// DTD: the full name (prefix included); else the local name, and the namespace unless the
// context ignores namespaces.
bool DoesAttributeNameMatch(const XmlSerializationContext& context, const bv::xml::Node& attribute,
                            const std::string& name, const std::string& namespaceUri);
}  // namespace AttributeInfoHelpers

class AttributeInfoPrimitive : public bv::com::DispatchImpl<AttributeInfoPrimitive>, public AttributeInfo {
public:
    explicit AttributeInfoPrimitive(const AttributeDescriptorArgs& args) : args_(args) {}

    void AttributeToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) override;
    bool AttributeFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                          const bv::xml::Node& oXmlAttr) override;
    void Validate(const ContextPtr& oContext, bool bFoundAttribute) override;
    void CheckRestriction(const bv::com::Variant& val) override;

    static const bv::com::DispatchTable<AttributeInfoPrimitive>& Table();

private:
    AttributeDescriptorArgs args_;
};

class AttributeInfoEnum : public bv::com::DispatchImpl<AttributeInfoEnum>, public AttributeInfo {
public:
    explicit AttributeInfoEnum(const AttributeDescriptorArgs& args) : args_(args) {}

    void AttributeToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) override;
    bool AttributeFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                          const bv::xml::Node& oXmlAttr) override;
    void Validate(const ContextPtr& oContext, bool bFoundAttribute) override;
    void CheckRestriction(const bv::com::Variant& val) override;

    static const bv::com::DispatchTable<AttributeInfoEnum>& Table();

private:
    AttributeDescriptorArgs args_;
};

}  // namespace BvXmlComLib5
