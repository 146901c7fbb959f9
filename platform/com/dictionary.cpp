/*
 * Stores an insertion-ordered map as a vector of slots plus a hash index from reduced keys to slot
 * positions. MakeKey turns a Variant into the reduced key, and lookups go through the index with
 * it; the slot keeps the key as the caller gave it. Removal marks a slot dead, and Compact later
 * squeezes dead slots out and renumbers the index. Insertion numbers only rise, so an enumerator
 * can keep its place while the map changes. The index must never point at a dead slot, and live_
 * must equal the number of index entries.
 */
#include "platform/com/dictionary.h"

#include <algorithm>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>

#include "platform/com/enumerators.h"
#include "platform/text/case_fold.h"

namespace bv::com {

namespace {
constexpr const char* kSource = "Dictionary";

[[noreturn]] void NotFound() {
    throw ComError(Dictionary::ElementNotFound, kSource, "Element not found");
}
}  // namespace

const DispatchTable<Dictionary>& Dictionary::Table() {
    // Built once, on first use. Both Put and PutRef of Item reach SetItem, so plain and Set
    // assignments behave alike, while the Get of Item may itself add a key.
    static const DispatchTable<Dictionary> t = DispatchTable<Dictionary>("Dictionary")
        .Method("Add", &Dictionary::Add)
        .Method("Exists", &Dictionary::Exists)
        .Method("Items", &Dictionary::Items)
        .Method("Keys", &Dictionary::Keys)
        .Method("Remove", &Dictionary::Remove)
        .Method("RemoveAll", &Dictionary::RemoveAll)
        .Get("Count", &Dictionary::Count)
        .Get("Item", &Dictionary::Item)
        .Put("Item", &Dictionary::SetItem)
        .PutRef("Item", &Dictionary::SetItem)
        .Put("Key", &Dictionary::SetKey)
        .Get("CompareMode", &Dictionary::CompareMode)
        .Put("CompareMode", &Dictionary::SetCompareMode)
        .Default("Item")
        .Enum(&Dictionary::NewEnum);
    return t;
}

// The tag is compared first, so an error code 5 and the number 5 are different keys. Only the
// field belonging to the tag counts.
bool Dictionary::Key::operator==(const Key& o) const noexcept {
    if (tag != o.tag) return false;
    switch (tag) {
    case Empty:
    case Null: return true;
    case Int:
    case Err: return i == o.i;
    case Real: return d == o.d;
    case Text: return s == o.s;
    case Obj: return p == o.p;
    }
    return false;
}

// Must read the same field per tag as operator==, or equal keys could land in different buckets
// and not be found. Empty and Null hash by tag alone.
std::size_t Dictionary::KeyHash::operator()(const Key& k) const noexcept {
    std::size_t h = std::hash<int>()(k.tag);
    switch (k.tag) {
    case Key::Int:
    case Key::Err: h ^= std::hash<int64_t>()(k.i) * 31; break;
    case Key::Real: h ^= std::hash<double>()(k.d) * 31; break;
    case Key::Text: h ^= std::hash<std::string>()(k.s) * 31; break;
    case Key::Obj: h ^= std::hash<const void*>()(k.p) * 31; break;
    default: break;
    }
    return h;
}

Dictionary::Key Dictionary::MakeKey(const Variant& v) const {
    Key k;
    auto real = [&k](double d) {
        // Whole numbers are one key whatever their kind: 1, 1# and CByte(1) are the same.
        if (std::isfinite(d) && d == std::floor(d) && d >= -9.2e18 && d <= 9.2e18) {
            // The bounds above keep this cast inside int64_t. A double 2.0 becomes Int 2, while
            // 2.5 stays Real.
            k.tag = Key::Int;
            k.i = static_cast<int64_t>(d);
        } else {
            k.tag = Key::Real;
            k.d = d;
        }
    };
    switch (v.vt()) {
    case VT_EMPTY: k.tag = Key::Empty; break;
    case VT_NULL: k.tag = Key::Null; break;
    case VT_BOOL: case VT_I1: case VT_I2: case VT_I4: case VT_I8:
    case VT_UI1: case VT_UI2: case VT_UI4:
        k.tag = Key::Int;
        k.i = v.intVal();
        break;
    case VT_UI8:
        if (v.uintVal() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            k.tag = Key::Int;
            k.i = static_cast<int64_t>(v.uintVal());
        } else {
            // Values past the int64_t maximum are keyed as doubles, so 2^63 held unsigned and 2^63
            // as a Double are one key.
            k.tag = Key::Real;
            k.d = static_cast<double>(v.uintVal());
        }
        break;
    case VT_R4: case VT_R8: case VT_DATE: real(v.dblVal()); break;
    case VT_CY:
        // Tested on the scaled integer, so whole amounts stay exact: 20000 gives Int 2, and 15000
        // goes on as the double 1.5, matching a Double key 1.5.
        if (v.cyVal().scaled % 10000 == 0) {
            k.tag = Key::Int;
            k.i = v.cyVal().scaled / 10000;
        } else {
            real(static_cast<double>(v.cyVal().scaled) / 10000.0);
        }
        break;
    case VT_BSTR:
        k.tag = Key::Text;
        k.s = mode_ == BinaryCompare ? v.strVal() : text::FoldCase(v.strVal());
        break;
    case VT_DISPATCH: case VT_UNKNOWN:
        k.tag = Key::Obj;
        // The cast to void yields the address of the complete object, so one object reached
        // through different base pointers is one key. Nothing is the null pointer, a valid key.
        k.p = v.objVal() ? dynamic_cast<const void*>(v.objVal().get()) : nullptr;
        break;
    case VT_ERROR:
        k.tag = Key::Err;
        k.i = v.scode();
        break;
    default:
        // Arrays (and anything else that is not a single value) cannot be keys.
        ThrowVbError(vb::TypeMismatch, kSource);
    }
    return k;
}

// The caller must have checked that k is absent: emplace ignores a duplicate, which would leave a
// live slot the index cannot reach. If emplace throws, the slot is taken back; the skipped
// insertion number does no harm, as only the order matters.
std::size_t Dictionary::Insert(const Variant& key, Key k, const Variant& item) {
    slots_.push_back(Slot{key, item, true, nextSeq_++});
    try {
        index_.emplace(std::move(k), slots_.size() - 1);
    } catch (...) {
        slots_.pop_back();
        throw;
    }
    ++live_;
    return slots_.size() - 1;
}

void Dictionary::Add(const Variant& key, const Variant& item) {
    Key k = MakeKey(key);
    if (index_.count(k)) ThrowVbError(vb::KeyAlreadyAssociated, kSource);
    Insert(key, std::move(k), item);
}

bool Dictionary::Exists(const Variant& key) const {
    return index_.count(MakeKey(key)) != 0;
}

// The pointer leads into slots_, so use it before the dictionary next changes: growth or
// compaction moves the items.
const Variant* Dictionary::Find(const Variant& key) const {
    auto it = index_.find(MakeKey(key));
    return it == index_.end() ? nullptr : &slots_[it->second].item;
}

Variant Dictionary::Item(const Variant& key) {
    Key k = MakeKey(key);
    auto it = index_.find(k);
    if (it != index_.end()) return slots_[it->second].item;
    Insert(key, std::move(k), Variant());
    return Variant();
}

void Dictionary::SetItem(const Variant& key, const Variant& item) {
    Key k = MakeKey(key);
    auto it = index_.find(k);
    if (it == index_.end()) {
        Insert(key, std::move(k), item);
        return;
    }
    // The old item is released on return, once the slot holds the new one.
    Variant old = std::exchange(slots_[it->second].item, item);
}

void Dictionary::SetKey(const Variant& key, const Variant& newKey) {
    Key oldK = MakeKey(key);
    Key newK = MakeKey(newKey);
    auto it = index_.find(oldK);
    if (it == index_.end()) NotFound();
    if (oldK == newK) {
        slots_[it->second].key = newKey;  // same key, new spelling (text mode)
        return;
    }
    if (index_.count(newK)) ThrowVbError(vb::KeyAlreadyAssociated, kSource);
    // Read before emplace, which may rehash and invalidate the iterator. The new entry goes in
    // before the old one is erased, so a failed allocation leaves the old key working.
    std::size_t pos = it->second;
    index_.emplace(std::move(newK), pos);
    index_.erase(oldK);
    slots_[pos].key = newKey;
}

// With 17 slots the compaction threshold is 17 / 2 = 8, so slots are squeezed once 7 live ones
// remain.
void Dictionary::Remove(const Variant& key) {
    auto it = index_.find(MakeKey(key));
    if (it == index_.end()) NotFound();
    std::size_t pos = it->second;
    index_.erase(it);
    --live_;
    // The removed item is released last: its destructor may call back into us.
    const uint64_t seq = slots_[pos].seq;  // stays: the slots remain in insertion order
    Slot dead{std::move(slots_[pos].key), std::move(slots_[pos].item), false, seq};
    slots_[pos] = Slot{Variant(), Variant(), false, seq};
    // Keep dead slots from piling up: compact once they outnumber the live ones.
    if (slots_.size() > 16 && live_ < slots_.size() / 2) Compact();
}

void Dictionary::Compact() {
    // Moves the live slots down and renumbers the index in place; keys are not re-folded.
    std::vector<std::size_t> moved(slots_.size());
    std::size_t out = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].live) continue;
        if (out != i) slots_[out] = std::move(slots_[i]);
        // Live, dead, live gives moved[0] = 0 and moved[2] = 1. A dead slot's entry stays 0 and is
        // not read, since no index entry refers to it.
        moved[i] = out++;
    }
    slots_.resize(out);
    for (auto& entry : index_) entry.second = moved[entry.second];
}

