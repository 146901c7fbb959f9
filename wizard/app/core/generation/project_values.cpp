/*
 * Moves the generation settings between the project's elements and plain structs, so a change made
 * in a struct reaches the project only through a write function. ReadSetup gathers the schema's
 * values, the naming values of all four languages whatever the current one is, and the output
 * options by way of ReadOutputOptions. Optional values keep their absence on the way in and are
 * skipped on the way out.
 */
#include "wizard/app/core/generation/project_values.h"

#include "wizard/project/class_factory.h"
#include "wizard/project/post_build.h"
#include "wizard/project/sample_xml.h"
#include "wizard/project/sample_xml_col.h"

namespace bv::wizard::generation {

OutputOptions ReadOutputOptions(const wizproj::Output_& o) {
    OutputOptions r;
    r.outputPath = o.OutputPath();
    r.createDocumentation = o.CreateDocumentation();
    r.createSampleApplication = o.CreateSampleApplication();
    // An option the project does not hold stays an empty optional, which differs from one that is
    // present and false.
    if (o.IsValidOutputProjectFiles()) r.outputProjectFiles = o.OutputProjectFiles();
    if (o.IsValidOutputDateInHeaderBlock()) r.outputDateInHeaderBlock = o.OutputDateInHeaderBlock();
    const auto& samples = *o.SampleXML();
    // The collection counts from 1, so the last index is Count() itself; with no items the list
    // stays empty.
    for (int32_t i = 1; i <= samples.Count(); ++i) r.sampleFiles.push_back(samples.Item(i)->FilePath());
    return r;
}

void WriteOutputOptions(wizproj::Output_& o, const OutputOptions& v) {
    o.SetOutputPath(v.outputPath);
    o.SetCreateDocumentation(v.createDocumentation);
    // An empty optional leaves the project's own value as it was; it is neither cleared nor set to
    // false.
    if (v.outputProjectFiles) o.SetOutputProjectFiles(*v.outputProjectFiles);
    if (v.outputDateInHeaderBlock) o.SetOutputDateInHeaderBlock(*v.outputDateInHeaderBlock);
    o.SetCreateSampleApplication(v.createSampleApplication);
    auto& samples = *o.SampleXML();
    // Without the clear, a second write would add to the first: a.xml written twice would be
    // listed twice.
    samples.Clear();
    for (const std::string& file : v.sampleFiles) samples.AddNew()->SetFilePath(file);
}

GenerationSetup ReadSetup(const wizproj::BSWWizardProject& p) {
    GenerationSetup s;
    const wizproj::Schema& schema = *p.Schema();
    s.language = schema.CurrentLanguage();
    s.schemaFullPath = schema.FullPathName();
    s.schemaType = schema.SchemaType();
    s.xdrAllowAdditionalAttributes = schema.XDRAllowAdditionalAttributes();
    s.xdrIgnoreSimpleElements = schema.XDRIgnoreSimpleElements();
    s.cppNamespace = schema.CPP()->DefaultClassNamespace();
    s.csNamespace = schema.CSharp()->DefaultClassNamespace();
    s.csBaseNamespace = schema.CSharp()->BaseNamespace();
    s.javaPackage = schema.Java()->DefaultPackageName();
    s.javaBasePackage = schema.Java()->BasePackage();
    s.vbComponent = schema.VB6()->ComponentName();
    s.vbDescription = schema.VB6()->Description();
    s.vbMajor = schema.VB6()->MajorVersion();
    s.vbMinor = schema.VB6()->MinorVersion();
    s.vbRevision = schema.VB6()->Revision();
    s.output = ReadOutputOptions(*p.Output_());
    return s;
}

PostBuildOptions ReadPostBuild(const wizproj::BSWWizardProject& p) {
    const auto& pb = p.PostBuild();
    if (!pb) return {};
    // Filled by position, so the order here must stay that of the fields in PostBuildOptions.
    return {pb->BuildHelp(), pb->OpenHelp(), pb->OpenProject()};
}

void WritePostBuild(wizproj::BSWWizardProject& p, const PostBuildOptions& v) {
    if (!p.PostBuild()) p.SetPostBuild(com::MakePtr<wizproj::PostBuild>());
    const auto& pb = p.PostBuild();
    pb->SetBuildHelp(v.buildHelp);
    pb->SetOpenHelp(v.openHelp);
    pb->SetOpenProject(v.openProject);
}

}  // namespace bv::wizard::generation
