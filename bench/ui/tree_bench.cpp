// The tree model with many nodes: removing them one by one from the front (TreeView.Remove 1
// in a loop) and clearing, each removal at a cost that does not grow with the tree.
#include <benchmark/benchmark.h>

#include "platform/ui/headless_tree_view.h"

namespace {

using namespace bv::ui;

Ptr<HeadlessTreeView> Filled(int n) {
    auto tv = bv::com::MakePtr<HeadlessTreeView>();
    for (int i = 0; i < n; ++i) {
        auto top = tv->Add(nullptr, TreeRelationship::Last, "", "node");
        if (i % 4 == 0) tv->Add(top.get(), TreeRelationship::Child, "", "child");
    }
    return tv;
}

void BM_TreeRemoveFromTheFront(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto tv = Filled(n);
        state.ResumeTiming();
        while (tv->Count()) tv->Remove(1);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TreeRemoveFromTheFront)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TreeClear(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto tv = Filled(n);
        state.ResumeTiming();
        tv->Clear();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TreeClear)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
