// SystemObject, seen by template scripts as "Sys": output, the run's settings and
// property maps, nested templates, hand-coded blocks, shell commands, debug text.
#pragma once

#include <cstdint>
#include <string>

#include "codegen/script/property_map.h"
#include "codegen/script/request_form.h"
#include "helpers/string_buffer.h"
#include "platform/com/dispatch_impl.h"

namespace bv::script {

class ScriptRunner;

// The library's version, as Sys.Version gives it.
inline constexpr const char* kScriptLibVersion = "5.0.8";

class SystemObject : public com::DispatchImpl<SystemObject> {
public:
    static const com::DispatchTable<SystemObject>& Table();
    // Number of the error a failed nested template raises.
    static constexpr com::HRESULT kNestedTemplateFailed = 21005;
    // Number of the error ProcessTemplateFile raises past the nesting limit (VB's "Out of
    // stack space").
    static constexpr com::HRESULT kTemplatesNestTooDeep = 28;

    // Set by the runner.
    void SetOwner(const com::Ptr<ScriptRunner>& owner) { owner_ = owner; }
    const com::Ptr<ScriptRunner>& Owner() const noexcept { return owner_; }
    void SetScriptFilename(const std::string& v) { scriptFilename_ = v; }
    void SetOutputFilename(const std::string& v) { outputFilename_ = v; }
    void SetOutputBuffer(const com::Ptr<helpers::StringBuffer>& b) { buffer_ = b; }
    const com::Ptr<helpers::StringBuffer>& OutputBuffer() const noexcept { return buffer_; }

    // Script members.
    com::Ptr<PropertyStringCol> PermProperties() const;
    com::Ptr<PropertyMap> Properties() const;
    std::string OutputPath() const;
    const std::string& OutputFilename() const noexcept { return outputFilename_; }
    std::string ProjectName() const;
    const std::string& ScriptFilename() const noexcept { return scriptFilename_; }
    std::string TemplatePath() const;
    void ProcessTemplateFile(const std::string& TemplateFilename, const std::string& OutputFilename);
    void InsertHandCodedBlock(const std::string& BlockID, const std::string& CommentStart,
                              const std::string& CommentEnd, const com::Variant& sDefaultContent = com::Variant::Missing());
    void Output(const std::string& str);
    void DebugOutput(const std::string& str);
    std::string Execute(const std::string& sCommand, int32_t lTimeout = 0);
    std::string Version() const { return kScriptLibVersion; }
    // A new, empty request form (request_form.h).
    com::Ptr<UserRequestForm> CreateUserRequestForm();

private:
    ScriptRunner& Runner() const;

    com::Ptr<ScriptRunner> owner_;
    std::string scriptFilename_;
    std::string outputFilename_;
    com::Ptr<helpers::StringBuffer> buffer_;
};

}  // namespace bv::script
