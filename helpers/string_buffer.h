// StringBuffer: a growable text for building long texts by repeated appends. The block
// grows to the larger of twice the needed length and the needed length plus
// AllocationIncrement, so appends are amortised and small buffers do not reallocate at
// every append. Lengths and capacities count bytes of UTF-8 text. Creatable as
// "BVHelperLib5.StringBuffer".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/com/dispatch_impl.h"

namespace bv::helpers {

class StringBuffer : public com::DispatchImpl<StringBuffer> {
public:
    static constexpr const char* kSource = "BVHelperLib5.StringBuffer.1";
    static const com::DispatchTable<StringBuffer>& Table();

    int32_t AllocationIncrement() const noexcept { return increment_; }
    // Stored as given, without a range test.
    void SetAllocationIncrement(int32_t value) noexcept { increment_ = value; }

    // Everything appended so far.
    std::string Text() const { return std::string(block_.get() ? block_.get() : "", length_); }
    std::string_view View() const noexcept { return {block_.get() ? block_.get() : "", length_}; }
    // Replaces the whole text; an oversized block shrinks.
    // Both accept a view of the buffer's own text.
    void SetText(std::string_view text);
    void Append(std::string_view text);
    // Frees the block.
    void Clear() noexcept;

    std::size_t Length() const noexcept { return length_; }
    std::size_t Capacity() const noexcept { return capacity_; }

private:
    void SetTextFromVariant(const std::string& s) { SetText(s); }
    void AppendFromVariant(const std::string& s) { Append(s); }
    // Reallocates to the growth rule's capacity for `needed` bytes, keeping the text;
    // returns the previous block.
    std::unique_ptr<char[]> Resize(std::size_t needed);

    std::unique_ptr<char[]> block_;
    std::size_t capacity_ = 0;
    std::size_t length_ = 0;
    int32_t increment_ = 4096;
};

}  // namespace bv::helpers
