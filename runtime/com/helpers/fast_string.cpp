/*
 * Holds text as a raw byte block without a terminator, tracked by a length and a capacity. Append
 * and SetText replace the block through Reallocate when its size does not suit, then copy the
 * bytes in and set the length.
 */
#include "runtime/com/helpers/fast_string.h"

#include <algorithm>
#include <cstring>

namespace BvXmlComHelp5 {

const bv::com::DispatchTable<CFastString>& CFastString::Table() {
    static const bv::com::DispatchTable<CFastString> t =
        bv::com::DispatchTable<CFastString>("FastString")
            .Get("Text", &CFastString::Text)
            .Put("Text", &CFastString::SetText)
            .Method("Append", &CFastString::Append)
            .Method("Clear", &CFastString::Clear);
    return t;
}

std::string CFastString::Text() const {
    // Without a block the length is zero, and the literal avoids handing std::string a null
    // pointer.
    return std::string(buffer_.get() ? buffer_.get() : "", length_);
}

void CFastString::Reallocate(std::size_t needed, bool keep) {
    // 100 bytes needed give 4196, 10000 give 20000; the two rules meet at 4096.
    const std::size_t capacity = std::max(needed * 2, needed + kGrowthStep);
    auto fresh = std::make_unique<char[]>(capacity);
    if (keep && length_ != 0) std::memcpy(fresh.get(), buffer_.get(), length_);
    buffer_ = std::move(fresh);
    capacity_ = capacity;
}

void CFastString::Append(const std::string& text) {
    if (text.empty()) return;
    const std::size_t needed = length_ + text.size();
    if (capacity_ < needed) Reallocate(needed, true);
    std::memcpy(buffer_.get() + length_, text.data(), text.size());
    length_ = needed;
}

void CFastString::SetText(const std::string& text) {
    const std::size_t needed = text.size();
    // Also reallocates to shrink: 100 bytes assigned over a capacity of 20000 exceed the limit of
    // 4196. The old content is about to be replaced, so it is not carried over.
    if (capacity_ < needed || capacity_ > needed + kGrowthStep) Reallocate(needed, false);
    if (needed != 0) std::memcpy(buffer_.get(), text.data(), needed);
    length_ = needed;
}

void CFastString::Clear() {
    buffer_.reset();
    capacity_ = 0;
    length_ = 0;
}

}  // namespace BvXmlComHelp5
