// Values crossing between Variant and JavaScript.
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/com/com_error.h"
#include "platform/com/dispatch_impl.h"
#include "platform/script/cesu8.h"
#include "platform/script/js_engine.h"

namespace bv::script::js {

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kOleEpochDays = 25569.0;  // 1899-12-30 to 1970-01-01

// Seconds east of UTC of local time at `t`.
long LocalOffsetSeconds(std::time_t t) {
    // When the time can't be broken down the offset counts as 0, so the value is treated as UTC.
    std::tm tm {};
    if (!localtime_r(&t, &tm)) return 0;
    return tm.tm_gmtoff;
}

// An OLE date holds the clock of local time (no zone), its fraction always the time of
// day, also before 1899-12-30 (-1.25 is 1899-12-29 06:00).
double OleDateToJsTime(double d) {
    // trunc, not floor, because the fraction counts forward from midnight even in negative dates:
    // -1.25 gives day -1 plus 0.25 day, where floor would give day -2.
    const double day = std::trunc(d);
    const double local = (day - kOleEpochDays) * kMsPerDay + std::fabs(d - day) * kMsPerDay;
    const long offset = LocalOffsetSeconds(static_cast<std::time_t>(local / 1000.0));
    // Local clock to UTC: 25569.5 is noon on 1970-01-01, 43200000 ms; one hour east of UTC the
    // offset is 3600 and the result 39600000. Rounding drops what the day fraction leaves below a
    // millisecond.
    return std::round(local - offset * 1000.0);
}

double JsTimeToOleDate(double ms) {
    const long offset = LocalOffsetSeconds(static_cast<std::time_t>(ms / 1000.0));
    const double local = ms + offset * 1000.0;
    // floor keeps the fraction positive before 1970 too. 1899-12-29 06:00 is -25569.75 days: floor
    // gives -25570, the fraction is 0.25, the OLE day is -1, and the sign test below turns that
    // into -1.25.
    const double days = std::floor(local / kMsPerDay);
    const double frac = (local - days * kMsPerDay) / kMsPerDay;
    const double ole = days + kOleEpochDays;
    return ole < 0 ? ole - frac : ole + frac;
}

}  // namespace

// Pushes exactly one string. Duktape keeps characters above U+FFFF as surrogate pairs (CESU-8), so
// only text that has them pays for a converted copy. The length is passed along, so embedded zero
// characters survive.
void JsEngine::PushString(std::string_view utf8) {
    if (!NeedsCesu8(utf8)) {
        duk_push_lstring(ctx_, utf8.data(), utf8.size());
        return;
    }
    const std::string cesu = Utf8ToCesu8(utf8);
    duk_push_lstring(ctx_, cesu.data(), cesu.size());
}

std::string JsEngine::ToUtf8(duk_idx_t idx) {
    duk_size_t n = 0;
    const char* p = duk_is_string(ctx_, idx) ? duk_get_lstring(ctx_, idx, &n) : nullptr;
    if (!p) {
        // duk_safe_to_lstring replaces the stack slot it converts, so it works on a copy and the
        // caller's value keeps its type. If the script's toString throws, the text is that of the
        // error.
        duk_dup(ctx_, idx);
        p = duk_safe_to_lstring(ctx_, -1, &n);
        // Copied before the pop: p points into the string that the stack slot keeps alive.
        std::string s = NeedsUtf8({p, n}) ? Cesu8ToUtf8({p, n}) : std::string(p, n);
        duk_pop(ctx_);
        return s;
    }
    const std::string_view v(p, n);
    return NeedsUtf8(v) ? Cesu8ToUtf8(v) : std::string(v);
}

