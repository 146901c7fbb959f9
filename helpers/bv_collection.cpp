/*
 * Keeps Variants in a vector sorted by key, so a string index is found by binary search and a
 * number is simply an offset plus one. Remove, Item and Exists go through Find, while Add searches
 * with LowerBound and inserts at the place that keeps the order. Every key given by a caller
 * passes through StoredKey before it is stored or compared, which is why the case setting may
 * change only while the vector is empty. Enumerators remember a key instead of a place in the
 * vector.
 */
#include "helpers/bv_collection.h"

#include <algorithm>

#include "platform/com/com_error.h"
#include "platform/text/case_fold.h"
#include "platform/text/utf8.h"

namespace bv::helpers {

using com::ComError;
using com::Variant;

namespace {

bool KeyLess(const std::u16string& a, const std::u16string& b) { return a < b; }

[[noreturn]] void Fail(com::HRESULT hr, std::string description = {}) {
    throw ComError(hr, BVCollection::kSource, std::move(description));
}

}  // namespace

// Holds the last delivered key, not an iterator, since an insert or erase would invalidate an
// iterator. If "B" was delivered and is then removed while "A" and "C" are added, the next step
// delivers "C"; "A" lies behind the walk and is not visited.
class BVCollection::KeyEnumerator : public com::Enumerator {
public:
    explicit KeyEnumerator(com::Ptr<BVCollection> owner) : owner_(std::move(owner)) {}

    bool Next(Variant& out) override {
        auto& e = owner_->entries_;
        auto it = started_ ? std::upper_bound(e.begin(), e.end(), last_,
                                              [](const std::u16string& k, const Entry& x) { return k < x.key; })
                           : e.begin();
        // The state stays as it was at the end, so a later call can still deliver an element added
        // since with a greater key.
        if (it == e.end()) return false;
        started_ = true;
        last_ = it->key;
        out = it->value;
        return true;
    }
    void Reset() override {
        started_ = false;
        last_.clear();
    }

private:
    com::Ptr<BVCollection> owner_;
    std::u16string last_;
    // Needed beside `last_`, because an empty string is also a possible key and could not mark a
    // walk that has not begun.
    bool started_ = false;
};

const com::DispatchTable<BVCollection>& BVCollection::Table() {
    static const com::DispatchTable<BVCollection> t =
        com::DispatchTable<BVCollection>("BVCollection")
            .Method("Add", &BVCollection::Add, com::Optional(1))
            .Method("Remove", &BVCollection::Remove)
            .Get("Count", &BVCollection::Count)
            .Get("Item", &BVCollection::Item)
            .Method("Exists", &BVCollection::Exists)
            .Method("RemoveAll", &BVCollection::RemoveAll)
            .Get("CaseSensitive", &BVCollection::CaseSensitive)
            .Put("CaseSensitive", &BVCollection::SetCaseSensitive)
            .Default("Item")
            .Enum(&BVCollection::NewEnum);
    return t;
}

// Add and Find must share this folding: without case sensitivity, "abc" and "ABC" both become
// "ABC" and name one element.
std::u16string BVCollection::StoredKey(const std::string& key) const {
    return text::Utf8ToUtf16(caseSensitive_ ? key : text::UCase(key));
}

std::vector<BVCollection::Entry>::iterator BVCollection::LowerBound(const std::u16string& key) {
    return std::lower_bound(entries_.begin(), entries_.end(), key,
                            [](const Entry& e, const std::u16string& k) { return KeyLess(e.key, k); });
}

// The type of `index` decides its meaning: the string "2" is looked up as a key, while the integer
// 2 is the second element, at offset 1.
std::size_t BVCollection::Find(const Variant& index) const {
    switch (index.vt()) {
    case com::VT_BSTR: {
        std::u16string key = StoredKey(index.strVal());
        auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                   [](const Entry& e, const std::u16string& k) { return KeyLess(e.key, k); });
        if (it == entries_.end() || it->key != key) Fail(com::E_FAIL);
        return static_cast<std::size_t>(it - entries_.begin());
    }
    case com::VT_I2:
    case com::VT_I4: {
        int64_t n = index.intVal();
        // Checked before the conversion to an unsigned offset, where 0 would otherwise wrap to a
        // huge value.
        if (n < 1 || n > Count()) Fail(com::E_FAIL);
        return static_cast<std::size_t>(n - 1);
    }
    default:
        Fail(com::E_INVALIDARG);
    }
}

void BVCollection::Add(const Variant& item, const Variant& key) {
    std::u16string stored;
    if (key.vt() == com::VT_ERROR) {
        // Generated keys ascend; one that a caller has used as a key of its own is passed
        // over, so that no element is lost.
        for (;;) {
            // The counter advances even when a key is passed over, and RemoveAll does not reset
            // it. If a caller already holds "Bv__1000000__", the first element without a key gets
            // number 1000001. Numbers with equally many digits sort as text in the order they were
            // made.
            stored = StoredKey("Bv__" + std::to_string(nextKey_++) + "__");
            auto it = LowerBound(stored);
            if (it == entries_.end() || it->key != stored) break;
        }
    } else if (key.vt() == com::VT_BSTR) {
        stored = StoredKey(key.strVal());
        auto it = LowerBound(stored);
        if (it != entries_.end() && it->key == stored)
            Fail(com::E_FAIL, "The key is already associated with an element of this collection");
    } else {
        Fail(com::E_INVALIDARG);
    }
    // The place must be found before `stored` is moved into the new entry.
    auto at = LowerBound(stored);
    entries_.insert(at, Entry{std::move(stored), item});
}

void BVCollection::Remove(const Variant& index) {
    // Find throws before anything is erased, so a failed Remove leaves the collection unchanged.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(Find(index)));
}

Variant BVCollection::Item(const Variant& index) const { return entries_[Find(index)].value; }

bool BVCollection::Exists(const Variant& index) const {
    try {
        Find(index);
        return true;
    } catch (const ComError&) {
        return false;
    }
}

void BVCollection::RemoveAll() { entries_.clear(); }

// Stored keys may already be upper-cased and their original spelling is gone, so they could not be
// converted. Setting the value it already has fails too when there are elements.
void BVCollection::SetCaseSensitive(bool value) {
    if (!entries_.empty())
        Fail(com::E_FAIL, "Case sensitivity can not be changed after an element has been added to this collection");
    caseSensitive_ = value;
}

com::Ptr<com::Enumerator> BVCollection::NewEnum() { return com::MakePtr<KeyEnumerator>(com::Ptr<BVCollection>(this)); }

}  // namespace bv::helpers
