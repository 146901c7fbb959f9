/*
 * Translates a GenerationRequest into a fixed sequence of calls on a GenerationTarget. The
 * template folder is worked out first, the language then decides which extra properties are added,
 * and the settings and properties common to every language follow, with the schema kind and the
 * template path last. Data flows one way: nothing is read back from the target, and no state is
 * kept here between calls.
 */
#include "codegen/workspace/generation_setup.h"

#include "common/file_helpers.h"

namespace bv::workspace {

namespace {

// Begins and ends with a slash, so the program folder is expected without a trailing one:
// "/opt/app" for Java gives
// "/opt/app/ProjectWizardTemplates/XmlDataBinding/WizTemplates/5.0.0/Java/".
constexpr const char* kTemplateRoot = "/ProjectWizardTemplates/XmlDataBinding/WizTemplates/5.0.0/";

com::Variant FlagText(bool b) { return com::Variant(b ? "true" : "false"); }

}  // namespace

std::string TemplateFolder(const std::string& programFolder, schema::LanguageType language) {
    const char* sub = "CPP";
    switch (language) {
        case schema::LanguageType_CS: sub = "CSharp"; break;
        case schema::LanguageType_JAVA: sub = "Java"; break;
        case schema::LanguageType_VB6: sub = "VB"; break;
        default: break;
    }
    return programFolder + kTemplateRoot + sub + "/";
}

void SetUpGeneration(GenerationTarget& ws, const GenerationRequest& r) {
    const std::string templateDir = TemplateFolder(r.programFolder, r.language);
    ws.SetWorkspaceName(r.workspaceName);
    // A language outside these three adds no property here, and a field meant for another language
    // is ignored: baseNamespace has no effect on a VB6 request.
    switch (r.language) {
        case schema::LanguageType_CS:
        case schema::LanguageType_JAVA: ws.AddStaticProperty("BaseNamespace", com::Variant(r.baseNamespace)); break;
        case schema::LanguageType_VB6:
            ws.AddStaticProperty("ProjDescription", com::Variant(r.vbDescription));
            ws.AddStaticProperty("VersionMajor", com::Variant(r.vbMajor));
            ws.AddStaticProperty("VersionMinor", com::Variant(r.vbMinor));
            ws.AddStaticProperty("VersionRevision", com::Variant(r.vbRevision));
            break;
        default: break;
    }
    // The workspace file name and "SchemaFilename" both derive from this one path. The suffix is
    // appended, not swapped for the extension: a path ending in "order.xsd" becomes one ending in
    // "order.xsd.gws".
    const std::string schemaPath = FileHelpers::GetFullPathName(r.schemaFile, r.programFolder);
    ws.SetFilename(schemaPath + ".gws");  // never read or written
    ws.SetUseOptionExplicit(true);
    ws.SetScriptStartTag("<%");
    ws.SetScriptEndTag("%>");
    ws.SetScriptLanguage(0);
    ws.SetOutputPath(r.outputPath);
    ws.SetExecutionStartFile(templateDir + "Main.gen");

    ws.AddStaticProperty("TheSchema", com::Variant(FileHelpers::GetFileName(r.schemaFile)));
    ws.AddStaticProperty("SchemaFilename", com::Variant(schemaPath));
    ws.AddStaticProperty("GenerateDocs", FlagText(r.generateDocs));
    ws.AddStaticProperty("GenerateSample", FlagText(r.generateSample));
    ws.AddStaticProperty("OutputProjectFiles", FlagText(r.outputProjectFiles));
    ws.AddStaticProperty("OutputDateInHeaderBlock", FlagText(r.outputDateInHeaderBlock));
    ws.AddStaticProperty("SchemaObject", r.schemaObject);
    ws.AddStaticProperty("SampleFiles", com::Variant(r.sampleFiles));
    ws.AddStaticProperty("DetailedTrace", r.detailedTrace);
    if (r.elementFilter) ws.AddStaticProperty("ElementFilter", com::Variant(r.elementFilter));

    ws.SetEncrypted(true);
    // An XDR schema adds three properties, a DTD or XSD schema one. The two XDR flags go in as
    // Booleans, not as the text FlagText makes.
    if (r.schemaKind) {
        switch (*r.schemaKind) {
            case schema::SchemaKind_Dtd: ws.AddStaticProperty("SchemaType", com::Variant("DTD")); break;
            case schema::SchemaKind_Xdr:
                ws.AddStaticProperty("SchemaType", com::Variant("XDR"));
                ws.AddStaticProperty("XDR_AllowAdditionalAttributes", com::Variant(r.xdrAllowAdditionalAttributes));
                ws.AddStaticProperty("XDR_IgnoreSimpleElements", com::Variant(r.xdrIgnoreSimpleElements));
                break;
            case schema::SchemaKind_Xsd: ws.AddStaticProperty("SchemaType", com::Variant("XSD")); break;
        }
    }
    ws.SetTemplatePath(templateDir);
}

}  // namespace bv::workspace
