// The element types of a schema in document order (synthetic group types before the type
// whose reading made them). A text index finds the first type of exactly that name. A
// second type of a name already there is refused (457): a front end that walks the types
// would otherwise fill the first one's class twice and the second's never.
#pragma once

#include <string>
#include <unordered_map>

#include "parser/xdr/xdr_col.h"
#include "parser/xdr/xdr_element_type.h"

namespace bv::xdr {

class XdrElementTypeCol final : public XdrCol<XdrElementTypeCol, XdrElementType> {
public:
    static constexpr const char* kClassName = "XdrElementTypeCol";
    static const com::DispatchTable<XdrElementTypeCol>& Table();

    // By position, or the type of exactly that name (5 with the collection's own text).
    Ptr<XdrElementType> Item(const Variant& vntIndexKey) const;

    // Library-internal.
    void Add(const Ptr<XdrElementType>& type);
    bool Exists(const std::string& name) const { return names_.count(name) != 0; }
    Ptr<XdrElementType> Find(const std::string& name) const;  // null when none

private:
    std::unordered_map<std::string, XdrElementType*> names_;
};

}  // namespace bv::xdr
