/*
 * Checks the variant value class by putting a value in through a setter or FromString and then
 * looking at the kind name, the typed getter, the written text and the copies. Failures are
 * compared by their full message through MessageOf, so the wording of exceptions is part of what
 * is tested. Object lifetime is followed with Probe, whose destructor counts into an int owned by
 * the test. The last test is compiled only when BVXML_DEBUG is defined and reads assertion output
 * from captured stderr.
 */
#include "bvxmllib5/bv_variant.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "bvxmllib5/bv_exception.h"
#include "value_test_util.h"

namespace BvXmlLib5 {
namespace {

constexpr auto kPreserve = CWhitespaceUtils::WhitespaceRule_Preserve;
constexpr auto kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;

// A minimal concrete object for a variant to hold. The overrides give back empty strings or the
// cursor, because the tests look only at its lifetime. The destructor is protected, so test code
// can neither put a Probe on the stack nor delete it; it goes away when its last reference is
// released.
class Probe : public CXmlObjectBase {
public:
    explicit Probe(int* destroyed) : m_destroyed(destroyed) {}
    CXmlObjectBase* GetBase() override { return this; }
    BvString GetNamespace() const override { return BvString(); }

protected:
    // Counts into the caller's int, which must therefore outlive the object. A second destruction
    // would show up as 2.
    ~Probe() override { ++*m_destroyed; }
    BvString GetTargetNamespace() const override { return BvString(); }
    void ToXml_Int(CXmlWriter*, bool, const BvChar*, const CXmlSerializationContext&, bool) const override {}
    CXmlElement* FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext&, bool) override {
        return cursor;
    }

private:
    int* m_destroyed;
};

TEST(BvVariant, NoValue) {
    BvVariant v;
    EXPECT_FALSE(v.IsValid());
    // With no value the kind number is 0. GetType and ToString both throw for it, each with its
    // own wording.
    EXPECT_EQ(MessageOf<CBvException>([&] { v.GetType(); }), BV_T("Invalid Type 0"));
    EXPECT_EQ(MessageOf<CBvException>([&] { v.ToString(nullptr); }), BV_T("Invalid Type 0 to convert to string"));
    v.SetI4(5);
    EXPECT_TRUE(v.IsValid());
    EXPECT_EQ(v.GetType(), BV_T("i4"));
    EXPECT_EQ(v.GetI4(), 5);
    v.Clear();
    EXPECT_FALSE(v.IsValid());
    // A value is set again first, so that the check after SetInvalid does not pass merely on the
    // state Clear left behind.
    v.SetBoolean(true);
    v.SetInvalid();
    EXPECT_FALSE(v.IsValid());
}

// One row: text to read, the name GetType must give and the text ToString must give. The two texts
// differ where writing normalises, as 0aff to 0AFF, +70000 to 70000 and 1 to true. A null written
// skips the direct comparison, as in the decimal row.
struct TextCase {
    ItemType type;
    const BvChar* name;
    const BvChar* text;     // read with FromString
    const BvChar* written;  // ToString without a format
};

// Every primitive kind: read from text, named, written back, copied.
TEST(BvVariant, EveryPrimitiveKindThroughText) {
    // The i8 and unsigned rows sit at a limit of their range, so a kind stored in too narrow a
    // type would come back changed. The integer row has 30 digits, far more than 64 bits can hold.
    const TextCase cases[] = {
        {ItemType_hexBinary, BV_T("hexBinary"), BV_T("0aff"), BV_T("0AFF")},
        {ItemType_base64Binary, BV_T("base64Binary"), BV_T("AQID"), BV_T("AQID")},
        {ItemType_i1, BV_T("i1"), BV_T("-5"), BV_T("-5")},
        {ItemType_i2, BV_T("i2"), BV_T("-300"), BV_T("-300")},
        {ItemType_i4, BV_T("i4"), BV_T("+70000"), BV_T("70000")},
        {ItemType_i8, BV_T("i8"), BV_T("-9223372036854775808"), BV_T("-9223372036854775808")},
        {ItemType_ui1, BV_T("ui1"), BV_T("255"), BV_T("255")},
        {ItemType_ui2, BV_T("ui2"), BV_T("65535"), BV_T("65535")},
        {ItemType_ui4, BV_T("ui4"), BV_T("4294967295"), BV_T("4294967295")},
        {ItemType_ui8, BV_T("ui8"), BV_T("18446744073709551615"), BV_T("18446744073709551615")},
        {ItemType_r4, BV_T("r4"), BV_T("1.5"), BV_T("1.5")},
        {ItemType_r8, BV_T("r8"), BV_T("0.1"), BV_T("0.1")},
        {ItemType_duration, BV_T("duration"), BV_T("P1DT2H"), BV_T("P1DT2H")},
        {ItemType_yearMonth, BV_T("yearMonth"), BV_T("2001-05"), BV_T("2001-05")},
        {ItemType_monthDay, BV_T("monthDay"), BV_T("--05-17"), BV_T("--05-17")},
        {ItemType_year, BV_T("year"), BV_T("0987"), BV_T("0987")},
        {ItemType_month, BV_T("month"), BV_T("--05"), BV_T("--05")},
        {ItemType_day, BV_T("day"), BV_T("---09"), BV_T("---09")},
        {ItemType_date, BV_T("date"), BV_T("2001-05-17Z"), BV_T("2001-05-17Z")},
        {ItemType_datetime, BV_T("datetime"), BV_T("2001-05-17T10:00:00.5"), BV_T("2001-05-17T10:00:00.5")},
        {ItemType_time, BV_T("time"), BV_T("10:00:00-05:00"), BV_T("10:00:00-05:00")},
        {ItemType_char, BV_T("char"), BV_T("x"), BV_T("x")},
        {ItemType_string, BV_T("string"), BV_T("a  b"), BV_T("a  b")},
        {ItemType_boolean, BV_T("boolean"), BV_T("1"), BV_T("true")},
        {ItemType_decimal, BV_T("decimal"), BV_T("-12.5"), nullptr},
        {ItemType_integer, BV_T("integer"), BV_T("123456789012345678901234567890"),
         BV_T("123456789012345678901234567890")},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type);
        BvVariant v;
        // kPreserve leaves the text alone, which the string row needs: kCollapse would turn its
        // two inner blanks into one.
        v.FromString(c.text, c.type, kPreserve);
        EXPECT_EQ(v.m_type, c.type);
        EXPECT_EQ(v.GetType(), c.name);
        const BvString written = v.ToString(nullptr);
        if (c.written != nullptr) {
            EXPECT_EQ(written, c.written);
        }
        BvVariant copy(v);
        EXPECT_EQ(copy.ToString(nullptr), written);
        BvVariant assigned;
        // Gives the target another kind first, so that the assignment has to replace a value and
        // not just fill an empty variant.
        assigned.SetI4(1);
        assigned = v;
        EXPECT_EQ(assigned.ToString(nullptr), written);
        // What is written reads back as the same text.
        BvVariant again;
        // Starts from the written text, not from the row's input. For boolean, 1 was written as
        // true, and true must now be read and written as true again.
        again.FromString(written, c.type, kPreserve);
        EXPECT_EQ(again.ToString(nullptr), written);
    }
    // The decimal row has no fixed text, so here the result is compared with what CDecimal writes
    // for the same input.
    BvVariant decimal;
    decimal.FromString(BV_T("-12.5"), ItemType_decimal, kPreserve);
    EXPECT_EQ(decimal.ToString(nullptr), CDecimal(BV_T("-12.5")).ToString());
}

