/*
 * Implements the options object of one read or write and its ordered map from namespace URI to
 * alias, and publishes both by name through dispatch tables. The map keeps two structures: a
 * vector gives the order and the 1-based positions, and a hash index leads from a URI to a place
 * in that vector. Add and Remove must leave the two in step, because lookups by URI trust the
 * index. The context makes its three child objects on first request, so merely asking for one
 * changes what the IfAny accessors report.
 */
#include "runtime/com/engine/xml_serialization_context.h"

#include "platform/com/conversions.h"
#include "platform/com/enumerators.h"
#include "runtime/com/engine/untyped_tree.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

using bv::com::Variant;

// Init is not published, so through dispatch an alias changes only by way of the map's Add.
const bv::com::DispatchTable<NamespaceMapEntry>& NamespaceMapEntry::Table() {
    static const bv::com::DispatchTable<NamespaceMapEntry> t =
        bv::com::DispatchTable<NamespaceMapEntry>("NamespaceMapEntry")
            .Get("NamespaceAlias", &NamespaceMapEntry::NamespaceAlias)
            .Get("NamespaceURI", &NamespaceMapEntry::NamespaceURI);
    return t;
}

Variant NamespaceAliasMap::Add(const std::string& NamespaceURI, const std::string& NamespaceAlias) {
    auto it = byUri_.find(NamespaceURI);
    if (it != byUri_.end()) {
        // The entry is changed in place: it keeps its position, and anyone already holding it sees
        // the new alias.
        entries_[it->second]->Init(NamespaceAlias, NamespaceURI);
        return Variant();
    }
    auto entry = bv::com::MakePtr<NamespaceMapEntry>();
    entry->Init(NamespaceAlias, NamespaceURI);
    // The size is read before the push, so it is the position the new entry will get: with two
    // entries present, the index records 2.
    byUri_.emplace(NamespaceURI, entries_.size());
    entries_.push_back(std::move(entry));
    return Variant();
}

bool NamespaceAliasMap::NamespaceAliasExists(const std::string& NamespaceAlias) const {
    // Add does not keep aliases unique, so two URIs may share one; there is no index for them,
    // hence the scan.
    for (const auto& e : entries_)
        if (e->NamespaceAlias() == NamespaceAlias) return true;
    return false;
}

bool NamespaceAliasMap::NamespaceURIExists(const std::string& NamespaceURI) const {
    return byUri_.count(NamespaceURI) != 0;
}

std::size_t NamespaceAliasMap::PositionOf(const Variant& vntIndexKey) const {
    // A string is taken as a URI even when it is all digits: "2" does not mean the second entry.
    if (vntIndexKey.IsString()) {
        auto it = byUri_.find(vntIndexKey.strVal());
        if (it == byUri_.end()) bv::com::ThrowVbError(5, "NamespaceAliasMap");
        return it->second;
    }
    const int32_t index = bv::com::CLng(vntIndexKey);
    // With three entries, 1 to 3 become 0 to 2, while 0 and 4 raise error 9.
    if (index < 1 || index > Count()) bv::com::ThrowVbError(9, "NamespaceAliasMap");
    return static_cast<std::size_t>(index - 1);
}

NamespaceAliasMap::EntryPtr NamespaceAliasMap::Item(const Variant& vntIndexKey) const {
    return entries_[PositionOf(vntIndexKey)];
}

void NamespaceAliasMap::Remove(const Variant& vntIndexKey) {
    const std::size_t pos = PositionOf(vntIndexKey);
    // The key is read from the entry itself, so this must happen before the entry leaves the
    // vector.
    byUri_.erase(entries_[pos]->NamespaceURI());
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    // Entries behind the gap moved down by one. Removing the second of three gives pos 1, and the
    // former third entry is re-indexed from 2 to 1.
    for (std::size_t i = pos; i < entries_.size(); ++i) byUri_[entries_[i]->NamespaceURI()] = i;
}

bv::com::Ptr<bv::com::Enumerator> NamespaceAliasMap::NewEnum() {
    // The enumerator gets its own list, so Add or Remove during a loop does not disturb it; the
    // entries are shared, so a replaced alias shows.
    bv::com::VariantArray items;
    items.reserve(entries_.size());
    for (const auto& e : entries_) items.emplace_back(e);
    return bv::com::MakeArrayEnumerator(std::move(items));
}

