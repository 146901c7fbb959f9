// CBvZip: deflate and inflate of whole buffers in gzip or zlib framing.
#ifndef BVXMLLIB5_BV_ZIP_H
#define BVXMLLIB5_BV_ZIP_H

#include <cstdint>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/bv_enums.h"
#include "bvxmllib5/instance_monitor.h"

namespace BvXmlLib5 {

/// Both operations work in place on a buffer allocated with new[] and its length; on
/// success the old buffer is freed and replaced by a new one, also allocated with new[],
/// which the caller owns.
class BVXML_API CBvZip : public CInstanceMonitor {
public:
    CBvZip() : CInstanceMonitor(BV_T("CBvZip")) {}
#if defined(BVXML_DEBUG)
    ~CBvZip() override = default;
#endif

    /// Replaces the buffer by its deflated form (level 1) in gzip or zlib framing; any
    /// other type leaves it untouched. Throws CBvException "Failed to compress data.
    /// [Error Code: %d]" with zlib's code when zlib fails; the buffer is then unchanged.
    static void Compress(std::uint8_t** buffer, std::uint32_t* length, CompressionType type);

    /// Replaces the buffer by its inflated form when it starts with a complete gzip or zlib
    /// stream (bytes after the stream are ignored); leaves anything else untouched. Throws
    /// CBvException when the inflated data would exceed GetMaxDecompressedSize().
    static void Decompress(std::uint8_t** buffer, std::uint32_t* length);
    /// Decompress for a buffer that starts like a gzip or zlib stream and must be one:
    /// throws CBvException "The gzip compressed data is truncated: ..." or "The zlib
    /// compressed data is corrupt [zlib's message]" when it holds no complete stream (the
    /// buffer is then unchanged).
    static void DecompressStream(std::uint8_t** buffer, std::uint32_t* length);

    /// Most bytes that Decompress produces (default 1 GiB). Process-wide; set it before
    /// other threads decompress.
    static std::uint32_t GetMaxDecompressedSize();
    static void SetMaxDecompressedSize(std::uint32_t bytes);
};

}  // namespace BvXmlLib5

#endif
