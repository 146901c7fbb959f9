// The element descriptors of class-typed content: a child element whose content is a
// generated object, or a run of them in a generated collection. Cls descriptors hold a known
// class; AbsCls ones an abstract class, whose concrete class the generated factory's
// creator method picks from the element while reading. One class per group, kind and
// cardinality (no Choice mandatory ones); the class names are the names ClassInfo registers
// them under, and the Choice reader tells collections apart by them. The child lives in the
// generated object's property, reached by name, so one descriptor serves every object.
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/element_info.h"

namespace BvXmlComLib5 {

enum class ClsCardinality { Mandatory, Optional, Collection };

struct ClsElementKind {
    XmlGroupType group;
    bool abstract;
    ClsCardinality cardinality;
};

class ElementInfoCls : public bv::com::DispatchImpl<ElementInfoCls>, public ElementInfo {
public:
    ElementInfoCls(ClsElementKind kind, std::string className, const ElementDescriptorArgs& args)
        : kind_(kind), className_(std::move(className)), args_(args) {}

    bool ElementFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const bv::xml::Node& oXmlElmParent,
                        bv::xml::Node& oXmlElmChild, const std::string& sParentNamespace,
                        XmlElementType eParentClassElementType) override;
    bool ElementToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) override;
    bool Validate(const ContextPtr& oContext, const ObjectPtr& oGenClass, bool bItemRead,
                  bool bThrowIfInvalid) override;
    void PseudoChildAttributeToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                   const WriterPtr& oXmlOut) override;
    void CheckRestriction(const bv::com::Variant& val) override;

    std::string PropertyName() const override { return args_.propertyName; }
    bool IsChoiceCollection() const override {
        return kind_.group == XmlGroupType::Choice && kind_.cardinality == ClsCardinality::Collection;
    }
    std::string TypeName() const override { return className_; }

    static const bv::com::DispatchTable<ElementInfoCls>& Table();

private:
    bool ChildIsPseudo() const noexcept { return args_.classElementType == XmlElementType::PseudoElement; }
    bool ReadSeqMandatory(const ContextPtr& oContext, const ObjectPtr& oGenClass, const bv::xml::Node& oXmlElmParent,
                          bv::xml::Node& oXmlElmChild, XmlElementType eParentClassElementType);
    bool ReadAllMandatory(const ContextPtr& oContext, const ObjectPtr& oGenClass, const bv::xml::Node& oXmlElmParent,
                          bv::xml::Node& oXmlElmChild);
    bool ReadOptional(const ContextPtr& oContext, const ObjectPtr& oGenClass, const bv::xml::Node& oXmlElmParent,
                      bv::xml::Node& oXmlElmChild);
    bool ReadAbstract(const ContextPtr& oContext, const ObjectPtr& oGenClass, bv::xml::Node& oXmlElmChild,
                      XmlElementType eParentClassElementType);

    ClsElementKind kind_;
    std::string className_;
    ElementDescriptorArgs args_;
};

}  // namespace BvXmlComLib5
