// The extension elements of one construct (or the children of one), in document order.
#pragma once

#include "parser/xdr/xdr_col.h"
#include "parser/xdr/xdr_user_element.h"
#include "platform/xml/dom.h"

namespace bv::xdr {

class XdrUserElementCol final : public XdrCol<XdrUserElementCol, XdrUserElement> {
public:
    static constexpr const char* kClassName = "XdrUserElementCol";
    static const com::DispatchTable<XdrUserElementCol>& Table();

    ~XdrUserElementCol() override;

    Ptr<XdrUserElement> Item(int32_t lIndex) const { return AtPosition(Variant(lIndex)); }

    // Library-internal: appends a copy of the DOM element and everything below it. The copy
    // walks with its own stack, so a deep subtree costs no stack per level.
    Ptr<XdrUserElement> Add(const xml::Node& node);
};

}  // namespace bv::xdr
