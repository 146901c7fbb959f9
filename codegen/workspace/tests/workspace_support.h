// Shared pieces of the workspace tests: a workspace on two headless tree views with the
// headless UI host, a sink that records the workspace's events, and scratch folders.
#pragma once

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/workspace/workspace.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/testing/error_of.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/ui/headless_tree_view.h"
#include "platform/ui/headless_ui.h"

namespace bv::workspace::testing {

// Every event as one line: "Changed", "ProcessFile a b", "CheckForCancel", ...
class Recorder : public WorkSpaceEvents {
public:
    std::vector<std::string> log;
    std::vector<Ptr<script::ScriptError>> errors;
    bool cancelAt = false;          // set bCancelled in OnCheckForCancel
    std::string cancelOn;           // ... only for this script name (suffix), when set
    bool save = false, cancel = false;

    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& l : log) n += l == what;
        return n;
    }
    void OnChanged() override { log.push_back("Changed"); }
    void OnRequestShowWorkspaceProperties() override { log.push_back("ShowProperties"); }
    void OnBuildError(const Ptr<script::ScriptError>& e) override {
        log.push_back("BuildError");
        errors.push_back(e);
    }
    void OnRequestViewFile(const std::string& f) override { log.push_back("ViewFile " + f); }
    void OnRequestFileReload(const std::string& f) override { log.push_back("Reload " + f); }
    void OnProcessFile(const std::string& s, const std::string& o) override {
        log.push_back("ProcessFile " + s + " " + o);
        last = s;
    }
    void OnDebugOutput(const std::string& t) override { log.push_back("Debug " + t); }
    void OnCheckForCancel(bool& c) override {
        log.push_back("CheckForCancel");
        if (cancelAt && (cancelOn.empty() || last.ends_with(cancelOn))) c = true;
    }
    void OnRequestSave(bool& s, bool& c) override {
        log.push_back("RequestSave");
        s = save;
        c = cancel;
    }

private:
    std::string last;
};

inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using com::testing::ErrorOf;

struct WorkspaceFixture {
    os::testing::TempDir dir{"bv_ws_test_"};
    Ptr<ui::HeadlessUiHost> host = com::MakePtr<ui::HeadlessUiHost>();
    Ptr<ui::HeadlessTreeView> tvTemplate = com::MakePtr<ui::HeadlessTreeView>();
    Ptr<ui::HeadlessTreeView> tvOutput = com::MakePtr<ui::HeadlessTreeView>();
    Ptr<WorkSpace> ws = com::MakePtr<WorkSpace>();
    Recorder rec;
    std::string cwd;

    WorkspaceFixture() {
        char buf[4096];
        if (::getcwd(buf, sizeof buf)) cwd = buf;
        ui::SetCurrentUiHost(host);
        ws->Events.Attach(&rec);
        ws->Init(tvTemplate, tvOutput);
    }
    ~WorkspaceFixture() {
        ws->Events.Detach(&rec);
        ui::SetCurrentUiHost(nullptr);
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) {}
    }
    std::string Path(const std::string& name) const { return dir.File(name); }
};

}  // namespace bv::workspace::testing
