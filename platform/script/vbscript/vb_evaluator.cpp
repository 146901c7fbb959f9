/*
 * Runs parsed VBScript by walking its tree. Exec runs a statement and handles its errors, Eval
 * computes an expression, and Assign stores into a variable, element or property. Calls meet in
 * CallProc, which builds a Frame of slot pointers, runs the body and hands back ByRef values. Exit
 * statements travel upwards as Flow values, errors as exceptions that get their position at the
 * innermost statement. The Evaluator keeps no state of its own: call depth, Err, globals and host
 * objects live in the Runtime, and locals, Me and the On Error setting in the Frame.
 */
#include "platform/script/vbscript/vb_evaluator.h"

#include <pthread.h>

#include <cmath>
#include <limits>

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"
#include "platform/script/vbscript/vb_library.h"
#include "platform/script/vbscript/vb_lexer.h"
#include "platform/script/vbscript/vb_operators.h"
#include "platform/script/vbscript/vb_parser.h"
#include "platform/text/case_fold.h"

namespace bv::script::vbs {

using com::Variant;

namespace {

// The syntax a.b(c) does not tell a method from a property read, so both flags go to the object,
// which picks what fits.
constexpr int kGetOrCall = com::DISPATCH_METHOD | com::DISPATCH_PROPERTYGET;

// How a statement ended. A block stops at the first value other than Normal and passes it up until
// the matching loop turns it back into Normal. No loop consumes ExitProc, so it ends the
// procedure's body.
enum class Flow : uint8_t { Normal, ExitDo, ExitFor, ExitProc };

// The lowest native stack address script code may reach on this thread: a quarter of
// the thread's stack stays in reserve, so that recursion of any kind (procedures within
// procedures, each deep in blocks, Eval) ends in "Out of stack space", never in a crash.
uintptr_t StackFloor() {
    // Worked out once per thread, since each thread has its own stack and asking pthread on every
    // block would be costly.
    thread_local const uintptr_t floor = [] {
        pthread_attr_t attr;
        // A floor of 0 switches the check off, as no address lies below it; kMaxCallDepth then
        // still limits recursion.
        if (pthread_getattr_np(pthread_self(), &attr) != 0) return uintptr_t{0};
        void* low = nullptr;
        size_t size = 0;
        const bool ok = pthread_attr_getstack(&attr, &low, &size) == 0;
        pthread_attr_destroy(&attr);
        // The stack grows downwards from low + size, so the reserve is its lowest quarter: with 8
        // MB, script code stops when 2 MB are left.
        return ok ? reinterpret_cast<uintptr_t>(low) + size / 4 : uintptr_t{0};
    }();
    return floor;
}

void CheckStack() {
    // The address of the current frame shows how deep the native stack is, whatever mix of calls
    // and blocks led here.
    if (reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < StackFloor()) ThrowRuntime(err::OutOfStack);
}

}  // namespace

// Gives the object behind a value, with a separate error for no object, Nothing, and an object
// without late binding. The pointer owns nothing: the caller must keep `v` or a Ptr of its own
// while it uses it.
com::Dispatch* DispatchOf(const Variant& v) {
    if (!v.IsObject()) ThrowRuntime(com::vb::ObjectRequired);
    com::Object* o = v.objVal().get();
    if (!o) ThrowRuntime(com::vb::ObjectVariableNotSet);
    auto* d = dynamic_cast<com::Dispatch*>(o);
    if (!d) ThrowRuntime(com::vb::NoSuchMember);
    return d;
}

VbError FromComError(const com::ComError& e) {
    std::string source = e.source();
    std::string description = e.description();
    // An error without a source comes from the object layer and is made VBScript's own. One that
    // names its source keeps both source and description. The result has no position yet; Exec or
    // Guarded adds it.
    if (source.empty()) {
        source = kRuntimeSource;
        // The object layer's standard texts become VBScript's own for the same number.
        if (description == com::VbErrorText(e.number())) {
            std::string_view t = ErrorText(e.number());
            if (!t.empty()) description = std::string(t);
        }
    }
    return VbError(e.number(), std::move(source), std::move(description));
}

std::vector<int32_t> Indices(std::span<const Variant> args) {
    std::vector<int32_t> index;
    index.reserve(args.size());
    for (const Variant& a : args) {
        // An omitted index, as in a(1,), is refused before the conversion to a number.
        if (a.IsMissing()) ThrowRuntime(com::vb::SubscriptOutOfRange);
        index.push_back(com::CLng(a));
    }
    return index;
}

// Applies parentheses to a value already computed: an array gives an element, an object its
// default member. A plain value accepts empty parentheses and returns itself, and anything else is
// a type mismatch.
Variant Element(const Variant& v, std::span<Variant> args) {
    if (v.IsArray()) return v.GetElement(Indices(args));
    if (v.IsObject()) return DispatchOf(v)->Invoke("", kGetOrCall, args);
    if (args.empty()) return v;
    ThrowRuntime(com::vb::TypeMismatch);
}

// The tree walker. It holds just a reference to the Runtime, so making one for each entry costs
// nothing and nested runs share their state through the Runtime.
struct Evaluator {
    Runtime& rt;

    // -- calls

    Variant CallProc(Proc& p, VbInstance* me, std::span<Arg> args) {
        // The count must match exactly. An argument left empty between commas still counts, as it
        // arrives as a Missing value.
        if (args.size() != p.params.size()) ThrowRuntime(com::vb::WrongNumberOfArguments, p.name);
        // Two limits guard recursion: this one counts calls, and CheckStack measures the native
        // stack, which deep nesting can use up long before the count is reached.
        if (rt.depth_ >= kMaxCallDepth) ThrowRuntime(err::OutOfStack);
        CheckStack();
        const size_t n = static_cast<size_t>(p.slotCount);
        // Up to 16 slots live on the native stack, which spares most small procedures two heap
        // allocations per call; larger ones use the vectors.
        Variant storage[16];
        Variant* inlinePtrs[16];
        std::vector<Variant> bigStorage;
        std::vector<Variant*> bigPtrs;
        Variant* values = storage;
        Variant** ptrs = inlinePtrs;
        if (n > 16) {
            bigStorage.resize(n);
            bigPtrs.resize(n);
            values = bigStorage.data();
            ptrs = bigPtrs.data();
        }
        // Code reaches a slot through its pointer. Each pointer first aims at the call's own
        // storage; a ByRef parameter is then aimed at the caller's variable, so writing the
        // parameter writes that variable at once.
        for (size_t i = 0; i < n; ++i) ptrs[i] = &values[i];
        for (size_t i = 0; i < args.size(); ++i) {
            if (args[i].ref && !p.params[i].byVal) ptrs[i] = args[i].ref;
            else if (args[i].ref) values[i] = *args[i].ref;
            else values[i] = std::move(args[i].value);
        }
        Frame f;
        f.proc = &p;
        // EvalCall uses callee to tell a recursive call from a read of the function's result.
        f.callee = &p;
        f.unit = p.unit;
        f.me = me;
        f.slots = ptrs;
        // Restores the depth and the current frame in its destructor, so an error that unwinds the
        // call leaves the Runtime as it was before.
        struct Depth {
            Runtime& rt;
            Frame* saved;
            Depth(Runtime& r, Frame* f) : rt(r), saved(r.current_) {
                ++rt.depth_;
                rt.current_ = f;
            }
            ~Depth() {
                --rt.depth_;
                rt.current_ = saved;
            }
        } depth(rt, &f);
        // The Flow is dropped: Exit Sub or Exit Function has done its work once the body has
        // stopped.
        ExecBlock(p.body, f);
        // ByRef parameters given a value (an array element, a property) hand it back.
        for (size_t i = 0; i < args.size(); ++i)
            if (!args[i].ref && !p.params[i].byVal) args[i].value = std::move(values[i]);
        // A function's result is an ordinary slot that its body assigns to. A procedure without
        // one has a negative resultSlot and gives Empty.
        if (p.resultSlot >= 0) return std::move(values[p.resultSlot]);
        return Variant();
    }

