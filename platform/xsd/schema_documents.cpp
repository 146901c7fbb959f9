/*
 * Reads the schema files reachable from a list of roots and records, per namespace, which
 * documents contribute to it. The constructor drives two steps for a root: Load parses a path once
 * and keeps the result in docs_, and Walk follows the document's include, import and redefine
 * children, calling Load and then itself. A use is appended only after the children are done,
 * which puts included documents ahead of their includer. An import whose file cannot be opened
 * becomes a warning, while an include or redefine in that state ends the load with an exception.
 */
#include "platform/xsd/schema_documents.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/xsd/schema_error.h"
#include "platform/xsd/schema_location.h"
#include "platform/xsd/som_constants.h"

namespace bv::xsd {

namespace {

// Compares the namespace URI and local name, not the prefix, so xs:schema and xsd:schema both
// match.
bool IsXsd(const xml::Node& n, std::string_view local) {
    return n.nodeType() == xml::NODE_ELEMENT && n.namespaceURI() == kXsdNamespace && n.baseName() == local;
}

// A missing attribute reads the same as an empty one, so a schema without targetNamespace counts
// as being in the namespace "".
std::string Attr(const xml::Node& n, std::string_view name) { return n.getAttribute(name).value_or(""); }

}  // namespace

void ThrowAtNode(const std::string& file, const xml::Node& at, const std::string& message) {
    ThrowSchemaError(file, at.sourceLine(), at.sourceColumn(), message);
}

// Roots share docs_ and walked_: one that an earlier root already pulled in under the same
// namespace is neither parsed nor walked again, yet still gets its entry in rootFiles_.
SchemaDocuments::SchemaDocuments(const std::vector<SchemaRoot>& roots) {
    for (const auto& r : roots) {
        std::string path = NormalizePath(r.file);
        const SchemaDocument& d = Load(path, nullptr, "", r.doc);
        if (d.declaredNamespace != r.namespaceURI)
            ThrowAtNode(path, d.root,
                        "the targetNamespace \"" + d.declaredNamespace + "\" does not match the namespace \"" +
                            r.namespaceURI + "\" the schema was added for");
        rootFiles_.push_back(path);
        Walk(d, d.declaredNamespace, false);
    }
}

const SchemaDocument& SchemaDocuments::Load(const std::string& path, const Reference* from,
                                            const std::string& location, com::Ptr<xml::Document> read) {
    auto it = docs_.find(path);
    // The first reading wins: a document passed in `read` is ignored when the path is already
    // held. The returned reference stays good as docs_ grows, because the map holds pointers to
    // the documents.
    if (it != docs_.end()) return *it->second;
    auto d = std::make_unique<SchemaDocument>();
    d->path = path;
    d->doc = std::move(read);
    if (!d->doc) {
        d->doc = xml::Document::Create();
        d->doc->setValidateOnParse(false);
        if (!d->doc->load(path)) {
            const auto& e = d->doc->parseError();
            // A file that is absent has no position of its own, so the error points at the
            // referring element; a root has no referrer and gets the bare path.
            if (e.errorCode == xml::kErrorResourceNotFound && from)
                ThrowAtNode(from->file, from->element,
                            "the schema \"" + location + "\" (" + path + ") cannot be found");
            if (e.errorCode == xml::kErrorResourceNotFound)
                ThrowSchemaError(path, 0, 0, "the schema file cannot be found");
            // A folder, a device, a FIFO or a file that may not be read: named where it is referred to.
            if (e.errorCode == xml::kErrorAccessDenied && from)
                ThrowAtNode(from->file, from->element, "the schema \"" + location + "\" cannot be read: " + e.reason);
            ThrowSchemaError(path, e.line, e.linepos, e.reason);
        }
    }
    // A document the caller had already read skips the parse but not this check. The emplace comes
    // last, so a rejected document never enters docs_.
    d->root = d->doc->documentElement();
    if (!d->root || !IsXsd(d->root, "schema"))
        ThrowSchemaError(path, d->root ? d->root.sourceLine() : 0, d->root ? d->root.sourceColumn() : 0,
                         "the document element \"" + (d->root ? d->root.nodeName() : std::string()) +
                             "\" is not an XML Schema schema element");
    d->declaredNamespace = Attr(d->root, "targetNamespace");
    d->elementsQualified = Attr(d->root, "elementFormDefault") == "qualified";
    d->attributesQualified = Attr(d->root, "attributeFormDefault") == "qualified";
    return *docs_.emplace(path, std::move(d)).first->second;
}

void SchemaDocuments::Walk(const SchemaDocument& d, const std::string& ns, bool chameleon) {
    std::string key = d.path + '\n' + ns;
    if (walked_.count(key)) return;
    // Marked before the children are visited, so schemas that include each other in a circle stop
    // here. The namespace is in the key because one file without a targetNamespace, included from
    // both urn:a and urn:b, must be walked once for each.
    walked_[key] = true;
    if (!uses_.count(ns)) {
        namespaces_.push_back(ns);
        // Creates the empty list now; otherwise a child in the same namespace would find none and
        // list the namespace a second time.
        uses_[ns];
    }
    for (xml::Node n = d.root.firstChild(); n; n = n.nextSibling()) {
        if (n.nodeType() != xml::NODE_ELEMENT || n.namespaceURI() != kXsdNamespace) continue;
        std::string kind = n.baseName();
        // A redefine reads its document as an include does; the builder applies what it redefines.
        if (kind != "include" && kind != "import" && kind != "redefine") continue;
        // The components of XML Schema itself are built in; its schema document is not read.
        if (kind == "import" && n.getAttribute("namespace").value_or("") == kXsdNamespace) {
            if (auto location = n.getAttribute("schemaLocation")) {
                xsdImports_.insert(*location);
                if (auto path = ResolveSchemaLocation(*location, d.path)) xsdImports_.insert(*path);
            }
            continue;
        }
        auto location = n.getAttribute("schemaLocation");
        if (!location) continue;  // an import by namespace only
        auto path = ResolveSchemaLocation(*location, d.path);
        // An import's location is only a hint: one that cannot be read is skipped with a
        // warning, and a component of that namespace used later is refused as undeclared.
        // The check does not open the file: opening a FIFO waits for a writer.
        struct stat st {};
        // The order matters: `path` is tested before it is dereferenced, and st.st_mode below is
        // looked at only when stat succeeded.
        const bool found = path && ::stat(path->c_str(), &st) == 0 && ::access(path->c_str(), R_OK) == 0;
        if (kind == "import" && (!found || !S_ISREG(st.st_mode))) {
            const std::string why = !path  ? "is not a local file and no XML catalog maps it"
                                    : !found ? "cannot be found"
                                             : "is not a regular file";
            warnings_.push_back(SchemaErrorText(d.path, n.sourceLine(), n.sourceColumn(),
                                                "the schema location \"" + *location + "\" of the import of the namespace \"" +
                                                    n.getAttribute("namespace").value_or("") + "\" " + why +
                                                    "; the import is skipped"));
            const std::string importedNs = n.getAttribute("namespace").value_or("");
            skippedImports_[*location] = importedNs;
            if (path) skippedImports_[*path] = importedNs;
            continue;
        }
        if (!path)
            ThrowAtNode(d.path, n,
                        "the schema location \"" + *location + "\" is not a local file and no XML catalog maps it");
        const Reference from{d.path, n};
        const SchemaDocument& child = Load(*path, &from, *location);
        if (kind != "import") {
            if (!child.declaredNamespace.empty() && child.declaredNamespace != ns)
                ThrowAtNode(d.path, n,
                            "the " + std::string(kind == "include" ? "included" : "redefined") + " schema \"" +
                                *location + "\" has the targetNamespace \"" +
                                child.declaredNamespace + "\", not \"" + ns + "\"");
            // With ns urn:a, a child declaring no namespace is walked as urn:a with chameleon
            // true; one declaring urn:a, or an includer without a namespace, gives false.
            Walk(child, ns, child.declaredNamespace.empty() && !ns.empty());
        } else {
            Walk(child, child.declaredNamespace, false);
        }
    }
    uses_[ns].push_back(DocumentUse{&d, ns, chameleon});
}

}  // namespace bv::xsd
