// Compile time of templates whose includes nest deeply or repeat: a chain of includes
// down to the depth limit, and diamonds where every level includes the next twice (the
// included text doubles per level, up to the bound on included text).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "codegen/template/template_file.h"
#include "platform/com/com_error.h"
#include "platform/os/testing/temp_dir.h"

namespace {

using bv::tmpl::TemplateFile;

void Write(const bv::os::testing::TempDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name), std::ios::binary) << text;
}

std::string Include(int k) { return "<%@ include=\"f" + std::to_string(k) + ".inc\" %>\n"; }

// f1.inc .. f<levels>.inc; each includes the next `fanOut` times; the last holds a line.
void WriteLevels(const bv::os::testing::TempDir& dir, int levels, int fanOut) {
    Write(dir, "t.tpl", "top\n" + Include(1));
    for (int k = 1; k < levels; ++k) {
        std::string text;
        for (int i = 0; i < fanOut; ++i) text += Include(k + 1);
        Write(dir, "f" + std::to_string(k) + ".inc", text);
    }
    Write(dir, "f" + std::to_string(levels) + ".inc", "leaf <%= x %>\n");
}

bool Compile(const bv::os::testing::TempDir& dir) {
    auto t = bv::com::MakePtr<TemplateFile>();
    t->SetTemplateDir(dir.path() + "/");
    try {
        t->ParseFile("t.tpl", "MainSub", true, false);
    } catch (const bv::com::ComError&) {
        return false;
    }
    benchmark::DoNotOptimize(t->AllLines()->Count());
    return true;
}

void BM_IncludeChain(benchmark::State& state) {
    bv::os::testing::TempDir dir("bv_template_bench_");
    WriteLevels(dir, static_cast<int>(state.range(0)), 1);
    for (auto _ : state)
        if (!Compile(dir)) state.SkipWithError("compile failed");
}
BENCHMARK(BM_IncludeChain)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_IncludeDiamonds(benchmark::State& state) {
    bv::os::testing::TempDir dir("bv_template_bench_");
    WriteLevels(dir, static_cast<int>(state.range(0)), 2);
    bool ok = true;
    for (auto _ : state) ok = Compile(dir);
    state.SetLabel(ok ? "compiled" : "stopped at the bound");
}
BENCHMARK(BM_IncludeDiamonds)->Arg(8)->Arg(12)->Arg(16)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
