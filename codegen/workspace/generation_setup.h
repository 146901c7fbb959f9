// The set-up of one code generation build, shared by the command-line generator and the
// wizard: the workspace's settings, the language's template folder and the static
// properties the templates read. A front end fills a GenerationRequest and hands it to
// SetUpGeneration with the workspace it builds in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "codegen/workspace/workspace.h"
#include "platform/com/variant.h"
#include "platform/com/vb_collection.h"
#include "schema/model/enums.h"

namespace bv::workspace {

// The template folder of `language` below `programFolder` (with a trailing "/"); the C++
// folder for a language without one of its own.
std::string TemplateFolder(const std::string& programFolder, schema::LanguageType language);

// What a set-up writes: the settings and static properties of a workspace.
class GenerationTarget {
public:
    virtual ~GenerationTarget() = default;
    virtual void SetWorkspaceName(const std::string& name) = 0;
    virtual void SetFilename(const std::string& name) = 0;
    virtual void SetUseOptionExplicit(bool on) = 0;
    virtual void SetScriptStartTag(const std::string& tag) = 0;
    virtual void SetScriptEndTag(const std::string& tag) = 0;
    virtual void SetScriptLanguage(int32_t language) = 0;
    virtual void SetOutputPath(const std::string& path) = 0;
    virtual void SetTemplatePath(const std::string& path) = 0;
    virtual void SetEncrypted(bool on) = 0;
    // TemplateManager.ExecutionStartFile.
    virtual void SetExecutionStartFile(const std::string& file) = 0;
    // StaticProperties.Add.
    virtual void AddStaticProperty(const std::string& key, const com::Variant& value) = 0;
};

// The engine's own workspace as a set-up target.
class WorkSpaceTarget : public GenerationTarget {
public:
    explicit WorkSpaceTarget(WorkSpace& ws) : ws_(ws) {}
    void SetWorkspaceName(const std::string& v) override { ws_.SetWorkspaceName(v); }
    void SetFilename(const std::string& v) override { ws_.SetFilename(v); }
    void SetUseOptionExplicit(bool v) override { ws_.SetUseOptionExplicit(v); }
    void SetScriptStartTag(const std::string& v) override { ws_.SetScriptStartTag(v); }
    void SetScriptEndTag(const std::string& v) override { ws_.SetScriptEndTag(v); }
    void SetScriptLanguage(int32_t v) override { ws_.SetScriptLanguage(v); }
    void SetOutputPath(const std::string& v) override { ws_.SetOutputPath(v); }
    void SetTemplatePath(const std::string& v) override { ws_.SetTemplatePath(v); }
    void SetEncrypted(bool v) override { ws_.SetEncrypted(v); }
    void SetExecutionStartFile(const std::string& v) override { ws_.GetTemplateManager()->SetExecutionStartFile(v); }
    void AddStaticProperty(const std::string& key, const com::Variant& value) override {
        ws_.StaticProperties()->Add(key, value);
    }

private:
    WorkSpace& ws_;
};

struct GenerationRequest {
    schema::LanguageType language = schema::LanguageType_None;
    std::string workspaceName;
    std::string programFolder;  // relative schema paths are taken from here
    std::string schemaFile;     // as the user gave it
    // Absent: no "SchemaType" (nor "XDR_*") property.
    std::optional<schema::SchemaKind> schemaKind;
    bool xdrAllowAdditionalAttributes = false, xdrIgnoreSimpleElements = false;
    std::string outputPath;
    std::string baseNamespace;  // C# and Java
    std::string vbDescription;  // Visual Basic 6
    int16_t vbMajor = 0, vbMinor = 0, vbRevision = 0;
    bool generateDocs = false, generateSample = false;
    bool outputProjectFiles = true, outputDateInHeaderBlock = false;
    // The templates read a flag from the text "true"/"false" or a Boolean alike.
    com::Variant detailedTrace = com::Variant(false);
    std::string sampleFiles;  // "|" between files
    com::Variant schemaObject;
    // Absent: no "ElementFilter" property (every top-level element).
    com::Ptr<com::VbCollection> elementFilter;
};

// Sets up `ws` for `r`, in the order the templates'
// contract lists the settings and properties. The
// front end makes the output folder first.
void SetUpGeneration(GenerationTarget& ws, const GenerationRequest& r);

}  // namespace bv::workspace
