// The project classes as the wizard and the engine reach them: defaults, optional
// properties and their flags, required and optional children, the collections and their
// events, the class factory and the enumeration converter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"
#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "wizard/project/bsw_wizard_project.h"
#include "wizard/project/class_factory.h"
#include "wizard/project/register_classes.h"

namespace bv::wizproj {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;

// Variant is built from a Ptr to Object here, so the Dispatch pointer is widened to its base
// first.
Variant Object(const bv::com::Ptr<bv::com::Dispatch>& p) { return Variant(bv::com::Ptr<bv::com::Object>(p)); }
// Registration is repeated on each call, so a test can run alone or in any order; this counts on
// RegisterWizProjClasses accepting repeats. className is the part of the ProgID after the dot,
// such as "Output_".
Variant New(const std::string& className) {
    RegisterWizProjClasses();
    return Object(bv::com::CreateObject("BVWizProjLib5." + className));
}
Variant Get(const Variant& obj, const std::string& name) { return bv::com::GetProperty(obj, name); }
// args is the call's own copy, so a method that wrote to its arguments would not change the
// caller's values.
Variant Call(const Variant& obj, const std::string& name, std::vector<Variant> args = {}) {
    return bv::com::CallMethod(obj, name, args);
}
// The document of an object written on its own, without the declaration.
std::string Xml(const Variant& obj) { return bv::com::CStr(Call(obj, "ToXml", {Variant(false)})); }

// ErrorOf gives number 0 when nothing is raised, so a call that wrongly succeeds shows up here as
// a number mismatch. These are EXPECTs: a mismatch in one part still lets the other parts and the
// later rows report, and `what` tells which row it was.
void ExpectError(const bv::com::ComError& e, int number, const std::string& source, const std::string& description,
                 const std::string& what) {
    EXPECT_EQ(e.number(), number) << what;
    EXPECT_EQ(e.source(), source) << what;
    EXPECT_EQ(e.description(), description) << what;
}

// What the defaults by name do not show: a new project has no PostBuild and empty lists.
TEST(ProjectClasses, ANewProject) {
    auto p = bv::com::MakePtr<BSWWizardProject>();
    EXPECT_FALSE(p->PostBuild());
    // The two lists exist with a count of 0, so callers can use them without a null check, unlike
    // PostBuild.
    EXPECT_EQ(p->Output_()->SampleXML()->Count(), 0);
    EXPECT_EQ(p->Output_()->SelectedElements()->Count(), 0);
    EXPECT_EQ(p->TargetNamespace(), "");
}

// Every property's default, by name as the engine and scripts read them.
TEST(ProjectClasses, DefaultsByName) {
    // The expected Variant fixes the type as well as the value: MajorVersion must come back as an
    // int16 while SchemaType, also 0, must be an int32.
    struct Row {
        const char* className;
        const char* property;
        Variant expected;
    } rows[] = {
        {"BSWWizardProject", "ProjectVersion", Variant("")},
        {"BSWWizardProject", "IsValid", Variant(false)},
        {"BSWWizardProject", "IsValidIsValid", Variant(true)},
        {"Schema", "FullPathName", Variant("")},
        {"Schema", "SchemaType", Variant(int32_t{0})},
        {"Schema", "XDRAllowAdditionalAttributes", Variant(false)},
        {"Schema", "XDRIgnoreSimpleElements", Variant(false)},
        {"Schema", "CurrentLanguage", Variant(int32_t{0})},
        {"Schema", "IsValidCollectionMapping", Variant(false)},
        {"CPP", "DefaultClassNamespace", Variant("")},
        {"CPP", "IsValidCollectionMapping", Variant(false)},
        {"CSharp", "DefaultClassNamespace", Variant("")},
        {"CSharp", "BaseNamespace", Variant("")},
        {"Java", "DefaultPackageName", Variant("")},
        {"Java", "BasePackage", Variant("")},
        {"VB6", "ComponentName", Variant("")},
        {"VB6", "Description", Variant("")},
        {"VB6", "MajorVersion", Variant(int16_t{0})},
        {"VB6", "MinorVersion", Variant(int16_t{0})},
        {"VB6", "Revision", Variant(int16_t{0})},
        {"VB6", "ProductName", Variant("")},
        {"Output_", "OutputPath", Variant("")},
        {"Output_", "CreateDocumentation", Variant(false)},
        {"Output_", "CreateSampleApplication", Variant(false)},
        {"Output_", "IsValidOutputDateInHeaderBlock", Variant(false)},
        {"Output_", "IsValidOutputProjectFiles", Variant(false)},
        {"PostBuild", "BuildHelp", Variant(false)},
        {"PostBuild", "OpenHelp", Variant(false)},
        {"PostBuild", "OpenProject", Variant(false)},
        {"SampleXML", "FilePath", Variant("")},
        {"SelectedElements", "ElementName_", Variant("")},
        {"SelectedElements", "ElementName", Variant("SelectedElements")},
        {"Output_", "ElementName", Variant("Output")},
    };
    for (const Row& r : rows) {
        // A new object for each row keeps one row's reads from depending on another's.
        const Variant got = Get(New(r.className), r.property);
        // The type is compared apart from the text, because CStr gives "0" for an int16 and an
        // int32 alike.
        EXPECT_EQ(got.vt(), r.expected.vt()) << r.className << "." << r.property;
        EXPECT_EQ(bv::com::CStr(got), bv::com::CStr(r.expected)) << r.className << "." << r.property;
    }
}

TEST(ProjectClasses, OptionalProperties) {
    // The enumeration rows fail with 8 and the Boolean rows with 7. The values to set are 1, 2 or
    // true, so they differ from the default and a later reset can be seen.
    struct Row {
        const char* className;
        const char* property;
        int number;        // reading without the flag
        Variant value;     // a value to set
        const char* text;  // how it is written
        const char* unset; // how the default is written when only the flag is set
    } rows[] = {
        {"Schema", "CollectionMapping", 8, Variant(int32_t{2}), "CollectionMapping=\"Pluralize\"",
         "CollectionMapping=\"Original\""},
        {"CPP", "CollectionMapping", 8, Variant(int32_t{1}), "CollectionMapping=\"AppendCol\"",
         "CollectionMapping=\"Original\""},
        {"CSharp", "CollectionMapping", 8, Variant(int32_t{2}), "CollectionMapping=\"Pluralize\"",
         "CollectionMapping=\"Original\""},
        {"Java", "CollectionMapping", 8, Variant(int32_t{1}), "CollectionMapping=\"AppendCol\"",
         "CollectionMapping=\"Original\""},
        {"VB6", "CollectionMapping", 8, Variant(int32_t{2}), "CollectionMapping=\"Pluralize\"",
         "CollectionMapping=\"Original\""},
        {"Output_", "OutputDateInHeaderBlock", 7, Variant(true), "OutputDateInHeaderBlock=\"true\"",
         "OutputDateInHeaderBlock=\"false\""},
        {"Output_", "OutputProjectFiles", 7, Variant(true), "OutputProjectFiles=\"true\"",
         "OutputProjectFiles=\"false\""},
    };
    for (const Row& r : rows) {
        const std::string what = std::string(r.className) + "." + r.property;
        const std::string flag = std::string("IsValid") + r.property;
        const std::string name = r.property;
        // One object goes through the whole row, and each step starts from the state the step
        // before left, so the steps cannot be reordered.
        Variant obj = New(r.className);
        ExpectError(ErrorOf([&] { Get(obj, r.property); }), r.number, what,
                    "The Property " + name + " is not valid. Set " + name + "Valid = true", what);
        // A Schema's document also holds its CPP, CSharp, Java and VB6 children, which have a
        // CollectionMapping of their own. For that row the search therefore also shows that the
        // children leave theirs out.
        EXPECT_EQ(Xml(obj).find(name + "="), std::string::npos) << what;
        // Setting the value sets the flag.
        bv::com::LetProperty(obj, r.property, r.value);
        EXPECT_TRUE(bv::com::CBool(Get(obj, flag))) << what;
        EXPECT_EQ(bv::com::CStr(Get(obj, r.property)), bv::com::CStr(r.value)) << what;
        // Setting the flag to what it is changes nothing.
        bv::com::LetProperty(obj, flag, Variant(true));
        EXPECT_NE(Xml(obj).find(r.text), std::string::npos) << what << Xml(obj);
        // Clearing it resets the value and drops the attribute.
        bv::com::LetProperty(obj, flag, Variant(false));
        EXPECT_EQ(Xml(obj).find(name + "="), std::string::npos) << what;
        EXPECT_EQ(ErrorOf([&] { Get(obj, r.property); }).number(), r.number) << what;
        // The flag alone makes the default readable and written.
        bv::com::LetProperty(obj, flag, Variant(true));
        // Zero is Original in the enumeration rows and False in the Boolean ones. The row's own
        // value was not zero, so this proves that clearing the flag dropped the value instead of
        // hiding it.
        EXPECT_EQ(bv::com::CLng(Get(obj, r.property)), 0) << what;
        EXPECT_NE(Xml(obj).find(r.unset), std::string::npos) << what;
    }
}

TEST(ProjectClasses, IsValidCannotBeRemoved) {
    auto p = bv::com::MakePtr<BSWWizardProject>();
    // Setting the flag to True is accepted, as it already is True; only the change to False is
    // refused.
    p->SetIsValidIsValid(true);
    ExpectError(ErrorOf([&] { p->SetIsValidIsValid(false); }), 8, "BSWWizardProject.IsValid",
                "The Property IsValid has a a default value, and is an attribute, because of this it can not be removed "
                "from the schema.",
                "IsValidIsValid = False");
    // The refused call must leave the flag as it was, and the property must still be writable
    // afterwards.
    EXPECT_TRUE(p->IsValidIsValid());
    p->SetIsValid(true);
    EXPECT_NE(p->ToXml().find("IsValid=\"true\""), std::string::npos);
}

TEST(ProjectClasses, RequiredChildrenRefuseNothing) {
    // className owns the property, childClass is what gets assigned to it and elementName is the
    // child's name in the XML. The last two differ for Output_ alone, which is written as
    // "Output".
    struct Row {
        const char* className;
        const char* property;
        const char* childClass;
        const char* elementName;
    } rows[] = {
        {"Schema", "CPP", "CPP", "CPP"},
        {"Schema", "CSharp", "CSharp", "CSharp"},
        {"Schema", "Java", "Java", "Java"},
        {"Schema", "VB6", "VB6", "VB6"},
        {"BSWWizardProject", "Schema", "Schema", "Schema"},
        {"BSWWizardProject", "Output_", "Output_", "Output"},
    };
    // This is an object Variant that holds a null pointer, not an empty Variant, so the setter
    // gets as far as its own null check.
    const Variant nothing{bv::com::Ptr<bv::com::Object>()};
    for (const Row& r : rows) {
        Variant obj = New(r.className);
        ExpectError(ErrorOf([&] { bv::com::SetProperty(obj, r.property, nothing); }), 105, "Throw_IfPropertyIsNull",
                    std::string("The Property [") + r.property + "] is mandatory, it may node be null", r.property);
        // The refused assignment leaves the child that was created together with its owner.
        EXPECT_TRUE(Get(obj, r.property).objVal()) << r.property;
        // Another object is renamed to the child's element.
        Variant child = New(r.childClass);
        // A fresh child may already have the right element name, so it is given a wrong one first;
        // otherwise the last check of the loop could pass without any renaming.
        Call(child, "PrivateSetElementName", {Variant("Other")});
        bv::com::SetProperty(obj, r.property, child);
        // The pointers are compared: the owner keeps the very object it was given, not a copy, so
        // later changes through `child` reach the owner too.
        EXPECT_EQ(Get(obj, r.property).objVal(), child.objVal()) << r.property;
        EXPECT_EQ(bv::com::CStr(Get(child, "ElementName")), r.elementName) << r.property;
    }
}

TEST(ProjectClasses, PostBuildIsOptional) {
    auto p = bv::com::MakePtr<BSWWizardProject>();
    auto post = bv::com::MakePtr<PostBuild>();
    post->PrivateSetElementName("Other");
    p->SetPostBuild(post);
    // An optional child is renamed on assignment just like a required one.
    EXPECT_EQ(post->ElementName(), "PostBuild");
    EXPECT_NE(p->ToXml().find("<PostBuild BuildHelp=\"false\" OpenHelp=\"false\" OpenProject=\"false\"/>"),
              std::string::npos);
    // The same null object that the required children refuse with 105 is accepted here and removes
    // the child.
    bv::com::SetProperty(Object(p), "PostBuild", Variant(bv::com::Ptr<bv::com::Object>()));
    EXPECT_FALSE(p->PostBuild());
    // The whole document is searched for the bare name, so an empty PostBuild element would fail
    // this as well.
    EXPECT_EQ(p->ToXml().find("PostBuild"), std::string::npos);
}

TEST(ProjectClasses, SubstitutionIsTheClassesOwnName) {
    auto o = bv::com::MakePtr<Output_>();
    // The class name with its underscore counts, not the element name "Output" under which the
    // object is written.
    EXPECT_TRUE(o->IsSuitableSubstitution("Output_"));
    EXPECT_FALSE(o->IsSuitableSubstitution("Output"));
    EXPECT_TRUE(bv::com::MakePtr<Schema>()->IsSuitableSubstitution("Schema"));
    // For a collection the answer goes by the class of its items, so its own class name is turned
    // down.
    EXPECT_TRUE(o->SampleXML()->IsSuitableSubstitution("SampleXML"));
    EXPECT_FALSE(o->SampleXML()->IsSuitableSubstitution("SampleXMLCol"));
}

// Counts the collection's change events.
struct ChangeCounter : BvXmlComLib5::XmlCollectionBaseEvents {
    int changes = 0;
    void OnCollectionChange() override { ++changes; }
};

// Items are numbered from 1 to Count inclusive. Each path is followed by a semicolon, so the order
// and number of items show in one string: paths a and b give "a;b;".
std::string FilePaths(const SampleXMLCol& col) {
    std::string all;
    for (int32_t i = 1; i <= col.Count(); ++i) all += col.Item(i)->FilePath() + ";";
    return all;
}

TEST(ProjectClasses, CollectionChanges) {
    // The Output_ is a temporary that is released at the end of this line; the pointer in `col`
    // keeps the collection alive without its owner.
    auto col = bv::com::MakePtr<Output_>()->SampleXML();
    ChangeCounter counter;
    col->CollectionEvents().Attach(&counter);
    // The items start with a wrong element name so that the renaming done by Add can be seen.
    auto item = [](const char* path) {
        auto s = bv::com::MakePtr<SampleXML>();
        s->SetFilePath(path);
        s->PrivateSetElementName("Other");
        return s;
    };
    auto b = item("b");
    // Add returns the object it was given, which makes it possible to add and configure an item in
    // one expression.
    EXPECT_EQ(col->Add(b), b);
    EXPECT_EQ(b->ElementName(), "SampleXML");
    // The second argument is the position to insert before: a goes in front of b, giving a, b.
    col->Add(item("a"), Variant(int32_t{1}));
    // With the before position left out, the third argument is the position to insert after: c
    // follows item 2, giving a, b, c. AddNew then appends d.
    col->Add(item("c"), Variant::Missing(), Variant(int32_t{2}));
    col->AddNew()->SetFilePath("d");
    EXPECT_EQ(FilePaths(*col), "a;b;c;d;");
    // Four additions make four events. Renaming an item while adding it, or setting the path of d
    // afterwards, raises none.
    EXPECT_EQ(counter.changes, 4);
    // Position 2 holds b; the items behind it move up, so c becomes item 2 and d item 3.
    col->Remove(2);
    EXPECT_EQ(FilePaths(*col), "a;c;d;");
    EXPECT_EQ(counter.changes, 5);
    // Three items are left, so 4 is just past the end and 0 just before the first; both give the
    // same error.
    EXPECT_EQ(ErrorOf([&] { col->Item(4); }).number(), 9);
    EXPECT_EQ(ErrorOf([&] { col->Item(0); }).number(), 9);
    EXPECT_EQ(ErrorOf([&] { col->Add(nullptr); }).number(), 91);
    // Clear removes item 1 until none is left, each removal an event.
    col->Clear();
    EXPECT_EQ(col->Count(), 0);
    // 5 events so far and 3 removals by Clear make 8, which also shows that the failed calls above
    // raised none.
    EXPECT_EQ(counter.changes, 8);
    // The counter is attached by address and, being declared after `col`, is destroyed before it,
    // so it has to be detached first.
    col->CollectionEvents().Detach(&counter);
}

TEST(ProjectClasses, CollectionsByName) {
    Variant output = New("Output_");
    Variant col = Get(output, "SelectedElements");
    Variant first = Call(col, "AddNew");
    // ElementName_ with the underscore is the item's value, written as its ElementName attribute;
    // ElementName without it is the name of the XML element, "SelectedElements" here.
    bv::com::LetProperty(first, "ElementName_", Variant("Order"));
    Variant second = New("SelectedElements");
    bv::com::LetProperty(second, "ElementName_", Variant("Invoice"));
    // Inserting before item 1 puts Invoice ahead of Order, so the checks below can tell collection
    // order from order of creation.
    Call(col, "Add", {second, Variant(int32_t{1})});
    EXPECT_EQ(bv::com::CLng(Get(col, "Count")), 2);
    // The default member is Item; the enumerator walks in order.
    Variant one(int32_t{1});
    // An empty member name selects the default member, so this is the script form col(1).
    EXPECT_EQ(bv::com::CStr(Get(bv::com::GetProperty(col, "", std::span<Variant>(&one, 1)), "ElementName_")),
              "Invoice");
    std::string names;
    // The Variant holds a plain Object, which has to be cast to Dispatch before the enumerator can
    // be asked for. Next returns false once the items run out, which ends the loop.
    auto walk = bv::com::ptr_cast<bv::com::Dispatch>(col.objVal())->NewEnum();
    for (Variant v; walk->Next(v);) names += bv::com::CStr(Get(v, "ElementName_")) + ";";
    EXPECT_EQ(names, "Invoice;Order;");
    // The items are direct children of the output element, one tab deep, with no element around
    // the run for the collection itself.
    EXPECT_NE(Xml(output).find("\t<SelectedElements ElementName=\"Invoice\"/>\n\t<SelectedElements ElementName=\"Order\"/>"),
              std::string::npos)
        << Xml(output);
}

TEST(ProjectClasses, AddNewTwiceThenRemoveOne) {
    auto p = bv::com::MakePtr<BSWWizardProject>();
    // A reference is enough here because the project, which outlives it, keeps the collection
    // alive.
    SampleXMLCol& col = *p->Output_()->SampleXML();
    ChangeCounter counter;
    col.CollectionEvents().Attach(&counter);
    col.AddNew()->SetFilePath("first.xml");
    col.AddNew()->SetFilePath("second.xml");
    // After the removal the second item must survive with its own data, not the first one's.
    col.Remove(1);
    col.CollectionEvents().Detach(&counter);
    // Two additions and one removal; filling in the paths does not count as a change.
    EXPECT_EQ(counter.changes, 3);
    const std::string xml = p->ToXml();
    EXPECT_NE(xml.find("<SampleXML FilePath=\"second.xml\"/>"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("first.xml"), std::string::npos);
}

TEST(ProjectClasses, CollectionBoundsAreChecked) {
    // The arguments after the class are the element name for the items, an empty string, and the
    // least and greatest count. The factory returns a more general type, so the result is cast to
    // reach typed items.
    auto col = bv::com::ptr_cast<SelectedElementsCol>(
        ClassFactory::Instance()->CreateClassCollection(ClsName_SelectedElementsCol, "Pick", "", 1, 1));
    EXPECT_EQ(col->MinOccurs(), 1);
    // The collection is empty and needs at least one item, so with no context to relax the rule
    // the count is refused.
    EXPECT_EQ(ErrorOf([&] { col->ValidateCount(nullptr); }).source(), "XmlCollectionBase_ValidateCount");
    auto context = bv::com::MakePtr<BvXmlComLib5::XmlSerializationContext>();
    context->SetIgnoreInvalidCollectionCounts(true);
    // The same empty collection passes once the context ignores invalid counts.
    col->ValidateCount(context);
    col->AddNew();
    // With one item the count lies within 1 to 1 and passes without a context.
    col->ValidateCount(nullptr);
    EXPECT_EQ(col->Item(1)->ElementName(), "Pick");
}

TEST(ProjectClasses, FactoryMakesEveryClass) {
    ClassFactory& f = *ClassFactory::Instance();
    // The order is that of the class ids: id 1 is the first entry and id 10 the last, so a new
    // class must be put where its id falls.
    const char* classes[] = {"BSWWizardProject", "CPP",      "CSharp",           "Java", "Output_",
                             "PostBuild",        "SampleXML", "Schema", "SelectedElements", "VB6"};
    for (int32_t id = 1; id <= 10; ++id) {
        auto made = f.CreateClass(static_cast<BVWizProjLib5_Classes>(id));
        EXPECT_EQ(made->TypeName(), classes[id - 1]);
        // The given name replaces the class's usual element name, for Output_ as for the others.
        auto named = f.CreateNamedClass(static_cast<BVWizProjLib5_Classes>(id), "Named");
        EXPECT_EQ(bv::com::CStr(Get(Object(named), "ElementName")), "Named");
    }
    auto samples = f.CreateClassCollection(ClsName_SampleXMLCol, "S", "", 0, -1);
    EXPECT_EQ(samples->TypeName(), "SampleXMLCol");
    EXPECT_EQ(f.CreateClassCollection(ClsName_SelectedElementsCol, "E", "", 0, -1)->TypeName(), "SelectedElementsCol");
    // The converter is made once; the ProgID answers the one factory.
    EXPECT_EQ(f.EnumConverter(), f.EnumConverter());
    // Both sides are compared as Object pointers, because the Variant holds the factory through
    // that base.
    EXPECT_EQ(New("ClassFactory").objVal().get(), static_cast<bv::com::Object*>(&f));
}

TEST(ProjectClasses, FactoryErrors) {
    Variant f = New("ClassFactory");
    // The calls run while the table below is being built; each row stores the resulting error and
    // the loop afterwards just compares.
    auto call = [&](const char* method, std::vector<Variant> args) { return ErrorOf([&] { Call(f, method, args); }); };
    // These fill the arguments that are not under test; -1 as the greatest count means no upper
    // limit.
    const Variant s(""), zero(int32_t{0}), unbounded(int32_t{-1});
    // Ids 1 to 10 are valid, so 0 and 11 are the nearest bad ones. Id 5 is a valid class, Output_,
    // but has no collection, so CreateClassCollection refuses it. The class methods report
    // "ClassFactory" as the source, the collection methods their own name.
    struct Row {
        const char* what;
        bv::com::ComError error;
        int number;
        const char* source;
        const char* description;
    } rows[] = {
        {"CreateClass 0", call("CreateClass", {Variant(int32_t{0})}), 1, "ClassFactory", "Invalid Class (NONE)"},
        {"CreateClass 11", call("CreateClass", {Variant(int32_t{11})}), 2, "ClassFactory", "Unknown Class id"},
        {"CreateClass 12", call("CreateClass", {Variant(int32_t{12})}), 2, "ClassFactory", "Unknown Class id"},
        {"CreateNamedClass -1", call("CreateNamedClass", {Variant(int32_t{-1}), s}), 2, "ClassFactory",
         "Unknown Class id"},
        {"CreateClassCollection 0", call("CreateClassCollection", {zero, s, s, zero, unbounded}), 9,
         "CreateClassCollection", "Invalid Class (NONE)"},
        {"CreateClassCollection 5", call("CreateClassCollection", {Variant(int32_t{5}), s, s, zero, unbounded}), 9,
         "CreateClassCollection", "Unknown Collection Class id"},
        {"CreateEnumCollection 0", call("CreateEnumCollection", {zero, s, s, zero, unbounded}), 9,
         "CreateEnumCollection", "Invalid Class (NONE)"},
        {"CreateEnumCollection 11", call("CreateEnumCollection", {Variant(int32_t{11}), s, s, zero, unbounded}), 9,
         "CreateEnumCollection", "Unknown Collection Class id"},
    };
    for (const Row& r : rows) ExpectError(r.error, r.number, r.source, r.description, r.what);
}

TEST(ProjectClasses, EnumConverter) {
    Variant c = Object(ClassFactory::Instance()->EnumConverter());
    // Reading ignores spaces and tabs around a text but not its case: " XDR\t" gives 1, while "
    // xsd " is refused and quoted in the error with its spaces. Schema_CollectionMapping and
    // ColMappingType share their texts but name themselves differently in the error.
    struct Row {
        const char* function;
        Variant argument;
        const char* result;  // null: error 9
        const char* description;
    } rows[] = {
        {"Schema_SchemaTypeToString", Variant(int32_t{2}), "XSD", nullptr},
        {"Schema_SchemaTypeToString", Variant(int32_t{3}), nullptr,
         "Unknown enumeration value for BVWizProjLib5.Schema_SchemaType [3]"},
        {"Schema_SchemaTypeFromString", Variant(" XDR\t"), "1", nullptr},
        {"Schema_SchemaTypeFromString", Variant(" xsd "), nullptr,
         "Unknown enumeration value for BVWizProjLib5.Schema_SchemaType [ xsd ]"},
        {"Schema_CurrentLanguageToString", Variant(int32_t{3}), "VB6", nullptr},
        {"Schema_CurrentLanguageToString", Variant(int32_t{4}), nullptr,
         "Unknown enumeration value for BVWizProjLib5.Schema_CurrentLanguage [4]"},
        {"Schema_CurrentLanguageFromString", Variant("JAVA"), "2", nullptr},
        {"Schema_CurrentLanguageFromString", Variant("C S"), nullptr,
         "Unknown enumeration value for BVWizProjLib5.Schema_CurrentLanguage [C S]"},
        {"Schema_CollectionMappingToString", Variant(int32_t{0}), "Original", nullptr},
        {"Schema_CollectionMappingToString", Variant(int32_t{-1}), nullptr,
         "Unknown enumeration value for BVWizProjLib5.Schema_CollectionMapping [-1]"},
        {"Schema_CollectionMappingFromString", Variant("Pluralize"), "2", nullptr},
        {"Schema_CollectionMappingFromString", Variant(""), nullptr,
         "Unknown enumeration value for BVWizProjLib5.Schema_CollectionMapping []"},
        {"ColMappingTypeToString", Variant(int32_t{1}), "AppendCol", nullptr},
        {"ColMappingTypeToString", Variant(int32_t{3}), nullptr,
         "Unknown enumeration value for BVWizProjLib5.ColMappingType [3]"},
        {"ColMappingTypeFromString", Variant("AppendCol"), "1", nullptr},
        {"ColMappingTypeFromString", Variant("appendcol"), nullptr,
         "Unknown enumeration value for BVWizProjLib5.ColMappingType [appendcol]"},
    };
    for (const Row& r : rows) {
        if (r.result) {
            // CStr lets one column serve both directions: ToString results are texts already, and
            // a FromString result such as 2 becomes "2".
            EXPECT_EQ(bv::com::CStr(Call(c, r.function, {r.argument})), r.result) << r.function;
        } else {
            // The source of a converter error is the name of the function that was called.
            ExpectError(ErrorOf([&] { Call(c, r.function, {r.argument}); }), 9, r.function, r.description, r.function);
        }
    }
}

TEST(ProjectClasses, ValuesAreStoredAsGiven) {
    auto s = bv::com::MakePtr<Schema>();
    // Enumerations take any number; only writing one that has no text fails.
    bv::com::LetProperty(Object(s), "SchemaType", Variant(int32_t{7}));
    EXPECT_EQ(s->SchemaType(), 7);
    // The number 9 of the converter is kept, but the source is replaced and a line naming the
    // element is put in front of the converter's text.
    const bv::com::ComError e = ErrorOf([&] { s->ToXml(); });
    EXPECT_EQ(e.number(), 9);
    EXPECT_EQ(e.source(), "BvXmlComLib5");  // writing errors take the engine's source
    EXPECT_EQ(e.description(), "Failed to convert the element [Schema] to XML\r\n"
                               "Unknown enumeration value for BVWizProjLib5.Schema_SchemaType [7]");
    // A string keeps its spaces.
    s->SetFullPathName("  a  b ");
    EXPECT_EQ(s->FullPathName(), "  a  b ");
}

}  // namespace
}  // namespace bv::wizproj
