// Base of every reference-counted object of the toolkit. An object lives while someone
// holds it through a Ptr<T>; identity is the object's address.
#pragma once

#include <atomic>
#include <cstdint>

namespace bv::com {

class Object {
public:
    Object() noexcept = default;
    // A copy is a new object: it starts unheld, whatever the source's count.
    Object(const Object&) noexcept {}
    Object& operator=(const Object&) noexcept { return *this; }
    virtual ~Object() = default;

    void AddRef() const noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void Release() const noexcept {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) LastReleased();
    }
    // Holders right now; for tests and diagnostics only.
    long RefCount() const noexcept { return refs_.load(std::memory_order_relaxed); }

protected:
    // The last holder has let go: the object deletes itself. An object that runs code of
    // its own before it goes (a script class's Class_Terminate) may hold itself again
    // meanwhile; it is deleted when that hold, or one the code kept, is released.
    virtual void LastReleased() const noexcept { delete this; }
    // For containers of Variants (a Dictionary of Dictionaries a million deep): deletes
    // the object; one whose last holder goes while another such object or an array is
    // being freed on this thread waits until that one is done, so that a chain is freed
    // in a loop, not by recursion (variant.cpp).
    static void DeleteUnnested(const Object* object) noexcept;

private:
    mutable std::atomic<long> refs_{0};
};

}  // namespace bv::com
