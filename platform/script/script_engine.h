// The engine interface behind ScriptControl: one implementation per script language,
// found by language name. An engine runs code; its control owns the time limit, the
// cancel check and the Error record. A second engine (VBScript) plugs in by registering
// a factory under its language names.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/com_error.h"
#include "platform/com/dispatch.h"

namespace bv::script {

// Where and why a script failed, as an engine reports it. `line` counts from 1 in the
// code added (0 when unknown); `column` counts from 0 and is 0 when the engine cannot
// tell; `text` is the source line of the failing statement.
struct ScriptErrorInfo {
    com::HRESULT number = 0;
    std::string source;
    std::string description;
    std::string text;
    int32_t line = 0;
    int32_t column = 0;
};

// The failure of a script, thrown by engines: a ComError (number, source, description)
// with the position of the failure.
class ScriptFailure : public com::ComError {
public:
    explicit ScriptFailure(ScriptErrorInfo info)
        : com::ComError(info.number, info.source, info.description), info_(std::move(info)) {}
    const ScriptErrorInfo& info() const noexcept { return info_; }

private:
    ScriptErrorInfo info_;
};

// What an engine asks of its control while code runs.
class EngineHost {
public:
    virtual ~EngineHost() = default;
    // The error the running code must stop with (time limit passed, cancel asked for),
    // or null to go on. Cheap enough to ask every few thousand instructions and at every
    // host call.
    virtual const com::ComError* StopError() = 0;
};

class ScriptEngine {
public:
    virtual ~ScriptEngine() = default;
    // Makes `object` a global named `name`; with `addMembers` its members are globals too.
    virtual void AddObject(const std::string& name, const com::Ptr<com::Dispatch>& object, bool addMembers) = 0;
    // Compiles and runs `code` at global level (procedures defined stay available).
    virtual void AddCode(const std::string& code) = 0;
    // Calls the global procedure `procedure`.
    virtual com::Variant Run(const std::string& procedure, std::span<com::Variant> args) = 0;
    virtual com::Variant Eval(const std::string& expression) = 0;
    virtual void ExecuteStatement(const std::string& statement) = 0;
};

using EngineFactory = std::unique_ptr<ScriptEngine> (*)(EngineHost& host);

// Registers `factory` for `language` (compared without case); replaces an earlier one.
void RegisterScriptEngine(std::string_view language, EngineFactory factory);
// The factory for `language`, or null.
EngineFactory FindScriptEngine(std::string_view language);

// The JScript engine (Duktape), registered as "JScript" and "JavaScript".
std::unique_ptr<ScriptEngine> CreateJScriptEngine(EngineHost& host);

}  // namespace bv::script
