// The 24 primitive collections: one table drives reading, writing, facets, the format
// override, the count check, events, positions and creation by ProgID for every class; the
// cases after it pin what single types do (ranges, shared objects, booleans, binary lengths,
// dates of another kind).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"
#include "runtime/com/collections/primitive_collections.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using DispatchPtr = bv::com::Ptr<bv::com::Dispatch>;

// Checks the primitive collections from a table of texts, bounds and expected errors, using the
// same calls by member name for each class. Counter is attached as an event listener and counts
// changes; Init holds the arguments a test may want to vary, and MakeCol turns it into an
// initialised collection. Read and Write pass XML through a collection, Add and Count reach it by
// name, and ValueOf makes the items. Later tests call single classes directly where the table's
// shape does not fit.
struct Counter : XmlCollectionBaseEvents {
    void OnCollectionChange() override { ++changes; }
    int changes = 0;
};

// The defaults describe a collection without restrictions: -1 means no upper count, no maximum
// length and no fixed length, and an empty string means no bound or format. A test sets only the
// fields it is about.
struct Init {
    int32_t minOccurs = 0, maxOccurs = -1;
    std::string maxInclusive;
    int32_t maxLength = -1;
    std::string format;
    WhitespaceRule ws = WhitespaceRule_Collapse;
    std::string minInclusive;
    int32_t length = -1;
};

template <class C>
DispatchPtr MakeCol(const Init& i) {
    auto col = bv::com::MakePtr<C>();
    // The facets go by position and several neighbours share a type, so minInclusive and
    // maxInclusive could be swapped without a compile error. The element is named a, which
    // Elements and the expected messages rely on.
    col->InitCollection("a", "", i.minOccurs, i.maxOccurs, "", -1, i.maxLength, i.minInclusive, i.maxInclusive, "", "",
                        i.length, i.ws, i.format);
    return col;
}

// One row per class. The second text has to satisfy the bound that refuses the first, because the
// facet step adds it afterwards and expects it to enter.
struct Row {
    const char* cls;
    DispatchPtr (*make)(const Init&);
    XmlDataType type;
    const char* text;     // a valid text ...
    const char* written;  // ... and how it is written back
    const char* other;    // a second valid text, written as it is
    const char* bad;      // an invalid text (null: the reader accepts every text)
    // Depends on why the text is rejected: i1 reports 200 as out of range with 109, i4 reports x
    // with 13. It is not looked at when bad is null.
    int badError;
    const char* maxInclusive;  // a bound refusing `text` ...
    // For the binary types this counts bytes: 0a0B is 2 bytes against a limit of 1, AAEC is 3
    // against 2.
    int32_t maxLength;         // ... or a length refusing it (neither for booleans)
    // Compared as a whole, so spacing counts too. An empty string leaves out the facet step.
    const char* refusal;       // the 108's description
    const char* format;        // a format override and what `text` is written as under it
    const char* formatted;
    bool object;
};

// The big-number parsers report a text they cannot read with the generic failure code.
constexpr int kDecimalFail = static_cast<int>(0x80004005);

