/*
 * Keeps named values for template scripts in two keyed collections: one for values of any kind,
 * one for text that also records changes made through it. Each wraps a case-sensitive BVCollection
 * of entry objects, and a private lookup by name serves both adding and reading. Reading can also
 * write, because Item with a default adds the entry when the name is absent. The static tables
 * connect the names scripts use to the C++ methods.
 */
#include "codegen/script/property_map.h"

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"

namespace bv::script {

namespace {

// Both Item methods fail through ThrowNotFound, so a name absent from a PropertyStringCol reports
// this source as well.
constexpr const char* kItemSource = "PropertyMap.Item";

// Case sensitivity is set while the collection is still empty, so all keys are filed and looked up
// under one rule: "Port" and "port" are two entries.
com::Ptr<helpers::BVCollection> NewKeyedCollection() {
    auto c = com::MakePtr<helpers::BVCollection>();
    c->SetCaseSensitive(true);
    return c;
}

[[noreturn]] void ThrowNotFound(const std::string& key) {
    throw com::ComError(kItemNotFound, kItemSource, "Failed to find the item " + key + " in the map");
}

}  // namespace

// Put and PutRef lead to the same setter, so a script may assign a plain value or use Set with an
// object. PropertyName is read-only here: the entry is filed under that name, and a rename would
// not move its key.
const com::DispatchTable<PropertyEntry>& PropertyEntry::Table() {
    static const com::DispatchTable<PropertyEntry> t = com::DispatchTable<PropertyEntry>("PropertyEntry")
                                                           .Get("PropertyValue", &PropertyEntry::PropertyValue)
                                                           .Put("PropertyValue", &PropertyEntry::SetPropertyValue)
                                                           .PutRef("PropertyValue", &PropertyEntry::SetPropertyValue)
                                                           .Get("PropertyName", &PropertyEntry::PropertyName)
                                                           .Default("PropertyValue");
    return t;
}

const com::DispatchTable<PropertyString>& PropertyString::Table() {
    static const com::DispatchTable<PropertyString> t = com::DispatchTable<PropertyString>("PropertyString")
                                                            .Get("PropertyValue", &PropertyString::PropertyValue)
                                                            .Put("PropertyValue", &PropertyString::SetPropertyValue)
                                                            .Get("PropertyName", &PropertyString::PropertyName)
                                                            .Default("PropertyValue");
    return t;
}

// Optional(1) lets a script leave out the default of Item, which then arrives as a missing Variant
// and makes an absent name an error.
const com::DispatchTable<PropertyMap>& PropertyMap::Table() {
    static const com::DispatchTable<PropertyMap> t = com::DispatchTable<PropertyMap>("PropertyMap")
                                                         .Get("Exists", &PropertyMap::Exists)
                                                         .Method("Add", &PropertyMap::Add)
                                                         .Get("Item", &PropertyMap::Item, com::Optional(1))
                                                         .Method("Clear", &PropertyMap::Clear)
                                                         .Get("Count", &PropertyMap::Count)
                                                         .Method("Remove", &PropertyMap::Remove)
                                                         .Default("Item")
                                                         .Enum(&PropertyMap::NewEnum, "NewEnum");
    return t;
}

// The collection is made here and never replaced, only emptied, so the other methods use entries_
// without a null check.
PropertyMap::PropertyMap() : entries_(NewKeyedCollection()) {}

// Asks Exists first and gives null for an absent name, so Add and Item can choose what to do
// without catching an error.
com::Ptr<PropertyEntry> PropertyMap::Find(const std::string& key) const {
    const com::Variant k(key);
    if (!entries_->Exists(k)) return nullptr;
    return com::ptr_cast<PropertyEntry>(entries_->Item(k).objVal());
}

bool PropertyMap::Exists(const std::string& sKey) const { return entries_->Exists(com::Variant(sKey)); }

// An existing entry object is kept and only its value changes, so code already holding it sees the
// new value. Add("a", 1) followed by Add("a", 2) leaves one entry with the value 2.
com::Ptr<PropertyEntry> PropertyMap::Add(const std::string& Key, const com::Variant& PropertyValue) {
    com::Ptr<PropertyEntry> e = Find(Key);
    if (!e) {
        e = com::MakePtr<PropertyEntry>(Key);
        entries_->Add(com::Variant(e), com::Variant(Key));
    }
    e->SetPropertyValue(PropertyValue);
    return e;
}

com::Variant PropertyMap::Item(const std::string& sKey, const com::Variant& defaultVal) {
    if (com::Ptr<PropertyEntry> e = Find(sKey)) return e->PropertyValue();
    if (defaultVal.IsMissing()) ThrowNotFound(sKey);
    // The default is stored, not just returned. On an empty map Item("port", 8080) adds the entry
    // and gives 8080; a later Item("port", 9090) finds it and still gives 8080.
    return Add(sKey, defaultVal)->PropertyValue();
}

void PropertyMap::Clear() { entries_->RemoveAll(); }

void PropertyMap::Remove(const std::string& sKey) { entries_->Remove(com::Variant(sKey)); }

com::Ptr<PropertyEntry> PropertyMap::EntryAt(std::size_t i) const {
    return com::ptr_cast<PropertyEntry>(entries_->At(i).objVal());
}

const com::DispatchTable<PropertyStringCol>& PropertyStringCol::Table() {
    static const com::DispatchTable<PropertyStringCol> t =
        com::DispatchTable<PropertyStringCol>("PropertyStringCol")
            .Get("IsDirty", &PropertyStringCol::IsDirty)
            .Method("ClearDirty", &PropertyStringCol::ClearDirty)
            .Method("Clear", &PropertyStringCol::Clear)
            .Get("Exists", &PropertyStringCol::Exists)
            .Method("Add", &PropertyStringCol::Add)
            .Get("Item", &PropertyStringCol::Item, com::Optional(1))
            .Get("Count", &PropertyStringCol::Count)
            .Method("Remove", &PropertyStringCol::Remove)
            .Default("Item")
            .Enum(&PropertyStringCol::NewEnum, "NewEnum");
    return t;
}

PropertyStringCol::PropertyStringCol() : entries_(NewKeyedCollection()) {}

com::Ptr<PropertyString> PropertyStringCol::Find(const std::string& key) const {
    const com::Variant k(key);
    if (!entries_->Exists(k)) return nullptr;
    return com::ptr_cast<PropertyString>(entries_->Item(k).objVal());
}

void PropertyStringCol::Clear() {
    entries_->RemoveAll();
    // The flag is set even when the collection was already empty.
    dirty_ = true;
}

bool PropertyStringCol::Exists(const std::string& sKey) const { return entries_->Exists(com::Variant(sKey)); }

com::Ptr<PropertyString> PropertyStringCol::Add(const std::string& Key, const std::string& PropertyValue) {
    com::Ptr<PropertyString> e = Find(Key);
    if (!e) {
        e = com::MakePtr<PropertyString>(Key);
        entries_->Add(com::Variant(e), com::Variant(Key));
    }
    e->SetPropertyValue(PropertyValue);
    // Set on each call, also when the new text equals the old one; nothing is compared.
    dirty_ = true;
    return e;
}

std::string PropertyStringCol::Item(const std::string& sKey, const com::Variant& defaultVal) {
    if (com::Ptr<PropertyString> e = Find(sKey)) return e->PropertyValue();
    if (defaultVal.IsMissing()) ThrowNotFound(sKey);
    // The default becomes text before it is stored, so 8080 is kept as "8080". Going through Add
    // also sets the dirty flag, so a read that falls back to its default counts as a change.
    return Add(sKey, com::CStr(defaultVal))->PropertyValue();
}

void PropertyStringCol::Remove(const std::string& sKey) {
    entries_->Remove(com::Variant(sKey));
    // Reached only when the removal returns normally; an error thrown by it leaves the flag as it
    // was.
    dirty_ = true;
}

}  // namespace bv::script