// One variant is reused throughout, so each setter after the first also has to replace the value
// of the kind before it.
TEST(BvVariant, SettersGettersAndFormats) {
    BvVariant v;
    v.SetI1(-1);
    EXPECT_EQ(v.GetI1(), -1);
    v.SetI2(-2);
    EXPECT_EQ(v.GetI2(), -2);
    v.SetI8(INT64_MIN);
    EXPECT_EQ(v.GetI8(), INT64_MIN);
    v.SetUI1(200);
    EXPECT_EQ(v.GetUI1(), 200);
    v.SetUI2(60000);
    EXPECT_EQ(v.GetUI2(), 60000);
    v.SetUI4(4000000000u);
    EXPECT_EQ(v.GetUI4(), 4000000000u);
    v.SetUI8(UINT64_MAX);
    EXPECT_EQ(v.GetUI8(), UINT64_MAX);
    v.SetR4(0.25f);
    EXPECT_EQ(v.GetR4(), 0.25f);
    EXPECT_EQ(v.ToString(BV_T("%.3f")), BV_T("0.250"));
    v.SetR8(2.5);
    EXPECT_EQ(v.GetR8(), 2.5);
    EXPECT_EQ(v.ToString(BV_T("%.1e")), BV_T("2.5e+00"));
    v.SetDecimal(CDecimal(BV_T("1.005")));
    // For a decimal the format is a count of decimal places, not a printf pattern: "1" must give
    // what ToString(1) gives.
    EXPECT_EQ(v.ToString(BV_T("1")), CDecimal(BV_T("1.005")).ToString(1));
    v.SetChar('z');
    EXPECT_EQ(v.GetChar(), 'z');
#if defined(BVXML_UNICODE)
    // The wide build holds a char as one UTF-16 unit; a character beyond the BMP needs two.
    static_assert(std::is_same_v<decltype(v.GetChar()), char16_t>);
    v.FromString(BV_T("\u00e9"), ItemType_char, kPreserve);
    EXPECT_EQ(v.GetChar(), u'\u00e9');
    EXPECT_EQ(v.ToString(nullptr), BV_T("\u00e9"));
    // After collapsing, the text is one character but two UTF-16 units, so it cannot be held and
    // is refused. The message shows the text without its outer blanks. ADD_FAILURE reports the
    // case where nothing is thrown.
    try {
        v.FromString(BV_T(" \U0001F600 "), ItemType_char, kCollapse);
        ADD_FAILURE();
    } catch (const CBvInvalidValueException& e) {
        EXPECT_EQ(e.GetFullMessage(),
                  BV_T("The value [\U0001F600] can not be a char as it is either empty of greater than 1 char long"));
    }
    // The refused read must leave the earlier character in place.
    EXPECT_EQ(v.GetChar(), u'\u00e9');
#else
    static_assert(std::is_same_v<decltype(v.GetChar()), char>);
#endif
    v.SetYear(2001);
    EXPECT_EQ(v.GetYear(), 2001);
    v.SetMonth(12);
    EXPECT_EQ(v.GetMonth(), 12);
    v.SetDay(31);
    EXPECT_EQ(v.GetDay(), 31);
    // The three numbers are hours, minutes and seconds, as the text PT1H2M3S shows.
    v.SetDuration(CDateTimeSpan(1, 2, 3));
    EXPECT_EQ(v.GetDuration().ToString(), BV_T("PT1H2M3S"));
    // The date setters store the value whatever its own kind.
    v.SetDate(CDateTime(BV_T("2001-01-01T10:00:00")));
    // The variant's kind is date while the stored value stays a dateTime, so the text still has
    // its time part.
    EXPECT_EQ(v.GetType(), BV_T("date"));
    EXPECT_EQ(v.ToString(nullptr), BV_T("2001-01-01T10:00:00"));
    EXPECT_EQ(v.GetDate().GetType(), DTType::dateTime);
    v.SetYearMonth(CDateTime(2001, 1, 1));
    // The three-number constructor makes a full date, and storing it as yearMonth does not cut it:
    // the day is still written.
    EXPECT_EQ(v.GetYearMonth().ToString(), BV_T("2001-01-01"));
    v.SetMonthDay(CDateTime(2001, 1, 2));
    EXPECT_EQ(v.GetMonthDay().GetDay(), 2);
    v.SetDateTime(CDateTime(2001, 1, 1, 1, 1, 1));
    EXPECT_EQ(v.GetDateTime().GetHour(), 1);
    v.SetTime(CDateTime(2001, 1, 1, 2, 2, 2));
    EXPECT_EQ(v.GetTime().GetMinute(), 2);
    v.SetHexBinary(CBinaryData(BV_T("A")));
    // The bytes are the storage of the characters themselves, with no hex decoding, so the length
    // follows the character size of the build.
    EXPECT_EQ(v.GetHexBinary().GetLength(), sizeof(BvChar));
    v.SetBase64Binary(CBinaryData(BV_T("AB")));
    EXPECT_EQ(v.GetBase64Binary().GetLength(), 2 * sizeof(BvChar));
    v.SetInteger(CBigInteger(BV_T("-7")));
    EXPECT_EQ(v.GetInteger().ToString(), BV_T("-7"));
}

