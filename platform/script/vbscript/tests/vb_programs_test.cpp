// VBScript programs with their expected output, one file per area of the language
// (tests/programs/AREA.vbs and AREA.out). WScript.Echo prints its arguments joined by a
// blank, as the script host does.
#include <gtest/gtest.h>


#include "platform/com/conversions.h"
#include "platform/com/dispatch_impl.h"
#include "platform/os/testing/file_text.h"
#include "platform/script/script_control.h"
#include "platform/script/tests/test_objects.h"

namespace bv::script {
namespace {

class Echo : public com::DispatchImpl<Echo> {
public:
    static const com::DispatchTable<Echo>& Table() {
        static const com::DispatchTable<Echo> t = com::DispatchTable<Echo>("WScript").MethodRaw(
            "Echo", [](Echo& self, std::span<com::Variant> args) {
                for (size_t i = 0; i < args.size(); ++i) {
                    if (i) self.out += ' ';
                    self.out += args[i].IsNull() ? std::string("Null") : com::CStr(com::ValueOf(args[i]));
                }
                self.out += '\n';
                return com::Variant();
            });
        return t;
    }
    std::string out;
};

using bv::os::testing::FileText;

class Programs : public ::testing::TestWithParam<const char*> {};

TEST_P(Programs, PrintWhatVbScriptPrints) {
    const std::string base = std::string(BV_PROGRAMS_DIR) + "/" + GetParam();
    const std::string code = FileText(base + ".vbs");
    ASSERT_FALSE(code.empty()) << base;
    auto echo = com::MakePtr<Echo>();
    auto model = com::MakePtr<testing::ItemCol>();
    for (const char* name : {"alpha", "beta", "gamma"}) model->Add(name)->SetSize(static_cast<int32_t>(std::string(name).size()));
    {
        auto control = com::MakePtr<ScriptControl>();
        control->SetLanguage("VBScript");
        control->AddObject("WScript", echo);
        control->AddObject("Model", model);
        try {
            control->AddCode(code);
        } catch (const com::ComError& e) {
            ADD_FAILURE() << base << "(" << control->Error()->Line() << ", " << control->Error()->Column()
                          << "): " << e.number() << " " << e.description() << "\n" << control->Error()->Text();
        }
    }
    EXPECT_EQ(echo->out, FileText(base + ".out")) << base;
}

INSTANTIATE_TEST_SUITE_P(Areas, Programs,
                         ::testing::Values("literals", "operators", "arrays", "control", "procedures", "classes",
                                           "errors", "execute", "host", "strings", "conversions", "dates",
                                           "formats", "regexp", "dictionary", "lifetime", "scope", "resume", "defaults", "subtypes"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace bv::script
