/*
 * Keeps attribute declarations in order, with an exact-name index beside the list. Add fills both
 * together, and the index holds plain pointers that are valid only while the list owns the
 * declarations.
 */
#include "parser/xdr/xdr_attribute_type_col.h"

#include "platform/com/conversions.h"

namespace bv::xdr {

const com::DispatchTable<XdrAttributeTypeCol>& XdrAttributeTypeCol::Table() {
    static const com::DispatchTable<XdrAttributeTypeCol> t = com::DispatchTable<XdrAttributeTypeCol>(kClassName)
        .Get("Item", &XdrAttributeTypeCol::Item)
        .Get("Count", &XdrAttributeTypeCol::Count)
        .Enum(&XdrAttributeTypeCol::NewEnum, "NewEnum")
        .Default("Item");
    return t;
}

Ptr<XdrAttributeType> XdrAttributeTypeCol::Item(const Variant& vntIndexKey) const {
    if (IsPositionIndex(vntIndexKey)) return AtPosition(vntIndexKey);
    Ptr<XdrAttributeType> found = Find(com::CStr(vntIndexKey));
    if (!found) Fail(com::vb::InvalidProcedureCall);
    return found;
}

void XdrAttributeTypeCol::Add(const Ptr<XdrAttributeType>& declaration) {
    // The key is the name at this moment, so it must be set before adding; a later rename would
    // not move the entry.
    const std::string name = declaration->AttributeName();
    if (Exists(name)) return;
    // Skipped for a known name, so the first declaration stays.
    keys_.emplace(name, declaration.get());
    Append(declaration);
}

Ptr<XdrAttributeType> XdrAttributeTypeCol::Find(const std::string& name) const {
    auto it = keys_.find(name);
    return it == keys_.end() ? Ptr<XdrAttributeType>() : Ptr<XdrAttributeType>(it->second);
}

}  // namespace bv::xdr
