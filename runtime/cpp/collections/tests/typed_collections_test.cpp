/*
 * Runs the same checks over 25 collection classes, then tests XML writing and reading on a few of
 * them. The typed tests take their sample texts from the Row of the class under test, build a
 * collection with Make, and compare values as text, so they need no knowledge of the value type. A
 * listener counts change events throughout; its total runs on from step to step, so inserting a
 * step shifts the later expectations.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "bvxmllib5/conversions.h"
#include "bvxmllib5/datetime_collections.h"
#include "bvxmllib5/value_collections.h"
#include "runtime/cpp/core/tests/collection_test_util.h"

namespace BvXmlLib5 {
namespace {

// Given both to the collections and to the parser in Row, so that sample values are read under the
// same rule in both places.
constexpr auto kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;
constexpr auto kPreserve = CWhitespaceUtils::WhitespaceRule_Preserve;

// A collection with its protected operations opened.
template <class C>
class Open : public C {
public:
    using C::C;
    using C::AddFromString;
    using C::ToXml_Int;
};

// One row per class: a valid text, an invalid text (null: the type has none), the facets
// that the valid value passes, and a text whose value violates them (null: no facet applies).
template <class C>
struct Row;

// Defines the Row of one class. Word is pasted into the names of the conversion functions, so
// Parse and Text go through the same public conversions for each type. An empty pattern or bound
// and a length of -1 mean that the facet is not set.
#define BV_ROW(Class, Word, Valid, Invalid, Pattern, MaxLength, MaxInclusive, Violating, Kind)                \
    template <>                                                                                               \
    struct Row<Class> {                                                                                       \
        static constexpr const char* valid = Valid;                                                           \
        static constexpr const char* invalid = Invalid;                                                       \
        static constexpr const BvChar* pattern = BV_T(Pattern);                                               \
        static constexpr std::int32_t maxLength = MaxLength;                                                  \
        static constexpr const BvChar* maxInclusive = BV_T(MaxInclusive);                                     \
        static constexpr const char* violating = Violating;                                                   \
        static constexpr const char* kind = Kind; /* the kind message of a date and time collection */        \
        static typename Class::value_type Parse(const char* text) {                                           \
            return CConversions::Word##FromString(T(text), kCollapse);                                        \
        }                                                                                                     \
        static std::string Text(const typename Class::value_type& value) {                                    \
            return U8(CConversions::Word##ToString(value));                                                   \
        }                                                                                                     \
    };

// For the two binary types the length facet counts bytes and not characters: "0A" is one byte and
// passes a maximum of 1, "0A0B" is two and fails. The numeric, duration and date rows use an upper
// bound instead, with the valid text below it and the violating text above it.
BV_ROW(ChexBinaryCol, hexBinary, "0A", "x", "", 1, "", "0A0B", nullptr)
BV_ROW(Cbase64BinaryCol, base64Binary, "AQ==", "A*==", "", 1, "", "AQID", nullptr)
BV_ROW(Ci1Col, i1, "5", "x", "", -1, "10", "20", nullptr)
BV_ROW(Ci2Col, i2, "5", "x", "", -1, "10", "20", nullptr)
BV_ROW(Ci4Col, i4, "5", "x", "", -1, "10", "20", nullptr)
BV_ROW(Ci8Col, i8, "5", "x", "", -1, "10", "20", nullptr)
BV_ROW(Cui1Col, ui1, "5", "x", "", -1, "10", "20", nullptr)
BV_ROW(Cui2Col, ui2, "5", "x", "", -1, "10", "20", nullptr)
BV_ROW(Cui4Col, ui4, "5", "x", "", -1, "10", "20", nullptr)
BV_ROW(Cui8Col, ui8, "5", "x", "", -1, "10", "20", nullptr)
BV_ROW(Cr4Col, r4, "1.5", "x", "", -1, "10", "20.5", nullptr)
BV_ROW(Cr8Col, r8, "1.5", "x", "", -1, "10", "20.5", nullptr)
BV_ROW(CdurationCol, duration, "P1D", "x", "", -1, "P10D", "P20D", nullptr)
BV_ROW(CyearCol, year, "2000", "x", "", -1, "2010", "2020", nullptr)
BV_ROW(CmonthCol, month, "--05", "x", "", -1, "--06", "--07", nullptr)
BV_ROW(CdayCol, day, "---05", "x", "", -1, "---10", "---20", nullptr)
BV_ROW(CstringCol, string, "abc", nullptr, "", 3, "", "abcd", nullptr)
BV_ROW(CbooleanCol, boolean, "true", "x", "", -1, "", nullptr, nullptr)
BV_ROW(CdecimalCol, decimal, "1.5", "x", "", -1, "10", "20.5", nullptr)
BV_ROW(CintegerCol, integer, "5", "x", "", -1, "10", "20", nullptr)
BV_ROW(CdateCol, date, "2020-01-02", "x", "", -1, "2020-06-01", "2021-01-01",
       "Dates added to this collection must be of type dt_date")
