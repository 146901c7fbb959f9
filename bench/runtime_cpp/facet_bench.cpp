// Facet checks: 10^5 strings checked against a pattern facet (CheckRestrictionForstring,
// which finds the compiled pattern by its text) beside pcre2_match with the same
// translated pattern compiled once; and i4, decimal and dateTime values checked against
// two bounds (read from their text on every check). "time_per_value" is the time of one check.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <benchmark/benchmark.h>
#include <pcre2.h>

#include <string>
#include <vector>

#include "bench/bench_values.h"
#include "bvxmllib5/conversions.h"
#include "bvxmllib5/primitive_restrictions.h"
#include "bvxmllib5/xsd_pattern.h"
#include "runtime/cpp/core/facet_checks.h"

namespace {

using namespace BvXmlLib5;

// Measures what one facet check costs per value. The two pattern cases share the lists from Codes
// and count refusals, so their results can be compared; the bounds cases use values chosen to lie
// inside their bounds. Inputs and the restrictions object are made before the timing loop, which
// leaves the checks themselves to be timed. Each case ends in PerValue, which turns the loop's
// time into a time per check.
constexpr std::size_t kValues = 100000;
const char* const kPattern = bv::bench::kProductCodePattern;
constexpr auto kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;

// Product codes that all match the pattern, or (refusing) with every seventh one broken.
const std::vector<std::string>& Codes(bool refusing) {
    // Both lists are made on the first call, whichever one is asked for, and later calls return
    // references to the same strings.
    static const std::vector<std::string> all[2] = {bv::bench::ProductCodes(kValues),
                                                    bv::bench::ProductCodes(kValues, true)};
    return all[refusing ? 1 : 0];
}


void PerValue(benchmark::State& state, std::size_t perIteration) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * perIteration));
    // Seconds per value, printed with its SI prefix (n for nanoseconds).
    state.counters["time_per_value"] = benchmark::Counter(
        static_cast<double>(perIteration), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PatternFacet(benchmark::State& state) {
    const std::vector<std::string>& codes = Codes(state.range(0) != 0);
    const CPrimitiveRestrictions facets(kPattern, -1, -1, "", "", "", "", -1);
    std::size_t refused = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter holds the refusals of one pass and does not grow with
        // the number of iterations.
        refused = 0;
        for (const std::string& code : codes) {
            try {
                // A refusal arrives as an exception, so with argument 1 the throw and catch are
                // part of the measured time.
                CheckRestrictionForstring("code", code, facets);
            } catch (const CBvException&) {
                ++refused;
            }
        }
        benchmark::DoNotOptimize(refused);
    }
    state.counters["refused"] = static_cast<double>(refused);
    PerValue(state, codes.size());
}

void BM_Pcre2Direct(benchmark::State& state) {
    const std::vector<std::string>& codes = Codes(state.range(0) != 0);
    // XSD patterns have their own syntax, so PCRE2 gets the translated text; translation and
    // compilation both stay outside the timing.
    const std::string translated = TranslateXsdPattern(kPattern);
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(), PCRE2_UTF,
                                     &error, &offset, nullptr);
    // One match block, sized for this pattern's groups, serves every call, so the loop allocates
    // none per value.
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
    std::size_t refused = 0;
    for (auto _ : state) {
        refused = 0;
        // A negative result, which includes no match, adds 1. Both anchor flags are needed because
        // an XSD pattern must cover the whole value, while PCRE2 would otherwise accept a match
        // inside it.
        for (const std::string& value : codes)
            refused += pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(value.data()), value.size(), 0,
                                   PCRE2_ANCHORED | PCRE2_ENDANCHORED, match, nullptr) < 0;
        benchmark::DoNotOptimize(refused);
    }
    state.counters["refused"] = static_cast<double>(refused);
    PerValue(state, codes.size());
    pcre2_match_data_free(match);
    pcre2_code_free(code);
}

constexpr std::size_t kBoundValues = 10000;

void BM_BoundsI4(benchmark::State& state) {
    // The largest value is 9999 * 37 = 369963, well within -1000 and 1000000. No refusal is
    // expected, and none is caught here.
    const CPrimitiveRestrictions facets("", -1, -1, "-1000", "", "", "1000000", -1);
    for (auto _ : state)
        for (std::size_t i = 0; i < kBoundValues; ++i)
            CheckRestrictionFori4("n", static_cast<std::int32_t>(i * 37), facets);
    PerValue(state, kBoundValues);
}

void BM_BoundsDecimal(benchmark::State& state) {
    std::vector<CDecimal> values;
    // Parsing happens before the timing. The values go from 0.25 to 9999.25, inside both bounds.
    for (std::size_t i = 0; i < kBoundValues; ++i)
        values.push_back(CConversions::decimalFromString(std::to_string(i) + ".25", kCollapse));
    const CPrimitiveRestrictions facets("", -1, -1, "-0.5", "", "", "99999.125", -1);
    for (auto _ : state)
        for (const CDecimal& value : values) CheckRestrictionFordecimal("amount", value, facets);
    PerValue(state, values.size());
}

void BM_BoundsDateTime(benchmark::State& state) {
    std::vector<CDateTime> values;
    for (std::size_t i = 0; i < kBoundValues; ++i) {
        char text[40];
        // The remainders keep every field valid; days stop at 28 so that any month accepts them.
        // For i = 59 the text is 2059-12-04T11:30:00Z.
        std::snprintf(text, sizeof text, "20%02zu-%02zu-%02zuT%02zu:30:00Z", i % 100, 1 + i % 12, 1 + i % 28, i % 24);
        values.push_back(CConversions::datetimeFromString(text, kCollapse));
    }
    // The years generated are 2000 to 2099, so these bounds enclose every value and each check
    // passes both.
    const CPrimitiveRestrictions facets("", -1, -1, "1999-12-31T23:59:59Z", "", "", "2100-01-01T00:00:00Z", -1);
    for (auto _ : state)
        for (const CDateTime& value : values) CheckRestrictionFordatetime("when", value, facets);
    PerValue(state, values.size());
}

// Argument 0: every value matches; 1: every seventh is refused (a refusal builds its
// message and throws).
BENCHMARK(BM_PatternFacet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Takes the same arguments as BM_PatternFacet, so the rows pair up and their "refused" counters
// can be compared.
BENCHMARK(BM_Pcre2Direct)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoundsI4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoundsDecimal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoundsDateTime)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
