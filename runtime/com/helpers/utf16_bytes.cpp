#include "runtime/com/helpers/utf16_bytes.h"

#include "platform/text/utf8.h"

namespace BvXmlComHelp5 {

bv::com::ByteArray Utf16LeBytes(std::string_view text) {
    const std::u16string units = bv::text::Utf8ToUtf16(text);
    bv::com::ByteArray bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        bytes.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<uint8_t>(u >> 8));
    }
    return bytes;
}

bv::com::ByteArray Utf8Bytes(std::string_view text) {
    if (bv::text::IsValidUtf8(text)) return bv::com::ByteArray(text.begin(), text.end());
    std::string repaired;
    repaired.reserve(text.size() + 8);
    for (std::size_t pos = 0; pos < text.size();) bv::text::AppendUtf8(repaired, bv::text::DecodeUtf8(text, pos));
    return bv::com::ByteArray(repaired.begin(), repaired.end());
}

}  // namespace BvXmlComHelp5