BV_ROW(CdatetimeCol, datetime, "2020-01-02T03:04:05", "x", "", -1, "2020-06-01T00:00:00", "2021-01-01T00:00:00",
       "Dates added to this collection must be of type dt_dateTime")
BV_ROW(CtimeCol, time, "03:04:05", "x", "", -1, "12:00:00", "13:00:00",
       "Dates added to this collection must be of type dt_time")
BV_ROW(CmonthDayCol, monthDay, "--05-06", "x", "", -1, "--06-01", "--07-01",
       "Dates added to this collection must be of type dt_gMonthDay")
BV_ROW(CyearMonthCol, yearMonth, "2020-05", "x", "", -1, "2020-06", "2021-01",
       "Dates added to this collection must be of type dt_gYearMonth")

template <class C>
Open<C>* Make(bool withFacets) {
    using R = Row<C>;
    // Builds a collection of "v" elements without namespace, with no limit on the number of items.
    // With facets it sets at most the maximum length and the inclusive maximum of the row; the
    // other bounds stay unset. The caller takes ownership of the returned object, here by putting
    // it in a CSmartPtr.
    return new Open<C>(BV_T("v"), BV_T(""), 0, -1, withFacets ? R::pattern : BV_T(""), -1,
                       withFacets ? R::maxLength : -1, BV_T(""), withFacets ? R::maxInclusive : BV_T(""), BV_T(""),
                       BV_T(""), -1, kCollapse, nullptr);
}

// Needs no state of its own; it exists so that the typed tests can be instantiated for each class.
template <class C>
class TypedCollection : public ::testing::Test {};

using AllCollections =
    ::testing::Types<ChexBinaryCol, Cbase64BinaryCol, Ci1Col, Ci2Col, Ci4Col, Ci8Col, Cui1Col, Cui2Col, Cui4Col,
                     Cui8Col, Cr4Col, Cr8Col, CdurationCol, CyearCol, CmonthCol, CdayCol, CstringCol, CbooleanCol,
                     CdecimalCol, CintegerCol, CdateCol, CdatetimeCol, CtimeCol, CmonthDayCol, CyearMonthCol>;
// A class added to the list also needs a BV_ROW line, as the primary Row template has no
// definition and the tests would not compile.
TYPED_TEST_SUITE(TypedCollection, AllCollections);

