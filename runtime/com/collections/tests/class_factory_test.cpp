// The class factory: every member by name through Global.ClassFactory, the optional format
// override, independence of what it makes, bounds and facets passed on unchecked and in
// force afterwards, and the untyped nodes.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"
#include "platform/com/testing/error_of.h"
#include "runtime/com/collections/class_factory.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using DispatchPtr = bv::com::Ptr<bv::com::Dispatch>;

// Drives the thread's class factory by member name rather than through its C++ interface. MakeCol
// assembles the common argument list and returns the new collection, Add puts items in, and
// Written serialises them for exact comparison. The collections' own behaviour then shows which
// arguments arrived: ValidateCount tests the count bounds, Add the length and the written text the
// format.
DispatchPtr Factory() { return Global::Current().ClassFactory(); }

// Create_<type>Col by name with the common list; `format` null leaves FormatOverride out.
DispatchPtr MakeCol(const std::string& member, int32_t minOccurs, int32_t maxOccurs, const char* format = nullptr,
                    int32_t maxLength = -1) {
    // Passed by position: the occurrence bounds are entries three and four, maxLength the seventh
    // and the white space rule the thirteenth. An entry added or dropped shifts everything after
    // it.
    std::vector<Variant> args = {Variant("v"), Variant(""), Variant(minOccurs), Variant(maxOccurs), Variant(""),
                                 Variant(int32_t{-1}), Variant(maxLength), Variant(""), Variant(""), Variant(""),
                                 Variant(""), Variant(int32_t{-1}), Variant(int32_t{WhitespaceRule_Collapse})};
    // An omitted format gives a call of thirteen arguments and an empty one a call of fourteen;
    // the two must stay distinct for the FormatOverride test to cover both.
    if (format) args.emplace_back(format);
    Variant made = bv::com::CallMethod(Variant(Factory()), member, args);
    return bv::com::ptr_cast<bv::com::Dispatch>(made.objVal());
}

std::string TypeOf(const Variant& v) { return bv::com::ptr_cast<bv::com::Dispatch>(v.objVal())->TypeName(); }

std::string Written(const DispatchPtr& col) {
    auto out = XmlTextWriter::Create();
    out->SetFormat(false);
    // The reference cast throws std::bad_cast if the object is not an XmlObjectBase. Formatting is
    // off, hence no line breaks or indents in the expected strings.
    dynamic_cast<XmlObjectBase&>(*col).ToXmlInt(out, false, "", nullptr, false);
    return out->Xml();
}

void Add(const DispatchPtr& col, const Variant& v) {
    std::vector<Variant> args = {v};
    bv::com::CallMethod(Variant(col), "Add", args);
}

TEST(ClassFactory, EveryMemberMakesItsClass) {
    const char* const types[] = {"string",   "base64Binary", "boolean", "i1",       "i2",        "i4",    "i8",
                                 "date",     "datetime",     "r8",      "r4",       "duration",  "day",   "monthDay",
                                 "month",    "year",         "yearMonth", "hexBinary", "time",   "ui1",   "ui2",
                                 "ui4",      "ui8",          "decimal", "integer"};
    // Each name serves twice: for i4 the call goes to Create_i4Col and the result must call itself
    // i4Col. Bounds 0 and -1 allow an empty collection and set no upper limit.
    for (const char* t : types) {
        DispatchPtr col = MakeCol(std::string("Create_") + t + "Col", 0, -1);
        ASSERT_TRUE(col) << t;
        EXPECT_EQ(col->TypeName(), std::string(t) + "Col");
        EXPECT_EQ(dynamic_cast<XmlObjectBase&>(*col).ElementName(), "v");
    }
    std::vector<Variant> four = {Variant("e"), Variant("urn:a"), Variant("##any"), Variant("urn:t")};
    EXPECT_EQ(TypeOf(bv::com::CallMethod(Variant(Factory()), "Create_Element", four)), "Element");
    EXPECT_EQ(TypeOf(bv::com::CallMethod(Variant(Factory()), "Create_Attribute", four)), "AttributeCls");
    std::vector<Variant> five = {Variant("urn:a"), Variant("##any"), Variant("urn:t"), Variant(int32_t{0}),
                                 Variant(int32_t{-1})};
    EXPECT_EQ(TypeOf(bv::com::CallMethod(Variant(Factory()), "Create_ElementCol", five)), "ElementCol");
    std::vector<Variant> three = {Variant("urn:a"), Variant("##any"), Variant("urn:t")};
    EXPECT_EQ(TypeOf(bv::com::CallMethod(Variant(Factory()), "Create_AttributeCol", three)),
              "AttributeCol");
    // The namespace test of the untyped collections passes through.
    std::vector<Variant> refused = {Variant("urn:a"), Variant("##local"), Variant("urn:t"), Variant(int32_t{0}),
                                    Variant(int32_t{-1})};
    EXPECT_EQ(ErrorOf([&] { bv::com::CallMethod(Variant(Factory()), "Create_ElementCol", refused); }).number(), 106);
    // r8Col comes only from here; the factory itself is not creatable by name.
    EXPECT_FALSE(bv::com::ClassRegistry::Instance().IsRegistered("BvXmlComLib5.r8Col"));
    EXPECT_FALSE(bv::com::ClassRegistry::Instance().IsRegistered("BvXmlComLib5.ClassFactoryCls"));
}

