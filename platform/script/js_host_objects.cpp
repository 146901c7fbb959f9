// Host objects in the script: Proxy objects over Dispatch (members without regard to
// case, property get / let / set, methods, a callable default member, toString and
// valueOf answering the default member), the Enumerator and ActiveXObject constructors.
#include <cstring>
#include <string>

#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/enumerators.h"
#include "platform/script/js_engine.h"

namespace bv::script::js {

namespace {

// What a host proxy's target holds: the object and, for the engine's identity map, the
// target's own heap address (`proxy` names the key the map knows this object by).
struct Holder {
    com::Ptr<com::Dispatch> object;
    JsEngine* engine;
    void* proxy = nullptr;  // the target's heap pointer
};

struct EnumHolder {
    com::Ptr<com::Enumerator> walk;
    com::Variant item;
    bool atEnd = true;
};

Holder* HolderOf(duk_context* ctx, duk_idx_t target) {
    duk_get_prop_string(ctx, target, DUK_HIDDEN_SYMBOL("bvHolder"));
    auto* h = static_cast<Holder*>(duk_get_pointer(ctx, -1));
    duk_pop(ctx);
    return h;
}

// The holder of a trap's or bound method's target; a target already finalized (only
// reachable from a finalizer while the heap ends) is a script error, not a crash.
Holder& LiveHolderOf(duk_context* ctx, duk_idx_t target) {
    Holder* h = HolderOf(ctx, target);
    if (!h) (void)duk_type_error(ctx, "the host object has been released");
    return *h;
}

// Runs a host call: ComErrors (and other C++ failures) become script errors carrying
// number and description. Duktape's own errors pass through untouched (they are not
// std::exceptions).
template <class F>
duk_ret_t Guard(JsEngine& engine, F&& f) {
    com::ComError error(0, {}, {});
    try {
        return f();
    } catch (const com::ComError& e) {
        error = e;
    } catch (const std::bad_alloc&) {
        error = com::ComError(com::vb::OutOfMemory, "JScript", std::string(com::VbErrorText(com::vb::OutOfMemory)));
    } catch (const std::exception& e) {
        error = com::ComError(com::E_FAIL, "JScript", e.what());
    }
    engine.ThrowHostError(error);
}

std::vector<com::Variant> ArgsFrom(JsEngine& e, duk_idx_t first, duk_idx_t count) {
    std::vector<com::Variant> args;
    args.reserve(static_cast<size_t>(count));
    for (duk_idx_t i = 0; i < count; ++i) args.push_back(e.ToVariant(first + i));
    return args;
}

// The elements of the script array at `array`, as the arguments of a host call.
std::vector<com::Variant> ArgsFromArray(JsEngine& e, duk_idx_t array) {
    duk_context* ctx = e.ctx();
    const duk_size_t n = duk_get_length(ctx, array);
    std::vector<com::Variant> args;
    args.reserve(n);
    for (duk_size_t i = 0; i < n; ++i) {
        duk_get_prop_index(ctx, array, static_cast<duk_uarridx_t>(i));
        args.push_back(e.ToVariant(-1));
        duk_pop(ctx);
    }
    return args;
}

// A method bound to its object: `obj.Add(x)` reads "Add" (this function) and calls it.
duk_ret_t BoundCall(duk_context* ctx) {
    const duk_idx_t n = duk_get_top(ctx);
    duk_push_current_function(ctx);
    duk_get_prop_string(ctx, -1, DUK_HIDDEN_SYMBOL("bvTarget"));
    Holder* h = &LiveHolderOf(ctx, -1);
    duk_get_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("bvName"));
    JsEngine& e = *h->engine;
    return Guard(e, [&] {
        const std::string name = e.ToUtf8(-1);
        e.CheckStop();
        std::vector<com::Variant> args = ArgsFrom(e, 0, n);
        com::Ptr<com::Dispatch> hold = h->object;
        const com::Variant r = hold->Invoke(name, com::DISPATCH_METHOD | com::DISPATCH_PROPERTYGET, args);
        e.PushVariant(r);
        return 1;
    });
}

void PushBoundMethod(duk_context* ctx, duk_idx_t target, const std::string& key, JsEngine& e, const std::string& name) {
    if (duk_get_prop_lstring(ctx, target, key.data(), key.size())) return;
    duk_pop(ctx);
    duk_push_c_function(ctx, &BoundCall, DUK_VARARGS);
    duk_dup(ctx, target);
    duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("bvTarget"));
    e.PushString(name);
    duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("bvName"));
    duk_dup_top(ctx);
    duk_put_prop_lstring(ctx, target, key.data(), key.size());
}

