// Big-number multiply and divide at 1,000 and 10,000 digits, beside Python's integers (run
// as a subprocess, reported with manual time) and GMP where it is installed. Multiply is
// n digits by n digits; divide is 2n digits by n digits.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "bvxmllib5/big_integer.h"
#include "bvxmllib5/decimal.h"

#if defined(BV_BENCH_HAVE_GMP)
#include <gmp.h>
#endif

namespace {

using namespace BvXmlLib5;

// Times big-number arithmetic on operands made from seeded random digits. DigitText starts with a
// non-zero digit, so a text for n has exactly n significant digits (and one digit even for n = 0),
// and a fixed seed gives the same text in every run. The library and GMP benchmarks use the same
// seeds and so the same operands. Python's figure is read from the output of a script, and
// RunPython only passes it on.
std::string DigitText(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string text(1, static_cast<char>('1' + gen() % 9));
    while (text.size() < n) text.push_back(static_cast<char>('0' + gen() % 10));
    return text;
}

CBigInteger Digits(std::size_t n, unsigned seed) {
    const std::string text = DigitText(n, seed);
    const BvString wide(text.begin(), text.end());
    return CBigInteger(wide.c_str());
}

void BM_BigIntegerMultiply(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const CBigInteger a = Digits(n, 1), b = Digits(n, 2);
    for (auto _ : state) benchmark::DoNotOptimize(a * b);
}

// A 2n-digit number over an n-digit one leaves a quotient of n or n + 1 digits, so the result
// grows with the argument too.
void BM_BigIntegerDivide(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const CBigInteger a = Digits(2 * n, 3), b = Digits(n, 4);
    for (auto _ : state) benchmark::DoNotOptimize(a / b);
}

void BM_DecimalDivide(benchmark::State& state) {
    const CDecimal a(BV_T("12345678901234567890.123456789")), b(BV_T("3.14159265358979"));
    for (auto _ : state) benchmark::DoNotOptimize(a / b);
}

// Python's time per operation, measured once per case by the helper script; 0 when
// Python is not there.
double PythonSeconds(const char* op, long digits) {
    static std::map<std::string, double> cache;
    const std::string key = std::string(op) + std::to_string(digits);
    auto found = cache.find(key);
    if (found != cache.end()) return found->second;
    const std::string command =
        std::string("python3 '") + BV_BENCH_PYTHON_SCRIPT + "' " + op + " " + std::to_string(digits) + " 2>/dev/null";
    double seconds = 0;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // popen starts a shell, so it succeeds even where python3 is missing; the empty output
        // then makes fscanf fail and the time is 0.
        if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = 0;
        pclose(pipe);
    }
    // A failure is cached as 0 too, so the script runs at most once for a key such as mul1000.
    return cache[key] = seconds;
}

void RunPython(benchmark::State& state, const char* op) {
    const double seconds = PythonSeconds(op, static_cast<long>(state.range(0)));
    if (seconds <= 0) {
        state.SkipWithError("python3 not available");
        return;
    }
    // Nothing is computed here: the pass reports the time already measured, which counts only
    // because the benchmark is registered with UseManualTime.
    for (auto _ : state) state.SetIterationTime(seconds);
}

void BM_PythonMultiply(benchmark::State& state) { RunPython(state, "mul"); }
void BM_PythonDivide(benchmark::State& state) { RunPython(state, "div"); }

#if defined(BV_BENCH_HAVE_GMP)
// Both constructors initialize the number, so the destructor has one to clear in either case.
struct Mpz {
    mpz_t value;
    explicit Mpz(const std::string& text) { mpz_init_set_str(value, text.c_str(), 10); }
    Mpz() { mpz_init(value); }
    ~Mpz() { mpz_clear(value); }
};

void BM_GmpMultiply(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    // The result object lives outside the loop, so its memory is reused from pass to pass.
    Mpz a(DigitText(n, 1)), b(DigitText(n, 2)), r;
    for (auto _ : state) {
        mpz_mul(r.value, a.value, b.value);
        benchmark::ClobberMemory();
    }
}

void BM_GmpDivide(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Mpz a(DigitText(2 * n, 3)), b(DigitText(n, 4)), r;
    for (auto _ : state) {
        // Gives the quotient alone, truncated toward zero.
        mpz_tdiv_q(r.value, a.value, b.value);
        benchmark::ClobberMemory();
    }
}
#endif

}  // namespace

BENCHMARK(BM_BigIntegerMultiply)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
// One iteration is enough because the cached time cannot change; without the fixed count the
// library would repeat the loop to fill its minimum time.
BENCHMARK(BM_PythonMultiply)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BigIntegerDivide)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PythonDivide)->Arg(1000)->Arg(10000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
#if defined(BV_BENCH_HAVE_GMP)
BENCHMARK(BM_GmpMultiply)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GmpDivide)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(BM_DecimalDivide)->Unit(benchmark::kMicrosecond);
