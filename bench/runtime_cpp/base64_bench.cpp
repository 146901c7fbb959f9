// Base64 of a 64 MB buffer, with memcpy of the same buffer as the yardstick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bvxmllib5/binary_data.h"
#include "runtime/cpp/values/base64.h"

namespace {

using namespace BvXmlLib5;

constexpr std::uint32_t kSize = 64u << 20;

const std::vector<std::uint8_t>& Input() {
    static const std::vector<std::uint8_t> data = [] {
        std::vector<std::uint8_t> bytes(kSize);
        std::mt19937 gen(7);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(gen());
        return bytes;
    }();
    return data;
}

void BM_Memcpy64MB(benchmark::State& state) {
    const auto& in = Input();
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[kSize]);
    for (auto _ : state) {
        std::memcpy(out.get(), in.data(), kSize);
        benchmark::DoNotOptimize(out.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

// The coder into a buffer that is reused, as decoding writes into the caller's array.
void BM_Base64Encode64MB(benchmark::State& state) {
    const auto& in = Input();
    std::unique_ptr<BvChar[]> out(new BvChar[Base64EncodedLength(kSize)]);
    for (auto _ : state) {
        Base64EncodeTo(in.data(), kSize, out.get());
        benchmark::DoNotOptimize(out.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

// With a new 85 MB string each time: on this machine first-touch page faults of the
// fresh memory cost more than the coding itself.
void BM_Base64EncodeNewString64MB(benchmark::State& state) {
    const auto& in = Input();
    for (auto _ : state) {
        BvString text = Base64Encode(in.data(), kSize);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

void BM_Base64Decode64MB(benchmark::State& state) {
    const BvString text = Base64Encode(Input().data(), kSize);
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[text.size() / 4 * 3 + 3]);
    for (auto _ : state) {
        std::uint32_t n = Base64Decode(text.c_str(), out.get());
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

// Through CBinaryData, as the lexical conversions use it.
void BM_BinaryDataBase64RoundTrip64MB(benchmark::State& state) {
    CBinaryData data(const_cast<std::uint8_t*>(Input().data()), kSize, false);
    for (auto _ : state) {
        BvString text = data.GetAsBase64();
        CBinaryData back;
        back.SetAsBase64(text.c_str());
        benchmark::DoNotOptimize(back.GetData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize * 2);
}

}  // namespace

BENCHMARK(BM_Memcpy64MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64Encode64MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64EncodeNewString64MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64Decode64MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BinaryDataBase64RoundTrip64MB)->Unit(benchmark::kMillisecond);
