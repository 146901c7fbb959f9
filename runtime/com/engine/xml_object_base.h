// XmlObjectBase: the face through which the engine reads and writes an object without
// knowing its class (generated classes, typed collections, untyped nodes). A C++ interface
// that com::Dispatch objects implement; its dispatch table, which implementers inherit,
// makes the members reachable by name too (DOM nodes cross as the DOM's faces).
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"
#include "platform/xml/dom.h"

namespace BvXmlComLib5 {

class XmlTextWriter;
class XmlSerializationContext;
using ContextPtr = bv::com::Ptr<XmlSerializationContext>;
using WriterPtr = bv::com::Ptr<XmlTextWriter>;

class XmlObjectBase {
public:
    virtual ~XmlObjectBase() = default;

    // True when this object may stand where the schema expects the type `interfaceName`.
    virtual bool IsSuitableSubstitution(const std::string& interfaceName) = 0;
    // The element this object is written as, and its namespace (empty for none).
    virtual std::string ElementName() = 0;
    virtual std::string TargetNamespace() = 0;
    virtual void PrivateSetElementName(const std::string& vNewValue) = 0;
    // Writes this object's attributes into the open start tag.
    virtual void AttributesToXmlInt(const WriterPtr& oXmlOut, const ContextPtr& oContext) = 0;
    // Reads this object from `parent`, its content starting at `child` (null for none);
    // returns the first child element it did not consume (null for none).
    virtual bv::xml::Node FromXmlInt(const bv::xml::Node& oXmlElmParent, const bv::xml::Node& oXmlElmChild,
                                     const ContextPtr& oContext, bool isOptionalChoice) = 0;
    // Writes this object as one element (or, for a pseudo-element, its content).
    virtual void ToXmlInt(const WriterPtr& oXmlOut, bool bRootElement, const std::string& NamespaceURI,
                          const ContextPtr& oContext, bool isOptionalChoice) = 0;

    static const bv::com::DispatchTable<XmlObjectBase>& Table();

private:
    // The members as Dispatch sees them: DOM nodes travel as their faces.
    bv::com::Variant DispatchFromXmlInt(const bv::com::Variant& parent, const bv::com::Variant& child,
                                        const ContextPtr& oContext, bool isOptionalChoice);
};

// The library's do-nothing implementation ("BvXmlComLib5.XmlObjectBase").
class NullXmlObjectBase : public bv::com::DispatchImpl<NullXmlObjectBase>, public XmlObjectBase {
public:
    bool IsSuitableSubstitution(const std::string&) override { return false; }
    std::string ElementName() override { return {}; }
    std::string TargetNamespace() override { return {}; }
    void PrivateSetElementName(const std::string&) override {}
    void AttributesToXmlInt(const WriterPtr&, const ContextPtr&) override {}
    bv::xml::Node FromXmlInt(const bv::xml::Node&, const bv::xml::Node&, const ContextPtr&, bool) override {
        return {};
    }
    void ToXmlInt(const WriterPtr&, bool, const std::string&, const ContextPtr&, bool) override {}

    static const bv::com::DispatchTable<NullXmlObjectBase>& Table();
};

}  // namespace BvXmlComLib5
