// Dispatch defaults and the late-bound call helpers for C++ callers.
#include "platform/com/dispatch.h"

#include <string>

#include "platform/com/com_error.h"
#include "platform/com/dispatch_impl.h"

namespace bv::com {

void ThrowNoSuchMember(std::string_view typeName, std::string_view name) {
    // The standard text, then the member asked for, so a script author sees which one.
    std::string text(VbErrorText(vb::NoSuchMember));
    if (!name.empty()) text += ": '" + std::string(name) + "'";
    throw ComError(vb::NoSuchMember, std::string(typeName), std::move(text));
}

Variant Dispatch::InvokeMember(int, int, std::span<Variant>) { ThrowNoSuchMember(TypeName(), {}); }

Ptr<Enumerator> Dispatch::NewEnum() {
    ThrowNoSuchMember(TypeName(), "_NewEnum");
}

namespace {

// The Dispatch inside `obj`: 424 when it holds no object, 91 for Nothing, 438 for an
// object that has no late-bound members at all.
Dispatch& Target(const Variant& obj, std::string_view name) {
    if (!obj.IsObject()) ThrowVbError(vb::ObjectRequired);
    if (!obj.objVal()) ThrowVbError(vb::ObjectVariableNotSet);
    auto* d = dynamic_cast<Dispatch*>(obj.objVal().get());
    if (!d) ThrowNoSuchMember({}, name);
    return *d;
}

}  // namespace

Variant GetProperty(const Variant& obj, std::string_view name, std::span<Variant> args) {
    // Hold the object for the length of the call, whatever the call does to `obj`.
    Ptr<Object> hold = obj.IsObject() ? obj.objVal() : nullptr;
    return Target(obj, name).Invoke(name, DISPATCH_PROPERTYGET, args);
}

void LetProperty(const Variant& obj, std::string_view name, const Variant& value) {
    Ptr<Object> hold = obj.IsObject() ? obj.objVal() : nullptr;
    Variant arg = value;
    Target(obj, name).Invoke(name, DISPATCH_PROPERTYPUT, std::span<Variant>(&arg, 1));
}

void SetProperty(const Variant& obj, std::string_view name, const Variant& value) {
    Ptr<Object> hold = obj.IsObject() ? obj.objVal() : nullptr;
    Variant arg = value;
    Target(obj, name).Invoke(name, DISPATCH_PROPERTYPUTREF, std::span<Variant>(&arg, 1));
}

Variant CallMethod(const Variant& obj, std::string_view name, std::span<Variant> args) {
    Ptr<Object> hold = obj.IsObject() ? obj.objVal() : nullptr;
    return Target(obj, name).Invoke(name, DISPATCH_METHOD, args);
}

}  // namespace bv::com
