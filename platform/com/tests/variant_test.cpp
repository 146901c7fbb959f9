// Variant: kinds, accessors, arrays as values, equality.
#include "platform/com/variant.h"

#include <gtest/gtest.h>

#include "platform/com/com_error.h"

namespace bv::com {
namespace {

TEST(Variant, KindsOfConstructors) {
    struct Case {
        Variant v;
        uint16_t vt;
        bool numeric;
    };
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
    EXPECT_EQ(Variant(true).intVal(), -1);
    EXPECT_TRUE(Variant(true).boolVal());
    EXPECT_EQ(Variant(false).intVal(), 0);
    EXPECT_EQ(Variant(int16_t{-7}).intVal(), -7);
    EXPECT_EQ(Variant(uint32_t{4000000000u}).intVal(), 4000000000LL);
    EXPECT_EQ(Variant(UINT64_MAX).uintVal(), UINT64_MAX);
    EXPECT_DOUBLE_EQ(Variant(2.5f).dblVal(), 2.5);
    EXPECT_DOUBLE_EQ(Variant(Date{1.5}).dblVal(), 1.5);
    EXPECT_EQ(Variant(Currency{123}).cyVal(), Currency{123});
    EXPECT_EQ(Variant("abc").strVal(), "abc");
    EXPECT_EQ(Variant::Error(E_INVALIDARG).scode(), E_INVALIDARG);
    const char* null = nullptr;
    EXPECT_EQ(Variant(null).strVal(), "");
}

TEST(Variant, Predicates) {
    EXPECT_TRUE(Variant().IsEmpty());
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_TRUE(Variant::Missing().IsMissing());
    EXPECT_FALSE(Variant::Error(E_FAIL).IsMissing());
    EXPECT_FALSE(Variant().IsMissing());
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
        EXPECT_EQ(a->RefCount(), 2);
        Variant copy = va;
        EXPECT_EQ(a->RefCount(), 3);
        EXPECT_TRUE(copy == va);
        EXPECT_FALSE(Variant(b) == va);
        EXPECT_EQ(copy.objVal(), a);
    }
    EXPECT_EQ(a->RefCount(), 1);
    EXPECT_TRUE(Variant(Ptr<Object>()) == Variant(Ptr<Object>()));
}

TEST(Variant, ArraysAreValues) {
    Variant a(VariantArray{Variant(1), Variant("two")});
    Variant b = a;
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

    auto numberOf = [](auto f) {
        try {
            f();
        } catch (const ComError& e) {
            return static_cast<int>(e.number());
        }
        return 0;
    };
    EXPECT_EQ(numberOf([] { Variant(1).arrayVal(); }), 13);
    EXPECT_EQ(numberOf([] { Variant(VariantArray{}).bytesVal(); }), 13);
}

TEST(Variant, EqualityIsKindAndValue) {
    EXPECT_TRUE(Variant(1) == Variant(1));
    EXPECT_FALSE(Variant(1) == Variant(int16_t{1}));  // different kinds
    EXPECT_FALSE(Variant(1) == Variant(2));
    EXPECT_TRUE(Variant("a") == Variant("a"));
    EXPECT_FALSE(Variant("a") == Variant("A"));
    EXPECT_TRUE(Variant() == Variant());
    EXPECT_TRUE(Variant::Null() == Variant::Null());
    EXPECT_FALSE(Variant() == Variant::Null());
    EXPECT_TRUE(Variant(1.5) == Variant(1.5));
    EXPECT_TRUE(Variant(Date{2}) == Variant(Date{2}));
    EXPECT_FALSE(Variant(Date{2}) == Variant(2.0));
    EXPECT_TRUE(Variant::Missing() == Variant::Missing());
}

}  // namespace
}  // namespace bv::com