// Leaves exactly one value on the stack, or throws TypeMismatch for a type without a JavaScript
// counterpart. Callers count on this when they push arguments in a loop and pass the count to
// duk_call_method.
void JsEngine::PushVariant(const com::Variant& v) {
    using namespace com;
    duk_require_stack(ctx_, 4);
    if (v.IsArray()) {
        PushArray(v);
        return;
    }
    switch (v.vt()) {
    case VT_EMPTY: duk_push_undefined(ctx_); return;
    case VT_NULL: duk_push_null(ctx_); return;
    case VT_BOOL: duk_push_boolean(ctx_, v.boolVal()); return;
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_UI1:
    case VT_UI2:
    // A JavaScript number is a double, so 64-bit integers are exact only up to 2^53:
    // 9007199254740993 arrives as 9007199254740992.
    case VT_UI4: duk_push_number(ctx_, static_cast<double>(v.intVal())); return;
    case VT_UI8: duk_push_number(ctx_, static_cast<double>(v.uintVal())); return;
    case VT_R4:
    case VT_R8: duk_push_number(ctx_, v.dblVal()); return;
    // Currency is an integer count of ten-thousandths: 125000 becomes 12.5.
    case VT_CY: duk_push_number(ctx_, static_cast<double>(v.cyVal().scaled) / 10000.0); return;
    case VT_DATE:
        duk_get_global_string(ctx_, "Date");
        duk_push_number(ctx_, OleDateToJsTime(v.dblVal()));
        duk_new(ctx_, 1);
        return;
    case VT_BSTR: PushString(v.strVal()); return;
    case VT_ERROR:
        // An omitted optional argument looks to the script like one it was not given; other error
        // values arrive as their number.
        if (v.IsMissing()) duk_push_undefined(ctx_);
        else duk_push_number(ctx_, v.scode());
        return;
    case VT_DISPATCH:
    case VT_UNKNOWN: {
        if (!v.objVal()) {
            duk_push_null(ctx_);
            return;
        }
        auto d = ptr_cast<Dispatch>(v.objVal());
        if (!d) ThrowVbError(vb::TypeMismatch, "JScript");
        // A wrapper made by this engine is unwrapped first, so a script object that went through
        // the host comes back as the same object and still compares equal with ===.
        if (PushScriptObject(*d)) return;
        PushHostObject(d);
        return;
    }
    default: ThrowVbError(vb::TypeMismatch, "JScript");
    }
}

// Converts the value at idx and leaves the stack as it was. For objects the order of the tests
// matters: host objects, buffers, arrays and dates are picked out first, and whatever remains is
// wrapped as a script object.
com::Variant JsEngine::ToVariant(duk_idx_t idx) {
    using namespace com;
    // The pushes below would shift a negative index, so it is made absolute first.
    idx = duk_normalize_index(ctx_, idx);
    duk_require_stack(ctx_, 4);
    switch (duk_get_type(ctx_, idx)) {
    case DUK_TYPE_NONE:
    case DUK_TYPE_UNDEFINED: return Variant();
    case DUK_TYPE_NULL: return Variant::Null();
    case DUK_TYPE_BOOLEAN: return Variant(static_cast<bool>(duk_get_boolean(ctx_, idx)));
    case DUK_TYPE_NUMBER: {
        // A whole number that fits is a Long: positions and DWORD values accept only
        // integers.
        const double d = duk_get_number(ctx_, idx);
        // 3.0 becomes a Long; 1.5, 2147483648, NaN and the infinities stay Double. So does -0,
        // whose sign an integer would lose.
        if (std::trunc(d) == d && d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max() &&
            !(d == 0 && std::signbit(d)))
            return Variant(static_cast<int32_t>(d));
        return Variant(d);
    }
    case DUK_TYPE_STRING: return Variant(ToUtf8(idx));
    case DUK_TYPE_BUFFER: {
        duk_size_t n = 0;
        const auto* p = static_cast<const uint8_t*>(duk_get_buffer_data(ctx_, idx, &n));
        return Variant(ByteArray(p, p + n));
    }
    case DUK_TYPE_POINTER:
    case DUK_TYPE_LIGHTFUNC: return Variant();
    case DUK_TYPE_OBJECT: break;
    default: return Variant();
    }
    if (Dispatch* host = HostObjectAt(idx)) return Variant(Ptr<Object>(host));
    // Typed arrays and other buffer objects pass as their raw bytes: a Uint16Array of two elements
    // gives four bytes.
    if (duk_is_buffer_data(ctx_, idx)) {
        duk_size_t n = 0;
        const auto* p = static_cast<const uint8_t*>(duk_get_buffer_data(ctx_, idx, &n));
        return Variant(ByteArray(p, p + n));
    }
    Variant array;
    if (ToVbArray(idx, array) || ToArray(idx, array)) return array;
    duk_get_global_string(ctx_, "Date");
    const bool isDate = duk_instanceof(ctx_, idx, -1);
    duk_pop(ctx_);
    if (isDate) {
        duk_get_prop_string(ctx_, idx, "getTime");
        duk_dup(ctx_, idx);
        duk_call_method(ctx_, 0);
        const double ms = duk_get_number(ctx_, -1);
        duk_pop(ctx_);
        // An invalid Date has the time NaN, which must not reach the integer casts in
        // JsTimeToOleDate.
        if (std::isnan(ms)) return Variant::Null();
        return Variant(Date{JsTimeToOleDate(ms)});
    }
    return Variant(Ptr<Object>(WrapScriptObject(idx)));
}

