// The naming stage: gives every namespace, class, collection class, attribute member,
// enumeration and enumeration value of a model its identifier in the output language,
// applies and rewrites the user's name-mapping file, and chooses the generated file names.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "parser/naming/class_level_names.h"
#include "parser/naming/member_scopes.h"
#include "parser/naming/naming_language.h"
#include "parser/naming/pluralizer.h"
#include "parser/naming/unique_names.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/interfaces.h"

namespace bv::parser {

// What one naming run shares between its procedures: the language, the file names given
// so far (compared without regard to case, as output may land on such a file system) and
// the pluraliser of a Pluralize run, and the class-level names of the model, filed when
// first asked for (the run files each name it gives).
struct NamingRun {
    explicit NamingRun(LanguageType lang) : language(lang), madeCandidates(lang) {}
    LanguageType language;
    // The candidates with duplicate suffixes the member and display makers have built.
    MadeCandidates madeCandidates;
    std::unordered_set<std::string> fileNames;  // upper-cased
    // Per kind of file name request (those that try the same names share one): how many
    // duplicate letters it has tried; a request that has tried none has no entry.
    std::unordered_map<std::string, int32_t> fileNameRetries;
    std::unique_ptr<Pluralizer> pluralizer;
    // Classes whose attributes this run has named (a base is named once, however many
    // classes derive from it).
    std::unordered_set<const schema::IDefClass*> attributesNamed;

    // What the C# member test asks of the model's classes, shared by every class the run names.
    MemberScopes& Scopes() {
        if (!memberScopes) memberScopes = std::make_unique<MemberScopes>();
        return *memberScopes;
    }

    ClassLevelNames& ClassLevel(const ISchema& schema) {
        if (!classLevel || &classLevel->Schema() != &schema)
            classLevel = std::make_unique<ClassLevelNames>(language, schema);
        return *classLevel;
    }

private:
    std::unique_ptr<ClassLevelNames> classLevel;
    std::unique_ptr<MemberScopes> memberScopes;
};

// A file name (ASCII letters, digits and "_", about 50 characters at most) not yet given
// in this run; it is recorded as given.
std::string MakeUniqueFileName(NamingRun& run, std::string_view name, std::string_view prefix,
                               std::string_view suffix);
// Each attribute's help page: "Attr_" + class file name + "_" + display name.
void MapAttributeHelpFileNames(NamingRun& run, const IDefClass& cls);

// The member names and display name of each attribute of `cls` (base classes first; a
// class the run has named already is not named again).
void ReMapAttributeNames(NamingRun& run, const ISchema& schema, const com::Ptr<IDefClass>& cls);

// Type, collection and value identifiers of each enumeration; one stage position each.
void ReMapEnumerationNames(NamingRun& run, const ISchema& schema, const schema::IDefEnumCol& enumerations);
// Full names, folders, file names and full value names of each enumeration.
void MapEnumerationFullNames(NamingRun& run, const schema::IDefEnumCol& enumerations);

// Class and collection identifiers ("Re-Map all class names").
void ReMapClassNames(NamingRun& run, const ISchema& schema);
// Full names, folders and file names of classes, with help pages and local enumerations
// ("Map Class File Names").
void MapClassFileNames(NamingRun& run, const ISchema& schema);

// The naming driver of `language` (51 C++, 52 C#, 53 Java, 54 VB6). An empty mapping file
// name neither loads nor saves; the base namespace is used by C# and Java only.
void ReMapNames(LanguageType language, ISchema& schema, const std::string& mappingFile,
                const std::string& baseNamespace);
void ReMapNamesCPP(ISchema& schema, const std::string& mappingFile);
void ReMapNamesCS(ISchema& schema, const std::string& mappingFile, const std::string& baseNamespace);
void ReMapNamesJava(ISchema& schema, const std::string& mappingFile, const std::string& baseNamespace);
void ReMapNamesVB6(ISchema& schema, const std::string& mappingFile);

}  // namespace bv::parser

namespace bv::parser {
// The Java folder of a dotted namespace: its segments joined by "\". It always stays below
// the output folder: empty segments are dropped and "/" or "\" inside a segment become "_"
// (a cleaned namespace has neither; a hand-made model might).
std::string JavaFolderOf(std::string_view ns);
}  // namespace bv::parser
