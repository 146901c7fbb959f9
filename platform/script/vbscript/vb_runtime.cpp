/*
 * Keeps the engine's table of global names and runs script text, procedures and members of script
 * objects against it. Text is compiled into a unit, and units of statements move to the shared
 * code before they run, because table entries and objects point into them. Code at global level
 * gets slots for its With blocks only; code started inside a procedure works on the slots of the
 * frame in current_. Calls from the host and calls on script objects meet in eval::CallProc, which
 * runs the procedure.
 */
#include "platform/script/vbscript/vb_runtime.h"

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"
#include "platform/script/vbscript/vb_evaluator.h"
#include "platform/script/vbscript/vb_library.h"
#include "platform/script/vbscript/vb_lexer.h"
#include "platform/script/vbscript/vb_parser.h"
#include "platform/text/case_fold.h"

namespace bv::script::vbs {

using com::Variant;

Runtime::Runtime(EngineHost& host) : host_(host), shared_(std::make_shared<SharedCode>()), err_(com::MakePtr<ErrObject>()) {
    shared_->runtime = this;
    for (const Builtin& b : CoreBuiltins()) {
        GlobalEntry& g = Global(b.name);
        g.kind = GlobalEntry::BuiltinFunction;
        // Points into the table CoreBuiltins returns, which therefore has to outlive the runtime.
        g.builtin = &b;
    }
    ForEachConstant(
        [](void* ctx, const char* name, const Variant& value) {
            GlobalEntry& g = static_cast<Runtime*>(ctx)->Global(name);
            g.kind = GlobalEntry::Constant;
            g.value = value;
        },
        this);
    GlobalEntry& e = Global("Err");
    e.kind = GlobalEntry::NamedObject;
    e.value = Variant(com::Ptr<com::Object>(err_));
}

Runtime::~Runtime() {
    // Objects still held by variables are let go while the runtime can still run their
    // Class_Terminate; after that, objects the host keeps refuse calls.
    try {
        // Only variables and constants are emptied here; host objects and Err go with the table
        // itself. An exception ends the loop and is dropped, since a destructor must not let it
        // out.
        for (GlobalEntry& g : globals_)
            if (g.kind == GlobalEntry::Variable || g.kind == GlobalEntry::Constant) g.value = Variant();
    } catch (...) {
    }
    shared_->runtime = nullptr;
}

// Finds the entry or adds one of kind Unset. Syntax trees keep pointers to entries, which works
// because a deque doesn't move its elements when it grows at the end; a vector would break them.
GlobalEntry& Runtime::Global(std::string_view name) {
    auto it = index_.find(std::string(name));
    if (it != index_.end()) return globals_[static_cast<size_t>(it->second)];
    globals_.emplace_back();
    globals_.back().name = std::string(name);
    index_.emplace(std::string(name), static_cast<int>(globals_.size() - 1));
    return globals_.back();
}

// Never adds an entry, so it suits questions about whether a name exists; null means it doesn't.
GlobalEntry* Runtime::FindGlobal(std::string_view name) {
    auto it = index_.find(std::string(name));
    return it == index_.end() ? nullptr : &globals_[static_cast<size_t>(it->second)];
}

// Gives new names slots after the procedure's own: with a slotCount of 5 the first gets 5 and the
// next 6. A name the call already has keeps its slot and value. Outside a procedure the lists stay
// as they are, for Install.
void Runtime::DeclareInScope(Frame& scope, Unit& unit) {
    if (!scope.proc || unit.declared.empty()) return;
    if (!scope.dynamic) scope.dynamic = std::make_unique<DynamicLocals>();
    DynamicLocals& d = *scope.dynamic;
    for (const std::string& name : unit.declared) {
        if (scope.proc->locals.count(name) || d.index.count(name)) continue;
        d.index.emplace(name, scope.proc->slotCount + static_cast<int>(d.values.size()));
        d.values.emplace_back();
    }
    // Emptied so that Install doesn't also enter these names as globals.
    unit.declared.clear();
    unit.declaredAt.clear();
    unit.constants.clear();
}

// The order must match the indexes DeclareInScope gives out. The list is built after compiling,
// when the new code's own variables have been added.
std::vector<Variant*> Runtime::ScopeSlots(Frame& scope) {
    std::vector<Variant*> ptrs(scope.slots, scope.slots + scope.proc->slotCount);
    if (scope.dynamic)
        for (Variant& v : scope.dynamic->values) ptrs.push_back(&v);
    return ptrs;
}

void Runtime::ScopeOf(Frame& scope, const Proc*& proc, const NameMap*& dynamic, ClassDef*& cls) {
    proc = scope.proc;
    dynamic = scope.dynamic ? &scope.dynamic->index : nullptr;
    // The cast only fits the resolver's parameter type; the resolver just reads the class.
    cls = scope.me ? const_cast<ClassDef*>(&scope.me->cls()) : nullptr;
}

void Runtime::AddObject(const std::string& name, const com::Ptr<com::Dispatch>& object, bool addMembers) {
    GlobalEntry& g = Global(name);
    g.kind = GlobalEntry::NamedObject;
    g.value = Variant(com::Ptr<com::Object>(object));
    // Resolve also asks these objects, so their member names count as known.
    if (addMembers) memberObjects_.push_back(object);
}

// The frame has slots for With blocks alone. withSlots gets its full size at once, because the
// frame keeps pointers to its elements.
void Runtime::RunUnit(Unit& unit) {
    std::vector<Variant> withSlots(static_cast<size_t>(unit.withCount));
    std::vector<Variant*> ptrs;
    for (Variant& v : withSlots) ptrs.push_back(&v);
    Frame f;
    f.unit = &unit;
    f.slots = ptrs.data();
    eval::ExecBlock(*this, unit.body, f);
}

void Runtime::AddCode(const std::string& code) {
    auto unit = Compile(code, false, nullptr);
    Unit& u = *unit;
    // Moved before running, so procedures the code defined stay callable even if it fails halfway.
    // The reference u stays good, as only the owning pointer moves.
    shared_->units.push_back(std::move(unit));
    RunUnit(u);
}

void Runtime::ExecuteText(const std::string& code) { AddCode(code); }

namespace {
// Execute and Eval compile and run code inside a running call: each nesting weighs as
// much native stack as several calls.
constexpr int kCodeNestingWeight = 10;
// Charges the nesting to the call depth for as long as it lives. The check comes before the
// addition: a constructor that throws gets no destructor call, so depth must still be unchanged
// then. A depth of kMaxCallDepth - 10 passes, one more fails.
struct Nesting {
    int& depth;
    explicit Nesting(int& d) : depth(d) {
        if (depth + kCodeNestingWeight > kMaxCallDepth) ThrowRuntime(err::OutOfStack);
        depth += kCodeNestingWeight;
    }
    ~Nesting() { depth -= kCodeNestingWeight; }
};
}  // namespace

void Runtime::Execute(const std::string& code, bool global) {
    Nesting nesting(depth_);
    Frame* scope = global ? nullptr : current_;
    if (scope && scope->proc) {
        auto unit = Compile(code, false, scope);
        Unit& u = *unit;
        shared_->units.push_back(std::move(unit));
        std::vector<Variant> withSlots(static_cast<size_t>(u.withCount));
        std::vector<Variant*> ptrs = ScopeSlots(*scope);
        // This code's With blocks use slots after the procedure's own.
        const int withBase = static_cast<int>(ptrs.size());
        for (Variant& v : withSlots) ptrs.push_back(&v);
        Frame f;
        Proc view;
        view.withBase = withBase;
        view.unit = &u;
        view.resultSlot = -1;
        f.proc = &view;
        f.callee = scope->callee;
        f.unit = &u;
        f.me = scope->me;
        f.slots = ptrs.data();
        eval::ExecBlock(*this, u.body, f);
        return;
    }
    auto unit = Compile(code, false, nullptr);
    Unit& u = *unit;
    shared_->units.push_back(std::move(unit));
    RunUnit(u);
}

Variant Runtime::Evaluate(const std::string& expression) {
    Nesting nesting(depth_);
    Frame* scope = current_;
    auto unit = Compile(expression, true, scope && scope->proc ? scope : nullptr);
    // In expression mode the unit's first statement is a call statement that holds the expression.
    const Expr& e = *static_cast<const CallStmt&>(*unit->body[0]).call;
    if (scope && scope->proc) {
        std::vector<Variant*> ptrs = ScopeSlots(*scope);
        Frame f;
        f.callee = scope->callee;
        f.unit = unit.get();
        f.me = scope->me;
        f.slots = ptrs.data();
        Variant v = eval::Eval(*this, e, f);
        if (!unit->procs.empty() || !unit->classes.empty()) shared_->units.push_back(std::move(unit));
        return v;
    }
    Frame f;
    f.unit = unit.get();
    Variant v = eval::Eval(*this, e, f);
    return v;
}

Variant Runtime::EvalText(const std::string& expression) {
    auto unit = Compile(expression, true, nullptr);
    Frame f;
    f.unit = unit.get();
    const auto& s = static_cast<const CallStmt&>(*unit->body[0]);
    // A VbError gets a position only if it has none yet, a ScriptFailure passes through unchanged,
    // and any other ComError is turned into a positioned VbError.
    try {
        return eval::Eval(*this, *s.call, f);
    } catch (VbError& e) {
        if (!e.positioned) eval::Position(*this, e, s, f);
        throw;
    } catch (const ScriptFailure&) {
        throw;
    } catch (const com::ComError& ce) {
        VbError e = FromComError(ce);
        eval::Position(*this, e, s, f);
        throw e;
    }
}

Variant Runtime::Run(const std::string& procedure, std::span<Variant> args) {
    GlobalEntry* g = FindGlobal(procedure);
    if (g && g->kind == GlobalEntry::Procedure) {
        std::vector<Arg> a(args.size());
        // Passes the caller's variables themselves, so a ByRef parameter stands for the element of
        // args.
        for (size_t i = 0; i < args.size(); ++i) a[i].ref = &args[i];
        return eval::CallProc(*this, *g->proc, nullptr, a);
    }
    if (g && g->kind == GlobalEntry::BuiltinFunction) return eval::CallBuiltin(*this, *g, args);
    throw VbError(err::SubNotDefined, kRuntimeSource, std::string(ErrorText(err::SubNotDefined)) + ": '" + procedure + "'");
}

// In a property put, the last argument is the new value and those before it are indexes. A field
// is handled directly; other members go through the procedures BuildClass attached to the entry.
Variant Runtime::InvokeMember(VbInstance& self, int member, int kind, std::span<Variant> args, bool internal) {
    const ClassMember& m = self.cls().members[static_cast<size_t>(member)];
    if (!m.isPublic && !internal) ThrowRuntime(com::vb::NoSuchMember, m.name);
    // Keeps the object alive if the script drops the last other reference to it during the call.
    com::Ptr<VbInstance> hold(&self);
    auto call = [&](Proc* p, size_t count) {
        std::vector<Arg> a(count);
        for (size_t i = 0; i < count; ++i) a[i].ref = &args[i];
        return eval::CallProc(*this, *p, &self, a);
    };
    if (kind & (com::DISPATCH_PROPERTYPUT | com::DISPATCH_PROPERTYPUTREF)) {
        if (args.empty()) ThrowRuntime(com::vb::WrongNumberOfArguments, m.name);
        // x.m(args) = v where m holds or gives an object: its default member takes it.
        auto putDefault = [&](Variant obj) {
            if (!obj.IsObject()) ThrowRuntime(com::vb::TypeMismatch, m.name);
            DispatchOf(obj)->Invoke("", kind, args);
            return Variant();
        };
        if (m.field >= 0) {
            Variant& field = self.fields[static_cast<size_t>(m.field)];
            // A single argument replaces the field. With more, x.a(2, 3) = v arrives as 2, 3, v
            // and sets an array element; a field that is no array passes it all to its object's
            // default member.
            if (args.size() == 1) field = args[0];
            else if (field.IsArray()) field.SetElement(Indices(args.first(args.size() - 1)), args.back());
            else return putDefault(field);
            return Variant();
        }
        const bool isSet = (kind & com::DISPATCH_PROPERTYPUTREF) != 0;
        // Set falls back to Let, but Let falls back to Set only when the value is an object.
        Proc* p = isSet ? (m.set ? m.set : m.let) : (m.let ? m.let : (args.back().IsObject() ? m.set : nullptr));
        // For x.m(1) = v, where Get takes no parameters and no accessor takes both arguments, Get
        // runs first and the object it returns takes the assignment.
        if (args.size() > 1 && m.get && m.get->params.empty() && (!p || p->params.size() != args.size()))
            return putDefault(call(m.get, 0));
        if (!p) ThrowRuntime(com::vb::NoSuchMember, m.name);
        call(p, args.size());
        return Variant();
    }
    if (m.field >= 0) return Element(self.fields[static_cast<size_t>(m.field)], args);
    Proc* p = (kind & com::DISPATCH_METHOD) && m.method ? m.method : m.get ? m.get : m.method;
    if (!p) ThrowRuntime(com::vb::NoSuchMember, m.name);
    // Here the arguments belong to the result: the procedure runs without any, and they then index
    // what it returned.
    if (eval::IndexesResult(*p, args.size())) return Element(call(p, 0), args);
    return call(p, args.size());
}

// The class must have a Class_Terminate, as the pointer is followed without a check.
void Runtime::Terminate(VbInstance& self) {
    try {
        eval::CallProc(*this, *self.cls().terminate, &self, {});
    } catch (...) {
        // An error in Class_Terminate has nowhere to go.
    }
}

Variant Runtime::NewObject(const std::string& progId) {
    return Variant(com::Ptr<com::Object>(com::CreateObject(progId)));
}

}  // namespace bv::script::vbs
