// The class-typed element descriptors: reading in each group, kind and cardinality (element
// and pseudo-element children, holders of both kinds, unknown elements and missing
// mandatory ones ignored or not), the All group's Validate, writing, the pseudo-element
// child's attributes, and CheckRestriction.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/com/testing/error_of.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/testing/fixture_class.h"
#include "runtime/com/engine/tests/dom_fixture.h"
#include "runtime/com/engine/xml_generated_class_helper.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using bv::xml::Node;
using testing::FixtureClassCol;
using testing::FixtureFactory;
using testing::FixtureObject;
using testing::FixtureType;
using testing::Helper;

// Short names keep the table rows below on one line each.
constexpr XmlElementType E = XmlElementType::Element, P = XmlElementType::PseudoElement;

// The child classes: "c" an element holding a mandatory <n>; M a pseudo-element whose group
// holds a mandatory <n>; O one whose <n> is optional. Creator "CreateC" makes a C for <c>,
// Nothing when the element says none="1".
struct Model {
    // The child types and every holder share this one factory. Its creator captures this Model, so
    // the Model must outlive any type or object that may still call the factory.
    bv::com::Ptr<FixtureFactory> factory = bv::com::MakePtr<FixtureFactory>();
    std::shared_ptr<FixtureType> c, m, o;

    Model() {
        // C, M and O are built by one recipe and differ only in their name, their element type and
        // whether <n> is mandatory.
        auto child = [this](const char* name, XmlElementType type, bool mandatory) {
            // N starts at 0, so a child that exists but was not read shows 0 in the tables,
            // distinct from the 5 or 4 that the XML supplies.
            return FixtureType::Declare(name, {FixtureType::Value("N", int32_t{0}), FixtureType::Value("NIsValid", false),
                                               FixtureType::Value("Flag", std::string()),
                                               FixtureType::Value("FlagIsValid", false)},
                                        [&](ClassInfo& ci) {
                                            // A pseudo-element has no tag of its own, hence the
                                            // empty name: its <n> is read from and written among
                                            // the holder's own children.
                                            ci.SetElementName(type == E ? "c" : "");
                                            ci.SetElementType(type);
                                            ci.SetClassFactory(factory);
                                            // Only the attribute test turns this one on.
                                            // FlagIsValid starts False, so the XML expected in the
                                            // writing table shows no flag.
                                            ci.AddAttrPrimitive("flag", "", "Flag", "FlagIsValid", true, "22", "", "0", "", -1,
                                                                -1, "", "", "", "", -1);
                                            // This choice separates M from O. With a mandatory
                                            // <n>, a pseudo-element that finds nothing has failed;
                                            // with an optional one, finding nothing can be a valid
                                            // reading.
                                            if (mandatory)
                                                ci.AddElmSeqPrimMnd("n", "", "N", type_i4, "", WhitespaceRule_Collapse,
                                                                    "", -1, -1, "", "", "", "", -1);
                                            else
                                                ci.AddElmSeqPrimOpt("n", "", "N", "NIsValid", type_i4, "",
                                                                    WhitespaceRule_Collapse, "", -1, -1, "", "", "", "",
                                                                    -1);
                                        });
        };
        c = child("C", E, true);
        m = child("M", P, true);
        o = child("O", P, false);
        // The ids 1 and 2 are what the optional descriptors pass to have a C or an M made. O has
        // no id, so it can only be used as a preset child.
        factory->AddClass(1, c);
        factory->AddClass(2, m);
        // The creator is given the element itself and may decline it by returning Nothing. The
        // rows with none='1' use this to reach the cases where a name matches but no object
        // results.
        factory->AddCreator("CreateC", [this](const Node& e) -> bv::com::Ptr<bv::com::Dispatch> {
            if (e.getAttribute("none")) return nullptr;
            return c->New();
        });
    }

