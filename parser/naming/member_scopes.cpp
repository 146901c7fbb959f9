/*
 * Tells whether a member name is also the mapped name of a class derived from the one that
 * declares it. DerivedClassNamed has Declaring walk up the bases, with Holds testing each for the
 * name, and then looks the name up in the set DerivedNames collects below the class found. Each
 * step fills its own map at the first question and does not refresh it. The maps are keyed by
 * plain pointers, so the classes must outlive this object.
 */
#include "parser/naming/member_scopes.h"

#include <functional>
#include <vector>

#include "parser/naming/remap_names_common.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"

namespace bv::parser {

using schema::IDefClass;

size_t MemberScopes::KeyHash::operator()(const std::pair<const IDefClass*, std::string>& k) const noexcept {
    return std::hash<const void*>{}(k.first) ^ (std::hash<std::string>{}(k.second) * 1099511628211ull);
}

bool MemberScopes::Holds(const IDefClass& cls, std::string_view name) {
    auto it = names_.find(&cls);
    if (it == names_.end()) {
        std::unordered_set<std::string> names;
        for (const auto& a : cls.Attributes()->Items()) names.insert(a->Name().str());
        it = names_.emplace(&cls, std::move(names)).first;
    }
    return it->second.count(std::string(name)) > 0;
}

// The walk goes down the first base that holds the name, as FindDeclaringClass does. Its
// answer is that of every class on its path, as long as no base holding the name was met
// on the path again (a cycle): only then is it remembered, and only then does the walk stop
// at a base whose answer is remembered already.
const IDefClass* MemberScopes::Declaring(const com::Ptr<IDefClass>& cls, std::string_view name) {
    // A name `cls` lacks itself gives null, even if a base holds it.
    if (!Holds(*cls, name)) return nullptr;
    std::pair<const IDefClass*, std::string> key{cls.get(), std::string(name)};
    if (const auto it = declaring_.find(key); it != declaring_.end()) return it->second;
    std::vector<const IDefClass*> path{cls.get()};
    bool cycle = false;
    const IDefClass* known = nullptr;
    const IDefClass* answer = nullptr;
    WalkBaseClasses(
        cls,
        [&](const IDefClass& base) {
            // Once a remembered answer is found, further bases are refused. If A, B and C form a
            // chain upwards and all hold "Id", asking from A files C for all three; a class D
            // below A then stops at A and takes C.
            if (known || !Holds(base, name)) return false;
            if (!cycle) {
                key.first = &base;
                if (const auto it = declaring_.find(key); it != declaring_.end()) {
                    known = it->second;
                    return false;
                }
            }
            path.push_back(&base);
            return true;
        },
        [&](const IDefClass& base) {
            if (Holds(base, name)) cycle = true;
        },
        [&](const com::Ptr<IDefClass>& c) {
            answer = known ? known : c.get();
            return true;
        });
    if (!cycle)
        for (const auto* c : path) declaring_.emplace(std::make_pair(c, std::string(name)), answer);
    return answer;
}

// Starting `seen` with `cls` ends the loop on cyclic links and keeps `cls` itself from being
// collected. The returned reference stays valid as the map grows, since rehashing an unordered_map
// does not move its elements.
const std::unordered_set<std::string>& MemberScopes::DerivedNames(const IDefClass& cls) {
    auto it = derived_.find(&cls);
    if (it != derived_.end()) return it->second;
    std::unordered_set<std::string> names;
    std::unordered_set<const IDefClass*> seen{&cls};
    std::vector<const IDefClass*> todo{&cls};
    while (!todo.empty()) {
        const IDefClass* c = todo.back();
        todo.pop_back();
        for (const auto& d : c->DerivedClasses()->Items()) {
            if (!seen.insert(d.get()).second) continue;
            names.insert(d->MappedClassName().str());
            todo.push_back(d.get());
        }
    }
    return derived_.emplace(&cls, std::move(names)).first->second;
}

bool MemberScopes::DerivedClassNamed(const com::Ptr<IDefClass>& cls, std::string_view name) {
    const IDefClass* declaring = Declaring(cls, name);
    // A name that is no attribute of `cls` is tested against the classes below `cls` instead; with
    // none below, the answer is false.
    if (!declaring && cls->DerivedClasses()->Count() > 0) declaring = cls.get();
    return declaring && DerivedNames(*declaring).count(std::string(name)) > 0;
}

}  // namespace bv::parser
