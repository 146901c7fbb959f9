// BSWWizardProject: a wizard project, the root of a .swproj file: its version text, whether
// the wizard found it complete, the schema, the output and the optional post-build steps.
// The wizard reads and writes it with FromXmlFile and ToXmlFile, all defaults.
#pragma once

#include <string>

#include "wizard/project/output.h"
#include "wizard/project/post_build.h"
#include "wizard/project/project_class.h"
#include "wizard/project/schema.h"

namespace bv::wizproj {

class BSWWizardProject final : public ProjectClass<BSWWizardProject> {
public:
    BSWWizardProject();

    const std::string& ProjectVersion() const noexcept { return projectVersion_; }
    void SetProjectVersion(const std::string& value) { projectVersion_ = PreservedString(value); }
    // An optional attribute whose flag is always True: it is always written.
    bool IsValid() const noexcept { return isValid_; }
    void SetIsValid(bool value) noexcept { isValid_ = value; }
    bool IsValidIsValid() const noexcept { return true; }
    // True changes nothing; False is error 8.
    void SetIsValidIsValid(bool value);

    // Never Nothing (setting Nothing is error 105).
    const SchemaPtr& Schema() const noexcept { return schema_; }
    void SetSchema(const SchemaPtr& value);
    const OutputPtr& Output_() const noexcept { return output_; }
    void SetOutput_(const OutputPtr& value);
    // Nothing for a project without post-build steps; setting Nothing removes them.
    const PostBuildPtr& PostBuild() const noexcept { return postBuild_; }
    void SetPostBuild(const PostBuildPtr& value);

    void Init() override;
    ClassInfoPtr ClassInfo() override;

    static const bv::com::DispatchTable<BSWWizardProject>& Table();

private:
    std::string projectVersion_;
    bool isValid_ = false;
    SchemaPtr schema_;
    OutputPtr output_;
    PostBuildPtr postBuild_;
};

using BSWWizardProjectPtr = bv::com::Ptr<BSWWizardProject>;

}  // namespace bv::wizproj
