// The evaluator: runs the statements of a unit or a procedure and evaluates expressions
// for the Runtime, over the frames that hold a running call's variables. Internal to the
// engine.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "platform/script/vbscript/vb_runtime.h"

namespace bv::script::vbs {

// Procedure calls nest this deep at most; Execute and Eval count several calls each.
inline constexpr int kMaxCallDepth = 1000;

// Variables that code run by Execute declared in a procedure's call: their slots follow
// the procedure's own.
struct DynamicLocals {
    NameMap index;
    std::deque<com::Variant> values;
};

struct Frame {
    std::unique_ptr<DynamicLocals> dynamic;
    Proc* proc = nullptr;
    Proc* callee = nullptr;  // the procedure whose result slot this frame writes (recursion by name)
    Unit* unit = nullptr;
    VbInstance* me = nullptr;
    com::Variant** slots = nullptr;
    bool resumeNext = false;
};

// The object a value holds, as the script calls it: errors for a non-object, Nothing and
// an object without members.
com::Dispatch* DispatchOf(const com::Variant& v);
// An error from outside the engine (a host object, the object layer) as the script sees it.
VbError FromComError(const com::ComError& e);
// Array subscripts from call arguments.
std::vector<int32_t> Indices(std::span<const com::Variant> args);
// v(args): an array element, an object's default member, or v itself without arguments.
com::Variant Element(const com::Variant& v, std::span<com::Variant> args);

// The evaluator's entry points for the Runtime and the engine's objects.
namespace eval {

void ExecBlock(Runtime& rt, const Block& block, Frame& f);
com::Variant Eval(Runtime& rt, const Expr& e, Frame& f);
// Gives `e` the line and column of `s` when it has none.
void Position(Runtime& rt, VbError& e, const Stmt& s, Frame& f);
com::Variant CallProc(Runtime& rt, Proc& p, VbInstance* me, std::span<Arg> args);
com::Variant CallBuiltin(Runtime& rt, const GlobalEntry& g, std::span<com::Variant> args);
// Whether a call with `argCount` arguments indexes what `p` returns rather than passing them.
bool IndexesResult(const Proc& p, size_t argCount);

}  // namespace eval

}  // namespace bv::script::vbs
