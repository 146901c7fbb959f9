/*
 * Tells whether a class-level or enumeration name is already taken in a namespace, using indexes
 * in place of a walk through the whole schema. The constructor files the current names, and Note
 * must be called again after an object's names change. Old entries stay in the indexes, so each
 * lookup compares with the name the object has now. Searches for a free name are remembered by
 * request and namespace, and Renamed sets them back when a name they had passed becomes free.
 */
#include "parser/naming/class_level_names.h"

#include "parser/naming/unique_names.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/namespace.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {

using naming_detail::Compare;
using naming_detail::DefaultClassNamespace;
using naming_detail::IsSelf;
using naming_detail::Same;
using schema::LanguageType_CS;
using schema::LanguageType_JAVA;
using schema::LanguageType_VB6;

// For Java, class-level names that differ only in case clash, while enumeration names are compared
// with each other exactly. VB6 ignores case for both.
ClassLevelNames::ClassLevelNames(LanguageType language, const schema::ISchema& schema)
    : language_(language),
      schema_(schema),
      classLevel_(language == LanguageType_VB6    ? Compare::IgnoreCase
                  : language == LanguageType_JAVA ? Compare::UpperCase
                                                  : Compare::Exact),
      enumNames_(language == LanguageType_VB6 ? Compare::IgnoreCase : Compare::Exact) {
    std::vector<const schema::IDefEnum*> enumerations;
    for (const auto& cls : schema.Classes()->Items()) {
        Note(*cls);
        for (const auto& e : cls->LocalEnumerations()->Items()) {
            auto& holders = holders_[e.get()];
            // An enumeration listed by several classes is queued once but gets each class as a
            // holder. Noting waits until all holders are known, because Note files one
            // collection-name entry per holder.
            if (holders.empty()) enumerations.push_back(e.get());
            holders.push_back(cls.get());
        }
    }
    for (const auto& e : schema.GlobalEnumerations()->Items()) {
        auto& holders = holders_[e.get()];
        if (holders.empty()) enumerations.push_back(e.get());
        // A null holder marks a global enumeration, whose scope is then its own namespace instead
        // of a class's.
        holders.push_back(nullptr);
    }
    for (const auto* e : enumerations) Note(*e);
}

void ClassLevelNames::File(Index& index, Compare how, const com::NullableString& name, Entry entry) {
    index[naming_detail::KeyOf(how, name.view())].push_back(entry);
}

void ClassLevelNames::Note(const schema::IDefClass& cls) {
    File(classIndex_, classLevel_, cls.MappedClassName(), {Field::ClassName, &cls, nullptr});
    File(classIndex_, classLevel_, cls.MappedClassColName(), {Field::ClassColName, &cls, nullptr});
    // This comes after the filing, because Renamed may look names up and must find the new ones in
    // the index.
    Renamed(&cls, {cls.MappedClassName().str(), cls.MappedClassColName().str()});
}

namespace {
// One key for every two spellings that any of the comparisons (exact, upper-cased, without
// case) takes as equal.
std::string TriedKey(std::string_view name) { return text::FoldCase(text::UCase(name)); }
}  // namespace

// The first call for an object only records its names. Later calls compare slot by slot: going
// from {"Order", "OrderCol"} to {"Order2", "OrderCol"} frees only "Order".
void ClassLevelNames::Renamed(const com::Object* object, std::array<std::string, 2> now) {
    auto [it, added] = noted_.try_emplace(object);
    if (!added)
        for (size_t k = 0; k < now.size(); ++k)
            if (it->second[k] != now[k]) Freed(it->second[k]);
    it->second = std::move(now);
}

void ClassLevelNames::Freed(std::string_view name) const {
    const auto [first, last] = tried_.equal_range(TriedKey(name));
    for (auto it = first; it != last; ++it) {
        auto& [search, position, candidate] = it->second;
        // A search has yet to get to the positions from next on, so only earlier ones matter.
        if (position >= search->next) continue;
        // Another object may still hold the name, so it is looked up again before the search goes
        // back. With next at 5 and a freed candidate at position 2, next becomes 2.
        const bool taken = search->enumName ? EnumNameTaken(search->ns, candidate, nullptr)
                                            : ClassNameTaken(search->ns, candidate, nullptr);
        if (!taken) search->next = position;
    }
}

ClassLevelNames::Search* ClassLevelNames::Resume(bool enumName, const schema::INamespace* ns,
                                                 const std::string& request) const {
    // The namespace enters the key by address, so two namespaces with equal names keep separate
    // searches.
    std::string key = enumName ? "E" : "C";
    key += std::to_string(reinterpret_cast<std::uintptr_t>(ns));
    key += '/';
    key += request;
    auto [it, added] = searches_.try_emplace(std::move(key));
    if (added) {
        it->second.enumName = enumName;
        it->second.ns = ns;
    }
    // tried_ keeps this pointer, so entries of searches_ must not be erased while it refers to
    // them.
    return &it->second;
}

