/*
 * Wraps one exact decimal value as a dispatch object whose operations change it in place. Members
 * taking another object first resolve it to a private copy, then compute inside Guarded, which
 * turns the value class's exception into a ComError. The new value is computed in full before it
 * is assigned, so a failed operation leaves the old one. Accuracy is not part of an object but
 * process-wide state.
 */
#include "runtime/com/helpers/decimal.h"

#include <atomic>
#include <cctype>
#include <climits>

#include "runtime/com/helpers/big_number_values.h"

namespace BvXmlComHelp5 {

namespace {
constexpr std::string_view kClass = "Decimal";
using Number = BvXmlLib5::CDecimal;

// The accuracy as set, read back as it was given; the value classes keep max(0, it).
std::atomic<int32_t> g_accuracy{30};

// The leading digits of the override as the C library's atoi reads them (blanks, a sign,
// digits; no digits give 0), saturated instead of overflowing.
int LeadingCount(const std::string& text) {
    // For " 2 digits" the blank is skipped, 2 is read and the next blank ends the number.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // One sign at most is consumed, so "+-3" stops at the minus and gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long n = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        n = n * 10 + (text[i] - '0');
        // Clamping in each round at 2147483648 keeps the next multiplication by ten far inside
        // long long, however many digits follow. The limit is one above INT_MAX so that a negated
        // value can still reach INT_MIN.
        if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) n = -n;
    // Only a positive count can still be too large here: 2147483648 becomes 2147483647.
    if (n > INT_MAX) n = INT_MAX;
    return static_cast<int>(n);
}
}  // namespace

BvXmlLib5::CDecimal ResolveDecimal(const bv::com::Ptr<bv::com::Object>& arg, std::string_view reporter) {
    // Tested before the cast, because casting a null pointer also yields null and would be
    // reported as E_NOINTERFACE instead of E_POINTER.
    if (!arg) FailNullArgument(reporter);
    // The cast asks for the concrete class, since the number is reached through its private Value;
    // another object with the same member names is refused.
    auto* object = dynamic_cast<CDecimal*>(arg.get());
    if (!object)
        Fail(reporter, "Failed to resolve the class CDecimal from the interface IDecimal", bv::com::E_NOINTERFACE);
    return BigNumberAccess::Of(*object);
}

const bv::com::DispatchTable<CDecimal>& CDecimal::Table() {
    // Built once, on the first call. AsString is registered with an empty default argument, so
    // reading it without one takes the plain text branch, and it is also the object's default
    // member.
    static const bv::com::DispatchTable<CDecimal> t =
        bv::com::DispatchTable<CDecimal>("Decimal")
            .Get("AsBigInteger", &CDecimal::AsBigInteger)
            .Get("AsString", &CDecimal::AsString, bv::com::Defaults{bv::com::Variant(std::string())})
            .Get("AsLong", &CDecimal::AsLong)
            .Get("AsDouble", &CDecimal::AsDouble)
            .Method("Negate", &CDecimal::Negate)
            .Method("Add", &CDecimal::Add)
            .Method("Subtract", &CDecimal::Subtract)
            .Method("Multiply", &CDecimal::Multiply)
            .Method("Divide", &CDecimal::Divide)
            .Get("Accuracy", &CDecimal::Accuracy)
            .Put("Accuracy", &CDecimal::SetAccuracy)
            .Method("Compare", &CDecimal::Compare)
            .Method("FromString", &CDecimal::FromString)
            .Method("FromLong", &CDecimal::FromLong)
            .Method("FromDouble", &CDecimal::FromDouble)
            .Method("FromDecimal", &CDecimal::FromDecimal)
            .Method("FromBigInteger", &CDecimal::FromBigInteger)
            .Method("Equals", &CDecimal::Equals)
            .Default("AsString");
    return t;
}

CDecimal::CDecimal() : value_(std::make_unique<Value>()) {}
// Defined here, where Value is a complete type, as unique_ptr needs that to delete it.
CDecimal::~CDecimal() = default;

bv::com::Ptr<CBigInteger> CDecimal::AsBigInteger() const {
    return Guarded(kClass, "Failed to convert the Decimal to a BigInteger [%s]", [&] {
        // Converting before the result object is made means a failed conversion creates no object.
        BvXmlLib5::CBigInteger converted = value_->v.ToBigInteger();
        auto result = bv::com::MakePtr<CBigInteger>();
        BigNumberAccess::Of(*result) = converted;
        return result;
    });
}

