// The choice bookkeeping, the property guards, the occurrence check, the DOM helpers and
// the casts of General.
#include <gtest/gtest.h>

#include "platform/com/class_registry.h"
#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"
#include "platform/xml/dom_dispatch.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/tests/dom_fixture.h"
#include "runtime/com/engine/tests/root_object.h"
#include "runtime/com/engine/xml_collection_base.h"
#include "runtime/com/engine/xml_generated_class.h"
#include "runtime/com/engine/xml_serialization_context.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using bv::xml::Node;
using testing::Helper;

// A collection that consumes the run of <item> siblings it is handed and counts its checks.
class FakeCollection : public bv::com::DispatchImpl<FakeCollection>, public XmlObjectBase, public XmlCollectionBase {
public:
    // The three answers up to TargetNamespace are fixed: no substitution, the element name "item"
    // and no namespace. Only the reading and the checking below do something a test can count.
    bool IsSuitableSubstitution(const std::string&) override { return false; }
    std::string ElementName() override { return "item"; }
    std::string TargetNamespace() override { return {}; }
    void PrivateSetElementName(const std::string&) override {}
    void AttributesToXmlInt(const WriterPtr&, const ContextPtr&) override {}
    // Walks forward from child while the node is named "item" and returns the first sibling
    // element that is not, or a null node when the run reaches the end. Given the first child of
    // <r><item/><item/><other/></r>, count rises by 2 and the result is <other>. The caller takes
    // the returned node as its new position, so returning child itself means that nothing was
    // consumed.
    Node FromXmlInt(const Node&, const Node& child, const ContextPtr&, bool) override {
        // Counts calls, not elements, so a call that finds no <item> still shows in the tests.
        ++reads;
        Node n = child;
        while (n && n.nodeName() == "item") {
            ++count;
            // Steps by element, so text or comments between two items do not end the run.
            n = Helper().MoveNextSiblingElement(n);
        }
        return n;
    }
    void ToXmlInt(const WriterPtr&, bool, const std::string&, const ContextPtr&, bool) override {}
    // Only records that a check was asked for and never raises, which lets ChoiceReadCollection
    // tell a skipped check from one that passed.
    void ValidateCount(const ContextPtr&) override { ++checks; }
    void Init(const std::string&, const std::string&, int32_t, int32_t) override {}
    int32_t MinOccurs() override { return 0; }
    int32_t Count() const { return count; }

    // The static is built on the first call and shared by all instances afterwards. Joining both
    // base tables with Count makes the members of either interface, and the count, reachable by
    // name through Dispatch.
    static const bv::com::DispatchTable<FakeCollection>& Table() {
        static const bv::com::DispatchTable<FakeCollection> t = bv::com::DispatchTable<FakeCollection>("FakeCollection")
                                                                    .Inherit(XmlObjectBase::Table())
                                                                    .Inherit(XmlCollectionBase::Table())
                                                                    .Get("Count", &FakeCollection::Count);
        return t;
    }

    // Both count calls; count below holds the elements consumed, and ValidateCount sets it
    // directly to pose as a collection of any size.
    int reads = 0, checks = 0;
    int32_t count = 0;
};

