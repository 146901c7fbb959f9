// The naming driver of each output language.
#include "parser/naming/remap_names.h"

#include <vector>

#include "common/file_helpers.h"
#include "parser/naming/identifier_cleaner.h"
#include "parser/naming/remap_names_common.h"
#include "parser/xsd/schema_logging.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/namespace.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {

namespace {
using schema::LanguageType_CPP;
using schema::LanguageType_CS;
using schema::LanguageType_JAVA;
using schema::LanguageType_VB6;

const char* LanguageName(LanguageType lang) {
    switch (lang) {
        case LanguageType_CPP: return "C++";
        case LanguageType_CS: return "C#";
        case LanguageType_JAVA: return "Java";
        default: return "VB6";
    }
}

// The dotted segments of `s` that are not empty, joined by ".".
std::string WithoutEmptySegments(std::string_view s) {
    std::string out;
    size_t start = 0;
    while (start <= s.size()) {
        size_t dot = s.find('.', start);
        if (dot == std::string_view::npos) dot = s.size();
        if (dot > start) {
            if (!out.empty()) out += '.';
            out += s.substr(start, dot - start);
        }
        start = dot + 1;
    }
    return out;
}

bool BeginsWithNamespace(std::string_view name, std::string_view base) {
    return name == base || (name.size() > base.size() && name.substr(0, base.size()) == base && name[base.size()] == '.');
}

void NameNamespacesCPP(ISchema& schema) {
    for (const auto& ns : schema.Namespaces()->Items()) {
        if (ns->ClassNamespace().empty())
            ns->SetClassNamespace(MakeUniqueNamespaceName(LanguageType_CPP, schema, ns->SchemaAlias().view(), {}, {}));
        if (!ns->ClassNamespace().empty()) ns->SetClassNamespace(CleanIdentifier(LanguageType_CPP, ns->ClassNamespace().view()));
    }
}

// The class namespace begins with the base namespace and has no empty segment.
void NameNamespacesDotted(LanguageType lang, ISchema& schema) {
    const std::string base = WithoutEmptySegments(schema.NamespacePrefix().view());
    for (const auto& ns : schema.Namespaces()->Items()) {
        const auto& kept = ns->ClassNamespace();
        if (kept.empty() || NamespaceNameTaken(lang, schema, kept.view(), ns.get())) {
            const std::string alias = ns->SchemaAlias().str();
            const std::string candidate = base + (!base.empty() && !alias.empty() ? "." : "") + alias;
            ns->SetClassNamespace(MakeUniqueNamespaceName(lang, schema, candidate, {}, {}));
        }
        std::string name = WithoutEmptySegments(ns->ClassNamespace().view());
        if (!base.empty() && !BeginsWithNamespace(name, base)) name = name.empty() ? base : base + "." + name;
        ns->SetClassNamespace(name.empty() ? name : CleanDottedIdentifier(lang, name));
    }
}

void NameNamespacesVB6(ISchema& schema) {
    const auto namespaces = schema.Namespaces();
    const auto d = namespaces->Default();
    if (!d)
        throw com::ComError(static_cast<com::HRESULT>(com::vb::Overflow), "ReMapNamesVB6",
                            "The schema has no default namespace to name the library after.");
    if (d->ClassNamespace().empty() || d->ClassNamespace().view().size() > 15) {
        if (d->SchemaAlias().empty() && d->ClassNamespace().empty())
            throw com::ComError(static_cast<com::HRESULT>(6), "ReMapNamesVB6",
                                "The default namespace has no Schema Alias or Class Namespace, names.");
        const std::string from = d->ClassNamespace().empty() ? d->SchemaAlias().str() : d->ClassNamespace().str();
        d->SetClassNamespace(MakeVB6NamespaceName(from, {}, {}));
    }
    com::Ptr<INamespace> project;
    for (const auto& ns : namespaces->Items()) {
        if (ns->SchemaNamespace().empty() && ns->SchemaAlias().empty()) project = ns;
        if (!ns->ClassNamespace().empty()) ns->SetClassNamespace(CleanIdentifier(LanguageType_VB6, ns->ClassNamespace().view()));
    }
    if (!project)
        throw com::ComError(static_cast<com::HRESULT>(4), "NameMapping",
                            "Failed to find the project namespace (NoNamespace)");
    const std::string library = project->ClassNamespace().str();
    for (const auto& ns : namespaces->Items()) ns->SetClassNamespace(library);
}

void LoadMappings(LanguageType lang, ISchema& schema, const std::string& file) {
    SchemaLogging::StartPercentageStage("Load Mappings", 100);
    if (!file.empty() && FileHelpers::FileExists(file)) {
        SchemaLogging::SetPercentagePosition(10);
        schema.LoadMappingXML(file);
        if (schema.TargetLanguage() != lang) {
            const std::string text = "Error - The Name mappings in the file [" + file + "] does not contain " +
                                     LanguageName(lang) + " mapping information.";
            if (lang == LanguageType_CS || lang == LanguageType_VB6)
                throw com::ComError(static_cast<com::HRESULT>(1),
                                    lang == LanguageType_CS ? "ReMapNamesCS" : "ReMapNamesVB6", text);
            SchemaLogging::LogWarning(text);
        }
    }
    SchemaLogging::SetPercentagePosition(100);
}
}  // namespace