    // The holder "p": Child preset to a new object of `preset` (null: Nothing), Items a
    // collection of C with at least `minOccurs`.
    std::shared_ptr<FixtureType> Holder(const std::function<void(ClassInfo&)>& reg, const FixtureType* preset,
                                        int32_t minOccurs = 0, XmlGroupType group = XmlGroupType::Sequence,
                                        int32_t maxOccurs = -1) {
        // The shared pointer is copied into the item maker, which keeps C alive for as long as a
        // collection may create items. The preset, in contrast, is captured as a raw pointer, so
        // its type has to outlive the holder type.
        auto cType = c;
        return FixtureType::Declare(
            "Holder",
            {{"Child", [preset] { return preset ? Variant(preset->New()) : Variant(bv::com::Ptr<bv::com::Dispatch>()); }},
             {"Items",
              [cType, minOccurs, maxOccurs] {
                  // The item maker ignores the node and returns a C each time. With the default
                  // maxOccurs of -1, two items pass a minimum of 1.
                  return Variant(bv::com::MakePtr<FixtureClassCol>([cType](const Node&) { return cType->New(); }, "c",
                                                                   "", minOccurs, maxOccurs));
              }}},
            [&](ClassInfo& ci) {
                // The holder's own name appears in the documents read by the tests and in the
                // context line of the errors raised through the helper.
                ci.SetElementName("p");
                ci.SetGroupType(group);
                ci.SetClassFactory(factory);
                // The callback adds the only descriptors the holder has, which is why the tests
                // can take the one under test from position 0.
                reg(ci);
            });
    }
};

using Reg = std::function<void(ClassInfo&)>;
// The last flag tells the descriptor whether the child class has mandatory content. For a
// pseudo-element that takes nothing, True leads to error 130 and False to a successful, empty
// reading.
Reg SeqMnd(XmlElementType t, bool m) { return [=](ClassInfo& c) { c.AddElmSeqClsMnd("c", "", "Child", t, m); }; }
// The All form takes the same arguments, but its reader answers False for a missing element and
// leaves the complaint to Validate.
Reg AllMnd(XmlElementType t, bool m) { return [=](ClassInfo& c) { c.AddElmAllClsMnd("c", "", "Child", t, m); }; }
// The id selects the class the factory makes, so the property may start as Nothing: 1 goes with an
// element child, 2 with a pseudo-element. A name other than "Seq" or "Choice" gives the All form.
Reg Opt(const char* which, XmlElementType t, int32_t id) {
    const std::string w = which;
    return [=](ClassInfo& c) {
        if (w == "Seq") c.AddElmSeqClsOpt("c", "", "Child", t, id);
        else if (w == "Choice") c.AddElmChoiceClsOpt("c", "", "Child", t, id);
        else c.AddElmAllClsOpt("c", "", "Child", t, id);
    };
}
// Abstract descriptors carry a creator's name where the optional ones carry a class id, so the
// element met in the document can decide what is made. An unlisted name falls through to the
// optional All form.
Reg Abs(const char* which) {
    const std::string w = which;
    return [=](ClassInfo& c) {
        if (w == "SeqMnd") c.AddElmSeqAbsClsMnd("c", "", "Child", E, "CreateC");
        else if (w == "SeqOpt") c.AddElmSeqAbsClsOpt("c", "", "Child", E, "CreateC");
        else if (w == "ChoiceOpt") c.AddElmChoiceAbsClsOpt("c", "", "Child", E, "CreateC");
        else if (w == "AllMnd") c.AddElmAllAbsClsMnd("c", "", "Child", E, "CreateC");
        else c.AddElmAllAbsClsOpt("c", "", "Child", E, "CreateC");
    };
}
// Neither an id nor a creator is passed, because the collection in Items makes its own objects. An
// unlisted name falls through to the All form.
Reg Col(const char* which) {
    const std::string w = which;
    return [=](ClassInfo& c) {
        if (w == "Seq") c.AddElmSeqClsCol("c", "", "Items", E);
        else if (w == "SeqAbs") c.AddElmSeqAbsClsCol("c", "", "Items", E);
        else if (w == "Choice") c.AddElmChoiceClsCol("c", "", "Items", E);
        else if (w == "ChoiceAbs") c.AddElmChoiceAbsClsCol("c", "", "Items", E);
        else c.AddElmAllClsCol("c", "", "Items", E);
    };
}

