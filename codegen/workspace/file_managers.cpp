/*
 * Keeps the workspace's lists of templates, data sources and output files, each mirrored as file
 * nodes under a root node in a tree control. FileManagerBase holds the shared part: a list keyed
 * by upper-cased name, the root node, and the event connections to the tree and a context menu.
 * Init must come before entries are added, since adding needs both the root and the workspace.
 * Mouse and menu events come back to the managers, which open files, change their lists or show
 * the workspace properties. Load and Save translate between full paths and paths relative to the
 * workspace folder. CloseManager empties a manager and disconnects it.
 */
#include "codegen/workspace/file_managers.h"

#include <utility>

#include "codegen/workspace/workspace.h"
#include "common/file_helpers.h"
#include "platform/com/com_error.h"
#include "platform/text/case_fold.h"
#include "platform/ui/ui_host.h"

namespace bv::workspace {

namespace {

// A listed name as the workspace file keeps it: relative to the workspace folder, a
// relative name first taken against the current folder (as it was added).
std::string StoredName(const std::string& name, const std::string& folder) {
    return FileHelpers::GetRelativePath(FileHelpers::GetFullPathName(name), folder);
}

}  // namespace

namespace {

constexpr int16_t kRightButton = 2;

// Items keep the order given. Their captions also serve as identifiers: PopUp and the OnClick
// handlers compare against the same text, so a caption changed here must be changed there too.
Ptr<ui::Menu> MakeMenu(const char* caption, std::initializer_list<const char*> items) {
    auto m = com::MakePtr<ui::Menu>(caption);
    for (const char* i : items) m->AddItem(i);
    return m;
}

// Runs a handler; a failure becomes the library's message box.
template <class F>
void Reported(F&& f) {
    // Only com::ComError is turned into a message; an exception of another type passes through to
    // the caller.
    try {
        f();
    } catch (const com::ComError& e) {
        ui::CurrentUiHost().MsgBox("Error " + e.description(), ui::vbOKOnly);
    }
}

// Asks by trying the lookup, so a com::ComError of whatever kind counts as "not there".
bool HasKey(const com::VbCollection& col, const std::string& key) {
    try {
        (void)col.Item(com::Variant(key));
        return true;
    } catch (const com::ComError&) {
        return false;
    }
}

// A tag that is not a string reads as empty text. The managers set tags on file nodes only, not on
// their root.
std::string TagText(const com::Variant& tag) {
    return tag.IsString() ? tag.strVal() : std::string();
}

}  // namespace

// One form for the whole process, made on first use. Managers of the same kind therefore share one
// menu object, including the enabled state that PopUp sets on its items.
MenuForm& MenuForm::Instance() {
    static MenuForm form;
    return form;
}

MenuForm::MenuForm()
    : mnuTemplateCtx(MakeMenu("mnuTemplateCtx", {"Open", "Insert", "Set As Start", "Remove", "Properties"})),
      mnuDataSourceCtx(MakeMenu("mnuDataSourceCtx", {"Open", "Insert", "Remove", "Properties"})),
      mnuOutputCtx(MakeMenu("mnuOutputCtx", {"Open", "Properties"})) {}

Ptr<ui::FileDialog> MenuForm::dlgCommonDialog() { return ui::CurrentUiHost().CreateFileDialog(); }

// ---- FileManagerBase ----

FileManagerBase::FileManagerBase(std::string rootText, Ptr<ui::Menu> menu)
    : rootText_(std::move(rootText)), menu_(std::move(menu)) {}

// The menu belongs to the shared MenuForm and outlives this manager, so its items must not keep
// pointing here.
FileManagerBase::~FileManagerBase() { ReleaseAll(); }

void FileManagerBase::InitBase(const Ptr<TreeCtrl>& oTree, WorkSpace* oWorkspace) {
    // Lets Init be called again: earlier connections are dropped first, so the manager is not
    // attached twice to the same menu items.
    ReleaseAll();
    tree_ = oTree;
    ws_ = oWorkspace;
    root_ = tree_->ChildNodes()->Add(rootText_, ICON_FOLDER_CLOSED);
    root_->Events.Attach(this);
    for (const auto& item : menu_->Items()) item->Events.Attach(this);
    menuAttached_ = true;
}

// May be called repeatedly: the null root and the cleared flag make a second call do nothing. The
// list keeps its entries. Afterwards Ws, AddEntry, RemoveEntry and SelectedTag raise an error
// until the next Init.
void FileManagerBase::ReleaseAll() {
    if (root_) root_->Events.Detach(this);
    if (menuAttached_)
        for (const auto& item : menu_->Items()) item->Events.Detach(this);
    menuAttached_ = false;
    root_ = nullptr;
    tree_ = nullptr;
    ws_ = nullptr;
}

// Gives a VB-style error instead of a null dereference when the manager is not initialised or
// already closed.
WorkSpace& FileManagerBase::Ws() const {
    if (!ws_) com::ThrowVbError(com::vb::ObjectVariableNotSet);
    return *ws_;
}

// Answers the name as it was added, not the upper-cased form used as its key.
std::string FileManagerBase::Item(const com::Variant& vntIndexKey) const {
    const com::Variant v = list_->Item(vntIndexKey);
    return v.strVal();
}

void FileManagerBase::AddEntry(const std::string& value, const std::string& key, const std::string& nodeKey,
                               const std::string& nodeText, const std::string& tag) {
    // Checked before the list is touched, so that no entry is made without a node.
    if (!root_) com::ThrowVbError(com::vb::ObjectVariableNotSet);
    // A key already present adds neither an entry nor a node, which keeps the two in step. The
    // root is still expanded and the workspace still marked changed. Load comes this way too, so
    // loading also calls SetDirty for each element.
    if (!HasKey(*list_, key)) {
        list_->Add(com::Variant(value), com::Variant(key));
        Ptr<TreeNode> node = root_->ChildNodes()->Add(nodeText, ICON_FILE, nodeKey);
        node->SetTag(tag);
    }
    root_->SetExpanded(true);
    Ws().SetDirty();
}

// The list entry is removed only if its key is present, while the node removal is requested in
// either case.
void FileManagerBase::RemoveEntry(const std::string& key, const std::string& nodeKey) {
    if (!root_) com::ThrowVbError(com::vb::ObjectVariableNotSet);
    if (HasKey(*list_, key)) list_->Remove(com::Variant(key));
    root_->ChildNodes()->Remove(com::Variant(nodeKey));
}

// Empties the list from the front and leaves the nodes alone; the callers take care of those.
void FileManagerBase::ClearList() {
    while (list_->Count() > 0) list_->Remove(com::Variant(1));
}

// Takes the root out of the tree, and the file nodes with it. Has to run before ReleaseAll, which
// clears both pointers used here.
void FileManagerBase::DropRoot() {
    if (root_ && tree_) tree_->ChildNodes()->Remove(root_);
}

// The menu always shows all its items; those not named are greyed out. PopUp({"Open"}) on the
// output menu leaves "Open" enabled and "Properties" disabled.
void FileManagerBase::PopUp(std::initializer_list<const char*> enabled) {
    for (const auto& item : menu_->Items()) {
        bool on = false;
        for (const char* e : enabled) on = on || item->Caption() == e;
        item->SetEnabled(on);
    }
    // Shown last, once each item has the state that fits the node clicked.
    ui::CurrentUiHost().PopupMenu(*menu_, ui::kPopupRightButton);
}

void FileManagerBase::InsertFromDialog(const char* title, const char* filter) {
    Ptr<ui::FileDialog> dlg = MenuForm::Instance().dlgCommonDialog();
    dlg->SetDialogTitle(title);
    dlg->SetFilter(filter);
    // Makes Cancel raise an error, so Add below is not reached. The OnClick handlers swallow that
    // error, and a cancelled dialog shows no message.
    dlg->SetCancelError(true);
    dlg->SetFileName("");
    dlg->SetFlags(ui::kFileMustExist);
    dlg->ShowOpen();
    Add(dlg->FileName());
}

// Raises an error when nothing is selected, unlike TemplateFileManager::CurrentItem, which answers
// empty text.
std::string FileManagerBase::SelectedTag() const {
    if (!tree_) com::ThrowVbError(com::vb::ObjectVariableNotSet);
    Ptr<TreeNode> sel = tree_->SelectedItem();
    if (!sel) com::ThrowVbError(com::vb::ObjectVariableNotSet);
    return TagText(sel->Tag());
}

// ---- TemplateFileManager ----

TemplateFileManager::TemplateFileManager() : DispatchImpl("Templates", MenuForm::Instance().mnuTemplateCtx) {}

void TemplateFileManager::Init(const Ptr<TreeCtrl>& oTree, WorkSpace* oWorkspace) { InitBase(oTree, oWorkspace); }

// Stored paths are resolved against the workspace folder, so the workspace must know its path
// before this is called.
void TemplateFileManager::Load(const Ptr<wsfile::TemplateFileCol>& xmlPersist) {
    for (const auto& e : *xmlPersist) Add(FileHelpers::GetFullPathName(e->FilePath(), Ws().WorkspacePath()));
}

// Appends one element per entry in list order and does not clear what xmlPersist already holds.
void TemplateFileManager::Save(const Ptr<wsfile::TemplateFileCol>& xmlPersist) const {
    const std::string folder = Ws().WorkspacePath();
    for (int32_t i = 0; i < list_->Count(); ++i)
        xmlPersist->Add()->SetFilename(StoredName(list_->At(i).strVal(), folder));
}

// The start file is cleared directly, not through its setter, so closing does not mark the
// workspace changed. ReleaseAll comes last because DropRoot still needs the tree and the root.
void TemplateFileManager::CloseManager() {
    startFile_.clear();
    ClearList();
    DropRoot();
    ReleaseAll();
}

// For a file node this is the full path kept in its tag; with no tree, no selection or the root
// selected it is empty.
std::string TemplateFileManager::CurrentItem() const {
    if (!tree_) return {};
    Ptr<TreeNode> sel = tree_->SelectedItem();
    return sel ? TagText(sel->Tag()) : std::string();
}

// The key is the upper-cased full path, so different spellings of one file give one entry. With /w
// as current folder, "a.gen" is listed as "a.gen" under the key "/W/A.GEN", and its node is tagged
// "/w/a.gen".
void TemplateFileManager::Add(const std::string& Filename) {
    const std::string full = FileHelpers::GetFullPathName(Filename);
    AddEntry(Filename, text::UCase(full), Filename, FileHelpers::GetFileName(full), full);
}

void TemplateFileManager::Remove(const std::string& Filename) {
    // Builds the list key as Add does, so a relative name again depends on the current folder.
    const std::string full = FileHelpers::GetFullPathName(Filename);
    RemoveEntry(text::UCase(full), Filename);
    Ws().SetDirty();
}

// Bold marks the start file. Names are compared, ignoring case, with the node tags, which hold
// full paths, so a relative name matches no node. The name is stored even when it is not listed;
// then no node is bold.
void TemplateFileManager::SetExecutionStartFile(const std::string& name) {
    if (root_) {
        const std::string upper = text::UCase(name);
        const Ptr<TreeNodeCol>& kids = root_->ChildNodes();
        for (int32_t i = 0; i < kids->Count(); ++i) {
            TreeNode& n = kids->At(static_cast<std::size_t>(i));
            // Set on every node, not just the match, so the previous start file loses its bold.
            n.SetBold(text::UCase(TagText(n.Tag())) == upper);
        }
    }
    startFile_ = name;
    Ws().SetDirty();
}

void TemplateFileManager::OnMouseDown(int16_t Button, int16_t, float, float) {
    Reported([&] {
        if (Button == kRightButton) PopUp({"Insert", "Properties"});
    });
}

// File nodes get the commands that need a file. Those commands later read the tree's selected
// item, not the node passed here.
void TemplateFileManager::OnChildMouseDown(TreeNode&, int16_t Button, int16_t, float, float) {
    Reported([&] {
        if (Button == kRightButton) PopUp({"Open", "Insert", "Set As Start", "Remove"});
    });
}

void TemplateFileManager::OnChildDblClick(TreeNode& tnd) {
    Reported([&] {
        // The root is only a heading and has no file to open.
        if (&tnd != root_.get()) Ws().OpenDoument(TagText(tnd.Tag()));
    });
}

void TemplateFileManager::OnClick(ui::MenuItem& item) {
    const std::string& c = item.Caption();
    // Handled apart from the other commands because its errors, Cancel among them, are dropped and
    // not shown in a message box.
    if (c == "Insert") {
        try {
            InsertFromDialog("Add Template", "Generator Template (*.gen)|*.gen|All Files (*.*)|*.*");
            Ws().SetDirty();
        } catch (const com::ComError&) {
        }
        return;
    }
    Reported([&] {
        if (c == "Open") Ws().OpenDoument(SelectedTag());
        else if (c == "Set As Start") SetExecutionStartFile(SelectedTag());
        else if (c == "Remove") Remove(SelectedTag());
        else if (c == "Properties") Ws().ShowWorkspaceProperties();
    });
}

// ---- DataSourceManager ----

DataSourceManager::DataSourceManager() : DispatchImpl("Data Sources", MenuForm::Instance().mnuDataSourceCtx) {}

void DataSourceManager::Init(const Ptr<TreeCtrl>& oTree, WorkSpace* oWorkspace) { InitBase(oTree, oWorkspace); }

// Add does not resolve paths itself, so they are made full here, against the workspace folder.
void DataSourceManager::Load(const Ptr<wsfile::DataSourceFileCol>& xmlPersist) {
    for (const auto& e : *xmlPersist) Add(FileHelpers::GetFullPathName(e->FilePath(), Ws().WorkspacePath()));
}

void DataSourceManager::Save(const Ptr<wsfile::DataSourceFileCol>& xmlPersist) const {
    const std::string folder = Ws().WorkspacePath();
    for (int32_t i = 0; i < list_->Count(); ++i)
        xmlPersist->Add()->SetFilename(StoredName(list_->At(i).strVal(), folder));
}

// Clears the tree's whole top level, not just this manager's root, so other roots in the same tree
// go as well.
void DataSourceManager::CloseManager() {
    ClearList();
    if (tree_) tree_->ChildNodes()->Clear();
    ReleaseAll();
}

// The key is the name as given, upper-cased but not made a full path: "a.xml" and "A.XML" are one
// entry, while a relative and a full path to one file are two.
void DataSourceManager::Add(const std::string& Filename) {
    AddEntry(Filename, text::UCase(Filename), Filename, FileHelpers::GetFileName(Filename), Filename);
}

void DataSourceManager::Remove(const std::string& Filename) { RemoveEntry(text::UCase(Filename), Filename); }

void DataSourceManager::OnMouseDown(int16_t Button, int16_t, float, float) {
    Reported([&] {
        if (Button == kRightButton) PopUp({"Insert", "Properties"});
    });
}

void DataSourceManager::OnChildMouseDown(TreeNode&, int16_t Button, int16_t, float, float) {
    Reported([&] {
        if (Button == kRightButton) PopUp({"Open", "Insert", "Remove"});
    });
}

void DataSourceManager::OnChildDblClick(TreeNode& tnd) {
    Reported([&] {
        if (&tnd != root_.get()) Ws().OpenDoument(TagText(tnd.Tag()));
    });
}

// As for templates, a cancelled or failed insert is silent, while failures of the other commands
// are shown.
void DataSourceManager::OnClick(ui::MenuItem& item) {
    const std::string& c = item.Caption();
    if (c == "Insert") {
        try {
            InsertFromDialog("Add Data Source", "All Files (*.*)|*.*");
        } catch (const com::ComError&) {
        }
        return;
    }
    Reported([&] {
        if (c == "Open") Ws().OpenDoument(SelectedTag());
        else if (c == "Remove") Remove(SelectedTag());
        else if (c == "Properties") Ws().ShowWorkspaceProperties();
    });
}

// ---- OutputFileManager ----

OutputFileManager::OutputFileManager() : DispatchImpl("Output Files", MenuForm::Instance().mnuOutputCtx) {}

void OutputFileManager::Init(const Ptr<TreeCtrl>& oTree, WorkSpace* oWorkspace) { InitBase(oTree, oWorkspace); }

void OutputFileManager::Load(const Ptr<wsfile::OutputFileCol>& xmlPersist) {
    for (const auto& e : *xmlPersist) Add(FileHelpers::GetFullPathName(e->FilePath(), Ws().WorkspacePath()));
}

// Writes paths relative to the workspace folder, which Load turns back into full ones.
void OutputFileManager::Save(const Ptr<wsfile::OutputFileCol>& xmlPersist) const {
    const std::string folder = Ws().WorkspacePath();
    for (int32_t i = 0; i < list_->Count(); ++i)
        xmlPersist->Add()->SetFilename(StoredName(list_->At(i).strVal(), folder));
}

void OutputFileManager::CloseManager() {
    ClearList();
    DropRoot();
    ReleaseAll();
}

// The build calls this for every script it asks for; a name already listed is not added twice, so
// repeated builds do not lengthen the list.
void OutputFileManager::Add(const std::string& Filename) {
    AddEntry(Filename, text::UCase(Filename), Filename, FileHelpers::GetFileName(Filename), Filename);
}

void OutputFileManager::Remove(const std::string& Filename) { RemoveEntry(text::UCase(Filename), Filename); }

// Unlike CloseManager, keeps the root and the event connections, so files can be added again
// without a new Init.
void OutputFileManager::Clear() {
    if (!root_) com::ThrowVbError(com::vb::ObjectVariableNotSet);
    ClearList();
    root_->ChildNodes()->Clear();
}

// Upper-cases both sides, which matches how Add forms its keys: "out/A.txt" is found when
// "out/a.txt" is listed.
bool OutputFileManager::Exists(const std::string& Filename) const {
    const std::string upper = text::UCase(Filename);
    for (int32_t i = 0; i < list_->Count(); ++i)
        if (text::UCase(list_->At(i).strVal()) == upper) return true;
    return false;
}

void OutputFileManager::OnMouseDown(int16_t Button, int16_t, float, float) {
    Reported([&] {
        if (Button == kRightButton) PopUp({"Properties"});
    });
}

void OutputFileManager::OnChildMouseDown(TreeNode&, int16_t Button, int16_t, float, float) {
    Reported([&] {
        if (Button == kRightButton) PopUp({"Open"});
    });
}

void OutputFileManager::OnChildDblClick(TreeNode& tnd) {
    Reported([&] {
        if (&tnd != root_.get()) Ws().OpenDoument(TagText(tnd.Tag()));
    });
}

// This menu has no "Insert", so there is no Cancel to keep quiet and every failure is reported.
void OutputFileManager::OnClick(ui::MenuItem& item) {
    Reported([&] {
        if (item.Caption() == "Open") Ws().OpenDoument(SelectedTag());
        else if (item.Caption() == "Properties") Ws().ShowWorkspaceProperties();
    });
}

// Scripts can index this collection directly and enumerate it, through the default member and the
// Enum entry. The tables of the other two managers offer neither.
const com::DispatchTable<TemplateFileManager>& TemplateFileManager::Table() {
    static const com::DispatchTable<TemplateFileManager> t =
        com::DispatchTable<TemplateFileManager>("TemplateFileManager")
            .Method("Load", &TemplateFileManager::Load)
            .Method("Save", &TemplateFileManager::Save)
            .Method("CloseManager", &TemplateFileManager::CloseManager)
            .Get("Item", &TemplateFileManager::Item)
            .Get("Count", &TemplateFileManager::Count)
            .Get("CurrentItem", &TemplateFileManager::CurrentItem)
            .Method("Add", &TemplateFileManager::Add)
            .Method("Remove", &TemplateFileManager::Remove)
            .Put("ExecutionStartFile", &TemplateFileManager::SetExecutionStartFile)
            .Get("ExecutionStartFile", &TemplateFileManager::ExecutionStartFile)
            .Default("Item")
            .Enum(&TemplateFileManager::Entries);
    return t;
}

// Exists is registered as a property that takes an argument, not as a method.
const com::DispatchTable<OutputFileManager>& OutputFileManager::Table() {
    static const com::DispatchTable<OutputFileManager> t =
        com::DispatchTable<OutputFileManager>("OutputFileManager")
            .Method("Load", &OutputFileManager::Load)
            .Method("Save", &OutputFileManager::Save)
            .Method("CloseManager", &OutputFileManager::CloseManager)
            .Method("Add", &OutputFileManager::Add)
            .Method("Remove", &OutputFileManager::Remove)
            .Method("Clear", &OutputFileManager::Clear)
            .Get("Exists", &OutputFileManager::Exists);
    return t;
}

const com::DispatchTable<DataSourceManager>& DataSourceManager::Table() {
    static const com::DispatchTable<DataSourceManager> t =
        com::DispatchTable<DataSourceManager>("DataSourceManager")
            .Method("Load", &DataSourceManager::Load)
            .Method("Save", &DataSourceManager::Save)
            .Method("CloseManager", &DataSourceManager::CloseManager)
            .Method("Add", &DataSourceManager::Add)
            .Method("Remove", &DataSourceManager::Remove);
    return t;
}

}  // namespace bv::workspace