// String, decimal and integer are held through pointers, so a copy that took over only the pointer
// would let a change to b reach a. Each step changes b and then reads a; date and duration get the
// same check.
TEST(BvVariant, CopiesAreIndependent) {
    BvVariant a;
    a.SetString(BV_T("first"));
    BvVariant b(a);
    b.SetString(BV_T("second"));
    EXPECT_EQ(a.GetString(), BV_T("first"));

    a.SetDecimal(CDecimal(BV_T("1.5")));
    b = a;
    b.SetDecimal(CDecimal(BV_T("2.5")));
    EXPECT_EQ(a.GetDecimal().ToString(), CDecimal(BV_T("1.5")).ToString());

    a.SetInteger(CBigInteger(BV_T("10")));
    b = a;
    b.SetInteger(CBigInteger(BV_T("20")));
    EXPECT_EQ(a.GetInteger().ToString(), BV_T("10"));

    a.SetDate(CDateTime(2001, 1, 1));
    b = a;
    b.SetDate(CDateTime(2002, 2, 2));
    EXPECT_EQ(a.GetDate().ToString(), BV_T("2001-01-01"));

    a.SetDuration(CDateTimeSpan(1, 0, 0));
    b = a;
    b.SetDuration(CDateTimeSpan(2, 0, 0));
    EXPECT_EQ(a.GetDuration().ToString(), BV_T("PT1H"));

    // Assigning to itself keeps the value.
    BvVariant& self = a;
    // An assignment that cleared its target before copying would wipe its own source here. It is
    // tried with a duration and again with a string.
    a = self;
    EXPECT_EQ(a.GetDuration().ToString(), BV_T("PT1H"));
    a.SetString(BV_T("kept"));
    a = self;
    EXPECT_EQ(a.GetString(), BV_T("kept"));
}

