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
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
    }
    // Holders right now; for tests and diagnostics only.
    long RefCount() const noexcept { return refs_.load(std::memory_order_relaxed); }

private:
    mutable std::atomic<long> refs_{0};
};

}  // namespace bv::com
