// A fake owner for the runner's tests: it answers CompileScript from a table of scripts
// and keeps every OutputComplete.
#pragma once

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "codegen/script/script_runner.h"
#include "platform/com/com_error.h"
#include "platform/os/testing/temp_dir.h"

namespace bv::script::testing {

class FakeOwner : public ScriptRunnerEvents {
public:
    std::map<std::string, std::string> scripts;       // template -> compiled script
    std::map<std::string, std::string> compileErrors; // template -> sErrorText
    std::map<std::string, bool> cancels;              // template -> bCancel
    std::map<std::string, com::ComError> throws;      // template -> thrown from the handler
    std::map<std::string, std::string> outputErrors;  // output -> sErrorText
    bool writeOutputs = false;                        // write outputs below `outputDir`
    std::string outputDir;

    std::vector<std::string> compiled;                      // templates asked for, in order
    std::vector<std::pair<std::string, std::string>> outputs;  // OutputComplete, in order
    std::vector<std::string> debug;

    void CompileScript(const std::string& t, const std::string&, std::string& script, bool& cancel,
                       std::string& errorText) override {
        compiled.push_back(t);
        if (auto it = throws.find(t); it != throws.end()) throw it->second;
        if (auto it = scripts.find(t); it != scripts.end()) script = it->second;
        if (auto it = compileErrors.find(t); it != compileErrors.end()) errorText = it->second;
        if (auto it = cancels.find(t); it != cancels.end()) cancel = it->second;
    }
    void OutputComplete(const std::string& file, const std::string& text, std::string& errorText) override {
        outputs.emplace_back(file, text);
        if (auto it = outputErrors.find(file); it != outputErrors.end()) errorText = it->second;
        if (writeOutputs) std::ofstream(outputDir + file, std::ios::binary) << text;
    }
    void DebugOutput(const std::string& text) override { debug.push_back(text); }
};

// A runner set up as the workspace sets it, JScript, with its folders in a scratch folder.
struct RunnerFixture {
    bv::os::testing::TempDir dir{"bv_runner_test_"};
    FakeOwner owner;
    com::Ptr<ScriptRunner> runner = com::MakePtr<ScriptRunner>();
    com::Ptr<PropertyMap> constProperties = com::MakePtr<PropertyMap>();

    RunnerFixture() {
        owner.outputDir = dir.path() + "/";
        runner->Events.Attach(&owner);
        runner->SetWorkspaceName("ws");
        runner->SetOutputPath(dir.path() + "/");
        runner->SetTemplatePath(dir.path() + "/");
        runner->SetLanguage("JavaScript");
        runner->PermProperties();
        runner->SetConstProperties(constProperties);
        runner->SetCancelCheck({});
    }
    ~RunnerFixture() { runner->Events.Detach(&owner); }
    // A compiled script whose MainSub runs `body`.
    static std::string Main(const std::string& body) { return "\r\nfunction MainSub() {\r\n" + body + "\r\n}"; }
};

}  // namespace bv::script::testing
