// Calls by member name, as generated code makes them, for BvXmlComLib5's tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/ptr.h"
#include "platform/com/testing/error_of.h"

namespace BvXmlComLib5::testing {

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

template <class T>
Variant New() {
    return Variant(bv::com::Ptr<bv::com::Object>(bv::com::MakePtr<T>()));
}

inline Variant Obj(const bv::com::Ptr<bv::com::Object>& p) { return Variant(p); }

// "number|source|description" of the error that f throws, "" when it throws none.
template <class F>
std::string ErrorText(F&& f) {
    bv::com::ComError e = ErrorOf(std::forward<F>(f));
    if (e.number() == 0) return "";
    return std::to_string(e.number()) + "|" + e.source() + "|" + e.description();
}

}  // namespace BvXmlComLib5::testing
