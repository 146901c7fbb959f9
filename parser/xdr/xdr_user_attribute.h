// An attribute found on a construct of the file, kept as written: its qualified name and
// its value (namespace declarations included).
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"

namespace bv::xdr {

class XdrUserAttribute final : public com::DispatchImpl<XdrUserAttribute> {
public:
    static constexpr const char* kClassName = "XdrUserAttribute";
    static const com::DispatchTable<XdrUserAttribute>& Table() {
        static const com::DispatchTable<XdrUserAttribute> t = com::DispatchTable<XdrUserAttribute>(kClassName)
            .Get("AttributeName", &XdrUserAttribute::AttributeName)
            .Get("AttributeValue", &XdrUserAttribute::AttributeValue)
            .Default("AttributeValue");
        return t;
    }

    std::string AttributeName() const { return name_; }
    std::string AttributeValue() const { return value_; }
    void SetAttributeName(std::string v) { name_ = std::move(v); }
    void SetAttributeValue(std::string v) { value_ = std::move(v); }

private:
    std::string name_, value_;
};

}  // namespace bv::xdr