std::string CDecimal::AsString(const std::string& formatOverride) const {
    return Guarded(kClass, "Failed to convert the Decimal to a string [%s]", [&] {
        // Empty and digitless overrides differ: for 1.5, "" gives "1.5", "3" gives "1.500", and
        // "x" counts as zero fractional digits.
        if (formatOverride.empty()) return value_->v.ToString();
        return value_->v.ToString(LeadingCount(formatOverride));
    });
}

int32_t CDecimal::AsLong() const {
    return Guarded(kClass, "Failed to convert the Decimal to a long [%s]",
                   [&] { return static_cast<int32_t>(value_->v.ToLong()); });
}

double CDecimal::AsDouble() const {
    return Guarded(kClass, "Failed to convert the Decimal to a Double [%s]", [&] { return value_->v.ToDouble(); });
}

void CDecimal::Negate() {
    Guarded(kClass, "Failed to Negate Decimal [%s]", [&] { value_->v = value_->v.GetNegative(); });
}

void CDecimal::Add(const ObjectPtr& pDecimal) {
    // Resolved outside Guarded, so a null or foreign argument keeps its own error number and text.
    const Number other = ResolveDecimal(pDecimal, kClass);
    Guarded(kClass, "Failed to Add Decimal [%s]", [&] { value_->v = value_->v + other; });
}

void CDecimal::Subtract(const ObjectPtr& pDecimal) {
    const Number other = ResolveDecimal(pDecimal, kClass);
    Guarded(kClass, "Failed to Subract Decimal [%s]", [&] { value_->v = value_->v - other; });
}

void CDecimal::Multiply(const ObjectPtr& pDecimal) {
    const Number other = ResolveDecimal(pDecimal, kClass);
    Guarded(kClass, "Failed to Multiply Decimal [%s]", [&] { value_->v = value_->v * other; });
}

void CDecimal::Divide(const ObjectPtr& pDecimal) {
    const Number other = ResolveDecimal(pDecimal, kClass);
    // The quotient is cut to the shared accuracy: with 3, 1 / 3 gives 0.333. A zero divisor raises
    // the wrapped failure.
    Guarded(kClass, "Failed to Divide Decimal [%s]", [&] { value_->v = value_->v / other; });
}

int32_t CDecimal::Accuracy() const { return g_accuracy.load(std::memory_order_relaxed); }

void CDecimal::SetAccuracy(int32_t accuracy) {
    // The number is stored as given for reading back, while the value classes receive it clamped:
    // -5 reads back as -5 but works as 0.
    g_accuracy.store(accuracy, std::memory_order_relaxed);
    Number::SetMaxDecimalPlaces(accuracy < 0 ? 0 : accuracy);
}

int32_t CDecimal::Compare(const ObjectPtr& pDecimal) const {
    const Number other = ResolveDecimal(pDecimal, kClass);
    return Guarded(kClass, "Failed to Compare Decimal [%s]", [&]() -> int32_t {
        // Less-than is what remains after the two tests. Equality is numeric, so 2 and 2.000
        // compare as 0.
        if (value_->v > other) return 1;
        if (value_->v == other) return 0;
        return -1;
    });
}

void CDecimal::FromString(const std::string& str) {
    // The temporary is parsed first; text such as "1.2.3" throws there and the assignment never
    // happens.
    Guarded(kClass, "Failed to convert the string to a Decimal [%s]", [&] { value_->v = Number(str.c_str()); });
}

void CDecimal::FromLong(int32_t l) {
    Guarded(kClass, "Failed to convert the long to a Decimal [%s]", [&] { value_->v = Number(static_cast<int>(l)); });
}

void CDecimal::FromDouble(double d) {
    Guarded(kClass, "Failed to convert the double to a Decimal [%s]", [&] { value_->v = Number(d); });
}

void CDecimal::FromDecimal(const ObjectPtr& pDecimal) {
    const Number other = ResolveDecimal(pDecimal, kClass);
    value_->v = other;
}

void CDecimal::FromBigInteger(const ObjectPtr& pBigInt) {
    // The reporter stays Decimal, so a foreign argument yields an error whose source is this class
    // although its text names CBigInteger.
    const BvXmlLib5::CBigInteger other = ResolveBigInteger(pBigInt, kClass);
    Guarded(kClass, "Failed to convert the BigInteger to a Decimal [%s]", [&] { value_->v = Number(other); });
}

int32_t CDecimal::Equals(const ObjectPtr& pDec) const {
    const Number other = ResolveDecimal(pDec, kClass);
    // -1 is Automation's true value, not an ordering as in Compare.
    return Guarded(kClass, "Failed to convert compare 2 decimals [%s]",
                   [&]() -> int32_t { return value_->v == other ? -1 : 0; });
}

}  // namespace BvXmlComHelp5
