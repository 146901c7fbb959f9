// The primitive element descriptors: reading in each group and cardinality (with the holder
// an element or a pseudo-element, unknown elements ignored or not), writing, Validate, the
// facet forward, and the All collection that takes scattered runs through the All reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/testing/error_of.h"
#include "runtime/com/collections/primitive_collections.h"
#include "runtime/com/engine/element_info_prim.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/testing/fixture_class.h"
#include "runtime/com/engine/tests/dom_fixture.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using bv::xml::Node;
using K = PrimElementKind;
using testing::FixtureType;
using testing::Helper;

// Decides how a row's value is understood: as the number of items for these kinds, as V for the
// others.
bool IsCol(K k) { return k == K::SeqCol || k == K::ChoiceCol || k == K::AllCol; }

// Registers the descriptor of `kind` for element "v" through ClassInfo, as generated code does.
void Register(ClassInfo& c, K kind, XmlDataType type = type_i4, const std::string& maxInclusive = "",
              int32_t maxLength = -1) {
    // type, maxInclusive and maxLength reach the single-value kinds only. A collection gets its
    // facets from InitCollection, so passing them here with a collection kind has no effect.
    switch (kind) {
    case K::SeqMnd:
        c.AddElmSeqPrimMnd("v", "", "V", type, "", WhitespaceRule_Collapse, "", -1, maxLength, "", maxInclusive, "",
                           "", -1);
        break;
    // The optional kinds also name the property that says whether V counts. Writing consults it;
    // reading a descriptor directly does not set it, which ReadingTable asserts for its rows.
    case K::SeqOpt:
        c.AddElmSeqPrimOpt("v", "", "V", "VIsValid", type, "", WhitespaceRule_Collapse, "", -1, maxLength, "",
                           maxInclusive, "", "", -1);
        break;
    case K::ChoiceOpt:
        c.AddElmChoicePrimOpt("v", "", "V", "VIsValid", type, "", WhitespaceRule_Collapse, "", -1, maxLength, "",
                              maxInclusive, "", "", -1);
        break;
    case K::AllMnd:
        c.AddElmAllPrimMnd("v", "", "V", type, "", WhitespaceRule_Collapse, "", -1, maxLength, "", maxInclusive, "",
                           "", -1);
        break;
    case K::AllOpt:
        c.AddElmAllPrimOpt("v", "", "V", "VIsValid", type, "", WhitespaceRule_Collapse, "", -1, maxLength, "",
                           maxInclusive, "", "", -1);
        break;
    // A collection is registered by element and property name alone; conversion and the occurrence
    // limits belong to the object held in Items.
    case K::SeqCol: c.AddElmSeqPrimCol("v", "", "Items"); break;
    case K::ChoiceCol: c.AddElmChoicePrimCol("v", "", "Items"); break;
    case K::AllCol: c.AddElmAllPrimCol("v", "", "Items"); break;
    }
}

// minOccurs and maxOccurs apply to Items and mean nothing for a kind that reads into V.
std::shared_ptr<FixtureType> Holder(K kind, int32_t minOccurs = 0, int32_t maxOccurs = -1,
                                    XmlGroupType group = XmlGroupType::Sequence) {
    // V starts at 0, so the rows that read successfully use other numbers, such as 7 and 12, to
    // show that the property was really set.
    return FixtureType::Declare(
        "Holder",
        {FixtureType::Value("V", int32_t{0}), FixtureType::Value("VIsValid", false),
         {"Items",
          [minOccurs, maxOccurs] {
              // A new collection per call keeps items from leaking between objects. The limits are
              // captured by value because the function is still needed after Holder returns.
              auto col = bv::com::MakePtr<i4Col>();
              col->InitCollection("v", "", minOccurs, maxOccurs, "", -1, -1, "", "", "", "", -1,
                                  WhitespaceRule_Collapse, "");
              return Variant(col);
          }}},
        [&](ClassInfo& c) {
            c.SetElementName("p");
            // The tables that call a descriptor directly keep the default Sequence even for the
            // All kinds: there the descriptor's own class decides the behaviour. Reading through
            // FromXml in an All group needs the group set, as in AllCollectionTakesScatteredRuns.
            c.SetGroupType(group);
            Register(c, kind);
        });
}

