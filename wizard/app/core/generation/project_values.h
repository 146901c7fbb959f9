// The project's values as pages 5 and 6 and the post-generation steps move them: read
// from a project into plain values and written back.
#pragma once

#include "wizard/app/core/generation/generation_controller.h"
#include "wizard/project/bsw_wizard_project.h"

namespace bv::wizard::generation {

OutputOptions ReadOutputOptions(const wizproj::Output_& output);
// The four options, both optional ones made present, and the sample files (the collection
// cleared, then one new item per file).
void WriteOutputOptions(wizproj::Output_& output, const OutputOptions& options);
GenerationSetup ReadSetup(const wizproj::BSWWizardProject& project);
// A project without post-build steps reads as all off.
PostBuildOptions ReadPostBuild(const wizproj::BSWWizardProject& project);
// Makes the post-build element when the project has none.
void WritePostBuild(wizproj::BSWWizardProject& project, const PostBuildOptions& options);

}  // namespace bv::wizard::generation
