// The tree's objects on their own: checked properties, collections, fall-through of
// references, the splitter, the property map, the suffix counter and late binding.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parser/xdr/property_map.h"
#include "parser/xdr/xdr_attribute.h"
#include "parser/xdr/xdr_element.h"
#include "parser/xdr/xdr_element_type.h"
#include "parser/xdr/xdr_element_type_col.h"
#include "parser/xdr/xdr_helpers.h"
#include "parser/xdr/xdr_schema.h"
#include "platform/com/class_registry.h"
#include "platform/com/testing/error_of.h"
#include "platform/xml/dom.h"

namespace bv::xdr {
namespace {

using com::testing::ErrorOf;

// One row of the table below. `set` and `get` work on objects that the test body owns, so a row
// must not outlive them. The last entry of `accepted` matters: it is the value still in place when
// the refused ones are tried.
struct CheckCase {
    const char* property;
    std::function<void(const std::string&)> set;
    std::function<std::string()> get;
    std::vector<std::string> accepted;
    std::vector<std::string> refused;
    const char* source;
    const char* text;  // null: the data-type message
};

// Runs every row through one object per class. The Attribute.Required row reads OwnRequired, not
// Required, so that the fall-through to a linked declaration plays no part in what is compared.
TEST(XdrCheckedProperties, AcceptTheirSetAndRefuseTheRestKeepingTheOldValue) {
    auto type = com::MakePtr<XdrElementType>();
    auto attrType = com::MakePtr<XdrAttributeType>();
    auto attr = com::MakePtr<XdrAttribute>();
    auto elem = com::MakePtr<XdrElement>();
    const std::vector<CheckCase> cases = {
        {"Content", [&](auto v) { type->SetContent(v); }, [&] { return type->Content(); },
         {"empty", "textOnly", "eltOnly", "mixed"}, {"TextOnly", "", "eltonly"},
         "Content", "Content must be either empty, textOnly, eltOnly or mixed"},
        {"Order", [&](auto v) { type->SetOrder(v); }, [&] { return type->Order(); },
         {"one", "seq", "many"}, {"One", "", "all"}, "Order", "Order must be either one, seq or many"},
        {"Model", [&](auto v) { type->SetModel(v); }, [&] { return type->Model(); },
         {"open", "closed"}, {"Open", ""}, "Model", "Model must be either open or closed"},
        {"AttributeType.Required", [&](auto v) { attrType->SetRequired(v); }, [&] { return attrType->Required(); },
         {"yes", "no"}, {"Yes", "", "true"}, "Required", "Required must be either yes or no"},
        {"Attribute.Required", [&](auto v) { attr->SetRequired(v); }, [&] { return attr->OwnRequired(); },
         {"yes", "no"}, {"YES", ""}, "Required", "Required must be either yes or no"},
        {"MaxOccurs", [&](auto v) { elem->SetMaxOccurs(v); }, [&] { return elem->MaxOccurs(); },
         {"*", "1"}, {"2", "unbounded", "", "0"}, "MaxOccurs", "MaxOccurs must be either 1 or *"},
        {"MinOccurs", [&](auto v) { elem->SetMinOccurs(v); }, [&] { return elem->MinOccurs(); },
         {"0", "1"}, {"2", "", "*"}, "MinOccurs", "MinOccurs must be either 0 or 1"},
        {"ElementType", [&](auto v) { type->SetElementType(v); }, [&] { return type->ElementType(); },
         {"int", "group", "dateTime.tz", "string"}, {"integer", "Int", "", "xs:string"}, "IsAttributeTypeValid",
         nullptr},
        {"AttributeType", [&](auto v) { attrType->SetAttributeType(v); }, [&] { return attrType->AttributeType(); },
         {"enumeration", "group", "bin.hex"}, {"decimal", ""}, "IsAttributeTypeValid", nullptr},
    };
    for (const auto& c : cases) {
        // Accepted values go first so that the property holds a known good value before anything
        // is refused. An error number of 0 stands for a call that raised nothing.
        for (const auto& v : c.accepted) {
            EXPECT_EQ(ErrorOf([&] { c.set(v); }).number(), 0) << c.property << " " << v;
            EXPECT_EQ(c.get(), v) << c.property;
        }
        // For Model the loop above ends on "closed", so `kept` is "closed" and must still be read
        // back after "Open" has been refused.
        const std::string kept = c.get();
        for (const auto& v : c.refused) {
            const com::ComError e = ErrorOf([&] { c.set(v); });
            EXPECT_EQ(e.number(), 613) << c.property << " " << v;
            // The source of a refused value is the property or the checking function, such as
            // "MaxOccurs" or "IsAttributeTypeValid", and not the class name that the collections
            // report.
            EXPECT_EQ(e.source(), c.source) << c.property;
            if (c.text) {
                EXPECT_EQ(e.description(), c.text) << c.property;
            } else {
                // Only the heading is compared, with the refused value inside it; the names that
                // follow it are covered by the next test.
                EXPECT_TRUE(e.description().starts_with("Attribute Type " + v +
                                                        ", is invalid must be one of the following:-\r\n"))
                    << e.description();
            }
            EXPECT_EQ(c.get(), kept) << c.property << " after " << v;
        }
    }
}

// Pins the list inside the message: 36 lines are one heading and 35 names. The splitter makes no
// piece after a final delimiter, so a closing line break would not change the count.
TEST(XdrCheckedProperties, TheDataTypeMessageListsTheThirtyFiveNamesEndingWithString) {
    const com::ComError e = ErrorOf([] { IsAttributeTypeValid("integer"); });
    const auto lines = SplitByDelimiter(e.description(), "\r\n");
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[0], "Attribute Type integer, is invalid must be one of the following:-");
    EXPECT_EQ(lines[1], "bin.base64");
    EXPECT_EQ(lines[35], "string");
    // "group" passes the check, as the table above shows for both type properties, yet the message
    // does not list it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "group"), 0);
}

// Each delimiter closes a piece, even an empty one, while the text after the last delimiter counts
// only if there is some. So " a" gives two pieces, "a " gives one, and two blanks alone give two
// empty pieces.
TEST(XdrSplitByDelimiter, PiecesAtEachDelimiter) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a b", {"a", "b"}},
        {" a", {"", "a"}},
        {"a ", {"a"}},
        {"", {}},
        {"a b  c", {"a", "b", "", "c"}},
        {"abc", {"abc"}},
        {"  ", {"", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitByDelimiter(c.text, " "), c.pieces) << "[" << c.text << "]";
    // A longer delimiter is matched as a whole: "a--b--" is cut twice, and nothing is left after
    // the second cut to make a third piece.
    EXPECT_EQ(SplitByDelimiter("a--b--", "--"), (std::vector<std::string>{"a", "b"}));
}

// Covers the two kinds of object member. Collections and descriptions come into being when first
// read and are then kept by their owner, while links to declarations stay null until something
// sets them.
TEST(XdrObjects, ObjectMembersAreMadeOnFirstReadAndKeptLinksStartEmpty) {
    auto schema = com::MakePtr<XdrSchema>();
    auto type = com::MakePtr<XdrElementType>();
    auto attrType = com::MakePtr<XdrAttributeType>();
    auto attr = com::MakePtr<XdrAttribute>();
    auto elem = com::MakePtr<XdrElement>();
    const std::vector<std::pair<const char*, std::function<com::Object*()>>> members = {
        {"Schema.UserAttributes", [&] { return schema->UserAttributes().get(); }},
        {"Schema.UserElements", [&] { return schema->UserElements().get(); }},
        {"Schema.Properties", [&] { return schema->Properties().get(); }},
        {"Schema.Description", [&] { return schema->Description().get(); }},
        {"Schema.AttributeTypes", [&] { return schema->AttributeTypes().get(); }},
        {"Schema.ElementTypes", [&] { return schema->ElementTypes().get(); }},
        {"ElementType.Elements", [&] { return type->Elements().get(); }},
        {"ElementType.Attributes", [&] { return type->Attributes().get(); }},
        {"ElementType.AttributeTypes", [&] { return type->AttributeTypes().get(); }},
        {"ElementType.Description", [&] { return type->Description().get(); }},
        {"AttributeType.EnumerationValues", [&] { return attrType->EnumerationValues().get(); }},
        {"AttributeType.Description", [&] { return attrType->Description().get(); }},
        {"Attribute.UserElements", [&] { return attr->UserElements().get(); }},
        {"Element.Properties", [&] { return elem->Properties().get(); }},
        {"Description.Elements", [&] { return schema->Description()->Elements().get(); }},
    };
    for (const auto& [name, read] : members) {
        // The getter's own Ptr is gone once `read` returns, so this raw pointer stays valid only
        // because the owner keeps the member it made. The same address on the second read shows
        // that it did.
        com::Object* first = read();
        ASSERT_NE(first, nullptr) << name;
        EXPECT_EQ(read(), first) << name;
    }
    // Reading a link must not create a declaration, since callers tell an unlinked reference by
    // the null.
    EXPECT_FALSE(attr->AttributeType());
    EXPECT_FALSE(elem->ElementType());
    // The occurrence limits have a value before any setter runs, whereas Content stays empty until
    // it is set.
    EXPECT_EQ(elem->MinOccurs(), "1");
    EXPECT_EQ(elem->MaxOccurs(), "1");
    EXPECT_EQ(type->Content(), "");
    EXPECT_EQ(schema->ElementTypes()->Count(), 0);
}

// Follows one reference through its three states: unlinked without values of its own, linked
// without them, and linked with them.
TEST(XdrObjects, AReferenceReadsItsOwnValueOrItsDeclarationsAndUnlinkedFailsWith91) {
    auto decl = com::MakePtr<XdrAttributeType>();
    decl->SetRequired("yes");
    decl->SetDefaultValue("d");
    auto ref = com::MakePtr<XdrAttribute>();
    // Neither an own value nor a link is there, so the read has nowhere to go and raises 91
    // instead of answering with empty text.
    EXPECT_EQ(ErrorOf([&] { (void)ref->Required(); }).number(), 91);
    EXPECT_EQ(ErrorOf([&] { (void)ref->DefaultValue(); }).number(), 91);
    ref->SetAttributeType(decl);
    // The reference still has no values of its own, so "yes" and "d" come from the declaration.
    EXPECT_EQ(ref->Required(), "yes");
    EXPECT_EQ(ref->DefaultValue(), "d");
    ref->SetRequired("no");
    ref->SetDefaultValue("own");
    // The own value now wins although the declaration still says "yes"; setting it on the
    // reference does not write through the link.
    EXPECT_EQ(ref->Required(), "no");
    EXPECT_EQ(ref->DefaultValue(), "own");
    auto own = com::MakePtr<XdrAttribute>();
    // An own value is returned before the link is looked at, so no 91 arises here.
    own->SetRequired("yes");
    EXPECT_EQ(own->Required(), "yes");  // linked or not
}

// Compares the collections' key rules: element types refuse a repeated name with an error,
// attribute types ignore it silently, and enumeration values and element references have no keys
// at all.
TEST(XdrCollections, PositionsKeysAndTheirErrors) {
    auto types = com::MakePtr<XdrElementTypeCol>();
    for (const char* n : {"A", "B", "C"}) {
        auto t = com::MakePtr<XdrElementType>();
        t->SetElementName(n);
        types->Add(t);
    }
    EXPECT_EQ(types->Count(), 3);
    EXPECT_EQ(types->Item(com::Variant(2))->ElementName(), "B");
    // Any numeric variant selects by position, so a floating 2.0 finds the same member as the
    // integer 2.
    EXPECT_EQ(types->Item(com::Variant(2.0))->ElementName(), "B");
    EXPECT_EQ(types->Item(com::Variant("C"))->ElementName(), "C");
    // With three members the valid positions are 1 to 3, so these probe just below, just above and
    // a negative number.
    for (int bad : {0, 4, -1}) {
        const com::ComError e = ErrorOf([&] { types->Item(com::Variant(bad)); });
        EXPECT_EQ(e.number(), 9) << bad;
        EXPECT_EQ(e.source(), "XdrElementTypeCol");
    }
    const com::ComError missing = ErrorOf([&] { types->Item(com::Variant("a")); });  // exact names
    EXPECT_EQ(missing.number(), 5);
    EXPECT_EQ(missing.source(), "XdrElementTypeCol");
    EXPECT_EQ(missing.description(), "The element [a] could not be found in the collection\r\n");
    auto again = com::MakePtr<XdrElementType>();
    again->SetElementName("B");
    // The new object is a different one, but its name is taken. The error must come before
    // anything is stored, which the unchanged count of 3 below confirms.
    const com::ComError dup = ErrorOf([&] { types->Add(again); });
    EXPECT_EQ(dup.number(), 457);
    EXPECT_EQ(dup.source(), "XdrElementTypeCol");
    EXPECT_EQ(dup.description(),
              "The element [B] has already been entered into the collection\r\n"
              "This key is already associated with an element of this collection");
    EXPECT_EQ(types->Count(), 3);

    // Keyed exactly: "id" and "ID" are two declarations; the first of a name stays.
    auto attrs = com::MakePtr<XdrAttributeTypeCol>();
    // The type goes through the checked setter, so the helper works only with accepted data type
    // names.
    const auto decl = [](const char* name, const char* type) {
        auto y = com::MakePtr<XdrAttributeType>();
        y->SetAttributeName(name);
        y->SetAttributeType(type);
        return y;
    };
    attrs->Add(decl("id", "id"));
    attrs->Add(decl("ID", "int"));
    // The second "id" is dropped without an error: the count stays 2 and the lookup below still
    // finds the type "id", not "string".
    attrs->Add(decl("id", "string"));
    EXPECT_EQ(attrs->Count(), 2);
    EXPECT_EQ(attrs->Item(com::Variant("id"))->AttributeType(), "id");
    EXPECT_EQ(attrs->Item(com::Variant("ID"))->AttributeType(), "int");
    EXPECT_TRUE(attrs->Exists("ID"));
    EXPECT_FALSE(attrs->Exists("Id"));
    EXPECT_EQ(ErrorOf([&] { attrs->Item(com::Variant("Id")); }).number(), 5);

    // Unkeyed collections refuse a text index.
    auto values = com::MakePtr<XdrEnumerationValueCol>();
    values->Add("x");
    EXPECT_EQ(values->Item(com::Variant(1)), "x");
    // The value "x" is in the collection, but a text index is never matched against values, so
    // this gives 5; a position past the end gives 9.
    EXPECT_EQ(ErrorOf([&] { values->Item(com::Variant("x")); }).number(), 5);
    EXPECT_EQ(ErrorOf([&] { values->Item(com::Variant(2)); }).number(), 9);
    auto refs = com::MakePtr<XdrElementCol>();
    refs->Add(com::MakePtr<XdrElement>());
    // A digit held as text is still text, so "1" is not taken as the first position.
    EXPECT_EQ(ErrorOf([&] { refs->Item(com::Variant("1")); }).number(), 5);
}

TEST(XdrCollections, UserAttributesKeepNamesThatDifferOnlyInCase) {
    auto doc = xml::Document::Create();
    // Four attributes are expected because the namespace declaration counts as one of them. Names
    // are kept with their prefix, so "a" and "p:a" do not collide.
    ASSERT_TRUE(doc->loadXML("<e a='1' A='2' xmlns:p='urn:p' p:a='3'/>"));
    auto attrs = com::MakePtr<XdrUserAttributeCol>();
    attrs->AddFromNode(doc->documentElement());
    ASSERT_EQ(attrs->Count(), 4);
    EXPECT_EQ(attrs->Item(com::Variant(1))->AttributeName(), "a");
    EXPECT_EQ(attrs->Item(com::Variant("A"))->AttributeValue(), "2");
    EXPECT_EQ(attrs->Item(com::Variant(3))->AttributeName(), "xmlns:p");
    EXPECT_EQ(attrs->Item(com::Variant("p:a"))->AttributeValue(), "3");
    EXPECT_TRUE(attrs->Exists("A"));
    // Unlike a repeated attribute declaration, a repeated user attribute name is an error.
    EXPECT_EQ(ErrorOf([&] { attrs->Add("a", "again"); }).number(), 457);
}

// Add compares names exactly when it decides whether to replace, but the underlying keys ignore
// case. A name that differs only in case is therefore neither replaced nor added.
TEST(XdrPropertyMap, AddsOrReplacesAndKeysWithoutCase) {
    auto map = com::MakePtr<PropertyMap>();
    map->Add("Size", com::Variant(1));
    // The same spelling replaces the entry, so one entry remains and its value is 2.
    map->Add("Size", com::Variant(2));
    EXPECT_EQ(map->Count(), 1);
    EXPECT_EQ(map->Item("Size")->PropertyValue(), com::Variant(2));
    EXPECT_EQ(map->Item("SIZE")->PropertyName(), "Size");  // lookups ignore case
    EXPECT_FALSE(map->Exists("SIZE"));                    // Exists does not
    // "size" is not the exact name "Size", so nothing is replaced, and its key then clashes with
    // the one already there: 457.
    EXPECT_EQ(ErrorOf([&] { map->Add("size", com::Variant(3)); }).number(), 457);

    auto obj = com::MakePtr<XdrElementType>();
    map->Add("Obj", com::Variant(com::Ptr<com::Object>(obj)));
    // An object value comes back as the very same object, not as a copy.
    EXPECT_EQ(map->Item("Obj")->PropertyValue().objVal().get(), obj.get());
    // Remove ignores case as Item does, so "size" takes out "Size" and leaves only "Obj". The
    // second removal then finds nothing and raises 5.
    map->Remove("size");
    EXPECT_EQ(map->Count(), 1);
    EXPECT_EQ(ErrorOf([&] { map->Remove("Size"); }).number(), 5);
    EXPECT_EQ(ErrorOf([&] { map->Item("Nope"); }).number(), 5);
}

TEST(XdrSchemaObject, NextUniqueIdKeepsTheSequenceAndNeverRepeatsAPair) {
    auto schema = com::MakePtr<XdrSchema>();
    std::vector<std::string> ids;
    // Index i holds the id made for counter i, so the expected cases must be checked before the
    // sort below destroys that order. The run goes past 676 because 26 times 26 letter pairs are
    // used up there.
    for (int i = 0; i <= 700; ++i) ids.push_back(schema->NextUniqueID());
    const struct {
        // The second letter is the counter modulo 26. The first fits counter / 26 rounded with
        // halves to even: 13 gives 0.5, so A; 39 gives 1.5, so C; 65 gives 2.5, so C again. CN was
        // already handed out at 39, so 65 carries its counter as CN65.
        int counter;
        const char* id;
    } cases[] = {{0, "AA"}, {1, "AB"}, {13, "AN"}, {14, "BO"}, {25, "BZ"}, {26, "BA"},
                 {39, "CN"}, {65, "CN65"}, {676, "AA676"}, {677, "AB677"}};
    for (const auto& c : cases) EXPECT_EQ(ids[c.counter], c.id) << c.counter;
    // Sorting puts equal ids side by side, so one pass over neighbours finds any repeat.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST(XdrSchemaObject, CreatedByProgIdAndReachedLateBound) {
    // The ProgID has to be registered before CreateObject can find it.
    RegisterXdrSchemaClasses();
    const com::Ptr<com::Dispatch> obj = com::CreateObject("BVXDRSchemaLib5.XdrSchema");
    ASSERT_TRUE(obj);
    ASSERT_NE(dynamic_cast<XdrSchema*>(obj.get()), nullptr);
    com::Variant schema{com::Ptr<com::Object>(obj)};
    const com::Variant types = com::GetProperty(schema, "ElementTypes");
    EXPECT_EQ(com::GetProperty(types, "Count"), com::Variant(int32_t(0)));
    // Reading this property changes the schema: each read uses up one id. The second read gives
    // "AB" for that reason, and its lower-case spelling shows that member names ignore case.
    EXPECT_EQ(com::GetProperty(schema, "NextUniqueID"), com::Variant("AA"));
    EXPECT_EQ(com::GetProperty(schema, "nextuniqueid"), com::Variant("AB"));
    // ParseSchema's second argument may be left out.
    com::Variant args[] = {com::Variant("/nonexistent/x.xdr")};
    // The file does not exist, so some error is certain; which one is left open.
    EXPECT_NE(ErrorOf([&] { com::CallMethod(schema, "ParseSchema", args); }).number(), 0);

    // Default members and enumeration.
    auto type = com::MakePtr<XdrElementType>();
    type->SetElementName("Book");
    // An element type's default member answers with its name; the collection's default member is
    // Item, so the argument 1 below yields the element type itself.
    EXPECT_EQ(type->Invoke("", com::DISPATCH_PROPERTYGET, {}), com::Variant("Book"));
    auto col = com::MakePtr<XdrElementTypeCol>();
    col->Add(type);
    com::Variant one[] = {com::Variant(1)};
    EXPECT_EQ(com::GetProperty(col->Invoke("", com::DISPATCH_PROPERTYGET, one), "ElementName"), com::Variant("Book"));
    EXPECT_TRUE(col->HasMember("NewEnum"));
    auto e = col->NewEnum();
    com::Variant v;
    // Must succeed before `v` is used as an object. The enumerator hands out the stored object
    // itself and reports the end on the following call.
    ASSERT_TRUE(e->Next(v));
    EXPECT_EQ(v.objVal().get(), type.get());
    EXPECT_FALSE(e->Next(v));
}

}  // namespace
}  // namespace bv::xdr
