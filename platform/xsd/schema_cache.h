// XMLSchemaCache: holds the schemas added to it, one per target namespace, with all they
// include and import, and answers their schema object model.
//
//   auto cache = com::MakePtr<XMLSchemaCache>();
//   cache->add("urn:po", "po.xsd");                 // checked by libxml2, then built
//   Ptr<Schema> s = cache->getSchema("urn:po");
//
// Created by ProgID as "MSXML2.XMLSchemaCache.6.0" (and ".4.0"). Every error is a
// ComError with the source "XMLSchemaCache" whose description names file, line and column.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/xml/dom.h"
#include "platform/xsd/schema_items.h"

namespace bv::xsd {

class XMLSchemaCache : public com::DispatchImpl<XMLSchemaCache> {
public:
    // Loads the schema file `schema` (a path or file: URL) for `namespaceURI`, which must
    // be its targetNamespace ("" for none). Adding a namespace again replaces its schema.
    // On failure the cache keeps what it held.
    void add(const std::string& namespaceURI, const com::Variant& schema);
    // The same for a schema file its caller has read already into `document` (loaded with
    // validateOnParse off, as the cache loads): the cache takes that document and does not
    // read the file again. A later add reads it from `file`.
    void add(const std::string& namespaceURI, const std::string& file, com::Ptr<xml::Document> document);
    // The schema of a namespace held (the namespace of a root or of one it imports).
    com::Ptr<Schema> getSchema(const std::string& namespaceURI) const;
    // The namespaces held: the first added root's first, then in the order met.
    int32_t length() const;
    std::string namespaceURI(int32_t index) const;
    com::Ptr<com::Enumerator> NewEnum() override;
    // What the last successful add skipped ("file:line:column: message", one per import
    // whose schema location could not be read).
    const std::vector<std::string>& warnings() const { return warnings_; }

    static const com::DispatchTable<XMLSchemaCache>& Table();

private:
    void Add(const std::string& namespaceURI, const std::string& file, com::Ptr<xml::Document> document);

    std::vector<std::pair<std::string, std::string>> roots_;  // namespace, file
    com::Ptr<SchemaSet> set_;
    std::vector<std::string> warnings_;
};

// Registers "MSXML2.XMLSchemaCache.6.0" and "MSXML2.XMLSchemaCache.4.0".
void RegisterXsdClasses();

}  // namespace bv::xsd
