// Argument and result adapters of the dispatch tables: Variant <-> the C++ parameter and
// result types of a member function, with VB's conversion rules and errors.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/variant.h"

namespace bv::com {

// Values for trailing arguments the caller leaves out, one per optional parameter in
// parameter order: Defaults{Variant(1), Variant(true)} makes the last two parameters
// optional, defaulting to 1 and True. A default of Variant::Missing() passes the missing
// marker on (Variant parameters only; a typed parameter left out then raises 449).
struct Defaults {
    std::vector<Variant> values;
    Defaults() = default;
    Defaults(std::initializer_list<Variant> v) : values(v) {}
};

// The last `n` parameters are optional and arrive as Variant::Missing() when left out.
inline Defaults Optional(std::size_t n) {
    Defaults d;
    d.values.assign(n, Variant::Missing());
    return d;
}

namespace dispatch_detail {

template <class> inline constexpr bool kAlwaysFalse = false;

template <class> struct IsPtr : std::false_type {};
template <class T> struct IsPtr<Ptr<T>> : std::true_type {};

// The object in `v`, checked to be a T; Nothing gives a null Ptr.
template <class T>
Ptr<T> ObjectArg(const Variant& v) {
    if (!v.IsObject()) ThrowVbError(vb::TypeMismatch);
    if (!v.objVal()) return nullptr;
    Ptr<T> p = ptr_cast<T>(v.objVal());
    if (!p) ThrowVbError(vb::TypeMismatch);
    return p;
}

template <class D>
D FromVariant(const Variant& v) {
    if constexpr (std::is_same_v<D, Variant>) {
        return v;
    } else if constexpr (std::is_same_v<D, bool>) {
        return CBool(v);
    } else if constexpr (std::is_same_v<D, std::string>) {
        return CStr(v);
    } else if constexpr (std::is_same_v<D, double>) {
        return CDbl(v);
    } else if constexpr (std::is_same_v<D, float>) {
        return CSng(v);
    } else if constexpr (std::is_same_v<D, Currency>) {
        return CCur(v);
    } else if constexpr (std::is_same_v<D, Date>) {
        return CDate(v);
    } else if constexpr (std::is_enum_v<D>) {
        return static_cast<D>(CLng(v));  // Automation enums travel as Long
    } else if constexpr (std::is_same_v<D, uint8_t>) {
        return CByte(v);
    } else if constexpr (std::is_same_v<D, int16_t>) {
        return CInt(v);
    } else if constexpr (std::is_same_v<D, int32_t>) {
        return CLng(v);
    } else if constexpr (std::is_integral_v<D>) {
        int64_t x = CLngLng(v);
        if constexpr (std::is_signed_v<D>) {
            if (x < static_cast<int64_t>(std::numeric_limits<D>::min()) ||
                x > static_cast<int64_t>(std::numeric_limits<D>::max()))
                ThrowVbError(vb::Overflow);
        } else {
            if (x < 0 || static_cast<uint64_t>(x) > std::numeric_limits<D>::max())
                ThrowVbError(vb::Overflow);
        }
        return static_cast<D>(x);
    } else if constexpr (IsPtr<D>::value) {
        return ObjectArg<typename D::element_type>(v);
    } else if constexpr (std::is_same_v<D, VariantArray> || std::is_same_v<D, ByteArray>) {
        if (v.vt() != (VT_ARRAY | (std::is_same_v<D, ByteArray> ? VT_UI1 : VT_VARIANT)))
            ThrowVbError(vb::TypeMismatch);
        if constexpr (std::is_same_v<D, ByteArray>) return v.bytesVal();
        else return v.arrayVal();
    } else {
        static_assert(kAlwaysFalse<D>, "parameter type has no Variant adapter");
    }
}

template <class R>
Variant ToVariant(R&& r) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<D, Variant>) {
        return std::forward<R>(r);
    } else if constexpr (std::is_same_v<D, bool>) {
        return Variant(static_cast<bool>(r));
    } else if constexpr (std::is_enum_v<D>) {
        return Variant(static_cast<int32_t>(r));
    } else if constexpr (std::is_integral_v<D>) {
        // Pick the fixed-width kind of the same size, so `long` and `long long` both work.
        if constexpr (std::is_signed_v<D>) {
            if constexpr (sizeof(D) == 1) return Variant(static_cast<int8_t>(r));
            else if constexpr (sizeof(D) == 2) return Variant(static_cast<int16_t>(r));
            else if constexpr (sizeof(D) == 4) return Variant(static_cast<int32_t>(r));
            else return Variant(static_cast<int64_t>(r));
        } else {
            if constexpr (sizeof(D) == 1) return Variant(static_cast<uint8_t>(r));
            else if constexpr (sizeof(D) == 2) return Variant(static_cast<uint16_t>(r));
            else if constexpr (sizeof(D) == 4) return Variant(static_cast<uint32_t>(r));
            else return Variant(static_cast<uint64_t>(r));
        }
    } else if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>) {
        return Variant(r);
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view> ||
                         std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        return Variant(std::string(r));
    } else if constexpr (IsPtr<D>::value) {
        return Variant(Ptr<Object>(r));
    } else if constexpr (std::is_same_v<D, Currency> || std::is_same_v<D, Date> ||
                         std::is_same_v<D, VariantArray> || std::is_same_v<D, ByteArray>) {
        return Variant(std::forward<R>(r));
    } else {
        static_assert(kAlwaysFalse<D>, "result type has no Variant adapter");
    }
}

