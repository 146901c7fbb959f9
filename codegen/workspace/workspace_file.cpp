// WorkSpace: opening, saving and closing a workspace file (".gws").
#include <string>
#include <vector>

#include "codegen/workspace/loader/element.h"
#include "codegen/workspace/loader/global.h"
#include "codegen/workspace/workspace.h"
#include "common/file_helpers.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"

namespace bv::workspace {

namespace {

constexpr const char* kCrLf = "\r\n";
// Pairs of a description and a pattern, divided by "|"; the first pair is the one shown at the
// start.
constexpr const char* kWorkspaceFilter = "Generator Workspace (*.gws)|*.gws|All Files (*.*)|*.*";

// Shows the library's file dialog; false on a cancel or any failure.
bool AskFileName(bool save, std::string& name) {
    try {
        Ptr<ui::FileDialog> dlg = MenuForm::Instance().dlgCommonDialog();
        dlg->SetFileName(save ? "Project" : "");
        dlg->SetDialogTitle(save ? "Save" : "Open");
        // Makes a cancel raise an error, which the handler below turns into false. Without it a
        // cancel would look like a choice and name would be overwritten.
        dlg->SetCancelError(true);
        dlg->SetFilter(kWorkspaceFilter);
        if (save) dlg->ShowSave();
        else dlg->ShowOpen();
        name = dlg->FileName();
        return true;
    } catch (const com::ComError&) {
        return false;
    }
}

// A folder read from the file, resolved against the workspace folder; names are appended
// to it, so it always ends with "/".
std::string ResolveFolder(const std::string& stored, const std::string& base) {
    // With the base "/home/me/gen", a stored "out" becomes "/home/me/gen/out/".
    std::string full = FileHelpers::GetFullPathName(stored, base);
    if (full.empty() || full.back() != '/') full += '/';
    return full;
}

template <class T>
std::vector<Ptr<T>> Snapshot(const Ptr<com::Enumerator>& e) {
    // The whole enumeration is read before the caller works on the result. An element that is not
    // a T is left out.
    std::vector<Ptr<T>> out;
    com::Variant v;
    while (e->Next(v))
        if (auto p = com::ptr_cast<T>(v.objVal())) out.push_back(p);
    return out;
}

}  // namespace

// Reads the file, checks its version and fills the managers and settings from it. Returns false
// only when the user picks no file; other failures raise. Init has to have run, because the
// managers are needed. The steps are not undone on an error: the file name and the current folder
// may already be the new ones.
bool WorkSpace::OpenWorkspace(const std::string& fn) {
    filename_ = fn;
    if (filename_.empty()) {
        std::string chosen;
        if (!AskFileName(false, chosen)) return false;
        filename_ = chosen;
    }
    // A relative name is taken against the current folder once, before the folder of the
    // file becomes the current one.
    filename_ = FileHelpers::GetFullPathName(filename_);

    const std::string text = FileHelpers::ReadTextFile(filename_);
    // A file of nothing but blanks and line ends gets its own message here, before the XML parser
    // sees it.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        throw com::ComError(1, "Load", "The workspace file " + filename_ + " is empty");
    std::string folder;
    // Relative paths set later are resolved against the current folder: after opening
    // "/home/me/gen/Project.gws", an output path "out/" means "/home/me/gen/out/" for as long as
    // that folder stays current.
    if (FileHelpers::SplitFilePath(filename_, folder) && !folder.empty()) FileHelpers::SetCurrentDir(folder);
    Ptr<wsfile::CodeGenWorkspace> doc;
    try {
        doc = wsfile::OpenCodeGenWorkspace(text, false);
    } catch (const com::ComError& e) {
        throw com::ComError(e.number(), e.source(),
                            "The workspace file " + filename_ + " is not well-formed XML" + kCrLf + e.description());
    }
    // A value that does not convert names the file, the attribute and what it holds.
    auto attribute = [&](const char* name, auto read) {
        try {
            return read();
        } catch (const com::ComError& e) {
            // The number and source of the conversion error are kept, so a caller that tests them
            // sees no difference; only the description grows.
            const std::string value = doc->AttributeText(name);
            throw com::ComError(e.number(), e.source(),
                                "The workspace file " + filename_ + ": the attribute " + name + " of " +
                                    "CodeGenWorkspace " +
                                    (value.empty() ? std::string("is missing or empty")
                                                   : "holds \"" + wsfile::LineExcerpt(value, 1) + "\"") +
                                    kCrLf + e.description());
        }
    };

    // Checked before the managers load anything: version 3 raises here, while 2 and below go on.
    const int32_t version = attribute("WorkspaceVersion", [&] { return doc->WorkspaceVersion(); });
    if (version > kWorkspaceVersion)
        throw com::ComError(1, "Load",
                            std::string("This version of Scriptsmith can only load up to version 2 files") + kCrLf +
                                "The file you are attempting to load is version " + std::to_string(version) +
                                kCrLf + "Please upgrade your copy of Scriptsmith");

    if (!templates_ || !dataSources_) com::ThrowVbError(com::vb::ObjectVariableNotSet, "Workspace");
    templates_->Load(doc->TemplateFiles());
    dataSources_->Load(doc->DataSourceFiles());

    // The fields are set directly, since the setters of the tags and the language would raise
    // OnChanged for each value.
    useOptionExplicit_ = attribute("UseOptionExplicit", [&] { return doc->UseOptionExplicit(); });
    workspaceName_ = doc->WorkspaceName();
    endTag_ = doc->ScriptEndTag();
    startTag_ = doc->ScriptStartTag();
    language_ = attribute("ScriptLanguage", [&] { return doc->ScriptLanguage(); });

    // Needs the full file name made above; all relative paths in the file are resolved against
    // this folder.
    const std::string base = WorkspacePath();
    outputPath_ = attribute("OutputDir", [&] { return ResolveFolder(doc->OutputDirPath(), base); });
    templatePath_ = attribute("TemplateDir", [&] { return ResolveFolder(doc->TemplateDirPath(), base); });

    for (const auto& p : *doc->PersistantProperties()) PersistantProperties()->Add(p->PropertyName(), p->PropertyValue());
    for (const auto& p : *doc->StaticProperties())
        StaticProperties()->Add(p->PropertyName(), com::Variant(p->PropertyValue()));

    // An empty name is handed on as empty and not resolved, so that it still means no start file.
    const std::string start = doc->ExecutionStartFilePath();
    templates_->SetExecutionStartFile(
        start.empty() ? std::string()
                      : attribute("ExecutionStartFile", [&] { return FileHelpers::GetFullPathName(start, base); }));

    for (const auto& d : *doc->Addins()) {
        // The manager is created from its ProgID first and then reads its own settings from the
        // same element.
        Ptr<AddinManager> a = AddAddinManager(d->AddinProgID());
        a->Load(d);
    }

    // Comes last, so that a dirty mark set during the loading does not remain. OnChanged is raised
    // here in any case.
    SetDirtyFlag(false);
    return true;
}

// Builds the document in memory and writes it in one step at the end. Returns false only when the
// user cancels the choice of a name; other failures raise, and the dirty flag is then not cleared.
bool WorkSpace::SaveWorkspace() {
    if (filename_.empty()) {
        std::string chosen;
        if (!AskFileName(true, chosen)) return false;
        filename_ = chosen;
    }
    // Raises before a document is built when Init has not made the managers.
    if (!templates_ || !dataSources_) com::ThrowVbError(com::vb::ObjectVariableNotSet, "Workspace");
    // Relative names are taken against the current folder, so that what is stored relative
    // to the workspace folder reads back as the same folders.
    filename_ = FileHelpers::GetFullPathName(filename_);

    Ptr<wsfile::CodeGenWorkspace> doc = wsfile::OpenCodeGenWorkspace({}, false);
    templates_->Save(doc->TemplateFiles());
    for (const auto& p : Snapshot<script::PropertyString>(PersistantProperties()->NewEnum())) {
        auto e = doc->PersistantProperties()->Add();
        e->SetPropertyName(p->PropertyName());
        e->SetPropertyValue(p->PropertyValue());
    }
    for (const auto& p : Snapshot<script::PropertyEntry>(StaticProperties()->NewEnum())) {
        auto e = doc->StaticProperties()->Add();
        e->SetPropertyName(p->PropertyName());
        // The file holds text only: a number 5 is written as "5".
        e->SetPropertyValue(com::CStr(p->PropertyValue()));
    }
    // Needs the full file name from above. Folders are stored relative to the workspace folder, so
    // that the file can be moved together with them.
    const std::string base = WorkspacePath();
    doc->SetOutputDir(FileHelpers::GetRelativePath(FileHelpers::GetFullPathName(outputPath_), base));
    doc->SetTemplateDir(FileHelpers::GetRelativePath(FileHelpers::GetFullPathName(templatePath_), base));
    const std::string start = templates_->ExecutionStartFile();
    doc->SetExecutionStartFile(
        start.empty() ? std::string() : FileHelpers::GetFileRelativePath(FileHelpers::GetFullPathName(start), base));
    dataSources_->Save(doc->DataSourceFiles());
    const Ptr<AddinManagerCol>& addins = AddinManagers();
    for (int32_t i = 0; i < addins->Count(); ++i) {
        Ptr<AddinManager> a = addins->At(static_cast<std::size_t>(i));
        auto d = doc->Addins()->Add();
        d->SetAddinProgID(a->ProgID());
        a->Save(d);
    }
    doc->SetUseOptionExplicit(useOptionExplicit_);
    doc->SetWorkspaceName(workspaceName_);
    doc->SetScriptEndTag(endTag_);
    doc->SetScriptStartTag(startTag_);
    doc->SetScriptLanguage(language_);
    // The version this library writes, whatever version the file had when it was opened.
    doc->SetWorkspaceVersion(kWorkspaceVersion);

    // Written through a temporary file: a failed save leaves the previous file whole.
    FileHelpers::WriteTextFile(filename_, doc->FullXml() + kCrLf);
    // Reached only after the write succeeded.
    SetDirtyFlag(false);
    return true;
}

// Asks the host about unsaved changes, then takes down add-ins, managers and trees, in that order.
// A new workspace starts dirty, so closing it asks as well. With bDontSave the question is skipped
// and changes are dropped.
bool WorkSpace::CloseWorkspace(bool bDontSave) {
    if (!bDontSave && dirty_) {
        bool save = false, cancel = false;
        Events.Raise([&](WorkSpaceEvents& s) { s.OnRequestSave(save, cancel); });
        // bCancel counts only when bSave is false. With no sink both stay false, and the workspace
        // closes without saving. When the save itself is cancelled, the result is false and the
        // workspace stays open.
        if (save) {
            if (!SaveWorkspace()) return false;
        } else if (cancel) {
            throw com::ComError(kUserCancelledClose, "Workspace.CloseWorkspace", "User Canceled close");
        }
    }
    // A snapshot: removing changes the collection.
    std::vector<std::string> ids;
    const Ptr<AddinManagerCol>& addins = AddinManagers();
    for (int32_t i = 0; i < addins->Count(); ++i) ids.push_back(addins->At(static_cast<std::size_t>(i))->ProgID());
    for (const auto& id : ids) RemoveAddinManager(id);

    // Each manager may be null, as Init need not have run. They close before the views are
    // emptied, while their nodes are still there.
    if (templates_) templates_->CloseManager();
    if (dataSources_) dataSources_->CloseManager();
    if (outputs_) outputs_->CloseManager();
    // This also removes the "Workspace" base nodes, which Init adds.
    if (tvTemplate_) tvTemplate_->Clear();
    if (tvOutput_) tvOutput_->Clear();
    SetDirtyFlag(false);
    return true;
}

}  // namespace bv::workspace
