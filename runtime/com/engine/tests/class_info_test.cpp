// ClassInfo: its fields, the two descriptor lists, the registration methods (reached by name,
// each making the descriptor its name says through the table of makers), the packing of
// the facet arguments and the restriction checks by position.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_object_base_helper.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;

// A descriptor that records how it was made and checks values with its facets.
class FakeElementInfo : public bv::com::DispatchImpl<FakeElementInfo>, public ElementInfo {
public:
    // Both arguments are copied into members, so a test can inspect them long after the
    // registering call has returned.
    FakeElementInfo(std::string_view cls, const ElementDescriptorArgs& a) : className(cls), args(a) {}
    // Reading, writing and validating do nothing here, because these tests look at registration
    // and restriction checks alone.
    bool ElementFromXml(const ContextPtr&, const ObjectPtr&, const bv::xml::Node&, bv::xml::Node&, const std::string&,
                        XmlElementType) override {
        return false;
    }
    bool ElementToXml(const ContextPtr&, const ObjectPtr&, const WriterPtr&) override { return false; }
    bool Validate(const ContextPtr&, const ObjectPtr&, bool, bool) override { return true; }
    void PseudoChildAttributeToXml(const ContextPtr&, const ObjectPtr&, const WriterPtr&) override {}
    // Passes the stored facets to the real helper, so a facet packed into the wrong field shows as
    // a missing or different error number.
    void CheckRestriction(const Variant& val) override {
        Global::Current().XmlObjectBaseHelper()->CheckRestriction(args.elementName, val, args.dataType,
                                                                 args.restrictions);
    }
    static const bv::com::DispatchTable<FakeElementInfo>& Table() {
        // Built on the first call and then reused. Inheriting the interface's table makes the
        // descriptor members reachable by name on the fake.
        static const bv::com::DispatchTable<FakeElementInfo> t =
            bv::com::DispatchTable<FakeElementInfo>("FakeElementInfo").Inherit(ElementInfo::Table());
        return t;
    }
    std::string className;
    ElementDescriptorArgs args;
};

// The attribute counterpart of FakeElementInfo, kept as a separate class so that the lists can
// tell the two kinds of descriptor apart.
class FakeAttributeInfo : public bv::com::DispatchImpl<FakeAttributeInfo>, public AttributeInfo {
public:
    FakeAttributeInfo(std::string_view cls, const AttributeDescriptorArgs& a) : className(cls), args(a) {}
    void AttributeToXml(const ContextPtr&, const ObjectPtr&, const WriterPtr&) override {}
    bool AttributeFromXml(const ContextPtr&, const ObjectPtr&, const bv::xml::Node&) override { return false; }
    void Validate(const ContextPtr&, bool) override {}
    void CheckRestriction(const Variant& val) override {
        Global::Current().XmlObjectBaseHelper()->CheckRestriction(args.attributeName, val, args.dataType,
                                                                 args.restrictions);
    }
    static const bv::com::DispatchTable<FakeAttributeInfo>& Table() {
        static const bv::com::DispatchTable<FakeAttributeInfo> t =
            bv::com::DispatchTable<FakeAttributeInfo>("FakeAttributeInfo").Inherit(AttributeInfo::Table());
        return t;
    }
    std::string className;
    AttributeDescriptorArgs args;
};

bv::com::Ptr<bv::com::Dispatch> MakeFakeElement(std::string_view cls, const ElementDescriptorArgs& a) {
    // The element name "refused" is a switch for the tests: it makes the maker fail before any
    // descriptor exists, with a number and source that can be recognised later.
    if (a.elementName == "refused") bv::com::ThrowVbError(5, "initialiser");
    return bv::com::MakePtr<FakeElementInfo>(cls, a);
}
bv::com::Ptr<bv::com::Dispatch> MakeFakeAttribute(std::string_view cls, const AttributeDescriptorArgs& a) {
    return bv::com::MakePtr<FakeAttributeInfo>(cls, a);
}

