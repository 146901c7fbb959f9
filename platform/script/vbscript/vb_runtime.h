// The VBScript runtime: runs resolved syntax trees over Variants (the evaluator of
// vb_evaluator.h walks them). Names were turned into slots when the code was compiled
// (locals of a procedure, fields of a class, entries of the global table), so running
// code looks no name up; members of script classes are found once per call site and
// class.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/script/script_engine.h"
#include "platform/script/vbscript/vb_ast.h"
#include "platform/script/vbscript/vb_errors.h"

namespace bv::script::vbs {

class Runtime;
struct Frame;

// A built-in function: the arguments evaluated (a left-out one is Variant::Missing()).
using BuiltinFn = com::Variant (*)(Runtime& rt, std::span<com::Variant> args);
struct Builtin {
    const char* name;
    BuiltinFn fn;
    int minArgs;
    int maxArgs;  // -1: any number
};

// One name of the global name space.
struct GlobalEntry {
    enum Kind : uint8_t { Unset, Variable, Constant, Procedure, Class, BuiltinFunction, NamedObject };
    std::string name;
    Kind kind = Unset;
    com::Variant value;
    Proc* proc = nullptr;
    ClassDef* cls = nullptr;
    const Builtin* builtin = nullptr;
    bool declared = false;  // by Dim, Const, Public or Private at script level
};

// The Err object.
class ErrObject : public com::DispatchImpl<ErrObject> {
public:
    static const com::DispatchTable<ErrObject>& Table();
    int32_t Number() const { return number_; }
    void SetNumber(int32_t n) { number_ = n; }
    const std::string& Description() const { return description_; }
    void SetDescription(const std::string& s) { description_ = s; }
    const std::string& Source() const { return source_; }
    void SetSource(const std::string& s) { source_ = s; }
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(const std::string& s) { helpFile_ = s; }
    int32_t HelpContext() const { return helpContext_; }
    void SetHelpContext(int32_t n) { helpContext_ = n; }
    void Clear();
    void Raise(std::span<com::Variant> args);
    void Set(const com::ComError& e);

private:
    int32_t number_ = 0;
    std::string description_, source_, helpFile_;
    int32_t helpContext_ = 0;
};

// What objects of script classes share with their engine: the engine while it lives,
// and the compiled code (their classes), which lives as long as any of them.
struct SharedCode {
    Runtime* runtime = nullptr;
    std::vector<std::unique_ptr<Unit>> units;
};

// An object of a script class.
class VbInstance : public com::Dispatch {
public:
    VbInstance(std::shared_ptr<SharedCode> code, const ClassDef& cls);
    ~VbInstance() override;
    com::Variant Invoke(std::string_view name, int kind, std::span<com::Variant> args) override;
    bool HasMember(std::string_view name) const override;
    int MemberKinds(std::string_view name) const override;
    std::vector<std::string> MemberNames() const override;
    std::string TypeName() const override { return cls_.name; }

    const ClassDef& cls() const noexcept { return cls_; }
    std::vector<com::Variant> fields;

protected:
    // Runs Class_Terminate while the object is still whole; what the code keeps of Me
    // keeps the object.
    void LastReleased() const noexcept override;

private:
    Runtime& Live() const;
    mutable bool terminated_ = false;
    std::shared_ptr<SharedCode> code_;
    const ClassDef& cls_;
};

// An argument of a call to a script procedure: a value, or the variable a ByRef
// parameter stands for.
struct Arg {
    com::Variant value;
    com::Variant* ref = nullptr;
};

class Runtime {
public:
    explicit Runtime(EngineHost& host);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    void AddObject(const std::string& name, const com::Ptr<com::Dispatch>& object, bool addMembers);
    void AddCode(const std::string& code);
    com::Variant Run(const std::string& procedure, std::span<com::Variant> args);
    com::Variant EvalText(const std::string& expression);
    void ExecuteText(const std::string& code);

    // For the built-ins.
    ErrObject& Err() { return *err_; }
    com::Variant NewObject(const std::string& progId);
    // GetRef: an object whose default call runs the script procedure `name`; 5 when
    // there is none.
    com::Variant ProcRef(const std::string& name);
    // The state of Rnd (VB's generator starts from this seed in every engine).
    uint32_t rndSeed = 0x50000;
    // Runs `code` at global level (ExecuteGlobal, and Execute outside procedures) or
    // in the procedure running now (Execute), reading its variables by name.
    void Execute(const std::string& code, bool global);
    com::Variant Evaluate(const std::string& expression);

    // Calls of script members (VbInstance).
    com::Variant InvokeMember(VbInstance& self, int member, int kind, std::span<com::Variant> args, bool internal);
    void Terminate(VbInstance& self);

private:
    friend struct Evaluator;
    GlobalEntry& Global(std::string_view name);
    GlobalEntry* FindGlobal(std::string_view name);
    void Install(Unit& unit);
    void Resolve(Unit& unit);
    void Resolve(Unit& unit, Frame* scope);
    static void ScopeOf(Frame& scope, const Proc*& proc, const NameMap*& dynamic, ClassDef*& cls);
    // Dim and Const in code that Execute runs inside a procedure declare variables of that
    // procedure's call, not globals.
    static void DeclareInScope(Frame& scope, Unit& unit);
    // The slots code run by Execute or Eval inside a procedure sees: the procedure's,
    // then the variables earlier code of that kind declared there.
    static std::vector<com::Variant*> ScopeSlots(Frame& scope);
    void RunUnit(Unit& unit);
    std::unique_ptr<Unit> Compile(std::string code, bool expression, Frame* scope);
    ScriptFailure Failure(const com::ComError& e) const;

    EngineHost& host_;
    std::shared_ptr<SharedCode> shared_;
    std::deque<GlobalEntry> globals_;
    NameMap index_;
    std::vector<com::Ptr<com::Dispatch>> memberObjects_;
    com::Ptr<ErrObject> err_;
    int depth_ = 0;
    uint32_t ticks_ = 0;
    Frame* current_ = nullptr;  // the innermost running procedure, for Execute
};

// The built-in functions of the language (CStr, UBound, Array, ...). The library grows
// by adding rows to this table.
std::span<const Builtin> CoreBuiltins();
// The named constants (vbCrLf, vbString, ...), added as read-only globals.
void ForEachConstant(void (*add)(void* ctx, const char* name, const com::Variant& value), void* ctx);

}  // namespace bv::script::vbs
