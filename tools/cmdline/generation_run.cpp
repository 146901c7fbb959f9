#include "tools/cmdline/generation_run.h"

#include <utility>

#include "common/file_helpers.h"
#include "common/file_path.h"
#include "parser/xsd/parser.h"
#include "platform/com/com_error.h"
#include "tools/cmdline/console.h"

namespace bv::bsw {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kTemplateRoot = "/ProjectWizardTemplates/XmlDataBinding/WizTemplates/5.0.0/";

com::Variant TrueFalse(bool b) { return com::Variant(b ? "true" : "false"); }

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

GenerationRun::GenerationRun(RunSettings settings) : s_(std::move(settings)) {}

GenerationRun::~GenerationRun() { Unload(); }

void GenerationRun::Load() {
    try {
        InstallCtrlHandler();
        templateTree_ = com::MakePtr<ui::HeadlessTreeView>();
        outputTree_ = com::MakePtr<ui::HeadlessTreeView>();
        workspace_ = com::MakePtr<workspace::WorkSpace>();
        workspace_->Events.Attach(this);
        workspace_->Init(templateTree_, outputTree_);
        Run();
    } catch (const com::ComError& e) {
        errorCode_ = e.number();
        errorDesc_ = e.description();
    } catch (const std::exception& e) {
        // A failure outside the COM layer (memory, the file system) still ends the run
        // with a report, never with an uncaught exception.
        errorCode_ = com::E_FAIL;
        errorDesc_ = e.what();
    }
}

void GenerationRun::Unload() {
    if (!workspace_) return;
    auto ws = std::move(workspace_);
    try {
        ws->CloseWorkspace(true);
    } catch (const com::ComError&) {
        // Nothing is saved; a failure to close changes nothing the run reported.
    }
    ws->Events.Detach(this);
}

void GenerationRun::Run() {
    auto parser = com::MakePtr<parser::Parser>();
    workspace_->GetOutputFileManager()->Clear();
    ConsoleWrite("BSW " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
                 std::to_string(kVersionRevision) + " Building Project..." + kCrLf);
    ResetCancel();

    const std::string programFolder = FileHelpers::GetAppPath();
    const std::string templateFolder = TemplateFolder(programFolder, s_.language);
    const auto& props = workspace_->StaticProperties();
    if (s_.language == schema::LanguageType_CS || s_.language == schema::LanguageType_JAVA) {
        props->Add("BaseNamespace", com::Variant(s_.baseNamespace));
    } else if (s_.language == schema::LanguageType_VB6) {
        props->Add("ProjDescription", com::Variant(""));
        props->Add("VersionMajor", com::Variant(int16_t{1}));
        props->Add("VersionMinor", com::Variant(int16_t{0}));
        props->Add("VersionRevision", com::Variant(int16_t{0}));
    }

    if (!FileHelpers::FileExists(s_.schemaFileName))
        throw com::ComError(kRunError, "BVDB", "The schema file [" + s_.schemaFileName + "] does not exist");
    if (!FileHelpers::DirectoryExists(s_.outputDir)) FileHelpers::CreateDirectories(s_.outputDir);

    const std::string schemaPath = FileHelpers::GetFullPathName(s_.schemaFileName, programFolder);
    workspace_->SetWorkspaceName(s_.libraryName);
    workspace_->SetFilename(schemaPath + ".gws");  // never read or written
    workspace_->SetUseOptionExplicit(true);
    workspace_->SetScriptStartTag("<%");
    workspace_->SetScriptEndTag("%>");
    workspace_->SetScriptLanguage(0);
    workspace_->SetOutputPath(s_.outputDir);
    workspace_->GetTemplateManager()->SetExecutionStartFile(templateFolder + "Main.gen");

    props->Add("TheSchema", com::Variant(FileHelpers::GetFileName(s_.schemaFileName)));
    props->Add("SchemaFilename", com::Variant(schemaPath));
    props->Add("GenerateDocs", TrueFalse(s_.makeDocs));
    props->Add("GenerateSample", TrueFalse(s_.makeSample));
    props->Add("DetailedTrace", TrueFalse(s_.detailedLogging));
    props->Add("OutputProjectFiles", TrueFalse(s_.outputProjectFiles));
    props->Add("OutputDateInHeaderBlock", TrueFalse(s_.outputDateInHeaderBlocks));
    props->Add("SampleFiles", com::Variant(s_.sampleFiles));

    workspace_->SetEncrypted(true);

    parser->Init("");
    const com::Ptr<com::VbCollection> allElements;  // none: every top-level element
    using Read = com::Ptr<schema::ISchema> (parser::Parser::*)(
        const std::string&, const std::string&, const std::string&, schema::LanguageType, const std::string&, bool,
        const com::Ptr<com::VbCollection>&, schema::ColMappingType);
    Read read = &parser::Parser::ParseXSD;
    switch (s_.schemaType) {
        case kSchemaXdr:
            props->Add("SchemaType", com::Variant("XDR"));
            props->Add("XDR_AllowAdditionalAttributes", com::Variant(s_.xdrAllowAdditionalAttributes));
            props->Add("XDR_IgnoreSimpleElements", com::Variant(s_.xdrIgnoreSimpleElements));
            read = &parser::Parser::ParseXDR;
            break;
        case kSchemaDtd:
            props->Add("SchemaType", com::Variant("DTD"));
            read = &parser::Parser::ParseDTD;
            break;
        default:
            props->Add("SchemaType", com::Variant("XSD"));
            break;
    }
    const com::Ptr<schema::ISchema> model =
        schemaSource_ ? schemaSource_()
                      : ((*parser).*read)(s_.schemaFileName, s_.libraryName, s_.baseNamespace, s_.language,
                                          s_.mappingSchemaFile, false, allElements, s_.collectionMapping);
    props->Add("SchemaObject", com::Variant(model));

    workspace_->SetTemplatePath(templateFolder);
    workspace_->ExecuteScript();
}

void GenerationRun::OnBuildError(const com::Ptr<script::ScriptError>& oScriptError) {
    if (!oScriptError) return;
    std::string text = oScriptError->ErrorText();
    // Where it happened, so that a template writer can go straight to the line.
    // An error without a position (a cancel, an engine that could not tell) names the
    // template alone.
    if (!oScriptError->filename().empty()) {
        text += std::string(kCrLf) + "File " + oScriptError->filename();
        if (oScriptError->LineNo() > 0)
            text += ", line " + std::to_string(oScriptError->LineNo()) + ", column " +
                    std::to_string(oScriptError->ColumnNo());
    }
    // The run's final report shows this text once, on standard error.
    errorCode_ = kRunError;
    errorDesc_ = text;
}

void GenerationRun::OnCheckForCancel(bool& bCancelled) { bCancelled = CancelRequested(); }

void GenerationRun::OnDebugOutput(const std::string& strOutput) {
    if (Console().verbose) ConsoleWrite(strOutput + kCrLf);
}

void GenerationRun::OnProcessFile(const std::string& /*sScriptName*/, const std::string& sOutputName) {
    if (Console().verbose) ConsoleWrite(sOutputName + kCrLf);
}

}  // namespace bv::bsw
