// Arrays crossing between Variant and JavaScript: the one place that knows how a Variant
// array looks, so that arrays with several dimensions and lower bounds change only this.
// A Variant array becomes a JavaScript Array of its elements; a JavaScript Array becomes
// a Variant array of Variants from 0. Byte arrays travel as Uint8Array.
#include <cstring>

#include "platform/com/com_error.h"
#include "platform/script/js_engine.h"

namespace bv::script::js {

// Arrays nest (and a script can make one that holds itself): the depth is bounded so that
// a conversion never runs the stack out.
struct NestingGuard {
    static constexpr int kMaxNesting = 200;
    explicit NestingGuard(JsEngine& e) : engine(e) {
        if (++engine.nesting_ > kMaxNesting) {
            --engine.nesting_;
            throw com::ComError(28, "JScript", "Out of stack space: arrays nested deeper than 200 levels (or an array that holds itself)");
        }
    }
    ~NestingGuard() { --engine.nesting_; }
    JsEngine& engine;
};

void JsEngine::PushArray(const com::Variant& v) {
    if (v.vt() == (com::VT_ARRAY | com::VT_UI1)) {
        const com::ByteArray& bytes = v.bytesVal();
        void* p = duk_push_fixed_buffer(ctx_, bytes.size());
        if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
        duk_push_buffer_object(ctx_, -1, 0, bytes.size(), DUK_BUFOBJ_UINT8ARRAY);
        duk_remove(ctx_, -2);
        return;
    }
    NestingGuard guard(*this);
    const com::VariantArray& items = v.arrayVal();
    duk_push_array(ctx_);
    duk_uarridx_t i = 0;
    for (const com::Variant& item : items) {
        PushVariant(item);
        duk_put_prop_index(ctx_, -2, i++);
    }
}

bool JsEngine::ToArray(duk_idx_t idx, com::Variant& out) {
    if (!duk_is_array(ctx_, idx)) return false;
    NestingGuard guard(*this);
    idx = duk_normalize_index(ctx_, idx);
    const duk_size_t n = duk_get_length(ctx_, idx);
    com::VariantArray items;
    items.reserve(n);
    for (duk_size_t i = 0; i < n; ++i) {
        duk_get_prop_index(ctx_, idx, static_cast<duk_uarridx_t>(i));
        items.push_back(ToVariant(-1));
        duk_pop(ctx_);
    }
    out = com::Variant(std::move(items));
    return true;
}

}  // namespace bv::script::js