// How one parameter is held between conversion and the call: a `Variant&` parameter is
// bound to the caller's argument (ByRef); any other is converted to a value.
template <class P>
struct Param {
    using D = std::remove_cvref_t<P>;
    static constexpr bool kByRef = std::is_same_v<P, Variant&>;
    static_assert(kByRef || !std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>,
                  "only Variant& may be a writable (ByRef) parameter");
    using Stored = std::conditional_t<kByRef, Variant*, D>;
};

// Calls fn(args...) on `self`: checks the count (450 too many, 449 one required missing),
// fills left-out trailing arguments from `defaults` and converts each argument.
template <class... Ps, class Call>
Variant InvokeWithArgs(std::span<Variant> args, const std::vector<Variant>& defaults,
                       const std::string& source, Call&& call) {
    constexpr std::size_t N = sizeof...(Ps);
    const std::size_t optional = defaults.size() < N ? defaults.size() : N;
    const std::size_t required = N - optional;
    if (args.size() > N) ThrowVbError(vb::WrongNumberOfArguments, source);
    if (args.size() < required) ThrowVbError(vb::ArgumentNotOptional, source);

    // Slots for left-out ByRef arguments, so the member always has somewhere to write.
    [[maybe_unused]] std::array<Variant, N == 0 ? 1 : N> local{};

    [[maybe_unused]] auto resolve = [&]<std::size_t I, class P>() -> typename Param<P>::Stored {
        using D = typename Param<P>::D;
        const bool given = I < args.size() && !args[I].IsMissing();
        if constexpr (Param<P>::kByRef) {
            if (I < args.size()) return &args[I];
            local[I] = I >= required ? defaults[defaults.size() - optional + (I - required)] : Variant::Missing();
            return &local[I];
        } else {
            if (given) return FromVariant<D>(args[I]);
            if (I >= required) {
                const Variant& d = defaults[defaults.size() - optional + (I - required)];
                if constexpr (std::is_same_v<D, Variant>) return d;
                if (d.IsMissing()) ThrowVbError(vb::ArgumentNotOptional, source);
                return FromVariant<D>(d);
            }
            // The caller passed the missing marker for a required parameter: a Variant
            // parameter takes it as it is (VB forwards missing Variants); others cannot.
            if constexpr (std::is_same_v<D, Variant>) return args[I];
            ThrowVbError(vb::ArgumentNotOptional, source);
        }
    };

    return [&]<std::size_t... I>(std::index_sequence<I...>) -> Variant {
        // Braced initialisation converts the arguments left to right.
        std::tuple<typename Param<Ps>::Stored...> held{resolve.template operator()<I, Ps>()...};
        // A ByRef slot passes the caller's Variant; a value passes as an rvalue.
        [[maybe_unused]] auto pass = []<class H>(H& h) -> decltype(auto) {
            if constexpr (std::is_same_v<H, Variant*>) return static_cast<Variant&>(*h);
            else return static_cast<H&&>(h);
        };
        return call(pass(std::get<I>(held))...);
    }(std::index_sequence_for<Ps...>{});
}

}  // namespace dispatch_detail
}  // namespace bv::com
