// REParser.Parse over 10^5 values beside pcre2_match of the same (translated) pattern
// compiled once; FastString built from many small appends.
#include <benchmark/benchmark.h>

// Times whole-value pattern matching in two ways on the same list of values, and separately the
// growth of a string from small appends. Values() builds the list before the timed loop, so only
// the matching is measured. The code unit width has to be defined before pcre2.h is included,
// because the header maps its generic names by it.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>
#include <vector>

#include "runtime/com/helpers/fast_string.h"
#include "runtime/com/helpers/re_parser.h"

namespace {

constexpr int kValues = 100000;
const char* const kPattern = "[A-Z]{2}-[0-9]{4}(-[a-z]+)?";

std::vector<std::string> Values() {
    std::vector<std::string> values;
    values.reserve(kValues);
    for (int i = 0; i < kValues; ++i) {
        // The number stays within 1000 to 9999, so [0-9]{4} fits every value: i = 0 gives
        // AB-1000-suffix, i = 1 gives AB-1001.
        std::string v = "AB-" + std::to_string(1000 + i % 9000);
        if (i % 3 == 0) v += "-suffix";
        values.push_back(std::move(v));
    }
    return values;
}

void BM_REParserParse(benchmark::State& state) {
    const std::vector<std::string> values = Values();
    BvXmlComHelp5::CREParser parser;
    for (auto _ : state) {
        for (const std::string& v : values) parser.Parse(kPattern, v);
    }
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_REParserParse)->Unit(benchmark::kMillisecond);

void BM_Pcre2MatchCompiledOnce(benchmark::State& state) {
    const std::vector<std::string> values = Values();
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(kPattern), PCRE2_ZERO_TERMINATED, PCRE2_UTF,
                                     &error, &offset, nullptr);
    pcre2_match_data* md = pcre2_match_data_create_from_pattern(code, nullptr);
    for (auto _ : state) {
        for (const std::string& v : values) {
            // The two anchor options together demand that the whole value matches. The result is 1
            // for AB-1001, where the optional group is unset, and 2 for AB-1000-suffix; a negative
            // code means no match or an error.
            int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(v.data()), v.size(), 0,
                                 PCRE2_ANCHORED | PCRE2_ENDANCHORED, md, nullptr);
            if (rc < 0) state.SkipWithError("no match");
        }
    }
    pcre2_match_data_free(md);
    pcre2_code_free(code);
    state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(BM_Pcre2MatchCompiledOnce)->Unit(benchmark::kMillisecond);

void BM_FastStringAppend(benchmark::State& state) {
    for (auto _ : state) {
        BvXmlComHelp5::CFastString fs;
        for (int i = 0; i < 1000000; ++i) fs.Append("<a>x</a>");
        benchmark::DoNotOptimize(fs.Text());
    }
    // Each append adds 8 characters, so a million of them make 8,000,000 bytes a pass.
    state.SetBytesProcessed(state.iterations() * 8000000);
}
BENCHMARK(BM_FastStringAppend)->Unit(benchmark::kMillisecond);

}  // namespace
