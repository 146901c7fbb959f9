// The element references of one element type, in document order; no keys.
#pragma once

#include "parser/xdr/xdr_col.h"
#include "parser/xdr/xdr_element.h"

namespace bv::xdr {

class XdrElementCol final : public XdrCol<XdrElementCol, XdrElement> {
public:
    static constexpr const char* kClassName = "XdrElementCol";
    static const com::DispatchTable<XdrElementCol>& Table() {
        static const com::DispatchTable<XdrElementCol> t = com::DispatchTable<XdrElementCol>(kClassName)
            .Get("Item", &XdrElementCol::Item)
            .Get("Count", &XdrElementCol::Count)
            .Enum(&XdrElementCol::NewEnum, "NewEnum")
            .Default("Item");
        return t;
    }

    // By position; a text fails with 5 (no keys).
    Ptr<XdrElement> Item(const Variant& vntIndexKey) const { return AtPosition(vntIndexKey); }
    void Add(Ptr<XdrElement> e) { Append(std::move(e)); }  // library-internal
};

}  // namespace bv::xdr
