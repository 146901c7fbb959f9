// 1,000-digit multiply and divide.
#include <benchmark/benchmark.h>

#include <random>

#include "bvxmllib5/big_integer.h"
#include "bvxmllib5/decimal.h"

namespace {

using namespace BvXmlLib5;

CBigInteger Digits(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    BvString text(1, static_cast<BvChar>('1' + gen() % 9));
    while (text.size() < n) text.push_back(static_cast<BvChar>('0' + gen() % 10));
    return CBigInteger(text.c_str());
}

void BM_BigIntegerMultiply1000Digits(benchmark::State& state) {
    const CBigInteger a = Digits(1000, 1), b = Digits(1000, 2);
    for (auto _ : state) benchmark::DoNotOptimize(a * b);
}

void BM_BigIntegerDivide2000By1000Digits(benchmark::State& state) {
    const CBigInteger a = Digits(2000, 3), b = Digits(1000, 4);
    for (auto _ : state) benchmark::DoNotOptimize(a / b);
}

void BM_BigIntegerDivide1000By500Digits(benchmark::State& state) {
    const CBigInteger a = Digits(1000, 5), b = Digits(500, 6);
    for (auto _ : state) benchmark::DoNotOptimize(a / b);
}

void BM_DecimalDivide(benchmark::State& state) {
    const CDecimal a(BV_T("12345678901234567890.123456789")), b(BV_T("3.14159265358979"));
    for (auto _ : state) benchmark::DoNotOptimize(a / b);
}

}  // namespace

BENCHMARK(BM_BigIntegerMultiply1000Digits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BigIntegerDivide2000By1000Digits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BigIntegerDivide1000By500Digits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecimalDivide)->Unit(benchmark::kMicrosecond);
