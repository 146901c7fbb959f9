// FastString: the growable text buffer the XML writer appends to. Text is UTF-8; the
// buffer grows in bytes, at least doubling with a floor of 4096 bytes, so many small
// appends cost linear time; assigning a much shorter text shrinks it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/com/dispatch_impl.h"

namespace BvXmlComHelp5 {

class CFastString : public bv::com::DispatchImpl<CFastString> {
public:
    static constexpr std::size_t kGrowthStep = 4096;

    std::string Text() const;
    void SetText(const std::string& text);
    void Append(const std::string& text);
    void Clear();

    // For the writer's own bookkeeping and tests: bytes held and bytes allocated.
    std::size_t Length() const noexcept { return length_; }
    std::size_t Capacity() const noexcept { return capacity_; }

    static const bv::com::DispatchTable<CFastString>& Table();

private:
    // A buffer of room for at least `needed` bytes; `keep` carries the content over.
    void Reallocate(std::size_t needed, bool keep);

    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t length_ = 0;
};

}  // namespace BvXmlComHelp5
