// The JScript engine on Duktape: private to the script layer. One JsEngine owns one
// Duktape heap. Host objects enter the script as Proxy objects over Dispatch
// (js_host_objects.cpp), values cross as js_values.cpp converts them, arrays as
// js_arrays.cpp does.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "duktape.h"
#include "platform/com/dispatch.h"
#include "platform/script/script_engine.h"

namespace bv::script::js {

// Code with assignments to calls (`d.Item(k) = v`) turned into puts that the engine
// runs; other code comes back as it was.
std::string RewriteCallAssignments(const std::string& code);

class JsEngine final : public ScriptEngine {
public:
    explicit JsEngine(EngineHost& host);
    ~JsEngine() override;

    void AddObject(const std::string& name, const com::Ptr<com::Dispatch>& object, bool addMembers) override;
    void AddCode(const std::string& code) override;
    com::Variant Run(const std::string& procedure, std::span<com::Variant> args) override;
    com::Variant Eval(const std::string& expression) override;
    void ExecuteStatement(const std::string& statement) override;
    // Compiles `code` as AddCode does and drops the compiled function without running it:
    // a syntax error throws as AddCode's would (the parser's fuzz target).
    void CheckSyntax(const std::string& code);

    duk_context* ctx() const noexcept { return ctx_; }
    EngineHost& host() noexcept { return host_; }

    // The interrupt: true while the running call must stop.
    bool Interrupted();
    // At every host call: throws the stop error into the script when it must stop.
    void CheckStop();

    // Values (js_values.cpp).
    void PushVariant(const com::Variant& v);
    com::Variant ToVariant(duk_idx_t idx);
    void PushString(std::string_view utf8);
    std::string ToUtf8(duk_idx_t idx);  // the string at idx (ToString applied)

    // Arrays (js_arrays.cpp).
    void PushArray(const com::Variant& v);
    bool ToArray(duk_idx_t idx, com::Variant& out);  // false when idx is no array

    // JScript's own library (js_library.cpp): VBArray, error numbers and texts, dates,
    // RegExp statics, ScriptEngine(), GetObject.
    void InstallLibrary();
    bool ToVbArray(duk_idx_t idx, com::Variant& out);  // false when idx is no VBArray

    // Host objects (js_host_objects.cpp).
    void InstallHostSupport();
    // obj.Name(args) = value, which the code's rewrite (js_rewrite.cpp) hands to
    // __bvPut: puts the value into the host object's member with those arguments.
    void PutWithArguments(duk_idx_t object, const std::string& name, std::vector<com::Variant> args, duk_idx_t value);
    void PushHostObject(const com::Ptr<com::Dispatch>& object);
    // The Dispatch behind a host proxy at idx, or null.
    com::Dispatch* HostObjectAt(duk_idx_t idx);
    void ForgetHostObject(com::Object* object, void* proxy);
    void* HostKey() const noexcept;
    void DefineGlobalMembers(const com::Ptr<com::Dispatch>& object);

    // A JS object held by the host (js_values.cpp): kept in the stash under an id.
    com::Ptr<com::Dispatch> WrapScriptObject(duk_idx_t idx);
    bool PushScriptObject(const com::Dispatch& d);

    // Number, source, description and line of the error value at idx (the value stays);
    // `fileName` gets the name of the code it came from.
    ScriptErrorInfo ReadError(duk_idx_t idx, std::string& fileName);

    // Throws a script error for a ComError caught in a host call (never returns).
    [[noreturn]] void ThrowHostError(const com::ComError& e);

    struct Alive {
        JsEngine* engine;
    };
    const std::shared_ptr<Alive>& alive() const noexcept { return alive_; }

private:
    template <class F>
    void Protected(F&& body);
    [[noreturn]] void ThrowFailure(duk_idx_t idx);
    void Compile(const std::string& code, const std::string& kind, bool eval, com::Variant* result);
    std::string SourceLine(const std::string& fileName, int32_t line) const;

    EngineHost& host_;
    duk_context* ctx_ = nullptr;
    std::shared_ptr<Alive> alive_;
    int depth_ = 0;
    bool stopping_ = false;
    // Code added, by the file name it was compiled under, for the Text of an error.
    std::unordered_map<std::string, std::vector<std::string>> chunks_;
    int chunkCount_ = 0;
    // Host proxy targets alive in the heap, by object: one proxy per object, so identity
    // holds and each target's cache of bound methods is reused. A target holds its proxy
    // and stays in the heap until its finalizer has run, which removes it from here.
    std::unordered_map<com::Object*, void*> proxies_;
    void* hostKey_ = nullptr;  // the private symbol a host proxy answers with its object
    long nextScriptObject_ = 0;
    int nesting_ = 0;  // arrays within arrays being converted

    friend struct NestingGuard;

    friend class ScriptObjectDispatch;
};

// The engine a Duktape heap belongs to (kept in the heap's stash by InstallHostSupport).
JsEngine& EngineOf(duk_context* ctx);

// Puts the native function `f` (taking `nargs` arguments, or DUK_VARARGS) into the object
// at `obj` under `name`.
void PutFunction(duk_context* ctx, duk_idx_t obj, const char* name, duk_c_function f, duk_idx_t nargs);

}  // namespace bv::script::js
