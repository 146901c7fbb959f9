// Internal to the helper library (not for callers): the value classes behind BigInteger
// and Decimal, the argument resolution and the error wrapping they share.
#pragma once

#include <string_view>

#include "bvxmllib5/big_integer.h"
#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/decimal.h"
#include "runtime/com/helpers/big_integer.h"
#include "runtime/com/helpers/decimal.h"
#include "runtime/com/helpers/help_error.h"

namespace BvXmlComHelp5 {

struct CBigInteger::Value {
    BvXmlLib5::CBigInteger v;
};

struct CDecimal::Value {
    BvXmlLib5::CDecimal v;
};

struct BigNumberAccess {
    static BvXmlLib5::CBigInteger& Of(CBigInteger& o) { return o.value_->v; }
    static const BvXmlLib5::CBigInteger& Of(const CBigInteger& o) { return o.value_->v; }
    static BvXmlLib5::CDecimal& Of(CDecimal& o) { return o.value_->v; }
    static const BvXmlLib5::CDecimal& Of(const CDecimal& o) { return o.value_->v; }
};

// The value of an argument object (a copy: the argument may be the object itself).
// `reporter` is the class name of the object whose member was called.
BvXmlLib5::CBigInteger ResolveBigInteger(const bv::com::Ptr<bv::com::Object>& arg, std::string_view reporter);
BvXmlLib5::CDecimal ResolveDecimal(const bv::com::Ptr<bv::com::Object>& arg, std::string_view reporter);

// Runs f; a CBvException from the value classes becomes the ComError of `className` with
// `format` filled with the exception's full message.
template <class F>
decltype(auto) Guarded(std::string_view className, const char* format, F&& f) {
    try {
        return f();
    } catch (const BvXmlLib5::CBvException& e) {
        Fail(className, BvXmlLib5::FormatString(format, e.GetFullMessage().c_str()));
    }
}

}  // namespace BvXmlComHelp5
