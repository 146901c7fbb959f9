// What the program tests of both languages share: a program file run in a script control
// with the host's objects, and what it printed compared with the file of expected output.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/com/com_error.h"
#include "platform/os/testing/file_text.h"
#include "platform/script/script_control.h"

namespace bv::script::testing {

struct ProgramRun {
    const char* language;   // "VBScript", "JScript"
    const char* extension;  // of the program file: ".vbs", ".js"
    int32_t timeoutMs;      // the control's timeout
};

// Runs `base` + the extension with `objects` added by name, and expects `printed` (which the
// objects fill) to equal `base`.out once the control is gone. A script error is reported
// with its line, column and source line.
inline void ExpectProgramPrints(const ProgramRun& run, const std::string& base,
                                std::initializer_list<std::pair<const char*, com::Ptr<com::Dispatch>>> objects,
                                const std::string& printed) {
    using bv::os::testing::FileText;
    const std::string code = FileText(base + run.extension);
    ASSERT_FALSE(code.empty()) << base;
    {
        auto control = com::MakePtr<ScriptControl>();
        control->SetLanguage(run.language);
        control->SetTimeout(run.timeoutMs);
        for (const auto& [name, object] : objects) control->AddObject(name, object);
        try {
            control->AddCode(code);
        } catch (const com::ComError& e) {
            ADD_FAILURE() << base << "(" << control->Error()->Line() << ", " << control->Error()->Column()
                          << "): " << e.number() << " " << e.description() << "\n" << control->Error()->Text();
        }
    }
    EXPECT_EQ(printed, FileText(base + ".out")) << base;
}

}  // namespace bv::script::testing
