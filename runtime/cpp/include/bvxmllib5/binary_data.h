// CBinaryData: the runtime's byte buffer, value type of xs:hexBinary and xs:base64Binary.
#ifndef BVXMLLIB5_BINARY_DATA_H
#define BVXMLLIB5_BINARY_DATA_H

#include <cstdint>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/bv_enums.h"
#include "bvxmllib5/byte_encoding.h"

namespace BvXmlLib5 {

class CDataHolder;

/// A byte buffer. Copies share one reference-counted store; a sharer that changes the
/// bytes first takes a copy of its own. Not synchronised: objects that share a store are
/// used from one thread at a time. Errors are thrown as CBvException.
class BVXML_API CBinaryData {
public:
    /// Empty.
    CBinaryData();
    /// Shares the other's bytes.
    CBinaryData(const CBinaryData& other);
    /// With `takeOwnership` the object adopts `data` (allocated with new[]), otherwise it
    /// copies the `length` bytes.
    CBinaryData(std::uint8_t* data, std::uint32_t length, bool takeOwnership);
    /// The characters of `text` without its NUL (see SetBuffer).
    explicit CBinaryData(const BvChar* text);
    CBinaryData& operator=(const CBinaryData& other);
    ~CBinaryData();

    /// Replaces the bytes by a copy of `length` bytes at `data`.
    void SetBuffer(const std::uint8_t* data, std::uint32_t length);
    /// Replaces the bytes by the characters of `text` without its NUL, sizeof(BvChar)
    /// bytes per character in the machine's byte order.
    void SetBuffer(const BvChar* text);
    void Append(std::uint8_t byte);
    void Append(const std::uint8_t* data, std::uint32_t length);
    /// Appends the characters of `text` as SetBuffer stores them.
    void Append(const BvChar* text);
    void Append(const CBinaryData& other);

    /// The first byte, or null when empty; valid until the next change.
    const std::uint8_t* GetData() const;
    std::uint32_t GetLength() const;
    /// Detaches and returns the bytes (the caller frees them with delete[]); the object is
    /// empty afterwards. Null when empty.
    std::uint8_t* ReleaseData();
    /// Empties the object.
    void Clear();

    bool operator==(const CBinaryData& other) const;
    bool operator!=(const CBinaryData& other) const { return !(*this == other); }
    /// The byte at `index`; throws "Index Out of range [%d]".
    std::uint8_t operator[](std::uint32_t index) const;
    std::uint8_t& operator[](std::uint32_t index);

    /// The bytes as a string: one character per byte, or in the wide build one character
    /// per sizeof(wchar_t) bytes in the machine's byte order (a final partial character is
    /// dropped).
    BvString GetString() const;
    /// Standard base64 (RFC 4648), one line, padded.
    BvString GetAsBase64() const;
    /// Decodes base64; XML whitespace is skipped and '=' ignored; any other character
    /// outside the alphabet throws CBvInvalidValueException and leaves the bytes as they were.
    void SetAsBase64(const BvChar* text);
    /// Two upper-case hexadecimal digits per byte.
    BvString GetAsHexString() const;
    /// Decodes hexadecimal digits in pairs (either case); throws "Invalid char in hex
    /// string [%c]" on the first other character (an odd length fails on the end).
    void SetAsHexString(const BvChar* text);
    /// The bytes rendered as `encoding` says, list items joined by one space; empty for no
    /// bytes. Throws CBvException for an unknown encoding or a length that is no multiple
    /// of the item size.
    BvString GetAsString(ByteEncoding encoding) const;
    /// Compresses the bytes in place (CBvZip::Compress) and returns a copy sharing them.
    CBinaryData CompressData(CompressionType type);
    /// Writes the bytes to a new file, after the byte-order mark FF FE for the UTF-16
    /// encodings; throws "Failed to write data to the file [%s] error [0x%08X]" with errno.
    void ToFile(const BvChar* fileName, XmlEncoding encoding) const;

protected:
    /// Gives this object a store of its own when it shares one.
    void GetExclusiveDataHolder();
    /// Hexadecimal text of `length` bytes at `data` (empty for null).
    static BvString GetAsHexString(const std::uint8_t* data, std::uint32_t length);

private:
    CDataHolder* m_pData;
};

/// Standard base64 text of `length` bytes (empty for null or no bytes).
BVXML_API BvString Base64Encode(const std::uint8_t* data, std::uint32_t length);
/// Decodes base64 `text` into `output`, which holds at least (length of text) * 3 / 4 + 3
/// bytes, and returns the number of bytes written. XML whitespace is skipped and '=' is
/// ignored; any other character outside the alphabet throws CBvInvalidValueException.
BVXML_API std::uint32_t Base64Decode(const BvChar* text, std::uint8_t* output);

}  // namespace BvXmlLib5

#endif
