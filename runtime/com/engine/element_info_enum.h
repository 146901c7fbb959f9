// The element descriptors of enumerated content: a child element holding one value of an
// enumeration of the generated code (kept as a 32-bit number in the generated property), or
// a run of them in a generated enumeration collection. The text is made and parsed by the
// converter the generated class factory answers as EnumConverter, through the to- and
// from-string methods named at registration. One class per group and cardinality (no
// Choice mandatory one); the class names are the names ClassInfo registers them under.
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/element_info.h"

namespace BvXmlComLib5 {

enum class EnumCardinality { Mandatory, Optional, Collection };

class ElementInfoEnum : public bv::com::DispatchImpl<ElementInfoEnum>, public ElementInfo {
public:
    ElementInfoEnum(XmlGroupType group, EnumCardinality cardinality, std::string className,
                    const ElementDescriptorArgs& args)
        : group_(group), cardinality_(cardinality), className_(std::move(className)), args_(args) {}

    bool ElementFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const bv::xml::Node& oXmlElmParent,
                        bv::xml::Node& oXmlElmChild, const std::string& sParentNamespace,
                        XmlElementType eParentClassElementType) override;
    bool ElementToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) override;
    bool Validate(const ContextPtr& oContext, const ObjectPtr& oGenClass, bool bItemRead,
                  bool bThrowIfInvalid) override;
    void PseudoChildAttributeToXml(const ContextPtr&, const ObjectPtr&, const WriterPtr&) override {}
    void CheckRestriction(const bv::com::Variant& val) override;

    std::string PropertyName() const override { return args_.propertyName; }
    bool IsChoiceCollection() const override {
        return group_ == XmlGroupType::Choice && cardinality_ == EnumCardinality::Collection;
    }
    std::string TypeName() const override { return className_; }

    static const bv::com::DispatchTable<ElementInfoEnum>& Table();

private:
    void ReadValue(const ObjectPtr& oGenClass, bv::xml::Node& oXmlElmChild);

    XmlGroupType group_;
    EnumCardinality cardinality_;
    std::string className_;
    ElementDescriptorArgs args_;
};

}  // namespace BvXmlComLib5
