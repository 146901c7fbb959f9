// SharedText: the stored form of a member's string property. A short text (up to 15 bytes)
// is kept inside the property itself; a longer one lives in an immutable counted block that
// a member and its clones share, so a clone costs one count per long text instead of a copy.
// Setting a property gives that one member its own text; the others keep theirs. Null and
// assigned-empty stay apart, as they do in NullableString.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string_view>

#include "platform/com/nullable_string.h"

namespace bv::schema {

class SharedText {
public:
    SharedText() noexcept { raw_[kTag] = kNull; }
    SharedText(const com::NullableString& s) { Set(s); }
    SharedText(const SharedText& o) noexcept {
        std::memcpy(raw_, o.raw_, sizeof raw_);
        if (Block* b = o.block()) b->refs.fetch_add(1, std::memory_order_relaxed);
    }
    SharedText& operator=(const SharedText& o) noexcept {
        if (this != &o) {
            if (Block* b = o.block()) b->refs.fetch_add(1, std::memory_order_relaxed);
            Release();
            std::memcpy(raw_, o.raw_, sizeof raw_);
        }
        return *this;
    }
    SharedText& operator=(const com::NullableString& s) {
        SharedText fresh(s);
        Release();
        std::memcpy(raw_, fresh.raw_, sizeof raw_);
        fresh.raw_[kTag] = kNull;  // the block, if any, now belongs to this
        return *this;
    }
    ~SharedText() { Release(); }

    bool IsNull() const noexcept { return raw_[kTag] == kNull; }
    std::string_view view() const noexcept {
        if (const Block* b = block()) return std::string_view(reinterpret_cast<const char*>(b + 1), b->size);
        if (IsNull()) return std::string_view();
        return std::string_view(raw_, static_cast<unsigned char>(raw_[kTag]));
    }
    operator com::NullableString() const { return IsNull() ? com::NullableString() : com::NullableString(view()); }

private:
    static constexpr std::size_t kTag = 15;      // the last byte: the inline length, or a mark
    static constexpr char kNull = char(0x7F);    // null text
    static constexpr char kShared = char(0x7E);  // the first bytes hold a Block pointer

    // A count and a length; the characters follow the block, with a closing zero.
    struct Block {
        std::atomic<uint32_t> refs;
        uint32_t size;
    };

    Block* block() const noexcept {
        if (raw_[kTag] != kShared) return nullptr;
        Block* b;
        std::memcpy(&b, raw_, sizeof b);
        return b;
    }
    void Set(const com::NullableString& s) {
        if (s.IsNull()) {
            raw_[kTag] = kNull;
            return;
        }
        const std::string_view v = s.view();
        if (v.size() <= kTag) {
            std::memcpy(raw_, v.data(), v.size());
            raw_[kTag] = static_cast<char>(v.size());
            return;
        }
        if (v.size() > UINT32_MAX) throw std::length_error("text too long");
        void* mem = ::operator new(sizeof(Block) + v.size() + 1);
        Block* b = ::new (mem) Block{{1}, static_cast<uint32_t>(v.size())};
        char* text = reinterpret_cast<char*>(b + 1);
        std::memcpy(text, v.data(), v.size());
        text[v.size()] = 0;
        std::memcpy(raw_, &b, sizeof b);
        raw_[kTag] = kShared;
    }
    void Release() noexcept {
        Block* b = block();
        if (b && b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            b->~Block();
            ::operator delete(b);
        }
    }

    alignas(8) char raw_[16];
};

// A group of fields that a member and its clones share until one of them changes a field:
// reading goes to the shared copy, Mutable() gives this holder a copy of its own first. A
// group never set reads as T's defaults and takes no storage.
template <class T>
class SharedFields {
public:
    SharedFields() noexcept = default;
    SharedFields(const SharedFields& o) noexcept : node_(o.node_) { Hold(node_); }
    SharedFields& operator=(const SharedFields& o) noexcept {
        Node* n = o.node_;
        Hold(n);
        Release();
        node_ = n;
        return *this;
    }
    ~SharedFields() { Release(); }

    const T& operator*() const noexcept { return node_ ? node_->value : Defaults(); }
    const T* operator->() const noexcept { return &**this; }
    T& Mutable() {
        if (!node_) {
            node_ = new Node();
        } else if (node_->refs.load(std::memory_order_acquire) != 1) {
            Node* own = new Node();
            own->value = node_->value;
            Release();
            node_ = own;
        }
        return node_->value;
    }

private:
    struct Node {
        std::atomic<uint32_t> refs{1};
        T value;
    };
    static const T& Defaults() {
        static const T defaults;
        return defaults;
    }
    static void Hold(Node* n) noexcept {
        if (n) n->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void Release() noexcept {
        if (node_ && node_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node_;
        node_ = nullptr;
    }
    Node* node_ = nullptr;
};

}  // namespace bv::schema

// A string property kept in the SharedFields member `Group`: the getter and setter that
// override the interface's.
#define BV_SHARED_TEXT_PROPERTY(Group, Name)                                               \
public:                                                                                    \
    ::bv::com::NullableString Name() const override { return Group->Name; }                \
    void Set##Name(::bv::com::NullableString v) override { Group.Mutable().Name = v; }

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
