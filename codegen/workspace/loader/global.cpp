/*
 * Parses workspace text or a file into a DOM document and binds a CodeGenWorkspace to its root
 * element; a failed load is thrown as ParseFailure.
 */
#include "codegen/workspace/loader/global.h"

#include "platform/com/com_error.h"

namespace bv::wsfile {

namespace {

Ptr<CodeGenWorkspace> BindRoot(const Ptr<xml::Document>& doc) {
    auto ws = com::MakePtr<CodeGenWorkspace>();
    ws->Bind(doc->documentElement(), doc);
    return ws;
}

}  // namespace

Ptr<CodeGenWorkspace> OpenCodeGenWorkspace(std::string_view xmlData, bool bDoValidation) {
    Ptr<xml::Document> doc = xml::Document::Create();
    doc->setValidateOnParse(!xmlData.empty() && bDoValidation);
    // Empty text with bDoValidation true skips this substitution and reaches loadXML as it is,
    // which ends in a ParseFailure.
    if (xmlData.empty() && !bDoValidation) xmlData = kEmptyWorkspaceXml;
    if (!doc->loadXML(xmlData)) throw ParseFailure(doc->parseError());
    Ptr<CodeGenWorkspace> ws = BindRoot(doc);
    // Runs after BindRoot, so the attributes that Bind added are part of what is validated.
    if (bDoValidation) ws->Validate();
    PostProcessCodeGenWorkspace(*ws);
    return ws;
}

Ptr<CodeGenWorkspace> OpenCodeGenWorkspaceFile(const std::string& Filename) {
    if (Filename.empty()) throw com::ComError(1, "OpenCodeGenWorkspaceFile", "No filename specified");
    Ptr<xml::Document> doc = xml::Document::Create();
    if (!doc->load(Filename)) throw ParseFailure(doc->parseError());
    Ptr<CodeGenWorkspace> ws = BindRoot(doc);
    PostProcessCodeGenWorkspace(*ws);
    return ws;
}

void PostProcessCodeGenWorkspace(CodeGenWorkspace&) {}

}  // namespace bv::wsfile
