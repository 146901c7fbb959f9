// PostBuild: the steps the wizard runs after a generation (element "PostBuild", optional).
#pragma once

#include "wizard/project/project_class.h"

namespace bv::wizproj {

class PostBuild final : public ProjectClass<PostBuild> {
public:
    PostBuild();

    bool BuildHelp() const noexcept { return buildHelp_; }
    void SetBuildHelp(bool value) noexcept { buildHelp_ = value; }
    bool OpenHelp() const noexcept { return openHelp_; }
    void SetOpenHelp(bool value) noexcept { openHelp_ = value; }
    bool OpenProject() const noexcept { return openProject_; }
    void SetOpenProject(bool value) noexcept { openProject_ = value; }

    void Init() override;
    ClassInfoPtr ClassInfo() override;

    static const bv::com::DispatchTable<PostBuild>& Table();

private:
    bool buildHelp_ = false;
    bool openHelp_ = false;
    bool openProject_ = false;
};

using PostBuildPtr = bv::com::Ptr<PostBuild>;

}  // namespace bv::wizproj
