// The VBScript engine through ScriptControl: errors with their numbers, texts and
// positions; Run, Eval and ExecuteStatement; objects whose members are globals; the
// time limit; compiled templates from the template compiler's golden files.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/com/conversions.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/testing/error_of.h"
#include "platform/script/script_control.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace bv::script {
namespace {

using com::Variant;
using com::testing::ErrorOf;

// Each test builds its own control here, sends it source through AddCode, Run or Eval, and
// compares the returned value or the error that ErrorOf hands back. A new control per test keeps
// the globals of one test out of the next. The limit of -1 means no timeout, so slow tests such as
// the 100,000-step chains don't depend on the speed of the machine; the timeout test sets its own
// limit.
com::Ptr<ScriptControl> Vb() {
    auto c = com::MakePtr<ScriptControl>();
    c->SetLanguage("VBScript");
    c->SetTimeout(-1);
    return c;
}

struct ErrorCase {
    const char* code;
    int32_t number;
    const char* description;
    int32_t line;
    // Counted from 0. A compilation error points at the spot where parsing stopped, so "x = 1 +"
    // gives 7, one past the last character. A run-time error points at the start of the failing
    // statement: 2 for the indented "  a(3) = 1", and 11 for the inner call in "Sub Deep : Deep :
    // End Sub".
    int32_t column;
    // The whole source line that the position refers to, with its leading blanks, so that the
    // column can be used as an index into it.
    const char* text;
};

TEST(VbScriptErrors, NumbersTextsAndPositions) {
    const ErrorCase cases[] = {
        // Compilation errors.
        {"x = 1 +", 1023, "Expected expression", 1, 7, "x = 1 +"},
        {"If x Then\nx = 1\n", 1014, "Expected 'End'", 3, 0, ""},
        {"Dim 1", 1010, "Expected identifier", 1, 4, "Dim 1"},
        {"x = \"abc", 1033, "Unterminated string constant", 1, 4, "x = \"abc"},
        {"For i = 1\nNext", 1013, "Expected 'To'", 1, 9, "For i = 1"},
        {"x = 1 2", 1025, "Expected end of statement", 1, 6, "x = 1 2"},
        {"Exit Do", 1039, "Invalid 'exit' statement", 1, 0, "Exit Do"},
        {"x = 5 ! 3", 1032, "Invalid character", 1, 6, "x = 5 ! 3"},
        {"Sub A\nEnd Function", 1016, "Expected 'Sub'", 2, 4, "End Function"},
        {"Class C\nSub Class_Initialize(x)\nEnd Sub\nEnd Class", 1053,
         "Class initialize or terminate do not have arguments", 2, 0, "Sub Class_Initialize(x)"},
        {"Do\nx = 1\nLoop Until", 1023, "Expected expression", 3, 10, "Loop Until"},
        {"Select Case 1\nx = 1\nEnd Select", 1021, "Expected 'Case'", 2, 0, "x = 1"},
        {"x = (1", 1006, "Expected ')'", 1, 6, "x = (1"},
        {"Class C\nPublic Default Function A : End Function\nPublic Default Function B : End Function\nEnd Class", 1052,
         "Cannot have multiple default property/method in a Class", 3, 15, "Public Default Function B : End Function"},
        {"Dim a, b\nDim A", 1041, "Name redefined", 2, 4, "Dim A"},
        {"Sub S(x)\n  Dim x\nEnd Sub", 1041, "Name redefined", 2, 6, "  Dim x"},
        // Run-time errors: the statement that failed.
        {"Option Explicit\nx = 1", 500, "Variable is undefined: 'x'", 2, 0, "x = 1"},
        {"Dim a(2)\n  a(3) = 1", 9, "Subscript out of range", 2, 2, "  a(3) = 1"},
        {"x = 1 / 0", 11, "Division by zero", 1, 0, "x = 1 / 0"},
        {"Set x = 1", 424, "Object required", 1, 0, "Set x = 1"},
        {"Dim s : s = \"text\"\ns.Length = 1", 424, "Object required: 's'", 2, 0, "s.Length = 1"},
        {"x = CLng(\"a\")", 13, "Type mismatch", 1, 0, "x = CLng(\"a\")"},
        {"Set o = Nothing\no.Foo", 91, "Object variable not set", 2, 0, "o.Foo"},
        {"Class C : End Class\nSet o = New C\no.Foo", 438, "Object doesn't support this property or method: 'Foo'", 3, 0, "o.Foo"},
        {"Sub S(a) : End Sub\nS 1, 2", 450, "Wrong number of arguments or invalid property assignment: 'S'", 2, 0, "S 1, 2"},
        {"Set x = New Nope", 506, "Class not defined: 'Nope'", 1, 0, "Set x = New Nope"},
        {"Sub Deep : Deep : End Sub\nDeep", 28, "Out of stack space", 1, 11, "Sub Deep : Deep : End Sub"},
        {"Const c = 1\nc = 2", 501, "Illegal assignment: 'c'", 2, 0, "c = 2"},
        {"x = CStr(Null)", 94, "Invalid use of Null", 1, 0, "x = CStr(Null)"},
        {"Sub F\n  x = 1 / 0\nEnd Sub\nF", 11, "Division by zero", 2, 2, "  x = 1 / 0"},
        {"Nowhere 1", 13, "Type mismatch: 'Nowhere'", 1, 0, "Nowhere 1"},
        {"x = 6\nErr.Raise 1234, \"Src\", \"Desc\"", 1234, "Desc", 2, 0, "Err.Raise 1234, \"Src\", \"Desc\""},
        {"For Each x In 5 : Next", 451, "Object not a collection", 1, 0, "For Each x In 5 : Next"},
        {"x = 1\nx = CInt(40000)", 6, "Overflow", 2, 0, "x = CInt(40000)"},
    };
    for (const ErrorCase& c : cases) {
        // Most cases use the same few names, such as x, a and C. A fresh control keeps a variable
        // or class left by one case from changing the outcome of the next.
        auto control = Vb();
        const com::ComError e = ErrorOf([&] { control->AddCode(c.code); });
        EXPECT_EQ(e.number(), c.number) << c.code;
        EXPECT_EQ(e.description(), c.description) << c.code;
        // The same failure is visible twice: as the thrown ComError, and in the control's Error
        // object, which also holds the position and the source line. Both must agree on the
        // number.
        const auto err = control->Error();
        EXPECT_EQ(err->Number(), c.number) << c.code;
        EXPECT_EQ(err->Line(), c.line) << c.code;
        EXPECT_EQ(err->Column(), c.column) << c.code;
        EXPECT_EQ(err->Text(), c.text) << c.code;
        // The source follows from the number: 1000 to 1099 are compilation errors, so 1023 is one
        // and 500 is a run-time error. The 1234 case raises its own error and must keep the "Src"
        // it passed to Err.Raise.
        EXPECT_EQ(err->Source(), c.number >= 1000 && c.number < 1100 ? "VBScript compilation error"
                                 : c.number == 1234                  ? "Src"
                                                                     : "VBScript runtime error")
            << c.code;
    }
}

TEST(VbScriptErrors, DeepNestingIsAnErrorNotACrash) {
    auto control = Vb();
    const std::string deep = "x = " + std::string(5000, '(') + "1" + std::string(5000, ')');
    // Error 28 is "Out of stack space". The nesting has to be counted and refused while compiling,
    // before the native stack runs out and takes the process down.
    EXPECT_EQ(ErrorOf([&] { control->AddCode(deep); }).number(), 28);
    std::string blocks;
    for (int i = 0; i < 3000; ++i) blocks += "If True Then\n";
    // These blocks have no End If either, but the depth is reached first, so the answer is 28 and
    // not 1014 for the missing end.
    EXPECT_EQ(ErrorOf([&] { control->AddCode(blocks); }).number(), 28);
    std::string oneLine;
    for (int i = 0; i < 3000; ++i) oneLine += "If True Then ";
    // The single-line form of If nests as well, without any newline between the levels, and needs
    // the same limit.
    EXPECT_EQ(ErrorOf([&] { control->AddCode(oneLine + "x = 1"); }).number(), 28);
    // After the first dot a name is required and another dot follows, so this is a plain syntax
    // error, 1010. The number of dots must not matter.
    EXPECT_EQ(ErrorOf([&] { control->AddCode("Set x = Nothing\ny = x" + std::string(50000, '.') + "a"); }).number(), 1010);
    std::string members = "y = x";
    for (int i = 0; i < 50000; ++i) members += ".a";
    // With a name after every dot the source is valid, but each member access owns the expression
    // to its left, so 50,000 of them make a tree that deep. Operator chains are stored as a list
    // and don't have this limit.
    EXPECT_EQ(ErrorOf([&] { control->AddCode(members); }).number(), 28);
    // Code that runs itself through Eval and Execute, and recursion by name inside Eval.
    EXPECT_EQ(ErrorOf([&] { Vb()->AddCode("Function F(n)\n  F = Eval(\"F(\" & (n + 1) & \")\")\nEnd Function\nx = F(1)"); }).number(), 28);
    EXPECT_EQ(ErrorOf([&] { Vb()->AddCode("Sub R(n)\n  Execute \"R \" & (n + 1)\nEnd Sub\nR 1"); }).number(), 28);
    auto fact = Vb();
    fact->AddCode("Function F(n)\n  If n <= 1 Then F = 1 Else F = n * Eval(\"F(n - 1)\")\nEnd Function");
    // Eval inside a function sees that function's n, so the recursion works out 5 * 4 * 3 * 2 * 1
    // = 120. This shows that the limit on recursion through Eval leaves ordinary depths alone.
    EXPECT_EQ(fact->Eval("F(5)"), Variant(int16_t(120)));
    // Long but reasonable: a chain of 900 operators and one line of 100,000 characters.
    std::string fine = "x = 0";
    for (int i = 0; i < 900; ++i) fine += " + 1";
    // The control that has just refused five pieces of code is used again on purpose: a refused
    // AddCode must leave it able to compile and run the next one.
    control->AddCode(fine + "\ny = \"" + std::string(100000, 'a') + "\"");
    EXPECT_EQ(control->Eval("x"), Variant(int16_t(900)));
    EXPECT_EQ(control->Eval("Len(y)"), Variant(int32_t(100000)));
}

// Operator chains are flat, however long: a template line with many expression blocks
// compiles to one; blocks nest up to 1,000 deep.
TEST(VbScriptErrors, LongChainsAndDeepBlocksCompileAndRun) {
    auto control = Vb();
    std::string chain = "x = 1";
    // 1 plus 100,000 ones is 100,001. That is beyond the 16-bit Integer range, so the sum has to
    // move up to a Long on the way, which is why the expected value is an int32_t.
    for (int i = 0; i < 100000; ++i) chain += " + 1";
    std::string line = "s = \"\"";
    // x is 100001 by the time this line runs, so each round adds "<", six digits and ">", which
    // makes 8 characters and 160,000 in all.
    for (int i = 0; i < 20000; ++i) line += " & \"<\" & x & \">\"";
    std::string mixed = "m = 1";
    // Mixes precedence levels in one chain. Comparisons bind looser than arithmetic and run left
    // to right, so a middle term reads (1 < 2) = 0 and is False. The last round, i = 19999, adds
    // arithmetic and no new "= 0", so the final term is 1 < 2 * 1 + 1 - 1, which is True and makes
    // the whole Or True.
    for (int i = 0; i < 20000; ++i) mixed += i % 3 ? " * 1 + 1 - 1" : " = 0 Or 1 < 2";
    control->AddCode(chain + "\n" + line + "\n" + mixed);
    EXPECT_EQ(control->Eval("x"), Variant(int32_t(100001)));
    EXPECT_EQ(control->Eval("Len(s)"), Variant(int32_t(20000 * 8)));
    EXPECT_EQ(control->Eval("m"), Variant(true));
    // The entries pair up by index with those in closes. Only the For entry uses the number, which
    // gives each nested loop a control variable of its own: i1, i7, i13 and so on.
    const char* opens[] = {"If True Then", "For i%d = 1 To 1", "Do While n < 1", "With x", "Select Case 1\nCase 1",
                           "While n < 1"};
    const char* closes[] = {"End If", "Next", "Loop", "End With", "End Select", "Wend"};
    std::string blocks = "n = 0\n";
    for (int i = 0; i < 1000; ++i) {
        char buf[64];
        // Formats without %d ignore the extra argument. The longest result is about 20 characters,
        // well within the buffer.
        std::snprintf(buf, sizeof buf, opens[i % 6], i);
        blocks += std::string(buf) + "\n";
    }
    // The innermost statement. Both kinds of While loop test n < 1, so they are entered while n is
    // 0 and end once it is 1; the For loops run once. The statement therefore runs exactly once
    // and n ends as 1.
    blocks += "n = n + 1\n";
    // Closed in reverse order, so that each line ends the block opened last. The first is i = 999,
    // and 999 % 6 is 3, which gives "End With".
    for (int i = 999; i >= 0; --i) blocks += std::string(closes[i % 6]) + "\n";
    control->AddCode(blocks);
    EXPECT_EQ(control->Eval("n"), Variant(int16_t(1)));
}

TEST(VbScriptControl, ALongListOfScriptObjectsIsReleasedWithoutDeepRecursion) {
    auto c = Vb();
    // Each node holds the one before it, so dropping the head frees a chain of 100,000 objects.
    // Freeing the next node from within the release of the previous one would nest that deep on
    // the stack. n is cleared first because it refers to the same node as head; only the last
    // statement starts the release.
    c->AddCode("Class Node : Public NextNode, Items : End Class\n"
               "Dim head, n, i\nSet head = Nothing\n"
               "For i = 1 To 100000\n  Set n = New Node\n  Set n.NextNode = head\n  n.Items = Array(i)\n  Set head = n\nNext\n"
               "Set n = Nothing\nSet head = Nothing");
    // A For loop that ends normally leaves its variable one step past the limit. The value also
    // shows that the code ran through to its end.
    EXPECT_EQ(c->Eval("i"), Variant(int32_t(100001)));
}

// Each AddCode adds to the same script level: a name its earlier code declared is taken.
TEST(VbScriptErrors, ALaterAddCodeMayNotDeclareANameAgain) {
    auto c = Vb();
    c->AddCode("Dim x, y\nx = 1");
    // ReDim of the existing y is allowed since it only resizes, while Dim of x clashes with the
    // earlier code. The error points at the name itself: x is at column 7 of "Dim z, x".
    const com::ComError e = ErrorOf([&] { c->AddCode("ReDim y(1)\nDim z, x"); });
    EXPECT_EQ(e.number(), 1041);
    EXPECT_EQ(c->Error()->Line(), 2);
    EXPECT_EQ(c->Error()->Column(), 7);
    // The clash is found while compiling, so none of the refused code has run and x keeps its
    // value.
    EXPECT_EQ(c->Eval("x"), Variant(int16_t(1)));
    c->AddCode("ReDim y(1)\nz = 2");
    EXPECT_EQ(c->Eval("UBound(y) + z"), Variant(int32_t(3)));  // UBound is a Long
}

// A dictionary that holds itself is never freed (as in VBScript): closing the engine
// and ending the process must still go quietly.
TEST(VbScriptControl, ADictionaryThatHoldsItselfDoesNotCrashTheClose) {
#if defined(__SANITIZE_ADDRESS__)
    // While this object lives, the leak checker ignores new allocations. It has to be created
    // before the control so that it covers everything the script allocates.
    __lsan::ScopedDisabler leaksExpected;
#endif
    auto c = Vb();
    // Two cycles: d holds itself under "self", and d and e hold each other under 2 and 1.
    // Reference counts alone never bring these to zero.
    c->AddCode("Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"self\", d\n"
               "Set e = CreateObject(\"Scripting.Dictionary\")\ne.Add 1, d : d.Add 2, e");
    // Walks both cycles: d("self") is d, (2) is e, (1) is d again, and its Count is 2 for the keys
    // "self" and 2.
    EXPECT_EQ(c->Eval("d(\"self\")(2)(1).Count"), Variant(int32_t(2)));
    // Drops the control inside the test, so that a crash while closing is reported here.
    c = nullptr;
}

// Long strings with many places to split or replace: each function walks the text once
// (character positions are not recounted from the start for every piece).
TEST(VbScriptLibrary, LongStringsAreWalkedOnce) {
    auto c = Vb();
    // Every "a" becomes the two characters "é,", which gives 400,000 characters. The Split uses
    // the capital "É," with text comparison, so it matches only when case is folded outside ASCII
    // too.
    c->AddCode("Dim s, parts, re\ns = String(200000, \"a\")\ns = Replace(s, \"a\", \"\u00e9,\")\n"
               "parts = Split(s, \"\u00c9,\", -1, vbTextCompare)\n"
               "Set re = New RegExp\nre.Global = True\nre.Pattern = \",\"\n");
    EXPECT_EQ(c->Eval("Len(s)"), Variant(int32_t(400000)));
    // 200,000 separators give 200,001 parts, the last one empty, so the upper bound is 200,000.
    EXPECT_EQ(c->Eval("UBound(parts)"), Variant(int32_t(200000)));
    EXPECT_EQ(c->Eval("re.Execute(s).Count"), Variant(int32_t(200000)));
    // The commas stand at the odd positions, so the last one is at 2 * 199,999 + 1 = 399,999.
    // FirstIndex counts characters from 0; a count of bytes would be larger, as é takes two bytes
    // in UTF-8.
    EXPECT_EQ(c->Eval("re.Execute(s)(199999).FirstIndex"), Variant(int32_t(399999)));
    EXPECT_EQ(c->Eval("Len(re.Replace(s, \"\"))"), Variant(int32_t(200000)));
    // The final 1 asks Replace for text comparison, so the capital "É" finds each "é". The result
    // is "x,x,..." with 200,000 places to split.
    EXPECT_EQ(c->Eval("UBound(Split(Replace(s, \"\u00c9\", \"x\", 1, -1, 1), \"x,\"))"), Variant(int32_t(200000)));
}

// A pattern that backtracks without end stops with an error rather than hanging.
TEST(VbScriptLibrary, RunawayPatternIsAnError) {
    auto c = Vb();
    // With 40 a's before a "b" the pattern can't match, but a backtracking matcher tries each way
    // of dividing the a's between the two plus signs, and their number doubles with every further
    // "a".
    c->AddCode("Dim re\nSet re = New RegExp\nre.Pattern = \"(a+)+$\"\n");
    EXPECT_EQ(ErrorOf([&] { c->Eval("re.Test(String(40, \"a\") & \"b\")"); }).number(), 5);
}

TEST(VbScriptControl, RunEvalAndStatements) {
    auto c = Vb();
    c->AddCode("Dim total\nFunction Add(a, b)\n  total = total + a + b\n  Add = total\nEnd Function\n"
               "Sub Fill(ByRef x, ByVal y)\n  x = \"filled\"\n  y = \"lost\"\nEnd Sub");
    Variant args[] = {Variant(2), Variant(3)};
    // total lives at script level and survives between calls: the first call returns 0 + 2 + 3 =
    // 5, the second 5 + 2 + 3 = 10. The second call also spells the name in lower case, as names
    // ignore case.
    EXPECT_EQ(c->Run("Add", args), Variant(5));
    EXPECT_EQ(c->Run("add", args), Variant(10));
    Variant refs[] = {Variant("a"), Variant("b")};
    // Run writes ByRef parameters back into the caller's array, so refs[0] changes. The ByVal
    // parameter is a copy, and refs[1] keeps "b".
    c->Run("Fill", refs);
    EXPECT_EQ(refs[0], Variant("filled"));
    EXPECT_EQ(refs[1], Variant("b"));
    c->ExecuteStatement("total = total * 10");
    // total was 10 after the two calls and 100 after the statement, so code run through
    // ExecuteStatement and Eval shares the globals of AddCode.
    EXPECT_EQ(c->Eval("total + 1"), Variant(int32_t(101)));
    EXPECT_EQ(c->Eval("\"a\" & \"b\""), Variant("ab"));
    EXPECT_EQ(ErrorOf([&] { c->Run("Missing"); }).number(), 35);
    EXPECT_EQ(ErrorOf([&] { c->Eval("1 +"); }).number(), 1023);
    // Reset drops the code and its globals.
    c->Reset();
    // Without Option Explicit an unknown name evaluates to Empty and raises no error, so Empty
    // here means that the old variable is gone.
    EXPECT_TRUE(c->Eval("total").IsEmpty());
    EXPECT_EQ(ErrorOf([&] { c->Run("Add", args); }).number(), 35);
}

// An object whose members are a map of values, added with its members as globals.
class Bag : public com::Dispatch {
public:
    // std::less<> lets find take a string_view without building a string. The comparison is by
    // exact case, so scripts have to spell these names as the map does.
    std::map<std::string, Variant, std::less<>> values;
    // An unknown name fails before the kind is looked at, so an assignment can change a member but
    // never add one. For a put the new value is the last argument, hence args must not be empty
    // then. Every kind returns the current value.
    Variant Invoke(std::string_view name, int kind, std::span<Variant> args) override {
        auto it = values.find(name);
        if (it == values.end()) com::ThrowVbError(com::vb::NoSuchMember);
        if (kind & (com::DISPATCH_PROPERTYPUT | com::DISPATCH_PROPERTYPUTREF)) it->second = args.back();
        return it->second;
    }
    bool HasMember(std::string_view name) const override { return values.find(name) != values.end(); }
    std::string TypeName() const override { return "Bag"; }
};

class Out : public com::DispatchImpl<Out> {
public:
    static const com::DispatchTable<Out>& Table() {
        // Built on the first call and shared by all instances, since it describes the type and
        // holds no object state.
        static const com::DispatchTable<Out> t = com::DispatchTable<Out>("Sys").Method("Output", &Out::Output);
        return t;
    }
    void Output(const std::string& s) { text += s; }
    std::string text;
};

TEST(VbScriptControl, ObjectMembersAsGlobals) {
    auto c = Vb();
    auto bag = com::MakePtr<Bag>();
    bag->values["Name"] = Variant("n");
    bag->values["Count"] = Variant(3);
    // The object is added before the code. Under Option Explicit, Name and Count are accepted
    // without a Dim only because they are already known as its members.
    c->AddObject("Bag", bag, true);
    // r becomes "n" & 3 = "n3", then the assignment to Count goes through to the bag and makes it
    // 4, and Show, which reads Name from inside a procedure, appends "n" to give "n3n".
    c->AddCode("Option Explicit\nDim r\nr = Name & Count\nCount = Count + 1\nSub Show : r = r & Name : End Sub\nShow");
    EXPECT_EQ(c->Eval("r"), Variant("n3n"));
    EXPECT_EQ(bag->values["Count"], Variant(4));
    EXPECT_EQ(c->Eval("Bag.Name"), Variant("n"));
}

TEST(VbScriptControl, TheTimeoutStopsAnEndlessLoopThroughOnError) {
    auto c = Vb();
    c->SetTimeout(100);
    // On Error Resume Next carries on after ordinary errors. If the timeout could be swallowed in
    // the same way, the loop would never end and neither would this test.
    const auto e = ErrorOf([&] { c->AddCode("On Error Resume Next\nDo\nx = x + 1\nLoop"); });
    EXPECT_EQ(e.number(), ScriptControl::kTimedOut);
    // The engine is usable again.
    c->SetTimeout(-1);
    EXPECT_EQ(c->Eval("1 + 1"), Variant(int16_t(2)));
}

TEST(VbScriptControl, ObjectsOfScriptClassesThroughDispatch) {
    auto c = Vb();
    c->AddCode("Class P\n Public Name\n Private secret\n Public Default Function Greet(who) : Greet = Name & \" greets \" & who : End Function\n"
               " Public Property Let Age(v) : secret = v : End Property\n Public Property Get Age : Age = secret : End Property\nEnd Class\n"
               "Function Make() : Set Make = New P : Make.Name = \"p\" : End Function");
    Variant p = c->Run("Make");
    ASSERT_TRUE(p.IsObject());
    EXPECT_EQ(com::TypeName(p), "P");
    com::LetProperty(p, "Age", Variant(7));
    EXPECT_EQ(com::GetProperty(p, "age"), Variant(7));
    Variant who[] = {Variant("you")};
    // An empty name calls the default member, here Greet, which reads the Name that Make assigned.
    EXPECT_EQ(com::CallMethod(p, "", who), Variant("p greets you"));
    // A private member looks from outside as if it didn't exist: 438, the same number as for an
    // unknown name.
    EXPECT_EQ(ErrorOf([&] { com::GetProperty(p, "secret"); }).number(), 438);
    // The object outlives its engine: calls are refused, not undefined.
    c->Reset();
    // p still holds its object after the engine has dropped the class code. Only the fact of an
    // error is checked, not its number.
    EXPECT_NE(ErrorOf([&] { com::GetProperty(p, "Name"); }).number(), 0);
}

// Reads the file in binary and turns each LF into CRLF, so the engine gets Windows line ends
// whatever the platform. The golden files must be stored with LF; a CRLF in one would become CR CR
// LF. A file that can't be opened gives an empty string.
std::string Golden(const std::string& name) {
    std::ifstream in(std::string(BV_GOLDEN_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::string lf = s.str(), crlf;
    for (char ch : lf) {
        if (ch == '\n') crlf += "\r\n";
        else crlf += ch;
    }
    return crlf;
}

TEST(VbScriptControl, CompiledTemplatesRun) {
    {
        auto c = Vb();
        auto out = com::MakePtr<Out>();
        c->AddObject("Sys", out);
        c->AddCode(Golden("nested.vbs"));
        // AddCode only defines MainSub; the output is written when it is run, through the Sys
        // object added beforehand.
        c->Run("MainSub");
        EXPECT_EQ(out->text, "top\r\na1\r\nb1\r\na2\r\nbottom\r\n");
    }
    {
        auto c = Vb();
        auto out = com::MakePtr<Out>();
        auto vars = com::MakePtr<Bag>();
        vars->values = {{"Name", Variant("World")}, {"Count", Variant(3)}, {"a", Variant(1)}, {"b", Variant(2)}, {"Late", Variant("L")}};
        c->AddObject("Sys", out);
        c->AddObject("Vars", vars, true);
        c->AddCode(Golden("expressions.vbs"));
        c->Run("MainSub");
        EXPECT_EQ(out->text, "Name: World!\r\n33L");
    }
    {
        auto c = Vb();
        auto out = com::MakePtr<Out>();
        c->AddObject("Sys", out);
        c->AddCode(Golden("proc_lines_vb.vbs"));
        c->Run("MainSub");
        EXPECT_EQ(out->text, "<table>\r\nA\r\n<tr>1</tr>\r\n");
    }
    // The compiled VBScript templates compile (hoisted procedures, Private, comments);
    // script_blocks.vbs holds a stray "@x" on purpose and is no VBScript.
    for (const char* name : {"diamond.vbs", "directives.vbs", "expressions.vbs", "hoist_vb.private.vbs", "hoist_vb.vbs",
                             "nested.vbs", "proc_lines_vb.vbs", "script_cr.vbs", "text.vbs"}) {
        auto c = Vb();
        c->AddObject("Sys", com::MakePtr<Out>());
        const std::string code = Golden(name);
        // An empty script compiles without an error, so a golden file that is not found would
        // otherwise pass unnoticed.
        ASSERT_FALSE(code.empty()) << name;
        // Only compilation and top-level code are checked here, so MainSub isn't run and
        // expressions.vbs needs no Vars object. The message is built only on failure, when Error
        // describes what was thrown.
        EXPECT_NO_THROW(c->AddCode(code)) << name << ": " << c->Error()->Description() << " at " << c->Error()->Line();
    }
}

}  // namespace
}  // namespace bv::script
