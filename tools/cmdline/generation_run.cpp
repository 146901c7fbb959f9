/*
 * Carries one generation from its settings to the finished build. Load creates the workspace,
 * attaches this object to its events and calls Run, which reads the schema into a model, copies
 * the settings into a request and executes the script. Failures come back either as exceptions
 * caught in Load or through OnBuildError, and both fill the same code and text, where the later
 * one overwrites the earlier. Cancelling works by polling: the workspace asks OnCheckForCancel,
 * which reads the interrupt flag. Unload closes the workspace and then detaches the events.
 */
#include "tools/cmdline/generation_run.h"

#include <utility>

#include "codegen/workspace/generation_setup.h"
#include "common/file_helpers.h"
#include "common/file_path.h"
#include "parser/xsd/parser.h"
#include "platform/com/com_error.h"
#include "tools/cmdline/console.h"

namespace bv::bsw {

namespace {

constexpr const char* kCrLf = "\r\n";

// Gives the flag as the text "true" or "false" in the Variant, not as a boolean.
com::Variant TrueFalse(bool b) { return com::Variant(b ? "true" : "false"); }

}  // namespace

GenerationRun::GenerationRun(RunSettings settings) : s_(std::move(settings)) {}

GenerationRun::~GenerationRun() { Unload(); }

void GenerationRun::Load() {
    try {
        InstallCtrlHandler();
        templateTree_ = com::MakePtr<ui::HeadlessTreeView>();
        outputTree_ = com::MakePtr<ui::HeadlessTreeView>();
        workspace_ = com::MakePtr<workspace::WorkSpace>();
        // Attached before Init, so events raised from setup onwards reach the handlers.
        workspace_->Events.Attach(this);
        workspace_->Init(templateTree_, outputTree_);
        Run();
    } catch (const com::ComError& e) {
        // The number is kept as thrown: 4 for a missing schema file, 76 when a file stands where
        // the output folder should go.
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
    // Null when Load was never called or failed before creating the workspace.
    if (!workspace_) return;
    auto ws = std::move(workspace_);
    try {
        ws->CloseWorkspace(true);
    } catch (const com::ComError&) {
        // Nothing is saved; a failure to close changes nothing the run reported.
    }
    // Also reached when closing threw a ComError, so the workspace does not keep this object as a
    // listener.
    ws->Events.Detach(this);
}

void GenerationRun::Run() {
    auto parser = com::MakePtr<parser::Parser>();
    workspace_->GetOutputFileManager()->Clear();
    ConsoleWrite("BSW " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
                 std::to_string(kVersionRevision) + " Building Project..." + kCrLf);
    // Drops an earlier request; a Ctrl+C pressed while the schema is read stays set until the
    // build asks for it.
    ResetCancel();

    const std::string programFolder = FileHelpers::GetAppPath();
    // Tested before the output folder is created, so a missing schema leaves no new folder behind.
    // The test applies even when a schema source supplies the model.
    if (!FileHelpers::FileExists(s_.schemaFileName))
        throw com::ComError(kRunError, "BVDB", "The schema file [" + s_.schemaFileName + "] does not exist");
    if (!FileHelpers::DirectoryExists(s_.outputDir)) FileHelpers::CreateDirectories(s_.outputDir);

    parser->Init("");
    const com::Ptr<com::VbCollection> allElements;  // none: every top-level element
    using Read = com::Ptr<schema::ISchema> (parser::Parser::*)(
        const std::string&, const std::string&, const std::string&, schema::LanguageType, const std::string&, bool,
        const com::Ptr<com::VbCollection>&, schema::ColMappingType);
    // The three readers share one signature, so the switch only picks which one the single call
    // below uses.
    Read read = &parser::Parser::ParseXSD;
    switch (s_.schemaType) {
        case schema::SchemaKind_Xdr: read = &parser::Parser::ParseXDR; break;
        case schema::SchemaKind_Dtd: read = &parser::Parser::ParseDTD; break;
        case schema::SchemaKind_Xsd: break;
    }
    const com::Ptr<schema::ISchema> model =
        schemaSource_ ? schemaSource_()
                      : ((*parser).*read)(s_.schemaFileName, s_.libraryName, s_.baseNamespace, s_.language,
                                          s_.mappingSchemaFile, false, allElements, s_.collectionMapping);

    workspace::GenerationRequest r;
    r.language = s_.language;
    r.workspaceName = s_.libraryName;
    r.programFolder = programFolder;
    r.schemaFile = s_.schemaFileName;
    r.schemaKind = s_.schemaType;
    r.xdrAllowAdditionalAttributes = s_.xdrAllowAdditionalAttributes;
    r.xdrIgnoreSimpleElements = s_.xdrIgnoreSimpleElements;
    r.outputPath = s_.outputDir;
    r.baseNamespace = s_.baseNamespace;
    r.vbMajor = 1;  // the command line sets no version: 1.0.0, without a description
    r.generateDocs = s_.makeDocs;
    r.generateSample = s_.makeSample;
    r.outputProjectFiles = s_.outputProjectFiles;
    r.outputDateInHeaderBlock = s_.outputDateInHeaderBlocks;
    r.detailedTrace = TrueFalse(s_.detailedLogging);
    r.sampleFiles = s_.sampleFiles;
    r.schemaObject = com::Variant(model);
    workspace::WorkSpaceTarget target(*workspace_);
    // Must come before ExecuteScript, which runs on what the request has set up.
    workspace::SetUpGeneration(target, r);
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
