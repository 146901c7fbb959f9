// AttributeType declarations in document order, keyed by AttributeName. A name already
// there keeps the first declaration. Keys compare exactly, as Exists does: "id" and "ID"
// are two names of a valid schema.
#pragma once

#include <string>
#include <unordered_map>

#include "parser/xdr/xdr_attribute_type.h"
#include "parser/xdr/xdr_col.h"

namespace bv::xdr {

class XdrAttributeTypeCol final : public XdrCol<XdrAttributeTypeCol, XdrAttributeType> {
public:
    static constexpr const char* kClassName = "XdrAttributeTypeCol";
    static const com::DispatchTable<XdrAttributeTypeCol>& Table();

    // By position or by exact name (5 when not there).
    Ptr<XdrAttributeType> Item(const Variant& vntIndexKey) const;

    // Library-internal.
    void Add(const Ptr<XdrAttributeType>& declaration);  // no-op for a name there
    bool Exists(const std::string& name) const { return keys_.count(name) != 0; }
    // The declaration of exactly that name; null when there is none.
    Ptr<XdrAttributeType> Find(const std::string& name) const;

private:
    std::unordered_map<std::string, XdrAttributeType*> keys_;
};

}  // namespace bv::xdr
