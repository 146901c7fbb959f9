/*
 * Wraps the library's big integer value in an object whose members can be called by name.
 * Conversions, arithmetic and comparisons run inside Guarded, which receives the message to use on
 * failure. An object operand is resolved to a copy of its number before the guard is entered, so a
 * bad operand is reported with the resolver's own error and not under the operation's message.
 * Arithmetic computes the result apart and assigns it last, changing this object in place and
 * returning nothing.
 */
#include "runtime/com/helpers/big_integer.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "runtime/com/helpers/big_number_values.h"

namespace BvXmlComHelp5 {

namespace {
// Passed as the reporter to the guards and to the operand resolvers, so a bad operand is reported
// under the class whose method was called.
constexpr std::string_view kClass = "BigInteger";
using Number = BvXmlLib5::CBigInteger;
}  // namespace

// Returns a copy, so an object may be its own operand: x.Multiply(x) does not read a number that
// is being overwritten.
BvXmlLib5::CBigInteger ResolveBigInteger(const bv::com::Ptr<bv::com::Object>& arg, std::string_view reporter) {
    // Null must be tested first: dynamic_cast also turns null into null, which would then be
    // reported as a foreign implementation.
    if (!arg) FailNullArgument(reporter);
    auto* object = dynamic_cast<CBigInteger*>(arg.get());
    if (!object)
        Fail(reporter, "Failed to resolve the class CBigInteger from the interface IBigInteger",
             bv::com::E_NOINTERFACE);
    return BigNumberAccess::Of(*object);
}

const bv::com::DispatchTable<CBigInteger>& CBigInteger::Table() {
    // AsString is the default member, so using the object without naming a member yields its text.
    static const bv::com::DispatchTable<CBigInteger> t =
        bv::com::DispatchTable<CBigInteger>("BigInteger")
            .Get("AsDecimal", &CBigInteger::AsDecimal)
            .Get("AsString", &CBigInteger::AsString)
            .Get("AsLong", &CBigInteger::AsLong)
            .Get("AsDouble", &CBigInteger::AsDouble)
            .Method("Negate", &CBigInteger::Negate)
            .Method("Add", &CBigInteger::Add)
            .Method("Subtract", &CBigInteger::Subtract)
            .Method("Multiply", &CBigInteger::Multiply)
            .Method("Divide", &CBigInteger::Divide)
            .Method("Compare", &CBigInteger::Compare)
            .Method("FromString", &CBigInteger::FromString)
            .Method("FromLong", &CBigInteger::FromLong)
            .Method("FromDouble", &CBigInteger::FromDouble)
            .Method("FromDecimal", &CBigInteger::FromDecimal)
            .Method("FromBigInteger", &CBigInteger::FromBigInteger)
            .Method("Equals", &CBigInteger::Equals)
            .Default("AsString");
    return t;
}

CBigInteger::CBigInteger() : value_(std::make_unique<Value>()) {}
// Defined here because the header only declares Value, and unique_ptr cannot delete an incomplete
// type.
CBigInteger::~CBigInteger() = default;

bv::com::Ptr<CDecimal> CBigInteger::AsDecimal() const {
    return Guarded(kClass, "Failed to convert the BigInteger to a Decimal [%s]", [&] {
        BvXmlLib5::CDecimal converted(value_->v);
        auto result = bv::com::MakePtr<CDecimal>();
        // The number is written straight into a new object, which shares nothing with this one
        // afterwards.
        BigNumberAccess::Of(*result) = converted;
        return result;
    });
}

std::string CBigInteger::AsString() const {
    return Guarded(kClass, "Failed to convert the BigInteger to a string [%s]", [&] { return value_->v.ToString(); });
}

int32_t CBigInteger::AsLong() const {
    return Guarded(kClass, "Failed to convert the BigInteger to a long [%s]",
                   [&] { return static_cast<int32_t>(static_cast<int>(value_->v)); });
}

double CBigInteger::AsDouble() const {
    return Guarded(kClass, "Failed to convert the BigInteger to a Double [%s]", [&] {
        // The text read as a double; beyond the range of doubles it is infinite, as the
        // C library's conversion gives.
        const std::string text = value_->v.ToString();
        // Values within range are rounded to the nearest double: 9007199254740993 becomes
        // 9007199254740992.
        double d = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), d);
        // On this error from_chars leaves d untouched, still 0, so infinity has to be set by hand
        // with the sign taken from the first character.
        if (r.ec == std::errc::result_out_of_range)
            d = text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return d;
    });
}