// The default member's value of the proxy `this`, for toString and valueOf.
duk_ret_t DefaultValue(duk_context* ctx, bool asString) {
    JsEngine& e = EngineOf(ctx);
    duk_push_this(ctx);
    com::Dispatch* d = e.HostObjectAt(-1);
    return Guard(e, [&] {
        if (!d) {
            duk_push_string(ctx, "[object]");
            return 1;
        }
        com::Ptr<com::Dispatch> hold(d);
        if (d->MemberKinds("") == 0) {
            e.PushString("[object " + d->TypeName() + "]");
            return 1;
        }
        const com::Variant v = d->Invoke("", com::DISPATCH_PROPERTYGET, {});
        if (asString) e.PushString(com::CStr(v));
        else e.PushVariant(v);
        return 1;
    });
}

duk_ret_t ToStringFn(duk_context* ctx) { return DefaultValue(ctx, true); }
duk_ret_t ValueOfFn(duk_context* ctx) { return DefaultValue(ctx, false); }

bool IsProbe(const std::string& name) {
    // Names the language and its libraries look for on any object; a host object
    // without them answers undefined instead of failing.
    return name == "toJSON" || name == "then" || name == "constructor" || name == "prototype" ||
           name == "__proto__" || name == "inspect";
}

duk_ret_t TrapGet(duk_context* ctx) {
    // (target, key, receiver)
    Holder* h = &LiveHolderOf(ctx, 0);
    JsEngine& e = *h->engine;
    if (duk_is_symbol(ctx, 1)) {
        if (duk_get_heapptr(ctx, 1) == e.HostKey()) {
            duk_push_pointer(ctx, h);
            return 1;
        }
        return 0;
    }
    return Guard(e, [&]() -> duk_ret_t {
        const std::string name = e.ToUtf8(1);
        e.CheckStop();
        com::Ptr<com::Dispatch> hold = h->object;
        const int kinds = hold->MemberKinds(name);
        if (kinds == 0) {
            if (name == "toString" || name == "toLocaleString") {
                duk_push_c_function(ctx, &ToStringFn, 0);
                return 1;
            }
            if (name == "valueOf") {
                duk_push_c_function(ctx, &ValueOfFn, 0);
                return 1;
            }
            if (IsProbe(name)) return 0;
            com::ThrowNoSuchMember(hold->TypeName(), name);
        }
        const std::string key = std::string("\xFF" "m:") + name;
        if ((kinds & com::Dispatch::MemberMethod) && !(kinds & com::Dispatch::MemberGet)) {
            PushBoundMethod(ctx, 0, key, e, name);
            return 1;
        }
        if (!(kinds & (com::Dispatch::MemberGet | com::Dispatch::MemberUnknown))) return 0;  // write-only
        try {
            const com::Variant v = hold->Invoke(name, com::DISPATCH_PROPERTYGET, {});
            e.PushVariant(v);
        } catch (const com::ComError& err) {
            // A property that takes arguments (Item(i)) is read as a function to call.
            if (err.number() != com::vb::ArgumentNotOptional && err.number() != com::vb::WrongNumberOfArguments) throw;
            PushBoundMethod(ctx, 0, key, e, name);
        }
        return 1;
    });
}