// The reference points into the type's ClassInfo, so the type must outlive its use. At counts from
// 0, while Item and CheckElementRestriction count from 1.
ElementInfo& Descriptor(FixtureType& type) { return type.info->Elements().At(0); }

// The cast is to a reference and throws if Items holds another collection class, so this serves
// holders built with i4Col.
int32_t ItemCount(testing::FixtureObject& obj) {
    return dynamic_cast<i4Col&>(*obj["Items"].objVal()).Count();
}

// One call of ElementFromXml: the holder and context settings, the children put between <p> and
// </p>, and what must come out. The result is compared in rows without an error only.
struct ReadRow {
    const char* name;
    K kind;
    XmlElementType holder;
    bool ignoreUnknown, ignoreCounts;
    // Used by the collection kinds alone; 1 with no <v> present is the smallest shortage.
    int32_t minOccurs;
    const char* children;
    bool result;
    // 0 for none, 131 for a required element that is missing, 107 for a wrong item count and 13
    // for text that does not convert.
    int error;
    const char* cursor;  // the element the cursor is left on ("" for none)
    int32_t value;       // V for single values, the item count for collections
};

// Where the kinds differ is in absence. A mandatory element of a sequence raises, or gives False
// in a pseudo-element; an optional one gives True in a sequence but False in a choice or an All
// group, where the caller has to learn that nothing was taken.
TEST(PrimDescriptors, ReadingTable) {
    const XmlElementType E = XmlElementType::Element, P = XmlElementType::PseudoElement;
    // Two rows deserve care. In "<v>1<x/>2</v>" the direct text pieces "1" and "2" are joined and
    // read as 12. The All collection takes its item and moves on to w, yet returns False and
    // ignores the minimum of 5, because more items may follow later and Validate does the
    // counting.
    const ReadRow rows[] = {
        {"mandatory read", K::SeqMnd, E, false, false, 0, "<v>7</v><w/>", true, 0, "w", 7},
        {"mandatory absent is 131", K::SeqMnd, E, false, false, 0, "<w/><v>7</v>", false, 131, "", 0},
        {"mandatory absent in a pseudo-element is False", K::SeqMnd, P, false, false, 0, "<w/><v>7</v>", false, 0, "w",
         0},
        {"unknown elements skipped", K::SeqMnd, E, true, false, 0, "<w/><x/><v>7</v>", true, 0, "", 7},
        {"skipping runs out: 131", K::SeqMnd, E, true, false, 0, "<w/><x/>", false, 131, "", 0},
        {"skipping runs out in a pseudo-element", K::SeqMnd, P, true, false, 0, "<w/>", false, 0, "", 0},
        {"no element at all: 131", K::SeqMnd, E, false, false, 0, "", false, 131, "", 0},
        {"mixed content reads the direct text", K::SeqMnd, E, false, false, 0, "<v>1<x/>2</v>", true, 0, "", 12},
        {"a text that does not convert", K::SeqMnd, E, false, false, 0, "<v>x</v>", false, 13, "v", 0},
        {"sequence optional absent is True", K::SeqOpt, E, false, false, 0, "<w/>", true, 0, "w", 0},
        {"sequence optional present", K::SeqOpt, P, false, false, 0, "<v>7</v><w/>", true, 0, "w", 7},
        {"choice optional absent is False", K::ChoiceOpt, E, false, false, 0, "<w/>", false, 0, "w", 0},
        {"choice optional never skips", K::ChoiceOpt, E, true, false, 0, "<w/><v>7</v>", false, 0, "w", 0},
        {"choice optional present", K::ChoiceOpt, E, false, false, 0, "<v>7</v>", true, 0, "", 7},
        {"all optional absent is False", K::AllOpt, E, false, false, 0, "<w/>", false, 0, "w", 0},
        {"all mandatory absent is False", K::AllMnd, E, false, false, 0, "<w/>", false, 0, "w", 0},
        {"all mandatory present", K::AllMnd, E, false, false, 0, "<v>7</v><w/>", true, 0, "w", 7},
        {"sequence collection", K::SeqCol, E, false, false, 0, "<v>1</v><v>2</v><w/>", true, 0, "w", 2},
        {"sequence collection count-checked when empty", K::SeqCol, E, false, false, 1, "<w/>", false, 107, "", 0},
        {"sequence collection, counts ignored", K::SeqCol, E, false, true, 1, "<w/>", true, 0, "w", 0},
        {"choice collection takes nothing", K::ChoiceCol, E, false, false, 1, "<w/>", false, 0, "w", 0},
        {"choice collection count-checked", K::ChoiceCol, E, false, false, 2, "<v>1</v>", false, 107, "", 1},
        {"choice collection", K::ChoiceCol, P, false, false, 1, "<v>1</v><w/>", true, 0, "w", 1},
        {"all collection never satisfied, never checked", K::AllCol, E, false, false, 5, "<v>1</v><w/>", false, 0, "w",
         1},
    };
    for (const ReadRow& r : rows) {
        auto type = Holder(r.kind, r.minOccurs);
        auto obj = type->New();
        auto doc = bv::xml::Document::Create();
        // Has to precede loadXML to affect the parse.
        doc->setPreserveWhiteSpace(true);
        ASSERT_TRUE(doc->loadXML(std::string("<p>") + r.children + "</p>")) << r.name;
        Node parent = doc->documentElement();
        // Gives a null cursor when <p> has no children, the case in which a mandatory element must
        // raise 131 instead of following the cursor.
        Node child = Helper().FindFirstSliblingElement(parent.firstChild());
        auto context = bv::com::MakePtr<XmlSerializationContext>();
        context->SetIgnoreUnknownElements(r.ignoreUnknown);
        context->SetIgnoreInvalidCollectionCounts(r.ignoreCounts);
        bool result = false;
        auto e = ErrorOf([&] {
            // The descriptor takes child by reference and advances it over what it consumed, or
            // over unknown elements when it is allowed to skip them.
            result = Descriptor(*type).ElementFromXml(context, obj, parent, child, "", r.holder);
        });
        EXPECT_EQ(e.number(), r.error) << r.name << ": " << e.description();
        if (r.error == 131) {
            EXPECT_EQ(e.description(), "Failed to find a required element [v]") << r.name;
            EXPECT_EQ(e.source(), "BvXmlComLib5") << r.name;
        }
        // After an error the cursor's place is not promised in general: skipping may already have
        // moved it to the end before 131 is raised.
        if (r.error == 0) {
            EXPECT_EQ(result, r.result) << r.name;
            EXPECT_EQ(child ? child.nodeName() : std::string(), r.cursor) << r.name;
        }
        if (r.error == 13) {  // the position is not advanced
            EXPECT_EQ(child.nodeName(), r.cursor) << r.name;
        }
        // Compared after errors as well. In the choice collection with a minimum of 2, the single
        // item is added first and the count is checked afterwards, so 107 leaves one item behind.
        EXPECT_EQ(IsCol(r.kind) ? ItemCount(*obj) : bv::com::CLng((*obj)["V"]), r.value) << r.name;
        EXPECT_FALSE(bv::com::CBool((*obj)["VIsValid"])) << r.name;  // presence is the class's business
    }
}

