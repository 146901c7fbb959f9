/*
 * Turns VBScript source into a Unit: its statements, procedures and classes, or one expression
 * wrapped in a call statement. Parse stores the source in the Unit, tokenizes it and runs a
 * recursive-descent Parser over the tokens, with one method for each construct and one for each
 * level of operator precedence. The parser moves a single cursor forward and steps back in just
 * one place, where a statement's parenthesis turns out to belong to its first argument. While it
 * descends it tracks the current procedure, open loops and With blocks, which decide whether Exit,
 * Me and a leading dot are valid. The first error throws and ends the parse.
 */
#include "platform/script/vbscript/vb_parser.h"

#include <cctype>

#include "platform/script/vbscript/vb_errors.h"
#include "platform/script/vbscript/vb_lexer.h"

namespace bv::script::vbs {

namespace {

// Keywords and declared names are matched by the same rule as member names, so the spellings that
// match are the same throughout the parser.
bool Is(std::string_view a, std::string_view b) { return com::MemberNamesEqual(a, b); }

// Words that cannot name a variable or procedure. Step, Error, Default, Preserve and Explicit are
// not among them: they have a meaning only in certain places and can otherwise serve as
// identifiers.
constexpr std::string_view kReserved[] = {
    "and", "as", "byref", "byval", "call", "case", "class", "const", "dim", "do", "each", "else",
    "elseif", "empty", "end", "eqv", "erase", "exit", "false", "for", "function", "if", "imp", "in",
    "is", "let", "loop", "me", "mod", "new", "next", "not", "nothing", "null", "on", "option", "or",
    "private", "public", "redim", "select", "set", "sub", "then", "to", "true", "until", "wend",
    "while", "with", "xor",
};

constexpr int kMaxDepth = 400;        // nesting of expressions (parentheses, Not, signs)
constexpr int kMaxBlockDepth = 1000;  // nesting of blocks (If, For, Do, With, ...)
constexpr int kMaxOperators = 1000;   // member and call steps in one statement

// Used for one parse: construct it, then call either Program or ExpressionOnly. It fills a Unit
// owned by the caller, which has to outlive it.
class Parser {
public:
    Parser(std::vector<Token> tokens, Unit& unit) : t_(std::move(tokens)), unit_(unit) {}

    void Program() {
        SkipSeparators();
        // Option Explicit is accepted only here, ahead of every other statement; Statement rejects
        // the word anywhere later.
        if (IsWord("option")) {
            Next();
            if (!IsWord("explicit")) Fail(err::SyntaxError);
            Next();
            unit_.optionExplicit = true;
            EndOfStatement();
        }
        for (;;) {
            SkipSeparators();
            if (Cur().kind == Tok::End) break;
            TopLevel(unit_.body);
        }
    }

    // The expression is stored as the `call` of the Unit's only statement, so its result is found
    // there. Line breaks may surround it, but a ":" or further text is an error.
    void ExpressionOnly() {
        SkipNewLines();
        auto s = std::make_unique<CallStmt>();
        Place(*s);
        s->call = Expression();
        SkipNewLines();
        if (Cur().kind != Tok::End) Fail(err::ExpectedEndOfStatement);
        unit_.body.push_back(std::move(s));
    }

private:
    // ---- tokens
    const Token& Cur() const { return t_[pos_]; }
    // Looking past the end yields the last token. With Next, which never steps beyond that token,
    // this keeps every index in range as long as the token list is not empty.
    const Token& Peek(size_t n = 1) const { return t_[std::min(pos_ + n, t_.size() - 1)]; }
    void Next() { if (pos_ + 1 < t_.size()) ++pos_; }
    bool IsWord(std::string_view w) const { return Cur().kind == Tok::Name && Is(Cur().text, w); }
    bool IsWordAt(size_t n, std::string_view w) const { return Peek(n).kind == Tok::Name && Is(Peek(n).text, w); }
    bool IsOp(std::string_view op) const { return Cur().kind == Tok::Op && Cur().text == op; }
    bool IsOpAt(size_t n, std::string_view op) const { return Peek(n).kind == Tok::Op && Peek(n).text == op; }
    bool AcceptWord(std::string_view w) {
        if (!IsWord(w)) return false;
        Next();
        return true;
    }
    bool AcceptOp(std::string_view op) {
        if (!IsOp(op)) return false;
        Next();
        return true;
    }
    void ExpectWord(std::string_view w, int number) {
        if (!AcceptWord(w)) Fail(number);
    }
    void ExpectOp(std::string_view op, int number) {
        if (!AcceptOp(op)) Fail(number);
    }
    [[noreturn]] void Fail(int number) { FailAt(number, Cur()); }
    [[noreturn]] void FailAt(int number, const Token& at) {
        ThrowCompile(number, at.line, at.column, SourceLine(unit_.source, at.line - unit_.firstLine + 1));
    }
    // Else is not counted as an end, although it does end a statement in a one-line If; callers
    // for which that matters test for it as well.
    bool AtStatementEnd() const { return Cur().kind == Tok::NewLine || Cur().kind == Tok::End || IsOp(":"); }
    void SkipSeparators() {
        while (Cur().kind == Tok::NewLine || IsOp(":")) Next();
    }
    void SkipNewLines() {
        while (Cur().kind == Tok::NewLine) Next();
    }
    void EndOfStatement() {
        if (!AtStatementEnd()) Fail(err::ExpectedEndOfStatement);
    }
    template <class N>
    void Place(N& n) {
        n.line = Cur().line;
        n.column = Cur().column;
    }
    std::string Identifier() {
        // Reserved words are refused here but allowed after a dot, because MemberOf does not go
        // through this method.
        if (Cur().kind != Tok::Name || IsReservedWord(Cur().text)) Fail(err::ExpectedIdentifier);
        std::string s = Cur().text;
        Next();
        return s;
    }
    std::unique_ptr<NameExpr> NameNode() {
        auto n = std::make_unique<NameExpr>();
        Place(*n);
        n->name = Identifier();
        return n;
    }
    // Counts one level of expression nesting for as long as it lives, so the count falls again on
    // each return. Going over the limit raises OutOfStack as a script error before the recursion
    // can exhaust the native stack.
    struct DepthGuard {
        Parser& p;
        explicit DepthGuard(Parser& parser) : p(parser) {
            if (++p.depth_ > kMaxDepth) p.Fail(err::OutOfStack);
        }
        ~DepthGuard() { --p.depth_; }
    };
    // The same for nested statement blocks; BlockUntil and LineStatements each hold one.
    struct BlockGuard {
        Parser& p;
        explicit BlockGuard(Parser& parser) : p(parser) {
            if (++p.blockDepth_ > kMaxBlockDepth) p.Fail(err::OutOfStack);
        }
        ~BlockGuard() { --p.blockDepth_; }
    };

