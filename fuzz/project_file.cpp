// The wizard's project file on any file, read as the wizard reads it: a project or a
// ComError. A project that reads writes markup that reads back to the same markup.
#include "fuzz/fuzz_input.h"
#include "platform/com/com_error.h"
#include "wizard/project/bsw_wizard_project.h"
#include "wizard/project/register_classes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bv::wizproj::RegisterWizProjClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using bv::wizproj::BSWWizardProject;
    const std::string path = bv::fuzz::WriteInput("input.swproj", data, size);
    auto project = bv::com::MakePtr<BSWWizardProject>();
    try {
        project->FromXmlFile(path);
    } catch (const bv::com::ComError&) {
        return 0;
    }
    const std::string markup = project->ToXml();
    auto again = bv::com::MakePtr<BSWWizardProject>();
    try {
        again->FromXml(markup);
    } catch (const bv::com::ComError&) {
        bv::fuzz::Broken("the project's own markup does not read");
    }
    if (again->ToXml() != markup) bv::fuzz::Broken("the project's markup changes when read again");
    return 0;
}
