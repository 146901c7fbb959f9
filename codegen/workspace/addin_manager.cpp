/*
 * Implements a do-nothing add-in, the keyed collection that holds add-ins, and the workspace
 * members that create, find and remove them. AddAddinManager makes an object by its registered
 * name, checks that it is an AddinManager, initialises it and files it in the collection under the
 * ProgID it reports itself. Later lookups and removals go through that key. The collection is made
 * on first use and belongs to one workspace. An add-in sees Init before it is listed and UnInit
 * after it is taken off the list.
 */
#include "codegen/workspace/addin_manager.h"

#include "codegen/workspace/workspace.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"

namespace bv::workspace {

// Built on the first call and shared by later ones. Init has no entry, so it is not reachable by
// name through this table.
const com::DispatchTable<AddinManager>& AddinManager::Table() {
    static const com::DispatchTable<AddinManager> t = com::DispatchTable<AddinManager>("AddinManager")
                                                          .Method("NewAddin", &AddinManager::NewAddin)
                                                          .Method("Load", &AddinManager::Load)
                                                          .Method("Save", &AddinManager::Save)
                                                          .Get("ProgID", &AddinManager::ProgID)
                                                          .Method("UnInit", &AddinManager::UnInit);
    return t;
}

void AddinManager::Init(const Ptr<TreeCtrl>&, const Ptr<TreeCtrl>&, const Ptr<WorkSpace>&) {}
bool AddinManager::NewAddin() { return false; }
void AddinManager::Load(const Ptr<wsfile::AddinSaveData>&) {}
void AddinManager::Save(const Ptr<wsfile::AddinSaveData>&) {}
std::string AddinManager::ProgID() const { return {}; }
void AddinManager::UnInit() {}

const com::DispatchTable<AddinManagerCol>& AddinManagerCol::Table() {
    static const com::DispatchTable<AddinManagerCol> t = com::DispatchTable<AddinManagerCol>("AddinManagerCol")
                                                             .Method("Add", &AddinManagerCol::Add)
                                                             .Method("Clear", &AddinManagerCol::Clear)
                                                             .Get("Item", &AddinManagerCol::Item)
                                                             .Get("Count", &AddinManagerCol::Count)
                                                             .Method("Remove", &AddinManagerCol::Remove)
                                                             .Method("Exists", &AddinManagerCol::Exists)
                                                             .Default("Item")
                                                             .Enum(&AddinManagerCol::NewEnum);
    return t;
}

void AddinManagerCol::Add(const Ptr<AddinManager>& oAddinManager) {
    // Must come first, because the next line calls ProgID on the object to get the key.
    if (!oAddinManager) com::ThrowVbError(com::vb::ObjectVariableNotSet);
    col_->Add(com::Variant(oAddinManager), com::Variant(oAddinManager->ProgID()));
}

// Positions start at 1 and close up after a removal, so taking the first one repeatedly empties
// the list: the count goes 3, 2, 1, 0.
void AddinManagerCol::Clear() {
    while (col_->Count() > 0) col_->Remove(com::Variant(1));
}

Ptr<AddinManager> AddinManagerCol::Item(const com::Variant& vntIndexKey) const {
    return com::ptr_cast<AddinManager>(col_->Item(vntIndexKey).objVal());
}

void AddinManagerCol::Remove(const com::Variant& vntIndexKey) { col_->Remove(vntIndexKey); }

bool AddinManagerCol::Exists(const std::string& sProgID) const {
    // Counts from 0 because it reads through At; Item would need positions from 1.
    for (int32_t i = 0; i < col_->Count(); ++i)
        if (At(static_cast<std::size_t>(i))->ProgID() == sProgID) return true;
    return false;
}

Ptr<AddinManager> AddinManagerCol::At(std::size_t i) const { return com::ptr_cast<AddinManager>(col_->At(i).objVal()); }

// ---- the workspace's add-in members ----

const Ptr<AddinManagerCol>& WorkSpace::AddinManagers() {
    if (!addins_) addins_ = com::MakePtr<AddinManagerCol>();
    return addins_;
}

Ptr<AddinManager> WorkSpace::AddAddinManager(const std::string& sAddinProgID) {
    // Only classes registered with the ClassRegistry can be made: 429 for any other name.
    Ptr<com::Dispatch> obj = com::CreateObject(sAddinProgID);
    Ptr<AddinManager> addin = com::ptr_cast<AddinManager>(obj);
    // The cast gives null when the registered class is not an AddinManager, which is reported as a
    // type mismatch.
    if (!addin) com::ThrowVbError(com::vb::TypeMismatch, "Workspace");
    // Init runs before Add, so the add-in is already initialised when Add asks for its ProgID.
    addin->Init(WorkspaceTree(), OutputTree(), Ptr<WorkSpace>(this));
    AddinManagers()->Add(addin);
    SetDirty();
    return addin;
}

Ptr<AddinManager> WorkSpace::GetAddinManager(const std::string& sAddinProgID) {
    try {
        return AddinManagers()->Item(com::Variant(sAddinProgID));
    } catch (const com::ComError& e) {
        // Keeps the original error and adds the ProgID that was looked for.
        throw e.WithContext("Failed to find the addin manager, progid " + sAddinProgID);
    }
}

void WorkSpace::RemoveAddinManager(const std::string& sAddinProgID) {
    // This reference keeps the add-in alive after the collection lets go of it, so UnInit can
    // still be called. An unknown ProgID throws here, before anything is removed.
    Ptr<AddinManager> a = GetAddinManager(sAddinProgID);
    AddinManagers()->Remove(com::Variant(sAddinProgID));
    a->UnInit();
}

}  // namespace bv::workspace