// Fills the first two members from one spelling: BV_ROW(i4Col) gives the text i4Col and the i4Col
// instance of MakeCol, so the name and the class cannot drift apart.
#define BV_ROW(C) #C, &MakeCol<C>
// Several values sit at an edge. For i8, 2147483647 is read and 2147483648 fails with 6; the
// integer row uses twenty digits, more than a signed 64-bit number holds, with a bound one below
// the text. The i4 text has outer spaces to show that they are collapsed.
const Row kRows[] = {
    {BV_ROW(i1Col), type_i1, "5", "5", "-7", "200", 109, "4", -1, "Invalid Value for a [5]", "%.3f", "5", false},
    {BV_ROW(i2Col), type_i2, "300", "300", "-7", "40000", 109, "299", -1, "Invalid Value for a [300]", "%.3f", "300",
     false},
    {BV_ROW(i4Col), type_i4, " 70000 ", "70000", "-7", "x", 13, "0", -1, "Invalid Value for a [70000]", "%.3f",
     "70000", false},
    {BV_ROW(i8Col), type_i8, "2147483647", "2147483647", "-7", "2147483648", 6, "0", -1,
     "Invalid Value for a [2147483647]", "%.3f", "2147483647", false},
    {BV_ROW(ui1Col), type_ui1, "255", "255", "7", "256", 109, "9", -1, "Invalid Value for a [255]", "%.3f", "255", false},
    {BV_ROW(ui2Col), type_ui2, "65535", "65535", "7", "65536", 109, "9", -1, "Invalid Value for a [65535]", "%.3f",
     "65535", false},
    {BV_ROW(ui4Col), type_ui4, "70000", "70000", "7", "x", 13, "9", -1, "Invalid Value for a [70000]", "%.3f", "70000",
     false},
    {BV_ROW(ui8Col), type_ui8, "70000", "70000", "7", "x", 13, "9", -1, "Invalid Value for a [70000]", "%.3f", "70000",
     false},
    {BV_ROW(r4Col), type_r4, "1.5", "1.5", "-7", "1,5", 13, "1", -1, "Invalid Value for a [1.5]", "%.3f", "1.500",
     false},
    {BV_ROW(r8Col), type_r8, "1.5", "1.5", "-7", "1,5", 13, "1", -1, "Invalid Value for a [1.5]", "%.3f", "1.500",
     false},
    {BV_ROW(decimalCol), type_decimal, "1.5", "1.5", "-7", "x", kDecimalFail, "1", -1, "Invalid Value for a [1.5]", "3", "1.500",
     true},
    {BV_ROW(integerCol), type_integer, "-12345678901234567890", "-12345678901234567890", "-99999999999999999999", "x", kDecimalFail,
     "-12345678901234567891", -1, "Invalid Value for a [-12345678901234567890]", "3", "-12345678901234567890", true},
    {BV_ROW(datetimeCol), type_datetime, "2001-02-03T04:05:06", "2001-02-03T04:05:06", "1999-01-01T00:00:00",
     "2001-02-30T00:00:00", 104, "2000-01-01T00:00:00", -1, "Invalid Value for a [2001-02-03T04:05:06]", "%.3f",
     "2001-02-03T04:05:06", true},
    {BV_ROW(dateCol), type_date, "2001-02-03", "2001-02-03", "1999-01-01", "2001-13-01", 104, "2000-01-01", -1,
     "Invalid Value for a [2001-02-03]", "%.3f", "2001-02-03", true},
    {BV_ROW(yearMonthCol), type_yearMonth, "2001-02", "2001-02", "1999-01", "2001-13", 104, "2000-01", -1,
     "Invalid Value for a [2001-02]", "%.3f", "2001-02", true},
    {BV_ROW(yearCol), type_year, "2001", "2001", "1999", "x", 108, "2000", -1, "Invalid Value for a [2001]", "%.3f",
     "2001", true},
    {BV_ROW(timeCol), type_time, "04:05:06", "04:05:06", "01:00:00", "25:00:00", 108, "02:00:00", -1,
     "Invalid Value for a [04:05:06]", "%.3f", "04:05:06", true},
    {BV_ROW(monthDayCol), type_monthDay, "--02-03", "--02-03", "--01-01", "--13-01", 104, "--01-31", -1,
     "Invalid Value for a [--02-03]", "%.3f", "--02-03", true},
    {BV_ROW(monthCol), type_month, "--02", "--02", "--01", "--13", 104, "--01", -1, "Invalid Value for a [--02]",
     "%.3f", "--02", true},
    {BV_ROW(dayCol), type_day, "---03", "---03", "---01", "---32", 104, "---02", -1, "Invalid Value for a [---03]",
     "%.3f", "---03", true},
    {BV_ROW(durationCol), type_duration, "P1D", "P1D", "PT1H", "P1X", 108, "PT2H", -1, "Invalid Value for a [P1D]",
     "%.3f", "P1D", true},
    {BV_ROW(hexBinaryCol), type_hexBinary, "0a0B", "0A0B", "FF", "0G", 100, "", 1, "Invalid Value for a [Binary Data]",
     "%.3f", "0A0B", true},
    {BV_ROW(base64BinaryCol), type_base64Binary, "AAEC", "AAEC", "/w==", nullptr, 0, "", 2,
     "Invalid Value  for a [Binary Data]", "%.3f", "AAEC", true},
    {BV_ROW(booleanCol), type_boolean, "1", "true", "false", "yes", 108, "", -1, "", "%.3f", "true", false},
};
#undef BV_ROW