// Each row describes one call of ElementFromXml on a holder whose document is <p> around the given
// children.
struct ReadRow {
    const char* name;
    Reg reg;
    char preset;  // the Child the holder starts with: 'C', 'M', 'O' or '-' (Nothing)
    // This is passed to the call as the kind of the enclosing object and does not change the
    // holder's own registration. With a pseudo-element here, the failures 128, 129, 130, 143 and
    // 144 become a plain False.
    XmlElementType holder;
    bool ignoreUnknown, ignoreMissing;
    // Only the collection rows depend on this, since the minimum is given to Items and not to the
    // descriptor.
    int32_t minOccurs;
    const char* children;
    bool result;
    // A nonzero number ends the row's checks early, so the result, cursor and read values of such
    // a row are fillers.
    int error;
    const char* cursor;  // the element the cursor is left on ("" for none)
    int32_t read;        // the N of the child (-1: Child is Nothing), or the item count
};

// The descriptor is called directly, without the group reader around it, so that its return value
// and the cursor it leaves can be seen.
TEST(ClsDescriptors, ReadingTable) {
    Model model;
    // In the first row the cursor starts on <c>, N becomes 5 and the cursor moves on to <w>. An
    // absent element leaves the cursor where it was, and then a sequence optional answers True
    // while the choice and All forms answer False. Collections differ too: a choice that took
    // nothing is False and unchecked, but one item against a minimum of 2 raises 107. An All
    // collection with one item against 5 is False without an error, as its count is left to
    // Validate.
    const ReadRow rows[] = {
        {"seq mandatory reads into the preset child", SeqMnd(E, true), 'C', E, false, false, 0, "<c><n>5</n></c><w/>", true, 0, "w", 5},
        {"seq mandatory missing: 128", SeqMnd(E, true), 'C', E, false, false, 0, "<w/><c/>", false, 128, "", 0},
        {"seq mandatory, no element left: 128", SeqMnd(E, true), 'C', E, false, false, 0, "", false, 128, "", 0},
        {"seq mandatory skips unknown elements", SeqMnd(E, true), 'C', E, true, false, 0, "<w/><x/><c><n>5</n></c>", true, 0, "", 5},
        {"seq mandatory, skipping runs out: 128", SeqMnd(E, true), 'C', E, true, false, 0, "<w/><x/>", false, 128, "", 0},
        {"seq mandatory missing, ignored", SeqMnd(E, true), 'C', E, false, true, 0, "<w/>", true, 0, "w", 0},
        {"seq mandatory missing in a pseudo-element holder", SeqMnd(E, true), 'C', P, false, false, 0, "<w/>", false, 0, "w", 0},
        {"seq mandatory holding Nothing: 91", SeqMnd(E, true), '-', E, false, false, 0, "<c><n>5</n></c>", false, 91, "", -1},
        {"seq mandatory pseudo child reads in place", SeqMnd(P, true), 'M', E, false, false, 0, "<n>5</n><w/>", true, 0, "w", 5},
        {"seq mandatory pseudo child takes nothing: 130", SeqMnd(P, true), 'M', E, false, false, 0, "<w/>", false, 130, "", 0},
        {"seq mandatory pseudo child, no element: 129", SeqMnd(P, true), 'M', E, false, false, 0, "", false, 129, "", 0},
        {"130's case in a pseudo holder is False", SeqMnd(P, true), 'M', P, false, false, 0, "<w/>", false, 0, "w", 0},
        {"129's case in a pseudo holder is False", SeqMnd(P, true), 'M', P, false, false, 0, "", false, 0, "", 0},
        {"pseudo child of optional content, nothing there", SeqMnd(P, false), 'O', E, false, false, 0, "<w/>", true, 0, "w", 0},
        {"... no element at all", SeqMnd(P, false), 'O', E, false, false, 0, "", true, 0, "", 0},
        {"... unknown element offered back", SeqMnd(P, false), 'O', E, true, false, 0, "<w/>", false, 0, "w", 0},
        {"seq optional made by the factory", Opt("Seq", E, 1), '-', E, false, false, 0, "<c><n>5</n></c><w/>", true, 0, "w", 5},
        {"seq optional absent is True", Opt("Seq", E, 1), '-', E, false, false, 0, "<w/>", true, 0, "w", -1},
        {"choice optional absent is False", Opt("Choice", E, 1), '-', E, false, false, 0, "<w/>", false, 0, "w", -1},
        {"choice optional present", Opt("Choice", E, 1), '-', E, false, false, 0, "<c><n>5</n></c>", true, 0, "", 5},
        {"all optional absent is False", Opt("All", E, 1), '-', E, false, false, 0, "<w/>", false, 0, "w", -1},
        {"all optional present", Opt("All", E, 1), '-', E, false, false, 0, "<c><n>5</n></c>", true, 0, "", 5},
        {"seq optional pseudo child consumed", Opt("Seq", P, 2), '-', E, false, false, 0, "<n>5</n><w/>", true, 0, "w", 5},
        {"seq optional pseudo child took nothing: dropped", Opt("Seq", P, 2), '-', E, false, false, 0, "<w/>", true, 0, "w", -1},
        {"all optional pseudo child took nothing", Opt("All", P, 2), '-', E, false, false, 0, "<w/>", false, 0, "w", -1},
        {"all mandatory present", AllMnd(E, true), 'C', E, false, false, 0, "<c><n>5</n></c><w/>", true, 0, "w", 5},
        {"all mandatory absent is False", AllMnd(E, true), 'C', E, false, false, 0, "<w/>", false, 0, "w", 0},
        {"all mandatory pseudo child consumed", AllMnd(P, true), 'M', E, false, false, 0, "<n>5</n><w/>", true, 0, "w", 5},
        {"all mandatory pseudo child took nothing", AllMnd(P, true), 'M', E, false, false, 0, "<w/>", false, 0, "w", 0},
        {"seq abstract made by the creator", Abs("SeqMnd"), '-', E, false, false, 0, "<c><n>5</n></c><w/>", true, 0, "w", 5},
        {"seq abstract no match: 143", Abs("SeqMnd"), '-', E, false, false, 0, "<w/>", false, 143, "", -1},
        {"seq abstract, creator gives nothing: 144", Abs("SeqMnd"), '-', E, false, false, 0, "<c none='1'/>", false, 144, "", -1},
        {"143's case in a pseudo holder is False", Abs("SeqMnd"), '-', P, false, false, 0, "<w/>", false, 0, "w", -1},
        {"144's case in a pseudo holder is False", Abs("SeqMnd"), '-', P, false, false, 0, "<c none='1'/>", false, 0, "c", -1},
        {"seq optional abstract absent", Abs("SeqOpt"), '-', E, false, false, 0, "<w/>", true, 0, "w", -1},
        {"seq optional abstract, creator gives nothing", Abs("SeqOpt"), '-', E, false, false, 0, "<c none='1'/>", true, 0, "c", -1},
        {"choice abstract, creator gives nothing: cleared", Abs("ChoiceOpt"), 'C', E, false, false, 0, "<c none='1'/>", false, 0, "c", -1},
        {"choice abstract present", Abs("ChoiceOpt"), '-', E, false, false, 0, "<c><n>5</n></c>", true, 0, "", 5},
        {"choice abstract absent keeps the property", Abs("ChoiceOpt"), 'C', E, false, false, 0, "<w/>", false, 0, "w", 0},
        {"all abstract mandatory reads", Abs("AllMnd"), '-', E, false, false, 0, "<c><n>5</n></c><w/>", true, 0, "w", 5},
        {"all abstract mandatory, creator gives nothing: 144", Abs("AllMnd"), '-', E, false, false, 0, "<c none='1'/>", false, 144, "", -1},
        {"all abstract mandatory absent", Abs("AllMnd"), '-', E, false, false, 0, "<w/>", false, 0, "w", -1},
        {"all abstract optional reads", Abs("AllOpt"), '-', E, false, false, 0, "<c><n>5</n></c>", true, 0, "", 5},
        {"all abstract optional, creator gives nothing", Abs("AllOpt"), '-', E, false, false, 0, "<c none='1'/>", false, 0, "c", -1},
        {"all abstract optional absent", Abs("AllOpt"), '-', E, false, false, 0, "<w/>", false, 0, "w", -1},
        {"seq collection", Col("Seq"), '-', E, false, false, 1, "<c><n>1</n></c><c><n>1</n></c><w/>", true, 0, "w", 2},
        {"seq collection count-checked when empty", Col("Seq"), '-', E, false, false, 1, "<w/>", false, 107, "", 0},
        {"seq abstract collection", Col("SeqAbs"), '-', E, false, false, 1, "<c><n>1</n></c><w/>", true, 0, "w", 1},
        {"choice collection takes nothing: False, unchecked", Col("Choice"), '-', E, false, false, 1, "<w/>", false, 0, "w", 0},
        {"choice collection checked", Col("ChoiceAbs"), '-', E, false, false, 2, "<c><n>1</n></c>", false, 107, "", 1},
        {"all collection: False, unchecked", Col("All"), '-', E, false, false, 5, "<c><n>1</n></c><w/>", false, 0, "w", 1},
    };
    for (const ReadRow& r : rows) {
        // The letter '-' ends as a null pointer, which makes the holder start with Child as
        // Nothing.
        const FixtureType* preset = r.preset == 'C' ? model.c.get() : r.preset == 'M' ? model.m.get()
                                  : r.preset == 'O' ? model.o.get() : nullptr;
        // Type, object and context are new for each row, so no row can see items or flags left by
        // an earlier one.
        auto type = model.Holder(r.reg, preset, r.minOccurs);
        auto obj = type->New();
        auto doc = bv::xml::Document::Create();
        ASSERT_TRUE(doc->loadXML(std::string("<p>") + r.children + "</p>")) << r.name;
        Node parent = doc->documentElement();
        // The cursor is the first element below <p>, or empty when there is none. The call moves
        // it forward, and the position it ends on is part of what is tested.
        Node child = Helper().FindFirstSliblingElement(parent.firstChild());
        auto context = bv::com::MakePtr<XmlSerializationContext>();
        context->SetIgnoreUnknownElements(r.ignoreUnknown);
        context->SetIgnoreMissingMandatoryElements(r.ignoreMissing);
        bool result = false;
        // ErrorOf catches what the call throws, leaving the result at its initial False. When
        // nothing is thrown the number is 0, which matches the rows that expect no error.
        auto e = ErrorOf([&] {
            result = type->info->Elements().At(0).ElementFromXml(context, obj, parent, child, "", r.holder);
        });
        EXPECT_EQ(e.number(), r.error) << r.name << ": " << e.description();
        // The errors from 128 upwards name the library as their source. The source of 91 and 107
        // is not checked here.
        if (r.error >= 128) {
            EXPECT_EQ(e.source(), "BvXmlComLib5") << r.name;
        }
        if (r.error == 128) {
            EXPECT_EQ(e.description(), "Failed to find a required element [c]") << r.name;
        }
        // This text differs from that of 128 by a single word. The number 128 belongs to a missing
        // element child, 130 to a pseudo-element child that took nothing.
        if (r.error == 130) {
            EXPECT_EQ(e.description(), "Failed to find the required element [c]") << r.name;
        }
        if (r.error == 144) {
            EXPECT_EQ(e.description(), "Failed to find an suitable substitution element for [c]") << r.name;
        }
        if (r.error == 91) {
            // Searching backwards from position 0 can match only at the start, so this tests a
            // prefix. The rest of the message comes from the underlying error and is left open.
            EXPECT_EQ(e.description().rfind("Failed to process the element [c]\r\n", 0), 0u) << r.name;
        }
        if (r.error) continue;
        EXPECT_EQ(result, r.result) << r.name;
        // An empty cursor has no name to ask for, so it is turned into the empty string that the
        // table uses for no element.
        EXPECT_EQ(child ? child.nodeName() : std::string(), r.cursor) << r.name;
        const Variant& held = (*obj)["Child"];
        // The value -1 stands for a Child that is Nothing. This tells a property that was cleared
        // or never set from one whose object was left unread, which shows 0.
        int32_t read = -1;
        // The row's name decides what is measured: with "collection" in it the items are counted,
        // otherwise N is read from Child. A new collection row has to contain that word, or it is
        // compared with -1.
        if (std::string(r.name).find("collection") != std::string::npos)
            read = dynamic_cast<FixtureClassCol&>(*(*obj)["Items"].objVal()).Count();
        else if (held.objVal())
            read = bv::com::CLng(dynamic_cast<FixtureObject&>(*held.objVal())["N"]);
        EXPECT_EQ(read, r.read) << r.name;
    }
}

