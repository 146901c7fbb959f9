// The C# member test's questions about the class model (which class declares an attribute
// of a name, and the names of the classes derived from it), answered from indexes that one
// naming run builds as it goes and shares between the classes it names: down a derivation
// chain each class's names are read once, not again for every candidate of every member.
// The answers are those of FindDeclaringClass and CollectDerivedClasses, provided the
// model's attribute names, base and derived class links and class names do not change
// while it is used (the attribute stage changes none of them).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "schema/model/interfaces.h"

namespace bv::parser {

class MemberScopes {
public:
    // True when a class derived from the class that declares `name` (FindDeclaringClass;
    // when none, `cls` itself if it has derived classes) has MappedClassName `name`.
    bool DerivedClassNamed(const com::Ptr<schema::IDefClass>& cls, std::string_view name);

private:
    struct KeyHash {
        size_t operator()(const std::pair<const schema::IDefClass*, std::string>& k) const noexcept;
    };
    // Whether an attribute of `cls` has the schema Name `name` (exact).
    bool Holds(const schema::IDefClass& cls, std::string_view name);
    // FindDeclaringClass, remembered per (class, name) where the walk met no cycle.
    const schema::IDefClass* Declaring(const com::Ptr<schema::IDefClass>& cls, std::string_view name);
    // The MappedClassName of each class reachable through DerivedClasses, `cls` left out.
    const std::unordered_set<std::string>& DerivedNames(const schema::IDefClass& cls);

    std::unordered_map<const schema::IDefClass*, std::unordered_set<std::string>> names_;
    std::unordered_map<std::pair<const schema::IDefClass*, std::string>, const schema::IDefClass*, KeyHash>
        declaring_;
    std::unordered_map<const schema::IDefClass*, std::unordered_set<std::string>> derived_;
};

}  // namespace bv::parser