// A script object (a function or a plain object) held by the host: the host reads and
// writes its properties and calls it through Dispatch, as JScript's objects answer.
class ScriptObjectDispatch : public com::Dispatch {
public:
    ScriptObjectDispatch(std::shared_ptr<JsEngine::Alive> alive, std::string key)
        : alive_(std::move(alive)), key_(std::move(key)) {}

    // Drops the table entry that keeps the script object reachable, so it can be collected. Once
    // the engine has ended, its pointer is null and the heap must not be touched; ~JsEngine clears
    // it before destroying the heap.
    ~ScriptObjectDispatch() override {
        if (JsEngine* e = alive_->engine) {
            duk_context* ctx = e->ctx();
            duk_push_global_stash(ctx);
            duk_get_prop_string(ctx, -1, DUK_HIDDEN_SYMBOL("bvObjects"));
            duk_del_prop_lstring(ctx, -1, key_.data(), key_.size());
            duk_pop_2(ctx);
        }
    }

    com::Variant Invoke(std::string_view name, int kind, std::span<com::Variant> args) override {
        JsEngine* e = alive_->engine;
        if (!e) throw com::ComError(com::E_FAIL, "JScript", "The script engine that made this object has ended");
        com::Variant result;
        duk_context* ctx = e->ctx();
        // duk_safe_call takes a plain function and one pointer, so the lambda can't capture and
        // gets its inputs here.
        struct Call {
            ScriptObjectDispatch* self;
            JsEngine* e;
            std::string_view name;
            int kind;
            std::span<com::Variant> args;
            com::Variant* result;
        } call{this, e, name, kind, args, &result};
        auto body = [](duk_context* ctx, void* udata) -> duk_ret_t {
            auto* c = static_cast<Call*>(udata);
            c->self->PushSelf(ctx);
            if (c->name.empty() && !(c->kind & com::DISPATCH_METHOD) &&
                !(c->kind & (com::DISPATCH_PROPERTYPUT | com::DISPATCH_PROPERTYPUTREF))) {
                // The default value of a script object is its primitive value (valueOf,
                // toString), as a host reading it as text expects.
                duk_to_primitive(ctx, -1, DUK_HINT_NONE);
            } else if (c->name.empty() && (c->kind & com::DISPATCH_METHOD) && duk_is_function(ctx, -1)) {
                // A direct call of the function has no object: `this` is undefined.
                duk_push_undefined(ctx);
                for (const auto& a : c->args) c->e->PushVariant(a);
                duk_call_method(ctx, static_cast<duk_idx_t>(c->args.size()));
            } else if (c->kind & (com::DISPATCH_PROPERTYPUT | com::DISPATCH_PROPERTYPUTREF)) {
                c->e->PushString(c->name);
                if (c->args.empty()) com::ThrowVbError(com::vb::ArgumentNotOptional, "JScript");
                c->e->PushVariant(c->args.back());
                duk_put_prop(ctx, -3);
                // The put consumes key and value and leaves the object on top; without this, the
                // conversion below would return the object itself as the result.
                duk_push_undefined(ctx);
            } else {
                c->e->PushString(c->name);
                duk_get_prop(ctx, -2);
                // A method call on a property that is not a function falls through and yields the
                // property's value.
                if ((c->kind & com::DISPATCH_METHOD) && duk_is_function(ctx, -1)) {
                    // The object is pushed again as `this`, so the stack reads object, function,
                    // object, arguments.
                    duk_dup(ctx, -2);
                    for (const auto& a : c->args) c->e->PushVariant(a);
                    duk_call_method(ctx, static_cast<duk_idx_t>(c->args.size()));
                }
            }
            *c->result = c->e->ToVariant(-1);
            return 0;
        };
        // Conversion failures inside are caught by the protected call and arrive here as
        // its error value.
        const duk_int_t rc = duk_safe_call(ctx, body, &call, 0, 1);
        if (rc != DUK_EXEC_SUCCESS) {
            std::string fileName;
            // Read before the pop, while the error value is still on top of the stack.
            const ScriptErrorInfo info = e->ReadError(-1, fileName);
            duk_pop(ctx);
            throw com::ComError(info.number, info.source, info.description);
        }
        duk_pop(ctx);
        return result;
    }