    // ---- top level and classes
    bool AtProcedureStart(size_t at = 0) const {
        return IsWordAt(at, "sub") || IsWordAt(at, "function") || IsWordAt(at, "property");
    }

    // Parses one item at script level. Classes and procedures go into the Unit's own lists,
    // everything else into `body`, which is the body of the Unit or, for Public and Private inside
    // a block, the block that BlockUntil is filling.
    void TopLevel(Block& body) {
        if (IsWord("class")) {
            ClassDefinition();
            return;
        }
        bool isPublic = true;
        bool scoped = false;
        if (IsWord("public") || IsWord("private")) {
            isPublic = IsWord("public");
            scoped = true;
            Next();
        }
        bool isDefault = false;
        if (scoped && IsWord("default")) {
            Next();
            isDefault = true;
        }
        if (AtProcedureStart()) {
            if (IsWord("property")) FailAt(err::SyntaxError, Cur());
            auto p = Procedure(nullptr, isPublic);
            if (isDefault) FailAt(err::SyntaxError, Cur());
            unit_.procs.push_back(std::move(p));
            return;
        }
        if (scoped) {
            if (IsWord("const")) {
                body.push_back(Statement());
                return;
            }
            // Public x, y(3): a Dim at script level.
            auto d = std::make_unique<DimStmt>();
            Place(*d);
            DimItems(*d, false);
            EndOfStatement();
            body.push_back(std::move(d));
            return;
        }
        body.push_back(Statement());
        // An Else that follows a statement passes this check; the next round then meets it as a
        // reserved word in Statement and reports ExpectedStatement.
        if (!AtStatementEnd() && !IsWord("else")) Fail(err::ExpectedEndOfStatement);
    }

    void ClassDefinition() {
        auto c = std::make_unique<ClassDef>();
        c->line = Cur().line;
        Next();
        c->name = Identifier();
        EndOfStatement();
        for (;;) {
            SkipSeparators();
            if (Cur().kind == Tok::End) Fail(err::ExpectedEnd);
            if (IsWord("end")) {
                Next();
                ExpectWord("class", err::ExpectedClass);
                EndOfStatement();
                break;
            }
            bool isPublic = true;
            bool scoped = false;
            bool isDefault = false;
            if (IsWord("public") || IsWord("private")) {
                isPublic = IsWord("public");
                scoped = true;
                Next();
                if (IsWord("default")) {
                    if (!isPublic) Fail(err::SyntaxError);
                    Next();
                    isDefault = true;
                }
            }
            if (AtProcedureStart()) {
                // The procedure keeps this raw pointer as its owner. It stays valid when c moves
                // into the Unit, because only the unique_ptr moves and not the ClassDef.
                auto p = Procedure(c.get(), isPublic);
                p->isDefault = isDefault;
                c->procs.push_back(std::move(p));
                continue;
            }
            if (isDefault) Fail(err::SyntaxError);
            // Dim declares public fields, since isPublic starts as true; Private makes them
            // private. A scope word that is not followed by a procedure must start a field list.
            if (IsWord("dim") || scoped) {
                if (IsWord("dim")) Next();
                for (;;) {
                    FieldDef f;
                    f.isPublic = isPublic;
                    f.name = Identifier();
                    if (AcceptOp("(")) {
                        f.isArray = true;
                        if (!IsOp(")")) {
                            do f.bounds.push_back(Expression());
                            while (AcceptOp(","));
                        }
                        ExpectOp(")", err::ExpectedRParen);
                    }
                    c->fields.push_back(std::move(f));
                    if (!AcceptOp(",")) break;
                }
                EndOfStatement();
                continue;
            }
            Fail(err::ExpectedStatement);
        }
        unit_.classes.push_back(std::move(c));
    }

