// The attribute references of one element type, in document order; no keys.
#pragma once

#include "parser/xdr/xdr_attribute.h"
#include "parser/xdr/xdr_col.h"

namespace bv::xdr {

class XdrAttributeCol final : public XdrCol<XdrAttributeCol, XdrAttribute> {
public:
    static constexpr const char* kClassName = "XdrAttributeCol";
    static const com::DispatchTable<XdrAttributeCol>& Table() {
        static const com::DispatchTable<XdrAttributeCol> t = com::DispatchTable<XdrAttributeCol>(kClassName)
            .Get("Item", &XdrAttributeCol::Item)
            .Get("Count", &XdrAttributeCol::Count)
            .Enum(&XdrAttributeCol::NewEnum, "NewEnum")
            .Default("Item");
        return t;
    }

    // By position; a text fails with 5 (no keys).
    Ptr<XdrAttribute> Item(const Variant& vntIndexKey) const { return AtPosition(vntIndexKey); }
    void Add(Ptr<XdrAttribute> a) { Append(std::move(a)); }  // library-internal
};

}  // namespace bv::xdr