void ReMapNames(LanguageType lang, ISchema& schema, const std::string& mappingFile, const std::string& baseNamespace) {
    switch (lang) {
        case LanguageType_CPP: case LanguageType_CS: case LanguageType_JAVA: case LanguageType_VB6: break;
        default: ThrowUnknownLanguage("ReMapNames", lang);
    }
    schema.SetTargetLanguage(lang);
    NamingRun run(lang);
    if (schema.CollectionMapping() == schema::ColMappingType_Pluralize) {
        run.pluralizer = std::make_unique<Pluralizer>();
        run.pluralizer->Init(PluralListPath());
    }
    LoadMappings(lang, schema, mappingFile);
    // The file may name another language; the model is named for this one.
    schema.SetTargetLanguage(lang);
    const bool dotted = lang == LanguageType_CS || lang == LanguageType_JAVA;
    if (dotted) schema.SetNamespacePrefix(baseNamespace);
    RemoveDuplicateNamespaces(*schema.Namespaces());
    if (lang == LanguageType_CPP) NameNamespacesCPP(schema);
    else if (dotted) NameNamespacesDotted(lang, schema);
    else NameNamespacesVB6(schema);

    ReMapClassNames(run, schema);
    const auto classes = schema.Classes();
    SchemaLogging::StartPercentageStage("Re-Map Attribute names", classes->Count());
    for (const auto& c : classes->Items()) {
        ReMapAttributeNames(run, schema, c);
        ReMapEnumerationNames(run, schema, *c->LocalEnumerations());
        SchemaLogging::SetPercentagePosition(SchemaLogging::GetPercentagePosition() + 1);
    }
    const auto globals = schema.GlobalEnumerations();
    SchemaLogging::StartPercentageStage("Re-Map Enumerations Phase 1", globals->Count());
    ReMapEnumerationNames(run, schema, *globals);
    SchemaLogging::StartPercentageStage("Re-Map Enumerations Phase 2", globals->Count());
    MapEnumerationFullNames(run, *globals);
    MapClassFileNames(run, schema);

    if (!mappingFile.empty()) {
        try {
            schema.SaveMappingXML(mappingFile);
        } catch (const com::ComError& e) {
            throw com::ComError(e.number(), e.source(),
                                "Failed to save Mapping schema file [" + mappingFile + "]\r\n" + e.description());
        }
    }
}

void ReMapNamesCPP(ISchema& schema, const std::string& mappingFile) { ReMapNames(LanguageType_CPP, schema, mappingFile, {}); }
void ReMapNamesCS(ISchema& schema, const std::string& mappingFile, const std::string& baseNamespace) {
    ReMapNames(LanguageType_CS, schema, mappingFile, baseNamespace);
}
void ReMapNamesJava(ISchema& schema, const std::string& mappingFile, const std::string& baseNamespace) {
    ReMapNames(LanguageType_JAVA, schema, mappingFile, baseNamespace);
}
void ReMapNamesVB6(ISchema& schema, const std::string& mappingFile) { ReMapNames(LanguageType_VB6, schema, mappingFile, {}); }

}  // namespace bv::parser
