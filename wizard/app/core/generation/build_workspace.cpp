/*
 * Gives each build an engine workspace of its own behind the BuildWorkspace interface.
 * GetWorkspace wraps the caller's pump in a time limit and builds an Engine, which passes
 * settings, events and the build on to the real workspace. RunFinished destroys that Engine and so
 * closes the workspace, which ends the life of the reference GetWorkspace gave out; event sinks
 * have to be detached before then.
 */
#include "wizard/app/core/generation/build_workspace.h"

namespace bv::wizard::generation {

class EngineWorkspaceHost::Engine : public BuildWorkspace {
public:
    explicit Engine(std::function<void()> pump)
        : templates_(com::MakePtr<ui::HeadlessTreeView>()),
          outputs_(com::MakePtr<ui::HeadlessTreeView>()),
          ws_(com::MakePtr<workspace::WorkSpace>()) {
        ws_->Init(templates_, outputs_);
        ws_->SetMessagePump(std::move(pump));
    }
    ~Engine() override {
        // An exception leaving a destructor would end the program, so a failed close is swallowed.
        try {
            ws_->CloseWorkspace(true);
        } catch (const com::ComError&) {
            // Nothing is saved; a failure to close changes nothing the run showed.
        }
    }
    void Attach(workspace::WorkSpaceEvents* sink) override { ws_->Events.Attach(sink); }
    void Detach(workspace::WorkSpaceEvents* sink) override { ws_->Events.Detach(sink); }
    void SetWorkspaceName(const std::string& v) override { ws_->SetWorkspaceName(v); }
    void SetFilename(const std::string& v) override { ws_->SetFilename(v); }
    void SetUseOptionExplicit(bool v) override { ws_->SetUseOptionExplicit(v); }
    void SetScriptStartTag(const std::string& v) override { ws_->SetScriptStartTag(v); }
    void SetScriptEndTag(const std::string& v) override { ws_->SetScriptEndTag(v); }
    void SetScriptLanguage(int32_t v) override { ws_->SetScriptLanguage(v); }
    void SetOutputPath(const std::string& v) override { ws_->SetOutputPath(v); }
    void SetTemplatePath(const std::string& v) override { ws_->SetTemplatePath(v); }
    void SetEncrypted(bool v) override { ws_->SetEncrypted(v); }
    void SetExecutionStartFile(const std::string& v) override {
        ws_->GetTemplateManager()->SetExecutionStartFile(v);
    }
    void AddStaticProperty(const std::string& key, const com::Variant& value) override {
        ws_->StaticProperties()->Add(key, value);
    }
    void ExecuteScript() override { ws_->ExecuteScript(); }
    const com::Ptr<workspace::WorkSpace>& Workspace() const noexcept { return ws_; }

private:
    // Declared before the workspace, so the workspace's reference is released before those to the
    // trees it was initialised with.
    com::Ptr<ui::HeadlessTreeView> templates_, outputs_;
    com::Ptr<workspace::WorkSpace> ws_;
};

EngineWorkspaceHost::EngineWorkspaceHost(std::function<void()> pump, std::chrono::milliseconds pumpInterval)
    : pump_(std::move(pump)), interval_(pumpInterval) {}

// Defined here because destroying the unique_ptr needs the complete Engine type, which the header
// only declares.
EngineWorkspaceHost::~EngineWorkspaceHost() = default;

BuildWorkspace& EngineWorkspaceHost::GetWorkspace() {
    std::function<void()> throttled;
    if (pump_) {
        // Pumping after every template of a large schema costs more than the build; the
        // window only needs a chance every few frames.
        auto last = std::make_shared<std::chrono::steady_clock::time_point>();
        // The time is shared through a pointer so that copies of the function keep one clock. With
        // 40 ms and a pump at 100 ms, calls at 120 and 139 return at once and one at 140 pumps.
        throttled = [pump = pump_, interval = interval_, last] {
            const auto now = std::chrono::steady_clock::now();
            if (now - *last < interval) return;
            *last = now;
            pump();
        };
    }
    // A second call without RunFinished replaces the engine and invalidates the earlier reference.
    engine_ = std::make_unique<Engine>(std::move(throttled));
    return *engine_;
}

void EngineWorkspaceHost::RunFinished() { engine_.reset(); }

const com::Ptr<workspace::WorkSpace>& EngineWorkspaceHost::Current() const noexcept {
    // The function returns a reference, so the null result needs an object that outlives the call.
    static const com::Ptr<workspace::WorkSpace> none;
    return engine_ ? engine_->Workspace() : none;
}

}  // namespace bv::wizard::generation