// The order matters: the tests read descriptors by their index in this array, such as 10 for
// AddElmAllPrimOpt. The names share the six-letter start AddElm, which is cut off to form the
// descriptor class name. Mandatory forms exist for Seq and All but not for Choice, which gives 15
// + 15 + 10 = 40.
const char* const kElementMethods[] = {
    "AddElmChoiceClsOpt",  "AddElmChoiceEnumCol", "AddElmChoiceEnumOpt",   "AddElmChoicePrimCol",
    "AddElmChoicePrimOpt", "AddElmAllUntpdMnd",   "AddElmAllUntpdOpt",     "AddElmChoiceAbsClsCol",
    "AddElmAllUntpdCol",   "AddElmAllClsMnd",     "AddElmAllPrimOpt",      "AddElmAllClsOpt",
    "AddElmAllEnumCol",    "AddElmAllEnumMnd",    "AddElmAllEnumOpt",      "AddElmAllAbsClsCol",
    "AddElmAllPrimCol",    "AddElmAllPrimMnd",    "AddElmAllAbsClsMnd",    "AddElmAllAbsClsOpt",
    "AddElmChoiceClsCol",  "AddElmChoiceAbsClsOpt", "AddElmAllClsCol",     "AddElmSeqUntpdCol",
    "AddElmSeqUntpdMnd",   "AddElmSeqUntpdOpt",   "AddElmSeqClsOpt",       "AddElmSeqEnumCol",
    "AddElmSeqEnumMnd",    "AddElmSeqEnumOpt",    "AddElmSeqPrimCol",      "AddElmSeqPrimMnd",
    "AddElmSeqPrimOpt",    "AddElmChoiceUntpdCol", "AddElmChoiceUntpdOpt", "AddElmSeqAbsClsCol",
    "AddElmSeqAbsClsMnd",  "AddElmSeqAbsClsOpt",  "AddElmSeqClsCol",       "AddElmSeqClsMnd",
};

// The arguments after the three names, by kind and cardinality.
std::vector<Variant> Extra(const std::string& kindAndCard) {
    // Appends the eleven facet arguments to whatever comes before them, which for PrimOpt is the
    // name of the presence property.
    auto facets = [](std::vector<Variant> v) {
        // The values differ from one another so that two swapped facets cannot pass unnoticed. The
        // maximum length of 40000 is above 32767, so it would not survive being narrowed to 16
        // bits.
        for (Variant x : {Variant(int32_t{type_string}), Variant("fmt"), Variant(int32_t{WhitespaceRule_Preserve}),
                          Variant("[a-z]*"), Variant(int32_t{1}), Variant(int32_t{40000}), Variant("a"), Variant("z"),
                          Variant("0"), Variant("zz"), Variant(int32_t{-1})})
            v.push_back(x);
        return v;
    };
    // Keyed by what is left of a method name once AddElm and the group are removed, because the
    // argument list does not depend on the group. An empty list means that the three names are the
    // whole call.
    static const std::map<std::string, std::vector<Variant>> extra = {
        {"ClsMnd", {int32_t{1}, true}},
        {"ClsOpt", {int32_t{1}, int32_t{42}}},
        {"ClsCol", {int32_t{1}}},
        {"AbsClsMnd", {int32_t{0}, Variant("CreateThing")}},
        {"AbsClsOpt", {int32_t{0}, Variant("CreateThing")}},
        {"AbsClsCol", {int32_t{0}}},
        {"PrimMnd", facets({})},
        {"PrimOpt", facets({Variant("IsSet")})},
        {"PrimCol", {}},
        {"EnumMnd", {Variant("ToText"), Variant("FromText")}},
        {"EnumOpt", {Variant("IsSet"), Variant("ToText"), Variant("FromText")}},
        {"EnumCol", {}},
        {"UntpdMnd", {Variant("##other"), Variant("urn:t")}},
        {"UntpdOpt", {Variant("##other"), Variant("urn:t")}},
        {"UntpdCol", {}},
    };
    // Using at makes an unknown kind throw; an index operator would add an empty list and hide the
    // mistake.
    return extra.at(kindAndCard);
}