    // Parses from Sub, Function or Property to the matching End. `owner` is null at script level,
    // where Property is an error. The caller decides where the result is stored.
    std::unique_ptr<Proc> Procedure(ClassDef* owner, bool isPublic) {
        auto p = std::make_unique<Proc>();
        p->owner = owner;
        p->isPublic = isPublic;
        p->unit = &unit_;
        p->line = Cur().line;
        p->column = Cur().column;
        std::string endWord;
        if (AcceptWord("sub")) {
            p->kind = ProcKind::Sub;
            endWord = "sub";
        } else if (AcceptWord("function")) {
            p->kind = ProcKind::Function;
            endWord = "function";
        } else {
            ExpectWord("property", err::ExpectedProperty);
            if (!owner) Fail(err::SyntaxError);
            if (AcceptWord("get")) p->kind = ProcKind::PropertyGet;
            else if (AcceptWord("let")) p->kind = ProcKind::PropertyLet;
            else if (AcceptWord("set")) p->kind = ProcKind::PropertySet;
            else Fail(err::ExpectedLetSetGet);
            endWord = "property";
        }
        p->name = Identifier();
        if (AcceptOp("(")) {
            if (!IsOp(")")) {
                for (;;) {
                    Param prm;
                    // ByRef is the default, so the word is read and leaves no mark on the
                    // parameter.
                    if (AcceptWord("byval")) prm.byVal = true;
                    else AcceptWord("byref");
                    prm.name = Identifier();
                    if (AcceptOp("(")) {
                        ExpectOp(")", err::ExpectedRParen);
                        prm.isArray = true;
                    }
                    p->params.push_back(std::move(prm));
                    if (!AcceptOp(",")) break;
                }
            }
            ExpectOp(")", err::ExpectedRParen);
        }
        // A Let or Set needs at least one parameter, the one that receives the assigned value.
        if ((p->kind == ProcKind::PropertyLet || p->kind == ProcKind::PropertySet) && p->params.empty())
            Fail(err::PropertyNeedsArgument);
        EndOfStatement();
        Proc* saved = proc_;
        // Has to be set before the body is parsed: declarations, With numbers, Me and Exit all
        // look at proc_ to find out which procedure they are in. The name and parameters above are
        // read while the outer value is still in place.
        proc_ = p.get();
        const int savedLoops[2] = {doDepth_, forDepth_};
        // The loop counts start from zero for the body, so Exit Do and Exit For are accepted only
        // inside a loop of this very procedure.
        doDepth_ = forDepth_ = 0;
        p->body = BlockUntil();
        doDepth_ = savedLoops[0];
        forDepth_ = savedLoops[1];
        proc_ = saved;
        ExpectWord("end", err::ExpectedEnd);
        const int expected = endWord == "sub" ? err::ExpectedSub : endWord == "function" ? err::ExpectedFunction : err::ExpectedProperty;
        ExpectWord(endWord, expected);
        EndOfStatement();
        return p;
    }

    // ---- blocks and statements
    bool AtBlockEnd() const {
        if (Cur().kind == Tok::End) return true;
        if (Cur().kind != Tok::Name) return false;
        return IsWord("end") || IsWord("next") || IsWord("loop") || IsWord("wend") || IsWord("else") ||
               IsWord("elseif") || IsWord("case");
    }

    // Reads statements up to a word that can close a block and leaves that word for the caller.
    // End of input also stops it, and the caller's ExpectWord then reports what is missing.
    Block BlockUntil() {
        BlockGuard guard(*this);
        Block b;
        for (;;) {
            SkipSeparators();
            if (AtBlockEnd()) {
                // "End" followed by something that is no block's end is a statement error.
                return b;
            }
            // Procedures and classes cannot be declared inside a block, and Public or Private
            // cannot appear within a procedure. What remains, a scoped variable or constant in a
            // block at script level, is handed to TopLevel below.
            if (AtProcedureStart() || IsWord("class") ||
                ((IsWord("public") || IsWord("private")) && (AtProcedureStart(1) || proc_ || IsWordAt(1, "default"))))
                Fail(err::ExpectedStatement);
            if ((IsWord("public") || IsWord("private")) && !proc_) {
                TopLevel(b);
                continue;
            }
            b.push_back(Statement());
            if (!AtStatementEnd()) Fail(err::ExpectedEndOfStatement);
        }
    }