    Variant CallWithExprs(Proc& p, VbInstance* me, const std::vector<ExprP>& exprs, Frame& f) {
        Arg inlineArgs[8];
        std::vector<Arg> big;
        Arg* args = inlineArgs;
        if (exprs.size() > 8) {
            big.resize(exprs.size());
            args = big.data();
        }
        const size_t count = exprs.size();
        // Array elements go ByRef too: they are written back when the procedure changed
        // them. A property passes a copy, as in VB.
        bool writeBack = false;
        for (size_t i = 0; i < count; ++i) {
            const Expr* e = exprs[i].get();
            // The index is tested first because a script may pass too many arguments; CallProc
            // reports that after they have been evaluated.
            const bool byRef = i < p.params.size() && !p.params[i].byVal;
            if (!e) args[i].value = Variant::Missing();
            else if (byRef && e->kind == EK::Name) {
                // Null means that the name is a constant, a function or a host member; its value
                // is then passed instead of a reference.
                args[i].ref = RefOf(static_cast<const NameExpr&>(*e), f, false);
                if (!args[i].ref) args[i].value = Eval(*e, f);
            } else {
                args[i].value = Eval(*e, f);
                // At this point the call may be an array element or a function call. That is
                // settled after the procedure has run, and by then just for arguments whose value
                // changed.
                if (byRef && e->kind == EK::Call) writeBack = true;
            }
        }
        std::vector<Variant> before;
        if (writeBack) {
            before.resize(count);
            // The values are copied before the call, because CallProc overwrites args[i].value
            // with what the parameter held at the end.
            for (size_t i = 0; i < count; ++i)
                if (!args[i].ref) before[i] = args[i].value;
        }
        Variant result = CallProc(p, me, std::span<Arg>(args, count));
        if (writeBack) {
            for (size_t i = 0; i < count && i < p.params.size(); ++i) {
                const Expr* e = exprs[i].get();
                if (!e || args[i].ref || p.params[i].byVal || e->kind != EK::Call) continue;
                // An unchanged element is not assigned, so a procedure that merely reads its
                // parameter causes no write.
                if (args[i].value == before[i]) continue;
                // With Sub Inc(n) adding 1, Inc a(2) stores the new value in a(2); for Inc F(2),
                // where F is a function, the changed value is discarded.
                if (e->kind == EK::Call && !IsArrayElement(static_cast<const CallExpr&>(*e), f)) continue;
                Assign(*e, args[i].value, args[i].value.IsObject(), f);
            }
        }
        return result;
    }

    bool IsArrayElement(const CallExpr& c, Frame& f) {
        if (c.target->kind != EK::Name) return false;
        // A name that is no variable gives null here and so counts as no array.
        Variant* v = RefOf(static_cast<const NameExpr&>(*c.target), f, false);
        return v && v->IsArray();
    }

    std::vector<Variant> Values(const std::vector<ExprP>& exprs, Frame& f) {
        std::vector<Variant> out;
        // One place more than the arguments need: Assign appends the value to be stored to this
        // list.
        out.reserve(exprs.size() + 1);
        for (const auto& e : exprs) out.push_back(e ? Eval(*e, f) : Variant::Missing());
        return out;
    }

    Variant CallBuiltin(const GlobalEntry& g, std::span<Variant> args) {
        const Builtin& b = *g.builtin;
        const int n = static_cast<int>(args.size());
        // A negative maxArgs means no upper limit. Built-in functions rely on this check when they
        // index their arguments.
        if (n < b.minArgs || (b.maxArgs >= 0 && n > b.maxArgs)) ThrowRuntime(com::vb::WrongNumberOfArguments, b.name);
        return b.fn(rt, args);
    }

    // A host call: the arguments that are variables take back what a ByRef parameter left.
    Variant CallDispatch(com::Dispatch& d, std::string_view name, int kind, const std::vector<ExprP>& exprs, Frame& f) {
        std::vector<Variant> args = Values(exprs, f);
        Variant r = d.Invoke(name, kind, args);
        for (size_t i = 0; i < exprs.size(); ++i) {
            const Expr* e = exprs[i].get();
            if (e && e->kind == EK::Name) {
                Variant* v = RefOf(static_cast<const NameExpr&>(*e), f, false);
                // Just bare variable names are written back, and just when the value differs; an
                // element, a property or a name in parentheses keeps its value.
                if (v && !(*v == args[i])) *v = std::move(args[i]);
            }
        }
        return r;
    }

    Variant CallMember(const Variant& obj, const MemberExpr& m, int kind, const std::vector<ExprP>& exprs, Frame& f) {
        com::Dispatch* d = DispatchOf(obj);
        // Objects of script classes are resolved here, with private access and ByRef parameters;
        // host objects go through Invoke with a list of values.
        if (auto* inst = dynamic_cast<VbInstance*>(d)) {
            const ClassDef& cls = inst->cls();
            // The member's index is remembered in the expression itself, for the class last seen
            // there. In a loop over one class the name is looked up once; an object of another
            // class misses, looks it up and replaces the entry.
            int index = m.cacheClass == &cls ? m.cacheIndex : -1;
            if (index < 0) {
                auto it = cls.memberIndex.find(m.name);
                if (it == cls.memberIndex.end()) ThrowRuntime(com::vb::NoSuchMember, m.name);
                index = it->second;
                m.cacheClass = &cls;
                m.cacheIndex = index;
            }
            const ClassMember& cm = cls.members[static_cast<size_t>(index)];
            // Private access goes by class, not by object: code of a class may use private members
            // of another instance of the same class.
            const bool internal = f.me && &f.me->cls() == &cls;
            // From outside, a private member raises the same error as one that does not exist.
            if (!cm.isPublic && !internal) ThrowRuntime(com::vb::NoSuchMember, m.name);
            // Keeps the object alive while its own code runs, since the method may clear the last
            // variable that refers to it.
            com::Ptr<VbInstance> hold(inst);
            if (cm.field >= 0) {
                if (exprs.empty()) return inst->fields[static_cast<size_t>(cm.field)];
                std::vector<Variant> args = Values(exprs, f);
                return Element(inst->fields[static_cast<size_t>(cm.field)], args);
            }
            // A method comes first when the call allows one, then the Property Get, then a method
            // again for a plain property read. Null is left for a property that can just be
            // written.
            Proc* p = (kind & com::DISPATCH_METHOD) && cm.method ? cm.method : cm.get ? cm.get : cm.method;
            if (!p) ThrowRuntime(com::vb::NoSuchMember, m.name);
            if (IndexesResult(*p, exprs.size())) {
                static const std::vector<ExprP> none;
                // The getter runs without arguments first; the arguments are evaluated afterwards
                // and applied to its result, so obj.List(2) gives element 2 of the array List
                // returns.
                Variant result = CallWithExprs(*p, inst, none, f);
                std::vector<Variant> args = Values(exprs, f);
                return Element(result, args);
            }
            return CallWithExprs(*p, inst, exprs, f);
        }
        com::Ptr<com::Dispatch> hold(d);
        return CallDispatch(*d, m.name, kind, exprs, f);
    }