// A date is held as an object, not as a plain value, so this covers storing an object reference in
// the property.
TEST(PrimDescriptors, ReadingAnObjectSetsTheProperty) {
    // V begins as an empty Variant, so the DateTime found there later can only have come from
    // reading.
    auto type = FixtureType::Declare("Holder", {FixtureType::Value("V", Variant())}, [](ClassInfo& c) {
        c.SetElementName("p");
        Register(c, K::SeqMnd, type_date);
    });
    auto obj = type->New();
    // Goes through the whole FromXml entry point; the null context makes it use the default one.
    Helper().FromXml(*obj, "<p><v>2001-02-03</v></p>", nullptr);
    auto date = bv::com::ptr_cast<DateTime>((*obj)["V"].objVal());
    ASSERT_TRUE(date);
    // Converted back to text, which compares the date without relying on the object's inner
    // fields.
    EXPECT_EQ(SharedConversions().dateToString(date), "2001-02-03");
}

// Single values are registered with a maxInclusive of "5": 5 is just allowed and 9 breaks the
// facet. The collections do not receive that facet.
TEST(PrimDescriptors, WritingTable) {
    struct Row {
        const char* name;
        K kind;
        int32_t value;  // V, or the number of items 1, 2, ...
        // Goes into VIsValid. With False an optional element is left out before its facets are
        // looked at, so even a 9 raises nothing.
        bool isValid;
        bool result;
        int error;
        const char* xml;
    } rows[] = {
        {"mandatory", K::SeqMnd, 5, false, true, 0, "<v>5</v>"},
        {"mandatory breaking a facet writes nothing", K::SeqMnd, 9, false, false, 108, ""},
        {"all mandatory breaking a facet", K::AllMnd, 9, false, false, 108, ""},
        {"optional not valid", K::SeqOpt, 5, false, false, 0, ""},
        {"optional not valid ignores its facets", K::ChoiceOpt, 9, false, false, 0, ""},
        {"optional valid", K::AllOpt, 5, true, true, 0, "<v>5</v>"},
        {"empty collection", K::SeqCol, 0, false, false, 0, ""},
        {"collection", K::ChoiceCol, 2, false, true, 0, "<v>1</v><v>2</v>"},
        {"all collection", K::AllCol, 3, false, true, 0, "<v>1</v><v>2</v><v>3</v>"},
    };
    for (const Row& r : rows) {
        // Declared here instead of through Holder, because the starting V and VIsValid vary with
        // the row.
        auto type = FixtureType::Declare(
            "Holder",
            {FixtureType::Value("V", r.value), FixtureType::Value("VIsValid", r.isValid),
             {"Items",
              [] {
                  auto col = bv::com::MakePtr<i4Col>();
                  // At least two items: an empty collection is not count-checked.
                  col->InitCollection("v", "", 2, -1, "", -1, -1, "", "", "", "", -1, WhitespaceRule_Collapse, "");
                  return Variant(col);
              }}},
            [&](ClassInfo& c) { Register(c, r.kind, type_i4, "5"); });
        auto obj = type->New();
        // Fills Items with 1, 2 and so on up to the row's value; 0 leaves it empty and 3 gives the
        // three elements of the last row.
        if (IsCol(r.kind)) {
            auto& col = dynamic_cast<i4Col&>(*(*obj)["Items"].objVal());
            for (int32_t i = 1; i <= r.value; ++i) col.Add(i);
        }
        auto out = XmlTextWriter::Create();
        // Without formatting the writer adds no line breaks or indents, so the elements can be
        // compared as one unbroken string.
        out->SetFormat(false);
        // Stays False if the call raises, which is what the error rows expect, so the result can
        // be compared in every row.
        bool result = false;
        // Writing gets by with a null context here.
        auto e = ErrorOf([&] { result = Descriptor(*type).ElementToXml(nullptr, obj, out); });
        EXPECT_EQ(e.number(), r.error) << r.name << ": " << e.description();
        if (r.error == 108) {
            EXPECT_EQ(e.description(), "Invalid Value for v [9]") << r.name;
        }
        EXPECT_EQ(result, r.result) << r.name;
        // Also compared after 108: the output must still be empty, so the facet has to be checked
        // before the start tag is written.
        EXPECT_EQ(out->Xml(), r.xml) << r.name;
    }
}