// Converts with Collapse whatever rule the collection has, so the i4 text with spaces around 70000
// becomes the plain number before Add sees it.
Variant ValueOf(const Row& r, const std::string& text) {
    Variant v;
    SharedConversions().FromStringByType(r.type, text, WhitespaceRule_Collapse, v);
    return v;
}

// Missing stands for an argument the caller left out, so Before and After can be given
// independently while all three positions stay filled.
void Add(const DispatchPtr& col, Variant value, Variant before = Variant::Missing(), Variant after = Variant::Missing()) {
    std::vector<Variant> args{std::move(value), std::move(before), std::move(after)};
    bv::com::CallMethod(Variant(col), "Add", args);
}

int32_t Count(const DispatchPtr& col) { return bv::com::CLng(bv::com::GetProperty(Variant(col), "Count")); }

// Returns the name of the node at which the collection stopped, or an empty string when it used up
// the children. For three a elements followed by b the answer is b.
std::string Read(const DispatchPtr& col, const std::string& children) {
    auto doc = bv::xml::Document::Create();
    doc->setPreserveWhiteSpace(true);
    EXPECT_TRUE(doc->loadXML("<p>" + children + "</p>"));
    bv::xml::Node p = doc->documentElement();
    bv::xml::Node next = General::AsXmlObjectBase(col.get())->FromXmlInt(p, p.firstChild(), nullptr, false);
    return next ? next.nodeName() : std::string();
}

std::string Write(const DispatchPtr& col, bool ignoreCounts = false) {
    auto context = bv::com::MakePtr<XmlSerializationContext>();
    context->SetIgnoreInvalidCollectionCounts(ignoreCounts);
    auto out = XmlTextWriter::Create();
    out->SetFormat(false);
    General::AsXmlObjectBase(col.get())->ToXmlInt(out, false, "", context, false);
    return out->Xml();
}

std::string Elements(std::initializer_list<std::string> texts) {
    std::string s;
    for (const std::string& t : texts) s += "<a>" + t + "</a>";
    return s;
}

