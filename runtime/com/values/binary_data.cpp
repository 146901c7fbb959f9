#include "runtime/com/values/binary_data.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/hresult.h"
#include "platform/text/code_page.h"
#include "platform/text/utf8.h"
#include "runtime/com/values/cpp_values.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

namespace {

// The characters of the base64 alphabet, whose values the C++ runtime's decoder gives.
bool InAlphabet(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsHexDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

}  // namespace

const bv::com::DispatchTable<BinaryData>& BinaryData::Table() {
    using B = BinaryData;
    static const bv::com::DispatchTable<B> t = bv::com::DispatchTable<B>("BinaryData")
                                                   .Get("Data", &B::Data)
                                                   .Get("length", &B::length)
                                                   .Method("Append", &B::Append)
                                                   .Method("AppendString", &B::AppendString)
                                                   .Method("SetBuffer", &B::SetBuffer)
                                                   .Method("SetBufferFromString", &B::SetBufferFromString)
                                                   .Method("Equals", &B::Equals)
                                                   .Get("AsBase64", &B::AsBase64)
                                                   .Method("SetBufferFromBase64String", &B::SetBufferFromBase64String)
                                                   .Get("AsString", &B::AsString)
                                                   .Get("AsHexString", &B::AsHexString)
                                                   .Method("SetBufferFromHexString", &B::SetBufferFromHexString);
    return t;
}

void BinaryData::Append(const bv::com::ByteArray& newData) { bytes_.insert(bytes_.end(), newData.begin(), newData.end()); }

void BinaryData::AppendString(const std::string& str) {
    std::string ansi = bv::text::Utf8ToCp1252BestFit(str);
    bytes_.insert(bytes_.end(), ansi.begin(), ansi.end());
}

void BinaryData::SetBufferFromString(const std::string& str) {
    std::string ansi = bv::text::Utf8ToCp1252BestFit(str);
    bytes_.assign(ansi.begin(), ansi.end());
}

bool BinaryData::Equals(const Ptr& rhs) const {
    if (!rhs) bv::com::ThrowVbError(bv::com::vb::ObjectVariableNotSet);
    return bytes_ == rhs->bytes_;
}

std::string BinaryData::AsBase64() const {
    const std::string flat = CppValues::Base64Text(bytes_);
    if (flat.size() <= 59) return flat;
    std::string out;
    out.reserve(flat.size() + flat.size() / 60 * 2);
    for (size_t p = 0; p < flat.size(); p += 60) {
        if (p) out += "\r\n";
        out.append(flat, p, 60);
    }
    return out;
}

void BinaryData::SetBufferFromBase64String(const std::string& str) {
    // Every character outside the alphabet and "=" is skipped; the rest is taken four at a
    // time and a short last group dropped. A "=" counts as no bits where it stands: a group
    // keeps its third byte unless its fourth character is "=", and its second unless the third
    // and fourth both are.
    std::string groups(str.size(), '\0');
    std::vector<size_t> pads;  // where a "=" stands in `groups`
    size_t n = 0;
    for (unsigned char c : str) {
        if (c == '=') {
            pads.push_back(n);
            groups[n++] = 'A';
        } else if (InAlphabet(c)) {
            groups[n++] = static_cast<char>(c);
        }
    }
    n -= n % 4;
    groups.resize(n);
    bv::com::ByteArray out = CppValues::Base64Bytes(groups);
    // The groups that keep fewer than three bytes, in order (a "=" only ever shortens its own).
    std::vector<std::pair<size_t, int>> shortGroups;
    for (size_t i = 0; i < pads.size() && pads[i] < n; ++i) {
        if (pads[i] % 4 != 3) continue;
        const bool thirdToo = i > 0 && pads[i - 1] + 1 == pads[i];
        shortGroups.emplace_back(pads[i] / 4, thirdToo ? 1 : 2);
    }
    if (!shortGroups.empty()) {
        size_t to = shortGroups.front().first * 3, from = to;
        for (size_t k = 0; k < shortGroups.size(); ++k) {
            const size_t group = shortGroups[k].first;
            while (from < group * 3) out[to++] = out[from++];  // whole groups before it
            for (int b = 0; b < shortGroups[k].second; ++b) out[to++] = out[from + b];
            from = group * 3 + 3;
        }
        while (from < out.size()) out[to++] = out[from++];
        out.resize(to);
    }
    bytes_ = std::move(out);
}

std::string BinaryData::AsString() const {
    return bv::text::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size()));
}

std::string BinaryData::AsHexString() const { return CppValues::HexText(bytes_); }

void BinaryData::SetBufferFromHexString(const std::string& hexString) {
    if (hexString.empty()) return;
    const char* src = "SetBufferFromHexString";
    const std::u32string chars = bv::text::Utf8ToUtf32(hexString);
    if (chars.size() % 2 != 0)
        Raise(100, src, "Invalid hex string, odd number of characters (" + std::to_string(chars.size()) + ")");
    if (auto decoded = CppValues::HexBytes(hexString)) {
        bytes_ = std::move(*decoded);
        return;
    }
    // Refused: the message names the first character that is no hexadecimal digit.
    for (char32_t c : chars)
        if (!IsHexDigit(c)) Raise(100, src, "Invalid char in hex string (" + bv::text::EncodeUtf8(c) + ")");
    Raise(100, src, "Invalid hex string");  // not reached: the coder refuses only such texts
}

}  // namespace BvXmlComLib5
