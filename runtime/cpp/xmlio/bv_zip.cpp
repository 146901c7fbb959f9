#include "bvxmllib5/bv_zip.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/base/functions.h"

namespace BvXmlLib5 {

namespace {

std::atomic<std::uint32_t> g_maxDecompressed{1u << 30};

constexpr int kGzipWindowBits = 15 + 16;  // 32 KiB window, gzip framing
constexpr int kAutoWindowBits = 15 + 32;  // 32 KiB window, gzip or zlib header detected

}  // namespace

std::uint32_t CBvZip::GetMaxDecompressedSize() { return g_maxDecompressed.load(std::memory_order_relaxed); }

void CBvZip::SetMaxDecompressedSize(std::uint32_t bytes) { g_maxDecompressed.store(bytes, std::memory_order_relaxed); }

void CBvZip::Compress(std::uint8_t** buffer, std::uint32_t* length, CompressionType type) {
    if (type != CompressionType_GZIP && type != CompressionType_ZLIB) return;
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    int rc = type == CompressionType_GZIP
                 ? deflateInit2(&stream, 1, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY)
                 : deflateInit(&stream, 1);
    if (rc != Z_OK) throw CBvException(FormatString(BV_T("Failed to compress data. [Error Code: %d]"), rc));
    // Sized by deflateBound, so that short and incompressible data compress too.
    const uLong bound = deflateBound(&stream, *length);
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[bound]);
    stream.next_in = *buffer;
    stream.avail_in = *length;
    stream.next_out = out.get();
    stream.avail_out = static_cast<uInt>(bound);
    deflate(&stream, Z_NO_FLUSH);
    rc = deflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    deflateEnd(&stream);
    if (rc != Z_STREAM_END) throw CBvException(FormatString(BV_T("Failed to compress data. [Error Code: %d]"), rc));
    if (produced < bound - bound / 4) {
        // Give back the unused room of the bound.
        std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[produced]);
        std::memcpy(exact.get(), out.get(), produced);
        out = std::move(exact);
    }
    delete[] *buffer;
    *buffer = out.release();
    *length = static_cast<std::uint32_t>(produced);
}

namespace {

// How inflating a whole buffer ended.
enum class Inflated { Done, NotCompressed, Truncated, Corrupt };

// Inflates the buffer in place when it holds a complete stream; `zlibMessage` gets zlib's
// text of a failure.
Inflated InflateWhole(std::uint8_t** buffer, std::uint32_t* length, BvString& zlibMessage) {
    if (*buffer == nullptr || *length == 0) return Inflated::NotCompressed;
    const std::uint32_t limit = CBvZip::GetMaxDecompressedSize();
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    stream.next_in = *buffer;
    stream.avail_in = *length;
    if (inflateInit2(&stream, kAutoWindowBits) != Z_OK) return Inflated::NotCompressed;

    // First guess of the size: the gzip trailer's length field when the input is gzip,
    // else a few times the input; the buffer doubles as needed up to the limit.
    std::uint64_t capacity = std::max<std::uint64_t>(65536, static_cast<std::uint64_t>(*length) * 4);
    if ((*buffer)[0] == 0x1F && *length >= 18) {
        const std::uint8_t* t = *buffer + *length - 4;
        std::uint32_t isize = t[0] | t[1] << 8 | t[2] << 16 | static_cast<std::uint32_t>(t[3]) << 24;
        // Deflate packs at most about 1032 to 1; a larger figure is not a trailer.
        if (isize > 0 && isize <= static_cast<std::uint64_t>(*length) * 1032)
            capacity = static_cast<std::uint64_t>(isize) + 1;
    }
    capacity = std::min<std::uint64_t>(capacity, static_cast<std::uint64_t>(limit) + 1);
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[capacity]);
    std::uint64_t produced = 0;
    int rc = Z_OK;
    for (;;) {
        stream.next_out = out.get() + produced;
        stream.avail_out = static_cast<uInt>(capacity - produced);
        rc = inflate(&stream, Z_NO_FLUSH);
        produced = capacity - stream.avail_out;
        if (rc != Z_OK) break;
        if (stream.avail_out == 0) {
            if (produced > limit) break;
            std::uint64_t grown = std::min<std::uint64_t>(capacity * 2, static_cast<std::uint64_t>(limit) + 1);
            if (grown <= capacity) break;
            std::unique_ptr<std::uint8_t[]> bigger(new std::uint8_t[grown]);
            std::memcpy(bigger.get(), out.get(), produced);
            out = std::move(bigger);
            capacity = grown;
        } else if (stream.avail_in == 0) {
            break;  // truncated: no more input and no end of stream
        }
    }
    const bool inputEnded = stream.avail_in == 0;
    if (stream.msg != nullptr) {
        const char* m = stream.msg;
        while (*m != 0) zlibMessage.push_back(static_cast<BvChar>(static_cast<unsigned char>(*m++)));
    }
    inflateEnd(&stream);
    if (produced > limit)
        throw CBvException(FormatString(BV_T("The decompressed data exceeds the limit of [%u] bytes"), limit));
    // Anything but a complete stream leaves the input as it was.
    if (rc != Z_STREAM_END) {
        if (produced == 0 && rc == Z_DATA_ERROR && stream.total_in <= 2) return Inflated::NotCompressed;
        return rc == Z_DATA_ERROR || rc == Z_NEED_DICT || !inputEnded ? Inflated::Corrupt : Inflated::Truncated;
    }
    BV_ASSERT(produced == stream.total_out);
    if (produced == 0) {
        delete[] *buffer;
        *buffer = nullptr;
        *length = 0;
        return Inflated::Done;
    }
    delete[] *buffer;
    *buffer = out.release();
    *length = static_cast<std::uint32_t>(produced);
    return Inflated::Done;
}

}  // namespace

void CBvZip::Decompress(std::uint8_t** buffer, std::uint32_t* length) {
    BvString ignored;
    InflateWhole(buffer, length, ignored);
}

void CBvZip::DecompressStream(std::uint8_t** buffer, std::uint32_t* length) {
    const BvChar* framing = *buffer != nullptr && *length >= 2 && (*buffer)[0] == 0x1F && (*buffer)[1] == 0x8B
                                ? BV_T("gzip")
                                : BV_T("zlib");
    BvString zlibMessage;
    switch (InflateWhole(buffer, length, zlibMessage)) {
        case Inflated::Done: return;
        case Inflated::NotCompressed:
        case Inflated::Corrupt:
            throw CBvException(FormatString(BV_T("The %s compressed data is corrupt [%s]"), framing,
                                            zlibMessage.empty() ? BV_T("invalid stream") : zlibMessage.c_str()));
        case Inflated::Truncated:
            throw CBvException(
                FormatString(BV_T("The %s compressed data is truncated: the stream ends before its end mark"), framing));
    }
}

}  // namespace BvXmlLib5