// Walks the states of a choice: nothing selected, the same member selected, another member
// selected, each with Nothing and with a real value. The selection is a plain string holding the
// name of the selected member, empty for none.
TEST(ChoiceHelpers, SelectElementTable) {
    // An object Variant that holds a null pointer, which is how Nothing arrives, as opposed to a
    // Variant without any value.
    const Variant nothing(bv::com::Ptr<bv::com::Object>{});
    const Variant object(bv::com::MakePtr<testing::RootObject>());
    // One call: name is the member being set, current the selection before it, after the selection
    // expected afterwards. A number of 0 expects no error.
    struct Row {
        const char* name;
        const char* current;
        Variant value;
        const char* after;
        int number;
    } rows[] = {
        {"a", "", nothing, "a", 0},  // nothing selected: selects even for Nothing
        {"a", "", object, "a", 0},
        {"a", "a", nothing, "", 0},  // the selected member set to Nothing clears
        {"a", "a", object, "a", 0},
        {"b", "a", nothing, "a", 0},  // another member set to Nothing: nothing happens
        {"b", "a", object, "a", 104},
        {"b", "a", Variant(int32_t{1}), "a", 104},
    };
    for (const Row& r : rows) {
        // A copy for each row, because the helper changes the selection through this reference.
        std::string current = r.current;
        auto e = ErrorOf([&] { Helper().Choice_SelectElement(r.name, r.value, current); });
        EXPECT_EQ(e.number(), r.number) << r.name << " over " << r.current;
        // Checked for failing rows too: a refused value must leave the old selection in place, so
        // "b" over "a" still ends as "a".
        EXPECT_EQ(current, r.after) << r.name << " over " << r.current;
        if (r.number) {
            EXPECT_EQ(e.source(), "Choice_SelectElement");
            // The message names the member that holds the selection, "a", and not the one that was
            // refused, "b".
            EXPECT_EQ(e.description(),
                      "The Property [a] is already set. Only one element within this class bay be set at a time");
        }
    }
}

// The same bookkeeping driven by a collection's count, where 0 plays the part of Nothing. One
// state differs from Choice_SelectElement: with nothing selected, a count of 0 leaves the
// selection empty instead of selecting the member.
TEST(ChoiceHelpers, CollectionChangedTable) {
    struct Row {
        const char* name;
        const char* current;
        int32_t count;
        const char* after;
        // 104 is expected only where a different member is selected and the count is above 0; "b"
        // with count 0 over "a" passes and changes nothing.
        int number;
    } rows[] = {
        {"a", "", 0, "", 0}, {"a", "", 2, "a", 0}, {"a", "a", 0, "", 0}, {"a", "a", 3, "a", 0},
        {"b", "a", 0, "a", 0}, {"b", "a", 1, "a", 104},
    };
    for (const Row& r : rows) {
        std::string current = r.current;
        auto e = ErrorOf([&] { Helper().Choice_CollectionChanged(r.name, r.count, current); });
        EXPECT_EQ(e.number(), r.number) << r.name << " " << r.count;
        EXPECT_EQ(current, r.after) << r.name << " " << r.count;
        if (r.number) {
            EXPECT_EQ(e.source(), "Choice_CollectionChanged");
            // Here the member name stands without brackets, unlike the text of
            // Choice_SelectElement, so the two messages cannot share one expected string.
            EXPECT_EQ(e.description(),
                      "The Property a is already set. Only one element within this class bay be set at a time");
        }
    }
    // Through Dispatch the selection travels by reference.
    Variant helper(Global::Current().XmlObjectBaseHelper());
    // The third argument is both input and output. The vector must be a named variable that
    // outlives the call, because the new selection is read back from args[2].
    std::vector<Variant> args{Variant("c"), int32_t{1}, Variant("")};
    bv::com::CallMethod(helper, "Choice_CollectionChanged", args);
    EXPECT_EQ(args[2].strVal(), "c");
}