duk_ret_t TrapSet(duk_context* ctx) {
    // (target, key, value, receiver)
    Holder* h = &LiveHolderOf(ctx, 0);
    JsEngine& e = *h->engine;
    if (duk_is_symbol(ctx, 1)) {
        duk_push_false(ctx);
        return 1;
    }
    return Guard(e, [&] {
        const std::string name = e.ToUtf8(1);
        e.CheckStop();
        com::Ptr<com::Dispatch> hold = h->object;
        com::Variant value = e.ToVariant(2);
        const int kind = value.IsObject() ? com::DISPATCH_PROPERTYPUTREF : com::DISPATCH_PROPERTYPUT;
        hold->Invoke(name, kind, std::span<com::Variant>(&value, 1));
        duk_push_true(ctx);
        return 1;
    });
}

duk_ret_t TrapHas(duk_context* ctx) {
    Holder* h = &LiveHolderOf(ctx, 0);
    if (duk_is_symbol(ctx, 1)) {
        duk_push_false(ctx);
        return 1;
    }
    JsEngine& e = *h->engine;
    return Guard(e, [&] {
        duk_push_boolean(ctx, h->object->HasMember(e.ToUtf8(1)));
        return 1;
    });
}

duk_ret_t TrapDelete(duk_context* ctx) {
    duk_push_false(ctx);
    return 1;
}

// `col(1)`: the default member, called.
duk_ret_t TrapApply(duk_context* ctx) {
    // (target, thisArg, argArray)
    Holder* h = &LiveHolderOf(ctx, 0);
    JsEngine& e = *h->engine;
    return Guard(e, [&] {
        e.CheckStop();
        std::vector<com::Variant> args = ArgsFromArray(e, 2);
        com::Ptr<com::Dispatch> hold = h->object;
        e.PushVariant(hold->Invoke("", com::DISPATCH_METHOD | com::DISPATCH_PROPERTYGET, args));
        return 1;
    });
}

duk_ret_t TargetBody(duk_context*) { return 0; }

duk_ret_t HostFinalizer(duk_context* ctx) {
    auto* h = HolderOf(ctx, 0);
    if (!h) return 0;
    duk_push_pointer(ctx, nullptr);
    duk_put_prop_string(ctx, 0, DUK_HIDDEN_SYMBOL("bvHolder"));
    h->engine->ForgetHostObject(h->object.get(), h->proxy);
    delete h;
    return 0;
}

EnumHolder* EnumOf(duk_context* ctx) {
    duk_push_this(ctx);
    duk_get_prop_string(ctx, -1, DUK_HIDDEN_SYMBOL("bvEnum"));
    auto* h = static_cast<EnumHolder*>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    if (!h) (void)duk_type_error(ctx, "Enumerator method called on an object that is not an Enumerator");
    return h;
}

duk_ret_t EnumFinalizer(duk_context* ctx) {
    duk_get_prop_string(ctx, 0, DUK_HIDDEN_SYMBOL("bvEnum"));
    auto* h = static_cast<EnumHolder*>(duk_get_pointer(ctx, -1));
    duk_pop(ctx);
    if (h) {
        duk_push_pointer(ctx, nullptr);
        duk_put_prop_string(ctx, 0, DUK_HIDDEN_SYMBOL("bvEnum"));
        delete h;
    }
    return 0;
}

void Step(EnumHolder& h) {
    h.item = com::Variant();
    h.atEnd = !h.walk || !h.walk->Next(h.item);
    if (h.atEnd) h.item = com::Variant();
}