TEST(ClassFactory, OnePerThread) {
    // Both temporaries live until the comparison is done, so equal addresses mean one object and
    // not storage used again.
    EXPECT_EQ(Factory().get(), Factory().get());
    EXPECT_EQ(bv::com::GetProperty(Variant(DispatchPtr(&Global::Current())), "ClassFactory").objVal().get(),
              Factory().get());
    bv::com::Dispatch* other = nullptr;
    // The join makes sure that other has been written before it is read. The raw pointer is only
    // compared afterwards, because the object need not outlive its thread.
    std::thread([&] { other = Factory().get(); }).join();
    EXPECT_NE(other, Factory().get());
}

TEST(ClassFactory, FormatOverride) {
    DispatchPtr omitted = MakeCol("Create_r8Col", 0, -1), empty = MakeCol("Create_r8Col", 0, -1, "");
    DispatchPtr kept = MakeCol("Create_r8Col", 0, -1, "%.3f");
    // Integers have no use for a format; this one is accepted without an error and 3 is still
    // written as 3.
    DispatchPtr dropped = MakeCol("Create_i4Col", 0, -1, "%.3f");
    for (const DispatchPtr& c : {omitted, empty, kept}) Add(c, Variant(1.5));
    Add(dropped, Variant(int32_t{3}));
    EXPECT_EQ(Written(omitted), "<v>1.5</v>");
    // An empty override has to mean none at all: both collections write 1.5, while %.3f gives
    // 1.500.
    EXPECT_EQ(Written(empty), Written(omitted));
    EXPECT_EQ(Written(kept), "<v>1.500</v>");
    EXPECT_EQ(Written(dropped), "<v>3</v>");
}

TEST(ClassFactory, CallsMakeIndependentCollections) {
    // Both come from the same factory object, so anything it kept between calls could show up in
    // b's count.
    DispatchPtr a = MakeCol("Create_stringCol", 0, -1), b = MakeCol("Create_stringCol", 0, -1);
    Add(a, Variant("x"));
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(bv::com::CLng(bv::com::GetProperty(Variant(a), "Count")), 1);
    EXPECT_EQ(bv::com::CLng(bv::com::GetProperty(Variant(b), "Count")), 0);
}

TEST(ClassFactory, BoundsArePassedOnUnchecked) {
    auto ignoring = bv::com::MakePtr<XmlSerializationContext>();
    ignoring->SetIgnoreInvalidCollectionCounts(true);
    // Minimum 5 over maximum 2: every count fails.
    DispatchPtr contradictory = MakeCol("Create_i4Col", 5, 2);
    auto& counted = dynamic_cast<XmlCollectionBase&>(*contradictory);
    // The check runs before the Add, so n is also the item count. Counts 0 to 2 fall short of the
    // minimum, 3 and 4 break both bounds, and 5 meets the minimum but exceeds the maximum. Add
    // itself does not look at the count, so the loop can go on past 2.
    for (int32_t n = 0; n <= 5; ++n) {
        EXPECT_EQ(ErrorOf([&] { counted.ValidateCount(nullptr); }).number(), 107) << n;
        EXPECT_EQ(ErrorOf([&] { counted.ValidateCount(ignoring); }).number(), 0) << n;
        Add(contradictory, Variant(n));
    }
    // Maximum 0: empty is fine, one item is not.
    DispatchPtr none = MakeCol("Create_i4Col", 0, 0);
    auto& noneCount = dynamic_cast<XmlCollectionBase&>(*none);
    EXPECT_EQ(ErrorOf([&] { noneCount.ValidateCount(nullptr); }).number(), 0);
    Add(none, Variant(int32_t{1}));
    EXPECT_EQ(ErrorOf([&] { noneCount.ValidateCount(nullptr); }).number(), 107);
    // A length bound beyond 16 bits is kept and enforced.
    DispatchPtr longText = MakeCol("Create_stringCol", 0, -1, nullptr, 40000);
    // 40000 lies above 32767; held in a signed 16-bit field it would turn into -25536. The pair
    // 40000 and 40001 pins the bound to the exact character.
    EXPECT_EQ(ErrorOf([&] { Add(longText, Variant(std::string(40000, 'x'))); }).number(), 0);
    EXPECT_NE(ErrorOf([&] { Add(longText, Variant(std::string(40001, 'x'))); }).number(), 0);
}

}  // namespace
}  // namespace BvXmlComLib5
