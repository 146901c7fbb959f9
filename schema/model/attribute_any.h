// CAttributeAny: a wildcard member (any element or attribute).
#pragma once

#include "schema/model/attribute_impl.h"

namespace bv::schema {

// Passing itself as T lets AttributeImpl call CopyKind, TraceKind and DropKind directly from
// Clone, TraceRefs and DropRefs.
class CAttributeAny final : public AttributeImpl<CAttributeAny, IAttributeAny> {
public:
    static constexpr std::string_view kClassName = "AttributeAny";

    ClassTypeEnum ClassType() const override { return ClassType_ANY; }

    BV_TEXT_PROPERTY(NamespaceRestriction, BV_EMPTY)

    void CopyKind(const CAttributeAny& src) { NamespaceRestriction_ = src.NamespaceRestriction_; }
    // Nothing to visit or drop here: the only reference is the namespace, which AttributeImpl
    // handles.
    void TraceKind(const std::function<void(const com::Object*)>&) const {}
    void DropKind(std::vector<Ptr<com::Object>>&) {}

    static const com::DispatchTable<CAttributeAny>& Table();
};

}  // namespace bv::schema
