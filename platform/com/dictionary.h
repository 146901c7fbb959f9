// Dictionary: the scripting runtime's keyed map. Keys are any scalar value; items keep
// the order they were added in. Creatable as "Scripting.Dictionary".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/com/dispatch_impl.h"

namespace bv::com {

class Dictionary : public DispatchImpl<Dictionary> {
public:
    // CompareMode values.
    static constexpr int32_t BinaryCompare = 0;
    static constexpr int32_t TextCompare = 1;
    static constexpr int32_t DatabaseCompare = 2;  // compares as text

    static const DispatchTable<Dictionary>& Table();

    // 457 when the key is there already.
    void Add(const Variant& key, const Variant& item);
    bool Exists(const Variant& key) const;
    // The item under `key`; a key that is not there is added with an Empty item, as the
    // scripting runtime does.
    Variant Item(const Variant& key);
    // Replaces the item under `key`, or adds it.
    void SetItem(const Variant& key, const Variant& item);
    // Renames `key` to `newKey`, keeping its place: 32811 when `key` is not there, 457
    // when `newKey` is.
    void SetKey(const Variant& key, const Variant& newKey);
    // 32811 "Element not found" when the key is not there.
    void Remove(const Variant& key);
    void RemoveAll();
    int32_t Count() const noexcept { return static_cast<int32_t>(live_); }
    VariantArray Keys() const;
    VariantArray Items() const;
    int32_t CompareMode() const noexcept { return mode_; }
    // Only while empty (5 otherwise, and for a mode other than 0, 1, 2).
    void SetCompareMode(int32_t mode);
    // Walks the live dictionary in insertion order: a key removed during the walk is not
    // visited, one added is. The enumerator holds the dictionary.
    Ptr<Enumerator> NewEnum() override;

    // C++ callers: the item under `key`, or null; adds nothing.
    const Variant* Find(const Variant& key) const;

    // The number of "Element not found".
    static constexpr int ElementNotFound = 32811;

protected:
    // A chain of containers is freed in a loop (Object::DeleteUnnested).
    void LastReleased() const noexcept override { DeleteUnnested(this); }

private:
    // A key reduced to what makes two keys the same: numbers by value whatever their
    // kind, strings by their text (folded in text mode), objects by identity.
    struct Key {
        enum Tag : uint8_t { Empty, Null, Int, Real, Text, Obj, Err } tag = Empty;
        int64_t i = 0;
        double d = 0;
        std::string s;
        const void* p = nullptr;
        bool operator==(const Key& o) const noexcept;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept;
    };
    struct Slot {
        Variant key;
        Variant item;
        bool live = true;
        uint64_t seq = 0;  // rises with each insertion: a walk's place survives compaction
    };
    class Walker;

    Key MakeKey(const Variant& v) const;
    std::size_t Insert(const Variant& key, Key k, const Variant& item);
    void Compact();

    std::vector<Slot> slots_;  // in insertion order; removed ones are dead until compacted
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    std::size_t live_ = 0;
    uint64_t nextSeq_ = 1;
    int32_t mode_ = BinaryCompare;
};

}  // namespace bv::com
