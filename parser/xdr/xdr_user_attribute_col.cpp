#include "parser/xdr/xdr_user_attribute_col.h"

#include "platform/com/conversions.h"

namespace bv::xdr {

const com::DispatchTable<XdrUserAttributeCol>& XdrUserAttributeCol::Table() {
    static const com::DispatchTable<XdrUserAttributeCol> t = com::DispatchTable<XdrUserAttributeCol>(kClassName)
        .Method("Exists", &XdrUserAttributeCol::Exists)
        .Get("Item", &XdrUserAttributeCol::Item)
        .Get("Count", &XdrUserAttributeCol::Count)
        .Enum(&XdrUserAttributeCol::NewEnum, "NewEnum")
        .Default("Item");
    return t;
}

Ptr<XdrUserAttribute> XdrUserAttributeCol::Item(const Variant& vntIndexKey) const {
    if (IsPositionIndex(vntIndexKey)) return AtPosition(vntIndexKey);
    auto it = keys_.find(com::CStr(vntIndexKey));
    if (it == keys_.end()) Fail(com::vb::InvalidProcedureCall);
    return Ptr<XdrUserAttribute>(it->second);
}

Ptr<XdrUserAttribute> XdrUserAttributeCol::Add(const std::string& name, const std::string& value) {
    if (keys_.count(name)) Fail(com::vb::KeyAlreadyAssociated);
    auto a = com::MakePtr<XdrUserAttribute>();
    a->SetAttributeName(name);
    a->SetAttributeValue(value);
    keys_.emplace(name, a.get());
    Append(a);
    return a;
}

void XdrUserAttributeCol::AddFromNode(const xml::Node& node) {
    const xml::NamedNodeMap attrs = node.attributes();
    const long n = attrs.length();
    for (long i = 0; i < n; ++i) {
        const xml::Node a = attrs.item(i);
        Add(a.nodeName(), a.nodeTypedValue());
    }
}

}  // namespace bv::xdr
