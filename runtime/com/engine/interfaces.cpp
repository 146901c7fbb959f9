// The dispatch tables of the engine's interfaces, which implementers inherit.
#include "platform/xml/dom_dispatch.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/element_info.h"
#include "runtime/com/engine/xml_collection_base.h"
#include "runtime/com/engine/xml_generated_class.h"
#include "runtime/com/engine/xml_object_base.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5 {

using bv::com::Variant;

// Lets late-bound callers use FromXmlInt, whose native signature takes and returns bv::xml::Node.
// Both nodes are unwrapped, the implementer's FromXmlInt does the reading, and the node it answers
// is wrapped for the caller.
Variant XmlObjectBase::DispatchFromXmlInt(const Variant& parent, const Variant& child, const ContextPtr& oContext,
                                          bool isOptionalChoice) {
    return bv::xml::ToDispatch(
        FromXmlInt(bv::xml::FromDispatch(parent), bv::xml::FromDispatch(child), oContext, isOptionalChoice));
}

// The entries point at virtual members, so a call through a table that inherits this one lands in
// the implementer's override. FromXmlInt is published under its own name but bound to
// DispatchFromXmlInt, because its node parameters need converting; the others are bound directly.
const bv::com::DispatchTable<XmlObjectBase>& XmlObjectBase::Table() {
    using C = XmlObjectBase;
    static const bv::com::DispatchTable<C> t = bv::com::DispatchTable<C>("XmlObjectBase")
                                                   .Method("IsSuitableSubstitution", &C::IsSuitableSubstitution)
                                                   .Get("ElementName", &C::ElementName)
                                                   .Get("TargetNamespace", &C::TargetNamespace)
                                                   .Method("PrivateSetElementName", &C::PrivateSetElementName)
                                                   .Method("AttributesToXmlInt", &C::AttributesToXmlInt)
                                                   .Method("FromXmlInt", &C::DispatchFromXmlInt)
                                                   .Method("ToXmlInt", &C::ToXmlInt);
    return t;
}

// The table carries the interface's name, not the C++ class's, and takes its members from
// XmlObjectBase's table. A member added there therefore appears here without a change.
const bv::com::DispatchTable<NullXmlObjectBase>& NullXmlObjectBase::Table() {
    static const bv::com::DispatchTable<NullXmlObjectBase> t =
        bv::com::DispatchTable<NullXmlObjectBase>("XmlObjectBase").Inherit(XmlObjectBase::Table());
    return t;
}

// Holds just the two members that belong to this interface. Members of XmlObjectBase are not
// included, so a class offering both interfaces has to bring in both tables.
const bv::com::DispatchTable<XmlGeneratedClass>& XmlGeneratedClass::Table() {
    using C = XmlGeneratedClass;
    static const bv::com::DispatchTable<C> t =
        bv::com::DispatchTable<C>("XmlGeneratedClass").Method("Init", &C::Init).Get("ClassInfo", &C::ClassInfo);
    return t;
}

// This class has no description to offer, so the answer is null, and code that asks for it must
// test the result before use.
bv::com::Ptr<ClassInfo> NullXmlGeneratedClass::ClassInfo() { return nullptr; }

// Same arrangement as NullXmlObjectBase: the interface's name over inherited members. ClassInfo
// called through it reaches the override above and yields null.
const bv::com::DispatchTable<NullXmlGeneratedClass>& NullXmlGeneratedClass::Table() {
    static const bv::com::DispatchTable<NullXmlGeneratedClass> t =
        bv::com::DispatchTable<NullXmlGeneratedClass>("XmlGeneratedClass").Inherit(XmlGeneratedClass::Table());
    return t;
}

// Covers only what the engine needs from a collection's limits. Count, Item and enumeration are
// absent, so a concrete collection adds them after inheriting this table, as FixtureClassCol does.
const bv::com::DispatchTable<XmlCollectionBase>& XmlCollectionBase::Table() {
    using C = XmlCollectionBase;
    static const bv::com::DispatchTable<C> t = bv::com::DispatchTable<C>("XmlCollectionBase")
                                                   .Method("ValidateCount", &C::ValidateCount)
                                                   .Method("Init", &C::Init)
                                                   .Get("MinOccurs", &C::MinOccurs);
    return t;
}

// Late-bound form of ElementFromXml, where the child is a ByRef position in the document. The
// parent is only read, so it is converted in place, while the child needs a local node that the
// reader can move.
bool ElementInfo::DispatchElementFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const Variant& parent,
                                         Variant& child, const std::string& sParentNamespace,
                                         XmlElementType eParentClassElementType) {
    bv::xml::Node current = bv::xml::FromDispatch(child);
    const bool result = ElementFromXml(oContext, oGenClass, bv::xml::FromDispatch(parent), current, sParentNamespace,
                                       eParentClassElementType);
    // Stored whether the result is true or false, so the caller sees the node the reader left even
    // when it reports false. Only an exception skips this and keeps the old child.
    child = bv::xml::ToDispatch(current);
    return result;
}

// ElementFromXml is bound to the wrapper above because of its node arguments. The remaining
// members are bound as declared, and the table does its own argument conversion for them.
const bv::com::DispatchTable<ElementInfo>& ElementInfo::Table() {
    using C = ElementInfo;
    static const bv::com::DispatchTable<C> t = bv::com::DispatchTable<C>("ElementInfo")
                                                   .Method("ElementFromXml", &C::DispatchElementFromXml)
                                                   .Method("ElementToXml", &C::ElementToXml)
                                                   .Method("Validate", &C::Validate)
                                                   .Method("PseudoChildAttributeToXml", &C::PseudoChildAttributeToXml)
                                                   .Method("CheckRestriction", &C::CheckRestriction);
    return t;
}

// The attribute is input only, so one conversion is enough and nothing is written back, unlike the
// child in DispatchElementFromXml.
bool AttributeInfo::DispatchAttributeFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass,
                                             const Variant& attr) {
    return AttributeFromXml(oContext, oGenClass, bv::xml::FromDispatch(attr));
}

// AttributeFromXml goes through the wrapper for its node argument; writing, validation and
// restriction checks are bound directly.
const bv::com::DispatchTable<AttributeInfo>& AttributeInfo::Table() {
    using C = AttributeInfo;
    static const bv::com::DispatchTable<C> t = bv::com::DispatchTable<C>("AttributeInfo")
                                                   .Method("AttributeToXml", &C::AttributeToXml)
                                                   .Method("AttributeFromXml", &C::DispatchAttributeFromXml)
                                                   .Method("Validate", &C::Validate)
                                                   .Method("CheckRestriction", &C::CheckRestriction);
    return t;
}

}  // namespace BvXmlComLib5
