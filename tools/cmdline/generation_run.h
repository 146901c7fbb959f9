// GenerationRun: the one generation run of bsw. It reads the schema into a model, sets up
// a workspace on the language's template folder, fills the templates' static properties
// and builds; the build's events become console text and the run's error.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "codegen/workspace/workspace.h"
#include "common/version.h"
#include "platform/ui/headless_tree_view.h"
#include "schema/model/interfaces.h"
#include "tools/cmdline/run_settings.h"

namespace bv::bsw {

// The program's version record is bv::kVersionMajor ... (common/version.h).
// Error numbers of the run (source "BVDB").
inline constexpr int32_t kSwitchError = 2;
inline constexpr int32_t kRunError = 4;

class GenerationRun : private workspace::WorkSpaceEvents {
public:
    explicit GenerationRun(RunSettings settings);
    ~GenerationRun() override;
    GenerationRun(const GenerationRun&) = delete;
    GenerationRun& operator=(const GenerationRun&) = delete;

    // The whole run; returns normally in every case, with ErrorCode() set on failure.
    void Load();
    // Closes the workspace without saving.
    void Unload();

    // Gives the model in place of the schema reader (for tests of the templates on a
    // model built by hand); the reader is still chosen and the properties still set.
    using SchemaSource = std::function<com::Ptr<schema::ISchema>()>;
    void SetSchemaSource(SchemaSource source) { schemaSource_ = std::move(source); }

    int32_t ErrorCode() const noexcept { return errorCode_; }
    const std::string& ErrorDesc() const noexcept { return errorDesc_; }
    const com::Ptr<workspace::WorkSpace>& GetWorkspace() const noexcept { return workspace_; }

private:
    void Run();
    void OnBuildError(const com::Ptr<script::ScriptError>& oScriptError) override;
    void OnCheckForCancel(bool& bCancelled) override;
    void OnDebugOutput(const std::string& strOutput) override;
    void OnProcessFile(const std::string& sScriptName, const std::string& sOutputName) override;

    RunSettings s_;
    SchemaSource schemaSource_;
    int32_t errorCode_ = 0;
    std::string errorDesc_;
    com::Ptr<ui::HeadlessTreeView> templateTree_, outputTree_;  // never shown
    com::Ptr<workspace::WorkSpace> workspace_;
};

}  // namespace bv::bsw
