// Variant: kinds, accessors, arrays as values, equality.
#include "platform/com/variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "platform/com/conversions.h"

#include "platform/com/com_error.h"
#include "platform/com/testing/error_of.h"

namespace bv::com {
namespace {

// Checks Variant from the outside: which kind each constructor picks, what the accessors return,
// and how copies, equality and arrays behave. The tests build Variants directly or through
// MakeArray, then change one copy and look at the other, because strings and arrays are shared
// until written. Object sharing is measured with RefCount, string sharing by comparing addresses.
// Failures are checked by VB error number, such as 9 for a bad subscript and 13 for a wrong kind.
TEST(Variant, KindsOfConstructors) {
    struct Case {
        Variant v;
        uint16_t vt;
        bool numeric;
    };
    // Where int64_t is long, 1LL is a different C++ type, so both spellings need a row. The "s"
    // literal guards against a pointer quietly converting to bool.
    const Case cases[] = {
        {Variant(), VT_EMPTY, false},
        {Variant::Null(), VT_NULL, false},
        {Variant(true), VT_BOOL, true},
        {Variant(int8_t{1}), VT_I1, true},
        {Variant(int16_t{1}), VT_I2, true},
        {Variant(int32_t{1}), VT_I4, true},
        {Variant(1), VT_I4, true},
        {Variant(int64_t{1}), VT_I8, true},
        {Variant(1LL), VT_I8, true},
        {Variant(1ULL), VT_UI8, true},
        {Variant(size_t{1}), VT_UI8, true},
        {Variant(uint8_t{1}), VT_UI1, true},
        {Variant(uint16_t{1}), VT_UI2, true},
        {Variant(uint32_t{1}), VT_UI4, true},
        {Variant(uint64_t{1}), VT_UI8, true},
        {Variant(1.0f), VT_R4, true},
        {Variant(1.0), VT_R8, true},
        {Variant(Currency{10000}), VT_CY, true},
        {Variant(Date{1}), VT_DATE, false},
        {Variant(std::string("s")), VT_BSTR, false},
        {Variant(std::string_view("s")), VT_BSTR, false},
        {Variant("s"), VT_BSTR, false},
        {Variant(Ptr<Object>()), VT_DISPATCH, false},
        {Variant(MakePtr<Object>()), VT_DISPATCH, false},
        {Variant::Error(E_FAIL), VT_ERROR, false},
        {Variant::Missing(), VT_ERROR, false},
        {Variant(VariantArray{}), VT_ARRAY | VT_VARIANT, false},
        {Variant(ByteArray{}), VT_ARRAY | VT_UI1, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.vt(), c.vt);
        EXPECT_EQ(c.v.IsNumeric(), c.numeric) << c.vt;
    }
}

TEST(Variant, Accessors) {
    // VB's True is -1, all bits set, not 1.
    EXPECT_EQ(Variant(true).intVal(), -1);
    EXPECT_TRUE(Variant(true).boolVal());
    EXPECT_EQ(Variant(false).intVal(), 0);
    EXPECT_EQ(Variant(int16_t{-7}).intVal(), -7);
    // 4000000000 does not fit a signed 32-bit integer, so this fails if the value is ever narrowed
    // on the way.
    EXPECT_EQ(Variant(uint32_t{4000000000u}).intVal(), 4000000000LL);
    EXPECT_EQ(Variant(UINT64_MAX).uintVal(), UINT64_MAX);
    EXPECT_DOUBLE_EQ(Variant(2.5f).dblVal(), 2.5);
    EXPECT_DOUBLE_EQ(Variant(Date{1.5}).dblVal(), 1.5);
    EXPECT_EQ(Variant(Currency{123}).cyVal(), Currency{123});
    EXPECT_EQ(Variant("abc").strVal(), "abc");
    EXPECT_EQ(Variant::Error(E_INVALIDARG).scode(), E_INVALIDARG);
    const char* null = nullptr;
    // A null char pointer gives an empty String, not Empty or a crash.
    EXPECT_EQ(Variant(null).strVal(), "");
}

TEST(Variant, Predicates) {
    EXPECT_TRUE(Variant().IsEmpty());
    EXPECT_TRUE(Variant::Null().IsNull());
    // Missing is an Error that carries DISP_E_PARAMNOTFOUND, so neither another Error nor an Empty
    // may count as missing.
    EXPECT_TRUE(Variant::Missing().IsMissing());
    EXPECT_FALSE(Variant::Error(E_FAIL).IsMissing());
    EXPECT_FALSE(Variant().IsMissing());
    // A null pointer still makes an object Variant: the kind is fixed by the constructor, not by
    // the value.
    EXPECT_TRUE(Variant(Ptr<Object>()).IsObject());
    EXPECT_TRUE(Variant("x").IsString());
    EXPECT_TRUE(Variant(ByteArray{1}).IsArray());
    EXPECT_FALSE(Variant(1).IsArray());
}

TEST(Variant, ObjectsHoldAndCompareByIdentity) {
    Ptr<Object> a = MakePtr<Object>();
    Ptr<Object> b = MakePtr<Object>();
    {
        Variant va(a);
        // One reference is held by a and one by va; the copy below makes three, and leaving the
        // block must bring the count back to 1.
        EXPECT_EQ(a->RefCount(), 2);
        Variant copy = va;
        EXPECT_EQ(a->RefCount(), 3);
        EXPECT_TRUE(copy == va);
        EXPECT_FALSE(Variant(b) == va);
        EXPECT_EQ(copy.objVal(), a);
    }
    EXPECT_EQ(a->RefCount(), 1);
    // Two null objects are the same object as far as equality goes.
    EXPECT_TRUE(Variant(Ptr<Object>()) == Variant(Ptr<Object>()));
}

TEST(Variant, ArraysAreValues) {
    Variant a(VariantArray{Variant(1), Variant("two")});
    Variant b = a;
    // a and b share storage until arrayRef() gives b its own copy, so the write must not reach a.
    b.arrayRef()[0] = Variant(10);
    EXPECT_EQ(a.arrayVal()[0], Variant(1));
    EXPECT_EQ(b.arrayVal()[0], Variant(10));
    EXPECT_EQ(b.arrayVal()[1], Variant("two"));

    Variant bytes(ByteArray{1, 2, 3});
    Variant bytes2 = bytes;
    bytes2.bytesRef().push_back(4);
    EXPECT_EQ(bytes.bytesVal().size(), 3u);
    EXPECT_EQ(bytes2.bytesVal().size(), 4u);
    EXPECT_FALSE(bytes == bytes2);
    EXPECT_TRUE(bytes == Variant(ByteArray{1, 2, 3}));

    // Gives the VB error number, or 0 if nothing was thrown; any other exception type escapes and
    // fails the test.
    auto numberOf = [](auto f) {
        try {
            f();
        } catch (const ComError& e) {
            return static_cast<int>(e.number());
        }
        return 0;
    };
    EXPECT_EQ(numberOf([] { Variant(1).arrayVal(); }), 13);
    // An array of the other element type is a type mismatch too, even when it is empty.
    EXPECT_EQ(numberOf([] { Variant(VariantArray{}).bytesVal(); }), 13);
}

TEST(Variant, EqualityIsKindAndValue) {
    EXPECT_TRUE(Variant(1) == Variant(1));
    EXPECT_FALSE(Variant(1) == Variant(int16_t{1}));  // different kinds
    EXPECT_FALSE(Variant(1) == Variant(2));
    EXPECT_TRUE(Variant("a") == Variant("a"));
    // String equality respects case.
    EXPECT_FALSE(Variant("a") == Variant("A"));
    EXPECT_TRUE(Variant() == Variant());
    EXPECT_TRUE(Variant::Null() == Variant::Null());
    EXPECT_FALSE(Variant() == Variant::Null());
    EXPECT_TRUE(Variant(1.5) == Variant(1.5));
    EXPECT_TRUE(Variant(Date{2}) == Variant(Date{2}));
    // Date and Double hold the same number here, yet the kinds differ, so they are unequal.
    EXPECT_FALSE(Variant(Date{2}) == Variant(2.0));
    EXPECT_TRUE(Variant::Missing() == Variant::Missing());
}


using testing::ErrorNumberOf;

TEST(Variant, CopiesShareStringsAndObjectsWithoutCopying) {
    static_assert(sizeof(Variant) <= 24);
    Variant s(std::string("a text well beyond the small-string buffer"));
    Variant copy = s;
    EXPECT_EQ(&copy.strVal(), &s.strVal());  // one shared buffer
    Variant assigned;
    assigned = copy;
    EXPECT_EQ(&assigned.strVal(), &s.strVal());
    Variant moved = std::move(copy);
    // A move leaves the source Empty, so its old string must not be read from it.
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_EQ(moved.strVal(), s.strVal());
    EXPECT_EQ(Variant("").strVal(), "");
    // An empty string is equal however it was made.
    EXPECT_TRUE(Variant("") == Variant(std::string()));
    // Assigning across kinds releases what was held.
    Ptr<Object> o = MakePtr<Object>();
    Variant v(o);
    v = Variant(1.5);
    // Only o itself still holds the object, so assigning a Double over the object dropped its
    // reference.
    EXPECT_EQ(o->RefCount(), 1);
    v = s;
    v = Variant(o);
    // v went from string to object, adding one reference; the swap below moves that reference to s
    // without changing the count.
    EXPECT_EQ(o->RefCount(), 2);
    swap(v, s);
    EXPECT_TRUE(v.IsString());
    EXPECT_EQ(s.objVal(), o);
    // objVal() on a number gives a null object and does not throw.
    EXPECT_EQ(Variant(1).objVal(), nullptr);
}

TEST(VariantArray, DimensionsAndBounds) {
    // Dim a(2, 3) in VB: two dimensions from 0.
    Variant a = Variant::MakeArray({{0, 3}, {0, 4}}, VT_VARIANT, true);
    // Each bound is a lower bound and a count, not an upper bound: {0, 3} runs from 0 to 2, and 3
    // * 4 gives the 12 elements.
    EXPECT_EQ(a.ArrayDims(), 2);
    EXPECT_EQ(a.LBound(1), 0);
    EXPECT_EQ(a.UBound(1), 2);
    EXPECT_EQ(a.UBound(2), 3);
    EXPECT_EQ(a.ArrayCount(), 12u);
    EXPECT_TRUE(a.IsFixedArray());
    a.SetElement({2, 3}, Variant("last"));
    a.SetElement({1, 0}, Variant(10));
    EXPECT_EQ(a.GetElement({2, 3}), Variant("last"));
    EXPECT_EQ(a.arrayVal()[1], Variant(10));  // the first index varies fastest
    // {2, 3} lies at 2 + 3 * 3 = 11, the last of the 12 places.
    EXPECT_EQ(a.arrayVal()[11], Variant("last"));

    Variant b = Variant::MakeArray({{1, 3}, {-2, 2}});
    EXPECT_EQ(b.LBound(2), -2);
    // Lower bound -2 with 2 elements ends at -2 + 2 - 1 = -1.
    EXPECT_EQ(b.UBound(2), -1);
    b.ElementRef({3, -1}) = Variant(7);
    EXPECT_EQ(b.GetElement({3, -1}), Variant(7));

    EXPECT_EQ(Variant(VariantArray{}).UBound(), -1);  // Array(): bounds 0 to -1
    Variant from1 = Variant::MakeArray(VariantArray{Variant("x"), Variant("y")}, 1);
    EXPECT_EQ(from1.LBound(), 1);
    EXPECT_EQ(from1.UBound(), 2);
    EXPECT_EQ(from1.GetElement({2}), Variant("y"));
    // The pair means lower bound 1 and count 2; that the upper bound is also 2 is chance.
    EXPECT_EQ(from1.ArrayBounds(), (std::vector<ArrayBound>{{1, 2}}));
}

TEST(VariantArray, OutsideTheBoundsIsError9) {
    Variant a = Variant::MakeArray({{0, 3}, {0, 4}});
    Variant from1 = Variant::MakeArray(VariantArray{Variant("x")}, 1);
    Variant noDims = Variant::MakeArray(std::span<const ArrayBound>{});
    struct Case {
        const char* what;
        std::function<void()> f;
        int number;
    };
    // The kind is checked before the index, so non-arrays give 13 even where an index would be
    // valid. A value of 300 does not fit a byte and gives 6, overflow.
    const Case cases[] = {
        {"index above", [&] { a.GetElement({3, 0}); }, 9},
        {"index below", [&] { a.GetElement({0, -1}); }, 9},
        {"too few indices", [&] { a.GetElement({0}); }, 9},
        {"too many indices", [&] { a.SetElement({0, 0, 0}, Variant(1)); }, 9},
        {"index 0 of a 1-based array", [&] { from1.GetElement({0}); }, 9},
        {"dimension 3 of two", [&] { a.UBound(3); }, 9},
        {"dimension 0", [&] { a.LBound(0); }, 9},
        {"no dimensions", [&] { noDims.UBound(); }, 9},
        {"element of no dimensions", [&] { noDims.GetElement({0}); }, 9},
        {"negative count", [&] { Variant::MakeArray({{0, -2}}); }, 9},
        {"not an array", [&] { Variant(1).UBound(); }, 13},
        {"ElementRef of bytes", [&] { Variant(ByteArray{1}).ElementRef({0}); }, 13},
        {"byte out of range", [&] { Variant(ByteArray{1}).SetElement({0}, Variant(300)); }, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorNumberOf(c.f), c.number) << c.what;
}

TEST(VariantArray, ReDimPreserveAndErase) {
    Variant a = Variant::MakeArray(std::span<const ArrayBound>{});  // Dim a()
    EXPECT_EQ(a.ArrayDims(), 0);
    a.ReDim({{0, 2}, {0, 2}}, true);
    a.SetElement({1, 1}, Variant("kept"));
    // This second holder makes the next ReDim work on its own copy.
    Variant shared = a;
    a.ReDim({{0, 2}, {0, 5}}, true);  // only the last dimension grows
    // {1, 1} lies at 1 + 1 * 2 = 3 before and after, because growing the last dimension moves no
    // element.
    EXPECT_EQ(a.GetElement({1, 1}), Variant("kept"));
    EXPECT_EQ(a.UBound(2), 4);
    EXPECT_EQ(shared.UBound(2), 1);  // the copy keeps its shape
    // Growing the first dimension would change the stride and so move elements, which Preserve
    // refuses; a different number of dimensions is refused below for the same reason.
    EXPECT_EQ(ErrorNumberOf([&] { a.ReDim({{0, 3}, {0, 5}}, true); }), 9);
    EXPECT_EQ(ErrorNumberOf([&] { a.ReDim({{0, 10}}, true); }), 9);
    a.ReDim({{0, 2}, {0, 1}}, true);  // shrinking drops the tail
    // Two elements remain, at 0 and 1. "kept" was at 3 and is gone, and place 1 was never set, so
    // it reads Empty.
    EXPECT_EQ(a.GetElement({1, 0}), Variant());
    a.ReDim({{0, 4}}, false);
    EXPECT_EQ(a.ArrayDims(), 1);
    EXPECT_EQ(a.GetElement({3}), Variant());

    a.Erase();
    EXPECT_EQ(a.ArrayDims(), 0);
    EXPECT_EQ(ErrorNumberOf([&] { a.UBound(); }), 9);

    Variant fixed = Variant::MakeArray({{0, 2}}, VT_UI1, true);
    fixed.SetElement({1}, Variant(200));
    // The Integer literal comes back as a Byte, since a byte array stores bytes and not Variants.
    EXPECT_EQ(fixed.GetElement({1}), Variant(uint8_t{200}));
    // 10 is the error for a fixed array, raised even with Preserve and otherwise valid bounds.
    EXPECT_EQ(ErrorNumberOf([&] { fixed.ReDim({{0, 3}}, true); }), 10);
    fixed.Erase();
    // Erasing a fixed array zeroes the elements but keeps the bounds, unlike the dynamic array
    // above, which loses its dimensions.
    EXPECT_EQ(fixed.UBound(), 1);
    EXPECT_EQ(fixed.GetElement({1}), Variant(uint8_t{0}));
}

TEST(VariantArray, EqualityAndConversionKeepBounds) {
    Variant a = Variant::MakeArray(VariantArray{Variant(1), Variant(2)}, 1);
    Variant b = Variant::MakeArray(VariantArray{Variant(1), Variant(2)}, 0);
    // The elements are equal, but one array starts at 1 and the other at 0.
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == Variant::MakeArray(VariantArray{Variant(1), Variant(2)}, 1));
    Variant bytes = ChangeType(a, VT_ARRAY | VT_UI1);
    EXPECT_EQ(bytes.LBound(), 1);
    EXPECT_EQ(bytes.bytesVal(), (ByteArray{1, 2}));
    Variant back = ChangeType(bytes, VT_ARRAY | VT_VARIANT);
    EXPECT_EQ(back.LBound(), 1);
    // Converting back does not restore the Long: each element stays a Byte inside its Variant.
    EXPECT_EQ(back.GetElement({2}), Variant(uint8_t{2}));
}

}  // namespace
}  // namespace bv::com