void Dictionary::RemoveAll() {
    // Release the items only after the dictionary is consistent again: an item's
    // destructor may call back into it.
    std::vector<Slot> old;
    old.swap(slots_);
    index_.clear();
    // nextSeq_ is not reset, so a walk already under way still finds keys added after this.
    live_ = 0;
}

VariantArray Dictionary::Keys() const {
    VariantArray out;
    out.reserve(live_);
    for (const Slot& s : slots_)
        if (s.live) out.push_back(s.key);
    return out;
}

// Goes through the slots as Keys does, so entry n here belongs to key n there.
VariantArray Dictionary::Items() const {
    VariantArray out;
    out.reserve(live_);
    for (const Slot& s : slots_)
        if (s.live) out.push_back(s.item);
    return out;
}

void Dictionary::SetCompareMode(int32_t mode) {
    if (mode < BinaryCompare || mode > DatabaseCompare) ThrowVbError(vb::InvalidProcedureCall, kSource);
    // Indexed text keys were folded under the current mode and would no longer match after a
    // switch.
    if (live_ != 0) ThrowVbError(vb::InvalidProcedureCall, kSource);
    mode_ = mode;
    // Dead slots may remain even when no key is live.
    slots_.clear();
    index_.clear();
}

// Remembers the insertion number of the key it gave last and goes on at the first live
// slot after it, found by binary search: slots stay in insertion order through removals
// and compaction.
class Dictionary::Walker : public Enumerator {
public:
    explicit Walker(Ptr<Dictionary> owner) : owner_(std::move(owner)) {}
    bool Next(Variant& out) override {
        const auto& slots = owner_->slots_;
        auto it = std::upper_bound(slots.begin(), slots.end(), last_, [](uint64_t s, const Slot& x) { return s < x.seq; });
        while (it != slots.end() && !it->live) ++it;
        // last_ is left alone at the end, so a key added later is still given by another call.
        if (it == slots.end()) return false;
        last_ = it->seq;
        out = it->key;
        return true;
    }
    // Insertion numbers start at 1, so 0 lies before the first slot.
    void Reset() override { last_ = 0; }

private:
    Ptr<Dictionary> owner_;
    uint64_t last_ = 0;
};

Ptr<Enumerator> Dictionary::NewEnum() {
    return MakePtr<Walker>(Ptr<Dictionary>(this));
}

}  // namespace bv::com
