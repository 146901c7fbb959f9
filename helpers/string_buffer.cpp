/*
 * Keeps one heap block that grows ahead of need, and routes every reallocation through a single
 * step that swaps in the new block and hands the previous one back. Append and SetText hold that
 * previous block in a local until their copy is done, because the incoming view may point into it.
 * Length and capacity are updated together with the block.
 */
#include "helpers/string_buffer.h"

#include <algorithm>
#include <cstring>

namespace bv::helpers {

const com::DispatchTable<StringBuffer>& StringBuffer::Table() {
    static const com::DispatchTable<StringBuffer> t =
        com::DispatchTable<StringBuffer>("StringBuffer")
            .Get("AllocationIncrement", &StringBuffer::AllocationIncrement)
            .Put("AllocationIncrement", &StringBuffer::SetAllocationIncrement)
            .Get("Text", &StringBuffer::Text)
            .Put("Text", &StringBuffer::SetTextFromVariant)
            .Method("Append", &StringBuffer::AppendFromVariant)
            .Method("Clear", &StringBuffer::Clear);
    return t;
}

std::unique_ptr<char[]> StringBuffer::Resize(std::size_t needed) {
    // Computed wide and signed: the increment may be zero or negative.
    int64_t byIncrement = static_cast<int64_t>(needed) + increment_;
    int64_t doubled = 2 * static_cast<int64_t>(needed);
    auto capacity = static_cast<std::size_t>(std::max({doubled, byIncrement, static_cast<int64_t>(needed)}));
    std::unique_ptr<char[]> block;
    // With needed 0 and an increment of 0 or less the capacity is 0 and the block stays null.
    if (capacity > 0) {
        block = std::make_unique<char[]>(capacity);
        if (length_ > 0) std::memcpy(block.get(), block_.get(), std::min(length_, capacity));
    }
    std::swap(block_, block);
    capacity_ = capacity;
    length_ = std::min(length_, capacity_);
    return block;
}

void StringBuffer::Append(std::string_view text) {
    // `text` may be (part of) this buffer's own text: the old block stays until it is copied.
    std::unique_ptr<char[]> old;
    if (length_ + text.size() > capacity_) old = Resize(length_ + text.size());
    if (!text.empty()) std::memmove(block_.get() + length_, text.data(), text.size());
    length_ += text.size();
}

void StringBuffer::SetText(std::string_view text) {
    std::unique_ptr<char[]> old;
    // With increment 16, a 5-byte text has the bound 21: a 200-byte block is replaced, a 21-byte
    // one kept. A negative increment puts the bound below the text size, so every call
    // reallocates.
    const int64_t upper = static_cast<int64_t>(text.size()) + increment_;
    if (capacity_ < text.size() || static_cast<int64_t>(capacity_) > upper) {
        length_ = 0;  // the old text is replaced; nothing to carry over
        old = Resize(text.size());
    }
    // A view into a block that is kept can overlap its start, hence memmove.
    if (!text.empty()) std::memmove(block_.get(), text.data(), text.size());
    length_ = text.size();
}

void StringBuffer::Clear() noexcept {
    block_.reset();
    capacity_ = 0;
    length_ = 0;
}

}  // namespace bv::helpers