    // p(args) where p is a Property Get without parameters indexes its result (its
    // default member, an array element).
    static bool IndexesResult(const Proc& p, size_t argCount) {
        // A getter that declares parameters takes the arguments itself; functions and subs do so
        // too, and there a wrong count is an error.
        return argCount > 0 && p.params.empty() && p.kind == ProcKind::PropertyGet;
    }

    // The object before a ".": a variable that holds none is named in the 424.
    Variant ObjectOf(const MemberExpr& m, Frame& f) {
        // A leading dot has no object of its own and reads the slot that the enclosing With
        // filled.
        if (!m.object) return *f.slots[WithSlot(m.withId, f)];
        Variant v = Eval(*m.object, f);
        // For x.Name with x = 5 the error names x; an object computed by a longer expression has
        // no name to show, and DispatchOf raises the plain error later.
        if (!v.IsObject() && m.object->kind == EK::Name)
            ThrowRuntime(com::vb::ObjectRequired, static_cast<const NameExpr&>(*m.object).name);
        return v;
    }

    // Within a procedure the With slots follow at withBase among its other slots: base 4 and id 1
    // use slot 5. Script-level code uses the id as it is.
    static int WithSlot(int id, const Frame& f) { return f.proc ? f.proc->withBase + id : id; }

    // -- names

    // The variable a name stands for, or null when it is no variable (a procedure, a
    // constant read). With `write`, an undeclared name becomes a variable (500 under
    // Option Explicit) and a constant or procedure raises 501.
    // An implicit local is the script-level variable of its name while there is one.
    static Variant* ImplicitSlot(const NameExpr& n, Frame& f) {
        // The kind is tested on every use, so a script-level variable that appears later takes
        // over from the local slot at once.
        return n.global->kind == GlobalEntry::Variable ? &n.global->value : f.slots[n.index];
    }

    Variant* RefOf(const NameExpr& n, Frame& f, bool write) {
        switch (n.ref) {
        case RefKind::Local: return f.slots[n.index];
        case RefKind::Implicit: return ImplicitSlot(n, f);
        // Fields of the running object are reached directly, so f.me must be set wherever the
        // parser resolved a name to a field.
        case RefKind::Field: return &f.me->fields[static_cast<size_t>(n.index)];
        case RefKind::Member:
            if (write) ThrowRuntime(err::IllegalAssignment, n.name);
            return nullptr;
        case RefKind::Undefined: ThrowRuntime(err::VariableUndefined, n.name);
        case RefKind::Global: break;
        }
        GlobalEntry& g = *n.global;
        switch (g.kind) {
        case GlobalEntry::Variable: return &g.value;
        case GlobalEntry::Unset:
            if (!write) {
                // A read must not turn a host member's name into a variable, which would hide the
                // member from then on; null tells the caller to evaluate the name instead.
                for (const auto& o : rt.memberObjects_)
                    if (o->HasMember(g.name)) return nullptr;
            }
            if (f.unit && f.unit->optionExplicit) ThrowRuntime(err::VariableUndefined, n.name);
            // Without Option Explicit the first use makes the variable. The entry itself changes
            // kind, so code that was resolved to it earlier sees the variable as well.
            g.kind = GlobalEntry::Variable;
            return &g.value;
        default:
            if (write) ThrowRuntime(err::IllegalAssignment, n.name);
            return nullptr;
        }
    }

    com::Dispatch* MemberObject(const GlobalEntry& g) {
        // Searched from the end, so when two host objects have a member of the same name, the one
        // later in the list wins.
        for (auto it = rt.memberObjects_.rbegin(); it != rt.memberObjects_.rend(); ++it)
            if ((*it)->HasMember(g.name)) return it->get();
        return nullptr;
    }

    Variant EvalName(const NameExpr& n, Frame& f) {
        switch (n.ref) {
        case RefKind::Local: return *f.slots[n.index];
        case RefKind::Implicit: return *ImplicitSlot(n, f);
        case RefKind::Field: return f.me->fields[static_cast<size_t>(n.index)];
        // Inside the class, a member's bare name is a call without arguments; the final true
        // grants access to private members.
        case RefKind::Member: return rt.InvokeMember(*f.me, n.index, kGetOrCall, {}, true);
        case RefKind::Undefined: ThrowRuntime(err::VariableUndefined, n.name);
        case RefKind::Global: break;
        }
        GlobalEntry& g = *n.global;
        switch (g.kind) {
        case GlobalEntry::Variable:
        case GlobalEntry::Constant:
        case GlobalEntry::NamedObject: return g.value;
        // A procedure's name on its own calls it, so x = F runs F. Inside F itself its name is the
        // local result slot and does not come here.
        case GlobalEntry::Procedure: {
            std::vector<ExprP> none;
            return CallWithExprs(*g.proc, nullptr, none, f);
        }
        // The argument check still applies: Now works as a bare name, while Year raises a wrong
        // number of arguments.
        case GlobalEntry::BuiltinFunction: return CallBuiltin(g, {});
        case GlobalEntry::Class: ThrowRuntime(com::vb::TypeMismatch, n.name);
        case GlobalEntry::Unset: break;
        }
        if (com::Dispatch* d = MemberObject(g)) return d->Invoke(g.name, kGetOrCall, {});
        if (f.unit && f.unit->optionExplicit) ThrowRuntime(err::VariableUndefined, n.name);
        // Reading an unknown name gives Empty and creates nothing; it is RefOf that makes the
        // variable.
        return Variant();
    }