    // Parses one statement and stops in front of its separator, which callers check. Constructs
    // with a body read through their closing words.
    StmtP Statement() {
        // The limit on member and call steps is counted for each statement, so a long script does
        // not use it up.
        operators_ = 0;
        const Token& start = Cur();
        if (start.kind != Tok::Name) {
            // A leading dot starts a statement on a member of the With object.
            if (IsOp(".")) return SimpleStatement();
            Fail(err::ExpectedStatement);
        }
        if (IsWord("dim")) {
            auto d = std::make_unique<DimStmt>();
            Place(*d);
            Next();
            DimItems(*d, false);
            return d;
        }
        if (IsWord("redim")) {
            auto d = std::make_unique<DimStmt>(SK::ReDim);
            Place(*d);
            Next();
            if (AcceptWord("preserve")) d->preserve = true;
            DimItems(*d, true);
            return d;
        }
        if (IsWord("erase")) {
            auto e = std::make_unique<EraseStmt>();
            Place(*e);
            Next();
            do e->names.push_back(NameNode());
            while (AcceptOp(","));
            return e;
        }
        if (IsWord("const")) {
            auto c = std::make_unique<ConstStmt>();
            Place(*c);
            Next();
            do {
                auto n = NameNode();
                ExpectOp("=", err::ExpectedEqual);
                // Must come before the value is parsed, because Declare takes its error position
                // from the token just behind the cursor. It also reads the name before n is moved
                // into the list.
                Declare(n->name, true);
                c->items.emplace_back(std::move(n), Expression());
            } while (AcceptOp(","));
            return c;
        }
        if (IsWord("if")) return If();
        if (IsWord("select")) return Select();
        if (IsWord("for")) return For();
        if (IsWord("do")) return Do();
        if (IsWord("while")) {
            // While...Wend becomes a DoStmt with a condition and a body, so both loop forms share
            // one node; until and testFirst keep their defaults.
            auto d = std::make_unique<DoStmt>();
            Place(*d);
            Next();
            d->condition = Expression();
            EndOfStatement();
            ++doDepth_;
            d->body = BlockUntil();
            --doDepth_;
            ExpectWord("wend", err::ExpectedWend);
            return d;
        }
        if (IsWord("exit")) return Exit();
        if (IsWord("on")) {
            auto o = std::make_unique<OnErrorStmt>();
            Place(*o);
            Next();
            ExpectWord("error", err::SyntaxError);
            if (AcceptWord("resume")) {
                ExpectWord("next", err::SyntaxError);
                o->resumeNext = true;
            } else {
                ExpectWord("goto", err::SyntaxError);
                // The text of the number is compared, so only a literal written as 0 is accepted
                // after GoTo.
                if (Cur().kind != Tok::Number || Cur().text != "0") Fail(err::SyntaxError);
                Next();
            }
            return o;
        }
        if (IsWord("with")) {
            auto w = std::make_unique<WithStmt>();
            Place(*w);
            Next();
            // Read before the new block is pushed, so in With .Inner the dot still refers to the
            // enclosing With.
            w->object = Expression();
            EndOfStatement();
            w->withId = NewWith();
            withStack_.push_back(w->withId);
            w->body = BlockUntil();
            withStack_.pop_back();
            ExpectWord("end", err::ExpectedEnd);
            ExpectWord("with", err::ExpectedWith);
            return w;
        }
        if (IsWord("set")) {
            auto a = std::make_unique<AssignStmt>();
            Place(*a);
            Next();
            a->isSet = true;
            // Postfix, not Expression, reads the target: Expression would take the following "="
            // as a comparison and leave no assignment to find.
            a->target = Postfix();
            ExpectOp("=", err::ExpectedEqual);
            a->value = Expression();
            return a;
        }
        if (IsWord("let")) {
            Next();
            auto s = SimpleStatement();
            // Let allows only an assignment, so a statement that turned out to be a call is
            // refused.
            if (s->kind != SK::Assign) Fail(err::ExpectedEqual);
            return s;
        }
        if (IsWord("call")) {
            auto c = std::make_unique<CallStmt>();
            Place(*c);
            Next();
            // After Call the parentheses enclose the argument list, so the arguments stay as
            // written and are not wrapped as values the way SimpleStatement does for Foo (x).
            c->call = Postfix();
            return c;
        }
        if (IsWord("option")) Fail(err::ExpectedStatement);
        // "Me.Name = v", "Me.Go 1": a statement on a member of the object itself.
        if (IsWord("me") && IsOpAt(1, ".")) return SimpleStatement();
        if (IsReservedWord(start.text)) Fail(err::ExpectedStatement);
        return SimpleStatement();
    }

    // An assignment or a call: target = value, target args, target.
    StmtP SimpleStatement() {
        const Token& start = Cur();
        ExprP target = Postfix();
        // The first "=" after the target assigns and any later one compares: a = b = c stores the
        // result of b = c in a.
        if (AcceptOp("=")) {
            auto a = std::make_unique<AssignStmt>();
            a->line = start.line;
            a->column = start.column;
            a->target = std::move(target);
            a->value = Expression();
            return a;
        }
        auto c = std::make_unique<CallStmt>();
        c->line = start.line;
        c->column = start.column;
        if (target->kind == EK::Call && !AtStatementEnd() && !IsWord("else") && !IsOp(",")) {
            // "Sub (a) & b, c": the parenthesis opened the first argument, not a list.
            auto* call = static_cast<CallExpr*>(target.get());
            if (call->target->kind == EK::Name || call->target->kind == EK::Member) {
                ExprP callee = std::move(call->target);
                // Postfix has already read Foo (a) as a call, but more text follows. The cursor
                // goes back to that "(" and the rest is parsed again as arguments, so that Foo (a)
                // & b, c gets the two arguments (a) & b and c.
                pos_ = lastCallParen_;
                auto fresh = std::make_unique<CallExpr>();
                fresh->line = callee->line;
                fresh->column = callee->column;
                fresh->target = std::move(callee);
                ArgumentsToEnd(fresh->args);
                c->call = std::move(fresh);
                return c;
            }
        }
        if (target->kind == EK::Call) {
            auto* call = static_cast<CallExpr*>(target.get());
            // "Sub (x), y": the parenthesized first argument is a value.
            if (call->args.size() == 1 && call->args[0]) {
                auto p = std::make_unique<ParenExpr>();
                p->line = call->args[0]->line;
                p->column = call->args[0]->column;
                p->inner = std::move(call->args[0]);
                call->args[0] = std::move(p);
                if (AcceptOp(",")) {
                    ArgumentsToEnd(call->args);
                }
            }
        }
        if (!AtStatementEnd() && !IsWord("else")) {
            // Arguments without parentheses can follow only a name or a member. Foo(1, 2), 3 ends
            // up here with a call as its target and is rejected.
            if (target->kind != EK::Name && target->kind != EK::Member) Fail(err::ExpectedEndOfStatement);
            // For MsgBox "hi", 1 the target is just the name so far; the call is built around it
            // and takes the rest of the statement as arguments. A bare Foo skips this and stays a
            // name.
            auto call = std::make_unique<CallExpr>();
            call->line = target->line;
            call->column = target->column;
            call->target = std::move(target);
            ArgumentsToEnd(call->args);
            target = std::move(call);
        }
        c->call = std::move(target);
        return c;
    }

