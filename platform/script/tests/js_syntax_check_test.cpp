// JsEngine::CheckSyntax: the compile step of AddCode alone. Nothing it checks runs or stays,
// and a syntax error fails as AddCode's does.
#include <gtest/gtest.h>

#include "platform/com/testing/error_of.h"
#include "platform/script/js_engine.h"

namespace bv::script::js {
namespace {

using com::testing::ErrorOf;

// Checks that JsEngine::CheckSyntax reports what AddCode would report, yet runs and defines
// nothing. This host has no reason to stop a script, so the endless loop among the valid samples
// would hang the test if it were executed. The engine keeps a reference to its host, so the host
// is declared first and outlives it.
struct NeverStop : EngineHost {
    const com::ComError* StopError() override { return nullptr; }
};

TEST(JsSyntaxCheck, CompilesWithoutRunning) {
    NeverStop host;
    JsEngine engine(host);
    const char* const valid[] = {
        "throw new Error('ran');",
        "var defined = 1; function f() { return defined; }",
        "for (;;) {}",
    };
    for (const char* code : valid) EXPECT_EQ(ErrorOf([&] { engine.CheckSyntax(code); }).number(), 0) << code;
    // typeof accepts an undeclared name, so two "undefined" texts show that neither the variable
    // nor the function stayed behind.
    EXPECT_EQ(engine.Eval("typeof defined + typeof f"), com::Variant("undefinedundefined"));
}

TEST(JsSyntaxCheck, SyntaxErrorsFailAsAddCodeFails) {
    for (const char* code : {"var a = 1;\nvar b = ;\n", "function (", "}", "'open"}) {
        NeverStop host;
        // Separate engines keep the check from influencing the result it is compared with.
        JsEngine checked(host), added(host);
        const com::ComError check = ErrorOf([&] { checked.CheckSyntax(code); });
        const com::ComError add = ErrorOf([&] { added.AddCode(code); });
        EXPECT_NE(check.number(), 0) << code;
        EXPECT_EQ(check.number(), add.number()) << code;
        EXPECT_EQ(check.description(), add.description()) << code;
    }
}

}  // namespace
}  // namespace bv::script::js
