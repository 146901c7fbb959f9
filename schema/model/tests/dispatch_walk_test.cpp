// The model through Dispatch alone, as templates and scripts reach it: creation by ProgID,
// members by name, default members, Count and enumeration.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/dispatch.h"
#include "schema/model/registration.h"

namespace bv::schema {
namespace {

using com::Ptr;
using com::Variant;

// The object goes into a Variant because Get, Call and the property setters all take their target
// as one, the way a script holds it. An unknown or uncreatable ProgID leaves here as a ComError.
Variant Create(const std::string& progId) { return Variant(Ptr<com::Object>(com::CreateObject(progId))); }

// An empty name asks for the default member, and with arguments it indexes a collection:
// Get(classes, "", {2}) answers the same item as Get(classes, "Item", {2}).
Variant Get(const Variant& obj, std::string_view name, std::vector<Variant> args = {}) {
    return com::GetProperty(obj, name, args);
}
Variant Call(const Variant& obj, std::string_view name, std::vector<Variant> args = {}) {
    return com::CallMethod(obj, name, args);
}

// Walks a collection with its enumerator, answering the default member of each item.
std::vector<std::string> Names(const Variant& col) {
    std::vector<std::string> names;
    // A Variant holds a plain object, so it must be cast to Dispatch before NewEnum can be called.
    // Next fills item and returns false after the last one, which ends the loop.
    Ptr<com::Enumerator> e = com::ptr_cast<com::Dispatch>(col.objVal())->NewEnum();
    Variant item;
    while (e->Next(item)) names.push_back(com::CStr(Get(item, "")));
    return names;
}

// Each test registers the classes itself, so any of them can run alone, and registering again in
// the same process must do no harm.
TEST(DispatchWalk, BuildAndReadASmallModel) {
    RegisterSchemaModelClasses();
    Variant schema = Create("BVSchemaLib5.Schema");
    Variant ns = Call(Get(schema, "Namespaces"), "Add");
    com::LetProperty(ns, "SchemaNamespace", "urn:shop");
    Variant classes = Get(schema, "Classes");
    // The order matters: indexes start at 1, so Order becomes item 1 and Line item 2, and the
    // reads below rely on that.
    for (const char* name : {"Order", "Line"}) {
        Variant cls = Call(classes, "Add");
        com::LetProperty(cls, "Name", name);
        com::SetProperty(cls, "Namespace", ns);
    }
    Variant order = Get(classes, "Item", {Variant(1)});
    Variant attr = Create("BVSchemaLib5.AttributeClass.1");
    com::LetProperty(attr, "name", "Lines");  // names without regard to case
    com::SetProperty(attr, "ClassDefinition", Get(classes, "", {Variant(2)}));
    Call(Get(order, "Attributes"), "Add", {attr});
    com::LetProperty(Get(classes, "Item", {Variant(2)}), "IsAbstract", Variant(true));

    // The enumerator must yield the classes in the order they were added.
    EXPECT_EQ(Names(classes), (std::vector<std::string>{"Order", "Line"}));
    EXPECT_EQ(com::CLng(Get(classes, "Count")), 2);
    // The attribute is read back through the collection's default member, and its own default
    // member must be its name.
    Variant a = Get(Get(order, "Attributes"), "", {Variant(1)});
    EXPECT_EQ(com::CStr(Get(a, "")), "Lines");
    EXPECT_EQ(com::CLng(Get(a, "ClassType")), 36);
    EXPECT_EQ(com::CStr(Get(Get(a, "ClassDefinition"), "Name")), "Line");
    // The schema's default member is its namespace collection, which accepts the namespace text as
    // an index as well as a number.
    EXPECT_EQ(com::CStr(Get(Get(Get(schema, ""), "", {Variant("urn:shop")}), "SchemaNamespace")), "urn:shop");
    // Exists needs both parts to match: Order is known in urn:shop, so the same name with
    // urn:other answers false.
    EXPECT_EQ(Call(classes, "Exists", {Variant("Order"), Variant("urn:shop")}), Variant(true));
    EXPECT_EQ(Call(classes, "Exists", {Variant("Order"), Variant("urn:other")}), Variant(false));
    EXPECT_EQ(com::CStr(Get(Call(classes, "FindItem", {Variant("Line"), Variant("urn:shop")}), "Name")), "Line");
    EXPECT_EQ(com::ptr_cast<com::Dispatch>(order.objVal())->TypeName(), "DefClass");
}

TEST(DispatchWalk, BooleansAndNumbersTravelUnchanged) {
    RegisterSchemaModelClasses();
    Variant cls = Create("BVSchemaLib5.DefClass");
    EXPECT_EQ(Get(cls, "IsAbstract"), Variant(false));
    com::LetProperty(cls, "IsAbstract", Variant(true));
    EXPECT_EQ(Get(cls, "IsAbstract"), Variant(true));
    // A Variant true read as a number is -1, so an integer 1 that was turned into a Boolean on the
    // way would come back as -1.
    com::LetProperty(cls, "IsAbstract", Variant(int32_t{1}));
    EXPECT_EQ(com::CLng(Get(cls, "IsAbstract")), 1);  // not made -1
    EXPECT_EQ(com::CLng(Get(cls, "Type")), 5);
    Variant prim = Create("BVSchemaLib5.AttributePrimitive");
    EXPECT_EQ(com::CLng(Get(prim, "DataType")), 13);
    EXPECT_EQ(com::CLng(Get(prim, "MaxLength")), -1);
}

TEST(DispatchWalk, ErrorsKeepNumberSourceAndText) {
    RegisterSchemaModelClasses();
    Variant classes = Get(Create("BVSchemaLib5.Schema"), "Classes");
    try {
        // The collection is empty, so even the first index is out of range.
        Call(classes, "Remove", {Variant(1)});
        FAIL();
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), com::E_FAIL);
        EXPECT_EQ(e.source(), "BVSchemaLib5.DefClassCol.1");
        EXPECT_EQ(e.description(), "Subscript out of range");
    }
    Variant attr = Create("BVSchemaLib5.AttributeClass");
    try {
        com::SetProperty(attr, "ClassDefinition", Variant(Ptr<com::Object>()));
        FAIL();
    } catch (const com::ComError& e) {
        // This error carries DISP_E_EXCEPTION while the one above carries E_FAIL, so a caller
        // cannot test for one common number.
        EXPECT_EQ(e.number(), com::DISP_E_EXCEPTION);
        EXPECT_EQ(e.description(), "The Property ClassDefinition may not be null");
    }
}

