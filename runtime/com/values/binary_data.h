// BinaryData: the COM runtime's value of hexBinary and base64Binary, a buffer of bytes with
// base64, hexadecimal and "ANSI" (Windows-1252) text forms. Creatable as
// "BvXmlComLib5.BinaryData". A new object holds one byte 0; `length` is the index of the
// last byte (-1 when there is none, as after an empty base64 text).
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"

namespace BvXmlComLib5 {

class BinaryData : public bv::com::DispatchImpl<BinaryData> {
public:
    using Ptr = bv::com::Ptr<BinaryData>;

    bv::com::ByteArray Data() const { return bytes_; }
    int32_t length() const { return static_cast<int32_t>(bytes_.size()) - 1; }
    void Append(const bv::com::ByteArray& newData);
    // One byte per character: its Windows-1252 code, best fit, else "?".
    void AppendString(const std::string& str);
    void SetBuffer(const bv::com::ByteArray& newData) { bytes_ = newData; }
    void SetBufferFromString(const std::string& str);
    bool Equals(const Ptr& rhs) const;
    // Lines of 60 characters joined by CR LF.
    std::string AsBase64() const;
    // Lenient: characters outside the alphabet are skipped, a short last group is dropped.
    void SetBufferFromBase64String(const std::string& str);
    std::string AsString() const;
    std::string AsHexString() const;
    // Pairs of hex digits, either case; the buffer stays as it was when the text is refused.
    void SetBufferFromHexString(const std::string& hexString);

    const bv::com::ByteArray& Bytes() const noexcept { return bytes_; }

    static const bv::com::DispatchTable<BinaryData>& Table();

private:
    bv::com::ByteArray bytes_ = bv::com::ByteArray(1, 0);
};

}  // namespace BvXmlComLib5
