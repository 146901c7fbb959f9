// ElementInfo and AttributeInfo: the internal interfaces of the descriptors a generated
// class registers in its ClassInfo, one per property held in a child element or an
// attribute. The generic reader and writer walk them in registration order; each reads or
// writes its own property of the object by member name.
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"
#include "platform/xml/dom.h"

namespace BvXmlComLib5 {

class XmlTextWriter;
class XmlSerializationContext;

// How a class is written.
enum class XmlElementType : int32_t {
    Element = 0,        // an element of its own
    PseudoElement = 1,  // a model group held as a property: its children stand in the holder
};

// How the element descriptors of a class combine.
enum class XmlGroupType : int32_t { Sequence = 0, Choice = 1, All = 2 };

class ElementInfo {
public:
    using ContextPtr = bv::com::Ptr<XmlSerializationContext>;
    using WriterPtr = bv::com::Ptr<XmlTextWriter>;
    using ObjectPtr = bv::com::Ptr<bv::com::Dispatch>;

    virtual ~ElementInfo() = default;

    // Reads what the descriptor stands for from `oXmlElmChild` on, stores it in the object's
    // property and moves `oXmlElmChild` past what it consumed. True when the descriptor is
    // satisfied here (an optional member legitimately absent included).
    virtual bool ElementFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                const bv::xml::Node& oXmlElmParent, bv::xml::Node& oXmlElmChild,
                                const std::string& sParentNamespace, XmlElementType eParentClassElementType) = 0;
    // Writes the property; true when it wrote something.
    virtual bool ElementToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) = 0;
    // After an All group was read: whether the property is in a valid state.
    virtual bool Validate(const ContextPtr& oContext, const ObjectPtr& oGenClass, bool bItemRead,
                          bool bThrowIfInvalid) = 0;
    // The attributes a pseudo-element child adds to the holder's start tag.
    virtual void PseudoChildAttributeToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                           const WriterPtr& oXmlOut) = 0;
    // Checks a value against the descriptor's facets before it is stored.
    virtual void CheckRestriction(const bv::com::Variant& val) = 0;

    // The property the descriptor stands for.
    virtual std::string PropertyName() const { return {}; }
    // True for the collection branches of a choice (Cls, AbsCls, Prim, Enum, Untpd Col): a
    // choice whose such collection may be empty (MinOccurs 0) may itself be empty.
    virtual bool IsChoiceCollection() const { return false; }

    static const bv::com::DispatchTable<ElementInfo>& Table();

private:
    bool DispatchElementFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                const bv::com::Variant& parent, bv::com::Variant& child,
                                const std::string& sParentNamespace, XmlElementType eParentClassElementType);
};

class AttributeInfo {
public:
    using ContextPtr = bv::com::Ptr<XmlSerializationContext>;
    using WriterPtr = bv::com::Ptr<XmlTextWriter>;
    using ObjectPtr = bv::com::Ptr<bv::com::Dispatch>;

    virtual ~AttributeInfo() = default;

    // Writes the attribute (nothing for an optional one that is not set).
    virtual void AttributeToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) = 0;
    // True when the descriptor accepts the attribute and stored its value.
    virtual bool AttributeFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                  const bv::xml::Node& oXmlAttr) = 0;
    // Raises when a required attribute was not found.
    virtual void Validate(const ContextPtr& oContext, bool bFoundAttribute) = 0;
    virtual void CheckRestriction(const bv::com::Variant& val) = 0;

    static const bv::com::DispatchTable<AttributeInfo>& Table();

private:
    bool DispatchAttributeFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const bv::com::Variant& attr);
};

}  // namespace BvXmlComLib5
