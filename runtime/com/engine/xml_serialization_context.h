// XmlSerializationContext: the options of one read or write (reader strictness, the kind of
// schema the classes came from, what the writer adds around the root element), and the
// namespace alias map it holds. Creatable as "BvXmlComLib5.XmlSerializationContext".
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/com/vb_collection.h"

namespace BvXmlComLib5 {

class AttributeCol;

enum SchemaType : int32_t { SchemaType_XSD = 0, SchemaType_XDR = 1, SchemaType_DTD = 2 };

// One alias of the map; read-only from outside the library.
class NamespaceMapEntry : public bv::com::DispatchImpl<NamespaceMapEntry> {
public:
    const std::string& NamespaceAlias() const noexcept { return alias_; }
    const std::string& NamespaceURI() const noexcept { return uri_; }
    void Init(const std::string& alias, const std::string& uri) {
        alias_ = alias;
        uri_ = uri;
    }

    static const bv::com::DispatchTable<NamespaceMapEntry>& Table();

private:
    std::string alias_, uri_;
};

// Namespace URI -> alias, in the order of addition. Keys (URIs) compare exactly, as the
// writer's do.
class NamespaceAliasMap : public bv::com::DispatchImpl<NamespaceAliasMap> {
public:
    using EntryPtr = bv::com::Ptr<NamespaceMapEntry>;

    // Replaces the alias of an entry with this URI, or appends one. Returns Empty.
    bv::com::Variant Add(const std::string& NamespaceURI, const std::string& NamespaceAlias);
    bool NamespaceAliasExists(const std::string& NamespaceAlias) const;
    bool NamespaceURIExists(const std::string& NamespaceURI) const;
    // A 1-based position (9 outside 1 to Count) or a URI (5 when no entry has it).
    EntryPtr Item(const bv::com::Variant& vntIndexKey) const;
    int32_t Count() const noexcept { return static_cast<int32_t>(entries_.size()); }
    void Remove(const bv::com::Variant& vntIndexKey);
    bv::com::Ptr<bv::com::Enumerator> NewEnum() override;

    // C++ callers: the entries in order.
    const std::vector<EntryPtr>& Entries() const noexcept { return entries_; }

    static const bv::com::DispatchTable<NamespaceAliasMap>& Table();

private:
    std::size_t PositionOf(const bv::com::Variant& vntIndexKey) const;

    std::vector<EntryPtr> entries_;
    std::unordered_map<std::string, std::size_t> byUri_;  // URI -> position in entries_
};

class XmlSerializationContext : public bv::com::DispatchImpl<XmlSerializationContext> {
public:
    using Ptr = bv::com::Ptr<XmlSerializationContext>;

    // Made empty on the first request, then the same object.
    bv::com::Ptr<NamespaceAliasMap> NamespaceAliases();
    bv::com::Ptr<bv::com::VbCollection> ProcessingInstructions();
    // Attributes of any namespace that the root writer adds to the root's start tag.
    bv::com::Ptr<AttributeCol> AdditionalRootAttributes();
    AttributeCol* AdditionalRootAttributesIfAny() const noexcept;
    // Without making them: null when never asked for.
    NamespaceAliasMap* NamespaceAliasesIfAny() const noexcept { return aliases_.get(); }
    bv::com::VbCollection* ProcessingInstructionsIfAny() const noexcept { return instructions_.get(); }

    const std::string& DefaultNamespaceURI() const noexcept { return defaultNamespace_; }
    void SetDefaultNamespaceURI(const std::string& v) { defaultNamespace_ = v; }
    bool IgnoreInvalidCollectionCounts() const noexcept { return ignoreCounts_; }
    void SetIgnoreInvalidCollectionCounts(bool v) noexcept { ignoreCounts_ = v; }
    bool IgnoreMissingChoice() const noexcept { return ignoreMissingChoice_; }
    void SetIgnoreMissingChoice(bool v) noexcept { ignoreMissingChoice_ = v; }
    bool IgnoreMissingMandatoryElements() const noexcept { return ignoreMissingMandatory_; }
    void SetIgnoreMissingMandatoryElements(bool v) noexcept { ignoreMissingMandatory_ = v; }
    bool IgnoreUnknownElements() const noexcept { return ignoreUnknownElements_; }
    void SetIgnoreUnknownElements(bool v) noexcept { ignoreUnknownElements_ = v; }
    bool IgnoreUnknownAttributes() const noexcept { return ignoreUnknownAttributes_; }
    void SetIgnoreUnknownAttributes(bool v) noexcept { ignoreUnknownAttributes_ = v; }
    // True whenever the schema is a DTD, whatever was stored.
    bool IgnoreNamespaces() const noexcept { return ignoreNamespaces_ || schemaType_ == SchemaType_DTD; }
    void SetIgnoreNamespaces(bool v) noexcept { ignoreNamespaces_ = v; }
    SchemaType GetSchemaType() const noexcept { return schemaType_; }
    void SetSchemaType(SchemaType v) noexcept { schemaType_ = v; }
    const std::string& InlineSchema() const noexcept { return inlineSchema_; }
    void SetInlineSchema(const std::string& v) { inlineSchema_ = v; }

    static const bv::com::DispatchTable<XmlSerializationContext>& Table();

private:
    bv::com::Ptr<NamespaceAliasMap> aliases_;
    bv::com::Ptr<bv::com::VbCollection> instructions_;
    bv::com::Ptr<bv::com::Object> rootAttributes_;  // an AttributeCol
    std::string defaultNamespace_;
    std::string inlineSchema_;
    bool ignoreCounts_ = false;
    bool ignoreMissingChoice_ = false;
    bool ignoreMissingMandatory_ = false;
    bool ignoreUnknownElements_ = false;
    bool ignoreUnknownAttributes_ = false;
    bool ignoreNamespaces_ = false;
    SchemaType schemaType_ = SchemaType_XSD;
};

}  // namespace BvXmlComLib5
