// GenerationController over the wizard's own controller, its open project and its
// settings.
#pragma once

#include "wizard/app/core/generation/generation_controller.h"
#include "wizard/app/core/wizard.h"

namespace bv::wizard::generation {

// Adapts the wizard to the interface the generation pages use, so that tests can put a fake in its
// place. It holds no state beyond the reference to the wizard.
class WizardGenerationController : public GenerationController {
public:
    // The wizard is not owned and must outlive this object.
    explicit WizardGenerationController(Wizard& wizard) : w_(wizard) {}

    // Asks without raising an error, so call it first where having no project is a normal case;
    // members that go through Project() throw instead.
    bool ProjectOpen() const override { return static_cast<bool>(w_.WizProject()); }
    std::string SchemaFullPath() const override;
    int32_t CurrentLanguage() const override;
    OutputOptions LoadOutputOptions() const override;
    void StoreOutputOptions(const OutputOptions& options) override;
    GenerationSetup ReadSetup() const override;
    PostBuildOptions PostBuild() const override;
    void SetPostBuild(const PostBuildOptions& options) override;
    // This and the mapping file calls below go straight to the wizard and do not pass through
    // Project(), so they do not raise its error 91.
    com::Ptr<schema::ISchema> Schema() const override { return w_.Schema(); }
    bool IsNewMappingFile() const override { return w_.IsNewMappingFile; }
    void DeleteMappingFile(const std::string& base, int32_t language) override { w_.DeleteMappingFile(base, language); }
    void SaveProject() override { w_.SaveProjectOrReport(); }
    std::vector<com::Variant> FilterTags() const override;
    std::string GetOption(const std::string& key, const std::string& defaultValue) const override;
    bool GetBoolOption(const std::string& key, bool defaultValue) const override;
    void SaveOption(const std::string& key, const std::string& value) override;

private:
    // The open project; error 91 when none is open.
    wizproj::BSWWizardProject& Project() const;
    Wizard& w_;
};

}  // namespace bv::wizard::generation
