// The JScript engine: Duktape heap, protected calls, errors and the interrupt.
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/com/conversions.h"
#include "platform/script/cesu8.h"
#include "platform/script/js_engine.h"

// Asked by Duktape's executor every few thousand instructions (duk_config_overrides.h).
int bv_duk_exec_timeout_check(void* udata) {
    return udata && static_cast<bv::script::js::JsEngine*>(udata)->Interrupted() ? 1 : 0;
}

namespace bv::script {

std::unique_ptr<ScriptEngine> CreateJScriptEngine(EngineHost& host) {
    return std::make_unique<js::JsEngine>(host);
}

namespace js {

namespace {

constexpr const char* kSource = "JScript";

// JScript's numbers for the errors of the language itself (HRESULTs of its facility).
constexpr com::HRESULT JsNumber(int code) { return static_cast<com::HRESULT>(0x800A0000u | static_cast<unsigned>(code)); }

com::HRESULT NumberOfErrorName(const std::string& name) {
    if (name == "SyntaxError") return JsNumber(1002);
    if (name == "ReferenceError") return JsNumber(5009);  // "'x' is undefined"
    if (name == "TypeError") return JsNumber(5002);       // "Function expected"
    if (name == "RangeError") return JsNumber(5029);
    if (name == "URIError") return JsNumber(5017);
    return JsNumber(5022);  // "Exception thrown and not caught"
}

void FatalHandler(void*, const char* msg) {
    // Only reached for an error outside every protected call: a fault of ours.
    std::fprintf(stderr, "bv_script: fatal JScript engine error: %s\n", msg ? msg : "(none)");
    std::abort();
}

// The body of a protected call, run by duk_safe_call.
struct Body {
    JsEngine* engine;
    std::function<void()>* fn;
};

duk_ret_t RunBody(duk_context*, void* udata) {
    auto* b = static_cast<Body*>(udata);
    bool failed = false;
    com::ComError error(0, {}, {});
    try {
        (*b->fn)();
        return 0;
    } catch (const com::ComError& e) {
        failed = true;
        error = e;
    } catch (const std::bad_alloc&) {
        failed = true;
        error = com::ComError(com::vb::OutOfMemory, kSource, std::string(com::VbErrorText(com::vb::OutOfMemory)));
    } catch (const std::exception& e) {
        failed = true;
        error = com::ComError(com::E_FAIL, kSource, e.what());
    }
    if (failed) b->engine->ThrowHostError(error);
    return 0;
}

// "(line 3)" and what follows it, as Duktape ends its syntax error messages.
std::string WithoutLineSuffix(const std::string& text, int32_t& line) {
    const size_t at = text.rfind(" (line ");
    if (at == std::string::npos) return text;
    if (line <= 0) line = std::atoi(text.c_str() + at + 7);
    return text.substr(0, at);
}

}  // namespace

JsEngine::JsEngine(EngineHost& host) : host_(host), alive_(std::make_shared<Alive>(Alive{this})) {
    ctx_ = duk_create_heap(nullptr, nullptr, nullptr, this, &FatalHandler);
    if (!ctx_) throw com::ComError(com::vb::OutOfMemory, kSource, "The JScript engine could not start (out of memory)");
    std::function<void()> setup = [this] {
        InstallHostSupport();
        InstallLibrary();
    };
    Body b{this, &setup};
    if (duk_safe_call(ctx_, &RunBody, &b, 0, 1) != DUK_EXEC_SUCCESS) {
        duk_destroy_heap(ctx_);
        throw com::ComError(com::E_FAIL, kSource, "The JScript engine could not start");
    }
    duk_pop(ctx_);
}

JsEngine::~JsEngine() {
    // Wrappers of script objects still held by the host see the engine gone; the heap's
    // finalizers release the host objects it holds.
    alive_->engine = nullptr;
    proxies_.clear();
    duk_destroy_heap(ctx_);
}

bool JsEngine::Interrupted() {
    if (depth_ == 0) return false;
    if (stopping_) return true;  // keeps firing: a script that catches the stop is stopped again
    if (host_.StopError()) stopping_ = true;
    return stopping_;
}

void JsEngine::CheckStop() {
    if (depth_ == 0) return;
    if (const com::ComError* e = host_.StopError()) {
        stopping_ = true;
        ThrowHostError(*e);
    }
}

template <class F>
void JsEngine::Protected(F&& body) {
    std::function<void()> fn = std::forward<F>(body);
    Body b{this, &fn};
    ++depth_;
    struct Leave {
        JsEngine& e;
        ~Leave() {
            if (--e.depth_ == 0) e.stopping_ = false;
        }
    } leave{*this};
    const duk_int_t rc = duk_safe_call(ctx_, &RunBody, &b, 0, 1);
    if (rc != DUK_EXEC_SUCCESS) ThrowFailure(-1);
    duk_pop(ctx_);
}

void JsEngine::ThrowHostError(const com::ComError& e) {
    PushString(e.description());
    duk_push_error_object(ctx_, DUK_ERR_ERROR, "%s", duk_get_string(ctx_, -1));
    duk_remove(ctx_, -2);
    duk_push_number(ctx_, e.number());
    duk_put_prop_string(ctx_, -2, "number");
    PushString(e.description());
    duk_put_prop_string(ctx_, -2, "description");
    PushString(e.source());
    duk_put_prop_string(ctx_, -2, DUK_HIDDEN_SYMBOL("bvSource"));
    // The position is that of the script statement that made the host call: the nearest
    // caller that is script code; 0 when none is (the error's own lineNumber would be
    // the line of this C++ source).
    duk_push_int(ctx_, 0);
    duk_put_prop_string(ctx_, -2, DUK_HIDDEN_SYMBOL("bvLine"));
    for (duk_int_t level = -1; level >= -8; --level) {
        duk_inspect_callstack_entry(ctx_, level);
        if (duk_is_undefined(ctx_, -1)) {
            duk_pop(ctx_);
            break;
        }
        duk_get_prop_string(ctx_, -1, "function");
        const bool script = duk_is_ecmascript_function(ctx_, -1);
        duk_pop(ctx_);
        if (!script) {
            duk_pop(ctx_);
            continue;
        }
        duk_get_prop_string(ctx_, -1, "lineNumber");
        const duk_int_t line = duk_get_int_default(ctx_, -1, 0);
        duk_pop(ctx_);
        duk_get_prop_string(ctx_, -1, "function");
        duk_get_prop_string(ctx_, -1, "fileName");
        duk_put_prop_string(ctx_, -4, DUK_HIDDEN_SYMBOL("bvFile"));
        duk_pop_2(ctx_);
        duk_push_int(ctx_, line);
        duk_put_prop_string(ctx_, -2, DUK_HIDDEN_SYMBOL("bvLine"));
        break;
    }
    (void)duk_throw(ctx_);
    std::abort();  // not reached: duk_throw does not return
}

ScriptErrorInfo JsEngine::ReadError(duk_idx_t idx, std::string& fileName) {
    ScriptErrorInfo info;
    info.source = kSource;
    idx = duk_normalize_index(ctx_, idx);
    // Reading the error runs no script code of ours but may run the script's (getters);
    // it is protected as well, and an error value that cannot be read is reported as text.
    struct Read {
        JsEngine* self;
        duk_idx_t idx;
        ScriptErrorInfo* info;
        std::string* fileName;
    } read{this, idx, &info, &fileName};
    auto reader = [](duk_context* ctx, void* udata) -> duk_ret_t {
        auto* r = static_cast<Read*>(udata);
        JsEngine& e = *r->self;
        ScriptErrorInfo& info = *r->info;
        const duk_idx_t i = r->idx;
        if (!duk_is_object(ctx, i)) {
            info.number = JsNumber(5022);
            info.description = e.ToUtf8(i);
            return 0;
        }
        std::string name;
        if (duk_get_prop_string(ctx, i, "name") && duk_is_string(ctx, -1)) name = e.ToUtf8(-1);
        duk_pop(ctx);
        // new Error("text") has number 0: a failure still needs one.
        if (duk_get_prop_string(ctx, i, "number") && duk_is_number(ctx, -1) && duk_get_number(ctx, -1) != 0)
            info.number = static_cast<com::HRESULT>(static_cast<int64_t>(duk_get_number(ctx, -1)));
        else
            info.number = NumberOfErrorName(name);
        duk_pop(ctx);
        if (duk_get_prop_string(ctx, i, "description") && duk_is_string(ctx, -1)) {
            info.description = e.ToUtf8(-1);
        } else {
            duk_pop(ctx);
            if (duk_get_prop_string(ctx, i, "message") && duk_is_string(ctx, -1)) info.description = e.ToUtf8(-1);
            else info.description = e.ToUtf8(i);
        }
        duk_pop(ctx);
        if (duk_get_prop_string(ctx, i, DUK_HIDDEN_SYMBOL("bvSource")) && duk_is_string(ctx, -1))
            info.source = e.ToUtf8(-1);
        duk_pop(ctx);
        if (duk_get_prop_string(ctx, i, DUK_HIDDEN_SYMBOL("bvLine")) && duk_is_number(ctx, -1)) {
            info.line = duk_get_int(ctx, -1);
            duk_pop(ctx);
            if (duk_get_prop_string(ctx, i, DUK_HIDDEN_SYMBOL("bvFile")) && duk_is_string(ctx, -1))
                *r->fileName = e.ToUtf8(-1);
        } else {
            duk_pop(ctx);
            if (duk_get_prop_string(ctx, i, "lineNumber") && duk_is_number(ctx, -1)) info.line = duk_get_int(ctx, -1);
            duk_pop(ctx);
            if (duk_get_prop_string(ctx, i, "fileName") && duk_is_string(ctx, -1)) *r->fileName = e.ToUtf8(-1);
        }
        duk_pop(ctx);
        if (name == "SyntaxError") info.description = WithoutLineSuffix(info.description, info.line);
        // Code that ends too soon: the error is at the end of its last line.
        if (duk_get_prop_string(ctx, i, "bvEndOfInput") && duk_to_boolean(ctx, -1)) info.column = -1;
        duk_pop(ctx);
        return 0;
    };
    if (duk_safe_call(ctx_, reader, &read, 0, 1) != DUK_EXEC_SUCCESS) {
        info.number = JsNumber(5022);
        info.description = "Exception thrown and not caught";
    }
    duk_pop(ctx_);  // the reader's result
    return info;
}

void JsEngine::ThrowFailure(duk_idx_t idx) {
    idx = duk_normalize_index(ctx_, idx);
    std::string fileName;
    ScriptErrorInfo info = ReadError(idx, fileName);
    duk_set_top(ctx_, idx);  // the error value goes
    if (stopping_) {
        // Whatever the script made of the stop (the engine's own timeout error, or ours
        // caught and thrown again), the call ends with the stop's error.
        if (const com::ComError* stop = host_.StopError()) {
            info.number = stop->number();
            info.source = stop->source();
            info.description = stop->description();
        }
    }
    if (info.line < 0) info.line = 0;
    if (info.column < 0) {
        info.column = 0;
        auto it = chunks_.find(fileName);
        if (it != chunks_.end() && !it->second.empty()) {
            size_t last = it->second.size();
            while (last > 1 && it->second[last - 1].find_first_not_of(" \t") == std::string::npos) --last;
            info.line = static_cast<int32_t>(last);
            info.column = static_cast<int32_t>(it->second[last - 1].size());
        }
    }
    info.text = SourceLine(fileName, info.line);
    throw ScriptFailure(std::move(info));
}

std::string JsEngine::SourceLine(const std::string& fileName, int32_t line) const {
    auto it = chunks_.find(fileName);
    if (it == chunks_.end() || line <= 0 || static_cast<size_t>(line) > it->second.size()) return {};
    return it->second[static_cast<size_t>(line) - 1];
}

void JsEngine::Compile(const std::string& code, const std::string& kind, bool eval, com::Variant* result) {
    const std::string fileName = kind + std::to_string(++chunkCount_);
    auto& lines = chunks_[fileName];
    for (size_t start = 0; start <= code.size();) {
        size_t end = code.find('\n', start);
        if (end == std::string::npos) end = code.size();
        size_t stop = end;
        if (stop > start && code[stop - 1] == '\r') --stop;
        lines.emplace_back(code, start, stop - start);
        start = end + 1;
    }
    Protected([&] {
        PushString(RewriteCallAssignments(code));
        PushString(fileName);
        duk_compile(ctx_, eval ? DUK_COMPILE_EVAL : 0);
        duk_call(ctx_, 0);
        if (result) *result = ToVariant(-1);
        duk_pop(ctx_);
    });
}

void JsEngine::AddCode(const std::string& code) { Compile(code, "code", false, nullptr); }

com::Variant JsEngine::Eval(const std::string& expression) {
    com::Variant result;
    Compile(expression, "eval", true, &result);
    return result;
}

void JsEngine::ExecuteStatement(const std::string& statement) { Compile(statement, "statement", false, nullptr); }

void JsEngine::CheckSyntax(const std::string& code) {
    Protected([&] {
        PushString(code);
        PushString("syntax");
        duk_compile(ctx_, 0);
        duk_pop(ctx_);
    });
}

com::Variant JsEngine::Run(const std::string& procedure, std::span<com::Variant> args) {
    com::Variant result;
    Protected([&] {
        duk_push_global_object(ctx_);
        PushString(procedure);
        duk_get_prop(ctx_, -2);
        if (!duk_is_function(ctx_, -1))
            throw com::ComError(com::vb::NoSuchMember, kSource, "The procedure \"" + procedure + "\" is not defined");
        duk_swap(ctx_, -1, -2);  // this = the global object
        for (const com::Variant& a : args) PushVariant(a);
        duk_call_method(ctx_, static_cast<duk_idx_t>(args.size()));
        result = ToVariant(-1);
        duk_pop(ctx_);
    });
    return result;
}

void JsEngine::AddObject(const std::string& name, const com::Ptr<com::Dispatch>& object, bool addMembers) {
    Protected([&] {
        duk_push_global_object(ctx_);
        PushHostObject(object);
        PushString(name);
        duk_swap(ctx_, -1, -2);
        duk_put_prop(ctx_, -3);
        duk_pop(ctx_);
        if (addMembers) DefineGlobalMembers(object);
    });
}

}  // namespace js
}  // namespace bv::script