// In an All group the order is free, so a missing member is known only once the whole group has
// been read. Validate gives that verdict, and here it is called directly.
TEST(ClsDescriptors, ValidateInAnAllGroup) {
    Model model;
    struct Row {
        const char* name;
        Reg reg;
        // The first flag says whether the group reader met the element. The second is False inside
        // a pseudo-element holder, where an invalid group must give False and not an error.
        bool read, throwIfInvalid;
        int32_t minOccurs;
        // When set, a count outside the limits is accepted: no items against a minimum of 1 then
        // gives True where the same row without it raises 107.
        bool ignoreCounts;
        bool result;
        int error;
    } rows[] = {
        {"mandatory read", AllMnd(E, true), true, true, 0, false, true, 0},
        {"mandatory missing: 153", AllMnd(E, true), false, true, 0, false, false, 153},
        {"class without mandatory elements may be missing", AllMnd(E, false), false, true, 0, false, true, 0},
        {"pseudo-element child missing: 153", AllMnd(P, false), false, true, 0, false, false, 153},
        {"missing inside a pseudo holder", AllMnd(E, true), false, false, 0, false, false, 0},
        {"abstract mandatory missing: 152", Abs("AllMnd"), false, true, 0, false, false, 152},
        {"abstract mandatory missing inside a pseudo holder", Abs("AllMnd"), false, false, 0, false, false, 0},
        {"optional", Opt("All", E, 1), false, true, 0, false, true, 0},
        {"abstract optional", Abs("AllOpt"), false, true, 0, false, true, 0},
        {"collection count fails: 107", Col("All"), false, true, 1, false, false, 107},
        {"collection count fails inside a pseudo holder", Col("All"), false, false, 1, false, false, 0},
        {"collection counts ignored", Col("All"), false, true, 1, true, true, 0},
    };
    for (const Row& r : rows) {
        // No child is preset, so Child is Nothing in each row, even in the one marked as read. The
        // verdict on a single element therefore rests on the flag passed in and not on the
        // property.
        auto type = model.Holder(r.reg, nullptr, r.minOccurs, XmlGroupType::All);
        auto obj = type->New();
        auto context = bv::com::MakePtr<XmlSerializationContext>();
        context->SetIgnoreInvalidCollectionCounts(r.ignoreCounts);
        bool result = false;
        auto e = ErrorOf([&] { result = type->info->Elements().At(0).Validate(context, obj, r.read, r.throwIfInvalid); });
        EXPECT_EQ(e.number(), r.error) << r.name;
        // Both errors have the same text, so only the number tells an abstract member (152) from
        // one of a fixed class (153).
        if (r.error == 152 || r.error == 153) {
            EXPECT_EQ(e.description(), "Failed to find the mandatory element [c]") << r.name;
        }
        if (!r.error) {
            EXPECT_EQ(result, r.result) << r.name;
        }
    }
}

