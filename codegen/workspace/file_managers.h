// The three file lists of a workspace: templates, data sources and outputs. Each manager
// keeps an ordered list of names keyed by the upper-cased name (the full path for
// templates), shows it as one branch of a tree control, offers a context menu on the
// branch and passes the user's requests on to the WorkSpace.
#pragma once

#include <cstdint>
#include <string>

#include "codegen/workspace/loader/workspace_model.h"
#include "codegen/workspace/tree_ctrl.h"
#include "codegen/workspace/tree_node.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/vb_collection.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/menu.h"

namespace bv::workspace {

class WorkSpace;

// The library's context menus and its one file dialog, made on first use
// (MenuForm::Instance). The wizard shows the menus through its UiHost.
class MenuForm {
public:
    static MenuForm& Instance();
    Ptr<ui::Menu> mnuTemplateCtx, mnuDataSourceCtx, mnuOutputCtx;
    // The common dialog: made anew from the current UiHost on each call.
    Ptr<ui::FileDialog> dlgCommonDialog();

private:
    MenuForm();
};

// What the three managers share: the list, the branch and the menu plumbing. Each manager
// is reachable late-bound too, with the members its class lists (Init only early-bound:
// the tree control is the library's own).
class FileManagerBase : public com::Dispatch, protected TreeNodeEvents, protected ui::MenuItemEvents {
public:
    ~FileManagerBase() override;
    // Drops the tree, the branch and the workspace, as CloseManager does, without touching
    // the tree: for a workspace that goes away while a caller still holds its manager.
    void Detach() { ReleaseAll(); }
    int32_t Count() const noexcept { return list_->Count(); }
    // The entry value at a 1-based position or under an upper-cased key, in any case.
    std::string Item(const com::Variant& vntIndexKey) const;
    // The entry values in list order (the manager's enumerator, late-bound too).
    Ptr<com::Enumerator> Entries() { return list_->NewEnum(); }
    // The branch root; null before Init and after CloseManager.
    const Ptr<TreeNode>& RootNode() const noexcept { return root_; }

protected:
    FileManagerBase(std::string rootText, Ptr<ui::Menu> menu);
    void InitBase(const Ptr<TreeCtrl>& oTree, WorkSpace* oWorkspace);
    // Adds when no entry has the key: the value under key, a node keyed `nodeKey`.
    void AddEntry(const std::string& value, const std::string& key, const std::string& nodeKey,
                  const std::string& nodeText, const std::string& tag);
    void RemoveEntry(const std::string& key, const std::string& nodeKey);
    void ClearList();
    void DropRoot();
    void ReleaseAll();
    WorkSpace& Ws() const;
    // Enables the named items of the menu, disables the others, pops it up.
    void PopUp(std::initializer_list<const char*> enabled);
    void InsertFromDialog(const char* title, const char* filter);
    std::string SelectedTag() const;

    std::string rootText_;
    Ptr<ui::Menu> menu_;
    Ptr<com::VbCollection> list_ = com::MakePtr<com::VbCollection>();
    Ptr<TreeCtrl> tree_;
    Ptr<TreeNode> root_;
    WorkSpace* ws_ = nullptr;  // the workspace owns its managers
    bool menuAttached_ = false;

    virtual void Add(const std::string& Filename) = 0;
};

class TemplateFileManager : public com::DispatchImpl<TemplateFileManager, FileManagerBase> {
public:
    static const com::DispatchTable<TemplateFileManager>& Table();
    TemplateFileManager();
    void Init(const Ptr<TreeCtrl>& oTree, WorkSpace* oWorkspace);
    void Load(const Ptr<wsfile::TemplateFileCol>& xmlPersist);
    void Save(const Ptr<wsfile::TemplateFileCol>& xmlPersist) const;
    void CloseManager();
    // The tag of the selected wrapped node as text; empty when none.
    std::string CurrentItem() const;
    void Add(const std::string& Filename) override;
    void Remove(const std::string& Filename);
    const std::string& ExecutionStartFile() const noexcept { return startFile_; }
    // Makes bold exactly the nodes whose tag equals the name (without case).
    void SetExecutionStartFile(const std::string& name);

private:
    void OnMouseDown(int16_t Button, int16_t Shift, float x, float y) override;
    void OnChildMouseDown(TreeNode& tnd, int16_t Button, int16_t Shift, float x, float y) override;
    void OnChildDblClick(TreeNode& tnd) override;
    void OnClick(ui::MenuItem& item) override;
    std::string startFile_;
};

class DataSourceManager : public com::DispatchImpl<DataSourceManager, FileManagerBase> {
public:
    static const com::DispatchTable<DataSourceManager>& Table();
    DataSourceManager();
    void Init(const Ptr<TreeCtrl>& oTree, WorkSpace* oWorkspace);
    void Load(const Ptr<wsfile::DataSourceFileCol>& xmlPersist);
    void Save(const Ptr<wsfile::DataSourceFileCol>& xmlPersist) const;
    void CloseManager();
    void Add(const std::string& Filename) override;
    void Remove(const std::string& Filename);

private:
    void OnMouseDown(int16_t Button, int16_t Shift, float x, float y) override;
    void OnChildMouseDown(TreeNode& tnd, int16_t Button, int16_t Shift, float x, float y) override;
    void OnChildDblClick(TreeNode& tnd) override;
    void OnClick(ui::MenuItem& item) override;
};

class OutputFileManager : public com::DispatchImpl<OutputFileManager, FileManagerBase> {
public:
    static const com::DispatchTable<OutputFileManager>& Table();
    OutputFileManager();
    void Init(const Ptr<TreeCtrl>& oTree, WorkSpace* oWorkspace);
    void Load(const Ptr<wsfile::OutputFileCol>& xmlPersist);
    void Save(const Ptr<wsfile::OutputFileCol>& xmlPersist) const;
    void CloseManager();
    void Add(const std::string& Filename) override;
    void Remove(const std::string& Filename);
    // Empties list and branch; the workspace is not marked changed.
    void Clear();
    bool Exists(const std::string& Filename) const;

private:
    void OnMouseDown(int16_t Button, int16_t Shift, float x, float y) override;
    void OnChildMouseDown(TreeNode& tnd, int16_t Button, int16_t Shift, float x, float y) override;
    void OnChildDblClick(TreeNode& tnd) override;
    void OnClick(ui::MenuItem& item) override;
};

}  // namespace bv::workspace
