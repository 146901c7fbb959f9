// Storage of a reading tree: pools of elements and attributes, namespace scopes and the
// names used, all owned by the document and freed together without recursion.
#ifndef BVXMLLIB5_XMLIO_TREE_STORE_H
#define BVXMLLIB5_XMLIO_TREE_STORE_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bvxmllib5/xml_document.h"

namespace BvXmlLib5 {
namespace TreeDetail {

/// A prefix bound to a namespace URI by a declaration on an element.
struct Binding {
    const BvString* prefix;
    const BvString* uri;
};

/// The namespace bindings declared on one element (and, through the parent chain, on its
/// ancestors). Elements without declarations share their parent's scope.
struct Scope {
    const CXmlDocument* document;
    const Scope* parent;
    const BvString* defaultNamespace;
    const Binding* bindings;
    std::uint32_t count;
};

/// Objects of one type in chunks that never move. Runs of consecutive objects come from
/// one chunk, so an element's attributes are one array. The chunk sizes double up to a
/// cap, so a small document costs little and a large one few allocations.
template <typename T>
class Pool {
public:
    Pool() = default;
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;
    ~Pool() { Clear(); }

    /// Storage for `n` consecutive objects; the caller constructs all of them at once
    /// (their constructors do not throw).
    T* Allocate(std::size_t n) {
        if (static_cast<std::size_t>(m_limit - m_next) < n) Grow(n);
        T* p = m_next;
        m_next += n;
        return p;
    }
    /// True when the next Allocate(1) returns `p`.
    bool IsNext(const T* p) const { return p == m_next && m_next != m_limit; }

    /// Destroys every object and frees the chunks.
    void Clear() {
        for (std::size_t i = 0; i < m_chunks.size(); ++i) {
            T* end = i + 1 == m_chunks.size() ? m_next : m_chunks[i].end;
            for (T* p = m_chunks[i].begin; p != end; ++p) p->~T();
            ::operator delete(m_chunks[i].begin);
        }
        m_chunks.clear();
        m_next = m_limit = nullptr;
        m_nextCapacity = kFirstChunk;
    }

private:
    static constexpr std::size_t kFirstChunk = 32;
    static constexpr std::size_t kMaxChunk = 4096;

    struct Chunk {
        T* begin;
        T* end;  // end of the constructed objects once the chunk is no longer the last
    };

    void Grow(std::size_t n) {
        std::size_t capacity = m_nextCapacity < n ? n : m_nextCapacity;
        if (m_nextCapacity < kMaxChunk) m_nextCapacity *= 2;
        T* begin = static_cast<T*>(::operator new(capacity * sizeof(T)));
        if (!m_chunks.empty()) m_chunks.back().end = m_next;
        m_chunks.push_back(Chunk{begin, begin});
        m_next = begin;
        m_limit = begin + capacity;
    }

    std::vector<Chunk> m_chunks;
    T* m_next = nullptr;
    T* m_limit = nullptr;
    std::size_t m_nextCapacity = kFirstChunk;
};

/// Bump allocation of trivially destructible records (scopes and their bindings).
class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena() { Clear(); }

    void* Allocate(std::size_t bytes) {
        bytes = (bytes + 7) & ~static_cast<std::size_t>(7);
        if (static_cast<std::size_t>(m_limit - m_next) < bytes) Grow(bytes);
        void* p = m_next;
        m_next += bytes;
        return p;
    }
    void Clear() {
        for (char* block : m_blocks) ::operator delete(block);
        m_blocks.clear();
        m_next = m_limit = nullptr;
    }

private:
    void Grow(std::size_t bytes) {
        const std::size_t size = bytes > 16384 ? bytes : 16384;
        char* block = static_cast<char*>(::operator new(size));
        m_blocks.push_back(block);
        m_next = block;
        m_limit = block + size;
    }

    std::vector<char*> m_blocks;
    char* m_next = nullptr;
    char* m_limit = nullptr;
};

/// An open element while a tree is built, with its last child so far (appending a child
/// is constant time without a last-child field in every element).
struct Frame {
    CXmlElement* element;
    CXmlElement* lastChild;
};

struct Store {
    explicit Store(const CXmlDocument* document)
        : rootScope{document, nullptr, &EmptyString(), nullptr, 0} {}

    static const BvString& EmptyString() {
        static const BvString empty;
        return empty;
    }

    CXmlElement* NewElement(const QName* name, const Scope* scope) {
        return new (elements.Allocate(1)) CXmlElement(name, scope);
    }
    CXmlAttribute* NewAttributes(const QName* const* names, std::uint32_t count) {
        CXmlAttribute* first = attributes.Allocate(count);
        for (std::uint32_t i = 0; i < count; ++i) new (first + i) CXmlAttribute(names[i]);
        return first;
    }

    const BvString* InternString(const BvString& text) {
        auto it = strings.find(text);
        if (it != strings.end()) return it->second;
        const BvString* stored = &stringStore.emplace_back(text);
        strings.emplace(text, stored);
        return stored;
    }

    Pool<CXmlElement> elements;
    Pool<CXmlAttribute> attributes;
    Arena arena;
    Scope rootScope;
    std::vector<Frame> stack;
    std::vector<Binding> pending;  // declarations for the next element to start
    std::deque<QName> names;
    std::unordered_map<BvString, const QName*> nameIndex;  // key: URI, U+0001, local name
    std::deque<BvString> stringStore;
    std::unordered_map<BvString, const BvString*> strings;
};

}  // namespace TreeDetail
}  // namespace BvXmlLib5

#endif
