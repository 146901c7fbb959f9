// Add-ins: components registered under a ProgID that implement AddinManager. The
// workspace creates one by ProgID (ClassRegistry), calls Init with both tree controls and
// itself, keeps it in AddinManagerCol under its own ProgID, lets it load and save its
// AddinSaveData, and calls UnInit when it removes it.
#pragma once

#include <cstdint>
#include <string>

#include "codegen/workspace/loader/workspace_model.h"
#include "codegen/workspace/tree_ctrl.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/vb_collection.h"

namespace bv::workspace {

class WorkSpace;

// The add-in interface, and its empty implementation: every member does nothing.
class AddinManager : public com::DispatchImpl<AddinManager> {
public:
    static const com::DispatchTable<AddinManager>& Table();
    // Called once, right after the add-in is created.
    virtual void Init(const Ptr<TreeCtrl>& oWorkspaceTree, const Ptr<TreeCtrl>& oOutputTree,
                      const Ptr<WorkSpace>& oWorkspace);
    // Never called by the workspace.
    virtual bool NewAddin();
    // Called when a workspace file is opened, with the add-in's own element.
    virtual void Load(const Ptr<wsfile::AddinSaveData>& xmlPersist);
    // Called when the workspace is saved, with a new element whose AddinProgID is set.
    virtual void Save(const Ptr<wsfile::AddinSaveData>& xmlPersist);
    // The key under which the workspace keeps the add-in.
    virtual std::string ProgID() const;
    // Called when the add-in is removed from the workspace.
    virtual void UnInit();
};

// The add-ins of a workspace, in order, keyed by ProgID without regard to case.
class AddinManagerCol : public com::DispatchImpl<AddinManagerCol> {
public:
    static const com::DispatchTable<AddinManagerCol>& Table();
    // Appends under oAddinManager->ProgID(); a key present raises 457.
    void Add(const Ptr<AddinManager>& oAddinManager);
    // Removes the first add-in while there is one; calls no UnInit.
    void Clear();
    // By 1-based position (9 outside) or key (5 when absent).
    Ptr<AddinManager> Item(const com::Variant& vntIndexKey) const;
    int32_t Count() const noexcept { return col_->Count(); }
    void Remove(const com::Variant& vntIndexKey);
    Ptr<com::Enumerator> NewEnum() override { return col_->NewEnum(); }
    // Whether some add-in's ProgID, asked anew, equals sProgID exactly (case counts).
    bool Exists(const std::string& sProgID) const;
    // The add-in at a 0-based position; no checks.
    Ptr<AddinManager> At(std::size_t i) const;

private:
    Ptr<com::VbCollection> col_ = com::MakePtr<com::VbCollection>();
};

}  // namespace bv::workspace
