/*
 * Binds the model's objects to DOM elements. Each Bind attaches the element, adds the attributes
 * it lacks and, where the type has collections, builds them from the child elements. Values stay
 * in the document, so the objects are views that can be made again over the same element. Add-in
 * properties nest to any depth, so their tree is built and released with work lists instead of
 * recursion.
 */
#include "codegen/workspace/loader/workspace_model.h"

#include <vector>

#include "common/file_path.h"

namespace bv::wsfile {

// BindElement has to come first, since EnsureAttribute works on the element it attaches.
void FileEntry::Bind(xml::Node e, Ptr<xml::Document> d) {
    BindElement(std::move(e), std::move(d));
    EnsureAttribute("FileName");
}

std::string FileEntry::FilePath() const { return ToLinuxPath(Filename()); }

void NamedValue::Bind(xml::Node e, Ptr<xml::Document> d) {
    BindElement(std::move(e), std::move(d));
    // On a new element this order becomes the attribute order in the written text.
    EnsureAttribute("PropertyValue");
    EnsureAttribute("PropertyName");
}

void AddinProperty::BindShallow(xml::Node e, Ptr<xml::Document> d) {
    NamedValue::Bind(e, d);
    children_ = com::MakePtr<AddinPropertyCol>();
    // Set here without collecting anything: AddinPropertyCol::Bind reads parent_ when it takes
    // this collection from its work list.
    children_->parent_ = std::move(e);
    children_->doc_ = std::move(d);
}

void AddinProperty::Bind(xml::Node e, Ptr<xml::Document> d) {
    BindShallow(e, d);
    children_->members_.clear();
    children_->Bind(std::move(e), std::move(d));
}

void AddinPropertyCol::Bind(xml::Node parent, Ptr<xml::Document> doc) {
    parent_ = std::move(parent);
    doc_ = std::move(doc);
    // The raw pointers stay valid because each collection is owned by a property already stored in
    // members_. Collections are visited last in, first out, but each is filled in one pass over
    // its siblings, so its members are in document order.
    std::vector<AddinPropertyCol*> work{this};
    while (!work.empty()) {
        AddinPropertyCol* col = work.back();
        work.pop_back();
        for (xml::Node c = col->parent_.firstChild(); c; c = c.nextSibling()) {
            // Skips texts and comments, and elements of another name; baseName leaves out a
            // namespace prefix.
            if (c.nodeType() != xml::NODE_ELEMENT || c.baseName() != AddinProperty::kElementName) continue;
            auto m = com::MakePtr<AddinProperty>();
            // BindShallow, not Bind, which would descend into the children and recurse once per
            // level.
            m->BindShallow(c, doc_);
            col->members_.push_back(m);
            work.push_back(m->children_.get());
        }
    }
}

AddinPropertyCol::~AddinPropertyCol() {
    // Members held by nobody else are taken apart here, level by level, instead of by a
    // chain of destructors as deep as the tree.
    std::vector<Ptr<AddinProperty>> work = std::move(members_);
    while (!work.empty()) {
        Ptr<AddinProperty> p = std::move(work.back());
        work.pop_back();
        // A count of 1 means that only this list holds the property, and only the property its
        // collection. Its members are then moved to the list, so the destructors that follow find
        // an empty collection. If someone else holds either, the subtree is left whole for that
        // owner.
        if (p->RefCount() == 1 && p->children_ && p->children_->RefCount() == 1) {
            for (auto& c : p->children_->members_) work.push_back(std::move(c));
            p->children_->members_.clear();
        }
    }
}

void AddinSaveData::Bind(xml::Node e, Ptr<xml::Document> d) {
    BindElement(e, d);
    EnsureAttribute("AddinProgID");
    properties_ = com::MakePtr<AddinPropertyCol>();
    properties_->Bind(std::move(e), std::move(d));
}

bool AddinSaveDataCol::Exists(const std::string& sAddinName) const {
    // Reads each AddinProgID from its element, so a renamed add-in is found under its new name at
    // once.
    for (const auto& m : members_)
        if (m->AddinProgID() == sAddinName) return true;
    return false;
}

void CodeGenWorkspace::Bind(xml::Node e, Ptr<xml::Document> d) {
    // e and d are passed as copies until the last collection, which may take them over.
    BindElement(e, d);
    EnsureAttribute("WorkspaceName");
    EnsureAttribute("UseOptionExplicit");
    EnsureAttribute("ExecutionStartFile");
    EnsureAttribute("TemplateDir");
    EnsureAttribute("OutputDir");
    EnsureAttribute("ScriptStartTag", "<%");
    EnsureAttribute("ScriptEndTag", "%>");
    EnsureAttribute("ScriptLanguage", "0");
    EnsureAttribute("WorkspaceVersion", "2");
    dataSourceFiles_ = com::MakePtr<DataSourceFileCol>();
    dataSourceFiles_->Bind(e, d);
    templateFiles_ = com::MakePtr<TemplateFileCol>();
    templateFiles_->Bind(e, d);
    outputFiles_ = com::MakePtr<OutputFileCol>();
    outputFiles_->Bind(e, d);
    staticProperties_ = com::MakePtr<StaticPropertyCol>();
    staticProperties_->Bind(e, d);
    persistantProperties_ = com::MakePtr<PersistantPropertyCol>();
    persistantProperties_->Bind(e, d);
    addins_ = com::MakePtr<AddinSaveDataCol>();
    addins_->Bind(std::move(e), std::move(d));
}

std::string CodeGenWorkspace::ExecutionStartFilePath() const { return ToLinuxPath(ExecutionStartFile()); }
std::string CodeGenWorkspace::TemplateDirPath() const { return ToLinuxPath(TemplateDir()); }
std::string CodeGenWorkspace::OutputDirPath() const { return ToLinuxPath(OutputDir()); }

}  // namespace bv::wsfile
