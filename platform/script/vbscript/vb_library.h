// What the built-in function tables of the library share: argument helpers and the
// tables themselves, which vb_builtins.cpp joins into one.
#pragma once

#include <span>
#include <string>

#include "platform/com/conversions.h"
#include "platform/com/hresult.h"
#include "platform/com/variant.h"
#include "platform/script/vbscript/vb_runtime.h"

namespace bv::script::vbs::lib {

using com::Variant;
using Args = std::span<Variant>;

// The value of an argument: an object answers its default value.
inline Variant Val(const Variant& v) { return v.IsObject() ? com::ValueOf(v) : v; }
inline bool Given(Args a, size_t i) { return i < a.size() && !a[i].IsMissing(); }
[[noreturn]] inline void BadArgument() { com::ThrowVbError(com::vb::InvalidProcedureCall); }
// A whole-number argument (CLng's rounding), `dflt` when left out.
inline int32_t IntArg(Args a, size_t i, int32_t dflt) { return Given(a, i) ? com::CLng(Val(a[i])) : dflt; }
// The compare argument: vbBinaryCompare (0) or vbTextCompare (1, and 2 as text); 5 otherwise.
inline bool TextCompareArg(Args a, size_t i) {
    const int32_t c = IntArg(a, i, 0);
    if (c < 0 || c > 2) BadArgument();
    return c != 0;
}

std::span<const Builtin> StringBuiltins();
std::span<const Builtin> MathBuiltins();
std::span<const Builtin> DateBuiltins();
std::span<const Builtin> FormatBuiltins();

// The RegExp object of `New RegExp`.
Variant NewRegExp();

}  // namespace bv::script::vbs::lib
