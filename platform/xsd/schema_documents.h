// The schema documents of a load: every file reached from the roots through include and
// import, read with our DOM, in the order their components are listed.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/xml/dom.h"

namespace bv::xsd {

struct SchemaDocument {
    std::string path;
    com::Ptr<xml::Document> doc;
    xml::Node root;  // the xs:schema element
    std::string declaredNamespace;  // its targetNamespace attribute
    bool elementsQualified = false;
    bool attributesQualified = false;
};

// A document read in the namespace it lends its components to: its own, or for a
// chameleon include the including document's.
struct DocumentUse {
    const SchemaDocument* doc;
    std::string targetNamespace;
    bool chameleon;
};

struct SchemaRoot {
    std::string namespaceURI;  // as given to add; must match the file's targetNamespace
    std::string file;
    com::Ptr<xml::Document> doc = nullptr;  // `file` as its caller read it already; null to read it here
};

class SchemaDocuments {
public:
    // Reads every document (a redefined one as an included one); throws a ComError naming
    // file, line, column and value on a missing or malformed file, a location that is
    // neither local nor mapped by a catalog, or a root whose targetNamespace is not the one given.
    // An import whose location is neither a local file that exists nor mapped is skipped
    // (XML Schema makes it a hint) and named in warnings().
    explicit SchemaDocuments(const std::vector<SchemaRoot>& roots);

    // The namespace of a skipped import whose schemaLocation (as written, or resolved) is
    // `location`; null when no import was skipped there.
    const std::string* SkippedImportNamespace(const std::string& location) const {
        auto it = skippedImports_.find(location);
        return it == skippedImports_.end() ? nullptr : &it->second;
    }
    // "file:line:column: message" for each import skipped, in the order met.
    const std::vector<std::string>& warnings() const { return warnings_; }
    // Namespaces in the order first met (the first root's first).
    const std::vector<std::string>& namespaces() const { return namespaces_; }
    // The document uses of a namespace, included documents before their includer.
    const std::vector<DocumentUse>& uses(const std::string& ns) const { return uses_.at(ns); }
    // The root files, normalised.
    const std::vector<std::string>& rootFiles() const { return rootFiles_; }
    // True for the schemaLocation (as written, or resolved) of an import of XML Schema's own
    // namespace, which is built in and never read.
    bool IsXsdImportLocation(const std::string& location) const { return xsdImports_.count(location) > 0; }
    // The document read from `path` (normalised); null when the set holds none.
    const SchemaDocument* Find(const std::string& path) const {
        auto it = docs_.find(path);
        return it == docs_.end() ? nullptr : it->second.get();
    }

private:
    // The include or import that names a document, for the error when it is missing.
    struct Reference {
        std::string file;
        xml::Node element;
    };
    // `read` is the document of `path` read already, or null.
    const SchemaDocument& Load(const std::string& path, const Reference* from, const std::string& location,
                               com::Ptr<xml::Document> read = nullptr);
    void Walk(const SchemaDocument& d, const std::string& ns, bool chameleon);

    std::map<std::string, std::unique_ptr<SchemaDocument>> docs_;
    std::vector<std::string> namespaces_;
    std::map<std::string, std::vector<DocumentUse>> uses_;
    std::map<std::string, bool> walked_;  // path + '\n' + namespace
    std::vector<std::string> rootFiles_;
    std::set<std::string> xsdImports_;
    std::vector<std::string> warnings_;
    std::map<std::string, std::string> skippedImports_;  // location -> namespace
};

// Throws the schema error `message` at the start tag of `at`, an element read from `file`.
[[noreturn]] void ThrowAtNode(const std::string& file, const xml::Node& at, const std::string& message);

}  // namespace bv::xsd