// Through the All reader: a collection scattered between the group's other members is read
// whole and counted once; the mended abstract descriptors read their element.
TEST(ClsDescriptors, AllGroupThroughTheReader) {
    Model model;
    auto type = model.Holder(
        [](ClassInfo& c) {
            // The collection is limited to exactly 3 items by the arguments below. In the first
            // document <d> splits the items into runs of one and two, so a count made at the end
            // of the first run would fail with 107.
            c.AddElmAllClsCol("c", "", "Items", E);
            // The element name <d> belongs to the descriptor alone. The object made for it is
            // still a C, whose own registered name is "c".
            c.AddElmAllAbsClsMnd("d", "", "Child", E, "CreateC");
        },
        nullptr, 3, XmlGroupType::All, 3);
    auto obj = type->New();
    auto context = bv::com::MakePtr<XmlSerializationContext>();
    Helper().FromXml(*obj, "<p><c><n>1</n></c><d><n>4</n></d><c><n>1</n></c><c><n>1</n></c></p>", context);
    EXPECT_EQ(dynamic_cast<FixtureClassCol&>(*(*obj)["Items"].objVal()).Count(), 3);
    // N is 4, so the content of <d> was read into the object that the creator returned.
    EXPECT_EQ(bv::com::CLng(dynamic_cast<FixtureObject&>(*(*obj)["Child"].objVal())["N"]), 4);

    // A new holder is needed because the first one already has three items. With only two <c> here
    // the total stays below 3.
    auto fresh = type->New();
    auto e = ErrorOf([&] { Helper().FromXml(*fresh, "<p><c><n>1</n></c><d><n>4</n></d><c><n>1</n></c></p>", context); });
    EXPECT_EQ(e.number(), 107) << e.description();
    // The creator is asked for "CreateC" with <d>: a class it cannot make for that element
    // shows as 144 under the holder's context line.
    auto none = type->New();
    // Three items satisfy the count, which leaves the declined <d> as the only possible cause of
    // the failure.
    e = ErrorOf([&] { Helper().FromXml(*none, "<p><c><n>1</n></c><c><n>1</n></c><c><n>1</n></c><d none='1'/></p>", context); });
    EXPECT_EQ(e.number(), 144);
    // The helper puts the holder's line in front, separated by a carriage return and line feed,
    // and keeps the number and the text of the inner error.
    EXPECT_EQ(e.description(), "Failed to process the element [p]\r\nFailed to find an suitable substitution element for [d]");
}

