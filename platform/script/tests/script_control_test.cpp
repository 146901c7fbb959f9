// ScriptControl: languages, code, calls, the Error record, Timeout and the cancel check.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/com/class_registry.h"
#include "platform/com/testing/error_of.h"
#include "platform/script/script_control.h"

namespace bv::script {
namespace {

using com::testing::ErrorOf;

// Exercises ScriptControl from the outside: choosing a language, adding code, calling into it,
// reading the error record and stopping scripts that do not end. Most tests take a new JScript
// control from this helper, then load functions with AddCode and call them with Run or Eval.
// Globals live in the control between those calls until Reset. Failures reach C++ as a ComError,
// caught by ErrorOf, while Error() on the same control supplies the position and source line.
com::Ptr<ScriptControl> JScript() {
    auto c = com::MakePtr<ScriptControl>();
    c->SetLanguage("JScript");
    c->SetTimeout(-1);
    return c;
}

TEST(ScriptControl, LanguagesAndAnUnknownOne) {
    for (const char* name : {"JScript", "JavaScript", "jscript", "VBScript", "vbscript"}) {
        auto c = com::MakePtr<ScriptControl>();
        EXPECT_NO_THROW(c->SetLanguage(name)) << name;
        // The name reads back exactly as it was given, in the same case and without being mapped
        // to one standard name.
        EXPECT_EQ(c->Language(), name);
    }
    auto c = com::MakePtr<ScriptControl>();
    EXPECT_NE(ErrorOf([&] { c->SetLanguage("Perl"); }).description().find("\"Perl\""), std::string::npos);
    // Nothing runs before a language is chosen.
    EXPECT_NE(ErrorOf([&] { c->AddCode("1"); }).number(), 0);
}

TEST(ScriptControl, CodeRunEvalAndStatements) {
    auto c = JScript();
    c->AddCode("var total = 0;\nfunction add(a, b) { total += a + b; return total; }");
    com::Variant args[] = {com::Variant(2), com::Variant(3)};
    EXPECT_EQ(c->Run("add", args), com::Variant(5));
    // State carries over between calls: Run left total at 5, this makes it 50, and the Eval below
    // gives 51.
    c->ExecuteStatement("total = total * 10");
    EXPECT_EQ(c->Eval("total + 1"), com::Variant(51));
    EXPECT_EQ(c->Eval("'a' + 'b'"), com::Variant("ab"));
    // Reset drops the code and its globals.
    c->Reset();
    EXPECT_EQ(c->Eval("typeof total"), com::Variant("undefined"));
    EXPECT_EQ(ErrorOf([&] { c->Run("add"); }).number(), com::vb::NoSuchMember);
}

struct ErrorCase {
    const char* name;
    const char* code;
    int32_t line;
    const char* text;
    const char* description;  // found in the description
};

TEST(ScriptControl, ErrorsCarryLineAndSourceText) {
    const ErrorCase cases[] = {
        {"syntax", "var a = 1;\nvar b = ;\n", 2, "var b = ;", ""},
        {"reference", "function f() {\n  return 1;\n}\nf();\nnoSuchThing();\n", 5, "noSuchThing();", "noSuchThing"},
        {"thrown", "var x = 1;\nthrow new Error('boom');", 2, "throw new Error('boom');", "boom"},
        {"in a function", "function g() {\n  var o = null;\n  return o.p;\n}\ng();", 3, "  return o.p;", ""},
    };
    for (const auto& c : cases) {
        auto control = JScript();
        const auto e = ErrorOf([&] { control->AddCode(c.code); });
        // Stops the test here, since the error record has nothing to compare when no error was
        // raised.
        ASSERT_NE(e.number(), 0) << c.name;
        const auto err = control->Error();
        EXPECT_EQ(err->Number(), e.number()) << c.name;
        EXPECT_EQ(err->Description(), e.description()) << c.name;
        EXPECT_EQ(err->Line(), c.line) << c.name << ": " << e.description();
        EXPECT_EQ(err->Column(), 0) << c.name;
        EXPECT_EQ(err->Text(), c.text) << c.name;
        EXPECT_NE(e.description().find(c.description), std::string::npos) << c.name << ": " << e.description();
    }
}

// Compile errors with JScript's numbers and texts; code that ends too soon is wrong at
// the end of its last line.
TEST(ScriptControl, JScriptCompileErrorsWithTheirTextsAndPositions) {
    struct Case {
        const char* code;
        int32_t number;
        const char* description;
        int32_t line, column;
    } cases[] = {
        {"var a = 1;\nvar b = ;\n", static_cast<int32_t>(0x800A03EA), "Syntax error", 2, 0},
        {"var a = 1;\nif (a) {\n  a = 2;\n\n", static_cast<int32_t>(0x800A03EA), "Syntax error", 3, 8},
        {"var s = 'open;\n", static_cast<int32_t>(0x800A03F7), "Unterminated string constant", 1, 0},
        {"var a = 1\nvar b = 2 3;", static_cast<int32_t>(0x800A03EC), "Expected ';'", 2, 0},
    };
    for (const Case& c : cases) {
        auto control = JScript();
        const auto e = ErrorOf([&] { control->AddCode(c.code); });
        EXPECT_EQ(e.number(), c.number) << c.code;
        EXPECT_EQ(e.description(), c.description) << c.code;
        EXPECT_EQ(control->Error()->Line(), c.line) << c.code;
        EXPECT_EQ(control->Error()->Column(), c.column) << c.code;
    }
}

TEST(ScriptControl, ScriptErrorNumberAndDescriptionLeaveRun) {
    auto c = JScript();
    // The number and description assigned after construction must win over the 'x' given to the
    // constructor.
    c->AddCode("function f() { var e = new Error('x'); e.number = 21005; e.description = 'nested failed'; throw e; }");
    const auto e = ErrorOf([&] { c->Run("f"); });
    EXPECT_EQ(e.number(), 21005);
    EXPECT_EQ(e.description(), "nested failed");
}

TEST(ScriptControl, TimeoutStopsAnEndlessLoopEvenOneThatCatches) {
    auto c = JScript();
    c->SetTimeout(100);
    // The inner catch would swallow an ordinary exception and the outer loop would start over, so
    // the timeout has to end the script in a way that script code cannot catch.
    c->AddCode("function spin() { for (;;) { try { for (;;) {} } catch (e) {} } }");
    const auto e = ErrorOf([&] { c->Run("spin"); });
    EXPECT_EQ(e.number(), ScriptControl::kTimedOut);
    EXPECT_NE(e.description().find("100 ms"), std::string::npos);
    // The control is usable again: the clock starts anew for the next call.
    EXPECT_EQ(c->Eval("1 + 1"), com::Variant(2));
}

TEST(ScriptControl, CancelCheckStopsARunningScript) {
    auto c = JScript();
    std::atomic<int> asked{0};
    // Answers false three times and true from the fourth call on, so the script ends only if the
    // control keeps asking. The atomic counter stays right whichever thread asks.
    c->SetCancelCheck([&] { return ++asked > 3; });
    c->AddCode("function spin() { while (true) {} }");
    const auto e = ErrorOf([&] { c->Run("spin"); });
    EXPECT_EQ(e.number(), ScriptControl::kCancelled);
    EXPECT_EQ(e.description(), "User interrupt occurred");
}

TEST(ScriptControl, ReachableLateBound) {
    auto d = com::CreateObject("ScriptControl");
    const com::Variant c(d);
    // The language goes first, since AddCode fails on a control that has none.
    com::LetProperty(c, "Language", com::Variant("JavaScript"));
    com::Variant code[] = {com::Variant("function twice(x) { return 2 * x; }")};
    com::CallMethod(c, "AddCode", code);
    com::Variant args[] = {com::Variant("twice"), com::Variant(21)};
    EXPECT_EQ(com::CallMethod(c, "Run", args), com::Variant(42));
    // Nothing here set a timeout, so this is the control's default.
    EXPECT_EQ(com::GetProperty(c, "Timeout"), com::Variant(10000));
}

}  // namespace
}  // namespace bv::script
