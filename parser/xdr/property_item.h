// One entry of a PropertyMap: a name and any value, an object kept as a reference.
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"
#include "platform/com/model_node.h"

namespace bv::xdr {

class PropertyItem final : public com::DispatchImpl<PropertyItem>, public com::ModelNode {
public:
    static constexpr const char* kClassName = "PropertyItem";
    static const com::DispatchTable<PropertyItem>& Table() {
        static const com::DispatchTable<PropertyItem> t = com::DispatchTable<PropertyItem>(kClassName)
            .Get("PropertyName", &PropertyItem::PropertyName)
            .Get("PropertyValue", &PropertyItem::PropertyValue)
            .Put("PropertyValue", &PropertyItem::SetPropertyValue)
            .PutRef("PropertyValue", &PropertyItem::SetPropertyValue)
            .Default("PropertyValue");
        return t;
    }

    PropertyItem() : com::ModelNode(this) {}

    std::string PropertyName() const { return name_; }
    void SetPropertyName(std::string v) { name_ = std::move(v); }
    // An object comes back as the very object stored; any other value as a copy.
    com::Variant PropertyValue() const { return value_; }
    void SetPropertyValue(const com::Variant& v) { value_ = v; }

    // A stored object may hold the tree this map belongs to.
    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override {
        if (value_.IsObject() && value_.objVal()) visit(value_.objVal().get());
    }
    void DropRefs(std::vector<com::Ptr<com::Object>>& sink) override {
        if (value_.IsObject() && value_.objVal()) sink.push_back(value_.objVal());
        value_ = com::Variant();
    }

private:
    std::string name_;
    com::Variant value_;
};

}  // namespace bv::xdr
