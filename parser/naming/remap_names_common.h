// Procedures every language's naming shares: shortening over-long names, character
// filters, case helpers, removing duplicate namespace entries and three searches over the
// class model. Lengths count characters (code points); comparisons are exact.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "schema/model/def_class_col.h"
#include "schema/model/interfaces.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {

using schema::IAttribute;
using schema::IDefClass;

// prefix & name & suffix, or, when the three reach `limit` characters, each part cut to
// its head and tail within a budget (two fifths of the limit for prefix and name, one
// fifth for the suffix, unused budget passed on). The result can be one character longer
// than the limit. Head and tail lengths never go below zero.
std::string AbbreviateName(std::string_view prefix, std::string_view name, std::string_view suffix,
                           int32_t limit);

// Every character that is not an ASCII letter or digit becomes "_" (one per character).
std::string ReplaceNonAlphanumerics(std::string_view s);

// Punctuation spelled out as words ("-" -> "Minus", "&" -> "And", "¬" -> "_").
std::string PunctuationToWords(std::string_view s);

// The first character upper-cased; a string of fewer than two characters all upper-cased.
std::string UpperCaseFirstLetter(std::string_view s);
// The first character lower-cased; "" stays "".
std::string LowerCaseFirstLetter(std::string_view s);

// Of the entries that agree in SchemaNamespace, SchemaAlias and ClassNamespace, keeps
// only the last; the order of the rest is unchanged.
void RemoveDuplicateNamespaces(schema::INamespaceCol& namespaces);

// The first attribute, class by class, whose Name equals attribute's Name; null if none.
com::Ptr<IAttribute> FindAttributeByName(const IAttribute& attribute,
                                         const schema::IDefClassCol& classes);

// Walks the base classes of `root` depth first, in the order each class lists them, with a
// stack of its own so that a deep hierarchy cannot exhaust the call stack. A base on the
// current path is not entered again (a cycle of base classes is not a hierarchy) and goes
// to `again(base)`; any other base is entered when `follow(base)` says so. `done(cls)` is
// called for each entered class once its bases are walked (`root` last) and returns true
// to end the walk there.
template <class Follow, class Again, class Done>
void WalkBaseClasses(const com::Ptr<IDefClass>& root, Follow&& follow, Again&& again, Done&& done) {
    struct Frame {
        com::Ptr<IDefClass> cls;
        size_t next = 0;
    };
    std::vector<Frame> stack{{root, 0}};
    std::unordered_set<const IDefClass*> onPath{root.get()};
    while (!stack.empty()) {
        Frame& top = stack.back();
        const auto& bases = top.cls->BaseClasses()->Items();
        if (top.next < bases.size()) {
            com::Ptr<IDefClass> base = bases[top.next++];
            if (onPath.count(base.get())) {
                again(*base);
            } else if (follow(*base)) {
                onPath.insert(base.get());
                stack.push_back({std::move(base), 0});
            }
            continue;
        }
        com::Ptr<IDefClass> finished = std::move(top.cls);
        stack.pop_back();
        onPath.erase(finished.get());
        if (done(finished)) return;
    }
}

// The most basic class, through first-found base classes, that still holds an attribute
// called `name`; null when `cls` itself has none.
com::Ptr<IDefClass> FindDeclaringClass(const com::Ptr<IDefClass>& cls, std::string_view name);

// Appends the classes derived from `cls`, depth first (each before its own derived
// classes). A class reachable along two paths is appended twice; a class already on the
// path is not followed again.
void CollectDerivedClasses(const IDefClass& cls, std::vector<com::Ptr<IDefClass>>& found);

}  // namespace bv::parser
