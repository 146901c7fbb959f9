/*
 * Keeps a list of root schemas and the component set built from them. Both public add overloads
 * refuse an empty file name, then share one private routine that loads, checks and builds the
 * whole set anew from all roots. The lookups read only the finished set, so they answer nothing
 * until an add has succeeded. A dispatch table exposes the class to late-bound callers, and a
 * registrar ties it to its ProgIDs.
 */
#include "platform/xsd/schema_cache.h"

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"
#include "platform/com/enumerators.h"
#include "platform/xsd/schema_builder.h"
#include "platform/xsd/schema_documents.h"
#include "platform/xsd/schema_error.h"
#include "platform/xsd/schema_check.h"

namespace bv::xsd {

using com::Ptr;
using com::Variant;

void XMLSchemaCache::add(const std::string& namespaceURI, const Variant& schema) {
    if (!schema.IsString() || schema.strVal().empty())
        throw com::ComError(com::E_INVALIDARG, kSchemaCacheSource,
                            "add needs the file name of a schema for the namespace \"" + namespaceURI + "\"");
    Add(namespaceURI, schema.strVal(), nullptr);
}

void XMLSchemaCache::add(const std::string& namespaceURI, const std::string& file, Ptr<xml::Document> document) {
    if (file.empty())
        throw com::ComError(com::E_INVALIDARG, kSchemaCacheSource,
                            "add needs the file name of a schema for the namespace \"" + namespaceURI + "\"");
    Add(namespaceURI, file, std::move(document));
}

void XMLSchemaCache::Add(const std::string& namespaceURI, const std::string& file, Ptr<xml::Document> document) {
    // Work goes on in a copy, because loading, checking and building can each throw and the
    // members must then stay untouched.
    auto roots = roots_;
    bool replaced = false;
    for (auto& r : roots)
        if (r.first == namespaceURI) {
            // A replaced root keeps its position: with roots a and b, adding a again leaves the
            // order a, b.
            r.second = file;
            replaced = true;
        }
    if (!replaced) roots.emplace_back(namespaceURI, file);

    std::vector<SchemaRoot> list;
    // Only the namespace being added gets the caller's document; the other roots carry null and go
    // by their file name.
    for (const auto& [ns, f] : roots) list.push_back(SchemaRoot{ns, f, ns == namespaceURI ? document : nullptr});
    SchemaDocuments docs(list);
    // Must come before the build, which relies on documents that libxml2 has already accepted.
    CheckSchemaSet(docs);
    auto set = BuildSchemaSet(docs);
    roots_ = std::move(roots);
    set_ = std::move(set);
    warnings_ = docs.warnings();
}

Ptr<Schema> XMLSchemaCache::getSchema(const std::string& namespaceURI) const {
    const som::SchemaDef* s = set_ ? set_->Find(namespaceURI) : nullptr;
    if (!s)
        throw com::ComError(com::E_INVALIDARG, kSchemaCacheSource,
                            "no schema for the namespace \"" + namespaceURI + "\" is held");
    return Ptr<Schema>(static_cast<Schema*>(ViewOf(set_, s).get()));
}

// Counts the set's schemas, imported namespaces included, so it can exceed the number of roots.
int32_t XMLSchemaCache::length() const { return set_ ? static_cast<int32_t>(set_->schemas.size()) : 0; }

std::string XMLSchemaCache::namespaceURI(int32_t index) const {
    // Indices start at zero: with two namespaces held, 0 and 1 pass while -1 and 2 throw.
    if (index < 0 || index >= length())
        throw com::ComError(com::E_INVALIDARG, kSchemaCacheSource,
                            "Index " + std::to_string(index) + " is outside the namespaces held (" +
                                std::to_string(length()) + ")");
    return set_->schemas[static_cast<size_t>(index)]->targetNamespace;
}

Ptr<com::Enumerator> XMLSchemaCache::NewEnum() {
    com::VariantArray names;
    for (int32_t i = 0; i < length(); ++i) names.emplace_back(namespaceURI(i));
    return com::MakeArrayEnumerator(std::move(names));
}

const com::DispatchTable<XMLSchemaCache>& XMLSchemaCache::Table() {
    // The cast picks the two-argument overload, since the name add alone is ambiguous; the one
    // taking a document stays C++ only.
    static const com::DispatchTable<XMLSchemaCache> t = com::DispatchTable<XMLSchemaCache>("XMLSchemaCache60")
                                                            .Method("add", static_cast<void (XMLSchemaCache::*)(const std::string&, const Variant&)>(
                                                                               &XMLSchemaCache::add))
                                                            .Method("getSchema", &XMLSchemaCache::getSchema)
                                                            .Get("length", &XMLSchemaCache::length)
                                                            .Get("namespaceURI", &XMLSchemaCache::namespaceURI)
                                                            .Enum(&XMLSchemaCache::NewEnum);
    return t;
}

void RegisterXsdClasses() {
    auto& r = com::ClassRegistry::Instance();
    r.Register("MSXML2.XMLSchemaCache.6.0", &com::MakeDispatch<XMLSchemaCache>);
    r.Register("MSXML2.XMLSchemaCache.4.0", &com::MakeDispatch<XMLSchemaCache>);
}

namespace {
const com::LibraryRegistrar registrar(&RegisterXsdClasses);
}

}  // namespace bv::xsd
