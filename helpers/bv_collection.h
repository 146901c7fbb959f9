// BVCollection: a keyed collection of Variants kept ordered by key. The numeric index of
// an element is its 1-based position in key order. Keys are upper-cased unless
// CaseSensitive is set (only while the collection is empty); a missing key gets a
// generated one ("Bv__1000000__", "Bv__1000001__", ...), so elements added without keys
// keep the order they were added in (a generated key that a caller has taken is passed
// over). Creatable as "BVHelperLib5.BVCollection".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch_impl.h"

namespace bv::helpers {

class BVCollection : public com::DispatchImpl<BVCollection> {
public:
    static constexpr const char* kSource = "BVHelperLib5.BVCollection.1";
    static const com::DispatchTable<BVCollection>& Table();

    // Inserts `item` under `key` (a string, or missing for a generated key). E_FAIL with
    // "The key is already associated with an element of this collection" when the key is
    // there; E_INVALIDARG for a key of another kind.
    void Add(const com::Variant& item, const com::Variant& key = com::Variant::Missing());
    // `index` is a key (string) or a 1-based position (16- or 32-bit integer). A key or
    // position that finds nothing: E_FAIL; any other kind: E_INVALIDARG.
    void Remove(const com::Variant& index);
    com::Variant Item(const com::Variant& index) const;
    // False for anything Item would fail on.
    bool Exists(const com::Variant& index) const;
    void RemoveAll();
    int32_t Count() const noexcept { return static_cast<int32_t>(entries_.size()); }
    bool CaseSensitive() const noexcept { return caseSensitive_; }
    // E_FAIL while the collection holds elements.
    void SetCaseSensitive(bool value);
    // The values in key order. The walk survives changes to the collection: each step
    // moves to the first key after the one it delivered last. The enumerator holds the
    // collection, so the collection must itself be held by a Ptr (not live on the stack).
    com::Ptr<com::Enumerator> NewEnum() override;

    // C++ callers: the value at a 0-based position; no checks.
    const com::Variant& At(std::size_t i) const noexcept { return entries_[i].value; }

private:
    struct Entry {
        std::u16string key;  // ordered by UTF-16 code units, as the keys always were
        com::Variant value;
    };
    class KeyEnumerator;

    std::u16string StoredKey(const std::string& key) const;
    // Position of the element `index` names; throws as described for Remove.
    std::size_t Find(const com::Variant& index) const;
    std::vector<Entry>::iterator LowerBound(const std::u16string& key);

    std::vector<Entry> entries_;  // sorted by key
    bool caseSensitive_ = false;
    int64_t nextKey_ = 1000000;
};

}  // namespace bv::helpers
