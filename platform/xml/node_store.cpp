/*
 * Holds a document's nodes and strings in an arena and links the nodes into trees. NewNode makes
 * an unlinked record, the setters point it at strings copied into the same arena, and the link
 * functions put it into a child or attribute list, leaving the parent pointer and the version to
 * the caller. Nothing is freed singly: replaced values and removed nodes keep their memory until
 * Reset or the end of the document. Reset frees the arena or, while handles are pinned, sets it
 * aside.
 */
#include "platform/xml/node_store.h"

#include <cstdlib>
#include <new>
#include <stdexcept>

#include "platform/xml/xml_config.h"

namespace bv::xml::detail {

NodeRec* NodeRec::PrevSibling() const noexcept {
    const NodeRec* head = type == NODE_ATTRIBUTE ? (parent ? parent->attrs : nullptr)
                                                 : (parent ? parent->first : nullptr);
    return head == this ? nullptr : prev;
}

void* Arena::AllocateSlow(std::size_t size, std::size_t align) {
    // Adding `align` leaves room for the worst padding, which is align - 1 bytes.
    if (size + align > config::kArenaLargeString) {
        // A block of its own; the current block keeps its free space.
        char* b = static_cast<char*>(std::malloc(size + align));
        if (!b) throw std::bad_alloc();
        blocks_.push_back(b);
        held_ += size + align;
        return b + ((0 - reinterpret_cast<std::uintptr_t>(b)) & (align - 1));
    }
    // Small documents stay small; a big one moves to bigger blocks (fewer allocations). No
    // huge-page hint: the kernel's time to find huge pages swung load times by a factor of 100.
    const std::size_t bytes = blocks_.size() >= config::kArenaSmallBlocks ? config::kArenaBigBlock : config::kArenaBlock;
    char* b = static_cast<char*>(std::malloc(bytes));
    if (!b) throw std::bad_alloc();
    blocks_.push_back(b);
    held_ += bytes;
    cur_ = b;
    left_ = bytes;
    // The retry must fit, or it would come back here without end: both block sizes have to be at
    // least kArenaLargeString. What was left of the previous block is not used again.
    return Allocate(size, align);
}

const char* Arena::Copy(std::string_view s) {
    // An empty string costs no arena space; the literal outlives any arena.
    if (s.empty()) return "";
    char* p = static_cast<char*>(Allocate(s.size() + 1, 1));
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = '\0';
    return p;
}

void Arena::Clear() {
    for (char* b : blocks_) std::free(b);
    blocks_.clear();
    cur_ = nullptr;
    left_ = 0;
    held_ = 0;
}

std::size_t DocumentData::Hash::operator()(std::string_view s) const noexcept {
    // Eight bytes a step (names are short; a byte-wise hash cost a tenth of a load's time).
    const char* p = s.data();
    std::size_t n = s.size();
    // The length goes into the start value, so strings that differ only in trailing zero bytes,
    // which the padded last word cannot show, still start apart. An 11-byte name takes one full
    // step and then a word holding its last 3 bytes.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    while (n >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    if (n) {
        uint64_t w = 0;
        std::memcpy(&w, p, n);
        h = (h ^ w) * 0x94D049BB133111EBull;
    }
    return static_cast<std::size_t>(h ^ (h >> 32));
}

DocumentData::DocumentData(Document* owner) : owner_(owner) { docRec_.type = NODE_DOCUMENT; }

DocumentData::~DocumentData() = default;

void DocumentData::Reset() {
    // A handle (Node, NodeList, NamedNodeMap, a Dispatch face) may point into the old
    // records: they stay until the document dies. With none, they and any retired earlier go.
    if (owner_->pins_ > 0) {
        // The old top-level nodes become detached nodes of the retired tree.
        for (NodeRec* c = docRec_.first; c; c = c->next) c->parent = nullptr;
        retired_.push_back(std::move(arena_));
        arena_ = std::make_unique<Arena>();
    } else {
        arena_->Clear();
        retired_.clear();
    }
    // The table's keys and the recent views point into the old arena, so both must be emptied or
    // Intern would hand out strings that are freed now or at a later Reset.
    interned_.clear();
    for (std::string_view& r : recent_) r = {};
    doctype_ = DoctypeInfo{};
    docRec_.first = nullptr;
    // Also protects live lists on the document node, which hold no pin: the new version keeps them
    // from following a cached record that is gone.
    Touch();
}

NodeRec* DocumentData::NewNode(NodeType type) {
    void* p = arena_->Allocate(sizeof(NodeRec), alignof(NodeRec));
    NodeRec* n = new (p) NodeRec();
    n->type = static_cast<uint8_t>(type);
    // The slot starts out holding a value pointer; without this, an element made in code would
    // report that pointer's bytes as its line and column.
    if (type == NODE_ELEMENT) n->pos = SourcePos{0, 0};
    return n;
}

SourcePos SourcePosOf(const NodeRec* n) noexcept {
    if (n->type == NODE_ELEMENT) return n->pos;
    if (n->type == NODE_ATTRIBUTE && (n->flags & kReadHere) && n->parent) return n->parent->pos;
    return SourcePos{0, 0};
}