const bv::com::DispatchTable<NamespaceAliasMap>& NamespaceAliasMap::Table() {
    static const bv::com::DispatchTable<NamespaceAliasMap> t =
        bv::com::DispatchTable<NamespaceAliasMap>("NamespaceAliasMap")
            .Method("Add", &NamespaceAliasMap::Add)
            .Method("NamespaceAliasExists", &NamespaceAliasMap::NamespaceAliasExists)
            .Method("NamespaceURIExists", &NamespaceAliasMap::NamespaceURIExists)
            .Get("Item", &NamespaceAliasMap::Item)
            .Get("Count", &NamespaceAliasMap::Count)
            .Method("Remove", &NamespaceAliasMap::Remove)
            .Default("Item")
            .Enum(&NamespaceAliasMap::NewEnum, "NewEnum");
    return t;
}

bv::com::Ptr<NamespaceAliasMap> XmlSerializationContext::NamespaceAliases() {
    if (!aliases_) aliases_ = bv::com::MakePtr<NamespaceAliasMap>();
    return aliases_;
}

bv::com::Ptr<bv::com::VbCollection> XmlSerializationContext::ProcessingInstructions() {
    if (!instructions_) instructions_ = bv::com::MakePtr<bv::com::VbCollection>();
    return instructions_;
}

bv::com::Ptr<AttributeCol> XmlSerializationContext::AdditionalRootAttributes() {
    if (!rootAttributes_) rootAttributes_ = bv::com::Ptr<bv::com::Object>(Create_AttributeCol("", "##any", ""));
    return bv::com::Ptr<AttributeCol>(AdditionalRootAttributesIfAny());
}

AttributeCol* XmlSerializationContext::AdditionalRootAttributesIfAny() const noexcept {
    // The unchecked cast relies on AdditionalRootAttributes being the only place that fills this
    // field; null stays null.
    return static_cast<AttributeCol*>(rootAttributes_.get());
}

const bv::com::DispatchTable<XmlSerializationContext>& XmlSerializationContext::Table() {
    using C = XmlSerializationContext;
    // IgnoreNamespaces may not read back as stored: while SchemaType is 2 (DTD) it gives True even
    // after False was put.
    static const bv::com::DispatchTable<C> t =
        bv::com::DispatchTable<C>("XmlSerializationContext")
            .Get("NamespaceAliases", &C::NamespaceAliases)
            .Get("ProcessingInstructions", &C::ProcessingInstructions)
            .Get("AdditionalRootAttributes", &C::AdditionalRootAttributes)
            .Get("DefaultNamespaceURI", &C::DefaultNamespaceURI)
            .Put("DefaultNamespaceURI", &C::SetDefaultNamespaceURI)
            .Get("IgnoreInvalidCollectionCounts", &C::IgnoreInvalidCollectionCounts)
            .Put("IgnoreInvalidCollectionCounts", &C::SetIgnoreInvalidCollectionCounts)
            .Get("IgnoreMissingChoice", &C::IgnoreMissingChoice)
            .Put("IgnoreMissingChoice", &C::SetIgnoreMissingChoice)
            .Get("IgnoreMissingMandatoryElements", &C::IgnoreMissingMandatoryElements)
            .Put("IgnoreMissingMandatoryElements", &C::SetIgnoreMissingMandatoryElements)
            .Get("IgnoreUnknownElements", &C::IgnoreUnknownElements)
            .Put("IgnoreUnknownElements", &C::SetIgnoreUnknownElements)
            .Get("IgnoreUnknownAttributes", &C::IgnoreUnknownAttributes)
            .Put("IgnoreUnknownAttributes", &C::SetIgnoreUnknownAttributes)
            .Get("IgnoreNamespaces", &C::IgnoreNamespaces)
            .Put("IgnoreNamespaces", &C::SetIgnoreNamespaces)
            .Get("SchemaType", &C::GetSchemaType)
            .Put("SchemaType", &C::SetSchemaType)
            .Get("InlineSchema", &C::InlineSchema)
            .Put("InlineSchema", &C::SetInlineSchema);
    return t;
}

}  // namespace BvXmlComLib5
