// Times a JScript build of one start template that runs n small templates, each into its
// own output file: the first build (every output written), a second build with nothing
// changed (no output rewritten) and a build that runs one template n times (compiled once).
//
//   bv_workspace_build_bench [n...]    (default: 100 1000)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codegen/workspace/workspace.h"
#include "platform/ui/headless_tree_view.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Binary mode keeps the line ends as written. The temporary stream closes the file at the end of
// the statement, so it is complete before a build reads it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {100, 1000};
    namespace fs = std::filesystem;
    std::printf("%8s %12s %12s %12s\n", "n", "first ms", "unchanged ms", "one x n ms");
    for (int n : sizes) {
        // The process id keeps benchmarks running side by side apart. Each size uses the same path
        // again, which works because the folder is removed at the end of its turn.
        const fs::path root = fs::temp_directory_path() / ("bv_build_bench_" + std::to_string(::getpid()));
        fs::create_directories(root / "t");
        const std::string t = (root / "t").string() + "/";
        // With n = 100 the script runs T0.gen to T99.gen into out0.txt to out99.txt.
        std::string main = "<% for (var i = 0; i < " + std::to_string(n) +
                           "; i++) Sys.ProcessTemplateFile('T' + i + '.gen', 'out' + i + '.txt'); %>";
        Write(t + "Main.gen", main);
        for (int i = 0; i < n; ++i)
            Write(t + "T" + std::to_string(i) + ".gen",
                  "// file <%= " + std::to_string(i) + " %>\n<% for (var k = 0; k < 20; k++) { %>line <%= k %>\n<% } %>");
        // Runs T0.gen every time but names a new output for each pass, so the template repeats
        // while the outputs do not.
        Write(t + "Once.gen", "<% for (var i = 0; i < " + std::to_string(n) +
                                  "; i++) Sys.ProcessTemplateFile('T0.gen', 'same' + i + '.txt'); %>");

        // A new workspace for each size, shared by the three builds of that size.
        auto ws = bv::com::MakePtr<bv::workspace::WorkSpace>();
        ws->Init(bv::com::MakePtr<bv::ui::HeadlessTreeView>(), bv::com::MakePtr<bv::ui::HeadlessTreeView>());
        ws->SetTemplatePath(t);
        ws->SetOutputPath((root / "out").string());
        ws->SetWorkspaceName("bench");
        ws->SetScriptLanguage(1);
        ws->GetTemplateManager()->SetExecutionStartFile(t + "Main.gen");
        const auto a = Clock::now();
        ws->ExecuteScript();
        const auto b = Clock::now();
        ws->ExecuteScript();
        const auto c = Clock::now();
        // Lies after c was taken, so changing the start file is counted in the third figure.
        ws->GetTemplateManager()->SetExecutionStartFile(t + "Once.gen");
        ws->ExecuteScript();
        const auto d = Clock::now();
        std::printf("%8d %12.1f %12.1f %12.1f\n", n, Ms(a, b), Ms(b, c), Ms(c, d));
        // Closed while its folder still exists, and after the last clock reading.
        ws->CloseWorkspace(true);
        fs::remove_all(root);
    }
    return 0;
}