class ClassInfoTest : public ::testing::Test {
protected:
    // Puts the fake makers in place of the registered ones and keeps what was there. For
    // AddElmSeqClsMnd, skipping six characters gives the class ElementInfoSeqClsMnd.
    void SetUp() override {
        for (const char* m : kElementMethods) {
            const std::string cls = std::string("ElementInfo") + (m + 6);
            previousElements[cls] = RegisterElementDescriptorMaker(cls, &MakeFakeElement);
        }
        for (const char* cls : {"AttributeInfoAny", "AttributeInfoEnum", "AttributeInfoPrimitive"})
            previousAttributes[cls] = RegisterAttributeDescriptorMaker(cls, &MakeFakeAttribute);
    }
    // The makers are registered for the whole process, so the earlier ones are put back, null ones
    // included, before another test runs.
    void TearDown() override {
        for (auto& [cls, maker] : previousElements) RegisterElementDescriptorMaker(cls, maker);
        for (auto& [cls, maker] : previousAttributes) RegisterAttributeDescriptorMaker(cls, maker);
    }
    // The index counts from 0 here, whereas Item, Remove and the restriction checks count from 1.
    // The cast throws if the entry is not a fake.
    static FakeElementInfo& ElementAt(ClassInfo& info, std::size_t i) {
        return dynamic_cast<FakeElementInfo&>(info.Elements().At(i));
    }
    static FakeAttributeInfo& AttributeAt(ClassInfo& info, std::size_t i) {
        return dynamic_cast<FakeAttributeInfo&>(info.Attributes().At(i));
    }
    std::map<std::string, ElementDescriptorMaker> previousElements;
    std::map<std::string, AttributeDescriptorMaker> previousAttributes;
};

TEST(ClassInfo, NewValuesAndListsMadeOnce) {
    // Made by its registered name and read by property name, so this test also covers the class
    // registration and the dispatch table.
    Variant info = bv::com::CreateObject("BvXmlComLib5.ClassInfo");
    for (const char* flag : {"IsClassDerived", "FromXmlFailIfAttributeUnknown", "AllowText"})
        EXPECT_FALSE(bv::com::GetProperty(info, flag).boolVal()) << flag;
    EXPECT_EQ(bv::com::GetProperty(info, "GroupType").intVal(), 0);
    EXPECT_EQ(bv::com::GetProperty(info, "ElementType").intVal(), 0);
    EXPECT_EQ(bv::com::GetProperty(info, "ElementName").strVal(), "");
    EXPECT_EQ(bv::com::GetProperty(info, "ElementNamespaceURI").strVal(), "");
    EXPECT_TRUE(bv::com::GetProperty(info, "ClassFactory").objVal() == nullptr);
    Variant elements = bv::com::GetProperty(info, "HiddenElements");
    EXPECT_EQ(bv::com::GetProperty(elements, "Count").intVal(), 0);
    // Comparing object identity, not content, shows that a second read returns the same list and
    // does not make a new one.
    EXPECT_EQ(elements.objVal(), bv::com::GetProperty(info, "HiddenElements").objVal());
    Variant attributes = bv::com::GetProperty(info, "HiddenAttributes");
    EXPECT_EQ(attributes.objVal(), bv::com::GetProperty(info, "HiddenAttributes").objVal());
    EXPECT_NE(attributes.objVal(), elements.objVal());

    // Numbers written by name must arrive as typed enumeration values: 2 is read back as All and 1
    // as PseudoElement.
    bv::com::LetProperty(info, "GroupType", int32_t{2});
    bv::com::LetProperty(info, "ElementType", int32_t{1});
    bv::com::LetProperty(info, "ElementName", "e");
    // A serialization context serves as the factory because only the reference is stored and
    // compared here; no factory method is called on it.
    auto factory = bv::com::CreateObject("BvXmlComLib5.XmlSerializationContext");
    bv::com::SetProperty(info, "ClassFactory", Variant(factory));
    // Casting to the class itself shows that the late-bound writes and the typed getters share the
    // same fields.
    auto& c = dynamic_cast<ClassInfo&>(*info.objVal());
    EXPECT_EQ(c.GroupType(), XmlGroupType::All);
    EXPECT_EQ(c.ElementType(), XmlElementType::PseudoElement);
    EXPECT_EQ(c.ElementName(), "e");
    EXPECT_EQ(c.ClassFactory(), factory);
}

