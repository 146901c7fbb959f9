// An extension element of the file, copied with its whole subtree: local name, text,
// attributes and child elements.
#pragma once

#include <string>

#include "parser/xdr/xdr_user_attribute_col.h"
#include "platform/com/model_node.h"

namespace bv::xdr {

class XdrUserElementCol;

class XdrUserElement final : public com::DispatchImpl<XdrUserElement>, public com::ModelNode {
public:
    static constexpr const char* kClassName = "XdrUserElement";
    static const com::DispatchTable<XdrUserElement>& Table();

    XdrUserElement();
    ~XdrUserElement() override;

    Ptr<XdrUserElementCol> Elements() const;  // made on first read
    Ptr<XdrUserAttributeCol> Attributes() const;
    std::string ElementName() const { return name_; }
    std::string Value() const { return value_; }
    void SetElementName(std::string v) { name_ = std::move(v); }
    void SetValue(std::string v) { value_ = std::move(v); }

    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override;
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override;

private:
    friend class XdrUserElementCol;
    mutable Ptr<XdrUserElementCol> elements_;
    mutable Ptr<XdrUserAttributeCol> attributes_;
    std::string name_, value_;
};

}  // namespace bv::xdr
