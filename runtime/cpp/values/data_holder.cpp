/*
 * Holds a heap byte array together with its length, capacity and reference count, so that several
 * owners can share one copy. A store starts with one reference, held by whoever created it, and
 * lives until Release drops the last one or Detach hands the bytes out. Operations that change or
 * give away the bytes require a count of 1, since other holders see the same array.
 */
#include "runtime/cpp/values/data_holder.h"

#include <cstring>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/bv_zip.h"
#include "runtime/cpp/base/functions.h"

namespace BvXmlLib5 {

namespace {
constexpr std::uint64_t kMaxStore = 0xFFFFFFFFu;

// Doubles the size asked for, capped at the 32-bit limit: 3000 gives 6000, while 0x90000000 gives
// 0xFFFFFFFF. The 64-bit parameter lets a sum beyond 32 bits arrive unwrapped and be refused.
std::uint32_t GrownSize(std::uint64_t needed) {
    if (needed > kMaxStore) throw CBvOverFlowException(FormatString(BV_T("The data is too large [%I64u bytes]"), static_cast<unsigned long long>(needed)));
    std::uint64_t twice = needed * 2;
    return static_cast<std::uint32_t>(twice > kMaxStore ? kMaxStore : twice);
}
}  // namespace

CDataHolder* CDataHolder::CreateCopy(const std::uint8_t* data, std::uint32_t length) {
    BV_ASSERT(data != nullptr);
    BV_ASSERT(length > 0);
    std::uint32_t allocated = GrownSize(length);
    if (allocated < 4096) allocated = 4096;
    auto* bytes = new std::uint8_t[allocated];
    std::memcpy(bytes, data, length);
    return new CDataHolder(bytes, length, allocated);
}

CDataHolder* CDataHolder::Adopt(std::uint8_t* data, std::uint32_t length) {
    BV_ASSERT(data != nullptr);
    BV_ASSERT(length > 0);
    return new CDataHolder(data, length, length);
}

void CDataHolder::Release() {
    if (--m_refCount == 0) {
        delete[] m_lpData;
        delete this;
    }
}

std::uint8_t* CDataHolder::Detach() {
    if (m_refCount > 1)
        throw CBvException(FormatString(BV_T("Failed to release data. [RefCount=%d]"), static_cast<int>(m_refCount)));
    std::uint8_t* bytes = m_lpData;
    delete this;
    return bytes;
}

void CDataHolder::Append(const std::uint8_t* data, std::uint32_t length) {
    BV_ASSERT(m_refCount == 1);
    std::uint64_t needed = static_cast<std::uint64_t>(m_dwLen) + length;
    if (needed > m_dwAllocated) {
        std::uint32_t allocated = GrownSize(needed);
        auto* bytes = new std::uint8_t[allocated];
        std::memcpy(bytes, m_lpData, m_dwLen);
        delete[] m_lpData;
        m_lpData = bytes;
        m_dwAllocated = allocated;
    }
    std::memcpy(m_lpData + m_dwLen, data, length);
    m_dwLen = static_cast<std::uint32_t>(needed);
}

void CDataHolder::Compress(CompressionType type) {
    if (m_refCount > 1)
        throw CBvException(FormatString(BV_T("Failed to compress data. [RefCount=%d]"), static_cast<int>(m_refCount)));
    std::uint8_t* before = m_lpData;
    CBvZip::Compress(&m_lpData, &m_dwLen, type);
    // A changed pointer means another array, whose capacity is taken to be exactly its length, so
    // the next Append that adds bytes reallocates.
    if (m_lpData != before) m_dwAllocated = m_dwLen;
}

}  // namespace BvXmlLib5