    // Omitted arguments become null entries, so that positions are kept: Foo 1,,3 gives 1, null, 3
    // and Foo , 2 gives null, 2.
    void ArgumentsToEnd(std::vector<ExprP>& args) {
        for (;;) {
            if (IsOp(",")) args.push_back(nullptr);
            else args.push_back(Expression());
            if (!AcceptOp(",")) break;
            // A trailing comma leaves one more omitted argument: Foo 1, gives 1, null.
            if (AtStatementEnd()) args.push_back(nullptr);
            if (AtStatementEnd()) break;
        }
    }

    // Reads the items of Dim, Public, Private and ReDim. Dim a() declares an array without bounds,
    // while ReDim requires parentheses with at least one bound.
    void DimItems(DimStmt& d, bool redim) {
        do {
            DimItem item;
            item.name = NameNode();
            if (AcceptOp("(")) {
                item.isArray = true;
                if (!IsOp(")")) {
                    do item.bounds.push_back(Expression());
                    while (AcceptOp(","));
                }
                ExpectOp(")", err::ExpectedRParen);
                if (redim && item.bounds.empty()) Fail(err::ExpectedExpression);
            } else if (redim) {
                Fail(err::ExpectedLParen);
            }
            // ReDim resizes the variable it finds (a field, a global) and declares one only
            // where there is none: the resolver decides for procedures.
            if (!redim) {
                Declare(item.name->name, false);
            } else if (!proc_) {
                unit_.declared.push_back(item.name->name);
                unit_.declaredAt.push_back({item.name->line, item.name->column, true});
            }
            d.items.push_back(std::move(item));
        } while (AcceptOp(","));
    }

    // A second declaration of a name in the same procedure, or at script level in the
    // same piece of code, is 1041 "Name redefined" (at the token before the current one).
    void Declare(const std::string& name, bool isConst) {
        auto taken = [&](const std::vector<std::string>& names) {
            for (const std::string& n : names)
                if (Is(n, name)) return true;
            return false;
        };
        if (proc_) {
            // The parameters count as names of the procedure, so a Dim that repeats one is also a
            // redefinition.
            bool clash = taken(proc_->declared);
            for (const Param& p : proc_->params) clash = clash || Is(p.name, name);
            if (clash) FailAt(err::NameRedefined, t_[pos_ - 1]);
        } else if (taken(unit_.declared)) {
            FailAt(err::NameRedefined, t_[pos_ - 1]);
        }
        if (proc_) proc_->declared.push_back(name);
        else {
            unit_.declared.push_back(name);
            // Kept in step with unit_.declared, one entry for each name; the last value is false
            // here and true for a name that came from ReDim.
            unit_.declaredAt.push_back({t_[pos_ - 1].line, t_[pos_ - 1].column, false});
            if (isConst) unit_.constants.push_back(name);
        }
    }

    // Numbers With blocks from zero, separately for each procedure and for the script-level code.
    // A member that starts with a dot refers to its block by this number.
    int NewWith() {
        if (proc_) return proc_->withCount++;
        return unit_.withCount++;
    }

    StmtP If() {
        auto s = std::make_unique<IfStmt>();
        Place(*s);
        Next();
        s->conditions.push_back(Expression());
        ExpectWord("then", err::ExpectedThen);
        // Only a line break right after Then opens the block form. Anything else on the line, even
        // a ":", makes it a one-line If.
        if (Cur().kind == Tok::NewLine || (IsOp(":") && false)) {
            s->blocks.push_back(BlockUntil());
            for (;;) {
                if (AcceptWord("elseif")) {
                    // conditions and blocks grow together, so blocks[i] belongs to conditions[i];
                    // the block after Else has no condition and is stored apart.
                    s->conditions.push_back(Expression());
                    ExpectWord("then", err::ExpectedThen);
                    s->blocks.push_back(BlockUntil());
                    continue;
                }
                if (AcceptWord("else")) {
                    s->elseBlock = BlockUntil();
                }
                // Nothing but End If may come after the Else block, so a second Else or a later
                // ElseIf fails here.
                ExpectWord("end", err::ExpectedEnd);
                ExpectWord("if", err::ExpectedIf);
                break;
            }
            return s;
        }
        // One line: If c Then a : b Else c : d
        s->blocks.push_back(LineStatements());
        // In If a Then If b Then x Else y the inner If reaches this test first, so the Else
        // belongs to it.
        if (AcceptWord("else")) s->elseBlock = LineStatements();
        // A closing End If on the same line is optional and is skipped if present.
        if (IsWord("end") && IsWordAt(1, "if")) {
            Next();
            Next();
        }
        return s;
    }

    Block LineStatements() {
        BlockGuard guard(*this);
        Block b;
        for (;;) {
            while (AcceptOp(":")) {}
            // The line break is left in place, because it also ends the If statement that holds
            // these statements.
            if (Cur().kind == Tok::NewLine || Cur().kind == Tok::End || IsWord("else")) break;
            if (IsWord("end") && IsWordAt(1, "if")) break;
            b.push_back(Statement());
            if (!AtStatementEnd() && !IsWord("else")) Fail(err::ExpectedEndOfStatement);
        }
        return b;
    }