// Validate is the final check of an All group, whose reader cannot tell that an element is missing
// until it has gone through all children. For the sequence and choice kinds it has nothing left to
// object to.
TEST(PrimDescriptors, ValidateTable) {
    struct Row {
        const char* name;
        K kind;
        // itemRead tells Validate whether the element was met, which settles the matter for a
        // mandatory one. A collection is judged by its item count instead.
        bool itemRead, throwIfInvalid, ignoreCounts;
        bool result;
        int error;
    } rows[] = {
        {"all mandatory missing raises", K::AllMnd, false, true, false, false, 141},
        {"all mandatory missing, quiet", K::AllMnd, false, false, false, false, 0},
        {"all mandatory read", K::AllMnd, true, true, false, true, 0},
        {"all collection short raises", K::AllCol, false, true, false, false, 107},
        {"all collection short, quiet", K::AllCol, false, false, false, false, 0},
        {"all collection short, counts ignored", K::AllCol, false, true, true, true, 0},
        {"all optional", K::AllOpt, false, true, false, true, 0},
        {"sequence mandatory", K::SeqMnd, false, true, false, true, 0},
        {"choice collection", K::ChoiceCol, false, true, false, true, 0},
    };
    for (const Row& r : rows) {
        // Items is empty with a minimum of 1, so the collection rows are exactly one item short.
        auto type = Holder(r.kind, 1);
        auto obj = type->New();
        auto context = bv::com::MakePtr<XmlSerializationContext>();
        context->SetIgnoreInvalidCollectionCounts(r.ignoreCounts);
        // Starts as the opposite of the expected result, so a row cannot pass on the initial
        // value.
        bool result = !r.result;
        auto e = ErrorOf([&] { result = Descriptor(*type).Validate(context, obj, r.itemRead, r.throwIfInvalid); });
        EXPECT_EQ(e.number(), r.error) << r.name;
        // The number and the wording differ from reading, which raises 131 and says "required".
        if (r.error == 141) {
            EXPECT_EQ(e.description(), "Failed to find the mandatory element [v]") << r.name;
        }
        if (r.error == 0) {
            EXPECT_EQ(result, r.result) << r.name;
        }
    }
}

