// stringCol: list operations and their events, facets on Add, the count check on writing
// (which honours IgnoreInvalidCollectionCounts), reading runs of siblings, and by name.
#include <gtest/gtest.h>

#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"
#include "runtime/com/collections/typed_collection.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;

// A listener that counts announcements. It is attached by address and lives on the test's stack,
// so each test that attaches one detaches it before returning.
struct Counter : XmlCollectionBaseEvents {
    void OnCollectionChange() override { ++changes; }
    int changes = 0;
};

// The defaults describe an unrestricted collection: -1 means no limit for maxOccurs and for the
// length facets. Whitespace is preserved, which lets the reading test see the blanks around an
// item's text.
bv::com::Ptr<stringCol> Make(int32_t minOccurs = 0, int32_t maxOccurs = -1, int32_t maxLength = -1,
                             const std::string& name = "a") {
    auto col = bv::com::MakePtr<stringCol>();
    col->InitCollection(name, "", minOccurs, maxOccurs, "", -1, maxLength, "", "", "", "", -1,
                        WhitespaceRule_Preserve, "");
    return col;
}

// Reads through the public Item, whose index runs from 1 to Count, so the result also shows the
// insertion order.
std::vector<std::string> Items(stringCol& col) {
    std::vector<std::string> v;
    for (int32_t i = 1; i <= col.Count(); ++i) v.push_back(col.Item(i));
    return v;
}

// Calls ToXmlInt directly, so the text holds just the item elements with no parent around them. A
// count error leaves ToXmlInt before the first element is started.
std::string Write(stringCol& col, const ContextPtr& context) {
    auto out = XmlTextWriter::Create();
    col.ToXmlInt(out, false, "", context, false);
    return out->Xml();
}

