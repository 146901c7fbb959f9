// XsdMisc: questions put to the schema object model and to lists of objects, shared by the
// XSD reader, the compaction stage and the DTD front end.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/com/ptr.h"
#include "platform/xsd/schema_items.h"

namespace bv::parser::XsdMisc {

// True when the list holds this very object (identity, not equality).
template <class T, class U>
bool ContainsObject(const std::vector<com::Ptr<T>>& items, const U* object) {
    return std::any_of(items.begin(), items.end(), [&](const com::Ptr<T>& p) {
        return static_cast<const void*>(p.get()) == static_cast<const void*>(object);
    });
}

// The item whose attribute wildcard applies to `item` (an attribute group, a complex type
// or anyType): the item itself when it declares one, else the first base type that
// supplies one; null when none does or when the item is derived by restriction.
com::Ptr<xsd::SchemaItem> FindAnyAttributeOwner(const com::Ptr<xsd::SchemaItem>& item);

// The strings joined by single blanks.
std::string JoinStringCollection(const com::Ptr<xsd::SchemaStringCollection>& strings);

// The first string, or the empty string.
std::string FirstString(const com::Ptr<xsd::SchemaStringCollection>& strings);

}  // namespace bv::parser::XsdMisc