// Follows one collection through adding, failing, removing, copying and clearing. The event total
// goes 3 after the adds, 4 after Remove, 5 after AddFromString and 6 after Clear; failed calls and
// work on copies must leave it alone.
TYPED_TEST(TypedCollection, AddRemoveIndexListenersCopies) {
    using C = TypeParam;
    using R = Row<C>;
    constexpr bool isDate = std::is_base_of_v<CdatetimeBaseCol, C>;
    CSmartPtr<Open<C>> col(Make<C>(false));
    CountingListener listener;
    col->AddEventListener(&listener);
    const auto v = R::Parse(R::valid);

    col->Add(v);
    col->AddAt(0, v);
    col->AddAt(2, v);  // the count: appends
    EXPECT_EQ(col->GetCount(), 3);
    EXPECT_EQ(listener.events, 3);
    // Compared as text, so the value types need no equality operator or printing support.
    EXPECT_EQ(R::Text(col->Item(1)), R::Text(v));

    // The calls are stored and run later, one after another, against the same three items. Each
    // has to leave the collection as it was, or the range in the next message would differ.
    struct Failure {
        std::function<void()> call;
        const char* message;
    };
    // The limits differ by one: index 3 is already wrong for Item and Remove, but for AddAt it
    // would append, so there the first wrong index is 4.
    const Failure failures[] = {
        {[&] { (void)col->Item(3); }, "Index 3 is out of range, use 0 - 2"},
        {[&] { (void)col->Item(-1); }, "Index -1 is out of range, use 0 - 2"},
        {[&] { col->Remove(3); }, "Index 3 is out of range, use 0 - 2"},
        {[&] { col->Remove(-1); }, "Index -1 is out of range, use 0 - 2"},
        {[&] { col->AddAt(-1, v); }, "Index out of range"},
        {[&] { col->AddAt(4, v); }, "Index out of range"},
    };
    for (const Failure& f : failures) EXPECT_EQ(FailureOf(f.call), f.message);
    EXPECT_EQ(col->GetCount(), 3);
    EXPECT_EQ(listener.events, 3);  // none for a failed call

    col->Remove(1);
    EXPECT_EQ(col->GetCount(), 2);
    EXPECT_EQ(listener.events, 4);
    // The string row has no invalid text and skips this part, since any text can be a string
    // value.
    if (R::invalid != nullptr) {
        // The wording of a parse error depends on the type, so it is only required that the call
        // fails, and that neither the items nor the event count change.
        EXPECT_FALSE(FailureOf([&] { col->AddFromString(T(R::invalid)); }).empty());
        EXPECT_EQ(col->GetCount(), 2);
        EXPECT_EQ(listener.events, 4);
    }
    col->AddFromString(T(R::valid));
    EXPECT_EQ(col->GetCount(), 3);
    EXPECT_EQ(listener.events, 5);

    {
        // Starts with the three items of the source. The fourth goes to the copy alone, and the
        // listener of the source hears nothing of it.
        Open<C> copy(*col);  // has no listeners
        copy.Add(v);
        EXPECT_EQ(copy.GetCount(), 4);
        EXPECT_EQ(listener.events, 5);
    }
    CSmartPtr<Open<C>> target(Make<C>(false));
    // Registered before the assignment, to show that assigning does not detach it.
    CountingListener targetListener;
    target->AddEventListener(&targetListener);
    *target = *col;  // keeps its own listener, takes none of the source's
    EXPECT_EQ(target->GetCount(), 3);
    target->Add(v);
    // One event in total: the Add raised it, so the assignment itself announced nothing to this
    // listener.
    EXPECT_EQ(targetListener.events, 1);
    EXPECT_EQ(listener.events, 5);

    col->Clear();
    EXPECT_EQ(col->GetCount(), 0);
    EXPECT_EQ(listener.events, 6);  // one announcement for the clear
    col->Clear();
    EXPECT_EQ(listener.events, 6);  // nothing removed, nothing announced
    // With no items the last index is -1, which is why the range reads "0 - -1".
    EXPECT_EQ(FailureOf([&] { (void)col->Item(0); }), "Index 0 is out of range, use 0 - -1");
    EXPECT_EQ(FailureOf([&] { col->Remove(0); }), "Index 0 is out of range, use 0 - -1");

    // Must be if constexpr: CDateTime is not a value that the other collections accept, so for
    // them this block may not be compiled at all.
    if constexpr (isDate) {
        // The kind comes first, then the facets, then the index.
        EXPECT_EQ(FailureOf([&] { col->AddAt(7, CDateTime()); }), R::kind);
        // A default CDateTime has none of the kinds that these collections take. Add reports it
        // just like AddAt, since it is only AddAt at the end.
        EXPECT_EQ(FailureOf([&] { col->Add(CDateTime()); }), R::kind);
        // The kind is right and no facet is set, so the call gets as far as the index check.
        EXPECT_EQ(FailureOf([&] { col->AddAt(7, v); }), "Index out of range");
        EXPECT_EQ(col->GetCount(), 0);
        EXPECT_EQ(listener.events, 6);
    }
}

