// The "description" of a schema, declaration or reference: its text and, kept as written,
// its child elements and attributes.
#pragma once

#include <string>

#include "parser/xdr/xdr_user_attribute_col.h"
#include "parser/xdr/xdr_user_element_col.h"
#include "platform/com/model_node.h"

namespace bv::xdr {

// Both collections are made on first read, which is why they are mutable behind const getters; the
// text is a plain value.
class XdrDescription final : public com::DispatchImpl<XdrDescription>, public com::ModelNode {
public:
    static constexpr const char* kClassName = "XdrDescription";
    static const com::DispatchTable<XdrDescription>& Table() {
        // Built once, on the first call, and shared by all instances. It registers no default
        // member.
        static const com::DispatchTable<XdrDescription> t = com::DispatchTable<XdrDescription>(kClassName)
            .Get("Elements", &XdrDescription::Elements)
            .Get("Attributes", &XdrDescription::Attributes)
            .Get("Value", &XdrDescription::Value);
        return t;
    }

    XdrDescription() : com::ModelNode(this) {}

    Ptr<XdrUserElementCol> Elements() const {
        // Stored before it is returned, so what a caller adds through the returned pointer is
        // still there on the next read.
        if (!elements_) elements_ = com::MakePtr<XdrUserElementCol>();
        return elements_;
    }
    Ptr<XdrUserAttributeCol> Attributes() const {
        if (!attributes_) attributes_ = com::MakePtr<XdrUserAttributeCol>();
        return attributes_;
    }
    std::string Value() const { return value_; }
    void SetValue(std::string v) { value_ = std::move(v); }

    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override {
        // Looks at the field, not the getter, since tracing must not create collections that
        // nobody has read.
        if (elements_) visit(elements_.get());
        if (attributes_) visit(attributes_.get());
    }
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override {
        // Hands the reference to the caller's sink instead of releasing it here; a collection that
        // was never made is skipped.
        if (elements_) sink.emplace_back(std::move(elements_));
        if (attributes_) sink.emplace_back(std::move(attributes_));
    }

private:
    mutable Ptr<XdrUserElementCol> elements_;
    mutable Ptr<XdrUserAttributeCol> attributes_;
    std::string value_;
};

}  // namespace bv::xdr
