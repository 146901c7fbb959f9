// The entry points of the workspace file model: open a workspace from its text or from a
// file and get its root object; everything else is reached from there.
#pragma once

#include <string>
#include <string_view>

#include "codegen/workspace/loader/workspace_model.h"

namespace bv::wsfile {

// The text of an empty workspace.
inline constexpr std::string_view kEmptyWorkspaceXml = "<?xml version=\"1.0\"?><CodeGenWorkspace/>";

// Parses `xmlData` (the empty workspace when it is empty and bDoValidation is false),
// validating while parsing only when the text is not empty and bDoValidation is true, and
// binds the root element (a root of another name is bound all the same). Failures raise
// ParseFailure; with bDoValidation the bound document is validated as well.
Ptr<CodeGenWorkspace> OpenCodeGenWorkspace(std::string_view xmlData = {}, bool bDoValidation = false);

// Loads the file (validated while parsing when it declares a DTD, as the DOM does by
// default) and binds it. An empty name raises 1, "OpenCodeGenWorkspaceFile",
// "No filename specified".
Ptr<CodeGenWorkspace> OpenCodeGenWorkspaceFile(const std::string& Filename = {});

// Called by both opens last, with the new workspace; does nothing.
void PostProcessCodeGenWorkspace(CodeGenWorkspace& oCodeGenWorkspace);

}  // namespace bv::wsfile

namespace bv::wsfile {

// The three operations for late-bound callers; creatable as "BVCGLoaderLib5.Global".
class Global : public com::DispatchImpl<Global> {
public:
    static const com::DispatchTable<Global>& Table();
    Ptr<CodeGenWorkspace> Open(const std::string& xmlData, bool bDoValidation) {
        return OpenCodeGenWorkspace(xmlData, bDoValidation);
    }
    Ptr<CodeGenWorkspace> OpenFile(const std::string& Filename) { return OpenCodeGenWorkspaceFile(Filename); }
    void PostProcess(const Ptr<CodeGenWorkspace>& ws);
};

// Registers "BVCGLoaderLib5.Global". Runs when the library is loaded; callable again.
void RegisterLoaderLibClasses();

}  // namespace bv::wsfile