// Shows that a value breaking a facet is refused by each way of adding, with the same message, and
// which error wins when the index is wrong as well.
TYPED_TEST(TypedCollection, FacetsAndCheckOrder) {
    using C = TypeParam;
    using R = Row<C>;
    // This applies to the boolean row. The skip leaves the test before the missing text could be
    // parsed.
    if (R::violating == nullptr) GTEST_SKIP() << "no facet applies to this type";
    constexpr bool isDate = std::is_base_of_v<CdatetimeBaseCol, C>;
    CSmartPtr<Open<C>> col(Make<C>(true));
    CountingListener listener;
    col->AddEventListener(&listener);
    col->Add(R::Parse(R::valid));
    col->Add(R::Parse(R::valid));
    EXPECT_EQ(listener.events, 2);

    // Parsing succeeds because the text is well formed; it is the facet of the collection that
    // refuses the value.
    const auto bad = R::Parse(R::violating);
    const std::string facet = FailureOf([&] { col->Add(bad); });
    // With a start position of 0, rfind can match only at the beginning, which makes this a test
    // for the prefix. The rest of the message varies with the type and facet.
    EXPECT_EQ(facet.rfind("Invalid Value for v [", 0), 0u) << facet;
    // An equal message shows that a value read from text passes through the same facet check as
    // one added directly.
    EXPECT_EQ(FailureOf([&] { col->AddFromString(T(R::violating)); }), facet);
    // A call wrong in index and facet: value collections report the index, date and time
    // collections the facet.
    EXPECT_EQ(FailureOf([&] { col->AddAt(5, bad); }), isDate ? facet : std::string("Index out of range"));
    EXPECT_EQ(col->GetCount(), 2);
    EXPECT_EQ(listener.events, 2);
}

// Writing and reading through the text writer and the reading tree.
TEST(TypedCollectionXml, WritesOneElementPerItem) {
    CSmartPtr<Ci4Col> col(new Ci4Col(BV_T("v"), BV_T(""), 0, -1, BV_T(""), -1, -1, BV_T(""), BV_T(""), BV_T(""),
                                     BV_T(""), -1, kCollapse, nullptr));
    // An empty collection writes no element at all, not an empty "v".
    EXPECT_EQ(WrittenInRoot(col), "<root/>");
    col->Add(1);
    col->Add(-2);
    col->Add(30);
    EXPECT_EQ(WrittenInRoot(col), "<root><v>1</v><v>-2</v><v>30</v></root>");

    // Each item declares the prefix again: the declaration ends with its element, so the next
    // sibling cannot use it.
    CSmartPtr<CmonthDayCol> days(new CmonthDayCol(BV_T("d"), BV_T("urn:d"), 0, -1, BV_T(""), -1, -1, BV_T(""),
                                                  BV_T(""), BV_T(""), BV_T(""), -1, kCollapse, nullptr));
    for (const char* t : {"--01-02", "--03-04", "--12-31"}) days->Add(CConversions::monthDayFromString(T(t), kCollapse));
    EXPECT_EQ(WrittenInRoot(days),
              "<root><AA:d xmlns:AA=\"urn:d\">--01-02</AA:d><AA:d xmlns:AA=\"urn:d\">--03-04</AA:d>"
              "<AA:d xmlns:AA=\"urn:d\">--12-31</AA:d></root>");
}

