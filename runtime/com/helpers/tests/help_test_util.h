// Calls by member name, as scripts make them, for the helper library's tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"

namespace BvXmlComHelp5::testing {

using bv::com::Variant;
using bv::com::testing::ErrorOf;

inline Variant Call(const Variant& obj, std::string_view name, std::initializer_list<Variant> args = {}) {
    std::vector<Variant> a(args);
    return bv::com::CallMethod(obj, name, a);
}

inline Variant Get(const Variant& obj, std::string_view name, std::initializer_list<Variant> args = {}) {
    std::vector<Variant> a(args);
    return bv::com::GetProperty(obj, name, a);
}

}  // namespace BvXmlComHelp5::testing
