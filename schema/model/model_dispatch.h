// Dispatch adapters for the model's own value types: nullable strings and 16-bit booleans,
// which the generic table adapters do not know.
#pragma once

#include <span>
#include <type_traits>
#include <utility>

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/nullable_string.h"
#include "schema/model/enums.h"

namespace bv::schema::dispatch {

inline void CheckArgCount(std::span<com::Variant> args, std::size_t n) {
    if (args.size() > n) com::ThrowVbError(com::vb::WrongNumberOfArguments);
    if (args.size() < n) com::ThrowVbError(com::vb::ArgumentNotOptional);
}

// A null string reaches script as an empty string, as a null BSTR does.
template <class T, class C>
auto StrGet(com::NullableString (C::*fn)() const) {
    return [fn](T& self, std::span<com::Variant> args) -> com::Variant {
        CheckArgCount(args, 0);
        return com::Variant((static_cast<C&>(self).*fn)().str());
    };
}
template <class T, class C>
auto StrPut(void (C::*fn)(com::NullableString)) {
    return [fn](T& self, std::span<com::Variant> args) -> com::Variant {
        CheckArgCount(args, 1);
        (static_cast<C&>(self).*fn)(com::NullableString(com::CStr(args[0])));
        return com::Variant();
    };
}

// 0 and -1 travel as Boolean; any other stored number travels as it is, unchanged.
template <class T, class C>
auto BoolGet(VARIANT_BOOL (C::*fn)() const) {
    return [fn](T& self, std::span<com::Variant> args) -> com::Variant {
        CheckArgCount(args, 0);
        VARIANT_BOOL v = (static_cast<C&>(self).*fn)();
        if (v == VARIANT_TRUE || v == VARIANT_FALSE) return com::Variant(v != 0);
        return com::Variant(static_cast<int16_t>(v));
    };
}
template <class T, class C>
auto BoolPut(void (C::*fn)(VARIANT_BOOL)) {
    return [fn](T& self, std::span<com::Variant> args) -> com::Variant {
        CheckArgCount(args, 1);
        (static_cast<C&>(self).*fn)(com::CInt(args[0]));
        return com::Variant();
    };
}

template <class R>
com::Variant ResultOf(R&& r) {
    if constexpr (std::is_same_v<std::remove_cvref_t<R>, VARIANT_BOOL>) return com::Variant(r != 0);
    else if constexpr (std::is_same_v<std::remove_cvref_t<R>, com::NullableString>) return com::Variant(r.str());
    else return com::dispatch_detail::ToVariant(std::forward<R>(r));
}

// Calls `fn` on `obj` with each argument read as a string.
template <class R, class... Ps, class Obj, class Fn>
com::Variant CallWithStrings(Obj& obj, Fn fn, std::span<com::Variant> args) {
    CheckArgCount(args, sizeof...(Ps));
    return [&]<std::size_t... I>(std::index_sequence<I...>) -> com::Variant {
        if constexpr (std::is_void_v<R>) {
            (obj.*fn)(com::NullableString(com::CStr(args[I]))...);
            return com::Variant();
        } else {
            return ResultOf((obj.*fn)(com::NullableString(com::CStr(args[I]))...));
        }
    }(std::index_sequence_for<Ps...>{});
}

// A method whose parameters are all strings (names and namespace URIs).
template <class T, class C, class R, class... Ps>
auto StrMethod(R (C::*fn)(Ps...) const) {
    return [fn](T& self, std::span<com::Variant> args) -> com::Variant {
        return CallWithStrings<R, Ps...>(static_cast<const C&>(self), fn, args);
    };
}
template <class T, class C, class R, class... Ps>
auto StrMethod(R (C::*fn)(Ps...)) {
    return [fn](T& self, std::span<com::Variant> args) -> com::Variant {
        return CallWithStrings<R, Ps...>(static_cast<C&>(self), fn, args);
    };
}

}  // namespace bv::schema::dispatch

// Table entries for a string or boolean property pair of class T.
#define BV_STR_PROP(T, Name)                                                   \
    GetRaw(#Name, ::bv::schema::dispatch::StrGet<T>(&T::Name))                 \
        .PutRaw(#Name, ::bv::schema::dispatch::StrPut<T>(&T::Set##Name))
#define BV_BOOL_PROP(T, Name)                                                  \
    GetRaw(#Name, ::bv::schema::dispatch::BoolGet<T>(&T::Name))                \
        .PutRaw(#Name, ::bv::schema::dispatch::BoolPut<T>(&T::Set##Name))
#define BV_VALUE_PROP(T, Name) Get(#Name, &T::Name).Put(#Name, &T::Set##Name)