    StmtP Select() {
        auto s = std::make_unique<SelectStmt>();
        Place(*s);
        Next();
        ExpectWord("case", err::ExpectedCase);
        s->subject = Expression();
        EndOfStatement();
        SkipSeparators();
        if (!IsWord("case") && !IsWord("end")) Fail(err::ExpectedCase);
        // cases[i] lists the values that select blocks[i]. Case Else leaves the loop, so it has to
        // be the last one; a Case after it fails on the missing End.
        while (AcceptWord("case")) {
            if (AcceptWord("else")) {
                s->hasElse = true;
                s->elseBlock = BlockUntil();
                break;
            }
            std::vector<ExprP> list;
            do list.push_back(Expression());
            while (AcceptOp(","));
            if (!AtStatementEnd()) Fail(err::ExpectedEndOfStatement);
            s->cases.push_back(std::move(list));
            s->blocks.push_back(BlockUntil());
        }
        ExpectWord("end", err::ExpectedEnd);
        ExpectWord("select", err::ExpectedSelect);
        return s;
    }

    StmtP For() {
        const Token& start = Cur();
        Next();
        if (AcceptWord("each")) {
            auto s = std::make_unique<ForEachStmt>();
            s->line = start.line;
            s->column = start.column;
            s->var = NameNode();
            ExpectWord("in", err::ExpectedIn);
            s->collection = Expression();
            EndOfStatement();
            // Counted only around the body: the header is parsed first, and an Exit For after Next
            // no longer sees this loop.
            ++forDepth_;
            s->body = BlockUntil();
            --forDepth_;
            ExpectWord("next", err::ExpectedNext);
            return s;
        }
        auto s = std::make_unique<ForStmt>();
        s->line = start.line;
        s->column = start.column;
        s->var = NameNode();
        ExpectOp("=", err::ExpectedEqual);
        s->from = Expression();
        ExpectWord("to", err::ExpectedTo);
        s->to = Expression();
        // step stays null if the loop gives none.
        if (AcceptWord("step")) s->step = Expression();
        EndOfStatement();
        ++forDepth_;
        s->body = BlockUntil();
        --forDepth_;
        ExpectWord("next", err::ExpectedNext);
        if (Cur().kind == Tok::Name && !IsReservedWord(Cur().text)) Next();  // Next i
        return s;
    }

    StmtP Do() {
        auto s = std::make_unique<DoStmt>();
        Place(*s);
        Next();
        if (IsWord("while") || IsWord("until")) {
            s->until = IsWord("until");
            Next();
            s->condition = Expression();
        }
        EndOfStatement();
        ++doDepth_;
        s->body = BlockUntil();
        --doDepth_;
        ExpectWord("loop", err::ExpectedLoop);
        if (IsWord("while") || IsWord("until")) {
            // A loop has its condition at the Do or at the Loop, not at both. With neither,
            // condition stays null and the loop has no test of its own.
            if (s->condition) Fail(err::ExpectedEndOfStatement);
            s->until = IsWord("until");
            Next();
            s->condition = Expression();
            s->testFirst = false;
        }
        return s;
    }

    StmtP Exit() {
        auto s = std::make_unique<ExitStmt>();
        Place(*s);
        Next();
        bool ok = false;
        if (AcceptWord("do")) {
            s->what = ExitKind::Do;
            // An enclosing loop of the right kind is enough, even if it is not the innermost one:
            // Exit Do is valid in a For that stands inside a Do.
            ok = doDepth_ > 0;
        } else if (AcceptWord("for")) {
            s->what = ExitKind::For;
            ok = forDepth_ > 0;
        } else if (AcceptWord("sub")) {
            s->what = ExitKind::Sub;
            ok = proc_ && proc_->kind == ProcKind::Sub;
        } else if (AcceptWord("function")) {
            s->what = ExitKind::Function;
            ok = proc_ && proc_->kind == ProcKind::Function;
        } else if (AcceptWord("property")) {
            s->what = ExitKind::Property;
            // Relies on the property kinds being the last ones in ProcKind, after Sub and
            // Function.
            ok = proc_ && proc_->kind >= ProcKind::PropertyGet;
        } else {
            Fail(err::SyntaxError);
        }
        // Both words have been read by now, so two tokens back is the Exit itself.
        if (!ok) FailAt(err::InvalidExit, t_[pos_ - 2]);
        return s;
    }

    // ---- expressions
    ExprP Expression() { return Imp(); }

    // What reads one operand of an operator level.
    using Term = ExprP (Parser::*)();