TEST(BvVariant, ObjectReferences) {
    int destroyed = 0;
    Probe* object = new Probe(&destroyed);
    {
        BvVariant a;
        a.SetXmlObject(object);
        {
            BvVariant b(a);  // one more reference
            // The count is 3 because a holds one reference, b one and this AddRef the third.
            EXPECT_EQ(object->AddRef(), 3);
            // Gives back the reference just taken. Without this the object would outlive a, and
            // destroyed would still be 0 at the end.
            object->Release();
            CSmartPtr<CXmlObjectBase> held = b.GetXmlObject();
            EXPECT_TRUE(held == object);
        }
        EXPECT_EQ(destroyed, 0);
        // Setting the object already held, when the value holds its only reference.
        a.SetXmlObject(object);
        // Releasing the old object before adding a reference to the new one would take the count
        // from 1 to 0 and destroy it at this point.
        EXPECT_EQ(destroyed, 0);
        // The object kind has number 27 and neither a type name nor a text form, so both calls
        // throw.
        EXPECT_EQ(MessageOf<CBvException>([&] { a.GetType(); }), BV_T("Invalid Type 27"));
        EXPECT_EQ(MessageOf<CBvException>([&] { a.ToString(nullptr); }), BV_T("Invalid Type 27 to convert to string"));
        // Changing to another kind must drop the reference at once, not only when a goes out of
        // scope.
        a.SetI4(1);
        EXPECT_EQ(destroyed, 1);
    }
    // A null object is a valid content of the object kind.
    BvVariant empty;
    empty.SetXmlObject(nullptr);
    EXPECT_TRUE(empty.IsValid());
    EXPECT_TRUE(empty.GetXmlObject() == nullptr);
    // Copying has to allow for the null pointer, as there is no object to add a reference to.
    BvVariant emptyCopy(empty);
    EXPECT_TRUE(emptyCopy.GetXmlObject() == nullptr);
    BvVariant noCollection;
    noCollection.SetXmlCollection(nullptr);
    // Looks at m_type directly, because GetType throws for the collection kind, number 28.
    EXPECT_EQ(noCollection.m_type, ItemType_XmlCollection);
    BvVariant collectionCopy(noCollection);
    EXPECT_EQ(collectionCopy.m_type, ItemType_XmlCollection);
    EXPECT_EQ(MessageOf<CBvException>([&] { noCollection.GetType(); }), BV_T("Invalid Type 28"));
}

