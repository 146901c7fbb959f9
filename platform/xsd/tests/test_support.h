// Loading fixture schemas in tests; paths are relative to platform/xsd.
#pragma once

#include <string>

#include "platform/xsd/schema_cache.h"

namespace bv::xsd::testing {

// A cache holding `file` added for `ns`.
inline com::Ptr<XMLSchemaCache> Load(const std::string& ns, const std::string& file) {
    auto cache = com::MakePtr<XMLSchemaCache>();
    cache->add(ns, com::Variant(file));
    return cache;
}

// The item of a collection at `index`, as a T.
template <class T, class C>
com::Ptr<T> At(const com::Ptr<C>& collection, int32_t index) {
    return com::ptr_cast<T>(collection->item(index));
}

// A global item by name from a schema collection.
template <class T>
com::Ptr<T> Named(const com::Ptr<SchemaItemCollection>& items, const std::string& name) {
    for (int32_t i = 0; i < items->length(); ++i)
        if (items->item(i)->name() == name) return com::ptr_cast<T>(items->item(i));
    return nullptr;
}

}  // namespace bv::xsd::testing
