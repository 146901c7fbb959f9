// CDefEnumValue: one value of an enumeration and its mapped names.
#pragma once

#include "platform/com/dispatch_impl.h"
#include "schema/model/interfaces.h"
#include "platform/com/model_node.h"
#include "schema/model/model_property.h"

namespace bv::schema {

// A leaf of the model: it holds strings only and has no pointer back to its enumeration, so that
// cannot be reached from here.
class CDefEnumValue final : public com::DispatchImpl<CDefEnumValue, IDefEnumValue>, public com::ModelNode {
public:
    static constexpr std::string_view kClassName = "DefEnumValue";

    CDefEnumValue() : com::ModelNode(this) {}

    BV_MODEL_PROPERTY(NullableString, Value, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedValue, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedFullValue, BV_EMPTY)

    void TraceRefs(const std::function<void(const com::Object*)>&) const override {}
    // With no references held there is nothing to hand over; a Ptr member added later would need
    // real bodies here and in TraceRefs.
    void DropRefs(std::vector<Ptr<com::Object>>&) override {}

    static const com::DispatchTable<CDefEnumValue>& Table();
};

}  // namespace bv::schema
