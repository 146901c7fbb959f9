// IncludeFileCol: the names of included files, in order, duplicates kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch_impl.h"

namespace bv::tmpl {

class IncludeFileCol : public bv::com::DispatchImpl<IncludeFileCol> {
public:
    static const bv::com::DispatchTable<IncludeFileCol>& Table();

    // The name at a position counted from 1; error 9 outside 1..Count.
    const std::string& Item(int32_t lIndex) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(names_.size()); }
    // The names in order.
    bv::com::Ptr<bv::com::Enumerator> Enumerate();

    // Library-internal operations.
    void Add(std::string name) { names_.push_back(std::move(name)); }
    void Remove(int32_t index);

    const std::vector<std::string>& names() const noexcept { return names_; }

private:
    std::vector<std::string> names_;
};

}  // namespace bv::tmpl
