// Ptr<T>: intrusive smart pointer over Object's reference count. Compares by identity.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/com/object.h"

namespace bv::com {

template <class T>
class Ptr {
public:
    using element_type = T;

    Ptr() noexcept = default;
    Ptr(std::nullptr_t) noexcept {}
    // Takes a raw pointer and holds it (the count goes up by one).
    Ptr(T* p) noexcept : p_(p) { if (p_) p_->AddRef(); }
    Ptr(const Ptr& o) noexcept : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(const Ptr<U>& o) noexcept : Ptr(o.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(Ptr<U>&& o) noexcept : p_(o.detach()) {}
    ~Ptr() { if (p_) p_->Release(); }

    Ptr& operator=(Ptr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    void reset() noexcept { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }
    // Gives up the hold without releasing; the caller now owns one count.
    T* detach() noexcept { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

template <class T, class U>
bool operator==(const Ptr<T>& a, const Ptr<U>& b) noexcept {
    return static_cast<const void*>(a.get()) == static_cast<const void*>(b.get());
}
template <class T>
bool operator==(const Ptr<T>& a, std::nullptr_t) noexcept { return !a; }

// Creates a T and holds it.
template <class T, class... Args>
Ptr<T> MakePtr(Args&&... args) {
    return Ptr<T>(new T(std::forward<Args>(args)...));
}

// Checked cast: null when the object is not a U.
template <class U, class T>
Ptr<U> ptr_cast(const Ptr<T>& p) noexcept {
    return Ptr<U>(dynamic_cast<U*>(p.get()));
}

// True when both name the same object, seen through whatever base.
inline bool SameObject(const Object* a, const Object* b) noexcept {
    if (!a || !b) return a == b;
    return dynamic_cast<const void*>(a) == dynamic_cast<const void*>(b);
}

}  // namespace bv::com

template <class T>
struct std::hash<bv::com::Ptr<T>> {
    size_t operator()(const bv::com::Ptr<T>& p) const noexcept { return std::hash<const void*>()(p.get()); }
};
