/*
 * Holds a sequence of bytes that copies share by reference count and split apart on write. Copying
 * or assigning an object takes another reference to the same CDataHolder, while appending, writing
 * through the index operator, compressing and releasing first go through GetExclusiveDataHolder,
 * so a change does not reach the other sharers. An empty value is a null m_pData, and the setters
 * keep that form by creating no holder for zero-length input. Hex and base64 text is decoded in
 * full before the old content is dropped.
 */
#include "bvxmllib5/binary_data.h"

#include <cerrno>
#include <cstring>
#include <cwchar>
#include <memory>
#include <vector>

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/base/functions.h"
#include "runtime/cpp/base/native_text.h"
#include "runtime/cpp/values/data_holder.h"
#include "runtime/cpp/values/file_writer.h"

namespace BvXmlLib5 {

namespace {

// Lengths are held in 32 bits, so the size is computed as size_t and tested before it is narrowed;
// without the test a huge text would wrap to a small length.
std::uint32_t TextBytes(const BvChar* text) {
    std::size_t bytes = TextLength(text) * sizeof(BvChar);
    if (bytes > 0xFFFFFFFFu) throw CBvOverFlowException(FormatString(BV_T("The data is too large [%I64u bytes]"), static_cast<unsigned long long>(bytes)));
    return static_cast<std::uint32_t>(bytes);
}

// Null with length 0 is accepted and means empty; null with a positive length throws before any
// member changes.
void CheckBuffer(const std::uint8_t* data, std::uint32_t length) {
    if (data == nullptr && length > 0)
        throw CBvInvalidParamException(FormatString(BV_T("A null data pointer was passed with the length [%u]"), length));
}


}  // namespace

CBinaryData::CBinaryData() : m_pData(nullptr) {}

CBinaryData::CBinaryData(const CBinaryData& other) : m_pData(other.m_pData) {
    if (m_pData != nullptr) m_pData->AddRef();
}

// With takeOwnership the buffer must come from new[], as the zero-length branch shows by freeing
// it with delete[]. That branch leaves m_pData null, so the caller must not touch the buffer
// afterwards even when length is 0. Without ownership the bytes are copied and the caller keeps
// the buffer.
CBinaryData::CBinaryData(std::uint8_t* data, std::uint32_t length, bool takeOwnership) : m_pData(nullptr) {
    CheckBuffer(data, length);
    if (takeOwnership) {
        if (length > 0)
            m_pData = CDataHolder::Adopt(data, length);
        else
            delete[] data;
    } else {
        SetBuffer(data, length);
    }
}

CBinaryData::CBinaryData(const BvChar* text) : m_pData(nullptr) { SetBuffer(text); }

CBinaryData& CBinaryData::operator=(const CBinaryData& other) {
    // Comparing holders rather than object addresses covers self-assignment and also two objects
    // that already share their bytes; in both cases the count stays as it is.
    if (other.m_pData != m_pData) {
        if (other.m_pData != nullptr) other.m_pData->AddRef();
        if (m_pData != nullptr) m_pData->Release();
        m_pData = other.m_pData;
    }
    return *this;
}

CBinaryData::~CBinaryData() { Clear(); }

// Must run before any write to the bytes. With a count of 1 it does nothing; with 3 sharers this
// object moves to a fresh copy and the other two keep the old holder. The copy is made before the
// release, so a failed allocation leaves the object unchanged.
void CBinaryData::GetExclusiveDataHolder() {
    if (m_pData != nullptr && m_pData->m_refCount > 1) {
        CDataHolder* copy = CDataHolder::CreateCopy(m_pData->m_lpData, m_pData->m_dwLen);
        m_pData->Release();
        m_pData = copy;
    }
}

void CBinaryData::SetBuffer(const std::uint8_t* data, std::uint32_t length) {
    CheckBuffer(data, length);
    // The new holder is built before Clear, because data may point into the bytes this object is
    // about to release.
    CDataHolder* store = length > 0 ? CDataHolder::CreateCopy(data, length) : nullptr;
    Clear();
    m_pData = store;
}

void CBinaryData::SetBuffer(const BvChar* text) {
    if (text == nullptr) {
        Clear();
        return;
    }
    SetBuffer(reinterpret_cast<const std::uint8_t*>(text), TextBytes(text));
}

void CBinaryData::Append(std::uint8_t byte) { Append(&byte, 1); }

void CBinaryData::Append(const std::uint8_t* data, std::uint32_t length) {
    CheckBuffer(data, length);
    if (length == 0) return;
    if (m_pData == nullptr) {
        m_pData = CDataHolder::CreateCopy(data, length);
        return;
    }
    // This branch is also taken when another object sharing the same holder is appended. Appending
    // a value holding 01 02 to itself gives 01 02 01 02.
    if (data >= m_pData->m_lpData && data < m_pData->m_lpData + m_pData->m_dwLen) {
        // Appending our own bytes: the store may move while it grows.
        std::vector<std::uint8_t> copy(data, data + length);
        GetExclusiveDataHolder();
        m_pData->Append(copy.data(), length);
        return;
    }
    GetExclusiveDataHolder();
    m_pData->Append(data, length);
}

void CBinaryData::Append(const BvChar* text) {
    if (text == nullptr) return;
    Append(reinterpret_cast<const std::uint8_t*>(text), TextBytes(text));
}

void CBinaryData::Append(const CBinaryData& other) {
    if (other.m_pData == nullptr) return;
    Append(other.m_pData->m_lpData, other.m_pData->m_dwLen);
}

const std::uint8_t* CBinaryData::GetData() const { return m_pData != nullptr ? m_pData->m_lpData : nullptr; }

std::uint32_t CBinaryData::GetLength() const { return m_pData != nullptr ? m_pData->m_dwLen : 0; }

// Hands the bytes to the caller and leaves this object empty. Splitting off first matters, since
// detaching a shared buffer would take it from the other copies too.
std::uint8_t* CBinaryData::ReleaseData() {
    if (m_pData == nullptr) return nullptr;
    GetExclusiveDataHolder();
    std::uint8_t* bytes = m_pData->Detach();
    m_pData = nullptr;
    return bytes;
}

void CBinaryData::Clear() {
    if (m_pData != nullptr) {
        m_pData->Release();
        m_pData = nullptr;
    }
}

bool CBinaryData::operator==(const CBinaryData& other) const {
    // Two empty values meet here as equal null pointers, and sharers are equal without comparing
    // bytes. Past the next test both holders exist.
    if (m_pData == other.m_pData) return true;
    if (m_pData == nullptr || other.m_pData == nullptr) return false;
    return m_pData->m_dwLen == other.m_pData->m_dwLen &&
           std::memcmp(m_pData->m_lpData, other.m_pData->m_lpData, m_pData->m_dwLen) == 0;
}

std::uint8_t CBinaryData::operator[](std::uint32_t index) const {
    if (m_pData == nullptr || index >= m_pData->m_dwLen)
        throw CBvException(FormatString(BV_T("Index Out of range [%d]"), static_cast<int>(index)));
    return m_pData->m_lpData[index];
}

// Splits shared bytes even if the caller just reads, because the returned reference permits
// writing. Use the reference at once: a copy of the object made later shares the holder and would
// see a write through it.
std::uint8_t& CBinaryData::operator[](std::uint32_t index) {
    if (m_pData == nullptr || index >= m_pData->m_dwLen)
        throw CBvException(FormatString(BV_T("Index Out of range [%d]"), static_cast<int>(index)));
    GetExclusiveDataHolder();
    return m_pData->m_lpData[index];
}

BvString CBinaryData::GetString() const {
    if (m_pData == nullptr) return BvString();
    // The division drops trailing bytes that do not fill a character: 5 bytes with a two-byte
    // BvChar give 2 characters.
    BvString text(m_pData->m_dwLen / sizeof(BvChar), BvChar(0));
    std::memcpy(text.data(), m_pData->m_lpData, text.size() * sizeof(BvChar));
    return text;
}

BvString CBinaryData::GetAsBase64() const {
    if (m_pData == nullptr) return BvString();
    return Base64Encode(m_pData->m_lpData, m_pData->m_dwLen);
}

void CBinaryData::SetAsBase64(const BvChar* text) {
    if (text == nullptr) {
        Clear();
        return;
    }
    std::size_t length = TextLength(text);
    // Four characters carry three bytes, and the extra 3 covers a last incomplete group: 10
    // characters reserve 10 / 4 * 3 + 3 = 9 bytes. The unique_ptr frees the buffer if decoding
    // throws, and the old value is still in place then.
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[length / 4 * 3 + 3]);
    std::uint32_t n = Base64Decode(text, bytes.get());
    Clear();
    if (n > 0) m_pData = CDataHolder::Adopt(bytes.release(), n);
}

