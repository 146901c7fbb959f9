// The class-level names of a model (class, collection class, enumeration collection and
// enumeration type identifiers), filed by name, so that a naming run asks whether a
// candidate is taken in time that does not grow with the model. Every hit is checked
// against the model when asked, so a name changed since it was filed gives no false hit;
// a name given since must be filed again (Note) to be seen, and so must a name given up,
// for the makers' searches that passed it to go back to it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "parser/naming/name_compare.h"
#include "parser/naming/naming_language.h"
#include "platform/text/case_fold.h"
#include "schema/model/interfaces.h"

namespace bv::parser {

class ClassLevelNames {
public:
    // Files every class and enumeration of `schema`; the language sets the comparisons.
    ClassLevelNames(LanguageType language, const schema::ISchema& schema);

    // Files the current names of a class, or of an enumeration of the model.
    void Note(const schema::IDefClass& cls);
    void Note(const schema::IDefEnum& enumeration);

    // The class-level test: a class or collection name, or an enumeration collection name,
    // in scope (VB6: the whole model), other than self's; C# and Java: a namespace name;
    // VB6: the library name. Java compares upper-cased forms, VB6 without case.
    bool ClassNameTaken(const schema::INamespace* ns, std::string_view name, const com::Object* self) const;
    // Enumeration type names: the class-level names and every other enumeration's type name
    // in `ns` (VB6: the library name, class names and all enumerations, without case).
    bool EnumNameTaken(const schema::INamespace* ns, std::string_view name, const schema::IDefEnum* self) const;

    // Where a maker's search for `request` in `ns` resumes past the first candidate
    // (requests that try the same candidates may share one): the position of its last
    // answer (i: the retry with duplicate number i), every earlier one being taken. When a
    // name Note finds given up is free again, each search that passed it goes back to it,
    // so the answers are those of a search from the start.
    struct Search {
        int32_t next = 0;
        int32_t recorded = -2;  // the last position filed under its candidate
        bool enumName = false;  // the enumeration type test, else the class-level test
        const schema::INamespace* ns = nullptr;
    };
    Search* Resume(bool enumName, const schema::INamespace* ns, const std::string& request) const;
    // Called by the maker for each candidate it tries, and with its answer.
    void Tried(Search& search, int32_t position, const std::string& candidate) const;

    LanguageType Language() const noexcept { return language_; }
    const schema::ISchema& Schema() const noexcept { return schema_; }

private:
    enum class Field { ClassName, ClassColName, EnumColName, EnumName };
    // `holder` is the class whose local enumerations hold `enumeration`, null for a global one.
    struct Entry {
        Field field;
        const schema::IDefClass* holder;
        const schema::IDefEnum* enumeration;
    };
    using Index = std::unordered_map<std::string, std::vector<Entry>, text::CaseInsensitiveHash,
                                     text::CaseInsensitiveEqual>;

    void File(Index& index, naming_detail::Compare how, const com::NullableString& name, Entry entry);
    // Notes the names `object` had when last noted and has no longer.
    void Renamed(const com::Object* object, std::array<std::string, 2> now);
    void Freed(std::string_view name) const;
    bool InScope(const schema::INamespace* owner, const schema::INamespace* ns) const;

    LanguageType language_;
    const schema::ISchema& schema_;
    naming_detail::Compare classLevel_;  // comparison of class-level names
    naming_detail::Compare enumNames_;   // comparison of enumeration type names
    Index classIndex_;                   // class, collection and enumeration collection names
    Index enumIndex_;                    // enumeration type names
    // The classes holding each enumeration (null: the global list), as the model lists them.
    std::unordered_map<const schema::IDefEnum*, std::vector<const schema::IDefClass*>> holders_;
    // The two names of each class and enumeration when last noted.
    std::unordered_map<const com::Object*, std::array<std::string, 2>> noted_;
    // The makers' searches, and each candidate tried (filed by a key shared by every
    // spelling any of the comparisons may find equal) with its search and position.
    mutable std::unordered_map<std::string, Search> searches_;
    mutable std::unordered_multimap<std::string, std::tuple<Search*, int32_t, std::string>> tried_;
};

}  // namespace bv::parser
