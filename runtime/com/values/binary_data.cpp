#include "runtime/com/values/binary_data.h"

#include <array>

#include "platform/com/hresult.h"
#include "platform/text/code_page.h"
#include "platform/text/utf8.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

const std::array<int16_t, 256>& DecodeTable() {
    static const std::array<int16_t, 256> table = [] {
        std::array<int16_t, 256> t{};
        t.fill(-1);
        for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int16_t>(i);
        t['='] = 64;
        return t;
    }();
    return table;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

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
    std::string flat;
    flat.reserve((bytes_.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes_.size(); i += 3) {
        uint32_t v = (uint32_t{bytes_[i]} << 16) | (uint32_t{bytes_[i + 1]} << 8) | bytes_[i + 2];
        flat += kAlphabet[v >> 18];
        flat += kAlphabet[(v >> 12) & 63];
        flat += kAlphabet[(v >> 6) & 63];
        flat += kAlphabet[v & 63];
    }
    if (size_t rest = bytes_.size() - i; rest > 0) {
        uint32_t v = uint32_t{bytes_[i]} << 16;
        if (rest == 2) v |= uint32_t{bytes_[i + 1]} << 8;
        flat += kAlphabet[v >> 18];
        flat += kAlphabet[(v >> 12) & 63];
        flat += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        flat += '=';
    }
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
    const auto& table = DecodeTable();
    bv::com::ByteArray out;
    out.reserve(str.size() / 4 * 3);
    int group[4];
    int n = 0;
    for (unsigned char c : str) {
        int v = table[c];
        if (v < 0) continue;
        group[n++] = v;
        if (n < 4) continue;
        n = 0;
        auto bits = [&](int k) { return static_cast<uint32_t>(group[k] == 64 ? 0 : group[k]); };
        uint32_t w = (bits(0) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
        out.push_back(static_cast<uint8_t>(w >> 16));
        if (group[2] != 64 || group[3] != 64) {
            if (group[3] == 64 && group[2] != 64) {
                out.push_back(static_cast<uint8_t>(w >> 8));
            } else if (group[3] != 64) {
                out.push_back(static_cast<uint8_t>(w >> 8));
                out.push_back(static_cast<uint8_t>(w));
            }
        }
    }
    bytes_ = std::move(out);
}

std::string BinaryData::AsString() const {
    return bv::text::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes_.data()), bytes_.size()));
}

std::string BinaryData::AsHexString() const {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes_.size() * 2);
    for (uint8_t b : bytes_) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

void BinaryData::SetBufferFromHexString(const std::string& hexString) {
    if (hexString.empty()) return;
    const char* src = "SetBufferFromHexString";
    const std::u32string chars = bv::text::Utf8ToUtf32(hexString);
    if (chars.size() % 2 != 0)
        Raise(100, src, "Invalid hex string, odd number of characters (" + std::to_string(chars.size()) + ")");
    bv::com::ByteArray out;
    out.reserve(chars.size() / 2);
    auto digit = [&](char32_t c) {
        int v = c < 128 ? HexValue(static_cast<char>(c)) : -1;
        if (v < 0) Raise(100, src, "Invalid char in hex string (" + bv::text::EncodeUtf8(c) + ")");
        return v;
    };
    for (size_t i = 0; i < chars.size(); i += 2) {
        int hi = digit(chars[i]);
        out.push_back(static_cast<uint8_t>(hi << 4 | digit(chars[i + 1])));
    }
    bytes_ = std::move(out);
}

}  // namespace BvXmlComLib5