// The limits count at writing time only: adding a third item to a collection with a maximum of 2
// succeeds, and the failure comes from the writer call. With the ignore flag set the same
// collection is written in full.
TEST(TypedCollectionXml, CountLimitsWhenWriting) {
    struct Case {
        std::int32_t minOccurs, maxOccurs, items;
        bool ignore;
        const char* expected;  // output, or the failure
        bool fails;
    };
    const Case cases[] = {
        {0, -1, 0, false, "<root/>", false},
        {1, -1, 0, false, "The Minimum number of [v] elements allowed in this collection is 1", true},
        {1, -1, 0, true, "<root/>", false},
        {0, 2, 3, false, "The Maximum number of [v] elements allowed in this collection is 2", true},
        {0, 2, 3, true, "<root><v>0</v><v>1</v><v>2</v></root>", false},
        {0, -1, 3, false, "<root><v>0</v><v>1</v><v>2</v></root>", false},
    };
    for (const Case& c : cases) {
        CSmartPtr<Ci4Col> col(new Ci4Col(BV_T("v"), BV_T(""), c.minOccurs, c.maxOccurs, BV_T(""), -1, -1, BV_T(""),
                                         BV_T(""), BV_T(""), BV_T(""), -1, kCollapse, nullptr));
        // These adds must succeed even in the rows that exceed the maximum, or the test would stop
        // before it reaches the check.
        for (int i = 0; i < c.items; ++i) col->Add(i);
        // Made anew for each case, so that the flag of one row does not carry over to the next.
        CXmlSerializationContext context;
        context.SetIgnoreInvalidCollectionCounts(c.ignore);
        if (c.fails)
            EXPECT_EQ(FailureOf([&] { (void)WrittenInRoot(col, context); }), c.expected);
        else
            EXPECT_EQ(WrittenInRoot(col, context), c.expected);
    }
}

TEST(TypedCollectionXml, FloatFormatOverride) {
    // Static storage, so the text outlives each collection that is given a pointer to it.
    static const BvChar kFormat[] = BV_T("%.2f");
    struct Case {
        const BvChar* format;
        const char* expected;
    };
    // Without a format the shortest usual text is expected, so 0.1f gives "0.1" and not the digits
    // of its inexact binary value. "%.2f" fixes two decimals, which turns 1.5 into "1.50".
    const Case cases[] = {{nullptr, "<root><f>1.5</f><f>0.1</f></root>"},
                          {kFormat, "<root><f>1.50</f><f>0.10</f></root>"}};
    for (const Case& c : cases) {
        CSmartPtr<Cr4Col> col(new Cr4Col(BV_T("f"), BV_T(""), 0, -1, BV_T(""), -1, -1, BV_T(""), BV_T(""), BV_T(""),
                                         BV_T(""), -1, kCollapse, c.format));
        col->Add(1.5f);
        col->Add(0.1f);
        EXPECT_EQ(WrittenInRoot(col), c.expected);
    }
}

// The rule is part of reading text. AddFromString applies it, while a value passed to AddAt is
// stored as given.
TEST(TypedCollectionXml, WhitespaceRuleAppliesToTextOnly) {
    CSmartPtr<Open<Ci4Col>> numbers(new Open<Ci4Col>(BV_T("v"), BV_T(""), 0, -1, BV_T(""), -1, -1, BV_T(""),
                                                      BV_T(""), BV_T(""), BV_T(""), -1, kCollapse, nullptr));
    // Collapsing removes the blanks and the tab around the number before it is parsed.
    numbers->AddFromString(BV_T("  42 \t"));
    EXPECT_EQ(numbers->Item(0), 42);

    CSmartPtr<Open<CstringCol>> texts(new Open<CstringCol>(BV_T("s"), BV_T(""), 0, -1, BV_T(""), -1, -1, BV_T(""),
                                                           BV_T(""), BV_T(""), BV_T(""), -1, kCollapse, nullptr));
    // Collapsing drops the outer blanks and turns the inner blank, tab and blank into a single
    // space. The same text added by AddAt below keeps all of them.
    texts->AddFromString(BV_T("  a \t b  "));
    texts->AddAt(1, BV_T("  a \t b  "));
    EXPECT_EQ(U8(texts->Item(0)), "a b");
    EXPECT_EQ(U8(texts->Item(1)), "  a \t b  ");

    CSmartPtr<Open<CstringCol>> kept(new Open<CstringCol>(BV_T("s"), BV_T(""), 0, -1, BV_T(""), -1, -1, BV_T(""),
                                                          BV_T(""), BV_T(""), BV_T(""), -1, kPreserve, nullptr));
    // Under the preserve rule even the outer blanks survive, so the result is three characters
    // long.
    kept->AddFromString(BV_T(" x "));
    EXPECT_EQ(U8(kept->Item(0)), " x ");
}