// The return value says whether anything was written, and in each row it is False exactly where
// the expected XML is empty. A mandatory child that is Nothing is no error when writing.
TEST(ClsDescriptors, Writing) {
    Model model;
    auto context = bv::com::MakePtr<XmlSerializationContext>();
    struct Row {
        const char* name;
        Reg reg;
        char preset;
        bool result;
        const char* xml;
    } rows[] = {
        {"a Nothing property writes nothing", Opt("Seq", E, 1), '-', false, ""},
        {"mandatory holding Nothing writes nothing", SeqMnd(E, true), '-', false, ""},
        {"an element child writes its element", SeqMnd(E, true), 'C', true, "<c><n>0</n></c>"},
        {"a pseudo-element child writes its content", SeqMnd(P, true), 'M', true, "<n>0</n>"},
        {"an empty collection writes nothing", Col("Seq"), '-', false, ""},
        {"choice optional with nothing", Opt("Choice", E, 1), '-', false, ""},
    };
    for (const Row& r : rows) {
        // The writing rows use only 'C', 'M' and '-'. Any other letter would give a holder with
        // Nothing in Child.
        const FixtureType* preset = r.preset == 'C' ? model.c.get() : r.preset == 'M' ? model.m.get() : nullptr;
        auto type = model.Holder(r.reg, preset);
        auto obj = type->New();
        auto out = XmlTextWriter::Create();
        // Without formatting the writer adds no line breaks or indents, so the output can be
        // compared as one exact string.
        out->SetFormat(false);
        // The descriptor writes only its own part, so the holder's <p> is missing from the
        // expected text. The 0 inside <n> is the initial N, which is written because <n> is
        // mandatory.
        EXPECT_EQ(type->info->Elements().At(0).ElementToXml(context, obj, out), r.result) << r.name;
        EXPECT_EQ(out->Xml(), r.xml) << r.name;
    }
}

