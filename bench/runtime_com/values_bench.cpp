// The COM runtime's lexical conversions (ConversionsCls) beside the C++ runtime's
// CConversions on the same 10^5 texts, to and from i4, r8, dateTime, duration and decimal.
// Here each date, duration and decimal value is a reference-counted object.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bvxmllib5/conversions.h"
#include "runtime/com/helpers/decimal.h"
#include "runtime/com/values/conversions.h"

namespace {

// Turns texts into typed values and back again, once through the shared ConversionsCls object and
// once through the static CConversions functions. The benchmark argument picks the kind, and
// Texts() builds the same list for either side before timing starts. Both loops have the same
// shape, so the difference in time lies in the conversions. The summed output lengths go to
// DoNotOptimize so that the results count as used.
constexpr int kValues = 100000;

// The benchmark argument is cast straight to this type, so the order here must agree with
// DenseRange(0, 4) and the labels beside the registrations.
enum Kind { kI4, kR8, kDateTime, kDuration, kDecimal };

std::vector<std::string> Texts(Kind kind) {
    std::vector<std::string> v;
    v.reserve(kValues);
    for (int i = 0; i < kValues; ++i) {
        switch (kind) {
        // Runs from -300000 up to 791592081, which fits a 32-bit int; the first 38 values are
        // negative.
        case kI4: v.push_back(std::to_string(i * 7919 - 300000)); break;
        case kR8: v.push_back(std::to_string(i) + "." + std::to_string(i % 997) + "E-3"); break;
        case kDateTime:
            // The fixed leading digits keep each field in range: months 01 to 09, days and hours
            // 10 to 19, minutes 30 to 39. For i = 123 the text is 2023-07-13T13:33:05.123Z.
            v.push_back(std::to_string(1900 + i % 200) + "-0" + std::to_string(1 + i % 9) + "-1" +
                        std::to_string(i % 10) + "T1" + std::to_string(i % 10) + ":3" + std::to_string(i % 10) +
                        ":05.12" + std::to_string(i % 10) + "Z");
            break;
        case kDuration:
            // For i = 30 the text is P30Y6M3DT6H5M6.789S; months stay below 12 and hours below 24.
            v.push_back("P" + std::to_string(i % 50) + "Y" + std::to_string(i % 12) + "M3DT" + std::to_string(i % 24) +
                        "H5M6.789S");
            break;
        // Adding 100000 keeps the fraction at six digits: i = 5 gives -5.100005.
        case kDecimal: v.push_back("-" + std::to_string(i) + "." + std::to_string(100000 + i)); break;
        }
    }
    return v;
}

void BM_Com(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const std::vector<std::string> texts = Texts(kind);
    BvXmlComLib5::ConversionsCls& c = BvXmlComLib5::SharedConversions();
    const auto rule = BvXmlComLib5::WhitespaceRule_Collapse;
    size_t total = 0;
    for (auto _ : state) {
        for (const std::string& t : texts) {
            std::string out;
            switch (kind) {
            case kI4: out = c.i4ToString(c.i4FromString(t, rule)); break;
            case kR8: out = c.r8ToString(c.r8FromString(t, rule)); break;
            case kDateTime: out = c.datetimeToString(c.datetimeFromString(t, rule)); break;
            case kDuration: out = c.durationToString(c.durationFromString(t, rule)); break;
            case kDecimal: out = c.decimalToString(c.decimalFromString(t, rule)); break;
            }
            total += out.size();
        }
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kValues);
}

void BM_Cpp(benchmark::State& state) {
    using BvXmlLib5::CConversions;
    const auto kind = static_cast<Kind>(state.range(0));
    const std::vector<std::string> texts = Texts(kind);
    const auto rule = BvXmlLib5::CWhitespaceUtils::WhitespaceRule_Collapse;
    size_t total = 0;
    for (auto _ : state) {
        for (const std::string& t : texts) {
            std::string out;
            switch (kind) {
            case kI4: out = CConversions::i4ToString(CConversions::i4FromString(t, rule)); break;
            case kR8: out = CConversions::r8ToString(CConversions::r8FromString(t, rule)); break;
            case kDateTime: out = CConversions::datetimeToString(CConversions::datetimeFromString(t, rule)); break;
            case kDuration: out = CConversions::durationToString(CConversions::durationFromString(t, rule)); break;
            case kDecimal: out = CConversions::decimalToString(CConversions::decimalFromString(t, rule)); break;
            }
            total += out.size();
        }
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kValues);
}

// 0 i4, 1 r8, 2 dateTime, 3 duration, 4 decimal.
BENCHMARK(BM_Com)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cpp)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
