// Enumeration type, collection and value identifiers, then their full names, folders and
// file names.
#include "parser/naming/remap_names.h"
#include "parser/naming/remap_names_common.h"
#include "parser/xsd/schema_logging.h"
#include "schema/model/def_class.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_value.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/namespace.h"

namespace bv::parser {

namespace {
using schema::LanguageType_CPP;
using schema::LanguageType_CS;
using schema::LanguageType_JAVA;
using schema::LanguageType_VB6;

std::string ClassNamespaceOf(const IDefEnum& e) {
    auto ns = e.Namespace();
    return ns ? ns->ClassNamespace().str() : std::string();
}


}  // namespace

// The classes must have their mapped names first, because a local enumeration takes its prefixes
// from its scope class. For each enumeration the type name is settled before the values, whose
// prefix is read from it.
void ReMapEnumerationNames(NamingRun& run, const ISchema& schema, const schema::IDefEnumCol& enumerations) {
    const LanguageType lang = run.language;
    ClassLevelNames& names = run.ClassLevel(schema);
    for (const auto& e : enumerations.Items()) {
        const INamespace* ns = e->Namespace().get();
        const std::string n = UpperCaseFirstLetter(e->Name().view());
        const auto scope = e->Scope();
        const std::string scopeName = scope ? scope->MappedClassName().str() : std::string();

        // The C++ scope prefix drops the first character of the class name, "C" or not:
        // generated names that users' code already refers to stay as they are.
        std::string typePrefix;
        // In C++ a scope class "COrder" gives "Order_", while "Order" gives "rder_"; the other
        // languages use the whole name. The empty check is needed because substr(1) throws on an
        // empty string; the prefix is then just "_".
        if (scope)
            typePrefix = (lang == LanguageType_CPP ? (scopeName.empty() ? std::string() : scopeName.substr(1)) : scopeName) + "_";
        const auto& mappedName = e->MappedEnumName();
        if (mappedName.empty() || names.EnumNameTaken(ns, mappedName.view(), e.get())) {
            e->SetMappedEnumName(MakeUniqueEnumName(names, ns, n, typePrefix, {}));
            names.Note(*e);
        }

        // Unlike the type prefix, this keeps the whole class name: "COrder_" in C++ too. Only a
        // global enumeration's collection gets the bare "C".
        std::string colPrefix = scope ? scopeName + "_" : std::string(lang == LanguageType_CPP ? "C" : "");
        const auto& mappedCol = e->MappedEnumColName();
        // A collection shares its names with classes, so it goes through the class-level test and
        // not the enumeration one.
        if (mappedCol.empty() || names.ClassNameTaken(ns, mappedCol.view(), e.get())) {
            e->SetMappedEnumColName(MakeUniqueClassName(names, ns, n, colPrefix, "Col"));
            names.Note(*e);
        }

        // Enumerators of a plain C++ enumeration land in the surrounding scope, so two
        // enumerations with a value "Open" would clash without the type name in front. C# and Java
        // reach a constant through its type and need no prefix.
        const bool prefixed = lang == LanguageType_CPP || lang == LanguageType_VB6;
        const std::string valuePrefix = prefixed ? e->MappedEnumName().str() + "_" : std::string();
        // A value already mapped and still free is kept as it is, so a type renamed above passes
        // its new prefix only to the values that are made again here.
        for (const auto& v : e->Values()->Items()) {
            const auto& mapped = v->MappedValue();
            // Java used to keep every mapped value untested, so duplicate constants did
            // not compile; it is tested like the other languages.
            if (mapped.empty() || EnumValueNameTaken(lang, schema, *e, mapped.view(), v.get()))
                v->SetMappedValue(MakeUniqueEnumValueName(lang, schema, *e, v.get(),
                                                          UpperCaseFirstLetter(v->Value().view()), valuePrefix, {}));
        }
        SchemaLogging::SetPercentagePosition(SchemaLogging::GetPercentagePosition() + 1);
    }
}

// Reads the mapped names that ReMapEnumerationNames sets, so it must run after it.
void MapEnumerationFullNames(NamingRun& run, const schema::IDefEnumCol& enumerations) {
    const LanguageType lang = run.language;
    for (const auto& e : enumerations.Items()) {
        const std::string type = e->MappedEnumName().str();
        const std::string col = e->MappedEnumColName().str();
        // For namespace "Shop" and type "Order_Status" this gives
        // "Shop::CEnumerations::Order_Status" in C++, "Shop.Enumerations.Order_Status" in C# and
        // "Shop.Order_Status" in Java and VB6.
        switch (lang) {
            case LanguageType_CPP: e->SetMappedEnumFullName(ClassNamespaceOf(*e) + "::CEnumerations::" + type); break;
            case LanguageType_CS: e->SetMappedEnumFullName(ClassNamespaceOf(*e) + ".Enumerations." + type); break;
            case LanguageType_JAVA:
            case LanguageType_VB6: e->SetMappedEnumFullName(ClassNamespaceOf(*e) + "." + type); break;
            default: ThrowUnknownLanguage("MapEnumerationFullNames", lang);
        }
        // The collection sits directly in the namespace, outside the enumerations scope that C++
        // and C# put around the type.
        e->SetMappedEnumColFullName(ClassNamespaceOf(*e) + (lang == LanguageType_CPP ? "::" : ".") + col);
        if (lang == LanguageType_JAVA) {
            e->SetMappedEnumDir(JavaFolderOf(ClassNamespaceOf(*e)));
            e->SetMappedEnumColDir(JavaFolderOf(ClassNamespaceOf(*e)));
            e->SetMappedEnumFileName(type);
            e->SetMappedEnumColFileName(col);
        } else {
            e->SetMappedEnumDir(ReplaceNonAlphanumerics(ClassNamespaceOf(*e)));
            e->SetMappedEnumColDir(ReplaceNonAlphanumerics(ClassNamespaceOf(*e)));
            // Drawn from the same set as the class files and compared without case: after a class
            // file "Status", an enumeration "status" gets "statusA" when the name offset is off.
            e->SetMappedEnumFileName(MakeUniqueFileName(run, e->Name().view(), {}, {}));
            e->SetMappedEnumColFileName(MakeUniqueFileName(run, e->Name().view(), {}, "Col"));
        }
        for (const auto& v : e->Values()->Items()) {
            // The type is left out in C++ because its enumerators belong to the enclosing scope;
            // elsewhere the value follows the type's full name, which must already be set above.
            if (lang == LanguageType_CPP)
                v->SetMappedFullValue(ClassNamespaceOf(*e) + "::CEnumerations::" + v->MappedValue().str());
            else
                v->SetMappedFullValue(e->MappedEnumFullName().str() + "." + v->MappedValue().str());
        }
    }
}

}  // namespace bv::parser
