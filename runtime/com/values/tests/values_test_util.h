// Calls by member name, as generated code makes them, for BvXmlComLib5's tests, and
// the objects and error texts they use.
#pragma once

#include <string>
#include <utility>

#include "platform/com/ptr.h"
#include "runtime/com/helpers/tests/help_test_util.h"

namespace BvXmlComLib5::testing {

// The calls by member name are the helper library's.
using BvXmlComHelp5::testing::Call;
using BvXmlComHelp5::testing::Get;
using bv::com::Variant;
using bv::com::testing::ErrorOf;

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