TEST(PrimDescriptors, CheckRestriction) {
    // The collection classes refuse, naming themselves; the registrations make the named classes.
    const std::pair<K, const char*> cols[] = {{K::SeqCol, "ElementInfoSeqPrimCol"},
                                              {K::ChoiceCol, "ElementInfoChoicePrimCol"},
                                              {K::AllCol, "ElementInfoAllPrimCol"}};
    // Calls through ClassInfo, which has to hand the check on to the right descriptor; the class
    // name in the error source shows which one answered.
    for (const auto& [kind, name] : cols) {
        auto type = Holder(kind);
        // Item counts from 1, so this is the same descriptor that At(0) returns below.
        EXPECT_EQ(type->info->Elements().Item(1)->TypeName(), name);
        auto e = ErrorOf([&] { type->info->CheckElementRestriction(1, Variant(int32_t{1})); });
        EXPECT_EQ(e.number(), 110) << name;
        EXPECT_EQ(e.source(), std::string(name) + ".CheckRestriction");
        EXPECT_EQ(e.description(), "Program Logic Error, Sub should never be called");
    }
    // The holder is a temporary that lives until the end of the full statement, which is long
    // enough for the chained calls.
    EXPECT_TRUE(Holder(K::ChoiceCol)->info->Elements().At(0).IsChoiceCollection());
    EXPECT_FALSE(Holder(K::ChoiceOpt)->info->Elements().At(0).IsChoiceCollection());
    EXPECT_EQ(Holder(K::ChoiceCol)->info->Elements().At(0).PropertyName(), "Items");
    for (K kind : {K::SeqMnd, K::SeqOpt, K::ChoiceOpt, K::AllMnd, K::AllOpt}) {
        auto info = bv::com::MakePtr<ClassInfo>();
        // A string of at most 3 characters: "abc" sits exactly on the limit and passes, "abcd" has
        // 4 and raises 100. The empty maxInclusive sets no bound.
        Register(*info, kind, type_string, "", 3);
        EXPECT_EQ(ErrorOf([&] { info->CheckElementRestriction(1, Variant("abc")); }).number(), 0);
        auto e = ErrorOf([&] { info->CheckElementRestriction(1, Variant("abcd")); });
        EXPECT_EQ(e.number(), 100);
        EXPECT_EQ(e.description(), "Invalid Value for v [abcd]");
    }
}

