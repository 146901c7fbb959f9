/*
 * Turns a caller's 1-based index into a checked 0-based position.
 */
#include "parser/xdr/xdr_col.h"

#include "platform/com/conversions.h"

namespace bv::xdr {

bool IsPositionIndex(const Variant& index) noexcept { return index.IsNumeric(); }

std::size_t PositionOf(const Variant& index, std::size_t count, const char* source) {
    if (!index.IsNumeric()) com::ThrowVbError(com::vb::InvalidProcedureCall, source);
    const int32_t n = com::CLng(index);
    // Tested while signed, before the cast: with 3 members, 3 becomes position 2, while 0, -1 and
    // 4 raise 9.
    if (n < 1 || static_cast<std::size_t>(n) > count) com::ThrowVbError(com::vb::SubscriptOutOfRange, source);
    return static_cast<std::size_t>(n - 1);
}

}  // namespace bv::xdr
