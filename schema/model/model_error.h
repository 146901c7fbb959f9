// How the model library reports failures: a ComError whose source is the versioned ProgID
// of the reporting class ("BVSchemaLib5.DefClass.1"), and the identity rule as a checked
// downcast to the library's own implementation class.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/com_error.h"
#include "platform/com/ptr.h"

namespace bv::schema {

inline constexpr std::string_view kLibraryName = "BVSchemaLib5";

// "BVSchemaLib5." + className + ".1".
std::string VersionedProgId(std::string_view className);

// Throws `code` with `message`, reported by the class `className` ("DefClass").
[[noreturn]] void ThrowModelError(std::string_view className, com::HRESULT code,
                                  std::string_view message = {});

inline constexpr std::string_view kNamespaceIdentityMessage =
    "Failed to resolve the class CNamespace from the interface INamespace";

// The library's own object behind `p`; anything else fails with E_NOINTERFACE (what the
// identity query answers for a foreign object) and `message`. `p` must not be null.
template <class C, class I>
com::Ptr<C> OwnObject(const com::Ptr<I>& p, std::string_view className, std::string_view message) {
    com::Ptr<C> own = com::ptr_cast<C>(p);
    if (!own) ThrowModelError(className, com::E_NOINTERFACE, message);
    return own;
}

// OwnObject for an argument that must be given: a null `p` fails with E_POINTER.
template <class C, class I>
com::Ptr<C> OwnGivenObject(const com::Ptr<I>& p, std::string_view className, std::string_view message) {
    if (!p) ThrowModelError(className, com::E_POINTER);
    return OwnObject<C>(p, className, message);
}

}  // namespace bv::schema