// new Enumerator(collection): positioned on the first item.
duk_ret_t EnumeratorCtor(duk_context* ctx) {
    JsEngine& e = EngineOf(ctx);
    if (!duk_is_constructor_call(ctx)) return duk_type_error(ctx, "Enumerator must be called with new");
    return Guard(e, [&] {
        auto holder = std::make_unique<EnumHolder>();
        if (!duk_is_undefined(ctx, 0)) {
            const com::Variant v = e.ToVariant(0);
            if (v.IsObject() && v.objVal()) {
                auto d = com::ptr_cast<com::Dispatch>(v.objVal());
                if (!d) com::ThrowVbError(com::vb::NoSuchMember, "JScript");
                holder->walk = d->NewEnum();
            } else if (v.vt() == (com::VT_ARRAY | com::VT_VARIANT)) {
                holder->walk = com::MakeArrayEnumerator(v.arrayVal());
            } else {
                com::ThrowVbError(com::vb::NoSuchMember, "JScript");
            }
        }
        Step(*holder);
        duk_push_this(ctx);
        duk_push_pointer(ctx, holder.release());
        duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("bvEnum"));
        duk_push_c_function(ctx, &EnumFinalizer, 2);
        duk_set_finalizer(ctx, -2);
        return 0;
    });
}

duk_ret_t EnumAtEnd(duk_context* ctx) {
    duk_push_boolean(ctx, EnumOf(ctx)->atEnd);
    return 1;
}

duk_ret_t EnumMoveNext(duk_context* ctx) {
    EnumHolder* h = EnumOf(ctx);
    JsEngine& e = EngineOf(ctx);
    return Guard(e, [&] {
        e.CheckStop();
        Step(*h);
        return 0;
    });
}

duk_ret_t EnumMoveFirst(duk_context* ctx) {
    EnumHolder* h = EnumOf(ctx);
    JsEngine& e = EngineOf(ctx);
    return Guard(e, [&] {
        if (h->walk) h->walk->Reset();
        Step(*h);
        return 0;
    });
}

duk_ret_t EnumItem(duk_context* ctx) {
    EnumHolder* h = EnumOf(ctx);
    JsEngine& e = EngineOf(ctx);
    return Guard(e, [&] {
        e.PushVariant(h->item);
        return 1;
    });
}

// new ActiveXObject(progId): a registered class, made by the ClassRegistry.
duk_ret_t ActiveXObjectCtor(duk_context* ctx) {
    JsEngine& e = EngineOf(ctx);
    return Guard(e, [&] {
        const std::string progId = e.ToUtf8(0);
        e.PushHostObject(com::CreateObject(progId));
        return 1;
    });
}

// Accessors of a global that stands for a member of an object added with its members.
duk_ret_t GlobalMemberGet(duk_context* ctx) {
    duk_push_current_function(ctx);
    duk_get_prop_string(ctx, -1, DUK_HIDDEN_SYMBOL("bvProxy"));
    duk_get_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("bvName"));
    duk_get_prop(ctx, -2);
    return 1;
}

duk_ret_t GlobalMemberSet(duk_context* ctx) {
    duk_push_current_function(ctx);
    duk_get_prop_string(ctx, -1, DUK_HIDDEN_SYMBOL("bvProxy"));
    duk_get_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("bvName"));
    duk_dup(ctx, 0);
    duk_put_prop(ctx, -3);
    return 0;
}

// The setter of what __bvPut returned: (value), with the object, the member's name and
// the arguments kept on the function.
duk_ret_t PutSetter(duk_context* ctx) {
    JsEngine& e = EngineOf(ctx);
    duk_push_current_function(ctx);                               // [value fn]
    duk_get_prop_string(ctx, -1, DUK_HIDDEN_SYMBOL("bvObject"));  // [value fn obj]
    duk_get_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("bvName"));    // [value fn obj name]
    duk_get_prop_string(ctx, -3, DUK_HIDDEN_SYMBOL("bvArgs"));    // [value fn obj name args]
    return Guard(e, [&] {
        const std::string name = e.ToUtf8(-2);
        std::vector<com::Variant> args = ArgsFromArray(e, -1);
        e.PutWithArguments(-3, name, std::move(args), 0);
        return 0;
    });
}

