// The workspace a build runs in, as the code generation page sees it: the settings it
// sets, the template parameters it adds, the build and the build's events. The host hands
// out one per run and is told when the run is over. EngineWorkspaceHost gives the real
// engine's workspace; tests give a recording one.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "codegen/workspace/generation_setup.h"
#include "codegen/workspace/workspace.h"
#include "codegen/workspace/workspace_events.h"
#include "platform/com/variant.h"
#include "platform/ui/headless_tree_view.h"

namespace bv::wizard::generation {

class BuildWorkspace : public workspace::GenerationTarget {
public:
    virtual void Attach(workspace::WorkSpaceEvents* sink) = 0;
    virtual void Detach(workspace::WorkSpaceEvents* sink) = 0;
    virtual void ExecuteScript() = 0;
};

class WorkspaceHost {
public:
    virtual ~WorkspaceHost() = default;
    // A workspace ready to be set up; it stays valid until RunFinished.
    virtual BuildWorkspace& GetWorkspace() = 0;
    // Called once after every run, whatever its outcome.
    virtual void RunFinished() = 0;
};

// A new engine workspace per run on two never-shown trees. The pump runs between
// templates, at most every `pumpInterval`, so that the window repaints and a Cancel is
// seen. RunFinished closes the workspace unsaved and drops it, so no run sees the static
// properties of the one before.
class EngineWorkspaceHost : public WorkspaceHost {
public:
    explicit EngineWorkspaceHost(std::function<void()> pump = {},
                                 std::chrono::milliseconds pumpInterval = std::chrono::milliseconds(40));
    ~EngineWorkspaceHost() override;
    BuildWorkspace& GetWorkspace() override;
    void RunFinished() override;
    // The engine's workspace of the current run; null between runs.
    const com::Ptr<workspace::WorkSpace>& Current() const noexcept;

private:
    class Engine;
    std::function<void()> pump_;
    std::chrono::milliseconds interval_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace bv::wizard::generation
