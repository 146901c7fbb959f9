#include "platform/xsd/schema_documents.h"

#include <fstream>
#include <sstream>

#include "platform/xsd/schema_error.h"
#include "platform/xsd/schema_location.h"
#include "platform/xsd/som_constants.h"

namespace bv::xsd {

namespace {

bool IsXsd(const xml::Node& n, std::string_view local) {
    return n.nodeType() == xml::NODE_ELEMENT && n.namespaceURI() == kXsdNamespace && n.baseName() == local;
}

std::string Attr(const xml::Node& n, std::string_view name) { return n.getAttribute(name).value_or(""); }

[[noreturn]] void ThrowAt(const std::string& file, const std::string& needle, const std::string& message) {
    auto [line, col] = FindInFile(file, needle);
    ThrowSchemaError(file, line, col, message);
}

}  // namespace

std::pair<long, long> FindInFile(const std::string& path, const std::string& needle) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    size_t at = needle.empty() ? std::string::npos : text.find(needle);
    if (at == std::string::npos) return {0, 0};
    long line = 1, col = 1;
    for (size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++col;  // count code points, not bytes
        }
    }
    return {line, col};
}

SchemaDocuments::SchemaDocuments(const std::vector<SchemaRoot>& roots) {
    for (const auto& r : roots) {
        std::string path = NormalizePath(r.file);
        const SchemaDocument& d = Load(path, "", "");
        if (d.declaredNamespace != r.namespaceURI)
            ThrowAt(path, "targetNamespace",
                    "the targetNamespace \"" + d.declaredNamespace + "\" does not match the namespace \"" +
                        r.namespaceURI + "\" the schema was added for");
        rootFiles_.push_back(path);
        Walk(d, d.declaredNamespace, false);
    }
}

const SchemaDocument& SchemaDocuments::Load(const std::string& path, const std::string& referrer,
                                            const std::string& location) {
    auto it = docs_.find(path);
    if (it != docs_.end()) return *it->second;
    auto d = std::make_unique<SchemaDocument>();
    d->path = path;
    d->doc = xml::Document::Create();
    d->doc->setValidateOnParse(false);
    if (!d->doc->load(path)) {
        const auto& e = d->doc->parseError();
        if (e.errorCode == xml::kErrorResourceNotFound && !referrer.empty())
            ThrowAt(referrer, location, "the schema \"" + location + "\" (" + path + ") cannot be found");
        if (e.errorCode == xml::kErrorResourceNotFound) ThrowSchemaError(path, 0, 0, "the schema file cannot be found");
        ThrowSchemaError(path, e.line, e.linepos, e.reason);
    }
    d->root = d->doc->documentElement();
    if (!d->root || !IsXsd(d->root, "schema"))
        ThrowSchemaError(path, 0, 0,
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
    walked_[key] = true;
    if (!uses_.count(ns)) {
        namespaces_.push_back(ns);
        uses_[ns];
    }
    for (xml::Node n = d.root.firstChild(); n; n = n.nextSibling()) {
        if (n.nodeType() != xml::NODE_ELEMENT || n.namespaceURI() != kXsdNamespace) continue;
        std::string kind = n.baseName();
        if (kind == "redefine") ThrowAt(d.path, "redefine", "xs:redefine is not supported");
        if (kind != "include" && kind != "import") continue;
        // The components of XML Schema itself are built in; its schema document is not read.
        if (kind == "import" && n.getAttribute("namespace").value_or("") == kXsdNamespace) continue;
        auto location = n.getAttribute("schemaLocation");
        if (!location) continue;  // an import by namespace only
        auto path = ResolveSchemaLocation(*location, d.path);
        if (!path)
            ThrowAt(d.path, *location,
                    "the schema location \"" + *location + "\" is not a local file and no XML catalog maps it");
        const SchemaDocument& child = Load(*path, d.path, *location);
        if (kind == "include") {
            if (!child.declaredNamespace.empty() && child.declaredNamespace != ns)
                ThrowAt(d.path, *location,
                        "the included schema \"" + *location + "\" has the targetNamespace \"" +
                            child.declaredNamespace + "\", not \"" + ns + "\"");
            Walk(child, ns, child.declaredNamespace.empty() && !ns.empty());
        } else {
            Walk(child, child.declaredNamespace, false);
        }
    }
    uses_[ns].push_back(DocumentUse{&d, ns, chameleon});
}

}  // namespace bv::xsd
