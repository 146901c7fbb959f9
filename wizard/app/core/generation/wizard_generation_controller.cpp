/*
 * Connects the generation pages to the wizard's open project and to the stored settings. Calls
 * about the project go through Project(), which raises an error when none is open, and then to the
 * free functions that read and write project values. Options go to one fixed section of the
 * settings and need no project. Nothing is cached here, so each call sees the wizard's current
 * state.
 */
#include "wizard/app/core/generation/wizard_generation_controller.h"

#include "platform/com/com_error.h"
#include "wizard/app/core/generation/project_values.h"
#include "wizard/app/core/settings.h"

namespace bv::wizard::generation {

// Fetches the project anew on each call. Use the reference at once and do not keep it, because the
// wizard may be given another project.
wizproj::BSWWizardProject& WizardGenerationController::Project() const {
    if (!w_.WizProject()) com::ThrowVbError(91);
    return *w_.WizProject();
}

std::string WizardGenerationController::SchemaFullPath() const { return Project().Schema()->FullPathName(); }

int32_t WizardGenerationController::CurrentLanguage() const { return Project().Schema()->CurrentLanguage(); }

OutputOptions WizardGenerationController::LoadOutputOptions() const {
    return ReadOutputOptions(*Project().Output_());
}

void WizardGenerationController::StoreOutputOptions(const OutputOptions& o) {
    WriteOutputOptions(*Project().Output_(), o);
}

// The generation:: prefix is needed: inside the class the plain name finds this member, which
// takes no arguments and hides the free function.
GenerationSetup WizardGenerationController::ReadSetup() const { return generation::ReadSetup(Project()); }

PostBuildOptions WizardGenerationController::PostBuild() const { return ReadPostBuild(Project()); }

void WizardGenerationController::SetPostBuild(const PostBuildOptions& o) { WritePostBuild(Project(), o); }

std::vector<com::Variant> WizardGenerationController::FilterTags() const {
    std::vector<com::Variant> tags;
    // No list at all and an empty list give the same result, an empty vector. Holding the pointer
    // here keeps the list alive during the loop.
    const com::Ptr<com::VbCollection> list = w_.FilterList();
    if (!list) return tags;
    for (int32_t i = 0; i < list->Count(); ++i) tags.push_back(list->At(static_cast<size_t>(i)));
    return tags;
}

std::string WizardGenerationController::GetOption(const std::string& key, const std::string& def) const {
    return GetSetting(kOptionsSection, key, def);
}

// The default is returned for a damaged value as well as for a missing one.
bool WizardGenerationController::GetBoolOption(const std::string& key, bool def) const {
    return GetBoolSetting(kOptionsSection, key, def);
}

void WizardGenerationController::SaveOption(const std::string& key, const std::string& value) {
    SaveSetting(kOptionsSection, key, value);
}

}  // namespace bv::wizard::generation
