// The model's namespaces as the schema file declares them: the no-namespace entry, the
// target namespace (the model's Default) and one entry per prefix of the root schema
// element. The schema object model keeps no prefixes, so the aliases come from here.
#pragma once

#include <string>

#include "platform/com/ptr.h"
#include "platform/xml/dom.h"
#include "platform/xsd/schema_items.h"
#include "schema/model/interfaces.h"

namespace bv::parser {

// Reads `file` as plain XML and returns the document, for the schema cache to take so that
// the file is read once. Error 15, source "XSDParserLib.PopulateTargetNamespace", when
// the file is missing or not well-formed.
com::Ptr<xml::Document> PopulateTargetNamespace(const std::string& file, const std::string& targetAlias, const std::string& projectName,
                             const com::Ptr<schema::ISchema>& model);

namespace XsdNamespaceHelper {
// The model's entry for the URI; fails with "Failed to find a namespace object for the uri [...]".
com::Ptr<schema::INamespace> GetNamespaceObject(const std::string& uri, const com::Ptr<schema::ISchema>& model);
}  // namespace XsdNamespaceHelper

namespace XsdTools {
// True when a base of the type, or a base of a base (complex types only), has this name.
bool IsDerivedFromType(const com::Ptr<xsd::SchemaComplexType>& type, const std::string& name);
// The same, or the type itself has this name.
bool IsTypeOrDerivedFrom(const com::Ptr<xsd::SchemaComplexType>& type, const std::string& name);
}  // namespace XsdTools

}  // namespace bv::parser