// Here the whole object is written through the helper, since attributes must be placed in the
// holder's start tag before any child content follows.
TEST(ClsDescriptors, PseudoElementChildAttributesLandOnTheHolder) {
    Model model;
    auto type = model.Holder(SeqMnd(P, true), model.m.get());
    auto obj = type->New();
    dynamic_cast<FixtureObject&>(*(*obj)["Child"].objVal())["Flag"] = Variant(std::string("x"));
    // The value and its validity flag are set together, because FlagIsValid starts False in each
    // new child.
    dynamic_cast<FixtureObject&>(*(*obj)["Child"].objVal())["FlagIsValid"] = Variant(true);
    // The context starts as a null pointer, so ToXml has to cope without one prepared by the
    // caller. The same variable serves the later calls as well.
    ContextPtr context;
    // M has no start tag that could carry the flag, so it appears on <p> while <n> stays in the
    // content.
    EXPECT_EQ(Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, context), "<p flag=\"x\"><n>0</n></p>");
    // An element child's attributes stay on its own element.
    auto elementChild = model.Holder(SeqMnd(E, true), model.c.get());
    auto other = elementChild->New();
    dynamic_cast<FixtureObject&>(*(*other)["Child"].objVal())["Flag"] = Variant(std::string("x"));
    dynamic_cast<FixtureObject&>(*(*other)["Child"].objVal())["FlagIsValid"] = Variant(true);
    // The child has the same values as before but is now a C, so the flag appears on <c> and <p>
    // stays bare.
    EXPECT_EQ(Helper().ToXml(*other, false, XmlFormatting_None, EOLType_LF, context),
              "<p><c flag=\"x\"><n>0</n></c></p>");
    // An optional pseudo-element child that holds Nothing adds nothing.
    auto optional = model.Holder(Opt("Seq", P, 2), nullptr);
    // Collecting the child's attributes must allow for a Child that is Nothing. With no content
    // either, the holder closes as an empty tag.
    EXPECT_EQ(Helper().ToXml(*optional->New(), false, XmlFormatting_None, EOLType_LF, context), "<p/>");
}

