// Compiling a unit: its procedures and classes enter the global table, and every name
// of its code is bound to a slot (a local, a field of the class, a global entry).
#include "platform/com/dispatch.h"
#include "platform/script/vbscript/vb_lexer.h"
#include "platform/script/vbscript/vb_parser.h"
#include "platform/script/vbscript/vb_runtime.h"

namespace bv::script::vbs {

namespace {

bool Is(std::string_view a, std::string_view b) { return com::MemberNamesEqual(a, b); }

// Binds one unit by walking its tree. Outside procedures one walk binds everything. A procedure is
// walked twice, first with collecting_ set to find its implicit locals, then again to bind names.
// The two callbacks differ: global_ adds an entry for a name it doesn't find, known_ only asks.
// The scope members are set when the code runs inside a procedure's call, and are null at global
// level.
class Resolver {
public:
    Resolver(Unit& unit, std::function<GlobalEntry&(std::string_view)> global,
             std::function<bool(std::string_view)> known, const Proc* scopeProc, const NameMap* scopeDynamic,
             ClassDef* scopeClass)
        : unit_(unit), global_(std::move(global)), known_(std::move(known)), scopeProc_(scopeProc),
          scopeLocals_(scopeProc ? &scopeProc->locals : nullptr), scopeDynamic_(scopeDynamic), scopeClass_(scopeClass) {}

    // With proc_ null, Name looks in the running procedure's variables if there is a scope, then
    // in scopeClass_, then in the global table. Bounds of class fields are bound here too, so they
    // see these names and not the fields of their own class.
    void TopLevel() {
        proc_ = nullptr;
        cls_ = scopeClass_;
        Walk(unit_.body);
        for (auto& c : unit_.classes)
            for (auto& f : c->fields)
                for (auto& b : f.bounds) Expr(*b);
    }

    // Lays out the frame as parameters, result, declared names, implicit locals, then With slots.
    // For Function F(a, b) with Dim x, an undeclared y that is assigned and a withCount of 1: a is
    // 0, b 1, F 2, x 3, y 4, withBase 5 and slotCount 6. The maps are cleared first, so resolving
    // starts afresh.
    void Procedure(Proc& p) {
        proc_ = &p;
        cls_ = p.owner;
        p.locals.clear();
        p.implicit.clear();
        int n = 0;
        for (const Param& prm : p.params) {
            // Checked by hand because emplace would quietly keep the first parameter of that name.
            if (p.locals.count(prm.name)) FailAt(err::NameRedefined, p.line, p.column);
            p.locals.emplace(prm.name, n++);
        }
        // The procedure's own name becomes a local, so that assigning to it inside the body sets
        // the result.
        if (p.kind == ProcKind::Function || p.kind == ProcKind::PropertyGet) {
            p.resultSlot = n;
            p.locals.emplace(p.name, n++);
        }
        // A declared name that repeats a parameter, the function's name or an earlier declaration
        // shares the slot already given.
        for (const std::string& d : p.declared)
            if (!p.locals.count(d)) p.locals.emplace(d, n++);
        // Set before the first walk, since Target takes the slots of implicit locals from
        // slotCount.
        p.slotCount = n;
        // Names assigned but declared nowhere are implicit locals (without Option Explicit).
        collecting_ = true;
        // Two walks are needed because a name may be read above the line that first assigns it.
        // With one walk the read would be bound to a global and the later assignment to a local.
        Walk(p.body);
        collecting_ = false;
        Walk(p.body);
        // The number of implicit locals is final only now, so the With slots can't be placed
        // earlier.
        p.withBase = p.slotCount;
        p.slotCount += p.withCount;
    }

private:
    [[noreturn]] void FailAt(int number, int32_t line, int32_t column) {
        ThrowCompile(number, line, column, SourceLine(unit_.source, line - unit_.firstLine + 1));
    }

    void Walk(Block& b) {
        for (auto& s : b) Stmt(*s);
    }

    // Handles a name that is being assigned. While collecting, it becomes a new local unless
    // something visible already has it: a local, a class member, a variable of the enclosing scope
    // or a known global. Under Option Explicit nothing is added, except by a statement that itself
    // declares, which is how ReDim passes declares. While binding, it is an ordinary name.
    void Target(NameExpr& n, bool declares = false) {
        if (collecting_) {
            if (!proc_ || (unit_.optionExplicit && !declares)) return;
            if (proc_->locals.count(n.name)) return;
            if (cls_ && cls_->memberIndex.count(n.name)) return;
            if (scopeLocals_ && scopeLocals_->count(n.name)) return;
            // Asks known_ and not global_, since the question itself must not add a table entry.
            if (known_(n.name)) return;
            proc_->locals.emplace(n.name, proc_->slotCount++);
            proc_->implicit.push_back(n.name);
            return;
        }
        Name(n);
    }