// Each guard gets at least one value it accepts and one it refuses. ErrorOf reports number 0 when
// the call raises nothing, so passing calls are checked the same way as failing ones.
TEST(PropertyGuards, Table) {
    auto obj = bv::com::MakePtr<testing::RootObject>();
    auto e = ErrorOf([&] { Helper().Throw_IfPropertyIsNull(nullptr, "Prop"); });
    EXPECT_EQ(e.number(), 105);
    EXPECT_EQ(e.source(), "Throw_IfPropertyIsNull");
    EXPECT_EQ(e.description(), "The Property [Prop] is mandatory, it may node be null");
    EXPECT_EQ(ErrorOf([&] { Helper().Throw_IfPropertyIsNull(obj.get(), "Prop"); }).number(), 0);

    // RootObject accepts exactly the name "RootObject" in IsSuitableSubstitution, so this call
    // passes and "Base" below is refused.
    EXPECT_EQ(ErrorOf([&] { Helper().Throw_IfInvalidSubstitution(obj, "RootObject"); }).number(), 0);
    e = ErrorOf([&] { Helper().Throw_IfInvalidSubstitution(obj, "Base"); });
    EXPECT_EQ(e.number(), 105);
    EXPECT_EQ(e.source(), "Throw_IfInvalidSubstitution");
    EXPECT_EQ(e.description(),
              "It is not posible to place the object [RootObject] in this property. It must be derived from [Base] "
              "in the XML Schema");
    // An object without the interface is a type mismatch.
    EXPECT_EQ(ErrorOf([&] { Helper().Throw_IfInvalidSubstitution(bv::com::MakePtr<XmlSerializationContext>(), "B"); })
                  .number(),
              13);

    // A null object passes, since there is no name to compare; refusing null is the job of
    // Throw_IfPropertyIsNull.
    EXPECT_EQ(ErrorOf([&] { Helper().Throw_IfElementNameDiffers(nullptr, "x"); }).number(), 0);
    EXPECT_EQ(ErrorOf([&] { Helper().Throw_IfElementNameDiffers(obj.get(), "root"); }).number(), 0);
    // The names are compared with case: the object is called "root", so "Root" is refused.
    e = ErrorOf([&] { Helper().Throw_IfElementNameDiffers(obj.get(), "Root"); });
    EXPECT_EQ(e.number(), 105);
    EXPECT_EQ(e.source(), "Throw_IfElementNameDiffers");
    EXPECT_EQ(e.description(),
              "This property requrires an element with the name Root the element being set has the element name root");
}

// Checks the bounds against one collection whose count is set by hand. A maximum of -1 means no
// upper limit, so 1000 elements pass with it, and both bounds are inclusive, as 2 elements between
// 2 and 2 show.
TEST(ValidateCount, Table) {
    auto col = bv::com::MakePtr<FakeCollection>();
    auto strict = bv::com::MakePtr<XmlSerializationContext>();
    auto lenient = bv::com::MakePtr<XmlSerializationContext>();
    lenient->SetIgnoreInvalidCollectionCounts(true);
    // The row with count 3, minimum 4 and maximum 2 breaks both bounds at once and expects the
    // maximum in the message, which fixes the order of the two checks. The last two rows repeat
    // failing counts with the lenient context and expect no error.
    struct Row {
        int32_t count, min, max;
        bool ignore;
        const char* description;  // null: passes
    } rows[] = {
        {0, 0, -1, false, nullptr},
        {1000, 0, -1, false, nullptr},
        {0, 1, -1, false, "The Minimum number of [item] elements allowed in this collection is 1"},
        {3, 0, 2, false, "The Maximum number of [item] elements allowed in this collection is 2"},
        {3, 4, 2, false, "The Maximum number of [item] elements allowed in this collection is 2"},
        {2, 2, 2, false, nullptr},
        {0, 1, -1, true, nullptr},
        {3, 0, 2, true, nullptr},
    };
    for (const Row& r : rows) {
        // The collection is shared by the rows, so the count has to be set before each call.
        col->count = r.count;
        auto e = ErrorOf([&] {
            General::ValidateCount(r.ignore ? lenient : strict, Variant(col), r.min, r.max, "item");
        });
        if (!r.description) {
            EXPECT_EQ(e.number(), 0) << r.count << " " << r.min << " " << r.max;
        } else {
            EXPECT_EQ(e.number(), 107);
            EXPECT_EQ(e.source(), "XmlCollectionBase_ValidateCount");
            EXPECT_EQ(e.description(), r.description);
        }
    }
    // The helper member, and an object without Count.
    col->count = 0;
    // The count of 0 set just above is below the minimum of 1, so the member raises the same 107
    // as General::ValidateCount.
    EXPECT_EQ(ErrorOf([&] { Helper().ValidateCountHelper(strict, col, 1, -1, "item"); }).number(), 107);
    // A context is passed where the collection belongs. It has no member Count, which gives 438,
    // the usual automation error for a member that an object does not support.
    EXPECT_EQ(ErrorOf([&] { Helper().ValidateCountHelper(strict, strict, 1, -1, "item"); }).number(), 438);
}