    Variant EvalCall(const CallExpr& c, Frame& f, int kind) {
        const Expr& t = *c.target;
        if (t.kind == EK::Member) {
            const auto& m = static_cast<const MemberExpr&>(t);
            return CallMember(ObjectOf(m, f), m, kind, c.args, f);
        }
        if (t.kind != EK::Name) {
            Variant v = Eval(t, f);
            std::vector<Variant> args = Values(c.args, f);
            return Element(v, args);
        }
        const auto& n = static_cast<const NameExpr&>(t);
        switch (n.ref) {
        case RefKind::Local:
            // In a function's body its own name followed by arguments is a recursive call, as in
            // Fact = n * Fact(n - 1); without arguments it is the result slot. This comes before
            // the array test, so arguments always mean the call.
            if (f.callee && n.index == f.callee->resultSlot && !c.args.empty()) return CallWithExprs(*f.callee, f.me, c.args, f);
            [[fallthrough]];
        case RefKind::Implicit:
        case RefKind::Field: {
            Variant& v = *RefOf(n, f, false);
            // Up to eight indices are collected in a fixed array, which spares two vectors for
            // each element read in a loop; more go the general way through Element.
            if (v.IsArray() && c.args.size() <= 8) {
                int32_t index[8];
                for (size_t i = 0; i < c.args.size(); ++i) {
                    if (!c.args[i]) ThrowRuntime(com::vb::SubscriptOutOfRange);
                    const Variant x = Eval(*c.args[i], f);
                    // Integers are taken as they are; other values, such as the text "2" or a
                    // Double, go through CLng.
                    index[i] = x.vt() == com::VT_I2 || x.vt() == com::VT_I4 ? static_cast<int32_t>(x.intVal()) : com::CLng(x);
                }
                return v.GetElement(std::span<const int32_t>(index, c.args.size()));
            }
            // A copy is used because evaluating the arguments can run script code that assigns the
            // variable; the object or value being indexed stays the one found here.
            Variant copy = v;
            if (copy.IsObject()) return CallDispatch(*DispatchOf(copy), "", kGetOrCall, c.args, f);
            std::vector<Variant> args = Values(c.args, f);
            return Element(copy, args);
        }
        case RefKind::Member: {
            const ClassMember& m = f.me->cls().members[static_cast<size_t>(n.index)];
            // A method comes before a Property Get of the same name.
            Proc* p = m.method ? m.method : m.get;
            if (!p) ThrowRuntime(com::vb::NoSuchMember, n.name);
            if (IndexesResult(*p, c.args.size())) {
                static const std::vector<ExprP> none;
                Variant result = CallWithExprs(*p, f.me, none, f);
                std::vector<Variant> args = Values(c.args, f);
                return Element(result, args);
            }
            return CallWithExprs(*p, f.me, c.args, f);
        }
        case RefKind::Undefined: ThrowRuntime(err::VariableUndefined, n.name);
        case RefKind::Global: break;
        }
        GlobalEntry& g = *n.global;
        switch (g.kind) {
        case GlobalEntry::Procedure: return CallWithExprs(*g.proc, nullptr, c.args, f);
        case GlobalEntry::BuiltinFunction: {
            std::vector<Variant> args = Values(c.args, f);
            return CallBuiltin(g, args);
        }
        case GlobalEntry::Variable:
        case GlobalEntry::Constant:
        case GlobalEntry::NamedObject: {
            if (g.value.IsObject()) {
                // Holds the object during the call, in case the code it runs assigns another value
                // to the global variable.
                Variant obj = g.value;
                return CallDispatch(*DispatchOf(obj), "", kGetOrCall, c.args, f);
            }
            std::vector<Variant> args = Values(c.args, f);
            return Element(g.value, args);
        }
        case GlobalEntry::Class: ThrowRuntime(com::vb::TypeMismatch, n.name);
        case GlobalEntry::Unset: break;
        }
        if (com::Dispatch* d = MemberObject(g)) {
            com::Ptr<com::Dispatch> hold(d);
            // `kind` is passed on, so a call written as a statement asks the host for a method
            // alone, while one in an expression also accepts a property.
            return CallDispatch(*d, g.name, kind, c.args, f);
        }
        if (f.unit && f.unit->optionExplicit) ThrowRuntime(err::VariableUndefined, n.name);
        // With arguments an unknown name cannot be Empty as in EvalName: there is nothing to
        // index, so it is a type mismatch.
        ThrowRuntime(com::vb::TypeMismatch, n.name);
    }

    // -- expressions

    Variant Eval(const Expr& e, Frame& f) {
        switch (e.kind) {
        case EK::Literal: return static_cast<const LiteralExpr&>(e).value;
        case EK::Name: return EvalName(static_cast<const NameExpr&>(e), f);
        case EK::Member: {
            const auto& m = static_cast<const MemberExpr&>(e);
            static const std::vector<ExprP> none;
            return CallMember(ObjectOf(m, f), m, kGetOrCall, none, f);
        }
        case EK::Call: return EvalCall(static_cast<const CallExpr&>(e), f, kGetOrCall);
        case EK::Binary: {
            const auto& b = static_cast<const BinaryExpr&>(e);
            // A chain of operators is stored flat and worked from left to right: 10 - 3 - 2 starts
            // with 10 and takes off 3, then 2. A text joined from hundreds of pieces therefore
            // needs no deep recursion.
            Variant acc = Eval(*b.first, f);
            for (const auto& step : b.steps) {
                Variant r = Eval(*step.operand, f);
                // A text being built by & grows in place once it is this chain's own.
                if (step.op == Op::Concat && acc.IsString()) acc.AppendString(TextOf(r).strVal());
                else acc = Binary(step.op, acc, r);
            }
            return acc;
        }
        case EK::Unary: {
            const auto& u = static_cast<const UnaryExpr&>(e);
            Variant v = Eval(*u.operand, f);
            return u.op == Op::Neg ? Negate(v) : LogicalNot(v);
        }
        // Parentheses change how a value is passed, not the value: F (x) has kind Paren, not Name,
        // so CallWithExprs passes a copy and F cannot change x.
        case EK::Paren: return Eval(*static_cast<const ParenExpr&>(e).inner, f);
        case EK::Me: return Variant(com::Ptr<com::Object>(f.me));
        case EK::New: {
            const auto& n = static_cast<const NewExpr&>(e);
            if (n.global->kind != GlobalEntry::Class) {
                // Checked after the script's own classes, so a script that defines a class RegExp
                // gets its own.
                if (text::EqualsNoCase(n.className, "RegExp")) return lib::NewRegExp();
                ThrowRuntime(err::ClassNotDefined, n.className);
            }
            return NewInstance(*n.global->cls);
        }
        }
        return Variant();
    }

    // What x adds to a text in "text & x" (Null adds nothing).
    static Variant TextOf(Variant x) {
        if (x.IsString()) return x;
        // Joining to an empty text applies the usual conversion rules of &, so the number 5
        // becomes "5".
        return Concatenate(Variant(std::string()), x);
    }

    // The variable a name stands for when it is a plain variable, else null.
    Variant* VariableSlot(const NameExpr& n, Frame& f) {
        // Unlike RefOf it neither creates a variable nor raises an error, so AppendInPlace can ask
        // without side effects and still decline.
        switch (n.ref) {
        case RefKind::Local: return f.slots[n.index];
        case RefKind::Implicit: return ImplicitSlot(n, f);
        case RefKind::Field: return &f.me->fields[static_cast<size_t>(n.index)];
        case RefKind::Global: return n.global->kind == GlobalEntry::Variable ? &n.global->value : nullptr;
        default: return nullptr;
        }
    }