    void Stmt(vbs::Stmt& s) {
        switch (s.kind) {
        case SK::Assign: {
            auto& a = static_cast<AssignStmt&>(s);
            // Only a bare name can create an implicit local. In x(1) = 2 the target is another
            // kind of expression, so x must come from elsewhere.
            if (a.target->kind == EK::Name) Target(static_cast<NameExpr&>(*a.target));
            else Expr(*a.target);
            Expr(*a.value);
            break;
        }
        case SK::Call: Expr(*static_cast<CallStmt&>(s).call); break;
        case SK::If: {
            auto& i = static_cast<IfStmt&>(s);
            for (auto& c : i.conditions) Expr(*c);
            for (auto& b : i.blocks) Walk(b);
            Walk(i.elseBlock);
            break;
        }
        case SK::Select: {
            auto& sel = static_cast<SelectStmt&>(s);
            Expr(*sel.subject);
            for (auto& c : sel.cases)
                for (auto& e : c) Expr(*e);
            for (auto& b : sel.blocks) Walk(b);
            Walk(sel.elseBlock);
            break;
        }
        case SK::For: {
            auto& f = static_cast<ForStmt&>(s);
            // A loop variable is assigned by the loop, so it can become an implicit local just
            // like the target of an assignment.
            Target(*f.var);
            Expr(*f.from);
            Expr(*f.to);
            if (f.step) Expr(*f.step);
            Walk(f.body);
            break;
        }
        case SK::ForEach: {
            auto& f = static_cast<ForEachStmt&>(s);
            Target(*f.var);
            Expr(*f.collection);
            Walk(f.body);
            break;
        }
        case SK::Do: {
            auto& d = static_cast<DoStmt&>(s);
            if (d.condition) Expr(*d.condition);
            Walk(d.body);
            break;
        }
        case SK::Dim:
        case SK::ReDim: {
            auto& d = static_cast<DimStmt&>(s);
            for (auto& item : d.items) {
                // ReDim of an unknown name declares it even under Option Explicit; for Dim the
                // flag stays false.
                Target(*item.name, s.kind == SK::ReDim);
                for (auto& b : item.bounds) Expr(*b);
            }
            break;
        }
        case SK::Erase:
            // Name runs in both walks here. What the first walk binds is bound again by the
            // second, once the implicit locals are complete.
            for (auto& n : static_cast<EraseStmt&>(s).names) Name(*n);
            break;
        case SK::Const:
            for (auto& [n, e] : static_cast<ConstStmt&>(s).items) {
                Target(*n);
                Expr(*e);
            }
            break;
        case SK::With: {
            auto& w = static_cast<WithStmt&>(s);
            Expr(*w.object);
            Walk(w.body);
            break;
        }
        case SK::Exit:
        case SK::OnError:
            break;
        }
    }

    // Used by both walks. While collecting it leaves names and New alone, because a later
    // assignment may still turn a name into a local. Of a member access only the object is bound;
    // the member name is left for run time.
    void Expr(vbs::Expr& e) {
        switch (e.kind) {
        case EK::Literal:
        case EK::Me:
            break;
        case EK::Name:
            if (!collecting_) Name(static_cast<NameExpr&>(e));
            break;
        case EK::Member: {
            auto& m = static_cast<MemberExpr&>(e);
            if (m.object) Expr(*m.object);
            break;
        }
        case EK::Call: {
            auto& c = static_cast<CallExpr&>(e);
            Expr(*c.target);
            // An argument left out, as in f(1, , 3), is a null entry.
            for (auto& a : c.args)
                if (a) Expr(*a);
            break;
        }
        case EK::Binary: {
            auto& b = static_cast<BinaryExpr&>(e);
            Expr(*b.first);
            for (auto& step : b.steps) Expr(*step.operand);
            break;
        }
        case EK::Unary: Expr(*static_cast<UnaryExpr&>(e).operand); break;
        case EK::Paren: Expr(*static_cast<ParenExpr&>(e).inner); break;
        case EK::New: {
            if (collecting_) break;
            auto& n = static_cast<NewExpr&>(e);
            // Keeps the table entry and not the class, so the class may be defined by code that is
            // compiled later. The entry must keep its address for as long as the tree is used.
            n.global = &global_(n.className);
            break;
        }
        }
    }

    static bool IsImplicit(const Proc* p, const std::string& name) {
        if (!p) return false;
        for (const std::string& i : p->implicit)
            if (Is(i, name)) return true;
        return false;
    }

