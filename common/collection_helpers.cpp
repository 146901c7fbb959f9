/*
 * Walks and edits collections purely through late-bound calls, so it works on whatever object
 * answers them. The walking functions get their enumerator from Enumerate, whose error
 * ContainsValue swallows and AppendCollection lets through. The two removing functions address
 * items by position, counted from 1, and take care that positions shift after a removal.
 */
#include "common/collection_helpers.h"

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/dispatch.h"

namespace bv::CollectionHelpers {
namespace {

com::Ptr<com::Enumerator> Enumerate(const com::Variant& collection) {
    auto d = collection.IsObject() ? com::ptr_cast<com::Dispatch>(collection.objVal()) : nullptr;
    if (!d) com::ThrowVbError(com::vb::ObjectRequired);
    return d->NewEnum();
}

bool Equal(const com::Variant& a, const com::Variant& b) {
    // An object equals only the same object; an object against a plain value is unequal without
    // any comparison being tried.
    if (a.IsObject() || b.IsObject())
        return a.IsObject() && b.IsObject() && com::SameObject(a.objVal().get(), b.objVal().get());
    // Caught per pair, so that one element that cannot be compared does not end the search in
    // ContainsValue.
    try {
        return com::CompareValues(a, b) == 0;
    } catch (const com::ComError&) {
        return false;  // Null, or values that do not compare
    }
}

}  // namespace

bool ContainsValue(const com::Variant& collection, const com::Variant& value) {
    try {
        auto e = Enumerate(collection);
        for (com::Variant item; e->Next(item);) {
            if (Equal(item, value)) return true;
        }
    } catch (const com::ComError&) {
        // Raises nothing: a collection that cannot be walked holds nothing.
    }
    return false;
}

bool ItemExists(const com::Variant& collection, const com::Variant& key) {
    try {
        com::Variant args[] = {key};
        com::GetProperty(collection, "Item", args);
        return true;
    } catch (const com::ComError&) {
        return false;
    }
}

void AppendCollection(const com::Variant& source, const com::Variant& target) {
    auto e = Enumerate(source);
    for (com::Variant item; e->Next(item);) {
        com::Variant args[] = {item};
        com::CallMethod(target, "Add", args);
    }
}

void RemoveObject(const com::Variant& collection, const com::Variant& object) {
    // Reading Count once is enough, since the loop returns right after its one removal.
    const int32_t count = com::CLng(com::GetProperty(collection, "Count"));
    for (int32_t i = 1; i <= count; ++i) {
        com::Variant at[] = {com::Variant(i)};
        com::Variant item = com::GetProperty(collection, "Item", at);
        if (item.IsObject() && object.IsObject() && com::SameObject(item.objVal().get(), object.objVal().get())) {
            com::CallMethod(collection, "Remove", at);
            return;
        }
    }
}

void ClearCollection(const com::Variant& collection) {
    // Removing position 1 moves the rest down, so 1 stays a valid position until Count, read anew
    // each round, reaches 0.
    while (com::CLng(com::GetProperty(collection, "Count")) > 0) {
        com::Variant first[] = {com::Variant(int32_t{1})};
        com::CallMethod(collection, "Remove", first);
    }
}

}  // namespace bv::CollectionHelpers
