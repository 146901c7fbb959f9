// Times opening (parse and bind) of generated workspaces with n templates, n static
// properties and an add-in property tree n deep, then FullXml of each; and, on the headless
// tree, adding n file nodes under one sorted branch root and relaying one click on the last.
//
//   bv_workspace_bench [n...]    (default: 1000 10000 100000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "codegen/workspace/loader/global.h"
#include "codegen/workspace/tree_ctrl.h"
#include "platform/ui/headless_tree_view.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

std::string Workspace(int n) {
    std::string t = "<?xml version=\"1.0\"?><CodeGenWorkspace WorkspaceName=\"Bench\" UseOptionExplicit=\"True\">";
    for (int i = 0; i < n; ++i) t += "<TemplateFile FileName=\"t\\file" + std::to_string(i) + ".gen\"/>";
    for (int i = 0; i < n; ++i)
        t += "<StaticProperty PropertyValue=\"v" + std::to_string(i) + "\" PropertyName=\"p" + std::to_string(i) + "\"/>";
    const int depth = n < 9000 ? n : 9000;  // below the DOM's nesting limit
    t += "<AddinSaveData AddinProgID=\"Bench.Addin\">";
    for (int i = 0; i < depth; ++i) t += "<AddinProperty PropertyName=\"n\" PropertyValue=\"v\">";
    for (int i = 0; i < depth; ++i) t += "</AddinProperty>";
    t += "</AddinSaveData></CodeGenWorkspace>";
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 10000, 100000};

    std::printf("%10s %10s %10s %10s %12s %12s\n", "n", "MB", "open ms", "xml ms", "tree add ms", "click us");
    for (int n : sizes) {
        const std::string text = Workspace(n);
        auto t0 = Clock::now();
        auto ws = bv::wsfile::OpenCodeGenWorkspace(text);
        auto t1 = Clock::now();
        std::string out = ws->FullXml();
        auto t2 = Clock::now();
        if (ws->TemplateFiles()->Count() != n) return 1;
        ws.reset();

        auto tv = bv::com::MakePtr<bv::ui::HeadlessTreeView>();
        auto base = tv->Add(nullptr, bv::ui::TreeRelationship::Last, "", "Workspace");
        base->SetExpanded(true);
        auto ctrl = bv::com::MakePtr<bv::workspace::TreeCtrl>();
        ctrl->Init(tv, base);
        auto root = ctrl->ChildNodes()->Add("Templates", bv::workspace::ICON_FOLDER_CLOSED);
        root->SetExpanded(true);
        auto t3 = Clock::now();
        bv::com::Ptr<bv::workspace::TreeNode> last;
        // Names in reverse text order: each new node goes first among its sorted siblings.
        for (int i = n; i > 0; --i)
            last = root->ChildNodes()->Add("file" + std::to_string(1000000 + i) + ".gen", bv::workspace::ICON_FILE,
                                           bv::com::Variant("K" + std::to_string(i)));
        auto t4 = Clock::now();
        tv->SetSelectedItem(last->BaseNode().get());
        tv->RaiseClick();
        auto t5 = Clock::now();
        std::printf("%10d %10.1f %10.1f %10.1f %12.1f %12.1f\n", n, text.size() / 1e6, Ms(t0, t1), Ms(t1, t2), Ms(t3, t4),
                    Ms(t4, t5) * 1000);
        ctrl->ChildNodes()->Clear();
    }
    return 0;
}