    // s = s & x & y: when s holds a text, x and y are evaluated (in order, as the chain
    // would) and appended to s in place; s alone holding its text, the append costs the
    // length of x and y, not of s. False when the statement is no such append.
    bool AppendInPlace(const NameExpr& target, const Expr& value, Frame& f) {
        if (value.kind != EK::Binary) return false;
        const auto& b = static_cast<const BinaryExpr&>(value);
        // The target must be the first operand: s = "x" & s puts text in front and cannot be done
        // by appending.
        if (b.steps.empty() || b.steps[0].op != Op::Concat || b.first->kind != EK::Name) return false;
        const auto& first = static_cast<const NameExpr&>(*b.first);
        // Both names must stand for the same place: the same entry for globals, otherwise the same
        // kind and index.
        if (first.ref != target.ref || (first.ref == RefKind::Global ? first.global != target.global : first.index != target.index))
            return false;
        Variant* slot = VariableSlot(target, f);
        // The last point at which it declines. No operand has been evaluated yet, so the caller
        // can run the whole statement the usual way without calling a function twice.
        if (!slot || !slot->IsString()) return false;
        // Keeps the text s had at the start, and by comparing its data below shows whether an
        // operand replaced it.
        Variant start = *slot;
        Variant tail;
        for (const auto& step : b.steps) {
            // The pieces are collected apart from s, because a later operand may read s and must
            // still see its old text: with s = "ab", s = s & "c" & s gives "abcab".
            Variant piece = TextOf(Eval(*step.operand, f));
            if (tail.IsEmpty()) tail = std::move(piece);
            else tail.AppendString(piece.strVal());
        }
        // The slot is looked up again, as an operand may have run code that created a script-level
        // variable of the same name.
        Variant* now = VariableSlot(target, f);
        if (now == slot && slot->IsString() && slot->strVal().data() == start.strVal().data()) {
            start = Variant();  // s alone holds its text again
            slot->AppendString(tail.strVal());
            return true;
        }
        // The operands changed s: the value is the text s had, as the chain reads it.
        start.AppendString(tail.strVal());
        // If s was "ab" and F sets s to "z" and returns "c", then s = s & F() stores "abc": the
        // first operand was read before F ran.
        Assign(target, std::move(start), false, f);
        return true;
    }

    static bool Small(const Variant& v) { return v.vt() == com::VT_I2 || v.vt() == com::VT_I4; }

    Variant Binary(Op op, const Variant& l, const Variant& r) {
        // The common cases first: integers and strings.
        if (Small(l) && Small(r)) {
            // 64 bits hold the sum, difference or product of two 32-bit numbers, so the range can
            // be tested after the calculation.
            const int64_t x = l.intVal(), y = r.intVal();
            const bool narrow = l.vt() == com::VT_I2 && r.vt() == com::VT_I2;
            // Gives the smallest type that fits, but no narrower than the operands: 300 * 200 from
            // two Integers is the Long 60000, and 2147483647 + 1 becomes a Double.
            auto fit = [narrow](int64_t v) {
                if (narrow && v >= -32768 && v <= 32767) return Variant(static_cast<int16_t>(v));
                if (v >= INT32_MIN && v <= INT32_MAX) return Variant(static_cast<int32_t>(v));
                return Variant(static_cast<double>(v));
            };
            switch (op) {
            case Op::Add: return fit(x + y);
            case Op::Sub: return fit(x - y);
            case Op::Mul: return fit(x * y);
            case Op::Eq: return Variant(x == y);
            case Op::Ne: return Variant(x != y);
            case Op::Lt: return Variant(x < y);
            case Op::Gt: return Variant(x > y);
            case Op::Le: return Variant(x <= y);
            case Op::Ge: return Variant(x >= y);
            // Other operators, such as division, follow the general rules of BinaryOp below.
            default: break;
            }
        } else if (op == Op::Concat && l.IsString() && r.IsString()) {
            std::string s;
            s.reserve(l.strVal().size() + r.strVal().size());
            s += l.strVal();
            s += r.strVal();
            return Variant(std::move(s));
        }
        return BinaryOp(op, l, r);
    }

    Variant NewInstance(const ClassDef& cls) {
        com::Ptr<VbInstance> obj = com::MakePtr<VbInstance>(rt.shared_, cls);
        // Bounds of array fields are evaluated in a fresh frame, not in that of the code that
        // creates the object.
        Frame top;
        for (size_t i = 0; i < cls.fields.size(); ++i) {
            const FieldDef& fd = cls.fields[i];
            if (fd.isArray) obj->fields[i] = MakeArray(fd.bounds, top, !fd.bounds.empty());
        }
        // The initializer runs last, so it finds the array fields already made; `obj` holds the
        // object meanwhile.
        if (cls.initialize) CallProc(*cls.initialize, obj.get(), {});
        return Variant(com::Ptr<com::Object>(obj));
    }

    // The elements of a dimension from its upper bound (0 is the lower): 9 below -1; a
    // bound of 2147483647 asks for more elements than an array can hold (7).
    static int32_t ElementCount(int32_t upper) {
        if (upper < -1) ThrowRuntime(com::vb::SubscriptOutOfRange);
        if (upper == std::numeric_limits<int32_t>::max()) ThrowRuntime(com::vb::OutOfMemory);
        // An upper bound of 5 gives 6 elements and -1 gives none. Adding 1 cannot overflow, since
        // the largest bound was refused above.
        return upper + 1;
    }

    // `fixed` is true for an array declared with bounds, as in Dim a(5), and false for Dim a() and
    // for arrays made by ReDim.
    Variant MakeArray(const std::vector<ExprP>& bounds, Frame& f, bool fixed) {
        std::vector<com::ArrayBound> b;
        for (const auto& e : bounds) {
            b.push_back(com::ArrayBound{0, ElementCount(com::CLng(Eval(*e, f)))});
        }
        return Variant::MakeArray(b, com::VT_VARIANT, fixed);
    }

    // -- assignment

    Variant Prepare(Variant value, bool isSet) {
        // Set demands an object and stores the reference. A plain assignment of an object stores
        // its value instead, so x = obj reads the default property.
        if (isSet) {
            if (!value.IsObject()) ThrowRuntime(com::vb::ObjectRequired);
            return value;
        }
        if (value.IsObject()) return com::ValueOf(value);
        return value;
    }

