// Class and collection identifiers, then the full names, folders and file names of classes.
#include "parser/naming/remap_names.h"
#include "parser/naming/remap_names_common.h"
#include "parser/xsd/schema_logging.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/namespace.h"

namespace bv::parser {

namespace {
using schema::LanguageType_CPP;
using schema::LanguageType_JAVA;
}  // namespace

// Builds a relative folder path with one level for each namespace segment. Slashes inside a
// segment become "_" so that they cannot add levels, and empty segments are dropped: "com..a/b"
// gives "com\a_b", and an empty namespace gives an empty path.
std::string JavaFolderOf(std::string_view ns) {
    std::string out;
    size_t start = 0;
    while (start <= ns.size()) {
        size_t dot = ns.find('.', start);
        if (dot == std::string_view::npos) dot = ns.size();
        std::string segment(ns.substr(start, dot - start));
        for (char& c : segment)
            if (c == '/' || c == '\\') c = '_';
        if (!segment.empty()) {
            if (!out.empty()) out += '\\';
            out += segment;
        }
        start = dot + 1;
    }
    return out;
}

// Keeps a mapped name that is present and free, and makes a new one otherwise. When two classes in
// one scope carry the same mapped name, the one visited first is renamed and the other may then
// keep its own.
void ReMapClassNames(NamingRun& run, const ISchema& schema) {
    const LanguageType lang = run.language;
    const std::string prefix = lang == LanguageType_CPP ? "C" : "";
    const auto classes = schema.Classes();
    SchemaLogging::StartPercentageStage("Re-Map all class names", classes->Count());
    ClassLevelNames& names = run.ClassLevel(schema);
    for (const auto& c : classes->Items()) {
        const INamespace* ns = c->Namespace().get();
        const std::string n = UpperCaseFirstLetter(c->Name().view());
        const auto& mapped = c->MappedClassName();
        if (mapped.empty() || names.ClassNameTaken(ns, mapped.view(), c.get())) {
            const bool hasDerived = c->DerivedClasses()->Count() > 0;
            c->SetMappedClassName(MakeUniqueClassName(names, ns, n, hasDerived ? "" : prefix, {}));
            // The index sees a new name only once it is filed; without this a class later in the
            // loop could be given the same one.
            names.Note(*c);
        }
        const auto& mappedCol = c->MappedClassColName();
        if (mappedCol.empty() || names.ClassNameTaken(ns, mappedCol.view(), c.get())) {
            c->SetMappedClassColName(MakeUniqueClassName(names, ns, n, prefix, "Col"));
            names.Note(*c);
        }
        SchemaLogging::SetPercentagePosition(SchemaLogging::GetPercentagePosition() + 1);
    }
}

// Needs the mapped class and enumeration names to be final, since the full names, and in Java the
// file names, are built from them.
void MapClassFileNames(NamingRun& run, const ISchema& schema) {
    const LanguageType lang = run.language;
    const std::string separator = lang == LanguageType_CPP ? "::" : ".";
    const auto classes = schema.Classes();
    SchemaLogging::StartPercentageStage("Map Class File Names", classes->Count());
    for (const auto& c : classes->Items()) {
        const auto nsObject = c->Namespace();
        const std::string ns = nsObject ? nsObject->ClassNamespace().str() : std::string();
        c->SetMappedClassFullName(ns + separator + c->MappedClassName().str());
        c->SetMappedClassColFullName(ns + separator + c->MappedClassColName().str());
        const std::string dir = lang == LanguageType_JAVA ? JavaFolderOf(ns) : ReplaceNonAlphanumerics(ns);
        c->SetMappedClassDir(dir);
        c->SetMappedClassColDir(dir);
        // Java requires a public class to sit in a file of its own name, so these names bypass the
        // unique file name search.
        if (lang == LanguageType_JAVA) {
            c->SetMappedClassFileName(c->MappedClassName());
            c->SetMappedClassColFileName(c->MappedClassColName());
        } else {
            const std::string n = UpperCaseFirstLetter(c->Name().view());
            // With the name offset off, a second class called "Order" gets "OrderA", even from
            // another namespace, because the run shares one set of file names.
            c->SetMappedClassFileName(MakeUniqueFileName(run, n, {}, {}));
            c->SetMappedClassColFileName(MakeUniqueFileName(run, n, {}, "Col"));
        }
        // Must follow the file name above, which becomes part of each help file name.
        MapAttributeHelpFileNames(run, *c);
        MapEnumerationFullNames(run, *c->LocalEnumerations());
        SchemaLogging::SetPercentagePosition(SchemaLogging::GetPercentagePosition() + 1);
    }
}

}  // namespace bv::parser