TEST(ClassInfo, AMissingDescriptorIsNamedAndNothingIsAppended) {
    ClassInfo info;
    // Until its area registers it, a descriptor class cannot be made.
    const ElementDescriptorMaker previous = RegisterElementDescriptorMaker("ElementInfoSeqPrimCol", nullptr);
    // ErrorOf turns the thrown error into a value, so the next statement still runs and puts the
    // earlier maker back.
    auto e = ErrorOf([&] { info.AddElmSeqPrimCol("a", "", "A"); });
    RegisterElementDescriptorMaker("ElementInfoSeqPrimCol", previous);
    if (!previous) {
        EXPECT_EQ(e.number(), 429);
        EXPECT_EQ(e.description(), "The descriptor ElementInfoSeqPrimCol is not available");
        EXPECT_EQ(info.Elements().Count(), 0);
    }
}

TEST_F(ClassInfoTest, EveryElementMethodByNameMakesItsDescriptor) {
    // Held by a counted pointer because the object is wrapped in a Variant to be called by name;
    // tests that use the C++ methods directly can keep it on the stack.
    auto info = bv::com::MakePtr<ClassInfo>();
    Variant v(info);
    for (const char* m : kElementMethods) {
        std::string rest = std::string(m + 6);  // group, kind, cardinality
        // Removes the group: AllAbsClsMnd becomes AbsClsMnd. No kind begins with a group name, so
        // at most one pass of the loop cuts anything.
        for (const char* g : {"Seq", "All", "Choice"})
            if (rest.rfind(g, 0) == 0) rest = rest.substr(std::string(g).size());
        // The element name contains the method name, which lets the loop further down prove that
        // the descriptors stand in call order.
        std::vector<Variant> args{Variant(std::string("e_") + m), Variant("urn:e"), Variant("P")};
        for (const Variant& x : Extra(rest)) args.push_back(x);
        // Number 0 means that no error was raised. The assertion ends the test at the first
        // failing method, since one missing descriptor would shift the indexes after it.
        ASSERT_EQ(ErrorOf([&] { bv::com::CallMethod(v, m, args); }).number(), 0) << m;
    }
    // Must hold before the fixed indexes below are used.
    ASSERT_EQ(info->Elements().Count(), 40);
    for (std::size_t i = 0; i < 40; ++i) {
        FakeElementInfo& d = ElementAt(*info, i);
        EXPECT_EQ(d.className, std::string("ElementInfo") + (kElementMethods[i] + 6));
        EXPECT_EQ(d.args.elementName, std::string("e_") + kElementMethods[i]);  // registration order
        EXPECT_EQ(d.args.elementNamespace, "urn:e");
        EXPECT_EQ(d.args.propertyName, "P");
    }
    // The packing of one of each shape.
    const ElementDescriptorArgs& prim = ElementAt(*info, 10).args;  // AddElmAllPrimOpt
    // These values are the facet list from Extra in the order it was passed, so each line ties one
    // argument position to one field.
    EXPECT_EQ(prim.propertyIsValidName, "IsSet");
    EXPECT_EQ(prim.dataType, type_string);
    EXPECT_EQ(prim.formatOverride, "fmt");
    EXPECT_EQ(prim.wsRule, WhitespaceRule_Preserve);
    EXPECT_EQ(prim.restrictions.pattern, "[a-z]*");
    EXPECT_EQ(prim.restrictions.iMinLength, 1);
    EXPECT_EQ(prim.restrictions.iMaxLength, 40000);
    EXPECT_EQ(prim.restrictions.minInclusive, "a");
    EXPECT_EQ(prim.restrictions.maxInclusive, "z");
    EXPECT_EQ(prim.restrictions.minExclusive, "0");
    EXPECT_EQ(prim.restrictions.maxExclusive, "zz");
    EXPECT_EQ(prim.restrictions.iLength, -1);
    const ElementDescriptorArgs& clsMnd = ElementAt(*info, 9).args;  // AddElmAllClsMnd
    // The integer 1 passed in for the class kinds arrives as PseudoElement, and the true after it
    // as the flag for mandatory elements.
    EXPECT_EQ(clsMnd.classElementType, XmlElementType::PseudoElement);
    EXPECT_TRUE(clsMnd.classContainsMandatoryElements);
    EXPECT_EQ(ElementAt(*info, 0).args.classTypeId, 42);                    // AddElmChoiceClsOpt
    EXPECT_EQ(ElementAt(*info, 2).args.enumFromStringFnName, "FromText");  // AddElmChoiceEnumOpt
    EXPECT_EQ(ElementAt(*info, 5).args.namespaceRestriction, "##other");   // AddElmAllUntpdMnd
    EXPECT_EQ(ElementAt(*info, 18).args.createClassMethodName, "CreateThing");  // AddElmAllAbsClsMnd

    // The list by name: 1-based, in order, 9 outside; enumeration in order.
    Variant list = bv::com::GetProperty(v, "HiddenElements");
    std::vector<Variant> one{int32_t{1}};
    EXPECT_EQ(bv::com::GetProperty(list, "Item", one).objVal(), bv::com::Ptr<bv::com::Object>(info->Elements().ObjectAt(0)));
    // 0 and 41 are the nearest positions outside the valid range of 1 to 40.
    for (int32_t bad : {0, 41}) {
        std::vector<Variant> b{bad};
        EXPECT_EQ(ErrorOf([&] { bv::com::GetProperty(list, "Item", b); }).number(), 9);
    }
    int seen = 0;
    auto walk = bv::com::ptr_cast<bv::com::Dispatch>(list.objVal())->NewEnum();
    // The counter goes up after the body, so it is the zero-based index during a pass and the
    // number of items once the walk ends.
    for (Variant x; walk->Next(x); ++seen)
        EXPECT_EQ(x.objVal(), bv::com::Ptr<bv::com::Object>(info->Elements().ObjectAt(static_cast<std::size_t>(seen))));
    EXPECT_EQ(seen, 40);
}

