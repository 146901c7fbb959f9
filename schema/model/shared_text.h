// SharedText: the stored form of a member's string property. A member and its clones hold
// the same immutable text block, so a clone costs one count per property instead of a copy
// of every string. Setting a property gives that one member a new block; the others keep
// theirs. Null and assigned-empty take no block of their own.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/com/nullable_string.h"

namespace bv::schema {

class SharedText {
public:
    SharedText() noexcept = default;  // null
    SharedText(const com::NullableString& s) : block_(Make(s)) {}
    SharedText(const SharedText& o) noexcept : block_(o.block_) { Hold(block_); }
    SharedText(SharedText&& o) noexcept : block_(std::exchange(o.block_, nullptr)) {}
    SharedText& operator=(const SharedText& o) noexcept {
        Hold(o.block_);
        Drop(block_);
        block_ = o.block_;
        return *this;
    }
    SharedText& operator=(SharedText&& o) noexcept {
        if (this != &o) {
            Drop(block_);
            block_ = std::exchange(o.block_, nullptr);
        }
        return *this;
    }
    SharedText& operator=(const com::NullableString& s) {
        Block* b = Make(s);
        Drop(block_);
        block_ = b;
        return *this;
    }
    ~SharedText() { Drop(block_); }

    bool IsNull() const noexcept { return block_ == nullptr; }
    std::string_view view() const noexcept {
        return Stored(block_) ? std::string_view(Text(block_), block_->size) : std::string_view();
    }
    operator com::NullableString() const {
        return block_ ? com::NullableString(view()) : com::NullableString();
    }

private:
    // A count and a length; the characters follow the block, with a closing zero.
    struct Block {
        std::atomic<uint32_t> refs;
        uint32_t size;
    };
    static char* Text(Block* b) noexcept { return reinterpret_cast<char*>(b + 1); }

    // Every assigned empty string is this mark, not a block.
    static Block* Empty() noexcept { return reinterpret_cast<Block*>(uintptr_t{1}); }
    static bool Stored(Block* b) noexcept { return b != nullptr && b != Empty(); }
    static Block* Make(const com::NullableString& s) {
        if (s.IsNull()) return nullptr;
        const std::string_view v = s.view();
        if (v.empty()) return Empty();
        if (v.size() > UINT32_MAX) throw std::length_error("text too long");
        void* mem = ::operator new(sizeof(Block) + v.size() + 1);
        Block* b = ::new (mem) Block{{1}, static_cast<uint32_t>(v.size())};
        std::memcpy(Text(b), v.data(), v.size());
        Text(b)[v.size()] = 0;
        return b;
    }
    static void Hold(Block* b) noexcept {
        if (Stored(b)) b->refs.fetch_add(1, std::memory_order_relaxed);
    }
    static void Drop(Block* b) noexcept {
        if (!Stored(b)) return;
        if (b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            b->~Block();
            ::operator delete(b);
        }
    }

    Block* block_ = nullptr;
};

}  // namespace bv::schema

// A string property stored as SharedText: the getter and setter that override the
// interface's, and the field.
#define BV_TEXT_PROPERTY(Name, Init)                                                       \
public:                                                                                    \
    ::bv::com::NullableString Name() const override { return Name##_; }                    \
    void Set##Name(::bv::com::NullableString v) override { Name##_ = v; }                  \
                                                                                           \
private:                                                                                   \
    ::bv::schema::SharedText Name##_ = Init;                                               \
                                                                                           \
public:
