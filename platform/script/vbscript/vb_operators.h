// VBScript's operators over Variants: the kind of each result follows VB's rules
// (Integer + Integer is an Integer until it overflows into a Long, then a Double;
// "/" and "^" give Doubles; "\" and Mod round to integers first), Null propagates
// (with And/Or's exceptions), "+" of two strings joins them.
#pragma once

#include "platform/com/variant.h"
#include "platform/script/vbscript/vb_ast.h"

namespace bv::script::vbs {

com::Variant Arithmetic(Op op, const com::Variant& a, const com::Variant& b);
com::Variant Comparison(Op op, const com::Variant& a, const com::Variant& b);
com::Variant Logical(Op op, const com::Variant& a, const com::Variant& b);
com::Variant Concatenate(const com::Variant& a, const com::Variant& b);
com::Variant Negate(const com::Variant& a);
com::Variant LogicalNot(const com::Variant& a);
com::Variant BinaryOp(Op op, const com::Variant& a, const com::Variant& b);

// The truth of an If or loop condition: Null is False; other values as CBool.
bool IsTrue(const com::Variant& v);

// VBScript's "=" of two values (Null never equals): Select Case uses it.
bool ValuesEqual(const com::Variant& a, const com::Variant& b);

}  // namespace bv::script::vbs
