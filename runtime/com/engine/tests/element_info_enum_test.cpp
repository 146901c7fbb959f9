// The enumerated element descriptors: reading in each group and cardinality through the
// factory's converter (text passed on as it stands), Validate in an All group, writing, and
// CheckRestriction.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/com/testing/error_of.h"
#include "runtime/com/collections/primitive_collections.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/testing/fixture_class.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using bv::xml::Node;
using testing::FixtureFactory;
using testing::FixtureType;

// Short names keep the table rows on one line. The holder type matters when a mandatory element is
// missing: under E reading raises 137, under P it returns False.
constexpr XmlElementType E = XmlElementType::Element, P = XmlElementType::PseudoElement;
using Reg = std::function<void(ClassInfo&)>;

// Each name is a group followed by a three-letter cardinality. Writing cuts the last three letters
// off to build the expected error source, so a new kind has to keep that form.
const char* const kKinds[] = {"SeqMnd", "SeqOpt", "SeqCol", "ChoiceOpt", "ChoiceCol", "AllMnd", "AllOpt", "AllCol"};

// Picks the registration by name; a name that matches none leaves the class without elements, and
// At(0) in the tests would then have nothing to return. Single values name the two converter
// methods of the class factory, whereas collections name just their property.
void Register(ClassInfo& c, const std::string& k) {
    if (k == "SeqMnd") c.AddElmSeqEnumMnd("v", "", "V", "ColourToString", "ColourFromString");
    if (k == "SeqOpt") c.AddElmSeqEnumOpt("v", "", "V", "VIsValid", "ColourToString", "ColourFromString");
    if (k == "SeqCol") c.AddElmSeqEnumCol("v", "", "Items");
    if (k == "ChoiceOpt") c.AddElmChoiceEnumOpt("v", "", "V", "VIsValid", "ColourToString", "ColourFromString");
    if (k == "ChoiceCol") c.AddElmChoiceEnumCol("v", "", "Items");
    if (k == "AllMnd") c.AddElmAllEnumMnd("v", "", "V", "ColourToString", "ColourFromString");
    if (k == "AllOpt") c.AddElmAllEnumOpt("v", "", "V", "VIsValid", "ColourToString", "ColourFromString");
    if (k == "AllCol") c.AddElmAllEnumCol("v", "", "Items");
}

// The holder "p": V (a colour, 0 red, 1 green, 2 blue), VIsValid, and Items standing in for
// a generated enumeration collection (any collection of the runtime reads and counts alike).
std::shared_ptr<FixtureType> Holder(const std::string& kind, int32_t minOccurs = 0) {
    // The position in this list is the colour's number, so the order must agree with the values in
    // the tables: reading "green" has to give 1.
    auto factory = bv::com::MakePtr<FixtureFactory>(std::vector<std::string>{"red", "green", "blue"});
    // V starts at blue (2), a value that no reading row produces. A row that expects 2 therefore
    // shows that V was left alone, while 0 or 1 can only come from the XML.
    return FixtureType::Declare(
        "Holder",
        {FixtureType::Value("V", int32_t{2}), FixtureType::Value("VIsValid", false),
         {"Items",
          [minOccurs] {
              // Built inside the function, so that a call yields a new, empty collection.
              // minOccurs is captured by value and stays usable after Holder has returned.
              auto col = bv::com::MakePtr<i4Col>();
              col->InitCollection("v", "", minOccurs, -1, "", -1, -1, "", "", "", "", -1, WhitespaceRule_Collapse, "");
              return Variant(col);
          }}},
        [&](ClassInfo& c) {
            // This function captures factory and kind by reference, so Declare has to run it
            // before Holder returns.
            c.SetElementName("p");
            c.SetClassFactory(factory);
            Register(c, kind);
        });
}

