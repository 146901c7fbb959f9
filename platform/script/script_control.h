// ScriptControl: runs script code in the engine its Language names, with host objects
// added by name. The members are those of the script control the templates were written
// for: Language, AddObject, AddCode, Run, Eval, ExecuteStatement, Reset, Timeout and
// Error. A failing call throws its ComError (number, source, description) and leaves the
// details in Error. Reachable late-bound too ("ScriptControl" is registered).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "platform/script/script_engine.h"

namespace bv::script {

// The error of the last failing call: what Error answers.
class ScriptControlError : public com::DispatchImpl<ScriptControlError> {
public:
    static const com::DispatchTable<ScriptControlError>& Table();

    com::HRESULT Number() const noexcept { return info_.number; }
    const std::string& Source() const noexcept { return info_.source; }
    const std::string& Description() const noexcept { return info_.description; }
    // The source line of the failing statement.
    const std::string& Text() const noexcept { return info_.text; }
    // From 1; 0 when the failure has no position.
    int32_t Line() const noexcept { return info_.line; }
    // From 0; 0 when the engine cannot tell.
    int32_t Column() const noexcept { return info_.column; }
    void Clear() { info_ = {}; }

    void Set(ScriptErrorInfo info) { info_ = std::move(info); }

private:
    ScriptErrorInfo info_;
};

class ScriptControl : public com::DispatchImpl<ScriptControl>, private EngineHost {
public:
    static constexpr const char* kSource = "ScriptControl";
    // Errors that stop a running script: a Cancel asked for, and the Timeout passed.
    static constexpr com::HRESULT kCancelled = 18;  // VB's "User interrupt occurred"
    static constexpr com::HRESULT kTimedOut = static_cast<com::HRESULT>(0x80004004u);  // E_ABORT

    static const com::DispatchTable<ScriptControl>& Table();

    ScriptControl();
    ~ScriptControl() override;

    // "JScript", "JavaScript" or "VBScript" (any case). Setting it starts a new, empty
    // engine. A language without an engine in this build is refused naming it.
    const std::string& Language() const noexcept { return language_; }
    void SetLanguage(const std::string& language);

    void AddObject(const std::string& name, const com::Ptr<com::Dispatch>& object, bool addMembers = false);
    void AddCode(const std::string& code);
    com::Variant Run(const std::string& procedure, std::span<com::Variant> args = {});
    com::Variant Eval(const std::string& expression);
    void ExecuteStatement(const std::string& statement);
    // Drops all code and objects: a new engine of the same language.
    void Reset();

    // Milliseconds a call may run; -1 (or any negative value) means no limit. 10000 when
    // the control is made, as the script control did.
    int32_t Timeout() const noexcept { return timeoutMs_; }
    void SetTimeout(int32_t ms) noexcept { timeoutMs_ = ms; }

    com::Ptr<ScriptControlError> Error() const { return error_; }

    // Asked while code runs (by the engine's interrupt and at host calls): true stops the
    // running script with error 18 "User interrupt occurred". The host sets it (Ctrl+C).
    void SetCancelCheck(std::function<bool()> check) { cancelCheck_ = std::move(check); }

private:
    const com::ComError* StopError() override;
    ScriptEngine& Engine();
    template <class F>
    auto Call(F&& f) -> decltype(f());
    com::Variant RunRaw(std::span<com::Variant> args);
    void AddObjectRaw(const std::string& name, const com::Variant& object, const com::Variant& addMembers);

    std::string language_;
    std::unique_ptr<ScriptEngine> engine_;
    int32_t timeoutMs_ = 10000;
    std::function<bool()> cancelCheck_;
    com::Ptr<ScriptControlError> error_;
    // The running call (outermost; host calls may run code in the same control again).
    int depth_ = 0;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    std::optional<com::ComError> stop_;
};

// Registers "ScriptControl" with the ClassRegistry.
void RegisterScriptClasses();

}  // namespace bv::script
