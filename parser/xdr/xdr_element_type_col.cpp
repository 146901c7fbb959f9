/*
 * Keeps element types in document order for access by position and in a name map for access by
 * text. Add fills both; Item turns a missing name into an error, while Find answers null so that
 * linking can raise its own 615.
 */
#include "parser/xdr/xdr_element_type_col.h"

#include "platform/com/conversions.h"

namespace bv::xdr {

const com::DispatchTable<XdrElementTypeCol>& XdrElementTypeCol::Table() {
    static const com::DispatchTable<XdrElementTypeCol> t = com::DispatchTable<XdrElementTypeCol>(kClassName)
        .Get("Item", &XdrElementTypeCol::Item)
        .Get("Count", &XdrElementTypeCol::Count)
        .Enum(&XdrElementTypeCol::NewEnum, "NewEnum")
        .Default("Item");
    return t;
}

Ptr<XdrElementType> XdrElementTypeCol::Item(const Variant& vntIndexKey) const {
    if (IsPositionIndex(vntIndexKey)) return AtPosition(vntIndexKey);
    const std::string name = com::CStr(vntIndexKey);
    Ptr<XdrElementType> found = Find(name);
    if (!found)
        throw com::ComError(com::vb::InvalidProcedureCall, kClassName,
                            "The element [" + name + "] could not be found in the collection\r\n");
    return found;
}

void XdrElementTypeCol::Add(const Ptr<XdrElementType>& type) {
    const std::string name = type->ElementName();
    // Tested before either store changes, so a refused type leaves the list and the map as they
    // were.
    if (Exists(name))
        throw com::ComError(com::vb::KeyAlreadyAssociated, kClassName,
                            "The element [" + name + "] has already been entered into the collection\r\n" +
                                std::string(com::VbErrorText(com::vb::KeyAlreadyAssociated)));
    // The map holds a plain pointer; the reference appended below keeps the type alive. The key is
    // the name at this moment, so the name must be set before Add and not changed afterwards.
    names_.emplace(name, type.get());
    Append(type);
}

Ptr<XdrElementType> XdrElementTypeCol::Find(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? Ptr<XdrElementType>() : Ptr<XdrElementType>(it->second);
}

}  // namespace bv::xdr