void ClassLevelNames::Tried(Search& search, int32_t position, const std::string& candidate) const {
    // A search that was set back passes known positions again. With recorded at 4 and a restart at
    // 2, positions 2 to 4 add no second entry.
    if (position > search.recorded) {
        tried_.emplace(TriedKey(candidate), std::make_tuple(&search, position, candidate));
        search.recorded = position;
    }
    search.next = position;
}

void ClassLevelNames::Note(const schema::IDefEnum& enumeration) {
    auto it = holders_.find(&enumeration);
    if (it == holders_.end()) return;  // not in the model's lists: no name of the model
    for (const auto* holder : it->second)
        File(classIndex_, classLevel_, enumeration.MappedEnumColName(), {Field::EnumColName, holder, &enumeration});
    File(enumIndex_, enumNames_, enumeration.MappedEnumName(), {Field::EnumName, nullptr, &enumeration});
    Renamed(&enumeration, {enumeration.MappedEnumColName().str(), enumeration.MappedEnumName().str()});
}

// VB6 has a single scope for all names; elsewhere the namespaces must be the same object.
bool ClassLevelNames::InScope(const schema::INamespace* owner, const schema::INamespace* ns) const {
    return language_ == LanguageType_VB6 || owner == ns;
}

bool ClassLevelNames::ClassNameTaken(const schema::INamespace* ns, std::string_view name,
                                     const com::Object* self) const {
    // VB6 also reserves the default class namespace, and C# and Java the namespace names; C++ has
    // no such extra check.
    if (language_ == LanguageType_VB6) {
        if (Same(Compare::IgnoreCase, DefaultClassNamespace(schema_), name)) return true;
    } else if (language_ == LanguageType_CS || language_ == LanguageType_JAVA) {
        if (NamespaceNameTaken(language_, schema_, name, nullptr)) return true;
    }
    auto it = classIndex_.find(naming_detail::KeyOf(classLevel_, name));
    if (it == classIndex_.end()) return false;
    for (const Entry& e : it->second) {
        switch (e.field) {
            case Field::ClassName:
            case Field::ClassColName: {
                if (IsSelf(e.holder, self) || !InScope(e.holder->Namespace().get(), ns)) continue;
                const auto& value = e.field == Field::ClassName ? e.holder->MappedClassName() : e.holder->MappedClassColName();
                // The entry may have been filed under an earlier name, so the present value
                // decides.
                if (Same(classLevel_, value, name)) return true;
                break;
            }
            case Field::EnumColName:
                // A local enumeration is in scope, and left out, with the class that holds it.
                if (e.holder) {
                    if (IsSelf(e.holder, self) || !InScope(e.holder->Namespace().get(), ns)) continue;
                } else if (!InScope(e.enumeration->Namespace().get(), ns)) {
                    continue;
                }
                if (IsSelf(e.enumeration, self)) continue;
                if (Same(classLevel_, e.enumeration->MappedEnumColName(), name)) return true;
                break;
            // Enumeration names are filed in enumIndex_ and do not block a class-level name here.
            case Field::EnumName: break;
        }
    }
    return false;
}

bool ClassLevelNames::EnumNameTaken(const schema::INamespace* ns, std::string_view name,
                                    const schema::IDefEnum* self) const {
    if (language_ == LanguageType_VB6) {
        // The library name and every class name, whatever the namespace; no collection names.
        if (Same(Compare::IgnoreCase, DefaultClassNamespace(schema_), name)) return true;
        auto it = classIndex_.find(naming_detail::KeyOf(classLevel_, name));
        if (it != classIndex_.end()) {
            for (const Entry& e : it->second)
                if (e.field == Field::ClassName && Same(Compare::IgnoreCase, e.holder->MappedClassName(), name))
                    return true;
        }
    } else if (ClassNameTaken(ns, name, nullptr)) {
        // The class-level check gets no self, so it does not leave out the enumeration's own
        // collection name.
        return true;
    }
    auto it = enumIndex_.find(naming_detail::KeyOf(enumNames_, name));
    if (it == enumIndex_.end()) return false;
    for (const Entry& e : it->second) {
        if (IsSelf(e.enumeration, self)) continue;
        // Outside VB6, equal enumeration names may stand in different namespaces.
        if (language_ != LanguageType_VB6 && e.enumeration->Namespace().get() != ns) continue;
        if (Same(enumNames_, e.enumeration->MappedEnumName(), name)) return true;
    }
    return false;
}

}  // namespace bv::parser