    // Binds to a slot of owner, which is the procedure being compiled or the one whose call the
    // code runs in. An implicit local also gets the global entry of its name, so both the slot and
    // the global can be reached from the node.
    void Local(NameExpr& n, int slot, const Proc* owner) {
        n.index = slot;
        if (IsImplicit(owner, n.name)) {
            n.ref = RefKind::Implicit;
            n.global = &global_(n.name);
        } else {
            n.ref = RefKind::Local;
        }
    }

    // Searches from the inside out: locals, then class members, then globals, so a local hides a
    // field and a field hides a global. The scope's variables are searched only for code outside
    // procedures; a procedure has its own frame, whose slot numbers mean something else.
    void Name(NameExpr& n) {
        if (proc_) {
            auto it = proc_->locals.find(n.name);
            if (it != proc_->locals.end()) {
                Local(n, it->second, proc_);
                return;
            }
        } else if (scopeLocals_) {
            auto it = scopeLocals_->find(n.name);
            if (it != scopeLocals_->end()) {
                Local(n, it->second, scopeProc_);
                return;
            }
            // Variables declared by code run earlier in this same call, or by this unit. Their
            // indexes start after the procedure's own slots, in the order ScopeSlots lists them.
            if (scopeDynamic_) {
                auto d = scopeDynamic_->find(n.name);
                if (d != scopeDynamic_->end()) {
                    n.ref = RefKind::Local;
                    n.index = d->second;
                    return;
                }
            }
        }
        if (cls_) {
            auto it = cls_->memberIndex.find(n.name);
            if (it != cls_->memberIndex.end()) {
                const ClassMember& m = cls_->members[static_cast<size_t>(it->second)];
                // A field is bound to its place in the object's fields, another member to its
                // place in the class's member list. In a class with fields a and b and a method m,
                // b becomes Field 1 and m becomes Member 2.
                n.ref = m.field >= 0 ? RefKind::Field : RefKind::Member;
                n.index = m.field >= 0 ? m.field : it->second;
                return;
            }
        }
        // An unknown name is no error here. It gets an entry of kind Unset, which later code can
        // fill through the same pointer.
        n.ref = RefKind::Global;
        n.global = &global_(n.name);
    }

