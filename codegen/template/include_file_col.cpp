/*
 * Checks positions counted from 1 before reading or erasing a name in a vector counted from 0.
 */
#include "codegen/template/include_file_col.h"

#include "platform/com/com_error.h"

namespace bv::tmpl {

const std::string& IncludeFileCol::Item(int32_t lIndex) const {
    if (lIndex < 1 || lIndex > Count()) bv::com::ThrowVbError(bv::com::vb::SubscriptOutOfRange, "IncludeFileCol");
    return names_[static_cast<size_t>(lIndex - 1)];
}

void IncludeFileCol::Remove(int32_t index) {
    if (index < 1 || index > Count()) bv::com::ThrowVbError(bv::com::vb::SubscriptOutOfRange, "IncludeFileCol");
    // Later names move down: removing 2 of 3 makes the old third name Item(2).
    names_.erase(names_.begin() + (index - 1));
}

}  // namespace bv::tmpl