TEST_F(ClassInfoTest, AnInitialiserErrorPassesAndNothingIsAppended) {
    ClassInfo info;
    // The maker throws before the list is touched. Number and source must come through unchanged,
    // and the count stays 0.
    auto e = ErrorOf([&] { info.AddElmSeqEnumCol("refused", "", "P"); });
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.source(), "initialiser");
    EXPECT_EQ(info.Elements().Count(), 0);
}

TEST_F(ClassInfoTest, AttributeMethods) {
    ClassInfo info;
    info.AddAttrAny("any", "", "AnyProp", "##other", "urn:t");
    info.AddAttrEnum("kind", "urn:a", "Kind", "KindIsSet", true, "KindToText", "KindFromText");
    // The sixth argument, "19", is the data type and the eighth, "1", the whitespace rule. The 3
    // is the maximum length, after an unset minimum.
    info.AddAttrPrimitive("when", "", "When", "WhenIsSet", false, "19", "fmt", "1", "", -1, 3, "", "", "", "", -1);
    ASSERT_EQ(info.Attributes().Count(), 3);
    EXPECT_EQ(AttributeAt(info, 0).className, "AttributeInfoAny");
    EXPECT_EQ(AttributeAt(info, 0).args.anyAttributeNamespace, "##other");
    EXPECT_EQ(AttributeAt(info, 0).args.defaultNamespace, "urn:t");
    EXPECT_EQ(AttributeAt(info, 1).className, "AttributeInfoEnum");
    EXPECT_TRUE(AttributeAt(info, 1).args.optional);
    EXPECT_EQ(AttributeAt(info, 1).args.enumToStringFnName, "KindToText");
    const AttributeDescriptorArgs& when = AttributeAt(info, 2).args;
    EXPECT_EQ(AttributeAt(info, 2).className, "AttributeInfoPrimitive");
    EXPECT_EQ(when.dataType, type_datetime);  // "19"
    EXPECT_EQ(when.formatOverride, "fmt");
    EXPECT_EQ(when.wsRule, WhitespaceRule_Preserve);  // "1"
    EXPECT_EQ(when.restrictions.iMaxLength, 3);

    // The sixth and eighth texts must be numbers: 13 before anything is made.
    struct Bad {
        const char* type;
        const char* rule;
    } bad[] = {{"x", "1"}, {"", "1"}, {"22", "x"}, {"22", ""}};
    // Two cases spoil the type and two the rule, each time once with a letter and once with empty
    // text, so empty text is an error and not a default.
    for (const Bad& b : bad) {
        auto e = ErrorOf([&] {
            info.AddAttrPrimitive("a", "", "A", "", false, b.type, "", b.rule, "", -1, -1, "", "", "", "", -1);
        });
        EXPECT_EQ(e.number(), 13) << b.type << "/" << b.rule;
    }
    // Still the three from the start: the four failed calls left nothing behind.
    EXPECT_EQ(info.Attributes().Count(), 3);
}