// __bvPut(object, name, args...): an object whose `value`, assigned, is put into
// object.name(args...).
duk_ret_t PutTarget(duk_context* ctx) {
    const duk_idx_t n = duk_get_top(ctx);
    duk_push_object(ctx);                                         // the target
    duk_push_string(ctx, "value");
    duk_push_c_function(ctx, &PutSetter, 1);
    duk_dup(ctx, 0);
    duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("bvObject"));
    duk_dup(ctx, 1);
    duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("bvName"));
    duk_push_array(ctx);
    for (duk_idx_t i = 2; i < n; ++i) {
        duk_dup(ctx, i);
        duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i - 2));
    }
    duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("bvArgs"));
    duk_def_prop(ctx, -3, DUK_DEFPROP_HAVE_SETTER);
    return 1;
}

}  // namespace

void PutFunction(duk_context* ctx, duk_idx_t obj, const char* name, duk_c_function f, duk_idx_t nargs) {
    duk_push_c_function(ctx, f, nargs);
    duk_put_prop_string(ctx, obj, name);
}

void* JsEngine::HostKey() const noexcept { return hostKey_; }

JsEngine& EngineOf(duk_context* ctx) {
    duk_push_global_stash(ctx);
    duk_get_prop_string(ctx, -1, DUK_HIDDEN_SYMBOL("bvEngine"));
    auto* e = static_cast<JsEngine*>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    return *e;
}

void JsEngine::InstallHostSupport() {
    duk_push_global_stash(ctx_);
    duk_push_pointer(ctx_, this);
    duk_put_prop_string(ctx_, -2, DUK_HIDDEN_SYMBOL("bvEngine"));

    // The private key: a symbol no script can name.
    duk_eval_string(ctx_, "Symbol('host object')");
    hostKey_ = duk_get_heapptr(ctx_, -1);
    duk_put_prop_string(ctx_, -2, DUK_HIDDEN_SYMBOL("bvHostKey"));

    duk_push_bare_object(ctx_);
    PutFunction(ctx_, -2, "get", &TrapGet, 3);
    PutFunction(ctx_, -2, "set", &TrapSet, 4);
    PutFunction(ctx_, -2, "has", &TrapHas, 2);
    PutFunction(ctx_, -2, "deleteProperty", &TrapDelete, 2);
    PutFunction(ctx_, -2, "apply", &TrapApply, 3);
    duk_put_prop_string(ctx_, -2, DUK_HIDDEN_SYMBOL("bvHandler"));
    duk_pop(ctx_);

    duk_push_global_object(ctx_);
    duk_push_c_function(ctx_, &EnumeratorCtor, 1);
    duk_push_object(ctx_);
    PutFunction(ctx_, -2, "atEnd", &EnumAtEnd, 0);
    PutFunction(ctx_, -2, "moveNext", &EnumMoveNext, 0);
    PutFunction(ctx_, -2, "moveFirst", &EnumMoveFirst, 0);
    PutFunction(ctx_, -2, "item", &EnumItem, 0);
    duk_put_prop_string(ctx_, -2, "prototype");
    duk_put_prop_string(ctx_, -2, "Enumerator");
    PutFunction(ctx_, -2, "ActiveXObject", &ActiveXObjectCtor, 1);
    PutFunction(ctx_, -2, "__bvPut", &PutTarget, DUK_VARARGS);
    duk_pop(ctx_);
}

void JsEngine::PutWithArguments(duk_idx_t object, const std::string& name, std::vector<com::Variant> args, duk_idx_t value) {
    object = duk_normalize_index(ctx_, object);
    com::Dispatch* d = HostObjectAt(object);
    // Only objects of the host take values through a call; for the script's own an
    // assignment to a call stays what ECMAScript makes of it.
    if (!d) throw com::ComError(static_cast<com::HRESULT>(0x800A1390u), "Microsoft JScript runtime error", "Illegal assignment");
    CheckStop();
    com::Ptr<com::Dispatch> hold(d);
    com::Variant v = ToVariant(value);
    const int kind = v.IsObject() ? com::DISPATCH_PROPERTYPUTREF : com::DISPATCH_PROPERTYPUT;
    args.push_back(std::move(v));
    hold->Invoke(name, kind, args);
}

