// Opening a generated 100,000-line log (about 7 MB) and appending lines one by one, each
// beside a bare split of the same bytes into std::vector<std::string>. The heap counter
// gives the memory the open document holds, as a multiple of the file size.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "wizard/editor/editor.h"
#include "wizard/editor/line_colouring.h"
#include "wizard/editor/text_document.h"
#include "bench/editor/log_lines.h"

namespace {

using bv::bench::LogLine;


// Writes the log on the first call and afterwards returns the same path, so the cases that read a
// file share one log and can run in any order. The split and push baselines do comparable work on
// plain strings, and the figures of BM_Open and BM_InsertAtEnd are meant to be read beside them.
// The colouring cases open the log through OpenColoured and fetch runs with LineRuns, first over
// the whole document and then just around an edit.
const std::string& LogFile() {
    static const std::string path = [] {
        std::string p = "/tmp/bv_editor_bench.log";
        // The stream closes when the lambda returns, so the file is complete before anyone gets
        // the path.
        std::ofstream out(p, std::ios::binary);
        for (int i = 0; i < 100000; ++i) out << LogLine(i) << "\r\n";
        return p;
    }();
    return path;
}

// Reads the whole file in binary, which keeps the "\r\n" pairs; a file that cannot be opened gives
// an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void BM_SplitBaseline(benchmark::State& state) {
    const std::string& path = LogFile();
    for (auto _ : state) {
        std::string bytes = ReadAll(path);
        std::vector<std::string> lines;
        size_t from = 0;
        for (size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
            lines.emplace_back(bytes, from, at - from);
        // Takes what follows the last line break. The log ends with one, so 100,000 lines give
        // 100,001 entries, the last of them empty.
        lines.emplace_back(bytes, from);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_SplitBaseline)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state) {
    const std::string& path = LogFile();
    // Read outside the loop, so finding the size costs no measured time.
    const double fileSize = static_cast<double>(ReadAll(path).size());
    double held = 0;
    for (auto _ : state) {
        // The bytes malloc has in use, taken before the document exists; the second reading below
        // comes while it is still alive, so the difference is what it holds.
        const size_t before = mallinfo2().uordblks;
        bv::editor::TextDocument d;
        if (d.Open(path) != 0) state.SkipWithError("open failed");
        held = static_cast<double>(mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(d.LineCount());
    }
    // A document holding 14 MB for a 7 MB file would show 2. The value is that of the last
    // iteration.
    state.counters["heap_per_file_byte"] = held / fileSize;
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_PushBaseline(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> lines;
        // The line is formatted inside the loop, as in BM_InsertAtEnd, so both times carry that
        // cost.
        for (int i = 0; i < state.range(0); ++i) lines.push_back(LogLine(i));
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_PushBaseline)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_InsertAtEnd(benchmark::State& state) {
    for (auto _ : state) {
        bv::editor::TextDocument d;
        d.New();
        bv::editor::TextPosition p;
        for (int i = 0; i < state.range(0); ++i) {
            std::string line = LogLine(i);
            line += "\r\n";
            d.InsertText(p, line);
        }
        benchmark::DoNotOptimize(d.WidestLine());
    }
}
// The same two sizes as the baseline: with a steady cost per line, the second time is about twice
// the first.
BENCHMARK(BM_InsertAtEnd)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Opens the log in the fixture language (a file type whose blocks and keywords occur in
// every line), then takes every line's runs in order, as painting top to bottom would.
void OpenColoured(bv::editor::TextDocument& d) {
    // Set before Open, which is told the file type "col" and needs its language from this folder.
    d.Colouring().Language().SetFolder(BV_EDITOR_FIXTURES);
    // Stops the whole program, since figures for a log that did not open would mean nothing.
    if (d.Open(LogFile(), std::string("col")) != 0) std::abort();
}

void BM_OpenAndColourAll(benchmark::State& state) {
    // One vector serves all the calls, so the loop does not build a new one for each line.
    std::vector<bv::editor::ColourRun> runs;
    for (auto _ : state) {
        bv::editor::TextDocument d;
        OpenColoured(d);
        for (int32_t i = 0; i < d.LineCount(); ++i) bv::editor::LineRuns(d, i, runs);
        benchmark::DoNotOptimize(runs.data());
    }
}
BENCHMARK(BM_OpenAndColourAll)->Unit(benchmark::kMillisecond);

void BM_AppendReadOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto view = std::make_shared<bv::editor::RecordingView>();
        // Turned off before the editor gets the view, to keep recording out of the measured
        // appends.
        view->logging = false;
        auto ed = bv::com::MakePtr<bv::editor::Editor>(view);
        ed->SetFocus(true);
        ed->New(true);
        // Comes after New, so the appends below run on an editor already set read-only.
        ed->SetReadOnly(true);
        for (int i = 0; i < state.range(0); ++i) ed->Append(LogLine(i) + "\r\n");
        benchmark::DoNotOptimize(ed->LineCount());
    }
}
BENCHMARK(BM_AppendReadOnly)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One character changed at line 50,000, then the runs of 60 visible lines from there.
void BM_EditThenColourView(benchmark::State& state) {
    auto ed = bv::com::MakePtr<bv::editor::Editor>();
    bv::editor::TextDocument& d = ed->Document();
    OpenColoured(d);
    std::vector<bv::editor::ColourRun> runs;
    // Colours the whole log once before the timing, so that the loop measures what an edit makes
    // necessary and not the first colouring.
    for (int32_t i = 0; i < d.LineCount(); ++i) bv::editor::LineRuns(d, i, runs);
    for (auto _ : state) {
        ed->SelectText(50001, 5, 50001, 6);
        ed->OverwriteSelected("7");
        for (int32_t i = 50000; i < 50060; ++i) bv::editor::LineRuns(d, i, runs);
        benchmark::DoNotOptimize(runs.data());
    }
}
BENCHMARK(BM_EditThenColourView)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