    // The operators of one level in a row become one chain (BinaryExpr), built in a loop.
    ExprP Binary(Term sub, std::initializer_list<std::pair<std::string_view, Op>> ops, bool words) {
        ExprP left = (this->*sub)();
        std::unique_ptr<BinaryExpr> chain;
        for (;;) {
            const Op* found = nullptr;
            for (const auto& [text, op] : ops) {
                if (words ? IsWord(text) : IsOp(text)) {
                    found = &op;
                    break;
                }
            }
            if (!found) break;
            Step(chain, left, *found);
            chain->steps.back().operand = (this->*sub)();
        }
        if (chain) return chain;
        return left;
    }
    // Starts the chain at the operator under the cursor (the first time) and adds a step.
    void Step(std::unique_ptr<BinaryExpr>& chain, ExprP& left, Op op) {
        if (!chain) {
            chain = std::make_unique<BinaryExpr>();
            Place(*chain);
            chain->first = std::move(left);
        }
        // Moves past the operator only after Place has recorded its position. The step is added
        // without an operand, which the caller parses and fills in next.
        Next();
        chain->steps.push_back(BinaryExpr::Step{op, nullptr});
    }
    ExprP Imp() { return Binary(&Parser::Eqv, {{"imp", Op::Imp}}, true); }
    ExprP Eqv() { return Binary(&Parser::Xor, {{"eqv", Op::Eqv}}, true); }
    ExprP Xor() { return Binary(&Parser::Or, {{"xor", Op::Xor}}, true); }
    ExprP Or() { return Binary(&Parser::And, {{"or", Op::Or}}, true); }
    ExprP And() { return Binary(&Parser::Not, {{"and", Op::And}}, true); }
    // Binds looser than the comparisons, so Not a = b negates the result of a = b. The operand is
    // read by Not again, which allows Not Not a.
    ExprP Not() {
        if (IsWord("not")) {
            DepthGuard guard(*this);
            auto u = std::make_unique<UnaryExpr>();
            Place(*u);
            Next();
            u->op = Op::Not;
            u->operand = Not();
            return u;
        }
        return Compare();
    }
    // Has its own loop because this level mixes symbols with the word Is, which Binary's `words`
    // flag cannot express. Comparisons in a row are applied left to right.
    ExprP Compare() {
        ExprP left = Concat();
        std::unique_ptr<BinaryExpr> chain;
        for (;;) {
            Op op;
            if (IsOp("=")) op = Op::Eq;
            else if (IsOp("<>")) op = Op::Ne;
            else if (IsOp("<")) op = Op::Lt;
            else if (IsOp(">")) op = Op::Gt;
            else if (IsOp("<=")) op = Op::Le;
            else if (IsOp(">=")) op = Op::Ge;
            else if (IsWord("is")) op = Op::Is;
            else break;
            Step(chain, left, op);
            chain->steps.back().operand = Concat();
        }
        if (chain) return chain;
        return left;
    }
    ExprP Concat() { return Binary(&Parser::Additive, {{"&", Op::Concat}}, false); }
    ExprP Additive() { return Binary(&Parser::Modulo, {{"+", Op::Add}, {"-", Op::Sub}}, false); }
    ExprP Modulo() { return Binary(&Parser::IntDivision, {{"mod", Op::Mod}}, true); }
    ExprP IntDivision() { return Binary(&Parser::Multiplicative, {{"\\", Op::IntDiv}}, false); }
    ExprP Multiplicative() { return Binary(&Parser::Unary, {{"*", Op::Mul}, {"/", Op::Div}}, false); }
    // The sign applies to a whole power, so -2 ^ 2 is -(2 ^ 2) = -4.
    ExprP Unary() { return Unary(&Parser::Power); }
    // Signs (-x, +x, - -x) before what `operand` reads. After "^" the signs stand on a
    // postfix term, so that 2 ^ -3 ^ 2 is (2 ^ -3) ^ 2.
    ExprP Unary(Term operand) {
        if (IsOp("-") || IsOp("+")) {
            DepthGuard guard(*this);
            const bool neg = IsOp("-");
            auto u = std::make_unique<UnaryExpr>();
            Place(*u);
            Next();
            ExprP signedOperand = Unary(operand);
            // A plus sign leaves no node in the tree; only a minus does.
            if (!neg) return signedOperand;
            u->op = Op::Neg;
            u->operand = std::move(signedOperand);
            return u;
        }
        return (this->*operand)();
    }
    ExprP Power() {
        ExprP left = Postfix();
        std::unique_ptr<BinaryExpr> chain;
        // Powers group from the left: 2 ^ 3 ^ 2 is 8 ^ 2 = 64.
        while (IsOp("^")) {
            Step(chain, left, Op::Pow);
            chain->steps.back().operand = Unary(&Parser::Postfix);
        }
        if (chain) return chain;
        return left;
    }

    // Reads a primary followed by its member and call steps, as in a.b(1).c, each step wrapping
    // what came before. Names, members and calls can be called; after anything else a "(" ends the
    // term.
    ExprP Postfix() {
        ExprP e = Primary();
        for (;;) {
            if ((IsOp(".") && !Cur().spaceBefore) || IsOp("(")) CountOperator();
            // A dot with a space before it is not a step. In Foo .Bar inside a With block it
            // starts the argument .Bar, a member of the With object.
            if (IsOp(".") && !Cur().spaceBefore) {
                Next();
                e = MemberOf(std::move(e));
                continue;
            }
            if (IsOp("(") && (e->kind == EK::Name || e->kind == EK::Member || e->kind == EK::Call || !Cur().spaceBefore)) {
                if (e->kind != EK::Name && e->kind != EK::Member && e->kind != EK::Call) return e;
                auto c = std::make_unique<CallExpr>();
                c->line = e->line;
                c->column = e->column;
                const size_t open = pos_;
                Next();
                if (!IsOp(")")) {
                    for (;;) {
                        // As in ArgumentsToEnd, an omitted argument is a null entry: f(1,) has the
                        // arguments 1 and null, while f() has none.
                        if (IsOp(",") || IsOp(")")) c->args.push_back(nullptr);
                        else c->args.push_back(Expression());
                        if (!AcceptOp(",")) break;
                    }
                }
                ExpectOp(")", err::ExpectedRParen);
                // Set after the arguments are parsed, because calls among them set it too. For
                // f(g(1)) the value left at the end is the "(" of f, the one SimpleStatement may
                // return to.
                lastCallParen_ = open;
                c->target = std::move(e);
                e = std::move(c);
                continue;
            }
            return e;
        }
    }

