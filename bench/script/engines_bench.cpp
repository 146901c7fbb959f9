// The same work in our VBScript and JScript engines: string building, arithmetic and a
// walk through host objects (a model-like tree of items with properties and a
// collection), as templates do. Compare the pairs: VBScript should stay within twice
// the JScript time.
#include <benchmark/benchmark.h>

#include "platform/com/dispatch_impl.h"
#include "platform/com/enumerators.h"
#include "platform/script/script_control.h"

namespace {

using namespace bv;

// Tree node that scripts reach by name: the dispatch table maps each script name to a getter, and
// Item is the default member. Root, children and leaves are all of this one type; a leaf simply
// has no children, so its Count is 0.
class Node : public com::DispatchImpl<Node> {
public:
    static const com::DispatchTable<Node>& Table() {
        static const com::DispatchTable<Node> t = com::DispatchTable<Node>("Node")
                                                      .Get("Name", &Node::Name)
                                                      .Get("Size", &Node::Size)
                                                      .Get("Count", &Node::Count)
                                                      .Get("Item", &Node::Item)
                                                      .Default("Item");
        return t;
    }
    std::string Name() const { return name; }
    int32_t Size() const { return size; }
    int32_t Count() const { return static_cast<int32_t>(children.size()); }
    // Indexes are zero-based, unlike many script collections, so the scripts loop from 0 to Count
    // - 1. An index outside that range, negative ones included, makes at() throw
    // std::out_of_range.
    com::Ptr<Node> Item(int32_t i) const { return children.at(static_cast<size_t>(i)); }
    std::string name;
    int32_t size = 0;
    std::vector<com::Ptr<Node>> children;
};

// Builds 551 nodes: the root, 50 children and 10 leaves under each child. The leaf sizes add up to
// 45 per child, 2250 in all.
com::Ptr<Node> Model() {
    auto root = com::MakePtr<Node>();
    root->name = "root";
    for (int i = 0; i < 50; ++i) {
        auto c = com::MakePtr<Node>();
        c->name = "child" + std::to_string(i);
        c->size = i;
        for (int j = 0; j < 10; ++j) {
            auto g = com::MakePtr<Node>();
            g->name = "leaf" + std::to_string(j);
            g->size = j;
            c->children.push_back(g);
        }
        root->children.push_back(c);
    }
    return root;
}

// Mod binds less tightly than * but tighter than +, so each step adds (i * 3) Mod 7; i = 5 adds 1.
// The sums give 6002 + 2250 = 8252, the string has 3701 characters, and Work returns 11953.
const char* kVb =
    "Function Work()\n"
    "  Dim s, i, j, total, c, g\n"
    "  s = \"\" : total = 0\n"
    "  For i = 1 To 2000\n"
    "    total = total + i * 3 Mod 7\n"
    "    If i Mod 100 = 0 Then s = s & \"line \" & i & vbCrLf\n"
    "  Next\n"
    "  For i = 0 To Model.Count - 1\n"
    "    Set c = Model.Item(i)\n"
    "    s = s & c.Name & \":\"\n"
    "    For j = 0 To c.Count - 1\n"
    "      Set g = c.Item(j)\n"
    "      total = total + g.Size\n"
    "      s = s & \" \" & g.Name\n"
    "    Next\n"
    "    s = s & vbCrLf\n"
    "  Next\n"
    "  Work = Len(s) + total\n"
    "End Function\n";

// Must stay in step with the VBScript text and return the same 11953, or the two times no longer
// compare. One difference lies in the languages: a JScript loop condition reads Count on every
// pass, while VBScript evaluates the upper limit once, so this version makes 550 more Count reads.
const char* kJs =
    "function Work() {\n"
    "  var s = '', total = 0, i, j, c, g;\n"
    "  for (i = 1; i <= 2000; i++) {\n"
    "    total = total + (i * 3) % 7;\n"
    "    if (i % 100 == 0) s = s + 'line ' + i + '\\r\\n';\n"
    "  }\n"
    "  for (i = 0; i <= Model.Count - 1; i++) {\n"
    "    c = Model.Item(i);\n"
    "    s = s + c.Name + ':';\n"
    "    for (j = 0; j <= c.Count - 1; j++) {\n"
    "      g = c.Item(j);\n"
    "      total = total + g.Size;\n"
    "      s = s + ' ' + g.Name;\n"
    "    }\n"
    "    s = s + '\\r\\n';\n"
    "  }\n"
    "  return s.length + total;\n"
    "}\n";

void Run(benchmark::State& state, const char* language, const char* code) {
    auto control = com::MakePtr<script::ScriptControl>();
    control->SetLanguage(language);
    control->SetTimeout(-1);
    // The name has to be "Model", the global that both script texts use. The tree is built here,
    // outside the timed loop.
    control->AddObject("Model", Model());
    control->AddCode(code);
    // Only the call of Work is timed; setting up the control and adding the code are done once
    // before.
    for (auto _ : state) benchmark::DoNotOptimize(control->Run("Work"));
}

// String building by appending, as templates build their output: s = s & "ab", n
// times (the argument). The time should grow with n, not with its square: 10^6 appends
// in VBScript well under a second.
void Append(benchmark::State& state, const char* language, const char* code) {
    auto control = com::MakePtr<script::ScriptControl>();
    control->SetLanguage(language);
    control->SetTimeout(-1);
    control->AddCode(code);
    // The benchmark's Arg becomes the single argument of Build, so both scripts must take exactly
    // one parameter, the number of appends.
    std::vector<com::Variant> n{com::Variant(static_cast<int32_t>(state.range(0)))};
    for (auto _ : state) benchmark::DoNotOptimize(control->Run("Build", n));
}
void BM_VBScriptAppend(benchmark::State& state) {
    Append(state, "VBScript", "Function Build(n)\n  s = \"\"\n  For i = 1 To n : s = s & \"ab\" : Next\n  Build = Len(s)\nEnd Function\n");
}
void BM_JScriptAppend(benchmark::State& state) {
    Append(state, "JScript", "function Build(n) { var s = ''; for (var i = 0; i < n; i++) s = s + 'ab'; return s.length; }");
}
// Iterations(1) makes each figure the time of a single call. The two sizes are a factor of ten
// apart, so linear growth shows as about ten times the time and quadratic growth as about a
// hundred times.
BENCHMARK(BM_VBScriptAppend)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_JScriptAppend)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_VBScript(benchmark::State& state) { Run(state, "VBScript", kVb); }
void BM_JScript(benchmark::State& state) { Run(state, "JScript", kJs); }
BENCHMARK(BM_VBScript)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JScript)->Unit(benchmark::kMicrosecond);

}  // namespace