// Calls the one registered descriptor directly instead of going through FromXml, so that its
// return value and the movement of the cursor can be seen.
TEST(EnumDescriptors, ReadingTable) {
    // The result is compared just in rows whose error is 0, as is the cursor name, where "" means
    // that no element is left. In the other rows both are placeholders.
    struct Row {
        const char* name;
        const char* kind;
        XmlElementType holder;
        bool ignoreUnknown, ignoreMissing;
        const char* children;
        bool result;
        int error;
        const char* cursor;
        int32_t value;  // V afterwards (it starts at 2)
    } rows[] = {
        {"mandatory read", "SeqMnd", E, false, false, "<v>green</v><w/>", true, 0, "w", 1},
        {"mandatory missing: 137", "SeqMnd", E, false, false, "<w/><v>green</v>", false, 137, "", 2},
        {"mandatory, no element: 137", "SeqMnd", E, false, false, "", false, 137, "", 2},
        {"mandatory missing in a pseudo holder", "SeqMnd", P, false, false, "<w/>", false, 0, "w", 2},
        {"unknown elements skipped", "SeqMnd", E, true, false, "<w/><x/><v>red</v>", true, 0, "", 0},
        {"missing mandatory ignored", "SeqMnd", E, false, true, "<w/>", true, 0, "w", 2},
        {"surrounding spaces reach the converter", "SeqMnd", E, false, false, "<v> green </v>", false, 5, "", 2},
        {"a text the converter does not know", "SeqOpt", E, false, false, "<v>pink</v>", false, 5, "", 2},
        {"sequence optional absent is True", "SeqOpt", E, false, false, "<w/>", true, 0, "w", 2},
        {"sequence optional present", "SeqOpt", E, false, false, "<v>red</v>", true, 0, "", 0},
        {"choice optional absent is False", "ChoiceOpt", E, true, false, "<w/><v>red</v>", false, 0, "w", 2},
        {"choice optional present", "ChoiceOpt", E, false, false, "<v>red</v>", true, 0, "", 0},
        {"all optional absent is False", "AllOpt", E, false, false, "<w/>", false, 0, "w", 2},
        {"all mandatory absent is False", "AllMnd", E, false, false, "<w/>", false, 0, "w", 2},
        {"all mandatory present", "AllMnd", E, false, false, "<v>green</v><w/>", true, 0, "w", 1},
    };
    for (const auto& r : rows) {
        auto type = Holder(r.kind);
        auto obj = type->New();
        auto doc = bv::xml::Document::Create();
        // Set before parsing so that the spaces in "<v> green </v>" stay in the tree; that row
        // needs them to reach the converter and fail with 5.
        doc->setPreserveWhiteSpace(true);
        ASSERT_TRUE(doc->loadXML(std::string("<p>") + r.children + "</p>")) << r.name;
        Node parent = doc->documentElement();
        // Steps over anything that is not an element. For "<p></p>" there is no first child and
        // the cursor starts out null, which is the "no element" row.
        Node child = Global::Current().XmlObjectBaseHelper()->FindFirstSliblingElement(parent.firstChild());
        // ElementFromXml moves child itself, so the starting point is copied for the comparison
        // after a failed conversion.
        const Node start = child;
        auto context = bv::com::MakePtr<XmlSerializationContext>();
        context->SetIgnoreUnknownElements(r.ignoreUnknown);
        context->SetIgnoreMissingMandatoryElements(r.ignoreMissing);
        bool result = false;
        auto e = ErrorOf([&] {
            // A successful read advances child past what it took: "<v>green</v><w/>" sets V to 1
            // and leaves child on w.
            result = type->info->Elements().At(0).ElementFromXml(context, obj, parent, child, "", r.holder);
        });
        EXPECT_EQ(e.number(), r.error) << r.name << ": " << e.description();
        if (r.error == 137) {
            EXPECT_EQ(e.source(), "BvXmlComLib5");
            EXPECT_EQ(e.description(), "Failed to find a required element [v]");
        }
        // Checked in the error rows too: a text that fails to convert must not have touched V.
        EXPECT_EQ(bv::com::CLng((*obj)["V"]), r.value) << r.name;
        if (r.error == 5) {
            EXPECT_TRUE(child == start) << r.name;  // the position is kept
        }
        if (r.error) continue;
        EXPECT_EQ(result, r.result) << r.name;
        EXPECT_EQ(child ? child.nodeName() : std::string(), r.cursor) << r.name;
    }
}