// The string is set once and read again after the failures. A FromString that cleared the variant
// before parsing had succeeded would lose it.
TEST(BvVariant, FailedConversionsKeepTheValue) {
    BvVariant v;
    v.SetString(BV_T("before"));
    EXPECT_EQ(MessageOf<CBvInvalidValueException>([&] { v.FromString(BV_T("abc"), ItemType_i4, kPreserve); }),
              BV_T("The value [abc] can not be converted to a i4"));
    EXPECT_EQ(v.GetString(), BV_T("before"));
    EXPECT_THROW(v.FromString(BV_T("2001-13"), ItemType_yearMonth, kPreserve), CBvInvalidValueException);
    EXPECT_EQ(v.GetString(), BV_T("before"));
    // 0 is no value, 27 and 28 are the object and collection kinds, and 29 and -1 are no known
    // kind. None of them can be read from text.
    for (int type : {0, 27, 28, 29, -1})
        EXPECT_EQ(MessageOf<CBvException>([&] { v.FromString(BV_T("x"), static_cast<ItemType>(type), kPreserve); }),
                  FormatString(BV_T("Invalid Type %d to convert to string"), type));
    EXPECT_EQ(v.GetString(), BV_T("before"));
    v.FromString(BV_T("  a  "), ItemType_string, kCollapse);
    EXPECT_EQ(v.GetString(), BV_T("a"));
}

TEST(BvVariant, UnknownTypes) {
    BvVariant bad;
    // Writes the member directly to get an unknown kind.
    bad.m_type = 29;
    EXPECT_EQ(MessageOf<CBvException>([&] { bad.GetType(); }), BV_T("Invalid Type 29"));
    EXPECT_EQ(MessageOf<CBvException>([&] { bad.ToString(nullptr); }), BV_T("Invalid Type 29 to convert to string"));
    EXPECT_EQ(MessageOf<CBvException>([&] { BvVariant copy(bad); }), BV_T("Unknown Type"));
    BvVariant target;
    target.SetI4(3);
    // Assignment must notice the unknown kind before it touches the target, whose 3 has to
    // survive.
    EXPECT_EQ(MessageOf<CBvException>([&] { target = bad; }), BV_T("Unknown Type"));
    EXPECT_EQ(target.GetI4(), 3);
    // Goes back to no value, so that the destructor does not meet kind 29.
    bad.m_type = 0;
}

}  // namespace
}  // namespace BvXmlLib5

#if defined(BVXML_DEBUG)
namespace BvXmlLib5 {
namespace {

// Debug builds report a Get member of another kind, and member access through an empty
// smart pointer, as failed assertions naming the condition (and go on).
TEST(BvVariantDebug, AssertionsNameTheCondition) {
    // Each entry asks for a kind other than r8, which v holds below, so its condition is false.
    // The lambdas capture nothing and can therefore convert to plain function pointers.
    const struct {
        void (*call)(const BvVariant&);
        const char* condition;
    } cases[] = {
        {[](const BvVariant& v) { v.GetI4(); }, "m_type == ItemType_i4"},
        {[](const BvVariant& v) { v.GetDateTime(); }, "m_type == ItemType_datetime"},
        {[](const BvVariant& v) { v.GetHexBinary(); }, "m_type == ItemType_hexBinary"},
        {[](const BvVariant& v) { v.GetDuration(); }, "m_type == ItemType_duration"},
        {[](const BvVariant& v) { v.GetBoolean(); }, "m_type == ItemType_boolean"},
        {[](const BvVariant& v) { v.GetString(); }, "m_type == ItemType_string && m_pString != NULL"},
        {[](const BvVariant& v) { v.GetDecimal(); }, "m_type == ItemType_decimal && m_pDecimal != NULL"},
        {[](const BvVariant& v) { v.GetInteger(); }, "m_type == ItemType_integer && m_pBigInteger != NULL"},
        {[](const BvVariant& v) { v.GetXmlObject(); }, "m_type == ItemType_XmlObjectBase"},
        {[](const BvVariant& v) { v.GetXmlCollection(); }, "m_type == ItemType_XmlCollection && m_pXmlCol != NULL"},
    };
    BvVariant v;
    v.SetR8(1.0);
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        c.call(v);
        const std::string out = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(out.find(c.condition), std::string::npos) << out;
    }
    ::testing::internal::CaptureStderr();
    // The getter that matches the kind must print nothing.
    v.GetR8();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    CSmartPtr<CXmlObjectBase> empty;
    ::testing::internal::CaptureStderr();
    // Calls the operator by name to get the raw pointer; writing empty-> with a member would go on
    // to use the null pointer.
    EXPECT_EQ(empty.operator->(), nullptr);
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("p!=NULL (smartptr:52)"), std::string::npos) << out;
}

}  // namespace
}  // namespace BvXmlLib5
#endif