// A class-typed child has no simple value to restrict, so each of these descriptors must refuse
// the call with error 110.
TEST(ClsDescriptors, CheckRestrictionNamesTheClass) {
    // A bare ClassInfo is enough, because the descriptors are only inspected and no object is read
    // or written.
    auto info = bv::com::MakePtr<ClassInfo>();
    // Each class-typed Add method is called once, and the order counts: the checks after the loop
    // expect AddElmChoiceClsCol to be the eighth call, at index 7.
    info->AddElmSeqClsMnd("c", "", "P", E, true);
    info->AddElmSeqClsOpt("c", "", "P", E, 1);
    info->AddElmSeqClsCol("c", "", "P", E);
    info->AddElmSeqAbsClsMnd("c", "", "P", E, "M");
    info->AddElmSeqAbsClsOpt("c", "", "P", E, "M");
    info->AddElmSeqAbsClsCol("c", "", "P", E);
    info->AddElmChoiceClsOpt("c", "", "P", E, 1);
    info->AddElmChoiceClsCol("c", "", "P", E);
    info->AddElmChoiceAbsClsOpt("c", "", "P", E, "M");
    info->AddElmChoiceAbsClsCol("c", "", "P", E);
    info->AddElmAllClsMnd("c", "", "P", E, true);
    info->AddElmAllClsOpt("c", "", "P", E, 1);
    info->AddElmAllClsCol("c", "", "P", E);
    info->AddElmAllAbsClsMnd("c", "", "P", E, "M");
    info->AddElmAllAbsClsOpt("c", "", "P", E, "M");
    info->AddElmAllAbsClsCol("c", "", "P", E);
    ElementInfoCol& list = info->Elements();
    // The size is asserted, not merely expected, because an index below would otherwise reach past
    // the end of a shorter list.
    ASSERT_EQ(list.size(), 16u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The expected source is built from each descriptor's own type name, so a class that
        // reported another's name in its error would fail here.
        const std::string cls = list.ObjectAt(i)->TypeName();
        EXPECT_EQ(cls.rfind("ElementInfo", 0), 0u);
        // The value passed is arbitrary: the refusal must come whatever is offered.
        auto e = ErrorOf([&] { list.At(i).CheckRestriction(Variant(1)); });
        EXPECT_EQ(e.number(), 110) << cls;
        EXPECT_EQ(e.source(), cls + ".CheckRestriction");
        EXPECT_EQ(e.description(), "Program Logic Error, Sub should never be called");
    }
    // Index 7 falls on the choice collection, counted from 0. This pins one full type name, where
    // the loop checks only the common prefix.
    EXPECT_EQ(list.ObjectAt(7)->TypeName(), "ElementInfoChoiceClsCol");
    // The descriptor also answers late-bound property calls, and it gives back the property name
    // it was registered with.
    EXPECT_EQ(bv::com::CStr(bv::com::GetProperty(Variant(list.ObjectAt(7)), "PropertyName")), "P");
}

}  // namespace
}  // namespace BvXmlComLib5