TEST(EnumDescriptors, CollectionsAndValidate) {
    auto context = bv::com::MakePtr<XmlSerializationContext>();
    // Folds the outcome into one number: the error number if something was raised, otherwise 1 for
    // True and 0 for False. This stays unambiguous because the errors expected here are all above
    // 100.
    auto check = [&](const char* kind, int32_t minOccurs, bool read, bool throwIfInvalid) {
        auto type = Holder(kind, minOccurs);
        auto obj = type->New();
        bool result = false;
        auto e = ErrorOf([&] { result = type->info->Elements().At(0).Validate(context, obj, read, throwIfInvalid); });
        return std::make_pair(e.number() ? e.number() : int(result), e.description());
    };
    // Validate reports a missing element as 140 with the word "mandatory", whereas reading reports
    // 137 with "required". The two must not be merged.
    EXPECT_EQ(check("AllMnd", 0, false, true), std::make_pair(140, std::string("Failed to find the mandatory element [v]")));
    EXPECT_EQ(check("AllMnd", 0, false, false).first, 0);
    EXPECT_EQ(check("AllMnd", 0, true, true).first, 1);
    EXPECT_EQ(check("AllOpt", 0, false, true).first, 1);
    // Items is empty and needs one entry, so the count check raises 107; without throwIfInvalid
    // the same shortage just returns False.
    EXPECT_EQ(check("AllCol", 1, false, true).first, 107);
    EXPECT_EQ(check("AllCol", 1, false, false).first, 0);
    // A mandatory element of a sequence passes although it was not read, since its absence is
    // already raised by reading.
    EXPECT_EQ(check("SeqMnd", 0, false, true).first, 1);
}

TEST(EnumDescriptors, Writing) {
    auto context = bv::com::MakePtr<XmlSerializationContext>();
    for (const char* kind : kKinds) {
        auto type = Holder(kind);
        auto obj = type->New();
        // The holder is in its starting state: V is blue, VIsValid is False and Items is empty.
        // That leaves the mandatory kinds as the ones with something to write.
        auto out = XmlTextWriter::Create();
        const bool wrote = type->info->Elements().At(0).ElementToXml(context, obj, out);
        const std::string k = kind;
        const bool mandatory = k.find("Mnd") != std::string::npos;
        EXPECT_EQ(wrote, mandatory) << k;  // optional ones are not valid, collections empty
        EXPECT_EQ(out->Xml(), mandatory ? "<v>blue</v>" : "") << k;
        // The same writer is used again. It is still empty because the first call wrote nothing,
        // so the text compared below is the second call's output alone.
        if (k.find("Opt") != std::string::npos) {
            (*obj)["VIsValid"] = Variant(true);
            (*obj)["V"] = Variant(int32_t{0});
            EXPECT_TRUE(type->info->Elements().At(0).ElementToXml(context, obj, out)) << k;
            EXPECT_EQ(out->Xml(), "<v>red</v>") << k;
        }
        // All eight kinds refuse the call, whatever the value, with an error that names their own
        // class.
        auto e = ErrorOf([&] { type->info->Elements().At(0).CheckRestriction(Variant(1)); });
        EXPECT_EQ(e.number(), 110);
        // For "ChoiceCol" the pieces are "Choice", "Enum" and "Col", giving
        // "ElementInfoChoiceEnumCol.CheckRestriction".
        EXPECT_EQ(e.source(), "ElementInfo" + k.substr(0, k.size() - 3) + "Enum" + k.substr(k.size() - 3) +
                                  ".CheckRestriction");
    }
}

}  // namespace
}  // namespace BvXmlComLib5
