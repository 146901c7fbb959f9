// The descriptors of untyped content: a child element of a generated class held as an
// Element (mandatory or optional) or an ElementCol (a collection), in a Sequence, Choice or
// All group, and the wildcard attribute held as an AttributeCol. The element name
// "AnyElement" accepts any local name; which namespaces are taken is the tree's own
// restriction. ClassInfo's AddElm...Untpd... and AddAttrAny make them.
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/element_info.h"

namespace BvXmlComLib5 {

class UntypedElementInfo : public bv::com::DispatchImpl<UntypedElementInfo>, public ElementInfo {
public:
    enum class Kind { SeqMnd, SeqOpt, SeqCol, ChoiceOpt, ChoiceCol, AllMnd, AllOpt, AllCol };

    UntypedElementInfo(Kind kind, std::string className, const ElementDescriptorArgs& args)
        : kind_(kind), className_(std::move(className)), args_(args) {}

    bool ElementFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const bv::xml::Node& oXmlElmParent,
                        bv::xml::Node& oXmlElmChild, const std::string& sParentNamespace,
                        XmlElementType eParentClassElementType) override;
    bool ElementToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) override;
    bool Validate(const ContextPtr& oContext, const ObjectPtr& oGenClass, bool bItemRead,
                  bool bThrowIfInvalid) override;
    void PseudoChildAttributeToXml(const ContextPtr&, const ObjectPtr&, const WriterPtr&) override {}
    void CheckRestriction(const bv::com::Variant& val) override;

    std::string PropertyName() const override { return args_.propertyName; }
    bool IsChoiceCollection() const override { return kind_ == Kind::ChoiceCol; }
    std::string TypeName() const override { return className_; }

    static const bv::com::DispatchTable<UntypedElementInfo>& Table();

private:
    bool NameFits(const bv::xml::Node& element) const;
    bool ReadMandatory(const ContextPtr& oContext, const ObjectPtr& oGenClass, const bv::xml::Node& oXmlElmParent,
                       bv::xml::Node& oXmlElmChild, XmlElementType eParentClassElementType);
    bool ReadOptional(const ContextPtr& oContext, const ObjectPtr& oGenClass, const bv::xml::Node& oXmlElmParent,
                      bv::xml::Node& oXmlElmChild, const std::string& sParentNamespace);
    bool ReadCollection(const ContextPtr& oContext, const ObjectPtr& oGenClass, const bv::xml::Node& oXmlElmParent,
                        bv::xml::Node& oXmlElmChild);
    bool IsCollection() const { return kind_ == Kind::SeqCol || kind_ == Kind::ChoiceCol || kind_ == Kind::AllCol; }

    Kind kind_;
    std::string className_;
    ElementDescriptorArgs args_;
};

class AttributeInfoAny : public bv::com::DispatchImpl<AttributeInfoAny>, public AttributeInfo {
public:
    explicit AttributeInfoAny(const AttributeDescriptorArgs& args) : args_(args) {}

    void AttributeToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) override;
    bool AttributeFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                          const bv::xml::Node& oXmlAttr) override;
    void Validate(const ContextPtr&, bool) override {}
    void CheckRestriction(const bv::com::Variant& val) override;

    static const bv::com::DispatchTable<AttributeInfoAny>& Table();

private:
    AttributeDescriptorArgs args_;
};

}  // namespace BvXmlComLib5