    // Script objects take new properties at run time, so no name is refused here; reading one that
    // doesn't exist gives Empty.
    bool HasMember(std::string_view) const override { return true; }
    std::string TypeName() const override { return "JScriptTypeInfo"; }

    const JsEngine* engine() const noexcept { return alive_->engine; }
    void PushSelf(duk_context* ctx) const {
        duk_push_global_stash(ctx);
        duk_get_prop_string(ctx, -1, DUK_HIDDEN_SYMBOL("bvObjects"));
        duk_get_prop_lstring(ctx, -1, key_.data(), key_.size());
        // From stash, table, object the two removals take out the table and then the stash, so
        // only the object stays.
        duk_remove(ctx, -2);
        duk_remove(ctx, -2);
    }

private:
    std::shared_ptr<JsEngine::Alive> alive_;
    std::string key_;
};

// The heap can't see references held by the host, so the object is stored in a stash table under a
// fresh number until its wrapper dies. Wrapping one object twice makes two entries, and each
// wrapper deletes just its own.
com::Ptr<com::Dispatch> JsEngine::WrapScriptObject(duk_idx_t idx) {
    idx = duk_normalize_index(ctx_, idx);
    std::string key = std::to_string(++nextScriptObject_);
    duk_push_global_stash(ctx_);
    if (!duk_get_prop_string(ctx_, -1, DUK_HIDDEN_SYMBOL("bvObjects"))) {
        // On first use the lookup has pushed undefined; it is replaced by a new table, which is
        // stored in the stash and also stays on top for the put below.
        duk_pop(ctx_);
        duk_push_bare_object(ctx_);
        duk_dup_top(ctx_);
        duk_put_prop_string(ctx_, -3, DUK_HIDDEN_SYMBOL("bvObjects"));
    }
    duk_dup(ctx_, idx);
    duk_put_prop_lstring(ctx_, -2, key.data(), key.size());
    duk_pop_2(ctx_);
    return com::MakePtr<ScriptObjectDispatch>(alive_, std::move(key));
}

bool JsEngine::PushScriptObject(const com::Dispatch& d) {
    const auto* s = dynamic_cast<const ScriptObjectDispatch*>(&d);
    // A key means something only in the heap that issued it, so wrappers of another engine, or of
    // one that has ended, are refused with nothing pushed.
    if (!s || s->engine() != this) return false;
    s->PushSelf(ctx_);
    return true;
}

}  // namespace bv::script::js
