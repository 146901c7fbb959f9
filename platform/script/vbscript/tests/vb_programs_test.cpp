// VBScript programs with their expected output, one file per area of the language
// (tests/programs/AREA.vbs and AREA.out). WScript.Echo prints its arguments joined by a
// blank, as the script host does.
#include <gtest/gtest.h>

#include "platform/com/conversions.h"
#include "platform/com/dispatch_impl.h"
#include "platform/script/tests/program_run.h"
#include "platform/script/tests/test_objects.h"

namespace bv::script {
namespace {

// Stands in for the script host's WScript object and collects what a program echoes in a string.
// The test below runs one program per area with this object and a small Model collection as
// globals, then compares the collected text with the expected output.
class Echo : public com::DispatchImpl<Echo> {
public:
    static const com::DispatchTable<Echo>& Table() {
        static const com::DispatchTable<Echo> t = com::DispatchTable<Echo>("WScript").MethodRaw(
            "Echo", [](Echo& self, std::span<com::Variant> args) {
                for (size_t i = 0; i < args.size(); ++i) {
                    if (i) self.out += ' ';
                    // Null is spelled out because CStr raises error 94 on it. ValueOf comes first
                    // so that an object prints its default value.
                    self.out += args[i].IsNull() ? std::string("Null") : com::CStr(com::ValueOf(args[i]));
                }
                self.out += '\n';
                return com::Variant();
            });
        return t;
    }
    std::string out;
};

class Programs : public ::testing::TestWithParam<const char*> {};

TEST_P(Programs, PrintWhatVbScriptPrints) {
    auto echo = com::MakePtr<Echo>();
    auto model = com::MakePtr<testing::ItemCol>();
    // Each item's size is the length of its name: 5, 4 and 5.
    for (const char* name : {"alpha", "beta", "gamma"}) model->Add(name)->SetSize(static_cast<int32_t>(std::string(name).size()));
    testing::ExpectProgramPrints({"VBScript", ".vbs", 10000}, std::string(BV_PROGRAMS_DIR) + "/" + GetParam(),
                                 {{"WScript", echo}, {"Model", model}}, echo->out);
}

// Each value is both the base name of the program's files and, through the last argument, the name
// of the test, so it may hold only letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Areas, Programs,
                         ::testing::Values("literals", "operators", "arrays", "control", "procedures", "classes",
                                           "errors", "execute", "host", "strings", "conversions", "dates",
                                           "formats", "regexp", "dictionary", "lifetime", "scope", "resume", "defaults", "subtypes"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace bv::script