TEST(DomHelpers, SiblingsTextAndType) {
    auto doc = bv::xml::Document::Create();
    // Has to come before loadXML. The expected text includes the two blanks before the comment and
    // the two after <e3>, which are lost if whitespace-only nodes are dropped while parsing.
    doc->setPreserveWhiteSpace(true);
    ASSERT_TRUE(doc->loadXML(
        "<r xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:x=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "A<b>B</b><![CDATA[C]]><!--D--><?p E?>"
        "  <!--c--><e1 xsi:type=\"p:T\"/>tail<e2 x:type=\"U\"/>text<e3 type=\"V\"/>  </r>"));
    Node r = doc->documentElement();
    // Only the element's own text and CDATA children are joined: "A", "C", two blanks, "tail",
    // "text" and two blanks. The "B" inside <b>, the comment and the processing instruction do not
    // take part.
    EXPECT_EQ(Helper().GetElementText(r), "AC  tailtext  ");
    Node b = r.firstChild().nextSibling();
    EXPECT_EQ(Helper().GetElementText(b), "B");
    // FindFirstSliblingElement may answer the node it is given, if that is an element already.
    // MoveNextSiblingElement starts behind its argument, so it moves on even from an element.
    EXPECT_EQ(Helper().FindFirstSliblingElement(b), b);
    EXPECT_EQ(Helper().FindFirstSliblingElement(Node()), Node());
    // From whitespace and a comment to the element.
    Node e1 = Helper().MoveNextSiblingElement(b);
    EXPECT_EQ(e1.nodeName(), "e1");
    Node comment = e1.previousSibling();
    ASSERT_EQ(comment.nodeType(), bv::xml::NODE_COMMENT);
    // The start is the whitespace text before the comment, so the search has to pass two nodes
    // that are not elements before it reaches <e1>.
    EXPECT_EQ(Helper().FindFirstSliblingElement(comment.previousSibling()), e1);
    Node e2 = Helper().MoveNextSiblingElement(e1);
    Node e3 = Helper().MoveNextSiblingElement(e2);
    EXPECT_EQ(e3.nodeName(), "e3");
    EXPECT_EQ(Helper().MoveNextSiblingElement(e3), Node());  // text follows, no element
    EXPECT_EQ(Helper().MoveNextSiblingElement(Node()), Node());

    // The value is "p:T"; the prefix is cut off and only the local name is returned.
    EXPECT_EQ(Helper().GetElementType(e1), "T");
    EXPECT_EQ(Helper().GetElementType(e2), "U");  // any prefix of the instance namespace
    EXPECT_EQ(Helper().GetElementType(e3), "");   // type in no namespace is not looked at
    EXPECT_EQ(Helper().GetElementType(b), "");

    // By name, nodes travel as the DOM's faces.
    Variant helper(Global::Current().XmlObjectBaseHelper());
    // Variants carry objects, so a node is wrapped for the call and a returned one unwrapped
    // again. The last check compares with b itself, so the node must keep its identity through
    // both steps.
    std::vector<Variant> args{bv::xml::ToDispatch(r)};
    EXPECT_EQ(bv::com::CallMethod(helper, "GetElementText", args).strVal(), "AC  tailtext  ");
    std::vector<Variant> first{bv::xml::ToDispatch(r.firstChild())};
    EXPECT_EQ(bv::xml::FromDispatch(bv::com::CallMethod(helper, "FindFirstSliblingElement", first)), b);
}

