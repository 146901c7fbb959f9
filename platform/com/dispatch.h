// Dispatch: late-bound calls by member name. Scripts and late-bound callers reach an
// object only through this. Names are case-insensitive; the empty name is the default
// member (DISPID_VALUE); "_NewEnum" / NewEnum() enumerates.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/variant.h"

namespace bv::com {

// What a call asks for; a property get may also be called as a method.
enum InvokeKind : int {
    DISPATCH_METHOD = 1,
    DISPATCH_PROPERTYGET = 2,
    DISPATCH_PROPERTYPUT = 4,     // Let
    DISPATCH_PROPERTYPUTREF = 8,  // Set
};

// Walks a collection, one Variant at a time.
class Enumerator : public Object {
public:
    // Next item into `out`; false at the end.
    virtual bool Next(Variant& out) = 0;
    virtual void Reset() = 0;
};

class Dispatch : public Object {
public:
    // Calls `name` with `args` in source order (first argument first). For a put the last
    // argument is the value. Arguments are writable so that ByRef parameters can answer.
    // An unknown member throws 438 "Object doesn't support this property or method".
    virtual Variant Invoke(std::string_view name, int kind, std::span<Variant> args) = 0;

    // True when the object has a member of that name (any kind).
    virtual bool HasMember(std::string_view name) const = 0;

    // A number for the named member that InvokeMember takes in place of the name, the same
    // for every object of this object's C++ class; -1 when the class gives none (callers
    // then call by name). Callers reaching one member of many objects look it up once.
    virtual int MemberId(std::string_view) const { return -1; }
    // Invoke on a number MemberId gave for an object of the same class.
    virtual Variant InvokeMember(int id, int kind, std::span<Variant> args);

    // What kinds of call the member answers: a mask of MemberMethod, MemberGet, MemberLet
    // and MemberSet; 0 for no such member, MemberUnknown when the object cannot tell
    // (classes that override Invoke by hand). Script engines that cannot tell a property
    // read from a method call by the syntax (JScript) ask this.
    enum MemberKind : int { MemberMethod = 1, MemberGet = 2, MemberLet = 4, MemberSet = 8, MemberUnknown = 16 };
    virtual int MemberKinds(std::string_view name) const { return HasMember(name) ? MemberUnknown : 0; }

    // The names of the members, as declared, where the object can list them (for engines
    // that add an object's members to the global name space); empty otherwise.
    virtual std::vector<std::string> MemberNames() const { return {}; }

    // The enumerator of a collection; throws 438 when the object is not one.
    virtual Ptr<Enumerator> NewEnum();

    // VB's TypeName() of the object: the class name without its library.
    virtual std::string TypeName() const = 0;
};

// Conveniences over Invoke for C++ callers.
Variant GetProperty(const Variant& obj, std::string_view name, std::span<Variant> args = {});
void LetProperty(const Variant& obj, std::string_view name, const Variant& value);
void SetProperty(const Variant& obj, std::string_view name, const Variant& value);
Variant CallMethod(const Variant& obj, std::string_view name, std::span<Variant> args = {});

}  // namespace bv::com
