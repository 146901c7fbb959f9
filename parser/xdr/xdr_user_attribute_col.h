// The attributes of one construct in document order, keyed by qualified name. Keys compare
// exactly, as Exists does: XML names are case-sensitive, so "a" and "A" on one element are
// two attributes of a well-formed document and both are kept.
#pragma once

#include <string>
#include <unordered_map>

#include "parser/xdr/xdr_col.h"
#include "parser/xdr/xdr_user_attribute.h"
#include "platform/xml/dom.h"

namespace bv::xdr {

class XdrUserAttributeCol final : public XdrCol<XdrUserAttributeCol, XdrUserAttribute> {
public:
    static constexpr const char* kClassName = "XdrUserAttributeCol";
    static const com::DispatchTable<XdrUserAttributeCol>& Table();

    bool Exists(const std::string& Name) const { return keys_.count(Name) != 0; }
    // By position, or by exact name (5 when not there).
    Ptr<XdrUserAttribute> Item(const Variant& vntIndexKey) const;

    // Library-internal.
    Ptr<XdrUserAttribute> Add(const std::string& name, const std::string& value);  // 457 for a name there
    void AddFromNode(const xml::Node& node);

private:
    std::unordered_map<std::string, XdrUserAttribute*> keys_;
};

}  // namespace bv::xdr
