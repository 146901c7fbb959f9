// Variant: shared strings and arrays, array shape and elements, identity-style equality.
#include "platform/com/variant.h"

#include <limits>
#include <new>

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"

namespace bv::com {

namespace detail {
// Shared array storage. `lower` and `counts` hold one entry per dimension; a
// one-dimensional array takes its count from the element vector, so that arrayRef() may
// resize it.
struct ArrayData {
    // Starts at 1 for the creator, so a new array is owned without a further increment.
    mutable std::atomic<long> refs{1};
    // Decides which vector is in use: bytes for VT_UI1, items otherwise. The other one stays
    // empty.
    uint16_t elementVt = VT_VARIANT;
    bool fixed = false;
    std::vector<int32_t> lower;
    // Read only for two or more dimensions. With one, the entry may be stale: an array built from
    // a list of 3 stores 0 here while Count(0) gives 3.
    std::vector<int32_t> counts;
    VariantArray items;
    ByteArray bytes;

    std::size_t Size() const { return elementVt == VT_UI1 ? bytes.size() : items.size(); }
    int Dims() const {
        // Elements pushed into an array without dimensions make it a 0-based list.
        if (lower.empty()) return Size() ? 1 : 0;
        return static_cast<int>(lower.size());
    }
    // d counts from 0 here, while LBound and UBound take dimensions from 1.
    int32_t Lower(int d) const { return lower.empty() ? 0 : lower[d]; }
    int64_t Count(int d) const {
        return Dims() == 1 ? static_cast<int64_t>(Size()) : counts[d];
    }
};
}  // namespace detail

using detail::ArrayData;

namespace {

// Freeing an array frees the arrays it holds, and theirs in turn: an array nested a
// million deep would recurse once per level. Arrays (and containers, Object::
// DeleteUnnested) whose last holder goes while another is being freed wait in a list
// that the outermost release empties in a loop.
struct Unnested {
    // True while this thread is inside FreeUnnested; Release and Object::DeleteUnnested then queue
    // instead of deleting.
    bool active = false;
    std::vector<const ArrayData*> arrays;
    std::vector<const Object*> objects;
};
// One list per thread, so queueing needs no lock.
thread_local Unnested t_unnested;

template <class F>
void FreeUnnested(F first) noexcept {
    Unnested& u = t_unnested;
    u.active = true;
    first();
    while (!u.arrays.empty() || !u.objects.empty()) {
        if (!u.arrays.empty()) {
            // The entry is taken off the list before the delete, because the delete may push
            // further entries.
            const ArrayData* next = u.arrays.back();
            u.arrays.pop_back();
            delete next;
        } else {
            const Object* next = u.objects.back();
            u.objects.pop_back();
            delete next;
        }
    }
    u.active = false;
}

void Release(const ArrayData* a) noexcept {
    // fetch_sub returns the count before the decrement, so 1 means that this was the last holder.
    if (a->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    if (t_unnested.active) {
        t_unnested.arrays.push_back(a);
        return;
    }
    FreeUnnested([a] { delete a; });
}

ArrayData* NewArray(uint16_t elementVt) {
    auto* a = new ArrayData;
    a->elementVt = elementVt;
    return a;
}

// The element count of these dimensions; 9 for a negative count or one beyond memory.
std::size_t CountOf(std::span<const ArrayBound> bounds) {
    // Without this, no dimensions would give the empty product 1 instead of 0 elements.
    if (bounds.empty()) return 0;
    uint64_t n = 1;
    for (const ArrayBound& b : bounds) {
        if (b.count < 0) ThrowVbError(vb::SubscriptOutOfRange);
        // The upper bound must fit a Long as well.
        if (static_cast<int64_t>(b.lower) + b.count - 1 > std::numeric_limits<int32_t>::max())
            ThrowVbError(vb::SubscriptOutOfRange);
        // n is at most 2^31 before this step and a count is below 2^31, so the product fits 64
        // bits. Checking after each dimension keeps it so.
        n *= static_cast<uint64_t>(b.count);
        if (n > (uint64_t{1} << 31)) ThrowVbError(vb::OutOfMemory);
    }
    return static_cast<std::size_t>(n);
}

// Records the bounds only; the caller sizes the elements to match with Resize.
void Shape(ArrayData& a, std::span<const ArrayBound> bounds) {
    a.lower.clear();
    a.counts.clear();
    for (const ArrayBound& b : bounds) {
        a.lower.push_back(b.lower);
        a.counts.push_back(b.count);
    }
}

// Sets the element count; a size beyond memory is 7 "Out of memory", as in VB.
void Resize(ArrayData& a, std::size_t n) {
    try {
        if (a.elementVt == VT_UI1) {
            a.bytes.resize(n);
            a.bytes.shrink_to_fit();
        } else {
            a.items.resize(n);
            a.items.shrink_to_fit();
        }
    } catch (const std::bad_alloc&) {
        ThrowVbError(vb::OutOfMemory);
    }
}

// The flat position of an element: the first index varies fastest.
std::size_t Offset(const ArrayData& a, std::span<const int32_t> index) {
    const int dims = a.Dims();
    if (static_cast<int>(index.size()) != dims || dims == 0) ThrowVbError(vb::SubscriptOutOfRange);
    uint64_t offset = 0, stride = 1;
    for (int d = 0; d < dims; ++d) {
        // Subtracting in 64 bits keeps a large index minus a negative lower bound from
        // overflowing.
        const int64_t i = static_cast<int64_t>(index[d]) - a.Lower(d);
        const int64_t n = a.Count(d);
        if (i < 0 || i >= n) ThrowVbError(vb::SubscriptOutOfRange);
        // With counts 3 and 4 and lower bounds 0, index {2, 3} gives 2 * 1 + 3 * 3 = 11.
        offset += static_cast<uint64_t>(i) * stride;
        stride *= static_cast<uint64_t>(n);
    }
    // A multi-dimensional vector resized through arrayRef() must not be read past its end.
    if (offset >= a.Size()) ThrowVbError(vb::SubscriptOutOfRange);
    return static_cast<std::size_t>(offset);
}

}  // namespace

const std::string& Variant::EmptyString() noexcept {
    static const std::string empty;
    return empty;
}

const Ptr<Object>& Variant::NullObject() noexcept {
    static const Ptr<Object> none;
    return none;
}

Variant::Variant(std::string s) : vt_(VT_BSTR) {
    // An empty string is held as a null pointer and allocates nothing, so code that touches s_
    // must test it first.
    s_ = s.empty() ? nullptr : new detail::SharedString(std::move(s));
}
Variant::Variant(std::string_view s) : Variant(std::string(s)) {}
Variant::Variant(const char* s) : Variant(s ? std::string(s) : std::string()) {}
// Every object is held as VT_DISPATCH, Nothing included (as VB's "Set x = Nothing").
Variant::Variant(Ptr<Object> o) noexcept : vt_(VT_DISPATCH) { new (&o_) Ptr<Object>(std::move(o)); }
Variant::Variant(VariantArray a) : vt_(VT_ARRAY | VT_VARIANT) {
    a_ = NewArray(VT_VARIANT);
    a_->items = std::move(a);
    // One dimension even when the list is empty, so the bounds read 0 to -1; an array with no
    // dimensions would raise an error instead.
    a_->lower = {0};
    a_->counts = {0};
}
Variant::Variant(ByteArray a) : vt_(VT_ARRAY | VT_UI1) {
    a_ = NewArray(VT_UI1);
    a_->bytes = std::move(a);
    a_->lower = {0};
    a_->counts = {0};
}

// Shares the flag and the loop with Release, so arrays inside objects inside arrays are freed
// without recursion too.
void Object::DeleteUnnested(const Object* object) noexcept {
    if (t_unnested.active) {
        t_unnested.objects.push_back(object);
        return;
    }
    FreeUnnested([object] { delete object; });
}

// vt_ must already be set, to a string, object or array kind. The payload is overwritten without a
// release, so it must not own anything.
void Variant::CopyShared(const Variant& o) noexcept {
    if (vt_ == VT_BSTR) {
        s_ = o.s_;
        // Relaxed is enough, since the source's own reference keeps the string alive meanwhile.
        if (s_) s_->refs.fetch_add(1, std::memory_order_relaxed);
    } else if (IsObjectKind(vt_)) {
        new (&o_) Ptr<Object>(o.o_);
    } else {
        a_ = o.a_;
        a_->refs.fetch_add(1, std::memory_order_relaxed);
    }
}

void Variant::AppendString(std::string_view tail) {
    if (vt_ != VT_BSTR) ThrowVbError(vb::TypeMismatch);
    if (tail.empty()) return;
    // A sole holder appends in place; with other holders a new string is built, so that they keep
    // the old text.
    if (s_ && s_->refs.load(std::memory_order_acquire) == 1) {
        const_cast<detail::SharedString*>(s_)->text.append(tail);
        return;
    }
    std::string text;
    text.reserve(strVal().size() + tail.size());
    text += strVal();
    text += tail;
    *this = Variant(std::move(text));
}

// Leaves vt_ and the payload as they were, so the caller must overwrite them or be ending the
// Variant's life.
void Variant::ReleaseShared() noexcept {
    if (vt_ == VT_BSTR) {
        if (s_ && s_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete s_;
    } else if (IsObjectKind(vt_)) {
        // The Ptr lives in a union, so its destructor has to be called by hand.
        o_.~Ptr<Object>();
    } else {
        Release(a_);
    }
}

// Ownership moves with the raw payload bytes and no reference count changes. This relies on a Ptr
// being movable by copying its bytes.
void Variant::Swap(Variant& o) noexcept {
    std::swap(vt_, o.vt_);
    uint64_t bits;
    std::memcpy(&bits, &u_, sizeof bits);
    Bits(o, *this);
    std::memcpy(&o.u_, &bits, sizeof bits);
}

Variant Variant::Null() noexcept {
    Variant v;
    v.vt_ = VT_NULL;
    return v;
}

Variant Variant::Error(HRESULT scode) noexcept {
    Variant v;
    v.vt_ = VT_ERROR;
    // The code goes into the integer payload, where operator== compares it by the default case.
    v.i_ = scode;
    return v;
}

Variant Variant::Missing() noexcept { return Error(DISP_E_PARAMNOTFOUND); }

bool Variant::IsMissing() const noexcept {
    return vt_ == VT_ERROR && scode() == DISP_E_PARAMNOTFOUND;
}

// Goes by kind alone: a Date or a string of digits is not numeric, a Boolean is.
bool Variant::IsNumeric() const noexcept {
    switch (vt_) {
    case VT_I1: case VT_I2: case VT_I4: case VT_I8:
    case VT_UI1: case VT_UI2: case VT_UI4: case VT_UI8:
    case VT_R4: case VT_R8: case VT_CY: case VT_BOOL:
        return true;
    default:
        return false;
    }
}

Variant Variant::MakeArray(std::span<const ArrayBound> bounds, uint16_t elementVt, bool fixed) {
    if (elementVt != VT_VARIANT && elementVt != VT_UI1) ThrowVbError(vb::TypeMismatch);
    // Bad bounds throw here, before anything is allocated.
    const std::size_t n = CountOf(bounds);
    Variant v;
    // vt_ is set only after the allocation, so if that throws v is still Empty and owns nothing.
    v.a_ = NewArray(elementVt);
    v.vt_ = VT_ARRAY | elementVt;
    v.a_->fixed = fixed;
    Shape(*v.a_, bounds);
    Resize(*v.a_, n);
    return v;
}

Variant Variant::MakeArray(VariantArray items, int32_t lower) {
    // The last index must fit a Long: lower + size - 1. An empty list has no last index and skips
    // the test.
    if (!items.empty() && static_cast<int64_t>(lower) + static_cast<int64_t>(items.size()) - 1 >
                              std::numeric_limits<int32_t>::max())
        ThrowVbError(vb::SubscriptOutOfRange);
    Variant v(std::move(items));
    v.a_->lower = {lower};
    return v;
}

ArrayData& Variant::Array(uint16_t elementVt) const {
    // An elementVt of 0 accepts either array kind.
    if (!IsArray() || (elementVt && vt_ != (VT_ARRAY | elementVt))) ThrowVbError(vb::TypeMismatch);
    return *a_;
}

// Copy on write: each change to an array goes through here, so that other holders keep what they
// had. References taken earlier may point into the storage left to them.
ArrayData& Variant::WritableArray(uint16_t elementVt) {
    Array(elementVt);
    if (a_->refs.load(std::memory_order_acquire) > 1) {
        auto* copy = new ArrayData;
        copy->elementVt = a_->elementVt;
        copy->fixed = a_->fixed;
        copy->lower = a_->lower;
        copy->counts = a_->counts;
        copy->items = a_->items;
        copy->bytes = a_->bytes;
        Release(a_);
        a_ = copy;
    }
    return *a_;
}

const VariantArray& Variant::arrayVal() const { return Array(VT_VARIANT).items; }
// Use the reference before copying this Variant: a copy shares the storage again and would see
// later writes through it.
VariantArray& Variant::arrayRef() { return WritableArray(VT_VARIANT).items; }
const ByteArray& Variant::bytesVal() const { return Array(VT_UI1).bytes; }
ByteArray& Variant::bytesRef() { return WritableArray(VT_UI1).bytes; }

int Variant::ArrayDims() const { return Array().Dims(); }

int32_t Variant::LBound(int dim) const {
    const ArrayData& a = Array();
    if (dim < 1 || dim > a.Dims()) ThrowVbError(vb::SubscriptOutOfRange);
    return a.Lower(dim - 1);
}

int32_t Variant::UBound(int dim) const {
    const ArrayData& a = Array();
    if (dim < 1 || dim > a.Dims()) ThrowVbError(vb::SubscriptOutOfRange);
    // An empty dimension ends one below its start: lower 0 and count 0 give -1.
    return static_cast<int32_t>(a.Lower(dim - 1) + a.Count(dim - 1) - 1);
}

std::vector<ArrayBound> Variant::ArrayBounds() const {
    const ArrayData& a = Array();
    std::vector<ArrayBound> out;
    for (int d = 0; d < a.Dims(); ++d)
        out.push_back(ArrayBound{a.Lower(d), static_cast<int32_t>(a.Count(d))});
    return out;
}

std::size_t Variant::ArrayCount() const { return Array().Size(); }

bool Variant::IsFixedArray() const { return Array().fixed; }

Variant Variant::GetElement(std::span<const int32_t> index) const {
    const ArrayData& a = Array();
    const std::size_t at = Offset(a, index);
    // The byte is wrapped as a Byte Variant; the result is a copy in either case.
    if (a.elementVt == VT_UI1) return Variant(a.bytes[at]);
    return a.items[at];
}

void Variant::SetElement(std::span<const int32_t> index, Variant value) {
    if (vt_ == (VT_ARRAY | VT_UI1)) {
        const uint8_t b = CByte(value);  // before unsharing: a failed conversion changes nothing
        ArrayData& a = WritableArray();
        a.bytes[Offset(a, index)] = b;
        return;
    }
    ElementRef(index) = std::move(value);
}

// Refuses byte arrays, which hold no Variant that could be referred to.
Variant& Variant::ElementRef(std::span<const int32_t> index) {
    Offset(Array(VT_VARIANT), index);  // check first, so a bad index copies nothing
    ArrayData& a = WritableArray(VT_VARIANT);
    return a.items[Offset(a, index)];
}

void Variant::ReDim(std::span<const ArrayBound> bounds, bool preserve) {
    const ArrayData& old = Array();
    if (old.fixed) ThrowVbError(vb::ArrayFixed);
    const std::size_t n = CountOf(bounds);
    // An array without dimensions has nothing to preserve and accepts any shape.
    if (preserve && old.Dims() > 0) {
        const int dims = old.Dims();
        if (static_cast<int>(bounds.size()) != dims) ThrowVbError(vb::SubscriptOutOfRange);
        for (int d = 0; d < dims; ++d) {
            if (bounds[d].lower != old.Lower(d)) ThrowVbError(vb::SubscriptOutOfRange);
            // Only the last count may change, as it alone leaves the stride of every index as it
            // was. Growing 2 by 2 to 3 by 2 would move {1, 1} from place 3 to place 4.
            if (d + 1 < dims && bounds[d].count != old.Count(d)) ThrowVbError(vb::SubscriptOutOfRange);
        }
    }
    ArrayData& a = WritableArray();
    // Clearing first makes Resize fill the whole array with fresh elements.
    if (!preserve) {
        a.items.clear();
        a.bytes.clear();
        Shape(a, {});  // no dimensions, should the new size not fit in memory
    }
    Resize(a, n);  // keeps the elements there when it fails
    // Shape comes after Resize, so with Preserve a failed allocation leaves the old bounds
    // matching the old elements.
    Shape(a, bounds);
}

void Variant::Erase() {
    ArrayData& a = WritableArray();
    // A fixed array keeps its bounds and size, and its elements go back to Empty or 0.
    if (a.fixed) {
        const std::size_t n = a.Size();
        a.items.assign(a.elementVt == VT_UI1 ? 0 : n, Variant());
        a.bytes.assign(a.elementVt == VT_UI1 ? n : 0, 0);
        return;
    }
    a.lower.clear();
    a.counts.clear();
    // Swapping with a temporary gives the memory back, which clear() need not do.
    VariantArray().swap(a.items);
    ByteArray().swap(a.bytes);
}

bool Variant::operator==(const Variant& o) const {
    // No conversion takes place: a Long 1 and an Integer 1 are unequal.
    if (vt_ != o.vt_) return false;
    switch (vt_) {
    case VT_EMPTY: case VT_NULL:
        return true;
    case VT_R4: case VT_R8: case VT_DATE:
        // A floating-point comparison, so a NaN does not equal even itself.
        return d_ == o.d_;
    case VT_BSTR:
        return s_ == o.s_ || strVal() == o.strVal();
    case VT_DISPATCH: case VT_UNKNOWN:
        return SameObject(o_.get(), o.o_.get());
    case VT_ARRAY | VT_VARIANT:
    case VT_ARRAY | VT_UI1:
        // Shared storage is equal at once. Otherwise the bounds must match too, and nested arrays
        // compare through this operator again.
        return a_ == o.a_ || (ArrayBounds() == o.ArrayBounds() && a_->items == o.a_->items &&
                              a_->bytes == o.a_->bytes);
    default:
        // Integers, Boolean, Currency and Error codes compare here by their integer payload.
        return i_ == o.i_;
    }
}

}  // namespace bv::com