BvString CBinaryData::GetAsHexString(const std::uint8_t* data, std::uint32_t length) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    BvString text;
    if (data == nullptr) return text;
    text.resize(static_cast<std::size_t>(length) * 2);
    for (std::uint32_t i = 0; i < length; ++i) {
        // The high half of the byte comes first, so 0x3C becomes "3C".
        text[2 * i] = static_cast<BvChar>(kHex[data[i] >> 4]);
        text[2 * i + 1] = static_cast<BvChar>(kHex[data[i] & 0x0F]);
    }
    return text;
}

BvString CBinaryData::GetAsHexString() const {
    if (m_pData == nullptr) return BvString();
    return GetAsHexString(m_pData->m_lpData, m_pData->m_dwLen);
}

void CBinaryData::SetAsHexString(const BvChar* text) {
    if (text == nullptr) {
        Clear();
        return;
    }
    const std::size_t length = TextLength(text);
    // The message shows the whole offending character: in the narrow build a UTF-8
    // sequence, not its first byte alone; the end of an odd-length text shows as "[]".
    auto fail = [&](std::size_t i) {
        std::size_t end = i;
        if (i < length) {
            end = i + 1;
#if !defined(BVXML_UNICODE)
            const auto lead = static_cast<unsigned char>(text[i]);
            // The lead byte tells the sequence length: 0xE2 gives 3. The loop below stops early at
            // the end of the text or at a byte that is not a continuation byte.
            const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            while (end < length && end < i + size && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
#endif
        }
        const BvString character(text + i, text + end);
        throw CBvException(FormatString(BV_T("Invalid char in hex string [%s]"), character.c_str()));
    };
    auto nibble = [&](std::size_t i) -> int {
        const BvChar c = text[i];
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        // Throws, so the return after it merely satisfies the lambda's result type.
        fail(i);
        return 0;
    };
    std::vector<std::uint8_t> bytes;
    bytes.reserve(length / 2 + 1);
    for (std::size_t i = 0; i < length; i += 2) {
        int high = nibble(i);
        int low = nibble(i + 1);  // the NUL of an odd-length text fails here
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    // Reached after all digits have parsed, so bad text leaves the old bytes untouched. Empty text
    // arrives here with length 0 and clears the value.
    SetBuffer(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

// Compresses this object in place and returns a copy that shares the result; sharers from before
// the call keep the uncompressed bytes.
CBinaryData CBinaryData::CompressData(CompressionType type) {
    if (m_pData != nullptr) {
        GetExclusiveDataHolder();
        m_pData->Compress(type);
    }
    return *this;
}

void CBinaryData::ToFile(const BvChar* fileName, XmlEncoding encoding) const {
    // The bytes are complete before the file is touched; the file is replaced whole.
    static const std::uint8_t kByteOrderMark[] = {0xFF, 0xFE};
    const bool marked = encoding == XmlEncoding_UTF16 || encoding == XmlEncoding_UNICODE;
    // The encoding decides just whether the two mark bytes precede the data; the bytes themselves
    // are passed on unconverted. An empty value still writes a file, holding the mark or nothing.
    const int error = WriteWholeFile(ToNarrowText(fileName), kByteOrderMark, marked ? 2 : 0,
                                     m_pData != nullptr ? m_pData->m_lpData : nullptr,
                                     m_pData != nullptr ? m_pData->m_dwLen : 0);
    if (error != 0)
        throw CBvException(FormatString(BV_T("Failed to write data to the file [%s] error [0x%08X]"),
                                        fileName != nullptr ? fileName : BV_T(""), static_cast<unsigned>(error)));
}

}  // namespace BvXmlLib5