    void Assign(const Expr& target, Variant value, bool isSet, Frame& f) {
        const int put = isSet ? com::DISPATCH_PROPERTYPUTREF : com::DISPATCH_PROPERTYPUT;
        switch (target.kind) {
        case EK::Name: {
            const auto& n = static_cast<const NameExpr&>(target);
            // Assigning to a member's name within its class runs the Property Let or Set, with
            // access to private ones.
            if (n.ref == RefKind::Member) {
                Variant v = Prepare(std::move(value), isSet);
                rt.InvokeMember(*f.me, n.index, put, std::span<Variant>(&v, 1), true);
                return;
            }
            if (n.ref == RefKind::Global && n.global->kind == GlobalEntry::Unset) {
                // A name that is still unset may be a property of a host object; that is tried
                // before RefOf would turn the name into a new variable.
                if (com::Dispatch* d = MemberObject(*n.global)) {
                    Variant v = Prepare(std::move(value), isSet);
                    d->Invoke(n.name, put, std::span<Variant>(&v, 1));
                    return;
                }
            }
            Variant* slot = RefOf(n, f, true);
            *slot = Prepare(std::move(value), isSet);
            return;
        }
        case EK::Member: {
            const auto& m = static_cast<const MemberExpr&>(target);
            Variant obj = ObjectOf(m, f);
            Variant v = Prepare(std::move(value), isSet);
            com::Dispatch* d = DispatchOf(obj);
            if (auto* inst = dynamic_cast<VbInstance*>(d)) {
                auto it = inst->cls().memberIndex.find(m.name);
                if (it == inst->cls().memberIndex.end()) ThrowRuntime(com::vb::NoSuchMember, m.name);
                // The same rule as in CallMember: access to private members goes by class.
                const bool internal = f.me && &f.me->cls() == &inst->cls();
                rt.InvokeMember(*inst, it->second, put, std::span<Variant>(&v, 1), internal);
                return;
            }
            d->Invoke(m.name, put, std::span<Variant>(&v, 1));
            return;
        }
        case EK::Call: {
            const auto& c = static_cast<const CallExpr&>(target);
            if (c.target->kind == EK::Member) {
                const auto& m = static_cast<const MemberExpr&>(*c.target);
                Variant obj = ObjectOf(m, f);
                std::vector<Variant> args = Values(c.args, f);
                // A property put takes the new value as its last argument, after the indices:
                // d("k") = 5 passes "k", 5.
                args.push_back(Prepare(std::move(value), isSet));
                com::Dispatch* d = DispatchOf(obj);
                if (auto* inst = dynamic_cast<VbInstance*>(d)) {
                    auto it = inst->cls().memberIndex.find(m.name);
                    if (it == inst->cls().memberIndex.end()) ThrowRuntime(com::vb::NoSuchMember, m.name);
                    const bool internal = f.me && &f.me->cls() == &inst->cls();
                    rt.InvokeMember(*inst, it->second, put, args, internal);
                    return;
                }
                d->Invoke(m.name, put, args);
                return;
            }
            if (c.target->kind == EK::Name) {
                const auto& n = static_cast<const NameExpr&>(*c.target);
                std::vector<Variant> args = Values(c.args, f);
                if (n.ref == RefKind::Member) {
                    args.push_back(Prepare(std::move(value), isSet));
                    rt.InvokeMember(*f.me, n.index, put, args, true);
                    return;
                }
                Variant* slot = RefOf(n, f, true);
                if (slot->IsArray()) {
                    // The element is written in the variable's own array through the slot; a copy
                    // would lose the change.
                    slot->SetElement(Indices(args), Prepare(std::move(value), isSet));
                    return;
                }
                if (slot->IsObject()) {
                    // Holds the object during Invoke, because the code it runs may clear the
                    // variable.
                    Variant obj = *slot;
                    args.push_back(Prepare(std::move(value), isSet));
                    DispatchOf(obj)->Invoke("", put, args);
                    return;
                }
                // x(1) = 2 with x a plain value: there is no element to store into.
                ThrowRuntime(com::vb::TypeMismatch, n.name);
            }
            // f(0)("k") = v: the object the call gives takes the value through its
            // default member.
            Variant obj = Eval(*c.target, f);
            if (obj.IsObject()) {
                std::vector<Variant> args = Values(c.args, f);
                args.push_back(Prepare(std::move(value), isSet));
                DispatchOf(obj)->Invoke("", put, args);
                return;
            }
            break;
        }
        default: break;
        }
        // Targets that are no place to store, such as a literal or the plain result of a call, end
        // here.
        ThrowRuntime(err::IllegalAssignment);
    }

    // -- statements

    void Tick() {
        // The host is asked once in 1024 ticks, which keeps the check cheap. Statements and loop
        // passes both tick, so an empty endless loop is stopped too.
        if ((++rt.ticks_ & 1023) == 0) CheckStop();
    }

    void CheckStop() {
        if (const com::ComError* e = rt.host_.StopError()) {
            VbError v(e->number(), e->source(), e->description());
            // Exec and Guarded pass a fatal error on before they look at On Error Resume Next;
            // otherwise a script could carry on past its time limit.
            v.fatal = true;
            throw v;
        }
    }

    Flow ExecBlock(const Block& b, Frame& f) {
        // Checked for each block because nested blocks use native stack without adding to the call
        // depth.
        CheckStack();
        for (const auto& s : b) {
            const Flow fl = Exec(*s, f);
            if (fl != Flow::Normal) return fl;
        }
        return Flow::Normal;
    }

    void Position(VbError& e, const Stmt& s, Frame& f) {
        // The innermost statement comes first and keeps its position; outer statements and callers
        // that the error passes change nothing.
        if (e.positioned) return;
        e.positioned = true;
        e.line = s.line;
        e.column = s.column;
        if (f.unit) e.text = SourceLine(f.unit->source, s.line - f.unit->firstLine + 1);
    }

    Flow Exec(const Stmt& s, Frame& f) {
        Tick();
        try {
            return ExecInner(s, f);
        } catch (VbError& e) {
            // This handler stands before the one for com::ComError, the base class of VbError; the
            // other way round the error would be converted anew and lose its position and its
            // fatal mark.
            if (e.fatal) throw;
            Position(e, s, f);
            // The setting belongs to the frame. An error in a procedure without it leaves that
            // procedure and is handled at the calling statement, if the caller's frame has it.
            if (f.resumeNext) {
                rt.err_->Set(e);
                return Flow::Normal;
            }
            throw;
        } catch (const ScriptFailure&) {
            throw;  // a nested run of the same control failed: its position is its own
        } catch (const com::ComError& ce) {
            VbError e = FromComError(ce);
            Position(e, s, f);
            if (f.resumeNext) {
                rt.err_->Set(e);
                return Flow::Normal;
            }
            throw e;
        } catch (const std::bad_alloc&) {
            // Lack of memory becomes an error with a position, but is thrown even under On Error
            // Resume Next.
            VbError e(com::vb::OutOfMemory, kRuntimeSource, std::string(ErrorText(com::vb::OutOfMemory)));
            Position(e, s, f);
            throw e;
        }
    }

    // Runs `fn`, a part of statement `s` (a condition, the bounds of a For). Under On
    // Error Resume Next an error it raises goes to Err and the result is false: the
    // statement goes on with its body, as the next statement after the failed one.
    template <class Fn>
    bool Guarded(const Stmt& s, Frame& f, Fn&& fn) {
        try {
            fn();
            return true;
        } catch (VbError& e) {
            // An error that is passed on gets its position from Exec, which runs the same
            // statement.
            if (e.fatal || !f.resumeNext) throw;
            Position(e, s, f);
            rt.err_->Set(e);
            return false;
        } catch (const ScriptFailure&) {
            throw;
        } catch (const com::ComError& ce) {
            if (!f.resumeNext) throw;
            VbError e = FromComError(ce);
            Position(e, s, f);
            rt.err_->Set(e);
            return false;
        }
    }

    // A condition; one that fails under On Error Resume Next counts as met.
    bool Condition(const Expr& e, const Stmt& s, Frame& f, bool until = false) {
        bool met = true;
        // An error leaves `met` at its initial true. The comparison turns Until round: a condition
        // that is False gives False != True, so the loop goes on.
        Guarded(s, f, [&] { met = IsTrue(Eval(e, f)) != until; });
        return met;
    }