// Reads through FromXml, since it is the All group's reader that returns to the collection after
// another element has come between; a single descriptor call takes one run only.
TEST(PrimDescriptors, AllCollectionTakesScatteredRuns) {
    // In the first row the collection takes 1, then w is read, then a second run adds 2 and 3,
    // making the required three. Checking the count after each run would wrongly reject it at one
    // item.
    struct Row {
        const char* children;
        int error;
        int32_t items;
    } rows[] = {
        {"<v>1</v><w>5</w><v>2</v><v>3</v>", 0, 3},
        {"<w>5</w><v>1</v><v>2</v><v>3</v>", 0, 3},
        {"<v>1</v><w>5</w><v>2</v>", 107, 2},  // checked once, by Validate
    };
    for (const Row& r : rows) {
        auto type = FixtureType::Declare(
            "Holder",
            {FixtureType::Value("W", int32_t{0}),
             {"Items",
              [] {
                  auto col = bv::com::MakePtr<i4Col>();
                  // Minimum and maximum are both 3, so the two items of the last row are one too
                  // few.
                  col->InitCollection("v", "", 3, 3, "", -1, -1, "", "", "", "", -1, WhitespaceRule_Collapse, "");
                  return Variant(col);
              }}},
            [](ClassInfo& c) {
                c.SetElementName("p");
                // Selects the reader that accepts the children in any order; in a sequence, w
                // between two runs of v would end the collection.
                c.SetGroupType(XmlGroupType::All);
                c.AddElmAllPrimCol("v", "", "Items");
                c.AddElmAllPrimMnd("w", "", "W", type_i4, "", WhitespaceRule_Collapse, "", -1, -1, "", "", "", "", -1);
            });
        auto obj = type->New();
        auto e = ErrorOf([&] { Helper().FromXml(*obj, std::string("<p>") + r.children + "</p>", nullptr); });
        EXPECT_EQ(e.number(), r.error) << r.children << ": " << e.description();
        // The last row keeps its two items although 107 is raised: a failed read does not undo
        // what was added.
        EXPECT_EQ(ItemCount(*obj), r.items) << r.children;
        // W is compared for successful reads only, as the object is not promised to be complete
        // after an error.
        if (r.error == 0) {
            EXPECT_EQ(bv::com::CLng((*obj)["W"]), 5);
        }
    }
}

TEST(PrimDescriptors, RoundTripOfASequence) {
    auto type = FixtureType::Declare(
        "Holder",
        {FixtureType::Value("V", int32_t{0}), FixtureType::Value("O", ""), FixtureType::Value("OIsValid", false),
         {"Items",
          [] {
              // The items live in the namespace urn:b, which both the collection and its
              // registration name, while v and o have none.
              auto col = bv::com::MakePtr<booleanCol>();
              col->InitCollection("b", "urn:b", 0, -1, "", -1, -1, "", "", "", "", -1, WhitespaceRule_Collapse, "");
              return Variant(col);
          }}},
        [](ClassInfo& c) {
            c.SetElementName("p");
            // The whitespace rules differ on purpose: Collapse trims " 4 " before the conversion,
            // Preserve keeps the blanks around "a".
            c.AddElmSeqPrimMnd("v", "", "V", type_i4, "", WhitespaceRule_Collapse, "", -1, -1, "", "", "", "", -1);
            c.AddElmSeqPrimOpt("o", "", "O", "OIsValid", type_string, "", WhitespaceRule_Preserve, "", -1, -1, "", "",
                               "", "", -1);
            c.AddElmSeqPrimCol("b", "urn:b", "Items");
        });
    auto obj = type->New();
    // The items use two accepted spellings of a boolean, "1" and "FALSE", which come back in one
    // standard form when written.
    Helper().FromXml(*obj, "<p xmlns:x=\"urn:b\"><v> 4 </v><o> a </o><x:b>1</x:b><x:b>FALSE</x:b></p>", nullptr);
    EXPECT_EQ(bv::com::CLng((*obj)["V"]), 4);
    // Both blanks survive. The flag is then set by hand, because ToXml leaves out an optional
    // element whose validity property is False.
    EXPECT_EQ(bv::com::CStr((*obj)["O"]), " a ");
    (*obj)["OIsValid"] = Variant(true);
    // ToXml takes the context by reference, so it has to be a variable.
    ContextPtr c = bv::com::MakePtr<XmlSerializationContext>();
    const std::string xml = Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c);
    // Searches for fragments instead of the full text, which leaves the writer free in how it
    // declares urn:b and which prefix it gives the items.
    EXPECT_NE(xml.find("<v>4</v><o> a </o>"), std::string::npos) << xml;
    EXPECT_NE(xml.find(">true</"), std::string::npos) << xml;
    EXPECT_NE(xml.find(">false</"), std::string::npos) << xml;
}

}  // namespace
}  // namespace BvXmlComLib5