// Equal short strings share one copy until the next Reset. Longer ones are copied each time, so
// equal content does not imply equal pointers.
std::string_view DocumentData::Intern(std::string_view s) {
    if (s.size() > config::kInternMaxLength) {
        return {arena_->Copy(s), s.size()};
    }
    if (s.empty()) return std::string_view("", 0);
    // Most names repeat: a small direct-mapped cache answers them without hashing. Its slot
    // comes from the first eight bytes and the length.
    uint64_t head = 0;
    std::memcpy(&head, s.data(), s.size() < 8 ? s.size() : 8);
    // The shift keeps the top six bits, 0 to 63, one number for each slot. A collision merely
    // overwrites the slot; the table below still holds the string.
    const std::size_t slot = static_cast<std::size_t>(((head ^ s.size()) * 0x9E3779B97F4A7C15ull) >> 58) % kRecentSlots;
    std::string_view& recent = recent_[slot];
    if (recent.size() == s.size() && std::memcmp(recent.data(), s.data(), s.size()) == 0) return recent;
    auto it = interned_.find(s);
    if (it == interned_.end()) {
        const char* p = arena_->Copy(s);
        it = interned_.emplace(std::string_view(p, s.size()), p).first;
    }
    recent = std::string_view(it->second, s.size());
    return recent;
}

void DocumentData::SetName(NodeRec* n, std::string_view qname) {
    std::string_view v = Intern(qname);
    n->name = v.data();
    n->nameLen = static_cast<uint32_t>(v.size());
    std::size_t colon = qname.find(':');
    // "a:b" gets prefixLen 1 and local name "b"; "a:b:c" has the local name "b:c". A colon at
    // either end, or one too far along for 16 bits, leaves the name unprefixed.
    n->prefixLen = (colon == std::string_view::npos || colon == 0 || colon + 1 == qname.size() || colon > 0xFFFF)
                       ? 0 : static_cast<uint16_t>(colon);
}

// Not for elements: their slot holds the source position, which this would overwrite. The bytes
// are copied before the pointer changes, so `v` may be a view of the node's own old value.
void DocumentData::SetValue(NodeRec* n, std::string_view v) {
    if (v.size() > UINT32_MAX) throw std::length_error("A text or value of more than 4 GB cannot be held.");
    n->value = arena_->Copy(v);
    n->valueLen = static_cast<uint32_t>(v.size());
}

void DocumentData::SetNs(NodeRec* n, std::string_view ns) {
    std::string_view v = ns.empty() ? std::string_view() : Intern(ns);
    n->ns = v.empty() ? "" : v.data();
    n->nsLen = static_cast<uint32_t>(v.size());
}

void LinkLast(NodeRec*& head, NodeRec* n) noexcept {
    n->next = nullptr;
    if (!head) {
        head = n;
        n->prev = n;
        return;
    }
    NodeRec* last = head->prev;
    last->next = n;
    n->prev = last;
    head->prev = n;
}

// `n` must not be in a list. Putting N before the head A of A, B gives N the prev link to B, the
// last item, and makes A.prev N, so the new head again leads to the tail.
void LinkBefore(NodeRec*& head, NodeRec* n, NodeRec* ref) noexcept {
    if (!ref) {
        LinkLast(head, n);
        return;
    }
    n->next = ref;
    n->prev = ref->prev;
    if (ref == head) {
        head = n;
    } else {
        ref->prev->next = n;
    }
    ref->prev = n;
}

void Unlink(NodeRec*& head, NodeRec* n) noexcept {
    if (head == n) {
        head = n->next;
        // The new head takes over the link to the last item. In a list of A and B, removing A
        // leaves B with itself as prev, as a list of one needs.
        if (head) head->prev = n->prev;
    } else {
        n->prev->next = n->next;
        if (n->next) n->next->prev = n->prev;
        else head->prev = n->prev;
    }
    n->next = nullptr;
    n->prev = nullptr;
}

// Goes down first, then to the next sibling, then up until an ancestor has one. Reaching `root`
// ends the walk before its own siblings are looked at. Attributes are not visited.
NodeRec* NextInTree(const NodeRec* n, const NodeRec* root) noexcept {
    if (n->first) return n->first;
    while (n && n != root) {
        if (n->next) return n->next;
        n = n->parent;
    }
    return nullptr;
}

void AppendText(const NodeRec* n, std::string& out) {
    switch (n->type) {
    case NODE_ELEMENT:
    case NODE_DOCUMENT:
        for (const NodeRec* c = n->first; c; c = NextInTree(c, n)) {
            // Comments and processing instructions inside are skipped: <a>x<!--c--><b>y</b></a>
            // reads "xy". Asked directly, a comment gives its own value through the default case.
            if (c->type == NODE_TEXT || c->type == NODE_CDATA_SECTION) out.append(c->Value());
        }
        break;
    case NODE_DOCUMENT_TYPE:
        break;
    default:
        out.append(n->Value());
    }
}

}  // namespace bv::xml::detail