    Flow ExecInner(const Stmt& s, Frame& f) {
        switch (s.kind) {
        case SK::Assign: {
            const auto& a = static_cast<const AssignStmt&>(s);
            // Tried before the normal path, because evaluating the value first would already have
            // built the complete new text.
            if (!a.isSet && a.target->kind == EK::Name && AppendInPlace(static_cast<const NameExpr&>(*a.target), *a.value, f))
                return Flow::Normal;
            Assign(*a.target, Eval(*a.value, f), a.isSet, f);
            return Flow::Normal;
        }
        case SK::Call: {
            const Expr& c = *static_cast<const CallStmt&>(s).call;
            if (c.kind == EK::Call) {
                // The statement form asks for a method alone and drops the result.
                EvalCall(static_cast<const CallExpr&>(c), f, com::DISPATCH_METHOD);
            } else if (c.kind == EK::Member) {
                const auto& m = static_cast<const MemberExpr&>(c);
                static const std::vector<ExprP> none;
                CallMember(ObjectOf(m, f), m, com::DISPATCH_METHOD, none, f);
            } else if (c.kind == EK::Name) {
                const auto& n = static_cast<const NameExpr&>(c);
                if (n.ref == RefKind::Global && n.global->kind == GlobalEntry::Unset) {
                    // A bare unknown name as a statement must be a host method; in an expression
                    // the same name could be Empty.
                    if (com::Dispatch* d = MemberObject(*n.global)) d->Invoke(n.name, com::DISPATCH_METHOD, {});
                    else ThrowRuntime(com::vb::TypeMismatch, n.name);
                } else {
                    EvalName(n, f);
                }
            } else {
                Eval(c, f);
            }
            return Flow::Normal;
        }
        case SK::If: {
            const auto& i = static_cast<const IfStmt&>(s);
            for (size_t k = 0; k < i.conditions.size(); ++k)
                if (Condition(*i.conditions[k], s, f)) return ExecBlock(i.blocks[k], f);
            return ExecBlock(i.elseBlock, f);
        }
        case SK::Select: {
            const auto& sel = static_cast<const SelectStmt&>(s);
            // A subject that fails under On Error Resume Next is Empty; a Case whose test
            // fails is taken.
            Variant v;
            Guarded(s, f, [&] { v = Eval(*sel.subject, f); });
            for (size_t k = 0; k < sel.cases.size(); ++k)
                for (const auto& e : sel.cases[k]) {
                    // Starts as true so that a failed comparison takes this Case. Tests run in
                    // order and stop at the first match, so later Case expressions are not
                    // evaluated.
                    bool equal = true;
                    Guarded(s, f, [&] { equal = ValuesEqual(v, Eval(*e, f)); });
                    if (equal) return ExecBlock(sel.blocks[k], f);
                }
            if (sel.hasElse) return ExecBlock(sel.elseBlock, f);
            return Flow::Normal;
        }
        case SK::For: {
            const auto& fs = static_cast<const ForStmt&>(s);
            Variant from, to, step;
            Variant* var = nullptr;
            if (!Guarded(s, f, [&] {
                    // The bounds and the step are evaluated once, before the loop; changing their
                    // variables in the body does not change the number of passes.
                    from = com::ValueOf(Eval(*fs.from, f));
                    to = com::ValueOf(Eval(*fs.to, f));
                    step = fs.step ? com::ValueOf(Eval(*fs.step, f)) : Variant(static_cast<int16_t>(1));
                    // The loop variable is found last, within the guard, so an undeclared one is
                    // handled like a failed bound.
                    var = RefOf(*fs.var, f, true);
                })) {
                // Bounds that failed under On Error Resume Next: the body runs once.
                const Flow fl = ExecBlock(fs.body, f);
                // This path has no loop of its own, so Exit For is consumed here; otherwise it
                // would leave an outer loop as well.
                return fl == Flow::ExitFor ? Flow::Normal : fl;
            }
            return For(fs, f, std::move(from), std::move(to), std::move(step), var);
        }
        case SK::ForEach: return ForEach(static_cast<const ForEachStmt&>(s), f);
        case SK::Do: {
            const auto& d = static_cast<const DoStmt&>(s);
            for (;;) {
                if (d.testFirst && d.condition && !Condition(*d.condition, s, f, d.until)) break;
                const Flow fl = ExecBlock(d.body, f);
                if (fl == Flow::ExitDo) break;
                // Exit For inside a Do passes through to the surrounding For, and Exit Sub to the
                // procedure.
                if (fl != Flow::Normal) return fl;
                // A pass with an empty body runs no statement, so the loop has to tick itself for
                // a stop to be noticed.
                Tick();
                if (!d.testFirst && d.condition && !Condition(*d.condition, s, f, d.until)) break;
            }
            return Flow::Normal;
        }
        case SK::Exit:
            switch (static_cast<const ExitStmt&>(s).what) {
            case ExitKind::Do: return Flow::ExitDo;
            case ExitKind::For: return Flow::ExitFor;
            default: return Flow::ExitProc;
            }
        case SK::Dim: {
            for (const auto& item : static_cast<const DimStmt&>(s).items) {
                Variant* slot = RefOf(*item.name, f, true);
                // A plain variable keeps its value here; an array is made anew each time the
                // statement runs.
                if (item.isArray) *slot = MakeArray(item.bounds, f, !item.bounds.empty());
            }
            return Flow::Normal;
        }
        case SK::ReDim: {
            const auto& d = static_cast<const DimStmt&>(s);
            for (const auto& item : d.items) {
                Variant* slot = RefOf(*item.name, f, true);
                if (slot->IsArray()) {
                    std::vector<com::ArrayBound> b;
                    for (const auto& e : item.bounds) {
                        b.push_back(com::ArrayBound{0, ElementCount(com::CLng(Eval(*e, f)))});
                    }
                    // The new bounds are complete before the array is touched, so a bound that
                    // fails leaves it as it was.
                    slot->ReDim(b, d.preserve);
                } else {
                    *slot = MakeArray(item.bounds, f, false);
                }
            }
            return Flow::Normal;
        }
        case SK::Erase: {
            for (const auto& n : static_cast<const EraseStmt&>(s).names) {
                Variant* slot = RefOf(*n, f, false);
                // Erase needs an array; a name that is no variable gives a null slot and the same
                // error.
                if (!slot || !slot->IsArray()) ThrowRuntime(com::vb::TypeMismatch, n->name);
                slot->Erase();
            }
            return Flow::Normal;
        }
        case SK::Const: {
            for (const auto& [n, e] : static_cast<const ConstStmt&>(s).items) {
                Variant v = Eval(*e, f);
                // Written directly, because RefOf refuses to write to an entry that is a constant.
                if (n->ref == RefKind::Global) n->global->value = std::move(v);
                else *RefOf(*n, f, true) = std::move(v);
            }
            return Flow::Normal;
        }
        case SK::OnError:
            // Both forms of the statement clear Err. The setting lives in the frame and so ends
            // with the procedure.
            f.resumeNext = static_cast<const OnErrorStmt&>(s).resumeNext;
            rt.err_->Clear();
            return Flow::Normal;
        case SK::With: {
            const auto& w = static_cast<const WithStmt&>(s);
            Variant& slot = *f.slots[WithSlot(w.withId, f)];
            // The object is evaluated once; each leading dot in the body reads the slot, even if
            // the variable it came from changes meanwhile.
            slot = Eval(*w.object, f);
            // Empties the slot however the block ends, by Exit or by an error too, so the object
            // is not held until the frame goes.
            struct Clear {
                Variant& v;
                ~Clear() { v = Variant(); }
            } clear{slot};
            return ExecBlock(w.body, f);
        }
        }
        return Flow::Normal;
    }