    // Reads the name after a dot. A null `object` means a member of the With object, whose number
    // the caller fills in. Reserved words are allowed, so x.Next and x.End are members.
    ExprP MemberOf(ExprP object) {
        auto m = std::make_unique<MemberExpr>();
        // A chain takes the position of its first part, so a step further on is still located at
        // the start of the whole term.
        m->line = object ? object->line : Cur().line;
        m->column = object ? object->column : Cur().column;
        if (Cur().kind != Tok::Name) Fail(err::ExpectedIdentifier);
        m->name = Cur().text;
        Next();
        m->object = std::move(object);
        return m;
    }

    ExprP Primary() {
        // Held while a parenthesized expression is read, so each open "(" costs one level.
        DepthGuard guard(*this);
        const Token& t = Cur();
        switch (t.kind) {
        case Tok::Number:
        case Tok::String:
        case Tok::DateLit: {
            auto l = std::make_unique<LiteralExpr>();
            Place(*l);
            l->value = t.kind == Tok::String ? com::Variant(t.text) : t.value;
            Next();
            return l;
        }
        case Tok::Op:
            if (t.text == "(") {
                // The parentheses stay in the tree as a node of their own, the same one
                // SimpleStatement uses to mark an argument as a value.
                auto p = std::make_unique<ParenExpr>();
                Place(*p);
                Next();
                p->inner = Expression();
                ExpectOp(")", err::ExpectedRParen);
                return p;
            }
            if (t.text == ".") {
                // Outside a With block there is no object for the dot to refer to.
                if (withStack_.empty()) Fail(err::InvalidReference);
                Next();
                auto m = MemberOf(nullptr);
                static_cast<MemberExpr&>(*m).withId = withStack_.back();
                // Moves the position from the name, where MemberOf put it, back to the dot.
                m->line = t.line;
                m->column = t.column;
                return m;
            }
            Fail(err::ExpectedExpression);
        case Tok::Name: {
            auto literal = [&](com::Variant v) {
                auto l = std::make_unique<LiteralExpr>();
                Place(*l);
                l->value = std::move(v);
                Next();
                return l;
            };
            if (IsWord("true")) return literal(com::Variant(true));
            if (IsWord("false")) return literal(com::Variant(false));
            if (IsWord("empty")) return literal(com::Variant());
            if (IsWord("null")) return literal(com::Variant::Null());
            // Nothing is an object Variant holding a null pointer, unlike Empty, which is a
            // default Variant.
            if (IsWord("nothing")) return literal(com::Variant(com::Ptr<com::Object>()));
            if (IsWord("me")) {
                // Me exists only in procedures of a class; a script-level procedure has no owner.
                if (!proc_ || !proc_->owner) Fail(err::InvalidReference);
                auto m = std::make_unique<MeExpr>();
                Place(*m);
                Next();
                return m;
            }
            if (IsWord("new")) {
                auto n = std::make_unique<NewExpr>();
                Place(*n);
                Next();
                n->className = Identifier();
                return n;
            }
            if (IsReservedWord(t.text)) Fail(err::ExpectedExpression);
            return NameNode();
        }
        default:
            Fail(err::ExpectedExpression);
        }
    }

    // Member and call steps (a.b(1).c) nest the tree as deep as they are long; the
    // evaluator walks them recursively, so a statement may hold only so many.
    void CountOperator() {
        // Calls nested in arguments add to the same count, so f(f(f(1))) uses three steps. This
        // also bounds the recursion through argument lists, where Primary's guard has already been
        // released.
        if (++operators_ > kMaxOperators) Fail(err::OutOfStack);
    }

    std::vector<Token> t_;
    size_t pos_ = 0;
    int operators_ = 0;
    size_t lastCallParen_ = 0;  // the "(" of the call Postfix built last
    Unit& unit_;
    Proc* proc_ = nullptr;
    int doDepth_ = 0;
    int forDepth_ = 0;
    int depth_ = 0;
    int blockDepth_ = 0;
    // Numbers of the open With blocks, innermost last.
    std::vector<int> withStack_;
};

}  // namespace

bool IsReservedWord(std::string_view name) noexcept {
    for (std::string_view w : kReserved)
        if (Is(name, w)) return true;
    return false;
}

std::unique_ptr<Unit> Parse(std::string source, ParseMode mode, int32_t firstLine) {
    // Allocated on the heap before parsing because each procedure stores a pointer to the Unit,
    // which must not change when the Unit is returned.
    auto unit = std::make_unique<Unit>();
    unit->source = std::move(source);
    unit->firstLine = firstLine;
    // The source has to be in the Unit by now: the tokens are made from it, and FailAt quotes
    // lines out of it. If the parse throws, the partly filled Unit is destroyed and the caller
    // gets only the error.
    Parser p(Tokenize(unit->source, firstLine), *unit);
    if (mode == ParseMode::Program) p.Program();
    else p.ExpressionOnly();
    return unit;
}

}  // namespace bv::script::vbs
