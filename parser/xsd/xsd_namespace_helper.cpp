#include "parser/xsd/xsd_namespace_helper.h"

#include <unordered_set>

#include "platform/com/com_error.h"
#include "platform/xsd/som_constants.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {

using com::Ptr;
using namespace bv::schema;

namespace {
constexpr const char* kSource = "XSDParserLib.PopulateTargetNamespace";
}

Ptr<xml::Document> PopulateTargetNamespace(const std::string& file, const std::string& targetAlias, const std::string& projectName,
                             const Ptr<ISchema>& model) {
    const auto namespaces = model->Namespaces();
    Ptr<INamespace> none = namespaces->Add();
    none->SetClassNamespace(projectName);
    none->SetSchemaAlias(std::string());
    none->SetSchemaNamespace(std::string());

    auto doc = xml::Document::Create();
    // The schema cache checks the schema, from this document; a DOCTYPE the file carries is
    // not read, so no document it names is fetched.
    doc->setValidateOnParse(false);
    if (!doc->load(file)) {
        const auto& err = doc->parseError();
        if (err.errorCode == xml::kErrorResourceNotFound)
            throw com::ComError(15, kSource, "Failed to find XSD Schema (or dependant schema): \r\n" + file);
        // Where, so that the user can go straight to the fault.
        throw com::ComError(15, kSource,
                            "Failed to load XSD Schema\r\n" + err.reason + "\r\nLine " + std::to_string(err.line) +
                                ", column " + std::to_string(err.linepos) + ", in " + file);
    }

    for (xml::Node child : doc->childNodes()) {
        if (child.nodeType() != xml::NODE_ELEMENT || child.baseName() != "schema") continue;
        const auto attrs = child.attributes();
        for (long i = 0; i < attrs.length(); ++i) {
            const xml::Node a = attrs.item(i);
            const std::string name = a.nodeName();
            const std::string value = a.nodeValue();
            if (name == "targetNamespace") {
                // A prefix declared before the targetNamespace attribute has made its entry
                // already: the same entry becomes the default, so that the model holds each
                // namespace once whatever the order of the attributes.
                Ptr<INamespace> target;
                if (namespaces->Exists(value)) {
                    target = XsdNamespaceHelper::GetNamespaceObject(value, model);
                } else {
                    target = namespaces->Add();
                    target->SetClassNamespace(targetAlias);
                    target->SetSchemaAlias(std::string());
                    target->SetSchemaNamespace(value);
                }
                namespaces->SetDefault(target);
            } else if (name.rfind("xmlns:", 0) == 0 && value != xsd::kXsdNamespace) {
                const std::string prefix = name.substr(6);
                if (!namespaces->Exists(value)) {
                    Ptr<INamespace> ns = namespaces->Add();
                    ns->SetClassNamespace(prefix);
                    ns->SetSchemaAlias(prefix);
                    ns->SetSchemaNamespace(value);
                } else {
                    Ptr<INamespace> ns = XsdNamespaceHelper::GetNamespaceObject(value, model);
                    ns->SetSchemaAlias(prefix);
                    ns->SetClassNamespace(prefix);
                }
            }
        }
    }
    if (!namespaces->Default()) namespaces->SetDefault(none);
    return doc;
}

namespace XsdNamespaceHelper {
Ptr<INamespace> GetNamespaceObject(const std::string& uri, const Ptr<ISchema>& model) {
    try {
        Ptr<INamespace> ns = model->Namespaces()->Item(com::Variant(uri));
        if (ns) return ns;
        throw com::ComError(com::E_FAIL, "NamespaceCol", "");
    } catch (const com::ComError& e) {
        throw com::ComError(e.number(), e.source(), "Failed to find a namespace object for the uri [" + uri + "]");
    }
}
}  // namespace XsdNamespaceHelper

namespace XsdTools {

namespace {
// The answer of a type is its own name test or else the answer of its last complex base,
// so the walk follows that base alone.
bool Walk(Ptr<xsd::SchemaType> type, const std::string& name, bool testSelf) {
    std::unordered_set<const void*> seen;
    while (type && seen.insert(type->component()).second) {
        if (testSelf && type->name() == name) return true;
        testSelf = true;
        Ptr<xsd::SchemaType> next;
        const auto bases = type->baseTypes();
        for (int32_t i = 0; i < bases->length(); ++i) {
            auto b = bases->item(i);
            if (b->itemType() == xsd::SOMITEM_COMPLEXTYPE) next = Ptr<xsd::SchemaType>(static_cast<xsd::SchemaType*>(b.get()));
        }
        type = next;
    }
    return false;
}
}  // namespace

bool IsDerivedFromType(const Ptr<xsd::SchemaComplexType>& type, const std::string& name) {
    return Walk(Ptr<xsd::SchemaType>(type.get()), name, false);
}

bool IsTypeOrDerivedFrom(const Ptr<xsd::SchemaComplexType>& type, const std::string& name) {
    return Walk(Ptr<xsd::SchemaType>(type.get()), name, true);
}

}  // namespace XsdTools

}  // namespace bv::parser
