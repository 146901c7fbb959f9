// What the output options page, the code generation page and the post-generation steps
// use of the wizard controller and its project: the project's output settings, the
// values a build is set up from, the post-build options, the schema model, the mapping
// file flag, saving, the element filter's list and the wizard's settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/variant.h"
#include "schema/model/interfaces.h"
#include "wizard/project/enums.h"

namespace bv::wizard::generation {

// The project's output element as the output options page moves it. The two optional
// values are absent (nullopt) until a page stores them.
struct OutputOptions {
    std::string outputPath;
    bool createDocumentation = false;
    bool createSampleApplication = false;
    std::optional<bool> outputProjectFiles;
    std::optional<bool> outputDateInHeaderBlock;
    std::vector<std::string> sampleFiles;  // FilePath of every SampleXML, in order
};

struct PostBuildOptions {
    bool buildHelp = false, openHelp = false, openProject = false;
    bool operator==(const PostBuildOptions&) const = default;
};

// Everything a build is set up from.
struct GenerationSetup {
    int32_t language = wizproj::Schema_CurrentLanguage_CPP;  // the project file's numbering
    std::string schemaFullPath;
    int32_t schemaType = wizproj::Schema_SchemaType_XSD;
    bool xdrAllowAdditionalAttributes = false, xdrIgnoreSimpleElements = false;
    std::string cppNamespace;                    // CPP.DefaultClassNamespace
    std::string csNamespace, csBaseNamespace;    // CSharp.DefaultClassNamespace, BaseNamespace
    std::string javaPackage, javaBasePackage;    // Java.DefaultPackageName, BasePackage
    std::string vbComponent, vbDescription;      // VB6.ComponentName, Description
    int16_t vbMajor = 0, vbMinor = 0, vbRevision = 0;
    OutputOptions output;
};

class GenerationController {
public:
    virtual ~GenerationController() = default;
    virtual bool ProjectOpen() const = 0;
    // The project's Schema element: FullPathName and CurrentLanguage.
    virtual std::string SchemaFullPath() const = 0;
    virtual int32_t CurrentLanguage() const = 0;
    virtual OutputOptions LoadOutputOptions() const = 0;
    // Replaces the output values and the sample files (cleared, then one per entry).
    virtual void StoreOutputOptions(const OutputOptions& options) = 0;
    virtual GenerationSetup ReadSetup() const = 0;
    virtual PostBuildOptions PostBuild() const = 0;
    virtual void SetPostBuild(const PostBuildOptions& options) = 0;
    // The model read and named when the language page was left.
    virtual com::Ptr<schema::ISchema> Schema() const = 0;
    virtual bool IsNewMappingFile() const = 0;
    virtual void DeleteMappingFile(const std::string& base, int32_t language) = 0;
    // Saves the project; a failure is reported to the user here (the build itself stood).
    virtual void SaveProject() = 0;
    // The tag of every item of the element filter page's list, ticked or not, in order.
    virtual std::vector<com::Variant> FilterTags() const = 0;
    // The wizard's "Options" settings: PostGeneration, CSCompiler, CPPCompiler.
    virtual std::string GetOption(const std::string& key, const std::string& defaultValue) const = 0;
    // A Boolean setting; one that is absent or not "True"/"False" reads as the default.
    virtual bool GetBoolOption(const std::string& key, bool defaultValue) const = 0;
    virtual void SaveOption(const std::string& key, const std::string& value) = 0;
};

}  // namespace bv::wizard::generation