void JsEngine::PushHostObject(const com::Ptr<com::Dispatch>& object) {
    if (!object) {
        duk_push_null(ctx_);
        return;
    }
    duk_require_stack(ctx_, 4);
    auto it = proxies_.find(object.get());
    if (it != proxies_.end()) {
        // The target lives until its finalizer has run (which forgets it here), and it
        // holds its proxy.
        duk_push_heapptr(ctx_, it->second);
        duk_get_prop_string(ctx_, -1, DUK_HIDDEN_SYMBOL("bvProxy"));
        duk_remove(ctx_, -2);
        return;
    }
    duk_push_c_function(ctx_, &TargetBody, DUK_VARARGS);
    const duk_idx_t target = duk_get_top_index(ctx_);
    auto* h = new Holder{object, this, duk_get_heapptr(ctx_, target)};
    duk_push_pointer(ctx_, h);
    duk_put_prop_string(ctx_, target, DUK_HIDDEN_SYMBOL("bvHolder"));
    duk_push_c_function(ctx_, &HostFinalizer, 2);
    duk_set_finalizer(ctx_, target);
    duk_dup(ctx_, target);
    duk_push_global_stash(ctx_);
    duk_get_prop_string(ctx_, -1, DUK_HIDDEN_SYMBOL("bvHandler"));
    duk_remove(ctx_, -2);
    duk_push_proxy(ctx_, 0);  // [target proxy]
    duk_dup_top(ctx_);
    duk_put_prop_string(ctx_, target, DUK_HIDDEN_SYMBOL("bvProxy"));
    duk_remove(ctx_, target);
    proxies_[object.get()] = h->proxy;
}

com::Dispatch* JsEngine::HostObjectAt(duk_idx_t idx) {
    if (!duk_is_function(ctx_, idx)) return nullptr;
    idx = duk_normalize_index(ctx_, idx);
    duk_push_heapptr(ctx_, hostKey_);
    duk_get_prop(ctx_, idx);
    auto* h = duk_is_pointer(ctx_, -1) ? static_cast<Holder*>(duk_get_pointer(ctx_, -1)) : nullptr;
    duk_pop(ctx_);
    return h ? h->object.get() : nullptr;
}

void JsEngine::ForgetHostObject(com::Object* object, void* proxy) {
    auto it = proxies_.find(object);
    if (it != proxies_.end() && it->second == proxy) proxies_.erase(it);
}

void JsEngine::DefineGlobalMembers(const com::Ptr<com::Dispatch>& object) {
    duk_push_global_object(ctx_);
    PushHostObject(object);
    for (const std::string& name : object->MemberNames()) {
        if (name.empty() || name[0] == '_') continue;
        PushString(name);
        duk_push_c_function(ctx_, &GlobalMemberGet, 0);
        duk_dup(ctx_, -3);
        duk_put_prop_string(ctx_, -2, DUK_HIDDEN_SYMBOL("bvProxy"));
        PushString(name);
        duk_put_prop_string(ctx_, -2, DUK_HIDDEN_SYMBOL("bvName"));
        duk_push_c_function(ctx_, &GlobalMemberSet, 1);
        duk_dup(ctx_, -4);
        duk_put_prop_string(ctx_, -2, DUK_HIDDEN_SYMBOL("bvProxy"));
        PushString(name);
        duk_put_prop_string(ctx_, -2, DUK_HIDDEN_SYMBOL("bvName"));
        duk_def_prop(ctx_, -5, DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER | DUK_DEFPROP_SET_CONFIGURABLE);
    }
    duk_pop_2(ctx_);
}

}  // namespace bv::script::js
