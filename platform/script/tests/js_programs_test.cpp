// JScript programs with their expected output, one file per area (tests/programs/AREA.js
// and AREA.out). WScript.Echo prints its arguments joined by a blank; the engine runs in
// UTC (TZ is set before the first date is made), so date texts do not depend on the machine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/com/conversions.h"
#include "platform/com/dispatch_impl.h"
#include "platform/script/tests/program_run.h"
#include "platform/script/tests/test_objects.h"

namespace bv::script {
namespace {

class Echo : public com::DispatchImpl<Echo> {
public:
    static const com::DispatchTable<Echo>& Table() {
        static const com::DispatchTable<Echo> t =
            com::DispatchTable<Echo>("WScript")
                .MethodRaw("Echo",
                           [](Echo& self, std::span<com::Variant> args) {
                               for (size_t i = 0; i < args.size(); ++i) {
                                   if (i) self.out += ' ';
                                   self.out += args[i].IsNull() ? std::string("null") : com::CStr(com::ValueOf(args[i]));
                               }
                               self.out += '\n';
                               return com::Variant();
                           })
                .MethodRaw("Grid", [](Echo&, std::span<com::Variant>) {
                    // A 2 x 3 array with lower bounds 1 and 0: Grid(i, j) = i * 10 + j.
                    com::Variant a = com::Variant::MakeArray({com::ArrayBound{1, 2}, com::ArrayBound{0, 3}});
                    for (int32_t i = 1; i <= 2; ++i)
                        for (int32_t j = 0; j <= 2; ++j) {
                            const int32_t at[] = {i, j};
                            a.SetElement(at, com::Variant(i * 10 + j));
                        }
                    return a;
                })
                .MethodRaw("Dims", [](Echo&, std::span<com::Variant> args) {
                    // What the host sees of an array the script hands back.
                    const com::Variant& a = args[0];
                    std::string s = std::to_string(a.ArrayDims());
                    for (const com::ArrayBound& b : a.ArrayBounds()) s += " " + std::to_string(b.lower) + ":" + std::to_string(b.count);
                    return com::Variant(s);
                });
        return t;
    }
    std::string out;
};

class JsPrograms : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

TEST_P(JsPrograms, PrintWhatJScriptPrints) {
    auto echo = com::MakePtr<Echo>();
    auto model = com::MakePtr<testing::ItemCol>();
    for (const char* name : {"alpha", "beta"}) model->Add(name);
    testing::ExpectProgramPrints({"JScript", ".js", 20000}, std::string(BV_JS_PROGRAMS_DIR) + "/" + GetParam(),
                                 {{"WScript", echo}, {"Model", model}}, echo->out);
}

INSTANTIATE_TEST_SUITE_P(Areas, JsPrograms, ::testing::Values("jscript_library", "jscript_errors"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace bv::script
