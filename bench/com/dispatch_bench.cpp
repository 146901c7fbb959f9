// Late-bound calls and keyed lookups, the hot paths of script-driven generation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/com/dictionary.h"
#include "platform/com/vb_collection.h"

namespace {

using namespace bv::com;

// Runs the cases under Google Benchmark, which repeats the body of each state loop and leaves what
// stands before it out of the time. The first two cases call into an object built once; the last
// two build a fresh one in each iteration, because their work fills or empties it.
void BM_InvokeCount(benchmark::State& state) {
    auto col = MakePtr<VbCollection>();
    for (auto _ : state) benchmark::DoNotOptimize(col->Invoke("COUNT", DISPATCH_PROPERTYGET, {}));
}
BENCHMARK(BM_InvokeCount);

void BM_CollectionItemByKey(benchmark::State& state) {
    VbCollection col;
    const int n = static_cast<int>(state.range(0));
    // Keys go in as "Key0", "Key1" and so on, while the lookup asks for "KEY5" when n is 10, so a
    // hit depends on key matching that ignores case.
    for (int i = 0; i < n; ++i) col.Add(Variant(int32_t(i)), Variant(std::string("Key").append(std::to_string(i))));
    Variant key(std::string("KEY").append(std::to_string(n / 2)));
    for (auto _ : state) benchmark::DoNotOptimize(col.Item(key));
}
BENCHMARK(BM_CollectionItemByKey)->Arg(10)->Arg(10000);

void BM_DictionaryAddAndLookup(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Variant> keys;
    for (int i = 0; i < n; ++i) keys.emplace_back(std::string("name").append(std::to_string(i)));
    for (auto _ : state) {
        Dictionary d;
        // Set while the dictionary is still empty, so that adding and looking up use the same
        // comparison.
        d.SetCompareMode(Dictionary::TextCompare);
        for (const Variant& k : keys) d.Add(k, Variant(1));
        for (const Variant& k : keys) benchmark::DoNotOptimize(d.Exists(k));
    }
    // One item is one Add plus one Exists.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DictionaryAddAndLookup)->Arg(1000);

// Emptying a collection with Remove(1) in a loop: each removal should cost the same
// whatever the collection's size.
void BM_CollectionRemoveFromTheFront(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const Variant first(int32_t{1});
    for (auto _ : state) {
        // Filling is kept out of the time; the collection is empty again when it is destroyed.
        state.PauseTiming();
        auto col = MakePtr<VbCollection>();
        for (int i = 0; i < n; ++i) col->Add(Variant(int32_t(i)));
        state.ResumeTiming();
        while (col->Count()) col->Remove(first);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CollectionRemoveFromTheFront)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