TEST_F(ClassInfoTest, RestrictionChecksByPosition) {
    auto info = bv::com::MakePtr<ClassInfo>();
    // The maximum length is 3, so "abc" is just within it and "abcd" raises 100.
    info->AddElmSeqPrimMnd("code", "", "Code", type_string, "", WhitespaceRule_Preserve, "", -1, 3, "", "", "", "", -1);
    // The inclusive minimum is "1", so the value 0 checked below raises 108.
    info->AddAttrPrimitive("n", "", "N", "", false, "4", "", "0", "", -1, -1, "1", "", "", "", -1);
    EXPECT_EQ(ErrorOf([&] { info->CheckElementRestriction(1, Variant("abc")); }).number(), 0);
    EXPECT_EQ(ErrorOf([&] { info->CheckElementRestriction(1, Variant("abcd")); }).number(), 100);
    EXPECT_EQ(ErrorOf([&] { info->CheckAttributeRestriction(1, Variant(int32_t{0})); }).number(), 108);
    // Each list holds one descriptor, so 1 is the only valid position. 0 and 2 lie on either side
    // of it, and -1 checks that a negative position is not turned into a large index.
    for (int16_t bad : {0, 2, -1}) {
        EXPECT_EQ(ErrorOf([&] { info->CheckElementRestriction(bad, Variant("a")); }).number(), 9);
        EXPECT_EQ(ErrorOf([&] { info->CheckAttributeRestriction(bad, Variant("a")); }).number(), 9);
    }
    // By name too.
    std::vector<Variant> args{int16_t{1}, Variant("abcd")};
    // Gives the same error 100 as the direct call, so dispatch by name passes the helper's error
    // on.
    EXPECT_EQ(ErrorOf([&] { bv::com::CallMethod(Variant(info), "CheckElementRestriction", args); }).number(), 100);
}

TEST(ClassInfo, FakeDescriptorsAppendedThroughTheList) {
    ClassInfo info;
    ElementDescriptorArgs a;
    a.elementName = "x";
    // Adds to the list directly, without the registration methods, so no maker has to be
    // registered and the fixture is not needed.
    for (int i = 0; i < 3; ++i) info.Elements().Add(bv::com::MakePtr<FakeElementInfo>("Fake", a));
    EXPECT_EQ(info.HiddenElements()->Count(), 3);
    // Only descriptors go in.
    EXPECT_EQ(ErrorOf([&] { info.Elements().Add(bv::com::MakePtr<FakeAttributeInfo>("Fake", AttributeDescriptorArgs{})); })
                  .number(),
              13);
    // Counts from 1, so this takes out the middle one of three. Position 3 was valid before this
    // call and raises 9 after it, since two remain.
    info.Elements().Remove(2);
    EXPECT_EQ(info.Elements().Count(), 2);
    EXPECT_EQ(ErrorOf([&] { info.Elements().Remove(3); }).number(), 9);
}

}  // namespace
}  // namespace BvXmlComLib5
