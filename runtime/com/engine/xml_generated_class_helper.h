// XmlGeneratedClassHelperCls: reads one generated object from a DOM element and writes one
// to an XmlTextWriter, driven only by the object's ClassInfo: the attribute pass, the group
// readers and writers (Sequence, Choice, All) and the root element's extras. What one child
// element or attribute means is the descriptors'. Errors passing an element get a context
// line: "Failed to process the element [name]" when reading (number and source kept),
// "Failed to convert the element [name] to XML" when writing (source "BvXmlComLib5").
// One per thread, from Global.XmlGeneratedClassHelper.
#pragma once

#include "platform/com/dispatch_impl.h"
#include "platform/xml/dom.h"
#include "runtime/com/engine/element_info.h"
#include "runtime/com/engine/xml_object_base.h"

namespace BvXmlComLib5 {

class ClassInfo;

class XmlGeneratedClassHelperCls : public bv::com::DispatchImpl<XmlGeneratedClassHelperCls> {
public:
    using Node = bv::xml::Node;
    using ObjectPtr = bv::com::Ptr<bv::com::Dispatch>;

    // Returns the current child after reading.
    Node FromXml(const ObjectPtr& oGenClass, const Node& oXmlElmParent, const Node& oXmlElmChild,
                 const ContextPtr& oContext, bool isOptionalChoice);
    void ToXml(const ObjectPtr& oGenClass, const WriterPtr& oXmlOut, bool bRootElement, const std::string& NamespaceURI,
               const ContextPtr& oContext, bool isOptionalChoice);
    void AttributesToXml(const ObjectPtr& oGenClass, const WriterPtr& oXmlOut, const ContextPtr& oContext);
    bool DoesElementNameMatch(const ContextPtr& oContext, const Node& oXmlElmChild, const std::string& sElementName,
                              const std::string& sElementNamespaceURI);

    // The group readers and writers, public for the tests that drive them over fake
    // descriptors. Readers move `child` and return whether the group was satisfied.
    bool SequenceFromXml(const ObjectPtr& obj, ClassInfo& info, const Node& parent, Node& child,
                         XmlElementType type, const XmlSerializationContext& context, const ContextPtr& oContext);
    bool ChoiceFromXml(const ObjectPtr& obj, ClassInfo& info, const Node& parent, Node& child, XmlElementType type,
                       const XmlSerializationContext& context, const ContextPtr& oContext, bool isOptionalChoice);
    bool AllFromXml(const ObjectPtr& obj, ClassInfo& info, const Node& parent, Node& child, XmlElementType type,
                    const XmlSerializationContext& context, const ContextPtr& oContext);
    void AttributesFromXml(const ObjectPtr& obj, ClassInfo& info, const Node& element, bool failIfUnknown,
                           const XmlSerializationContext& context, const ContextPtr& oContext);
    void ChoiceToXml(const ObjectPtr& obj, ClassInfo& info, const WriterPtr& out, const XmlSerializationContext& context,
                     const ContextPtr& oContext, bool isOptionalChoice);
    bool ChoiceCanBeEmpty(const ObjectPtr& obj, ClassInfo& info);

    static const bv::com::DispatchTable<XmlGeneratedClassHelperCls>& Table();
};

// This thread's instance (what Global.XmlGeneratedClassHelper hands out).
XmlGeneratedClassHelperCls& SharedGeneratedClassHelper();

}  // namespace BvXmlComLib5