// Reading takes consecutive siblings with the element name of the collection and stops at the
// first other one, which it returns to the caller.
TEST(TypedCollectionXml, ReadsMatchingSiblings) {
    CXmlDocument doc;
    // The last "a" stands behind "b" and so is not read: two items are expected, not three. The
    // blanks around 2 test the collapse rule on the way.
    doc.LoadXml("<r><a>1</a><a> 2 </a><b>3</b><a>4</a></r>");
    CXmlElement* first = doc.GetDocumentElement()->GetFirstElement();
    CSmartPtr<Open<Ci4Col>> col(new Open<Ci4Col>(BV_T("a"), BV_T(""), 0, -1, BV_T(""), -1, -1, BV_T(""), BV_T(""),
                                                 BV_T(""), BV_T(""), -1, kCollapse, nullptr));
    // The pointer is asserted before it is used in the next check, since a null here would crash
    // the test instead of failing it.
    CXmlElement* rest = Forward::FromXml(col, nullptr, first, CXmlSerializationContext());
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(U8(rest->GetLocalName()), "b");
    // Asserted rather than expected, because Item(1) would throw if fewer than two items had been
    // read.
    ASSERT_EQ(col->GetCount(), 2);
    EXPECT_EQ(col->Item(1), 2);

    CSmartPtr<Open<CdatetimeCol>> stamps(new Open<CdatetimeCol>(BV_T("t"), BV_T(""), 0, -1, BV_T(""), -1, -1,
                                                                BV_T(""), BV_T(""), BV_T(""), BV_T(""), -1, kCollapse,
                                                                nullptr));
    // Parsing sets the kind that AddAt requires, so a text of the right form needs no further
    // preparation by the caller.
    stamps->AddFromString(BV_T("2020-01-02T03:04:05"));
    EXPECT_EQ(stamps->Item(0).GetType(), DTType::dateTime);
    EXPECT_EQ(WrittenInRoot(stamps), "<root><t>2020-01-02T03:04:05</t></root>");
}

// Items can be changed through the iterator although Item hands out plain values, and the writer
// has to see such a change.
TEST(TypedCollectionXml, BooleanItemsArePackedButReadAsBool) {
    CSmartPtr<CbooleanCol> flags(new CbooleanCol(BV_T("b"), BV_T(""), 0, -1, BV_T(""), -1, -1, BV_T(""), BV_T(""),
                                                 BV_T(""), BV_T(""), -1, kCollapse, nullptr));
    flags->Add(true);
    flags->Add(false);
    // Checked at compile time: Item must return a real bool and not a proxy object of the kind
    // that std::vector<bool> hands out, which would refer back to the storage.
    static_assert(std::is_same_v<decltype(flags->Item(0)), bool>);
    EXPECT_TRUE(flags->Item(0));
    EXPECT_FALSE(flags->Item(1));
    *flags->begin() = false;  // through the iterator: no check, no announcement
    EXPECT_FALSE(flags->Item(0));
    // Both are false now, the first through the iterator, so writing uses the stored items and not
    // an earlier state.
    EXPECT_EQ(WrittenInRoot(flags), "<root><b>false</b><b>false</b></root>");
}

}  // namespace
}  // namespace BvXmlLib5
