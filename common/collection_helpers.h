// CollectionHelpers: tests and edits on collections reached late-bound (any object with
// Item, Count, Add, Remove and enumeration: VBA.Collection, BVCollection, ...).
#pragma once

#include "platform/com/variant.h"

namespace bv::CollectionHelpers {

// True at the first element equal to `value` (VB comparison, strings exact; objects by
// identity); raises nothing.
bool ContainsValue(const com::Variant& collection, const com::Variant& value);
// True when reading Item(key) succeeds; a failed read is swallowed and gives false.
// Letter case counts as the collection's keys count it.
bool ItemExists(const com::Variant& collection, const com::Variant& key);
// The same test under the name other callers use.
inline bool KeyExists(const com::Variant& collection, const com::Variant& key) { return ItemExists(collection, key); }
// Adds every element of `source`, in order and without keys, to `target`.
void AppendCollection(const com::Variant& source, const com::Variant& target);
// Removes the first position that holds `object` itself (identity); nothing when none.
void RemoveObject(const com::Variant& collection, const com::Variant& object);
// Removes item 1 while Count is above 0.
void ClearCollection(const com::Variant& collection);

}  // namespace bv::CollectionHelpers
