// ClassFactoryCls: how code outside the library obtains a typed collection, or an untyped
// node, that knows its element name, namespace, occurrence bounds, facets and whitespace
// rule (those are set only by each class's own initialiser). Not creatable by name: each
// thread has one, Global.ClassFactory. It keeps nothing: every call makes a new object,
// passes the arguments to its initialiser unchanged and hands it over. Bounds and facets
// are not checked here; contradictory ones show in the collection's own checks.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/collections/primitive_collections.h"
#include "runtime/com/engine/untyped_tree.h"

namespace BvXmlComLib5 {

class ClassFactoryCls : public bv::com::DispatchImpl<ClassFactoryCls> {
public:
    using Str = const std::string&;

    // Create_<type>Col. FormatOverride is kept by r4Col, r8Col and decimalCol only.
    template <class Col>
    bv::com::Ptr<Col> Create(Str ElementName, Str TargetNamespace, int32_t MinOccurs, int32_t maxOccurs, Str pattern,
                             int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive,
                             Str minExclusive, Str maxExclusive, int32_t iLength, WhitespaceRule ws,
                             Str FormatOverride) {
        auto col = bv::com::MakePtr<Col>();
        col->InitCollection(ElementName, TargetNamespace, MinOccurs, maxOccurs, pattern, iMinLength, iMaxLength,
                            minInclusive, maxInclusive, minExclusive, maxExclusive, iLength, ws, FormatOverride);
        return col;
    }

    bv::com::Ptr<Element> CreateElement(Str ElementName, Str elementNamespace, Str namespaceRestriction,
                                        Str TargetNamespace) {
        return Create_Element(ElementName, elementNamespace, namespaceRestriction, TargetNamespace);
    }
    bv::com::Ptr<ElementCol> CreateElementCol(Str elementNamespace, Str namespaceRestriction, Str TargetNamespace,
                                              int32_t iMinOccurs, int32_t iMaxOccurs) {
        return Create_ElementCol(elementNamespace, namespaceRestriction, TargetNamespace, iMinOccurs, iMaxOccurs);
    }
    bv::com::Ptr<AttributeCls> CreateAttribute(Str AttributeName, Str AttributeNamespace, Str namespaceRestriction,
                                               Str TargetNamespace) {
        return Create_Attribute(AttributeName, AttributeNamespace, namespaceRestriction, TargetNamespace);
    }
    bv::com::Ptr<AttributeCol> CreateAttributeCol(Str AttributeNamespace, Str namespaceRestriction,
                                                  Str TargetNamespace) {
        return Create_AttributeCol(AttributeNamespace, namespaceRestriction, TargetNamespace);
    }

    static const bv::com::DispatchTable<ClassFactoryCls>& Table();
};

}  // namespace BvXmlComLib5
