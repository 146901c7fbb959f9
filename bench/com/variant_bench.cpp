// Variant copies, assignments, conversions and comparisons: every step of the VBScript
// interpreter makes some of these, so their cost is the interpreter's floor.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/com/conversions.h"
#include "platform/com/variant.h"

namespace {

using namespace bv::com;

// Times single operations on Variants with Google Benchmark. Each case prepares its values before
// the loop, so the time covers the loop body alone, and passes the result to DoNotOptimize,
// without which the compiler could drop work nobody reads. The cases share no state and can run in
// any order.
void BM_VariantSize(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sizeof(Variant));
    // The size is a compile-time constant, so the figure to read here is this counter, not the
    // time.
    state.counters["bytes"] = static_cast<double>(sizeof(Variant));
}
BENCHMARK(BM_VariantSize);

void BM_CopyNumber(benchmark::State& state) {
    Variant v(int32_t(42));
    for (auto _ : state) {
        // The copy dies at the end of each iteration, so its destruction is timed too.
        Variant c(v);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CopyNumber);

void BM_CopyString(benchmark::State& state) {
    Variant v(std::string("a string longer than the small-string buffer"));
    for (auto _ : state) {
        Variant c(v);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_CopyString);

void BM_AssignMixed(benchmark::State& state) {
    std::vector<Variant> src = {Variant(1.5), Variant(std::string("name of an element")), Variant(int32_t(7)),
                                Variant(true), Variant()};
    std::vector<Variant> dst(src.size());
    for (auto _ : state) {
        // Shifts the values by one slot: src[0] goes to dst[1], and src[4] wraps round to dst[0].
        // The mapping stays the same, so after the first iteration each slot is overwritten by a
        // value of the kind it already holds.
        for (std::size_t i = 0; i < src.size(); ++i) dst[(i + 1) % dst.size()] = src[i];
        benchmark::DoNotOptimize(dst.data());
    }
    // One item is one assignment, five to an iteration.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(src.size()));
}
BENCHMARK(BM_AssignMixed);

void BM_VectorOfVariants(benchmark::State& state) {
    // Building an argument list: the copies a late-bound call makes.
    std::vector<Variant> proto = {Variant(int32_t(1)), Variant(std::string("value of the argument")), Variant(2.5)};
    for (auto _ : state) {
        // Includes allocating and freeing the vector's own buffer.
        std::vector<Variant> args(proto);
        benchmark::DoNotOptimize(args.data());
    }
}
BENCHMARK(BM_VectorOfVariants);

void BM_ConvertStringToDouble(benchmark::State& state) {
    Variant v(std::string("12345.678"));
    for (auto _ : state) benchmark::DoNotOptimize(CDbl(v));
}
BENCHMARK(BM_ConvertStringToDouble);

void BM_ConvertDoubleToString(benchmark::State& state) {
    Variant v(12345.678);
    for (auto _ : state) benchmark::DoNotOptimize(CStr(v));
}
BENCHMARK(BM_ConvertDoubleToString);

void BM_ConvertLongToString(benchmark::State& state) {
    Variant v(int32_t(123456));
    for (auto _ : state) benchmark::DoNotOptimize(ChangeType(v, VT_BSTR));
}
BENCHMARK(BM_ConvertLongToString);

void BM_CompareNumbers(benchmark::State& state) {
    // An integer against a double, so the comparison meets two different types.
    Variant a(int32_t(5)), b(5.5);
    for (auto _ : state) benchmark::DoNotOptimize(CompareValues(a, b));
}
BENCHMARK(BM_CompareNumbers);

void BM_CompareStringsText(benchmark::State& state) {
    // The two differ in case alone, so no early difference in letters or length settles a
    // comparison that ignores case.
    Variant a(std::string("ElementName")), b(std::string("elementname"));
    for (auto _ : state) benchmark::DoNotOptimize(CompareValues(a, b, true));
}
BENCHMARK(BM_CompareStringsText);

}  // namespace
