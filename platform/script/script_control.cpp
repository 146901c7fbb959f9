/*
 * Runs script code in an engine looked up by language name and keeps the details of a failure for
 * the caller. SetLanguage has to come first, because no engine exists until then. AddCode, Run,
 * Eval and ExecuteStatement pass through Call, which counts nesting, starts the time limit and
 * records a failure before rethrowing it. While code runs, the engine can ask StopError whether to
 * go on. SetLanguage and Reset replace the engine and are refused while a call is running.
 */
#include "platform/script/script_control.h"

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"

namespace bv::script {

const com::DispatchTable<ScriptControlError>& ScriptControlError::Table() {
    static const com::DispatchTable<ScriptControlError> t =
        com::DispatchTable<ScriptControlError>("Error")
            .Get("Number", &ScriptControlError::Number)
            .Get("Source", &ScriptControlError::Source)
            .Get("Description", &ScriptControlError::Description)
            .Get("Text", &ScriptControlError::Text)
            .Get("Line", &ScriptControlError::Line)
            .Get("Column", &ScriptControlError::Column)
            .Method("Clear", &ScriptControlError::Clear)
            .Default("Number");
    return t;
}

const com::DispatchTable<ScriptControl>& ScriptControl::Table() {
    // Built once, on first use. Run is bound raw because its argument count varies: RunRaw splits
    // the procedure name from the rest.
    static const com::DispatchTable<ScriptControl> t =
        com::DispatchTable<ScriptControl>("ScriptControl")
            .Get("Language", &ScriptControl::Language)
            .Put("Language", &ScriptControl::SetLanguage)
            .Method("AddObject", &ScriptControl::AddObjectRaw, com::Defaults{com::Variant(false)})
            .Method("AddCode", &ScriptControl::AddCode)
            .MethodRaw("Run", [](ScriptControl& self, std::span<com::Variant> args) { return self.RunRaw(args); })
            .Method("Eval", &ScriptControl::Eval)
            .Method("ExecuteStatement", &ScriptControl::ExecuteStatement)
            .Method("Reset", &ScriptControl::Reset)
            .Get("Timeout", &ScriptControl::Timeout)
            .Put("Timeout", &ScriptControl::SetTimeout)
            .Get("Error", &ScriptControl::Error);
    return t;
}

// The error object is made here and never replaced, so a caller that holds Error() sees later
// failures and clears in the same object.
ScriptControl::ScriptControl() : error_(com::MakePtr<ScriptControlError>()) {}

ScriptControl::~ScriptControl() = default;

// The factory is looked up before anything changes, so an unknown name leaves the current engine
// and language in place.
void ScriptControl::SetLanguage(const std::string& language) {
    const EngineFactory factory = FindScriptEngine(language);
    if (!factory) {
        const std::string text =
            "The script language \"" + language + "\" is not available (known: JScript, JavaScript, VBScript)";
        error_->Set({380, kSource, text, {}, 0, 0});
        throw com::ComError(380, kSource, text);
    }
    // Replacing the engine now would destroy it while its own code is still on the call stack.
    if (depth_ > 0) throw com::ComError(com::E_FAIL, kSource, "The language cannot change while a script runs");
    engine_.reset();
    engine_ = factory(*this);
    language_ = language;
    error_->Clear();
}

ScriptEngine& ScriptControl::Engine() {
    if (!engine_) {
        const std::string text = "The script language is not set";
        error_->Set({com::E_FAIL, kSource, text, {}, 0, 0});
        throw com::ComError(com::E_FAIL, kSource, text);
    }
    return *engine_;
}

const com::ComError* ScriptControl::StopError() {
    // A stop stays in force until the outermost call ends. A script that catches the error gets
    // the same one at the next check and cannot run on.
    if (stop_) return &*stop_;
    if (cancelCheck_ && cancelCheck_()) {
        stop_.emplace(kCancelled, kSource, "User interrupt occurred");
    } else if (deadline_ && std::chrono::steady_clock::now() >= *deadline_) {
        stop_.emplace(kTimedOut, kSource,
                      "The script ran longer than its Timeout of " + std::to_string(timeoutMs_) + " ms and was stopped");
    }
    return stop_ ? &*stop_ : nullptr;
}

template <class F>
auto ScriptControl::Call(F&& f) -> decltype(f()) {
    // Throws when no language is set, before the depth or the clock is touched.
    ScriptEngine& engine = Engine();
    (void)engine;
    // The outermost call starts the clock; a call made from inside a host call runs
    // within the time of the call that is already running.
    if (depth_ == 0) {
        stop_.reset();
        deadline_.reset();
        // A negative Timeout leaves deadline_ empty, so there is no limit. With 0 the deadline is
        // already reached at the first check.
        if (timeoutMs_ >= 0) deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
    }
    // Counts down on return and on throw alike. A nested call goes from 1 to 2 and back to 1,
    // which keeps the outer deadline; only the step to 0 clears the stop and the deadline.
    struct Depth {
        ScriptControl& self;
        explicit Depth(ScriptControl& s) : self(s) { ++self.depth_; }
        ~Depth() {
            if (--self.depth_ == 0) {
                self.stop_.reset();
                self.deadline_.reset();
            }
        }
    } depth(*this);
    try {
        return f();
    } catch (const ScriptFailure& e) {
        // ScriptFailure derives from ComError, so it must be caught first or the source line and
        // position would be lost.
        error_->Set(e.info());
        throw;
    } catch (const com::ComError& e) {
        error_->Set({e.number(), e.source(), e.description(), {}, 0, 0});
        throw;
    }
}

void ScriptControl::AddObject(const std::string& name, const com::Ptr<com::Dispatch>& object, bool addMembers) {
    ScriptEngine& engine = Engine();
    if (!object) throw com::ComError(com::E_INVALIDARG, kSource, "AddObject needs an object for \"" + name + "\"");
    engine.AddObject(name, object, addMembers);
}

void ScriptControl::AddObjectRaw(const std::string& name, const com::Variant& object, const com::Variant& addMembers) {
    com::Ptr<com::Dispatch> d;
    // A variant that holds no object leaves d null and ends in the type mismatch below.
    if (object.IsObject()) d = com::ptr_cast<com::Dispatch>(object.objVal());
    if (!d) com::ThrowVbError(com::vb::TypeMismatch, kSource);
    AddObject(name, d, addMembers.IsMissing() ? false : com::CBool(addMembers));
}

void ScriptControl::AddCode(const std::string& code) {
    Call([&] { engine_->AddCode(code); });
}

com::Variant ScriptControl::Run(const std::string& procedure, std::span<com::Variant> args) {
    return Call([&] { return engine_->Run(procedure, args); });
}

com::Variant ScriptControl::RunRaw(std::span<com::Variant> args) {
    if (args.empty()) com::ThrowVbError(com::vb::ArgumentNotOptional, kSource);
    // Run("Add", 2, 3) arrives as three arguments: the first names the procedure, and the other
    // two are passed on as a view of the caller's storage.
    return Run(com::CStr(args[0]), args.subspan(1));
}

com::Variant ScriptControl::Eval(const std::string& expression) {
    return Call([&] { return engine_->Eval(expression); });
}

void ScriptControl::ExecuteStatement(const std::string& statement) {
    Call([&] { engine_->ExecuteStatement(statement); });
}

void ScriptControl::Reset() {
    if (depth_ > 0) throw com::ComError(com::E_FAIL, kSource, "Reset is not possible while a script runs");
    if (!engine_) return;
    engine_.reset();
    // The factory is looked up again, so one registered since under the same name is used. Timeout
    // and the cancel check survive a Reset.
    engine_ = FindScriptEngine(language_)(*this);
    error_->Clear();
}

void RegisterScriptClasses() {
    com::ClassRegistry& r = com::ClassRegistry::Instance();
    r.Register("ScriptControl", &com::MakeDispatch<ScriptControl>);
}

namespace {
const com::LibraryRegistrar registrar(&RegisterScriptClasses);
}  // namespace

}  // namespace bv::script
