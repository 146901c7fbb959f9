// Arrays crossing between Variant and JavaScript: the one place that knows how a Variant
// array looks. A Variant array becomes a JavaScript Array of its elements in storage
// order (the first index varying fastest, as VBArray.toArray gives them); an array that is
// not one dimension from 0 also carries its bounds in a hidden property, so that it comes
// back with the same dimensions and lower bounds. A JavaScript Array without them becomes
// a one-dimensional array from 0. Byte arrays travel as Uint8Array (from 0).
#include <cstring>
#include <vector>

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
    duk_require_stack(ctx_, 8);
    const com::VariantArray& items = v.arrayVal();
    duk_push_array(ctx_);
    duk_uarridx_t i = 0;
    for (const com::Variant& item : items) {
        PushVariant(item);
        duk_put_prop_index(ctx_, -2, i++);
    }
    const std::vector<com::ArrayBound> bounds = v.ArrayBounds();
    if (bounds.size() == 1 && bounds[0].lower == 0) return;
    duk_push_array(ctx_);
    duk_uarridx_t d = 0;
    for (const com::ArrayBound& b : bounds) {
        duk_push_array(ctx_);
        duk_push_int(ctx_, b.lower);
        duk_put_prop_index(ctx_, -2, 0);
        duk_push_int(ctx_, b.count);
        duk_put_prop_index(ctx_, -2, 1);
        duk_put_prop_index(ctx_, -2, d++);
    }
    duk_put_prop_string(ctx_, -2, DUK_HIDDEN_SYMBOL("bvBounds"));
}

namespace {

// The bounds a converted array carried, when they still describe `count` elements.
bool ReadBounds(duk_context* ctx, duk_idx_t idx, size_t count, std::vector<com::ArrayBound>& bounds) {
    if (!duk_get_prop_string(ctx, idx, DUK_HIDDEN_SYMBOL("bvBounds")) || !duk_is_array(ctx, -1)) {
        duk_pop(ctx);
        return false;
    }
    const duk_size_t dims = duk_get_length(ctx, -1);
    size_t total = dims ? 1 : 0;
    for (duk_size_t d = 0; d < dims && d < 60; ++d) {
        duk_get_prop_index(ctx, -1, static_cast<duk_uarridx_t>(d));
        duk_get_prop_index(ctx, -1, 0);
        duk_get_prop_index(ctx, -2, 1);
        const com::ArrayBound b{duk_get_int(ctx, -2), duk_get_int(ctx, -1)};
        duk_pop_3(ctx);
        if (b.count < 0) break;
        bounds.push_back(b);
        total *= static_cast<size_t>(b.count);
    }
    duk_pop(ctx);
    // A script that changed the array's length has made a plain array of it.
    return bounds.size() == dims && total == count;
}

}  // namespace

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
    std::vector<com::ArrayBound> bounds;
    if (ReadBounds(ctx_, idx, items.size(), bounds)) {
        out = com::Variant::MakeArray(bounds);
        if (!items.empty()) out.arrayRef() = std::move(items);
    } else {
        out = com::Variant(std::move(items));
    }
    return true;
}

}  // namespace bv::script::js
