// The naming stage: class, member, enumeration and file names in each language, the
// namespace step of the driver and the name-mapping file applied on the next run.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "parser/naming/remap_names.h"
#include "parser/naming/tests/model_builder.h"
#include "platform/com/com_error.h"
#include "platform/os/testing/temp_dir.h"

namespace bv::parser {
namespace {

using schema::LanguageType_CPP;
using schema::LanguageType_CS;
using schema::LanguageType_JAVA;
using schema::LanguageType_VB6;
using com::Ptr;
using testing::ModelBuilder;

// A shop: global enumeration colour (red, green), class Item with local enumeration kind.
struct Shop {
    // Members are initialised in the order they are declared, and the initialisers of ns, colour
    // and item all call m, so m has to stay first.
    ModelBuilder m;
    Ptr<INamespace> ns = m.Namespace("urn:shop", "shop", "Shop");
    Ptr<IDefEnum> colour = m.GlobalEnum(ns, "colour");
    Ptr<IDefClass> item = m.Class(ns, "item");
    // The local enumeration hangs on item, so this member has to stay below it.
    Ptr<IDefEnum> kind = ModelBuilder::LocalEnum(item, "kind");
    Shop() {
        m.schema->Namespaces()->SetDefault(ns);
        // Red is added first because the tests read it back as Values()->Item(1); the collections
        // count from 1.
        ModelBuilder::Value(colour, "red");
        ModelBuilder::Value(colour, "green");
        // Local enumeration names are prefixed from their scope class, which is how kind of class
        // item becomes Item_Kind.
        kind->SetScope(item);
    }
    void Name(NamingRun& run) {
        // Classes are named before the enumerations because the name of a local enumeration is
        // built from the mapped name of its class: in C++ CItem, less its first character, gives
        // Item_Kind.
        ReMapClassNames(run, *m.schema);
        ReMapEnumerationNames(run, *m.schema, *item->LocalEnumerations());
        ReMapEnumerationNames(run, *m.schema, *m.schema->GlobalEnumerations());
        // Full names are put together from the short names, so this has to follow the line above:
        // Colour must exist before Shop::CEnumerations::Colour can be made.
        MapEnumerationFullNames(run, *m.schema->GlobalEnumerations());
        // Class files come after the global enumerations because both draw on the file names of
        // one run. Whichever asks first gets the plain name, and the later one gets a letter.
        MapClassFileNames(run, *m.schema);
    }
};

TEST(EnumerationNames, TypeCollectionValueAndFullNamesByLanguage) {
    struct Case {
        LanguageType language;
        const char *type, *col, *red, *localType, *localCol, *full, *colFull, *redFull, *dir;
    };
    // C++ and VB6 put the type name before a value (Colour_Red), while C# and Java leave Red bare
    // and reach it through the type. In C++ and C# the full name of the type passes through an
    // extra CEnumerations or Enumerations level, but that of its collection does not.
    const Case cases[] = {
        {LanguageType_CPP, "Colour", "CColourCol", "Colour_Red", "Item_Kind", "CItem_KindCol",
         "Shop::CEnumerations::Colour", "Shop::CColourCol", "Shop::CEnumerations::Colour_Red", "Shop"},
        {LanguageType_CS, "Colour", "ColourCol", "Red", "Item_Kind", "Item_KindCol", "Shop.Enumerations.Colour",
         "Shop.ColourCol", "Shop.Enumerations.Colour.Red", "Shop"},
        {LanguageType_JAVA, "Colour", "ColourCol", "Red", "Item_Kind", "Item_KindCol", "Shop.Colour",
         "Shop.ColourCol", "Shop.Colour.Red", "Shop"},
        {LanguageType_VB6, "Colour", "ColourCol", "Colour_Red", "Item_Kind", "Item_KindCol", "Shop.Colour",
         "Shop.ColourCol", "Shop.Colour.Colour_Red", "Shop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Naming writes its results into the model, and a mapped name that is still free is kept
        // by a later run. A model shared between the languages would carry C++ names into C#, so
        // each pass builds its own.
        Shop s;
        NamingRun run(c.language);
        s.Name(run);
        EXPECT_EQ(s.colour->MappedEnumName().str(), c.type);
        EXPECT_EQ(s.colour->MappedEnumColName().str(), c.col);
        EXPECT_EQ(s.colour->Values()->Item(1)->MappedValue().str(), c.red);
        EXPECT_EQ(s.kind->MappedEnumName().str(), c.localType);
        EXPECT_EQ(s.kind->MappedEnumColName().str(), c.localCol);
        EXPECT_EQ(s.colour->MappedEnumFullName().str(), c.full);
        EXPECT_EQ(s.colour->MappedEnumColFullName().str(), c.colFull);
        EXPECT_EQ(s.colour->Values()->Item(1)->MappedFullValue().str(), c.redFull);
        EXPECT_EQ(s.colour->MappedEnumDir().str(), c.dir);
        // Java files are named like their types; the others by the schema name.
        EXPECT_EQ(s.colour->MappedEnumFileName().str(), c.language == LanguageType_JAVA ? "Colour" : "colour");
    }
}

TEST(EnumerationNames, CppScopePrefixDropsTheFirstCharacterEvenWithoutC) {
    ModelBuilder m;
    auto ns = m.Namespace("urn:v", "v", "V");
    auto vehicle = m.Class(ns, "Vehicle");
    // Deriving a class makes Vehicle a base class, and the C++ naming gives a class with derived
    // classes no leading C. Without this line it would be named CVehicle.
    ModelBuilder::Derive(vehicle, ModelBuilder::LooseClass("Car"));
    auto kind = ModelBuilder::LocalEnum(vehicle, "kind");
    kind->SetScope(vehicle);
    NamingRun run(LanguageType_CPP);
    ReMapClassNames(run, *m.schema);
    ReMapEnumerationNames(run, *m.schema, *vehicle->LocalEnumerations());
    EXPECT_EQ(vehicle->MappedClassName().str(), "Vehicle");
    // The collection class keeps its C even though the base class itself has none.
    EXPECT_EQ(vehicle->MappedClassColName().str(), "CVehicleCol");
    EXPECT_EQ(kind->MappedEnumName().str(), "ehicle_Kind");
}

TEST(EnumerationNames, MappedDuplicateValueIsRenamedInEveryLanguageAndEmptyValueNamed) {
    for (auto language : {LanguageType_CPP, LanguageType_CS, LanguageType_JAVA, LanguageType_VB6}) {
        SCOPED_TRACE(language);
        ModelBuilder m;
        auto ns = m.Namespace("urn:s", "s", "S");
        auto e = m.GlobalEnum(ns, "size");
        auto a = ModelBuilder::Value(e, "small", "Tiny");
        auto b = ModelBuilder::Value(e, "large", "Tiny");
        auto empty = ModelBuilder::Value(e, "");
        NamingRun run(language);
        ReMapEnumerationNames(run, *m.schema, *m.schema->GlobalEnumerations());
        // Each mapped name is tested against the names the others hold at that moment.
        EXPECT_NE(a->MappedValue().str(), b->MappedValue().str());
        // The value small is tested first, finds Tiny held by large and takes another name. When
        // large is tested nobody else holds Tiny, so the later value keeps it.
        EXPECT_EQ(b->MappedValue().str(), "Tiny");
        const bool prefixed = language == LanguageType_CPP || language == LanguageType_VB6;
        EXPECT_EQ(empty->MappedValue().str(), prefixed ? "Size_EmptyEnum" : "EmptyEnum");
    }
}

TEST(ClassNames, PrefixesFullNamesFoldersAndFiles) {
    ModelBuilder m;
    auto ns = m.Namespace("urn:o", "o", "com.example.orders");
    // Vehicle has a derived class and car has none, so one C++ run shows both forms: Vehicle
    // without the C and CCar with it.
    auto vehicle = m.Class(ns, "vehicle");
    auto car = m.Class(ns, "car");
    ModelBuilder::Derive(vehicle, car);
    auto empty = m.Namespace("urn:e", "e");
    auto loose = m.Class(empty, "order");
    {
        NamingRun run(LanguageType_CPP);
        ReMapClassNames(run, *m.schema);
        MapClassFileNames(run, *m.schema);
        EXPECT_EQ(vehicle->MappedClassName().str(), "Vehicle");
        EXPECT_EQ(car->MappedClassName().str(), "CCar");
        EXPECT_EQ(car->MappedClassColName().str(), "CCarCol");
        EXPECT_EQ(vehicle->MappedClassColName().str(), "CVehicleCol");
        // This namespace was given no class namespace, yet the C++ separator stays, so the full
        // name starts at the global namespace.
        EXPECT_EQ(loose->MappedClassFullName().str(), "::COrder");
        // File names leave out the C prefix: class CCar goes to Car and its collection CCarCol to
        // CarCol.
        EXPECT_EQ(car->MappedClassFileName().str(), "Car");
        EXPECT_EQ(car->MappedClassColFileName().str(), "CarCol");
        // In C++ the dots of the namespace become underscores and give one folder; the Java run
        // below makes a nested folder of each part.
        EXPECT_EQ(car->MappedClassDir().str(), "com_example_orders");
    }
    // The C++ run left CCar and CCarCol in the model, and the Java run would keep them as free
    // mapped names. Setting them to null makes the classes unnamed again. Full names, folders and
    // file names need no reset, since the next run writes them anew.
    for (const auto& c : m.schema->Classes()->Items()) {
        c->SetMappedClassName(com::NullableString());
        c->SetMappedClassColName(com::NullableString());
    }
    // A run remembers the file names it has given, so the Java pass needs a new one; in the old
    // run Car would already be taken.
    NamingRun run(LanguageType_JAVA);
    ReMapClassNames(run, *m.schema);
    MapClassFileNames(run, *m.schema);
    EXPECT_EQ(car->MappedClassName().str(), "Car");
    EXPECT_EQ(car->MappedClassFullName().str(), "com.example.orders.Car");
    EXPECT_EQ(car->MappedClassDir().str(), "com\\example\\orders");
    EXPECT_EQ(car->MappedClassFileName().str(), "Car");
    EXPECT_EQ(car->MappedClassColFileName().str(), "CarCol");
}

TEST(ClassNames, MappedNameKeptWhenFreeRemadeWhenTaken) {
    ModelBuilder m;
    auto ns = m.Namespace("urn:o", "o", "O");
    auto first = m.Class(ns, "order");
    // The third argument is a mapped name that is there before the run starts. The class order has
    // none and would become Order, but this later class already holds that name, so order gets the
    // letter A.
    auto second = m.Class(ns, "line", "Order");
    auto third = m.Class(ns, "item", "Purchase");
    NamingRun run(LanguageType_CS);
    ReMapClassNames(run, *m.schema);
    // A name held by another class is taken, whichever comes first.
    EXPECT_EQ(first->MappedClassName().str(), "OrderA");
    EXPECT_EQ(second->MappedClassName().str(), "Order");
    EXPECT_EQ(third->MappedClassName().str(), "Purchase");
}

TEST(AttributeNames, MemberNamesByLanguageForACollection) {
    struct Case {
        LanguageType language;
        const char *getter, *setter, *member, *isValidMember, *isValid, *setValid;
    };
    // C# and VB6 use one name for getter and setter because both are halves of the same property.
    // Java starts its methods with a small letter and its members with an underscore.
    const Case cases[] = {
        {LanguageType_CPP, "GetOrderLineCol", "SetOrderLineCol", "m_OrderLineCol", "m_IsValidOrderLineCol",
         "IsValidOrderLineCol", "SetValidOrderLineCol"},
        {LanguageType_CS, "OrderLineCol", "OrderLineCol", "m_OrderLineCol", "m_IsValidOrderLineCol",
         "IsValidOrderLineCol", "SetValidOrderLineCol"},
        {LanguageType_JAVA, "getOrderLineCol", "setOrderLineCol", "_orderLineCol", "_isValidOrderLineCol",
         "isValidOrderLineCol", "setValidOrderLineCol"},
        {LanguageType_VB6, "OrderLineCol", "OrderLineCol", "mvarOrderLineCol", "mvarIsValidOrderLineCol",
         "IsValidOrderLineCol", "SetValidOrderLineCol"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ModelBuilder m;
        m.schema->SetCollectionMapping(schema::ColMappingType_PostfixCol);
        auto ns = m.Namespace("urn:o", "o", "O");
        // The mapped class name is supplied here because the attributes are named without a run of
        // ReMapClassNames before them.
        auto order = m.Class(ns, "order", "Order");
        auto line = ModelBuilder::Attribute(order, "orderLine");
        // A maximum above 1 makes the attribute a collection, and the PostfixCol mapping then adds
        // Col to its names. The three attributes cover a number above 1, exactly 1, which stays
        // single, and unbounded.
        line->SetMaxOccurs("5");
        auto single = ModelBuilder::Attribute(order, "note");
        single->SetMaxOccurs("1");
        auto many = ModelBuilder::Attribute(order, "item");
        many->SetMaxOccurs("unbounded");
        NamingRun run(c.language);
        ReMapAttributeNames(run, *m.schema, order);
        EXPECT_EQ(line->MappedGetterName().str(), c.getter);
        EXPECT_EQ(line->MappedSetterName().str(), c.setter);
        EXPECT_EQ(line->MappedMemberName().str(), c.member);
        EXPECT_EQ(line->MappedIsValidMember().str(), c.isValidMember);
        EXPECT_EQ(line->MappedIsValidName().str(), c.isValid);
        EXPECT_EQ(line->MappedSetValidName().str(), c.setValid);
        // The display name keeps the spelling of the schema and gains only the Col, so it is the
        // same in the four languages.
        EXPECT_EQ(line->MappedDisplayName().str(), "orderLineCol");
        EXPECT_EQ(single->MappedDisplayName().str(), "note");
        EXPECT_EQ(many->MappedDisplayName().str(), "itemCol");
    }
}

TEST(AttributeNames, OverrideCopiesBaseNamesAndMappedNamesAreKeptOrRemade) {
    ModelBuilder m;
    auto ns = m.Namespace("urn:o", "o", "O");
    auto base = m.Class(ns, "base", "Base");
    auto derived = m.Class(ns, "derived", "CDerived");
    ModelBuilder::Derive(base, derived);
    auto baseName = ModelBuilder::Attribute(base, "name");
    auto name = ModelBuilder::Attribute(derived, "name");
    auto other = ModelBuilder::Attribute(derived, "other");
    other->SetMappedGetterName("FetchOther");
    other->SetMappedSetterName("GetName");  // clashes with the member name of "name"
    NamingRun run(LanguageType_CPP);
    // Only the derived class is passed in, yet the base attribute is named as well, because the
    // overriding attribute copies its names from there.
    ReMapAttributeNames(run, *m.schema, derived);
    EXPECT_EQ(baseName->MappedGetterName().str(), "GetName");
    EXPECT_EQ(name->MappedGetterName().str(), "GetName");
    EXPECT_EQ(name->MappedMemberName().str(), baseName->MappedMemberName().str());
    EXPECT_EQ(name->MappedDisplayName().str(), "name");
    EXPECT_EQ(other->MappedGetterName().str(), "FetchOther");
    // Getter and setter are judged separately: FetchOther is free and stays, while the clashing
    // setter alone is made again from the attribute name.
    EXPECT_EQ(other->MappedSetterName().str(), "SetOther");
}

TEST(AttributeNames, MaxOccursThatIsNotANumberEndsTheRun) {
    ModelBuilder m;
    auto ns = m.Namespace("urn:o", "o", "O");
    auto order = m.Class(ns, "order", "Order");
    ModelBuilder::Attribute(order, "line")->SetMaxOccurs("many");
    NamingRun run(LanguageType_CPP);
    try {
        ReMapAttributeNames(run, *m.schema, order);
        // FAIL leaves the test with a return, not with a ComError, so the handler below sees only
        // what the call itself threw.
        FAIL() << "no error";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

TEST(FileNames, UniqueWithoutRegardToCaseAndCleaned) {
    NamingRun run(LanguageType_CPP);
    EXPECT_EQ(MakeUniqueFileName(run, "Order", "", ""), "Order");
    // Names are compared without case but given back in the caller's spelling, so order clashes
    // with Order and becomes orderA.
    EXPECT_EQ(MakeUniqueFileName(run, "order", "", ""), "orderA");
    // Order is taken, and OrderA differs from orderA only in case, so the search goes on to B.
    EXPECT_EQ(MakeUniqueFileName(run, "Order", "", ""), "OrderB");
    EXPECT_EQ(MakeUniqueFileName(run, "Order-Line", "", ""), "Order_Line");
    // The accented letter is two bytes in UTF-8 but one character, so it turns into a single
    // underscore.
    EXPECT_EQ(MakeUniqueFileName(run, "Ord\xc3\xa9r", "", ""), "Ord_r");
    // Past the letters the numbers continue, and every name stays new.
    NamingRun many(LanguageType_CS);
    std::set<std::string> seen;
    // The second member returned by insert is false for a name already in the set, so each name is
    // checked against all those given before it.
    for (int i = 0; i < 800; ++i) EXPECT_TRUE(seen.insert(MakeUniqueFileName(many, "X", "", "")).second);
}

TEST(FileNames, HelpPagesAndClassesAfterGlobalEnumerations) {
    Shop s;
    s.item->SetName("colour");  // a class file that a global enumeration file already took
    auto shipTo = ModelBuilder::Attribute(s.item, "shipTo");
    NamingRun run(LanguageType_CPP);
    ReMapAttributeNames(run, *s.m.schema, s.item);
    s.Name(run);
    EXPECT_EQ(s.colour->MappedEnumFileName().str(), "colour");
    // The class file would be Colour, which differs from the enumeration file colour only in case.
    // The clash is seen because s.Name uses one run for both.
    EXPECT_EQ(s.item->MappedClassFileName().str(), "ColourA");
    NamingRun help(LanguageType_CPP);
    // The help file name is built from the class file name held at the time of the call, so the
    // change has to come first. The last part is the schema name of the attribute, shipTo, not a
    // mapped one.
    s.item->SetMappedClassFileName("PurchaseOrder");
    MapAttributeHelpFileNames(help, *s.item);
    EXPECT_EQ(shipTo->MappedHelpFileName().str(), "Attr_PurchaseOrder_shipTo");
}

TEST(FileNames, JavaFoldersStayBelowTheOutputFolder) {
    EXPECT_EQ(JavaFolderOf("com.acme.shop"), "com\\acme\\shop");
    // Empty parts between dots are dropped, so leading, doubled or trailing dots add no folder
    // level and cannot form a ".." step.
    EXPECT_EQ(JavaFolderOf("..com..acme."), "com\\acme");
    // Only dots divide folders. A slash or backslash inside a part becomes an underscore, so the
    // parts "/etc" and "x\y" give two levels and no absolute path.
    EXPECT_EQ(JavaFolderOf("/etc.x\\y"), "_etc\\x_y");
}

TEST(NamingDriver, DottedNamespacesBeginWithTheBaseNamespace) {
    for (auto language : {LanguageType_CS, LanguageType_JAVA}) {
        SCOPED_TRACE(language);
        ModelBuilder m;
        auto po = m.Namespace("urn:po", "po");
        auto kept = m.Namespace("urn:k", "k", "Other");
        // This namespace already begins with the base namespace, so it must come out unchanged and
        // not with Com.Base twice.
        auto already = m.Namespace("urn:a", "a", "Com.Base.Mine");
        m.schema->Namespaces()->SetDefault(po);
        // The base is passed with a leading and a doubled dot to show that it is tidied to
        // Com.Base before use.
        ReMapNames(language, *m.schema, "", ".Com..Base");
        // With no class namespace of its own, po falls back on its alias behind the base.
        EXPECT_EQ(po->ClassNamespace().str(), "Com.Base.po");
        EXPECT_EQ(kept->ClassNamespace().str(), "Com.Base.Other");
        EXPECT_EQ(already->ClassNamespace().str(), "Com.Base.Mine");
        EXPECT_EQ(m.schema->TargetLanguage(), language);
    }
}

TEST(NamingDriver, Vb6NeedsADefaultAndAProjectNamespace) {
    {
        ModelBuilder m;
        m.Namespace("urn:po", "po");
        try {
            ReMapNamesVB6(*m.schema, "");
            FAIL() << "no error";
        } catch (const com::ComError& e) {
            // Number and source are both checked because VB6 naming can stop at two places: here
            // for the missing default namespace, and below, with a default set, for the missing
            // project namespace.
            EXPECT_EQ(e.number(), 6);
            EXPECT_EQ(e.source(), "ReMapNamesVB6");
        }
    }
    ModelBuilder m;
    m.schema->Namespaces()->SetDefault(m.Namespace("urn:po", "po"));
    try {
        ReMapNamesVB6(*m.schema, "");
        FAIL() << "no error";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), 4);
        EXPECT_EQ(e.source(), "NameMapping");
    }
    ModelBuilder ok;
    auto project = ok.Namespace("", "", "Shop");
    auto po = ok.Namespace("urn:po", "po");
    ok.schema->Namespaces()->SetDefault(po);
    ReMapNamesVB6(*ok.schema, "");
    // The schema namespace had no class namespace and takes over Shop from the project namespace.
    EXPECT_EQ(po->ClassNamespace().str(), "Shop");
    EXPECT_EQ(project->ClassNamespace().str(), "Shop");
}

// The names a user changed in the mapping file are applied on the next run.
TEST(NamingDriver, MappingFileRoundTripRenamesAClassAndAnAttribute) {
    os::testing::TempDir dir("bv_naming_");
    const std::string file = dir.path() + "/names.xml";
    // Both runs build the same schema with no mapped names, so a changed name in the second model
    // can only have come from the file.
    auto build = [](ModelBuilder& m) {
        auto ns = m.Namespace("urn:po", "po", "PO");
        m.schema->Namespaces()->SetDefault(ns);
        auto order = m.Class(ns, "order");
        ModelBuilder::Attribute(order, "shipTo");
        return order;
    };
    {
        ModelBuilder m;
        auto order = build(m);
        ReMapNamesCPP(*m.schema, file);
        EXPECT_EQ(order->MappedClassName().str(), "COrder");
        // These two changes play the part of the user's edits. They are made after naming, which
        // would otherwise work on them, and before the save, which has to write them out.
        order->SetMappedClassName("CPurchase");
        order->Attributes()->Item(1)->SetMappedGetterName("GetDestination");
        m.schema->SaveMappingXML(file);
    }
    ModelBuilder next;
    auto order = build(next);
    ReMapNamesCPP(*next.schema, file);
    EXPECT_EQ(order->MappedClassName().str(), "CPurchase");
    // The full name is made from the changed class name, so the edit reaches it without an entry
    // of its own being altered.
    EXPECT_EQ(order->MappedClassFullName().str(), "PO::CPurchase");
    EXPECT_EQ(order->Attributes()->Item(1)->MappedGetterName().str(), "GetDestination");
    // The setter was not edited and keeps the name made from shipTo, which shows that a changed
    // getter does not pull its setter along.
    EXPECT_EQ(order->Attributes()->Item(1)->MappedSetterName().str(), "SetShipTo");
    // A C# run refuses the C++ names.
    ModelBuilder cs;
    build(cs);
    try {
        ReMapNamesCS(*cs.schema, file, "");
        FAIL() << "no error";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), 1);
        EXPECT_EQ(e.source(), "ReMapNamesCS");
    }
}

}  // namespace
}  // namespace bv::parser
