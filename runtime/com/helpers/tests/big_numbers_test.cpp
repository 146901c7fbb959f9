/*
 * Exercises BigInteger and Decimal mainly through dispatch by member name, as a script would, with
 * some direct C++ calls. Tables of cases cover results, and failure tests check error number,
 * source and text and then that the object still holds its old value. Int and Dec build the
 * operands from text. The accuracy test changes state shared by the whole process and puts it back
 * at its end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "runtime/com/helpers/big_integer.h"
#include "runtime/com/helpers/decimal.h"
#include "runtime/com/helpers/tests/help_test_util.h"

namespace BvXmlComHelp5 {
namespace {

using namespace testing;
using bv::com::E_FAIL;
using bv::com::E_NOINTERFACE;
using bv::com::E_POINTER;
using bv::com::Ptr;

// Calls FromString directly, so bad text throws a ComError out of the helper.
Ptr<CBigInteger> Int(const std::string& text) {
    auto b = bv::com::MakePtr<CBigInteger>();
    b->FromString(text);
    return b;
}

Ptr<CDecimal> Dec(const std::string& text) {
    auto d = bv::com::MakePtr<CDecimal>();
    d->FromString(text);
    return d;
}

// Wraps an object in the form that Call and Get take, both as receiver and as argument.
Variant V(const Ptr<bv::com::Object>& o) { return Variant(o); }

// Another implementation of the same members: refused, never taken for ours.
class ForeignNumber : public bv::com::DispatchImpl<ForeignNumber> {
public:
    std::string AsString() const { return "7"; }
    // The table carries the name BigInteger on purpose: only the C++ type tells this object from a
    // real one, which is what the argument check must go by.
    static const bv::com::DispatchTable<ForeignNumber>& Table() {
        static const bv::com::DispatchTable<ForeignNumber> t =
            bv::com::DispatchTable<ForeignNumber>("BigInteger").Get("AsString", &ForeignNumber::AsString).Default("AsString");
        return t;
    }
};

TEST(BigInteger, MembersByName) {
    struct Case {
        const char* member;
        const char* a;
        const char* b;
        const char* expected;
    };
    // The operands exceed 64 bits where carrying matters. -100 / 7 expects -14, which pins
    // truncation toward zero; rounding down would give -15.
    const Case cases[] = {
        {"Add", "99999999999999999999", "1", "100000000000000000000"},
        {"Subtract", "5", "12", "-7"},
        {"Multiply", "-123456789012345678901234567890", "10", "-1234567890123456789012345678900"},
        {"Divide", "100", "7", "14"},
        {"Divide", "-100", "7", "-14"},
        {"FromBigInteger", "1", "-42", "-42"},
    };
    for (const Case& c : cases) {
        // A fresh receiver for each row, because these members change the object they are called
        // on.
        auto a = Int(c.a);
        Call(V(a), c.member, {V(Int(c.b))});
        EXPECT_EQ(Get(V(a), "AsString").strVal(), c.expected) << c.member << " " << c.a << " " << c.b;
        EXPECT_EQ(Get(V(a), "").strVal(), c.expected);  // the default member
    }
    auto n = Int("5");
    Call(V(n), "Negate");
    EXPECT_EQ(n->AsString(), "-5");
    // INT_MIN is the edge of the 32-bit range, and it must survive the trip in and out.
    Call(V(n), "FromLong", {int32_t(INT_MIN)});
    EXPECT_EQ(n->AsString(), "-2147483648");
    EXPECT_EQ(Get(V(n), "AsLong").intVal(), INT_MIN);
    // 1e20 lies beyond 64-bit integers but is exactly representable as a double, so the expected
    // text has no rounding noise.
    Call(V(n), "FromDouble", {1e20});
    EXPECT_EQ(n->AsString(), "100000000000000000000");
    EXPECT_EQ(Get(V(n), "AsDouble").dblVal(), 1e20);
    // 400 nines are far above the largest double, about 1.8e308. BigInteger answers with infinity
    // here, whereas Decimal is expected to fail for 1e400.
    n->FromString(std::string(400, '9'));
    EXPECT_EQ(n->AsDouble(), HUGE_VAL);  // beyond doubles, as the C library reads it

    Call(V(n), "FromDecimal", {V(Dec("12.5"))});
    EXPECT_EQ(n->AsString(), "12");  // the integer part
    Ptr<bv::com::Object> d = Get(V(Int("-3")), "AsDecimal").objVal();
    // Checks the real class behind the returned object, not just that it answers to AsString.
    ASSERT_TRUE(dynamic_cast<CDecimal*>(d.get()));
    EXPECT_EQ(Get(V(d), "AsString").strVal(), "-3");

    EXPECT_EQ(Call(V(Int("2")), "Compare", {V(Int("3"))}).intVal(), -1);
    EXPECT_EQ(Call(V(Int("3")), "Compare", {V(Int("2"))}).intVal(), 1);
    EXPECT_EQ(Call(V(Int("2")), "Compare", {V(Int("2"))}).intVal(), 0);
    // Equals returns -1 for true and 0 for false, the reverse of how Compare's results read.
    EXPECT_EQ(Call(V(Int("2")), "Equals", {V(Int("2"))}).intVal(), -1);
    EXPECT_EQ(Call(V(Int("2")), "Equals", {V(Int("3"))}).intVal(), 0);

    // An object may be its own argument.
    auto self = Int("21");
    // Goes through the copy that argument resolution makes, so the operand cannot change while the
    // sum is stored.
    self->Add(self);
    EXPECT_EQ(self->AsString(), "42");
}

TEST(BigInteger, FailuresKeepTheValue) {
    struct Case {
        const char* member;
        Variant arg;
        const char* prefix;
    };
    // One case each for arithmetic, parsing and conversion: a zero divisor, trailing junk after
    // digits, and a NaN.
    const Case cases[] = {
        {"Divide", V(Int("0")), "Failed to Divide BigInteger ["},
        {"FromString", std::string("12x"), "Failed to convert the string to a BigInteger ["},
        {"FromDouble", std::nan(""), "Failed to convert the double to a BigInteger ["},
    };
    for (const Case& c : cases) {
        auto a = Int("17");
        bv::com::ComError e = ErrorOf([&] { Call(V(a), c.member, {c.arg}); });
        EXPECT_EQ(e.number(), E_FAIL) << c.member;
        EXPECT_EQ(e.source(), "BvXmlComHelp5.BigInteger.1");
        // rfind with position 0 can match only at the start, so this is a prefix test; the value
        // class's own wording inside the brackets is left open.
        EXPECT_EQ(e.description().rfind(c.prefix, 0), 0u) << e.description();
        // The closing bracket shows that the format was filled through to its end.
        EXPECT_EQ(e.description().back(), ']');
        EXPECT_EQ(a->AsString(), "17");
    }
    // One above INT_MAX, the smallest positive value that no longer fits.
    bv::com::ComError e = ErrorOf([&] { Get(V(Int("2147483648")), "AsLong"); });
    EXPECT_EQ(e.number(), E_FAIL);
    EXPECT_EQ(e.description().rfind("Failed to convert the BigInteger to a long [", 0), 0u) << e.description();
    // A null argument has no text at all, unlike the failures above.
    e = ErrorOf([] { Int("1")->Subtract(nullptr); });
    EXPECT_EQ(e.number(), E_POINTER);
    EXPECT_EQ(e.description(), "");
}

TEST(BigNumbers, ForeignAndNullArguments) {
    auto foreign = bv::com::MakePtr<ForeignNumber>();
    auto a = Int("17");
    // Covers the members that take a BigInteger; FromDecimal takes the other class and is checked
    // separately below.
    for (const char* member : {"Add", "Subtract", "Multiply", "Divide", "Compare", "Equals", "FromBigInteger"}) {
        bv::com::ComError e = ErrorOf([&] { Call(V(a), member, {V(foreign)}); });
        EXPECT_EQ(e.number(), E_NOINTERFACE) << member;
        EXPECT_EQ(e.source(), "BvXmlComHelp5.BigInteger.1");
        // The text names the class that was expected, while the source names the object that was
        // called.
        EXPECT_EQ(e.description(), "Failed to resolve the class CBigInteger from the interface IBigInteger");
        // The variant holds an object pointer that is null, which must give E_POINTER and not the
        // error for a foreign object.
        EXPECT_EQ(ErrorOf([&] { Call(V(a), member, {Variant(Ptr<bv::com::Object>())}); }).number(), E_POINTER);
    }
    // A BigInteger where a Decimal belongs is foreign too.
    bv::com::ComError e = ErrorOf([&] { Call(V(a), "FromDecimal", {V(Int("1"))}); });
    EXPECT_EQ(e.number(), E_NOINTERFACE);
    EXPECT_EQ(e.description(), "Failed to resolve the class CDecimal from the interface IDecimal");
    // Still the initial value after all the refused calls, since resolution fails before any
    // arithmetic starts.
    EXPECT_EQ(a->AsString(), "17");

    auto d = Dec("1.5");
    for (const char* member : {"Add", "Subtract", "Multiply", "Divide", "Compare", "Equals", "FromDecimal"}) {
        bv::com::ComError de = ErrorOf([&] { Call(V(d), member, {V(foreign)}); });
        EXPECT_EQ(de.number(), E_NOINTERFACE) << member;
        EXPECT_EQ(de.source(), "BvXmlComHelp5.Decimal.1");
        EXPECT_EQ(de.description(), "Failed to resolve the class CDecimal from the interface IDecimal");
        EXPECT_EQ(ErrorOf([&] { Call(V(d), member, {Variant(Ptr<bv::com::Object>())}); }).number(), E_POINTER);
    }
    e = ErrorOf([&] { d->FromBigInteger(foreign); });
    // Called on a Decimal, yet the text speaks of CBigInteger because that is the argument's
    // expected class.
    EXPECT_EQ(e.description(), "Failed to resolve the class CBigInteger from the interface IBigInteger");
    EXPECT_EQ(d->AsString(), "1.5");
}

TEST(Decimal, MembersByName) {
    struct Case {
        const char* member;
        const char* a;
        const char* b;
        const char* expected;
    };
    // 0.1 + 0.2 must be exactly 0.3, which binary doubles do not give.
    const Case cases[] = {
        {"Add", "0.1", "0.2", "0.3"},
        {"Subtract", "1", "1.25", "-0.25"},
        {"Multiply", "1.5", "-1.5", "-2.25"},
        {"Divide", "1", "4", "0.25"},
        {"FromDecimal", "1", "-0.001", "-0.001"},
    };
    for (const Case& c : cases) {
        auto a = Dec(c.a);
        Call(V(a), c.member, {V(Dec(c.b))});
        EXPECT_EQ(Get(V(a), "").strVal(), c.expected) << c.member << " " << c.a << " " << c.b;
    }
    auto d = Dec("1.5");
    EXPECT_EQ(Get(V(d), "AsString").strVal(), "1.5");
    EXPECT_EQ(Get(V(d), "AsString", {std::string("3")}).strVal(), "1.500");
    // The leading blank is skipped and the words after the number are ignored, so two fractional
    // digits remain.
    EXPECT_EQ(Get(V(d), "AsString", {std::string(" 2 digits")}).strVal(), "1.50");
    // Compared with "0" rather than a literal, which leaves the rounding of 1.5 to the value
    // class.
    EXPECT_EQ(d->AsString("x"), d->AsString("0"));  // no leading digits: none kept
    EXPECT_EQ(Get(V(d), "AsLong").intVal(), 1);  // the value class's conversion
    EXPECT_EQ(Get(V(d), "AsDouble").dblVal(), 1.5);
    Ptr<bv::com::Object> b = Get(V(Dec("41.6")), "AsBigInteger").objVal();
    // 41.6 becomes 42, so this conversion rounds, while BigInteger's FromDecimal drops the
    // fraction.
    EXPECT_EQ(Get(V(b), "AsString").strVal(), "42");
    Call(V(d), "Negate");
    EXPECT_EQ(d->AsString(), "-1.5");
    Call(V(d), "FromLong", {int32_t(7)});
    EXPECT_EQ(d->AsString(), "7");
    Call(V(d), "FromDouble", {0.5});
    EXPECT_EQ(d->AsString(), "0.5");
    // Twenty digits do not fit a 64-bit integer, so a detour through a machine type would show.
    Call(V(d), "FromBigInteger", {V(Int("-12345678901234567890"))});
    EXPECT_EQ(d->AsString(), "-12345678901234567890");

    EXPECT_EQ(Call(V(Dec("2")), "Compare", {V(Dec("3"))}).intVal(), -1);
    EXPECT_EQ(Call(V(Dec("3")), "Compare", {V(Dec("2"))}).intVal(), 1);
    // Trailing zeros carry no meaning in comparisons: 2 equals 2.000, and below 2.5 equals 2.50.
    EXPECT_EQ(Call(V(Dec("2")), "Compare", {V(Dec("2.000"))}).intVal(), 0);
    EXPECT_EQ(Call(V(Dec("2.5")), "Equals", {V(Dec("2.50"))}).intVal(), -1);
    EXPECT_EQ(Call(V(Dec("2.5")), "Equals", {V(Dec("2.51"))}).intVal(), 0);
}

TEST(Decimal, FailuresKeepTheValue) {
    auto d = Dec("1.5");
    struct Case {
        // Holding a callable lets one table mix method calls and property reads. The lambdas
        // capture d by reference, so the rows share one object.
        std::function<void()> call;
        const char* prefix;
    };
    // The long override saturates at 2147483647 instead of wrapping to some small count, so
    // ToString refuses it, as it does -1. The last two rows use values too large for the target
    // type.
    const Case cases[] = {
        {[&] { Call(V(d), "Divide", {V(Dec("0"))}); }, "Failed to Divide Decimal ["},
        {[&] { Call(V(d), "FromString", {std::string("1.2.3")}); },
         "Failed to convert the string to a Decimal [The string representing a Decimal, contained an invalid char at position "},
        {[&] { Call(V(d), "FromDouble", {HUGE_VAL}); }, "Failed to convert the double to a Decimal ["},
        {[&] { Get(V(d), "AsString", {std::string("-1")}); }, "Failed to convert the Decimal to a string ["},
        {[&] { Get(V(d), "AsString", {std::string("99999999999999999999")}); }, "Failed to convert the Decimal to a string ["},
        {[&] { Get(V(Dec("1e40")), "AsLong"); }, "Failed to convert the Decimal to a long [The Decimal value if to large to fit into a LONG"},
        {[&] { Get(V(Dec("1e400")), "AsDouble"); }, "Failed to convert the Decimal to a Double ["},
    };
    for (const Case& c : cases) {
        bv::com::ComError e = ErrorOf(c.call);
        EXPECT_EQ(e.number(), E_FAIL) << c.prefix;
        EXPECT_EQ(e.source(), "BvXmlComHelp5.Decimal.1");
        EXPECT_EQ(e.description().rfind(c.prefix, 0), 0u) << e.description();
        // Checked after each row, so a row that altered d is caught before the next one runs.
        EXPECT_EQ(d->AsString(), "1.5");
    }
}

TEST(Decimal, AccuracyIsSharedByAllDecimals) {
    auto a = Dec("1");
    auto b = Dec("1");
    // Relies on the process still having its initial accuracy, so other tests in this program must
    // not leave it changed.
    EXPECT_EQ(Get(V(a), "Accuracy").intVal(), 30);
    bv::com::LetProperty(V(a), "Accuracy", int32_t(3));
    // Set through a and read through b, which shows that the number does not belong to an object.
    EXPECT_EQ(Get(V(b), "Accuracy").intVal(), 3);
    b->Divide(Dec("3"));
    EXPECT_EQ(b->AsString(), "0.333");
    // Any number is kept and read back; a negative one keeps no fractional digits.
    for (int32_t n : {-5, 0, INT_MAX, INT_MIN}) {
        a->SetAccuracy(n);
        // INT_MIN and -5 must come back unclamped, although the value classes are given 0 for
        // them.
        EXPECT_EQ(b->Accuracy(), n);
    }
    a->SetAccuracy(-1);
    auto c = Dec("2");
    c->Divide(Dec("3"));
    // With no fractional digits kept, 2 / 3 must print without a point; whether it comes out as 0
    // or 1 is not fixed here.
    EXPECT_EQ(c->AsString().find('.'), std::string::npos) << c->AsString();
    // Restores the initial accuracy, which would otherwise stay at -1 for every test that runs
    // later in the process.
    a->SetAccuracy(30);
}

}  // namespace
}  // namespace BvXmlComHelp5
