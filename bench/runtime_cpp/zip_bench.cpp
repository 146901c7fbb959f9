// Deflate (level 1) and inflate of a 16 MB XML document: CBvZip against zlib called
// directly with the same settings.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>

#include "bvxmllib5/bv_zip.h"

namespace {

using namespace BvXmlLib5;

// The lambda runs once, on the first call, and later calls return the same string, so every
// benchmark works on identical input. The size is tested before each append, so the text ends
// slightly above 16,777,216 bytes. The multipliers and moduli vary the numbers from line to line:
// i = 3 gives customer c3743 (23757 % 10007), sku 93, qty 3 and Widget 3.
const std::string& Document() {
    static const std::string text = [] {
        std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orders>\n";
        for (int i = 0; s.size() < (16u << 20); ++i)
            s += "  <order id=\"" + std::to_string(i) + "\" customer=\"c" + std::to_string(i * 7919 % 10007) +
                 "\"><item sku=\"" + std::to_string(i * 31 % 997) + "\" qty=\"" + std::to_string(i % 13) +
                 "\">Widget " + std::to_string(i % 101) + "</item></order>\n";
        return s + "</orders>\n";
    }();
    return text;
}

std::string Gzip(const std::string& in) {
    auto* buffer = new std::uint8_t[in.size()];
    std::memcpy(buffer, in.data(), in.size());
    std::uint32_t length = static_cast<std::uint32_t>(in.size());
    // Pointer and length are both passed by address and read again afterwards: the result is
    // whatever buffer and length then describe, and it is released with delete[]. The input
    // therefore has to be a new[] array, not the string's own storage.
    CBvZip::Compress(&buffer, &length, CompressionType_GZIP);
    std::string out(reinterpret_cast<char*>(buffer), length);
    delete[] buffer;
    return out;
}

void BM_CBvZipCompressGzip(benchmark::State& state) {
    const std::string& in = Document();
    for (auto _ : state) {
        // Each iteration needs its own copy, because Compress receives the address of the pointer
        // and the array is deleted at the end, while the shared document must stay unchanged.
        auto* buffer = new std::uint8_t[in.size()];
        std::memcpy(buffer, in.data(), in.size());
        std::uint32_t length = static_cast<std::uint32_t>(in.size());
        CBvZip::Compress(&buffer, &length, CompressionType_GZIP);
        benchmark::DoNotOptimize(buffer);
        delete[] buffer;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void BM_ZlibDeflateGzip(benchmark::State& state) {
    const std::string& in = Document();
    for (auto _ : state) {
        // The same work as above: copy the input, deflate into a bound-sized buffer.
        auto* buffer = new std::uint8_t[in.size()];
        std::memcpy(buffer, in.data(), in.size());
        z_stream s{};
        // Window bits of 31 are 15 + 16: a 32 KB window with a gzip header and trailer instead of
        // the zlib ones.
        deflateInit2(&s, 1, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
        // The bound depends on the stream's settings, so it is asked for after deflateInit2. A
        // buffer of this size lets one deflate call with Z_FINISH complete the stream.
        const uLong bound = deflateBound(&s, in.size());
        auto* out = new std::uint8_t[bound];
        s.next_in = buffer;
        s.avail_in = static_cast<uInt>(in.size());
        s.next_out = out;
        s.avail_out = static_cast<uInt>(bound);
        deflate(&s, Z_FINISH);
        deflateEnd(&s);
        benchmark::DoNotOptimize(out);
        delete[] out;
        delete[] buffer;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(in.size()));
}

void BM_CBvZipDecompressGzip(benchmark::State& state) {
    // Compressing happens before the loop, so only the copy, the decompression and the release are
    // timed.
    const std::string compressed = Gzip(Document());
    for (auto _ : state) {
        auto* buffer = new std::uint8_t[compressed.size()];
        std::memcpy(buffer, compressed.data(), compressed.size());
        std::uint32_t length = static_cast<std::uint32_t>(compressed.size());
        CBvZip::Decompress(&buffer, &length);
        benchmark::DoNotOptimize(buffer);
        delete[] buffer;
    }
    // Throughput counts uncompressed bytes, not the compressed input, so it can be compared
    // directly with the other three benchmarks.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Document().size()));
}

void BM_ZlibInflateGzip(benchmark::State& state) {
    const std::string compressed = Gzip(Document());
    const std::size_t size = Document().size();
    for (auto _ : state) {
        // The output size is known up front here, which CBvZip has to find out.
        auto* buffer = new std::uint8_t[compressed.size()];
        std::memcpy(buffer, compressed.data(), compressed.size());
        auto* out = new std::uint8_t[size];
        z_stream s{};
        // Window bits of 47 are 15 + 32: a window of up to 32 KB, with the zlib or gzip header
        // detected automatically.
        inflateInit2(&s, 47);
        s.next_in = buffer;
        s.avail_in = static_cast<uInt>(compressed.size());
        s.next_out = out;
        s.avail_out = static_cast<uInt>(size);
        // One call is enough, since all the input is present and out has room for the whole
        // document.
        inflate(&s, Z_NO_FLUSH);
        inflateEnd(&s);
        benchmark::DoNotOptimize(out);
        delete[] out;
        delete[] buffer;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

}  // namespace

BENCHMARK(BM_CBvZipCompressGzip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibDeflateGzip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CBvZipDecompressGzip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibInflateGzip)->Unit(benchmark::kMillisecond);
