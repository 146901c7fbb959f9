/*
 * Two containers hold the same items: items_ keeps the counted references, and keys_ finds an item
 * by name through a raw pointer. Add and Remove therefore change both, or a key would outlive the
 * item it points at.
 */
#include "parser/xdr/property_map.h"

#include <algorithm>

namespace bv::xdr {

const com::DispatchTable<PropertyMap>& PropertyMap::Table() {
    static const com::DispatchTable<PropertyMap> t = com::DispatchTable<PropertyMap>(kClassName)
        .Method("Add", &PropertyMap::Add)
        .Method("Exists", &PropertyMap::Exists)
        .Get("Item", &PropertyMap::Item)
        .Get("Count", &PropertyMap::Count)
        .Method("Remove", &PropertyMap::Remove)
        .Enum(&PropertyMap::NewEnum, "NewEnum")
        .Default("Item");
    return t;
}

bool PropertyMap::Exists(const std::string& PropertyName) const {
    auto it = keys_.find(PropertyName);
    return it != keys_.end() && it->second->PropertyName() == PropertyName;
}

Ptr<PropertyItem> PropertyMap::Item(const std::string& PropertyName) const {
    auto it = keys_.find(PropertyName);
    if (it == keys_.end()) Fail(com::vb::InvalidProcedureCall);
    return Ptr<PropertyItem>(it->second);
}

Ptr<PropertyItem> PropertyMap::Add(const std::string& PropertyName, const Variant& PropertyValue) {
    Ptr<PropertyItem> item;
    if (Exists(PropertyName)) {
        item = Item(PropertyName);
    } else {
        // Exists has already said no, so a key found here differs in case: with "Color" present,
        // "color" stops here, before either container changes.
        if (keys_.count(PropertyName)) Fail(com::vb::KeyAlreadyAssociated);
        item = com::MakePtr<PropertyItem>();
        item->SetPropertyName(PropertyName);
        keys_.emplace(PropertyName, item.get());
        Append(item);
    }
    // Shared by both branches, so a replaced value keeps the item callers may already hold.
    item->SetPropertyValue(PropertyValue);
    return item;
}

void PropertyMap::Remove(const std::string& PropertyName) {
    auto it = keys_.find(PropertyName);
    if (it == keys_.end()) Fail(com::vb::InvalidProcedureCall);
    PropertyItem* p = it->second;
    // The key goes first, because erasing from items_ may free the item.
    keys_.erase(it);
    items_.erase(std::find_if(items_.begin(), items_.end(), [p](const Ptr<PropertyItem>& x) { return x.get() == p; }));
}

}  // namespace bv::xdr
