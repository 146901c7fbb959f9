// The VBScript engine behind ScriptControl.
#include "platform/script/vbscript/vbscript_engine.h"

#include "platform/script/vbscript/vb_runtime.h"

namespace bv::script {

namespace {

using vbs::VbError;

// Adapts the VBScript runtime to the ScriptEngine interface. Each engine owns one Runtime, so
// objects and code added earlier are there for later runs and evaluations. Calls that run or
// compile script text go through Guard, which turns the runtime's VbError into a ScriptFailure
// carrying the details InfoOf copies.
ScriptErrorInfo InfoOf(const VbError& e) {
    ScriptErrorInfo info;
    info.number = e.number();
    info.source = e.source();
    info.description = e.description();
    info.text = e.text;
    info.line = e.line;
    info.column = e.column;
    return info;
}

class VbScriptEngine : public ScriptEngine {
public:
    explicit VbScriptEngine(EngineHost& host) : rt_(host) {}

    void AddObject(const std::string& name, const com::Ptr<com::Dispatch>& object, bool addMembers) override {
        rt_.AddObject(name, object, addMembers);
    }
    void AddCode(const std::string& code) override {
        Guard([&] { rt_.AddCode(code); });
    }
    com::Variant Run(const std::string& procedure, std::span<com::Variant> args) override {
        return Guard([&] { return rt_.Run(procedure, args); });
    }
    com::Variant Eval(const std::string& expression) override {
        return Guard([&] { return rt_.EvalText(expression); });
    }
    void ExecuteStatement(const std::string& statement) override {
        Guard([&] { rt_.ExecuteText(statement); });
    }

private:
    // The return type follows the callable, so one template serves calls that give a Variant and
    // those that give nothing. Exceptions other than VbError pass through unchanged.
    template <class F>
    auto Guard(F&& f) -> decltype(f()) {
        try {
            return f();
        } catch (const VbError& e) {
            throw ScriptFailure(InfoOf(e));
        }
    }

    vbs::Runtime rt_;
};

}  // namespace

std::unique_ptr<ScriptEngine> CreateVBScriptEngine(EngineHost& host) {
    return std::make_unique<VbScriptEngine>(host);
}

}  // namespace bv::script
