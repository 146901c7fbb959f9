// The shared, reference-counted store behind CBinaryData.
#ifndef BVXMLLIB5_VALUES_DATA_HOLDER_H
#define BVXMLLIB5_VALUES_DATA_HOLDER_H

#include <cstdint>

#include "bvxmllib5/bv_enums.h"

namespace BvXmlLib5 {

class CDataHolder {
public:
    /// A store holding a copy of `length` (> 0) bytes, with room for growth.
    static CDataHolder* CreateCopy(const std::uint8_t* data, std::uint32_t length);
    /// A store adopting `data` (new[], `length` > 0 bytes); the store frees it.
    static CDataHolder* Adopt(std::uint8_t* data, std::uint32_t length);

    void AddRef() { ++m_refCount; }
    /// Drops one reference; the last one frees the bytes and the store.
    void Release();
    /// Gives up the bytes without freeing them and frees the store; throws "Failed to
    /// release data. [RefCount=%d]" while the store is shared.
    std::uint8_t* Detach();
    /// Appends to an unshared store, growing it geometrically.
    void Append(const std::uint8_t* data, std::uint32_t length);
    /// Compresses the bytes in place; throws "Failed to compress data. [RefCount=%d]"
    /// while the store is shared.
    void Compress(CompressionType type);

    std::uint8_t* m_lpData;
    std::uint32_t m_dwLen;
    std::uint32_t m_dwAllocated;
    std::int32_t m_refCount;

private:
    CDataHolder(std::uint8_t* data, std::uint32_t length, std::uint32_t allocated)
        : m_lpData(data), m_dwLen(length), m_dwAllocated(allocated), m_refCount(1) {}
    ~CDataHolder() = default;
};

}  // namespace BvXmlLib5

#endif