TEST(DispatchWalk, OnlyCreatableClassesCanBeCreated) {
    RegisterSchemaModelClasses();
    // A ProgID is accepted with or without its version suffix, as both Schema entries show.
    // NamespaceCol is the one collection in this list; the collections in the next list must be
    // refused.
    for (const char* progId : {"BVSchemaLib5.Schema", "BVSchemaLib5.Schema.1", "BVSchemaLib5.Namespace",
                               "BVSchemaLib5.NamespaceCol", "BVSchemaLib5.DefClass", "BVSchemaLib5.DefEnum",
                               "BVSchemaLib5.DefEnumValue", "BVSchemaLib5.AttributePrimitive",
                               "BVSchemaLib5.AttributeClass", "BVSchemaLib5.AttributeEnum",
                               "BVSchemaLib5.AttributeAny", "BVSchemaLib5.FastTextReplace.1"})
        EXPECT_TRUE(com::CreateObject(progId)) << progId;
    for (const char* progId : {"BVSchemaLib5.DefClassCol", "BVSchemaLib5.AttributeCol.1", "BVSchemaLib5.SchemaCol",
                               "BVSchemaLib5.BSTRCol", "BVSchemaLib5.VARIANT_BOOLCol", "BVSchemaLib5.longCol"}) {
        try {
            com::CreateObject(progId);
            // ADD_FAILURE lets the loop go on to the remaining ProgIDs, where FAIL would leave the
            // test at the first wrong one.
            ADD_FAILURE() << progId;
        } catch (const com::ComError& e) {
            EXPECT_EQ(e.number(), com::CLASS_E_CLASSNOTAVAILABLE) << progId;
        }
    }
    EXPECT_FALSE(com::ClassRegistry::Instance().IsRegistered("BVSchemaLib5.Attribute"));
}

}  // namespace
}  // namespace bv::schema