void CBigInteger::Negate() {
    Guarded(kClass, "Failed to Negate BigInteger [%s]", [&] { value_->v = value_->v.GetNegative(); });
}

void CBigInteger::Add(const ObjectPtr& pBigInt) {
    const Number other = ResolveBigInteger(pBigInt, kClass);
    Guarded(kClass, "Failed to Add BigInteger [%s]", [&] { value_->v = value_->v + other; });
}

void CBigInteger::Subtract(const ObjectPtr& pBigInt) {
    const Number other = ResolveBigInteger(pBigInt, kClass);
    Guarded(kClass, "Failed to Subract BigInteger [%s]", [&] { value_->v = value_->v - other; });
}

void CBigInteger::Multiply(const ObjectPtr& pBigInt) {
    const Number other = ResolveBigInteger(pBigInt, kClass);
    Guarded(kClass, "Failed to Multiply BigInteger [%s]", [&] { value_->v = value_->v * other; });
}

// This object is the dividend and the argument the divisor: 12 divided by 4 leaves 3 here.
void CBigInteger::Divide(const ObjectPtr& pBigInt) {
    const Number other = ResolveBigInteger(pBigInt, kClass);
    Guarded(kClass, "Failed to Divide BigInteger [%s]", [&] { value_->v = value_->v / other; });
}

int32_t CBigInteger::Compare(const ObjectPtr& pBigInt) const {
    const Number other = ResolveBigInteger(pBigInt, kClass);
    return Guarded(kClass, "Failed to Compare BigInteger [%s]", [&]() -> int32_t {
        // Whatever is neither greater nor equal must be less: 5 against 7 fails both tests and
        // gives -1.
        if (value_->v > other) return 1;
        if (value_->v == other) return 0;
        return -1;
    });
}

void CBigInteger::FromString(const std::string& str) {
    // The new number is built before the assignment, so text that makes the constructor throw
    // leaves the old value in place.
    Guarded(kClass, "Failed to convert the string to a BigInteger [%s]", [&] { value_->v = Number(str.c_str()); });
}

void CBigInteger::FromLong(int32_t l) {
    // The cast selects the int constructor whichever built-in type int32_t stands for.
    Guarded(kClass, "Failed to convert the long to a BigInteger [%s]", [&] { value_->v = Number(static_cast<int>(l)); });
}

void CBigInteger::FromDouble(double d) {
    Guarded(kClass, "Failed to convert the double to a BigInteger [%s]", [&] { value_->v = Number(d); });
}

void CBigInteger::FromDecimal(const ObjectPtr& pDecimal) {
    const BvXmlLib5::CDecimal other = ResolveDecimal(pDecimal, kClass);
    Guarded(kClass, "Failed to convert the Decimal to a BigInteger [%s]", [&] { value_->v = other.ToBigInteger(); });
}

void CBigInteger::FromBigInteger(const ObjectPtr& pBigInt) {
    const Number other = ResolveBigInteger(pBigInt, kClass);
    // No guard here: the resolver has already raised its own errors, and what remains is a plain
    // copy.
    value_->v = other;
}

int32_t CBigInteger::Equals(const ObjectPtr& pBI) const {
    const Number other = ResolveBigInteger(pBI, kClass);
    // The result follows the COM convention for True, so callers should test for nonzero and not
    // for 1.
    return Guarded(kClass, "Failed to convert the BigInteger to a BigInteger [%s]",
                   [&]() -> int32_t { return value_->v == other ? -1 : 0; });
}

}  // namespace BvXmlComHelp5