    Unit& unit_;
    std::function<GlobalEntry&(std::string_view)> global_;
    std::function<bool(std::string_view)> known_;
    const Proc* scopeProc_;
    const NameMap* scopeLocals_;
    const NameMap* scopeDynamic_;
    ClassDef* scopeClass_;
    Proc* proc_ = nullptr;
    ClassDef* cls_ = nullptr;
    bool collecting_ = false;
};

// Gives each name of the class one entry in members, fields first, and hangs the procedures on
// those entries. Property Get, Let and Set of one name share an entry.
void BuildClass(ClassDef& c, Unit& unit) {
    auto fail = [&](int number, int32_t line, int32_t column) {
        ThrowCompile(number, line, column, SourceLine(unit.source, line - unit.firstLine + 1));
    };
    // Finds or adds an entry. The reference points into the members vector, so it is good only
    // until the next entry is added.
    auto member = [&](const std::string& name, bool isPublic) -> ClassMember& {
        auto it = c.memberIndex.find(name);
        if (it != c.memberIndex.end()) return c.members[static_cast<size_t>(it->second)];
        c.members.push_back(ClassMember{name, isPublic, -1, nullptr, nullptr, nullptr, nullptr});
        c.memberIndex.emplace(name, static_cast<int>(c.members.size() - 1));
        return c.members.back();
    };
    for (size_t i = 0; i < c.fields.size(); ++i) {
        if (c.memberIndex.count(c.fields[i].name)) fail(err::NameRedefined, c.line, 0);
        member(c.fields[i].name, c.fields[i].isPublic).field = static_cast<int>(i);
    }
    for (auto& p : c.procs) {
        p->unit = &unit;
        // These two are recorded for creating and ending objects, and also stay ordinary members,
        // as the code below runs for them too.
        if (Is(p->name, "Class_Initialize") || Is(p->name, "Class_Terminate")) {
            if (!p->params.empty()) fail(err::InitTermArgs, p->line, p->column);
            (Is(p->name, "Class_Initialize") ? c.initialize : c.terminate) = p.get();
        }
        // Must be read before member(), which adds the entry if it is not there.
        const bool existed = c.memberIndex.count(p->name) != 0;
        ClassMember& m = member(p->name, p->isPublic);
        if (m.field >= 0) fail(err::NameRedefined, p->line, p->column);
        Proc** slot = nullptr;
        switch (p->kind) {
        case ProcKind::Sub:
        case ProcKind::Function: slot = &m.method; break;
        case ProcKind::PropertyGet: slot = &m.get; break;
        case ProcKind::PropertyLet: slot = &m.let; break;
        case ProcKind::PropertySet: slot = &m.set; break;
        }
        // Refuses the same kind twice, anything that joins a Sub or Function, and a Sub or
        // Function that joins a property. Property Get x followed by Property Let x passes;
        // Property Get x followed by Sub x fails. The comparison relies on Sub and Function coming
        // first in ProcKind.
        if (*slot || (existed && (m.method || (p->kind <= ProcKind::Function && (m.get || m.let || m.set)))))
            fail(err::NameRedefined, p->line, p->column);
        *slot = p.get();
        if (p->isDefault) {
            const int index = c.memberIndex[p->name];
            // Two procedures may both be marked default if they share a name, such as the Get and
            // Let of one property.
            if (c.defaultMember >= 0 && c.defaultMember != index) fail(err::MultipleDefault, p->line, p->column);
            c.defaultMember = index;
        }
    }
}

}  // namespace

// Enters the unit's names in the global table. The declaration check and BuildClass come before
// the first change, so a unit they refuse leaves the table as it was. Entries hold plain pointers
// to procedures and classes, so the unit must outlive their use.
void Runtime::Install(Unit& unit) {
    // A second Dim or Const of a script-level name (another AddCode, ExecuteGlobal).
    for (size_t i = 0; i < unit.declared.size() && i < unit.declaredAt.size(); ++i) {
        const Unit::Declaration& at = unit.declaredAt[i];
        // ReDim may name an existing variable again, so it is neither checked here nor marked as
        // declared below.
        if (at.redim) continue;
        const GlobalEntry* g = FindGlobal(unit.declared[i]);
        if (g && g->declared && (g->kind == GlobalEntry::Variable || g->kind == GlobalEntry::Constant))
            ThrowCompile(err::NameRedefined, at.line, at.column, SourceLine(unit.source, at.line - unit.firstLine + 1));
    }
    for (auto& c : unit.classes) BuildClass(*c, unit);
    for (auto& p : unit.procs) {
        GlobalEntry& g = Global(p->name);
        g.kind = GlobalEntry::Procedure;
        g.proc = p.get();
        g.value = com::Variant();
    }
    for (auto& c : unit.classes) {
        GlobalEntry& g = Global(c->name);
        g.kind = GlobalEntry::Class;
        g.cls = c.get();
    }
    for (size_t i = 0; i < unit.declared.size(); ++i) {
        GlobalEntry& g = Global(unit.declared[i]);
        // Dim hides a built-in function of the same name, but leaves a procedure, class or host
        // object in place. A variable that already exists keeps its value.
        if (g.kind == GlobalEntry::Unset || g.kind == GlobalEntry::BuiltinFunction) g.kind = GlobalEntry::Variable;
        if (i < unit.declaredAt.size() && !unit.declaredAt[i].redim) g.declared = true;
    }
    // Comes after the loop above, so a name in both lists ends as a constant.
    for (const std::string& name : unit.constants) Global(name).kind = GlobalEntry::Constant;
}

void Runtime::Resolve(Unit& unit) {
    Resolve(unit, nullptr);
}

void Runtime::Resolve(Unit& unit, Frame* scope) {
    auto global = [this](std::string_view name) -> GlobalEntry& { return Global(name); };
    auto known = [this](std::string_view name) {
        GlobalEntry* g = FindGlobal(name);
        // Merely reading a name adds an Unset entry, which must not count. If one procedure reads
        // x and another assigns it, x is still an implicit local of the second.
        if (g && g->kind != GlobalEntry::Unset) return true;
        // Members of objects added with addMembers can be used as bare names, so assigning to one
        // must not create a local.
        for (const auto& o : memberObjects_)
            if (o->HasMember(name)) return true;
        return false;
    };
    const Proc* proc = nullptr;
    const NameMap* dynamic = nullptr;
    ClassDef* cls = nullptr;
    if (scope) ScopeOf(*scope, proc, dynamic, cls);
    Resolver r(unit, global, known, proc, dynamic, cls);
    for (auto& p : unit.procs) r.Procedure(*p);
    for (auto& c : unit.classes)
        for (auto& p : c->procs) r.Procedure(*p);
    r.TopLevel();
}

// The order matters. DeclareInScope empties the declaration lists, so that Install makes no
// globals of them. Install fills the member tables and global entries that Resolve looks names up
// in. The caller owns the unit and must keep it while anything points into it.
std::unique_ptr<Unit> Runtime::Compile(std::string code, bool expression, Frame* scope) {
    auto unit = Parse(std::move(code), expression ? ParseMode::Expression : ParseMode::Program);
    if (scope) DeclareInScope(*scope, *unit);
    Install(*unit);
    Resolve(*unit, scope);
    return unit;
}

}  // namespace bv::script::vbs