// The steps share col and depend on their order: it is cleared, then given three items by the
// placement step, and the Nothing step near the end still counts on those 3. Steps that need other
// facets make their own collection.
TEST(PrimitiveCollections, Table) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.cls);
        // Three reads raise three events; writing gives the texts back; Clear raises one.
        DispatchPtr col = r.make(Init{});
        Counter events;
        XmlCollectionBase& base = *General::AsXmlCollectionBase(col.get());
        base.CollectionEvents().Attach(&events);
        // The b element does not belong to the collection, so reading has to stop there and hand
        // it back after three items.
        EXPECT_EQ(Read(col, Elements({r.text, r.other, r.text}) + "<b/>"), "b");
        EXPECT_EQ(events.changes, 3);
        EXPECT_EQ(Write(col), Elements({r.written, r.other, r.written}));
        bv::com::CallMethod(Variant(col), "Clear", {});
        EXPECT_EQ(Count(col), 0);
        // Three from the reads plus one for the whole Clear, not one per item removed.
        EXPECT_EQ(events.changes, 4);
        // The listener is declared after col and so destroyed first; without this call the
        // collection could be left with a pointer to a dead listener.
        base.CollectionEvents().Detach(&events);

        // Before and After place the item; Item is the default member; the walk sees all.
        Add(col, ValueOf(r, r.text));
        // Positions start at 1. Before 1 turns the list into other, text; After 2 then appends,
        // giving other, text, other.
        Add(col, ValueOf(r, r.other), int32_t{1});
        Add(col, ValueOf(r, r.other), Variant::Missing(), int32_t{2});
        EXPECT_EQ(Write(col), Elements({r.other, r.written, r.other}));
        // Before and After exclude each other, and a position past the end is refused; neither
        // attempt may store anything, which the walk below confirms by finding 3.
        EXPECT_EQ(ErrorOf([&] { Add(col, ValueOf(r, r.text), int32_t{1}, int32_t{1}); }).number(), 5);
        EXPECT_EQ(ErrorOf([&] { Add(col, ValueOf(r, r.text), Variant::Missing(), int32_t{9}); }).number(), 9);
        std::vector<Variant> second{int32_t{2}};
        // An empty member name addresses the default member, and index 2 is the item that was
        // added first.
        Variant item = bv::com::GetProperty(Variant(col), "", second);
        EXPECT_EQ(SharedConversions().ToString(r.type, item), r.written);
        int walked = 0;
        auto walk = col->NewEnum();
        for (Variant v; walk->Next(v);) ++walked;
        EXPECT_EQ(walked, 3);

        // An invalid text fails in the conversion; what was read before stays.
        if (r.bad) {
            DispatchPtr fresh = r.make(Init{});
            auto e = ErrorOf([&] { Read(fresh, Elements({r.text, r.bad})); });
            EXPECT_EQ(e.number(), r.badError) << e.description();
            EXPECT_EQ(Count(fresh), 1);
        }

        // A bound facet refuses the value: nothing stored.
        if (*r.refusal) {
            Init facet;
            facet.maxInclusive = r.maxInclusive;
            facet.maxLength = r.maxLength;
            DispatchPtr bounded = r.make(facet);
            auto e = ErrorOf([&] { Add(bounded, ValueOf(r, r.text)); });
            EXPECT_EQ(e.number(), 108);
            EXPECT_EQ(e.description(), r.refusal);
            EXPECT_EQ(Count(bounded), 0);
            Add(bounded, ValueOf(r, r.other));
            EXPECT_EQ(Count(bounded), 1);
        }

        // The format override: kept by r4Col, r8Col and decimalCol only.
        Init withFormat;
        // A format that the class does not keep must change nothing: %.3f leaves an i4 at 70000
        // but turns an r8 of 1.5 into 1.500. For decimalCol the format is a plain 3, which also
        // gives 1.500.
        withFormat.format = r.format;
        DispatchPtr formatted = r.make(withFormat);
        Add(formatted, ValueOf(r, r.text));
        EXPECT_EQ(Write(formatted), Elements({r.formatted}));

        // Counts: too many items fail the write, unless the context ignores counts (then all
        // are written).
        Init atMostOne;
        atMostOne.maxOccurs = 1;
        DispatchPtr bounded = r.make(atMostOne);
        Add(bounded, ValueOf(r, r.text));
        // Enters although the maximum is 1, because Add does not check the count; the write does.
        Add(bounded, ValueOf(r, r.other));
        EXPECT_EQ(ErrorOf([&] { Write(bounded); }).number(), 107);
        EXPECT_EQ(Write(bounded, true), Elements({r.written, r.other}));

        // Nothing does not enter a collection of objects.
        if (r.object) {
            // A typed null pointer inside the Variant plays the part of Nothing. The count stays
            // at the three items placed earlier.
            auto e = ErrorOf([&] { Add(col, Variant(bv::com::Ptr<bv::com::Object>())); });
            EXPECT_EQ(e.number(), 91);
            EXPECT_EQ(Count(col), 3);
        }

        // Created by ProgID, uninitialised, except r8Col, which only the library makes.
        auto made = ErrorOf([&] {
            Variant v = bv::com::CreateObject(std::string("BvXmlComLib5.") + r.cls);
            EXPECT_EQ(bv::com::CLng(bv::com::GetProperty(v, "Count")), 0);
        });
        EXPECT_EQ(made.number() != 0, std::string(r.cls) == "r8Col") << made.description();
    }
}

