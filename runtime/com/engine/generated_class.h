// GeneratedClass<T>: the base of hand-written classes that behave as generated code does.
// It forwards XmlObjectBase to XmlGeneratedClassHelperCls with the object itself, keeps the
// element name the object is written as (the class's own until PrivateSetElementName), and
// answers IsSuitableSubstitution for its own class name. T implements XmlGeneratedClass
// (Init, ClassInfo) and builds its table from GeneratedClassTable, which inherits the
// interfaces' tables. Objects are always held by a Ptr (the helper holds them while it works).
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/xml_generated_class.h"
#include "runtime/com/engine/xml_generated_class_helper.h"
#include "runtime/com/engine/xml_object_base.h"

namespace BvXmlComLib5 {

template <class T>
class GeneratedClass : public bv::com::DispatchImpl<T>, public XmlObjectBase, public XmlGeneratedClass {
public:
    bool IsSuitableSubstitution(const std::string& interfaceName) override { return interfaceName == this->TypeName(); }
    std::string ElementName() override {
        if (!elementName_.empty()) return elementName_;
        bv::com::Ptr<BvXmlComLib5::ClassInfo> info = this->ClassInfo();
        return info ? info->ElementName() : std::string();
    }
    std::string TargetNamespace() override {
        bv::com::Ptr<BvXmlComLib5::ClassInfo> info = this->ClassInfo();
        return info ? info->ElementNamespaceURI() : std::string();
    }
    void PrivateSetElementName(const std::string& vNewValue) override { elementName_ = vNewValue; }
    void AttributesToXmlInt(const WriterPtr& oXmlOut, const ContextPtr& oContext) override {
        SharedGeneratedClassHelper().AttributesToXml(Self(), oXmlOut, oContext);
    }
    bv::xml::Node FromXmlInt(const bv::xml::Node& oXmlElmParent, const bv::xml::Node& oXmlElmChild,
                             const ContextPtr& oContext, bool isOptionalChoice) override {
        return SharedGeneratedClassHelper().FromXml(Self(), oXmlElmParent, oXmlElmChild, oContext, isOptionalChoice);
    }
    void ToXmlInt(const WriterPtr& oXmlOut, bool bRootElement, const std::string& NamespaceURI,
                  const ContextPtr& oContext, bool isOptionalChoice) override {
        SharedGeneratedClassHelper().ToXml(Self(), oXmlOut, bRootElement, NamespaceURI, oContext, isOptionalChoice);
    }

    // The start of T's table: the members of XmlObjectBase and XmlGeneratedClass.
    static bv::com::DispatchTable<T> GeneratedClassTable(std::string className) {
        bv::com::DispatchTable<T> t(std::move(className));
        t.Inherit(XmlObjectBase::Table()).Inherit(XmlGeneratedClass::Table());
        return t;
    }

protected:
    bv::com::Ptr<bv::com::Dispatch> Self() { return bv::com::Ptr<bv::com::Dispatch>(static_cast<bv::com::Dispatch*>(this)); }

private:
    std::string elementName_;
};

}  // namespace BvXmlComLib5