// Reading a collection as one member of a choice: child and read go in by reference and come out
// as the new position and as the mark that some member has been read.
TEST(DomHelpers, ChoiceReadCollection) {
    auto doc = bv::xml::Document::Create();
    ASSERT_TRUE(doc->loadXML("<r><item/><item/><other/></r>"));
    Node r = doc->documentElement();
    Node first = r.firstChild();
    auto context = bv::com::MakePtr<XmlSerializationContext>();
    // readBefore is the mark before the call. With 1 the collection is not even called and child
    // stays put. If the collection is called but consumes nothing, the mark stays 0, so a later
    // member can still be tried, and no count check is made.
    struct Row {
        const char* name;
        int32_t readBefore;
        bool startAtOther;
        int reads, checks;
        int32_t readAfter;
        const char* childAfter;
    } rows[] = {
        {"another member was read", 1, false, 0, 0, 1, "item"},
        {"reads the run", 0, false, 1, 1, 1, "other"},
        {"finds none of its elements", 0, true, 1, 0, 0, "other"},
    };
    for (const Row& row : rows) {
        auto col = bv::com::MakePtr<FakeCollection>();
        // The document has no whitespace between its elements, so two steps from the first <item>
        // reach <other>.
        Node child = row.startAtOther ? first.nextSibling().nextSibling() : first;
        int32_t read = row.readBefore;
        Helper().Choice_Read_Collection(col, r, child, read, context);
        EXPECT_EQ(col->reads, row.reads) << row.name;
        EXPECT_EQ(col->checks, row.checks) << row.name;
        EXPECT_EQ(read, row.readAfter) << row.name;
        EXPECT_EQ(child.nodeName(), row.childAfter) << row.name;
    }
}

// Covers the casts from a plain object to the three interfaces and the two classes that can be
// created by name and answer only with empty values.
TEST(General, CastsAndDoNothingClasses) {
    auto obj = bv::com::CreateObject("BvXmlComLib5.XmlObjectBase");
    XmlObjectBase* face = General::AsXmlObjectBase(obj.get());
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(face->IsSuitableSubstitution("x"));
    EXPECT_EQ(face->ElementName(), "");
    // Reading with the plain class gives back a null node even for null input and a null context.
    EXPECT_FALSE(face->FromXmlInt(Node(), Node(), nullptr, false));
    EXPECT_EQ(bv::com::GetProperty(Variant(obj), "ElementName").strVal(), "");
    auto gen = bv::com::CreateObject("BvXmlComLib5.XmlGeneratedClass");
    ASSERT_NE(General::AsXmlGeneratedClass(gen.get()), nullptr);
    EXPECT_FALSE(General::AsXmlGeneratedClass(gen.get())->ClassInfo());
    EXPECT_TRUE(bv::com::GetProperty(Variant(gen), "ClassInfo").objVal() == nullptr);

    // A cast to an interface the object does not have raises a type mismatch instead of returning
    // null, so a caller cannot mistake it for a missing object.
    auto e = ErrorOf([&] { General::AsXmlGeneratedClass(obj.get()); });
    EXPECT_EQ(e.number(), 13);
    EXPECT_EQ(e.source(), "BvXmlComLib5");
    EXPECT_EQ(ErrorOf([&] { General::AsXmlCollectionBase(obj.get()); }).number(), 13);
    // Null in gives null out without an error, the one case in which the cast result has to be
    // tested.
    EXPECT_EQ(General::AsXmlObjectBase(static_cast<bv::com::Object*>(nullptr)), nullptr);
    auto col = bv::com::MakePtr<FakeCollection>();
    EXPECT_NE(General::AsXmlCollectionBase(col.get()), nullptr);

    Variant target;
    // Assigns an object first and then a text to the same target: one call serves both kinds of
    // value, and the second replaces the object held before.
    General::AssignVariant(Variant(obj), target);
    EXPECT_EQ(target.objVal(), bv::com::Ptr<bv::com::Object>(obj));
    General::AssignVariant(Variant("text"), target);
    EXPECT_EQ(target.strVal(), "text");
}

}  // namespace
}  // namespace BvXmlComLib5