TEST(PrimitiveCollections, AddAppliesTheTypesRangeAsTheReaderDoes) {
    struct Case {
        const char* name;
        std::function<void()> add;
        std::string error;  // "" for an item that enters
    };
    // Declared before the cases because their closures hold references to these collections and
    // run only in the loop below.
    DispatchPtr i1 = MakeCol<i1Col>(Init{});
    DispatchPtr ui2 = MakeCol<ui2Col>(Init{});
    const Case cases[] = {
        {"i1 127", [&] { dynamic_cast<i1Col&>(*i1).Add(127); }, ""},
        {"i1 -128", [&] { dynamic_cast<i1Col&>(*i1).Add(-128); }, ""},
        {"i1 200", [&] { dynamic_cast<i1Col&>(*i1).Add(200); }, "109|The value [200] of [a] does not fit in a i1"},
        {"i1 -129", [&] { dynamic_cast<i1Col&>(*i1).Add(-129); }, "109|The value [-129] of [a] does not fit in a i1"},
        {"ui2 65535", [&] { dynamic_cast<ui2Col&>(*ui2).Add(65535); }, ""},
        {"ui2 65536", [&] { dynamic_cast<ui2Col&>(*ui2).Add(65536); },
         "109|The value [65536] of [a] does not fit in a ui2"},
        {"ui2 -1", [&] { dynamic_cast<ui2Col&>(*ui2).Add(-1); }, "109|The value [-1] of [a] does not fit in a ui2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = ErrorOf(c.add);
        // Joins number and description into one string, so that a case can state both, with an
        // empty string for success.
        EXPECT_EQ(e.number() ? std::to_string(e.number()) + "|" + e.description() : "", c.error);
    }
    // Only 127 and -128 entered, and only 65535 for ui2; the refused values left nothing behind.
    EXPECT_EQ(dynamic_cast<i1Col&>(*i1).Count(), 2);
    EXPECT_EQ(dynamic_cast<ui2Col&>(*ui2).Count(), 1);
    // What enters reads back; the reader refuses what Add refuses.
    DispatchPtr back = MakeCol<i1Col>(Init{});
    Read(back, Write(i1));
    EXPECT_EQ(Write(back), Write(i1));
    auto e = ErrorOf([&] { Read(i1, "<a>200</a>"); });
    EXPECT_EQ(e.number(), 109);
    EXPECT_EQ(e.description(), "Failed to read the element [a] value [200]\r\nThe value [200] is to large to fit in a i1");
}

TEST(PrimitiveCollections, ObjectItemsAreShared) {
    ConversionsCls& conv = SharedConversions();
    {
        auto col = bv::com::MakePtr<decimalCol>();
        col->InitCollection("a", "", 0, -1, "", -1, -1, "", "", "", "", -1, WhitespaceRule_Collapse, "");
        auto d = conv.decimalFromString("1.5", WhitespaceRule_Collapse);
        col->Add(d);
        // Changed after Add, through the caller's own pointer; the write gives 2.25 because the
        // collection holds the same object and not a copy.
        d->FromString("2.25");
        EXPECT_EQ(col->Item(1).get(), d.get());
        EXPECT_EQ(Write(col), "<a>2.25</a>");
    }
    {
        auto col = bv::com::MakePtr<integerCol>();
        col->InitCollection("a", "", 0, -1, "", -1, -1, "", "", "", "", -1, WhitespaceRule_Collapse, "");
        auto n = conv.integerFromString("1", WhitespaceRule_Collapse);
        col->Add(n);
        // The same object may be stored twice, so one later change shows at both positions.
        col->Add(n);
        n->FromString("42");
        EXPECT_EQ(col->Item(1).get(), col->Item(2).get());
        EXPECT_EQ(Write(col), "<a>42</a><a>42</a>");
    }
    {
        auto col = bv::com::MakePtr<datetimeCol>();
        col->InitCollection("a", "", 0, -1, "", -1, -1, "", "", "", "", -1, WhitespaceRule_Collapse, "");
        auto d = conv.datetimeFromString("2001-02-03T04:05:06", WhitespaceRule_Collapse);
        col->Add(d);
        d->SetDateTime(2010, 1, 1, 0, 0, 0);
        EXPECT_EQ(Write(col), "<a>2010-01-01T00:00:00</a>");
    }
    {
        auto col = bv::com::MakePtr<hexBinaryCol>();
        col->InitCollection("a", "", 0, -1, "", -1, -1, "", "", "", "", -1, WhitespaceRule_Collapse, "");
        auto b = conv.hexBinaryFromString("0A", WhitespaceRule_Collapse);
        col->Add(b);
        col->Add(b);
        b->SetBufferFromHexString("FFEE");
        EXPECT_EQ(Write(col), "<a>FFEE</a><a>FFEE</a>");
    }
}

TEST(PrimitiveCollections, Booleans) {
    auto col = bv::com::MakePtr<booleanCol>();
    col->InitCollection("a", "", 0, -1, "", -1, -1, "", "", "", "", -1, WhitespaceRule_Collapse, "");
    // The reader takes FALSE in capitals as well, while writing gives only the lower-case words
    // true and false.
    Read(col, Elements({"true", "1", "FALSE", "0"}));
    EXPECT_EQ(Write(col), Elements({"true", "true", "false", "false"}));
    auto e = ErrorOf([&] { Read(col, Elements({"yes"})); });
    EXPECT_EQ(e.number(), 108);
    EXPECT_EQ(e.description(),
              "Failed to read the element [a] value [yes]\r\nA Boolean Value read from an XML document was invalid "
              "[yes]. Valid values are 'true', 'false', '1', or '0'");
}

TEST(PrimitiveCollections, Base64Lengths) {
    ConversionsCls& conv = SharedConversions();
    // Both texts have 8 characters, so only the decoded size tells them apart: a limit of 4 has to
    // let in 4 bytes and refuse 5.
    auto four = conv.base64BinaryFromString("AAECAw==", WhitespaceRule_Collapse);   // 4 bytes
    auto five = conv.base64BinaryFromString("AAECAwQ=", WhitespaceRule_Collapse);   // 5 bytes
    // Hides the file's own Row inside this test. A length of 0 is a real facet that refuses both
    // values, whereas -1 means none.
    struct Row {
        int32_t maxLength, length;
        bool fourIn, fiveIn;
    } rows[] = {{4, -1, true, false}, {-1, -1, true, true}, {-1, 0, false, false}};
    for (const Row& r : rows) {
        Init init;
        init.maxLength = r.maxLength;
        init.length = r.length;
        DispatchPtr col = MakeCol<base64BinaryCol>(init);
        EXPECT_EQ(ErrorOf([&] { Add(col, Variant(four)); }).number(), r.fourIn ? 0 : 108) << r.maxLength;
        EXPECT_EQ(ErrorOf([&] { Add(col, Variant(five)); }).number(), r.fiveIn ? 0 : 108) << r.maxLength;
    }
}

TEST(PrimitiveCollections, DatesOfTheCollectionsKindAndOthers) {
    ConversionsCls& conv = SharedConversions();
    Init init;
    init.minInclusive = "2001-01-01";  // a bound in date form
    DispatchPtr col = MakeCol<dateCol>(init);
    // The day before the bound is refused and the bound itself enters, as an inclusive minimum
    // requires.
    EXPECT_EQ(ErrorOf([&] { Add(col, Variant(conv.dateFromString("2000-12-31", WhitespaceRule_Collapse))); }).number(),
              108);
    Add(col, Variant(conv.dateFromString("2001-01-01", WhitespaceRule_Collapse)));
    // Only dates enter a date collection: the reader refuses any other kind.
    auto e = ErrorOf([&] { Add(col, Variant(conv.datetimeFromString("2002-03-04T05:06:07", WhitespaceRule_Collapse))); });
    EXPECT_EQ(e.number(), 104);
    EXPECT_EQ(e.description(), "The value [2002-03-04T05:06:07] of [a] is a dateTime, not a date");
    // Neither kind nor date is set at this point, which has a message of its own, apart from those
    // for a wrong kind and an invalid date.
    auto unset = bv::com::MakePtr<DateTime>();
    e = ErrorOf([&] { Add(col, Variant(unset)); });
    EXPECT_EQ(e.number(), 104);
    EXPECT_EQ(e.description(), "The date of [a] was never given a value");
    unset->Init(DTType_date);  // a kind, but no date yet
    e = ErrorOf([&] { Add(col, Variant(unset)); });
    EXPECT_EQ(e.number(), 104);
    EXPECT_EQ(e.description().rfind("The value [0000-00-00] of [a] is not a valid date: Invalid Month [0]", 0), 0u)
        << e.description();
    // An item changed after Add is checked again when written.
    auto later = conv.dateFromString("2003-01-01", WhitespaceRule_Collapse);
    // The collection shares this object with the test, so clearing it below reaches the stored
    // item without passing through Add.
    Add(col, Variant(later));
    EXPECT_EQ(Write(col), Elements({"2001-01-01", "2003-01-01"}));
    later->Clear();
    e = ErrorOf([&] { Write(col); });
    EXPECT_EQ(e.number(), 104);
    EXPECT_NE(e.description().find("The date of [a] was never given a value"), std::string::npos) << e.description();
    // Under Preserve the spaces reach the parser, which refuses them; Collapse takes them off.
    Init preserve;
    preserve.ws = WhitespaceRule_Preserve;
    EXPECT_NE(ErrorOf([&] { Read(MakeCol<dateCol>(preserve), "<a> 2001-02-03 </a>"); }).number(), 0);
    DispatchPtr collapsed = MakeCol<dateCol>(Init{});
    Read(collapsed, "<a> 2001-02-03 </a>");
    // Written without the spaces, because the item is a date and not the text it was read from.
    EXPECT_EQ(Write(collapsed), Elements({"2001-02-03"}));
}

}  // namespace
}  // namespace BvXmlComLib5
