// NullableString: a string that also has a null state, as a BSTR does. A null string reads
// as empty text but differs from an assigned empty string where names are compared.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace bv::com {

class NullableString {
public:
    NullableString() noexcept = default;  // null
    NullableString(std::string s) noexcept : s_(std::move(s)), null_(false) {}
    NullableString(std::string_view s) : s_(s), null_(false) {}
    // A null char pointer gives a null string, as a null BSTR does.
    NullableString(const char* s) : s_(s ? s : ""), null_(s == nullptr) {}

    static NullableString Null() noexcept { return NullableString(); }

    bool IsNull() const noexcept { return null_; }
    // Null or of length 0.
    bool empty() const noexcept { return s_.empty(); }
    // The text; empty when null.
    const std::string& str() const noexcept { return s_; }
    std::string_view view() const noexcept { return s_; }

    // Exact comparison: a null string equals only another null string.
    friend bool operator==(const NullableString& a, const NullableString& b) noexcept {
        return a.null_ == b.null_ && a.s_ == b.s_;
    }

private:
    std::string s_;
    bool null_ = true;
};

}  // namespace bv::com