TEST(StringCol, AddPositionsAndErrors) {
    auto col = Make();
    Counter events;
    col->CollectionEvents().Attach(&events);
    col->Add("b");
    col->Add("a", int32_t{1});                   // before the first
    col->Add("c", Variant::Missing(), int32_t{2});  // after the last
    EXPECT_EQ(Items(*col), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(events.changes, 3);
    // Each row breaks one rule while the collection holds a, b and c. Naming both positions gives
    // 5; position 0, position 4 (one past the last) and After 9 give 9; a text position gives 5,
    // since the items are stored without keys.
    struct Bad {
        Variant before, after;
        int number;
    } bad[] = {{int32_t{1}, int32_t{1}, 5}, {int32_t{0}, Variant::Missing(), 9}, {int32_t{4}, Variant::Missing(), 9},
               {Variant::Missing(), int32_t{9}, 9}, {Variant("x"), Variant::Missing(), 5}};
    // The value z passes the item checks, so each failure comes from the position. It is raised
    // inside the underlying collection's Add, before the line that fires the event, which is why
    // the counter stays at 3.
    for (const Bad& b : bad) EXPECT_EQ(ErrorOf([&] { col->Add("z", b.before, b.after); }).number(), b.number);
    EXPECT_EQ(col->Count(), 3);
    EXPECT_EQ(events.changes, 3);  // a failed Add announces nothing
    EXPECT_EQ(ErrorOf([&] { col->Item(0); }).number(), 9);
    EXPECT_EQ(ErrorOf([&] { col->Remove(4); }).number(), 9);
    col->Remove(2);
    EXPECT_EQ(Items(*col), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(events.changes, 3);  // Remove announces nothing
    col->Clear();
    EXPECT_EQ(col->Count(), 0);
    EXPECT_EQ(events.changes, 4);  // Clear announces once
    col->Clear();
    EXPECT_EQ(events.changes, 4);  // nothing removed, nothing announced
    col->CollectionEvents().Detach(&events);
}

// The length 40000 is chosen above 32767, the largest signed 16-bit value. One character more has
// to fail, which shows that the limit is applied exactly.
TEST(StringCol, FacetsOnAdd) {
    auto col = Make(0, -1, 40000);
    Counter events;
    col->CollectionEvents().Attach(&events);
    col->Add(std::string(40000, 'x'));  // the length facet is not narrowed to 16 bits
    // The facet check runs before the item is stored, so the refused text leaves both the count
    // and the number of announcements at 1.
    auto e = ErrorOf([&] { col->Add(std::string(40001, 'x')); });
    EXPECT_EQ(e.number(), 100);
    EXPECT_EQ(e.source(), "CheckRestrictionForString");
    EXPECT_EQ(col->Count(), 1);
    EXPECT_EQ(events.changes, 1);
    col->CollectionEvents().Detach(&events);
}

// Covers the limits on writing. A maximum of 0 is a real limit that one item already exceeds,
// whereas -1 sets none. The row with minimum 4, maximum 2 and 3 items breaks both limits, and its
// expected text fixes that the maximum is reported first.
TEST(StringCol, CountCheckOnWritingTable) {
    struct Row {
        int32_t min, max, count;
        bool ignore;
        const char* error;  // null: written
    } rows[] = {
        {1, -1, 0, false, "The Minimum number of [a] elements allowed in this collection is 1"},
        {0, -1, 5, false, nullptr},
        {0, 0, 1, false, "The Maximum number of [a] elements allowed in this collection is 0"},
        {4, 2, 3, false, "The Maximum number of [a] elements allowed in this collection is 2"},
        {0, 1, 2, true, nullptr},  // the ignore flag holds for the string collection too
        {3, -1, 1, true, nullptr},
    };
    for (const Row& r : rows) {
        auto col = Make(r.min, r.max);
        // Add doesn't look at the occurrence limits, so a collection can be filled beyond its
        // maximum here; the check waits until writing.
        for (int i = 0; i < r.count; ++i) col->Add("v");
        auto context = bv::com::MakePtr<XmlSerializationContext>();
        context->SetIgnoreInvalidCollectionCounts(r.ignore);
        std::string xml;
        // ErrorOf yields number 0 when nothing was thrown, which the branch for written rows
        // relies on. When Write throws, the assignment to xml doesn't happen.
        auto e = ErrorOf([&] { xml = Write(*col, context); });
        if (r.error) {
            EXPECT_EQ(e.number(), 107);
            EXPECT_EQ(e.source(), "XmlCollectionBase_ValidateCount");
            EXPECT_EQ(e.description(), r.error);
            EXPECT_EQ(xml, "");
        } else {
            EXPECT_EQ(e.number(), 0) << e.description();
            std::string expected;
            for (int i = 0; i < r.count; ++i) expected += "<a>v</a>";
            EXPECT_EQ(xml, expected);
        }
    }
}

// Reading starts at a given sibling, takes the matching elements that follow one another and
// returns the first element that doesn't match, which is where the caller goes on.
TEST(StringCol, ReadingRunsOfSiblings) {
    auto doc = bv::xml::Document::Create();
    // Without this the parser could drop the blank between the first two elements, and the test
    // would no longer show that text nodes inside a run are skipped.
    doc->setPreserveWhiteSpace(true);
    ASSERT_TRUE(doc->loadXML("<p><a>1</a> <a> 2 </a><!--c--><a>3</a><b/><a>4</a></p>"));
    bv::xml::Node p = doc->documentElement();
    bv::xml::Node first = p.firstChild();
    auto col = Make();
    col->Add("x");
    col->Add("y");
    Counter events;
    col->CollectionEvents().Attach(&events);
    // The blank and the comment don't end the run, but b does, so 1, 2 and 3 are read and the 4
    // behind b is left. Reading appends to x and y instead of replacing them. The null context
    // selects the default one.
    bv::xml::Node next = col->FromXmlInt(p, first, nullptr, false);
    EXPECT_EQ(next.nodeName(), "b");
    EXPECT_EQ(Items(*col), (std::vector<std::string>{"x", "y", "1", " 2 ", "3"}));
    // One announcement for each element read; x and y were added before the listener was attached.
    EXPECT_EQ(events.changes, 3);
    // Starting at b reads nothing; the last run of the parent hands back none.
    EXPECT_EQ(col->FromXmlInt(p, next, nullptr, false), next);
    bv::xml::Node last = next.nextSibling();
    EXPECT_FALSE(col->FromXmlInt(p, last, nullptr, false));
    // Five items from before plus the 4 of the last run.
    EXPECT_EQ(col->Count(), 6);
    col->CollectionEvents().Detach(&events);
    // A renamed collection writes and reads under its new name only.
    col->PrivateSetElementName("b");
    // The node first is an a element, so under the new name the run ends at once and the same node
    // comes back.
    EXPECT_EQ(col->FromXmlInt(p, first, nullptr, false), first);
    EXPECT_EQ(col->ElementName(), "b");
    auto small = Make();
    small->Add("v");
    small->PrivateSetElementName("n");
    EXPECT_EQ(Write(*small, nullptr), "<n>v</n>");
}

TEST(StringCol, ByNameAndTheInterfaces) {
    Variant col = bv::com::CreateObject("BvXmlComLib5.stringCol");
    std::vector<Variant> one{Variant("p")};
    bv::com::CallMethod(col, "Add", one);
    std::vector<Variant> two{Variant("q")};
    bv::com::CallMethod(col, "Add", two);
    EXPECT_EQ(bv::com::GetProperty(col, "Count").intVal(), 2);
    std::vector<Variant> at{int32_t{2}};
    EXPECT_EQ(bv::com::GetProperty(col, "", at).strVal(), "q");  // Item is the default member
    // The walk visits every item once, also when one is removed on the way.
    auto walk = bv::com::ptr_cast<bv::com::Dispatch>(col.objVal())->NewEnum();
    std::vector<std::string> seen;
    // After p is seen, item 1 is removed and q moves from position 2 to 1. A walk that merely
    // counted positions would go on to 2 and miss q.
    for (Variant v; walk->Next(v);) {
        seen.push_back(v.strVal());
        if (seen.size() == 1) {
            std::vector<Variant> first{int32_t{1}};
            bv::com::CallMethod(col, "Remove", first);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"p", "q"}));

    // Casts to the C++ class to call the method directly; its body does nothing but raise 104.
    auto& typed = dynamic_cast<stringCol&>(*col.objVal());
    EXPECT_EQ(ErrorOf([&] { typed.IsSuitableSubstitution("x"); }).number(), 104);
    // XmlCollectionBase.Init changes nothing of a typed collection.
    auto made = Make(3, 5);
    // These arguments differ from the settings of made, so an Init that took effect would show up
    // as name z and minimum 0 in the checks below.
    std::vector<Variant> init{Variant("z"), Variant(""), int32_t{0}, int32_t{0}};
    bv::com::CallMethod(Variant(made), "Init", init);
    EXPECT_EQ(made->MinOccurs(), 3);
    // The same value is read once through C++ and once by name, so the dispatch table is checked
    // too.
    EXPECT_EQ(bv::com::GetProperty(Variant(made), "MinOccurs").intVal(), 3);
    EXPECT_EQ(made->ElementName(), "a");

    Variant nothing = bv::com::CreateObject("BvXmlComLib5.XmlCollectionBase");
    EXPECT_EQ(bv::com::GetProperty(nothing, "MinOccurs").intVal(), 0);
    // A Variant holding a null object pointer is passed as the context. The do-nothing collection
    // ignores it, and number 0 means that no error was raised.
    std::vector<Variant> ctx{Variant(bv::com::Ptr<bv::com::Object>())};
    EXPECT_EQ(ErrorOf([&] { bv::com::CallMethod(nothing, "ValidateCount", ctx); }).number(), 0);
}

}  // namespace
}  // namespace BvXmlComLib5
