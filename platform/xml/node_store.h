// How a document owns its nodes: records and strings in an arena of large blocks, freed
// all at once with the document. Internal to the XML layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/object.h"
#include "platform/xml/dom.h"

namespace bv::xml::detail {

// Where a node was read: 1-based line and column; 0 for nodes made in code.
struct SourcePos {
    uint32_t line;
    uint32_t column;
};

// One node. Children and attributes are lists linked through next/prev; the first item's
// prev is the last item, so appending costs one step.
struct NodeRec {
    NodeRec* parent = nullptr;  // for an attribute: its element
    NodeRec* first = nullptr;   // first child
    NodeRec* prev = nullptr;
    NodeRec* next = nullptr;
    NodeRec* attrs = nullptr;   // first attribute of an element
    const char* name = "";
    // An element has no value, so its slot holds where its start tag was read; the record
    // stays the same size. valueLen is 0 for elements: Value() never reads `pos`.
    union {
        const char* value = "";
        SourcePos pos;
    };
    const char* ns = "";
    uint32_t nameLen = 0;
    uint32_t valueLen = 0;
    uint32_t nsLen = 0;
    uint16_t prefixLen = 0;     // bytes before the colon; 0 when unprefixed
    uint8_t type = 0;
    uint8_t flags = 0;
    com::Object* wrapper = nullptr;  // the Dispatch face while one lives (keeps identity)

    std::string_view Name() const noexcept { return {name, nameLen}; }
    std::string_view Value() const noexcept { return valueLen ? std::string_view(value, valueLen) : std::string_view(); }
    std::string_view Ns() const noexcept { return {ns, nsLen}; }
    std::string_view Prefix() const noexcept { return {name, prefixLen}; }
    std::string_view Local() const noexcept {
        return prefixLen ? std::string_view(name + prefixLen + 1, nameLen - prefixLen - 1) : Name();
    }
    NodeRec* LastChild() const noexcept { return first ? first->prev : nullptr; }
    // The previous sibling; the cyclic link of the first item is not one.
    NodeRec* PrevSibling() const noexcept;
};
static_assert(sizeof(SourcePos) <= sizeof(const char*), "the position must fit the value slot");
// Records are most of a loaded document's memory (see bench/xml): growing one is a choice.
static_assert(sizeof(void*) != 8 || sizeof(NodeRec) == 88, "a node record is 88 bytes on 64-bit machines");

// flags
inline constexpr uint8_t kDeclareNs = 1;  // created with a namespace: output declares it if needed
inline constexpr uint8_t kReadHere = 2;   // an attribute still on the element it was read with

// Where the start tag of an element (or of a read attribute's element) begins; {0, 0} for
// other nodes and for nodes made in code.
SourcePos SourcePosOf(const NodeRec* n) noexcept;

class Arena {
public:
    Arena() = default;
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena() { Clear(); }

    // The common case inline: room in the current block (align a power of two).
    void* Allocate(std::size_t size, std::size_t align = alignof(std::max_align_t)) {
        std::size_t pad = (0 - reinterpret_cast<std::uintptr_t>(cur_)) & (align - 1);
        if (pad + size <= left_) {
            void* p = cur_ + pad;
            cur_ += pad + size;
            left_ -= pad + size;
            return p;
        }
        return AllocateSlow(size, align);
    }
    // A copy of `s`, NUL-terminated.
    const char* Copy(std::string_view s);
    void Clear();
    std::size_t BytesHeld() const noexcept { return held_; }

private:
    void* AllocateSlow(std::size_t size, std::size_t align);
    std::vector<char*> blocks_;
    char* cur_ = nullptr;
    std::size_t left_ = 0;
    std::size_t held_ = 0;
};

// What the DOCTYPE read says about the DTD, for validation.
struct DoctypeInfo {
    std::string systemId;
    std::string publicId;
    bool external = false;  // it names an external subset
    uint32_t line = 0;      // where "<!DOCTYPE" was read
};

class DocumentData {
public:
    explicit DocumentData(Document* owner);
    ~DocumentData();

    // Empties the document (its node stays the same record). Records of the old tree stay until
    // the document dies when anything else may still hold them (handles keep the document
    // alive), so a handle from before a reload never dangles.
    void Reset();

    NodeRec* NewNode(NodeType type);
    // The name split at its first colon; interned when short.
    void SetName(NodeRec* n, std::string_view qname);
    void SetValue(NodeRec* n, std::string_view v);
    void SetNs(NodeRec* n, std::string_view ns);
    std::string_view Intern(std::string_view s);
    const char* Copy(std::string_view s) { return arena_->Copy(s); }
    std::size_t BytesHeld() const noexcept { return arena_->BytesHeld(); }

    // The document node: the same record for the document's whole life, so that handles
    // and the Dispatch face of the document survive reloads.
    NodeRec* docNode() const noexcept { return doc_; }
    Document* owner() const noexcept { return owner_; }
    DoctypeInfo& doctype() noexcept { return doctype_; }
    const DoctypeInfo& doctype() const noexcept { return doctype_; }
    // Bumped by every change of the tree's shape, so live lists know their cache is stale.
    uint64_t version() const noexcept { return version_; }
    void Touch() noexcept { ++version_; }

private:
    struct Hash {
        std::size_t operator()(std::string_view s) const noexcept;
    };
    Document* owner_;
    std::unique_ptr<Arena> arena_ = std::make_unique<Arena>();
    NodeRec docRec_;
    NodeRec* doc_ = &docRec_;
    uint64_t version_ = 1;
    std::unordered_map<std::string_view, const char*, Hash> interned_;
    static constexpr std::size_t kRecentSlots = 64;  // a power of two
    std::string_view recent_[kRecentSlots];
    std::vector<std::unique_ptr<Arena>> retired_;
    DoctypeInfo doctype_;
};

// List plumbing shared by children and attributes.
void LinkLast(NodeRec*& head, NodeRec* n) noexcept;
void LinkBefore(NodeRec*& head, NodeRec* n, NodeRec* ref) noexcept;
void Unlink(NodeRec*& head, NodeRec* n) noexcept;

// The next node after `n` in document order within the subtree of `root`; null at its end.
NodeRec* NextInTree(const NodeRec* n, const NodeRec* root) noexcept;

// Appends the text of `n` as the text property reads it.
void AppendText(const NodeRec* n, std::string& out);

}  // namespace bv::xml::detail
