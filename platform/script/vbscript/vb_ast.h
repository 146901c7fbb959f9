// The syntax tree of VBScript code: expressions, statements, procedures and classes,
// as the parser builds them and the resolver annotates them (names to slots).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/com/dispatch_names.h"
#include "platform/com/variant.h"

namespace bv::script::vbs {

struct Proc;
struct ClassDef;
struct GlobalEntry;
struct Unit;

using NameMap = std::unordered_map<std::string, int, com::MemberNameHasher, com::MemberNameEq>;

enum class Op : uint8_t {
    Add, Sub, Mul, Div, IntDiv, Mod, Pow, Concat,
    Eq, Ne, Lt, Gt, Le, Ge, Is,
    And, Or, Xor, Eqv, Imp,
    Neg, Not,
};

// ---- expressions

enum class EK : uint8_t { Literal, Name, Member, Call, Binary, Unary, New, Me, Paren };

struct Expr {
    explicit Expr(EK k) : kind(k) {}
    virtual ~Expr() = default;
    EK kind;
    int32_t line = 0;
    int32_t column = 0;
};
using ExprP = std::unique_ptr<Expr>;

struct LiteralExpr : Expr {
    LiteralExpr() : Expr(EK::Literal) {}
    com::Variant value;
};

// Where a name leads, decided once when the code is compiled.
enum class RefKind : uint8_t {
    Local,      // a slot of the running procedure (parameters, Dim, the result)
    Global,     // an entry of the global table (variables, procedures, classes, built-ins, objects)
    Field,      // a member variable of the class the procedure belongs to
    Member,     // a procedure of that class, called on Me
    Undefined,  // not declared anywhere under Option Explicit: 500 when run
    Implicit,   // assigned in a procedure and declared nowhere: the script-level variable
                // of that name when one exists as the statement runs, else a local slot
};

struct NameExpr : Expr {
    NameExpr() : Expr(EK::Name) {}
    std::string name;
    RefKind ref = RefKind::Global;
    int index = 0;
    GlobalEntry* global = nullptr;
};

struct MemberExpr : Expr {
    MemberExpr() : Expr(EK::Member) {}
    ExprP object;       // null: the object of the enclosing With
    int withId = -1;
    std::string name;
    // The last class seen and the member's index in it (script classes only).
    mutable const ClassDef* cacheClass = nullptr;
    mutable int cacheIndex = -1;
};

struct CallExpr : Expr {
    CallExpr() : Expr(EK::Call) {}
    ExprP target;
    std::vector<ExprP> args;  // a null entry is an argument left out
};

// Operators of one precedence level in a row, applied left to right: first op1 x1 op2
// x2 ... A long chain is one node with a list, so that building, walking and freeing it
// take no recursion per operand.
struct BinaryExpr : Expr {
    BinaryExpr() : Expr(EK::Binary) {}
    struct Step {
        Op op = Op::Add;
        ExprP operand;
    };
    ExprP first;
    std::vector<Step> steps;
};

struct UnaryExpr : Expr {
    UnaryExpr() : Expr(EK::Unary) {}
    Op op = Op::Neg;
    ExprP operand;
};

struct NewExpr : Expr {
    NewExpr() : Expr(EK::New) {}
    std::string className;
    GlobalEntry* global = nullptr;
};

struct MeExpr : Expr {
    MeExpr() : Expr(EK::Me) {}
};

// (x): a value, never a reference (a ByRef parameter gets a copy).
struct ParenExpr : Expr {
    ParenExpr() : Expr(EK::Paren) {}
    ExprP inner;
};

// ---- statements

enum class SK : uint8_t {
    Assign, Call, If, Select, For, ForEach, Do, Exit, Dim, ReDim, Erase, Const, OnError, With,
};

struct Stmt {
    explicit Stmt(SK k) : kind(k) {}
    virtual ~Stmt() = default;
    SK kind;
    int32_t line = 0;
    int32_t column = 0;
};
using StmtP = std::unique_ptr<Stmt>;
using Block = std::vector<StmtP>;

struct AssignStmt : Stmt {
    AssignStmt() : Stmt(SK::Assign) {}
    ExprP target, value;
    bool isSet = false;
};

struct CallStmt : Stmt {
    CallStmt() : Stmt(SK::Call) {}
    ExprP call;  // a Name, Member or Call
};

struct IfStmt : Stmt {
    IfStmt() : Stmt(SK::If) {}
    std::vector<ExprP> conditions;
    std::vector<Block> blocks;
    Block elseBlock;
};

struct SelectStmt : Stmt {
    SelectStmt() : Stmt(SK::Select) {}
    ExprP subject;
    std::vector<std::vector<ExprP>> cases;
    std::vector<Block> blocks;
    bool hasElse = false;
    Block elseBlock;
};

struct ForStmt : Stmt {
    ForStmt() : Stmt(SK::For) {}
    std::unique_ptr<NameExpr> var;
    ExprP from, to, step;
    Block body;
};

struct ForEachStmt : Stmt {
    ForEachStmt() : Stmt(SK::ForEach) {}
    std::unique_ptr<NameExpr> var;
    ExprP collection;
    Block body;
};

struct DoStmt : Stmt {
    DoStmt() : Stmt(SK::Do) {}
    bool testFirst = true;  // Do While/Until ... Loop (and While ... Wend)
    bool until = false;
    ExprP condition;        // null: loops until Exit Do
    Block body;
};

enum class ExitKind : uint8_t { Do, For, Sub, Function, Property };

struct ExitStmt : Stmt {
    ExitStmt() : Stmt(SK::Exit) {}
    ExitKind what = ExitKind::Do;
};

struct DimItem {
    std::unique_ptr<NameExpr> name;
    bool isArray = false;         // with parentheses
    std::vector<ExprP> bounds;    // upper bounds; none for a dynamic array
};

struct DimStmt : Stmt {
    explicit DimStmt(SK k = SK::Dim) : Stmt(k) {}
    std::vector<DimItem> items;
    bool preserve = false;        // ReDim Preserve
};

struct EraseStmt : Stmt {
    EraseStmt() : Stmt(SK::Erase) {}
    std::vector<std::unique_ptr<NameExpr>> names;
};

struct ConstStmt : Stmt {
    ConstStmt() : Stmt(SK::Const) {}
    std::vector<std::pair<std::unique_ptr<NameExpr>, ExprP>> items;
};

struct OnErrorStmt : Stmt {
    OnErrorStmt() : Stmt(SK::OnError) {}
    bool resumeNext = false;
};

struct WithStmt : Stmt {
    WithStmt() : Stmt(SK::With) {}
    ExprP object;
    int withId = 0;
    Block body;
};

// ---- procedures and classes

enum class ProcKind : uint8_t { Sub, Function, PropertyGet, PropertyLet, PropertySet };

struct Param {
    std::string name;
    bool byVal = false;
    bool isArray = false;  // "a()"
};

struct Proc {
    ProcKind kind = ProcKind::Sub;
    std::string name;
    std::vector<Param> params;
    Block body;
    bool isPublic = true;
    bool isDefault = false;
    ClassDef* owner = nullptr;
    Unit* unit = nullptr;
    int32_t line = 0;
    int32_t column = 0;
    // Filled by the resolver: the slots (parameters first, then the result, then
    // declared and implicit variables, then one per With).
    NameMap locals;
    int slotCount = 0;
    int resultSlot = -1;
    int withBase = 0;
    int withCount = 0;
    std::vector<std::string> declared;  // names of Dim/Const/ReDim inside, in order
    std::vector<std::string> implicit;  // the names of the implicit local slots (RefKind::Implicit)
};

struct FieldDef {
    std::string name;
    bool isPublic = true;
    bool isArray = false;
    std::vector<ExprP> bounds;
};

struct ClassMember {
    std::string name;
    bool isPublic = true;
    int field = -1;
    Proc* method = nullptr;  // Sub or Function
    Proc* get = nullptr;
    Proc* let = nullptr;
    Proc* set = nullptr;
};

struct ClassDef {
    std::string name;
    std::vector<FieldDef> fields;
    std::vector<std::unique_ptr<Proc>> procs;
    std::vector<ClassMember> members;
    NameMap memberIndex;
    int defaultMember = -1;
    Proc* initialize = nullptr;
    Proc* terminate = nullptr;
    int32_t line = 0;
};

// One piece of code as it was added: its statements, procedures and classes.
struct Unit {
    std::string source;
    int32_t firstLine = 1;
    bool optionExplicit = false;
    Block body;
    std::vector<std::unique_ptr<Proc>> procs;
    std::vector<std::unique_ptr<ClassDef>> classes;
    int withCount = 0;
    // The names declared at its level (Dim, Const, Public, Private, ReDim) in order, and
    // where (a ReDim only resizes what is there).
    std::vector<std::string> declared;
    struct Declaration {
        int32_t line = 0, column = 0;
        bool redim = false;
    };
    std::vector<Declaration> declaredAt;
    std::vector<std::string> constants;
};

}  // namespace bv::script::vbs
