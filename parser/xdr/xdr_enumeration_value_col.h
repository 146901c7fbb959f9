// The values of an enumerated attribute type, as texts in document order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parser/xdr/xdr_col.h"

namespace bv::xdr {

class XdrEnumerationValueCol final : public com::DispatchImpl<XdrEnumerationValueCol> {
public:
    static constexpr const char* kClassName = "XdrEnumerationValueCol";
    static const com::DispatchTable<XdrEnumerationValueCol>& Table();

    // By position only: the collection has no keys (a text fails with 5).
    std::string Item(const Variant& vntIndexKey) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(values_.size()); }
    Ptr<com::Enumerator> NewEnum() override;

    // Library-internal: appends; answers the value.
    std::string Add(const std::string& value) {
        values_.push_back(value);
        return value;
    }
    const std::vector<std::string>& Values() const noexcept { return values_; }

private:
    std::vector<std::string> values_;
};

}  // namespace bv::xdr
