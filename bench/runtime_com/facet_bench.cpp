// Facet checks of the COM runtime (XmlObjectBaseHelperCls::CheckRestriction, bounds read
// from their text on every check) beside the C++ runtime's checks of the same values with
// the same facets: i4, decimal and dateTime against two bounds each, and a patterned
// string. "time_per_value" is the time of one check.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_values.h"
#include "bvxmllib5/conversions.h"
#include "bvxmllib5/primitive_restrictions.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/helpers/decimal.h"
#include "runtime/com/values/conversions.h"
#include "runtime/cpp/core/facet_checks.h"

namespace {

constexpr std::size_t kValues = 10000;
const char* const kPattern = bv::bench::kProductCodePattern;

// Call this after the timing loop, with the number of checks one iteration makes. The flags
// multiply that number by the iterations, divide by the elapsed time and invert the rate: 10000
// checks in an iteration of 2 ms are reported as 200 ns each.
void PerValue(benchmark::State& state, std::size_t perIteration) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * perIteration));
    state.counters["time_per_value"] = benchmark::Counter(
        static_cast<double>(perIteration), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Index 0 gives 2000-01-01T00:30:00Z and index 9999 gives 2099-04-04T15:30:00Z. The years stay
// within 2000 to 2099, so every value lies between the bounds used by the two dateTime benchmarks.
std::vector<std::string> DateTexts() {
    std::vector<std::string> v;
    for (std::size_t i = 0; i < kValues; ++i) {
        char text[40];
        // The day stops at 28, so it exists in every month. The four remainders come round
        // together after 4200 values, and the texts repeat from there.
        std::snprintf(text, sizeof text, "20%02zu-%02zu-%02zuT%02zu:30:00Z", i % 100, 1 + i % 12, 1 + i % 28, i % 24);
        v.push_back(text);
    }
    return v;
}

std::vector<std::string> Codes() { return bv::bench::ProductCodes(kValues); }

// Sets just these three facets; the others keep the defaults of PrimitiveRestrictions. The bounds
// stay text here, whatever type they are later checked against.
BvXmlComLib5::PrimitiveRestrictions ComFacets(std::string minIn, std::string maxEx, std::string pattern = {}) {
    BvXmlComLib5::PrimitiveRestrictions r;
    r.minInclusive = std::move(minIn);
    r.maxExclusive = std::move(maxEx);
    r.pattern = std::move(pattern);
    return r;
}

// The timed loops call this for every value, so the lookup through Global is part of each COM
// figure.
BvXmlComLib5::XmlObjectBaseHelperCls& Helper() { return *BvXmlComLib5::Global::Current().XmlObjectBaseHelper(); }

// The largest value is 9999 * 37 = 369963, so all values fall inside the bounds and the loop times
// checks that are within range.
void BM_ComI4(benchmark::State& state) {
    const auto facets = ComFacets("-1000", "1000000");
    std::vector<bv::com::Variant> values;
    // The Variants are made ahead of the loop, which leaves their construction out of the time.
    for (std::size_t i = 0; i < kValues; ++i) values.emplace_back(static_cast<int32_t>(i * 37));
    for (auto _ : state)
        for (const auto& v : values) Helper().CheckRestriction("n", v, BvXmlComLib5::type_i4, facets);
    PerValue(state, kValues);
}

void BM_CppI4(benchmark::State& state) {
    // The arguments go by position: the pattern is first, the inclusive minimum fourth and the
    // exclusive maximum seventh. Keep the two bounds equal to those in BM_ComI4, or the pair no
    // longer compares the same check.
    const BvXmlLib5::CPrimitiveRestrictions facets("", -1, -1, "-1000", "", "", "1000000", -1);
    for (auto _ : state)
        for (std::size_t i = 0; i < kValues; ++i)
            BvXmlLib5::CheckRestrictionFori4("n", static_cast<std::int32_t>(i * 37), facets);
    PerValue(state, kValues);
}

// The values run from 0.25 to 9999.25, all between the two bounds. Both bounds have fractions, so
// the comparison cannot be made on whole numbers alone.
void BM_ComDecimal(benchmark::State& state) {
    const auto facets = ComFacets("-0.5", "99999.125");
    std::vector<bv::com::Variant> values;
    // Parsing the values is done once, before timing; what remains in the loop is the check with
    // its facets.
    for (std::size_t i = 0; i < kValues; ++i)
        values.emplace_back(BvXmlComLib5::SharedConversions().decimalFromString(
            std::to_string(i) + ".25", BvXmlComLib5::WhitespaceRule_Collapse));
    for (auto _ : state)
        for (const auto& v : values) Helper().CheckRestriction("amount", v, BvXmlComLib5::type_decimal, facets);
    PerValue(state, kValues);
}

// Parses the same texts as BM_ComDecimal with the same whitespace rule, again outside the timed
// loop.
void BM_CppDecimal(benchmark::State& state) {
    std::vector<BvXmlLib5::CDecimal> values;
    for (std::size_t i = 0; i < kValues; ++i)
        values.push_back(BvXmlLib5::CConversions::decimalFromString(std::to_string(i) + ".25",
                                                                    BvXmlLib5::CWhitespaceUtils::WhitespaceRule_Collapse));
    const BvXmlLib5::CPrimitiveRestrictions facets("", -1, -1, "-0.5", "", "", "99999.125", -1);
    for (auto _ : state)
        for (const auto& value : values) BvXmlLib5::CheckRestrictionFordecimal("amount", value, facets);
    PerValue(state, kValues);
}

// The bounds sit one second before 2000 and at the very start of 2100, just outside the years that
// DateTexts produces.
void BM_ComDateTime(benchmark::State& state) {
    const auto facets = ComFacets("1999-12-31T23:59:59Z", "2100-01-01T00:00:00Z");
    std::vector<bv::com::Variant> values;
    for (const std::string& t : DateTexts())
        values.emplace_back(BvXmlComLib5::SharedConversions().datetimeFromString(t, BvXmlComLib5::WhitespaceRule_Collapse));
    for (auto _ : state)
        for (const auto& v : values) Helper().CheckRestriction("when", v, BvXmlComLib5::type_datetime, facets);
    PerValue(state, kValues);
}

void BM_CppDateTime(benchmark::State& state) {
    std::vector<BvXmlLib5::CDateTime> values;
    for (const std::string& t : DateTexts())
        values.push_back(
            BvXmlLib5::CConversions::datetimeFromString(t.c_str(), BvXmlLib5::CWhitespaceUtils::WhitespaceRule_Collapse));
    // Constructed once ahead of the loop, so the cost of building the facets from text is not
    // counted.
    const BvXmlLib5::CPrimitiveRestrictions facets("", -1, -1, "1999-12-31T23:59:59Z", "", "", "2100-01-01T00:00:00Z",
                                                   -1);
    for (auto _ : state)
        for (const auto& value : values) BvXmlLib5::CheckRestrictionFordatetime("when", value, facets);
    PerValue(state, kValues);
}

// Both bounds are empty here and the pattern is the only facet given.
void BM_ComPattern(benchmark::State& state) {
    const auto facets = ComFacets("", "", kPattern);
    std::vector<bv::com::Variant> values;
    for (const std::string& c : Codes()) values.emplace_back(c);
    for (auto _ : state)
        for (const auto& v : values) Helper().CheckRestriction("code", v, BvXmlComLib5::type_string, facets);
    PerValue(state, kValues);
}

void BM_CppPattern(benchmark::State& state) {
    // Held in a local so that the codes are generated once and the loop only reads them.
    const std::vector<std::string> codes = Codes();
    const BvXmlLib5::CPrimitiveRestrictions facets(kPattern, -1, -1, "", "", "", "", -1);
    for (auto _ : state)
        for (const std::string& code : codes) BvXmlLib5::CheckRestrictionForstring("code", code, facets);
    PerValue(state, kValues);
}

// The unit applies to a whole iteration of kValues checks; the time of one check is in the
// time_per_value counter. Each COM case is registered right before its C++ counterpart, which puts
// the two rows next to each other.
BENCHMARK(BM_ComI4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CppI4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComDecimal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CppDecimal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComDateTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CppDateTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComPattern)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CppPattern)->Unit(benchmark::kMicrosecond);

}  // namespace

// Expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