    Flow For(const ForStmt& s, Frame& f, Variant from, Variant to, Variant step, Variant* var) {
        // The fast path for integer bounds. It counts in 64 bits and so can step past the end of
        // the type before testing the range.
        if (Small(from) && Small(to) && Small(step)) {
            const bool narrow = from.vt() == com::VT_I2 && to.vt() == com::VT_I2 && step.vt() == com::VT_I2;
            const int64_t end = to.intVal(), by = step.intVal();
            int64_t i = from.intVal();
            for (;;) {
                // The counter keeps the value that ended the loop, as VBScript leaves it.
                *var = narrow ? Variant(static_cast<int16_t>(i)) : Variant(static_cast<int32_t>(i));
                // The test comes before the first pass, so For i = 5 To 1 runs no pass and leaves
                // i at 5. A step of 0 counts as upwards.
                if (by >= 0 ? i > end : i < end) break;
                const Flow fl = ExecBlock(s.body, f);
                if (fl == Flow::ExitFor) break;
                if (fl != Flow::Normal) return fl;
                Tick();
                const Variant& cur = *var;
                // The counter is read back from the variable, because the body may assign to it: i
                // = i + 1 in the body skips a pass.
                i = (Small(cur) ? cur.intVal() : com::CLng(cur)) + by;
                if (i > INT32_MAX || i < INT32_MIN) ThrowRuntime(com::vb::Overflow);
                // For i = 1 To 32767 steps to 32768 after the last pass; that is past the end, so
                // the loop finishes and i holds the Long 32768.
                if (narrow && (i > 32767 || i < -32768)) {
                    // Past the end of an Integer loop: the counter becomes a Long.
                    if (by >= 0 ? i > end : i < end) {
                        *var = Variant(static_cast<int32_t>(i));
                        break;
                    }
                    // Reached when the body moved the counter out of the Integer range on the side
                    // away from the end, for example to -100000 in a loop that counts up.
                    ThrowRuntime(com::vb::Overflow);
                }
            }
            return Flow::Normal;
        }
        // Texts become numbers first, since + would join two texts: "1" and "2" as start and step
        // must add up to 3.
        auto number = [](const Variant& v) { return v.IsString() ? Variant(com::CDbl(v)) : v; };
        from = number(from);
        to = number(to);
        step = number(step);
        if (from.IsNull() || to.IsNull() || step.IsNull()) ThrowRuntime(com::vb::InvalidUseOfNull);
        // The direction is fixed before the loop from the sign of the step; 0 counts as up.
        const bool up = com::CDbl(step) >= 0;
        *var = Arithmetic(Op::Add, from, Variant(static_cast<int16_t>(0)));
        for (;;) {
            const int c = com::CompareValues(*var, to);
            if (up ? c > 0 : c < 0) break;
            const Flow fl = ExecBlock(s.body, f);
            if (fl == Flow::ExitFor) break;
            if (fl != Flow::Normal) return fl;
            Tick();
            *var = Arithmetic(Op::Add, *var, step);
        }
        return Flow::Normal;
    }

    Flow ForEach(const ForEachStmt& s, Frame& f) {
        Variant coll = Eval(*s.collection, f);
        auto body = [&](Variant item, bool& stop) -> Flow {
            Assign(*s.var, std::move(item), item.IsObject(), f);
            const Flow fl = ExecBlock(s.body, f);
            Tick();
            // Exit For becomes the stop flag, which ends this loop with Normal; other values go
            // back to the caller as they are.
            if (fl == Flow::ExitFor) stop = true;
            else if (fl != Flow::Normal) return fl;
            return Flow::Normal;
        };
        bool stop = false;
        if (coll.IsArray()) {
            if (coll.vt() == (com::VT_ARRAY | com::VT_UI1)) {
                const com::ByteArray bytes = coll.bytesVal();
                for (uint8_t b : bytes) {
                    const Flow fl = body(Variant(b), stop);
                    if (fl != Flow::Normal) return fl;
                    if (stop) break;
                }
                return Flow::Normal;
            }
            const Variant snapshot = coll;  // the loop walks the array as it was
            for (const Variant& item : snapshot.arrayVal()) {
                const Flow fl = body(item, stop);
                if (fl != Flow::Normal) return fl;
                if (stop) break;
            }
            return Flow::Normal;
        }
        // Nothing gets "Object variable not set", and a value that is no object "Object not a
        // collection".
        if (!coll.IsObject() || !coll.objVal()) ThrowRuntime(coll.IsObject() ? com::vb::ObjectVariableNotSet : err::ObjectNotCollection);
        com::Dispatch* d = DispatchOf(coll);
        com::Ptr<com::Enumerator> en;
        try {
            en = d->NewEnum();
        } catch (const com::ComError& e) {
            // An object without an enumerator reports a missing member, which a script would not
            // understand here; other errors pass through unchanged.
            if (e.number() == com::vb::NoSuchMember) ThrowRuntime(err::ObjectNotCollection);
            throw;
        }
        if (!en) ThrowRuntime(err::ObjectNotCollection);
        Variant item;
        while (en->Next(item)) {
            const Flow fl = body(std::move(item), stop);
            if (fl != Flow::Normal) return fl;
            if (stop) break;
            // The value was moved into the loop body, so the variable is reset to Empty before the
            // enumerator fills it again.
            item = Variant();
        }
        return Flow::Normal;
    }
};

namespace eval {

// The entry points for the rest of the engine. This one drops the Flow, so an Exit that no loop
// consumed simply ends the block.
void ExecBlock(Runtime& rt, const Block& block, Frame& f) { Evaluator{rt}.ExecBlock(block, f); }
Variant Eval(Runtime& rt, const Expr& e, Frame& f) { return Evaluator{rt}.Eval(e, f); }
void Position(Runtime& rt, VbError& e, const Stmt& s, Frame& f) { Evaluator{rt}.Position(e, s, f); }
Variant CallProc(Runtime& rt, Proc& p, VbInstance* me, std::span<Arg> args) {
    return Evaluator{rt}.CallProc(p, me, args);
}
Variant CallBuiltin(Runtime& rt, const GlobalEntry& g, std::span<Variant> args) {
    return Evaluator{rt}.CallBuiltin(g, args);
}
bool IndexesResult(const Proc& p, size_t argCount) { return Evaluator::IndexesResult(p, argCount); }

}  // namespace eval

}  // namespace bv::script::vbs
