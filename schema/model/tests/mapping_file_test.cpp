// The name-mapping file: save and load round trips, hand-edited files, rejected files.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/testing/temp_dir.h"
#include "schema/model/attribute_class.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/def_enum_value.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/namespace_col.h"
#include "schema/model/schema.h"

namespace bv::schema {
namespace {

namespace fs = std::filesystem;

// Every test gets its own folder and a newly built schema, so a test may edit names and write
// files without affecting the others.
class MappingFileTest : public ::testing::Test {
protected:
    // The folder is checked first because the paths depend on it. A failed assertion here returns
    // before Build and GoogleTest then skips the test body.
    void SetUp() override {
        ASSERT_TRUE(tmp_.ok());
        dir_ = tmp_.path();
        schema_ = Ptr<CSchema>(new CSchema());
        Build();
    }
    // The folder is removed explicitly so that a failed clean-up fails the test.
    void TearDown() override { ASSERT_TRUE(tmp_.Remove()); }

    // Only forms the name and creates nothing, so it also serves for files that must not exist.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // Binary mode writes the bytes exactly as given, which the windows-1252 texts need. The
    // temporary stream is closed at the end of the statement, so the file is complete before its
    // path is returned. An existing file is overwritten.
    std::string Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }

    // Two classes (one with a local enumeration), a global enumeration and two namespaces.
    void Build() {
        schema_->SetTargetLanguage(LanguageType_CS);
        schema_->SetCollectionMapping(ColMappingType_PostfixCol);
        schema_->SetNamespacePrefix("p");
        Ptr<INamespace> ns = schema_->Namespaces()->Add();
        ns->SetSchemaNamespace("urn:shop");
        ns->SetSchemaAlias("s");
        ns->SetClassNamespace("Shop");
        // The second namespace has neither alias nor class namespace, so saving and loading also
        // meets values that were never set.
        schema_->Namespaces()->Add()->SetSchemaNamespace("urn:other");

        // Order is class 1 and Line class 2. Order is also kept in a member, because the tests
        // read it directly after a load.
        order_ = schema_->Classes()->Add();
        order_->SetName("Order");
        // The LongName is the key by which a load finds the class; the Name does not take part.
        order_->SetLongName("urn:shop Order");
        // The ampersand, quotes and angle brackets must be escaped on saving and come back as the
        // same characters.
        order_->SetDescription("An order & its \"lines\" <here>");
        order_->SetRemarks("remark");
        order_->SetMappedClassName("COrder");
        order_->SetMappedClassColName("COrderCol");
        Ptr<IDefEnum> status = order_->LocalEnumerations()->Add();
        status->SetName("Status");
        status->SetMappedEnumName("EStatus");
        status->Values()->Add()->SetValue("open");
        status->Values()->Item(1)->SetMappedValue("Status_open");
        Ptr<CAttributePrimitive> id(new CAttributePrimitive());
        id->SetName("id");
        id->SetMappedGetterName("GetId");
        id->SetMappedMemberName("m_id");
        // FormatOverride belongs to primitive attributes and not to IAttribute, which is why id is
        // held by its concrete type.
        id->SetFormatOverride("%d");
        id->SetDescription("the id");
        order_->Attributes()->Add(id);

        Ptr<IDefClass> line = schema_->Classes()->Add();
        line->SetName("Line");
        // Quotes in the key itself: if they did not survive the file, Line would not be found
        // again and its cleared names would stay empty.
        line->SetLongName("urn:shop Line \"quoted\"");
        line->SetMappedClassName("CLine");
        // Text of spaces alone must come back unchanged, neither trimmed nor dropped.
        line->SetRemarks("  ");
        Ptr<CAttributeClass> ref(new CAttributeClass());
        ref->SetName("order");
        ref->SetClassDefinition(order_);
        ref->SetMappedSetterName("SetOrder");
        line->Attributes()->Add(ref);

        Ptr<IDefEnum> colour = schema_->GlobalEnumerations()->Add();
        colour->SetName("Colour");
        colour->SetMappedEnumColName("ColourCol");
        colour->Values()->Add()->SetValue("red");
        // Red has no mapped value and green gets one below, so the tests can see both a value
        // being filled in and one being kept.
        colour->Values()->Add()->SetValue("green");
        colour->Values()->Item(2)->SetMappedValue("Colour_green");
    }

    // Every name and text the file carries, in one list.
    std::vector<std::string> Snapshot() const {
        // The list is flat and ordered, so two snapshots are equal only if every text is equal and
        // sits at the same place. The keys used for matching, such as LongName, are not in it.
        std::vector<std::string> out{std::to_string(schema_->TargetLanguage()),
                                     std::to_string(schema_->CollectionMapping()), schema_->NamespacePrefix().str()};
        // Adds one entry for the enumeration and one for each value. Status gives "EStatus|" and
        // then "Status_open".
        auto addEnum = [&](const IDefEnum& e) {
            out.push_back(e.MappedEnumName().str() + "|" + e.MappedEnumColName().str());
            for (const auto& v : e.Values()->Items()) out.push_back(v->MappedValue().str());
        };
        for (const auto& c : schema_->Classes()->Items()) {
            out.push_back(c->MappedClassName().str() + "|" + c->MappedClassColName().str() + "|" +
                          c->Description().str() + "|" + c->Remarks().str());
            for (const auto& e : c->LocalEnumerations()->Items()) addEnum(*e);
            for (const auto& a : c->Attributes()->Items()) {
                out.push_back(a->MappedGetterName().str() + "|" + a->MappedSetterName().str() + "|" +
                              a->MappedMemberName().str() + "|" + a->MappedDisplayName().str() + "|" +
                              a->MappedIsValidName().str() + "|" + a->MappedSetValidName().str() + "|" +
                              a->MappedIsValidMember().str() + "|" + a->Description().str() + "|" +
                              a->Remarks().str());
                // Only a primitive attribute passes the cast, so id adds two entries and order
                // just one.
                if (auto p = com::ptr_cast<CAttributePrimitive>(a)) out.push_back(p->FormatOverride().str());
            }
        }
        for (const auto& e : schema_->GlobalEnumerations()->Items()) addEnum(*e);
        for (const auto& n : schema_->Namespaces()->Items())
            out.push_back(n->SchemaAlias().str() + "|" + n->ClassNamespace().str());
        return out;
    }

    // Clears every name the file carries.
    void Forget() {
        // MappedClassColName, Remarks, FormatOverride and SchemaAlias are not touched here, so for
        // them a later load shows only that their values are kept.
        for (const auto& c : schema_->Classes()->Items()) {
            c->SetMappedClassName("");
            c->SetDescription("");
            for (const auto& a : c->Attributes()->Items()) {
                a->SetMappedGetterName("");
                a->SetMappedSetterName("");
                a->SetMappedMemberName("");
                a->SetDescription("");
            }
            // Needs at least one value in every local enumeration; Build gives Status exactly one.
            for (const auto& e : c->LocalEnumerations()->Items()) e->Values()->Item(1)->SetMappedValue("");
        }
        schema_->GlobalEnumerations()->Item(1)->SetMappedEnumColName("");
        schema_->Namespaces()->Item(1)->SetClassNamespace("");
        schema_->SetNamespacePrefix("");
    }

    // Declared first and so destroyed last, after the schema has gone. dir_ is set from its path
    // in SetUp.
    os::testing::TempDir tmp_{"bv_mapping_"};
    fs::path dir_;
    Ptr<CSchema> schema_;
    Ptr<IDefClass> order_;
};

TEST_F(MappingFileTest, SaveThenLoadRestoresEveryName) {
    const std::vector<std::string> original = Snapshot();
    const std::string file = Path("map.xml");
    schema_->SaveMappingXML(file);
    // The first load runs over the unedited model and must be neutral; the second, after Forget,
    // must really bring the names back.
    schema_->LoadMappingXML(file);
    EXPECT_EQ(Snapshot(), original);  // no edits: nothing changes
    Forget();
    // Without this check a Forget that cleared nothing would let the last comparison pass without
    // a restore.
    ASSERT_NE(Snapshot(), original);
    schema_->LoadMappingXML(file);
    EXPECT_EQ(Snapshot(), original);
}

TEST_F(MappingFileTest, SavedFileHasTheDocumentedShape) {
    const std::string file = Path("map.xml");
    // Build chose CS; None is set here to see how it is written and that a load does not take it
    // over.
    schema_->SetTargetLanguage(LanguageType_None);
    schema_->SaveMappingXML(file);
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    const std::string s = text.str();
    // A plain text search, so it also fixes the order of the three attributes and the spacing
    // between them.
    EXPECT_NE(s.find("<MappingSchema Language=\"None\" CollectionMapping=\"PostfixCol\" NamespacePrefix=\"p\""),
              std::string::npos)
        << s;
    // The positions show the order: classes as in the model, then global enumerations, then
    // namespaces. If the left element is missing, find answers npos, the largest value, and the
    // comparison fails.
    EXPECT_LT(s.find("<Class Name=\"Order\""), s.find("<Class Name=\"Line\""));
    EXPECT_LT(s.find("<Class Name=\"Line\""), s.find("<Enum Name=\"Colour\""));
    EXPECT_LT(s.find("<Enum Name=\"Colour\""), s.find("<Namespace SchemaNamespace=\"urn:shop\""));
    EXPECT_NE(s.find("FormatOverride=\"%d\""), std::string::npos);  // primitive attributes only
    // The search starts at Line's attribute, which comes after all of Order, so the FormatOverride
    // of id is already behind it.
    EXPECT_EQ(s.find("FormatOverride", s.find("<Attribute Name=\"order\"")), std::string::npos);
    // "None" is not read back as a language.
    schema_->SetTargetLanguage(LanguageType_VB6);
    // VB6 differs from both the file's None and Build's CS, so finding it afterwards shows that
    // the load left the language alone.
    schema_->LoadMappingXML(file);
    EXPECT_EQ(schema_->TargetLanguage(), LanguageType_VB6);
}

TEST_F(MappingFileTest, HandEditedFileAppliesWhatMatches) {
    // The first Class element has a wrong Name but the right LongName and must still match Order.
    // Two elements share that LongName, two Namespace elements share a key, and several elements
    // name things the model does not have.
    const std::string file = Write("edited.xml", R"(<?xml version="1.0"?>
<MappingSchema Language="Java" NamespacePrefix="q">
  <Class Name="x" LongName="urn:shop Order" MappedClassName="OrderFirst">
    <Description>new text</Description>
    <Enum Name="Status" MappedEnumName="StatusEnum"><Value Value="open" MappedValue="OPEN"/></Enum>
    <Attribute Name="id" MappedGetterName="getIdent"/>
    <Attribute Name="missing" MappedGetterName="never"/>
  </Class>
  <Class LongName="urn:shop Order" MappedClassName="OrderSecond"/>
  <Class LongName="urn:shop Nothing" MappedClassName="Ignored"/>
  <Enum Name="Colour"><Value Value="red" MappedValue="RED"/><Value Value="blue" MappedValue="BLUE"/></Enum>
  <Namespace SchemaNamespace="urn:shop" ClassNamespace="First"/>
  <Namespace SchemaNamespace="urn:shop" ClassNamespace="Last" SchemaAlias="t"/>
  <Namespace SchemaNamespace="urn:none" ClassNamespace="Ignored"/>
</MappingSchema>
)");
    // Added last, so Order and Line keep their indexes 1 and 2.
    Ptr<IDefClass> twin = schema_->Classes()->Add();  // same LongName: the first element too
    twin->SetLongName("urn:shop Order");
    schema_->LoadMappingXML(file);

    EXPECT_EQ(schema_->TargetLanguage(), LanguageType_JAVA);
    EXPECT_EQ(schema_->CollectionMapping(), ColMappingType_PostfixCol);  // not in the file
    EXPECT_EQ(schema_->NamespacePrefix(), NullableString("q"));
    // With two elements for one LongName the first is applied and the second ignored.
    EXPECT_EQ(order_->MappedClassName(), NullableString("OrderFirst"));
    EXPECT_EQ(twin->MappedClassName(), NullableString("OrderFirst"));
    EXPECT_EQ(order_->Description(), NullableString("new text"));
    EXPECT_EQ(order_->Remarks(), NullableString("remark"));  // left out: kept
    EXPECT_EQ(order_->MappedClassColName(), NullableString("COrderCol"));
    Ptr<IDefEnum> status = order_->LocalEnumerations()->Item(1);
    EXPECT_EQ(status->MappedEnumName(), NullableString("StatusEnum"));
    EXPECT_EQ(status->Values()->Item(1)->MappedValue(), NullableString("OPEN"));
    Ptr<IAttribute> id = order_->Attributes()->Item(1);
    // The match is made within the class element by attribute name. MappedGetterName is in the
    // file and is replaced; MappedMemberName is not and keeps "m_id".
    EXPECT_EQ(id->MappedGetterName(), NullableString("getIdent"));
    EXPECT_EQ(id->MappedMemberName(), NullableString("m_id"));
    // A class whose LongName is in no element keeps everything.
    Ptr<IDefClass> line = schema_->Classes()->Item(2);
    EXPECT_EQ(line->MappedClassName(), NullableString("CLine"));
    EXPECT_EQ(line->Attributes()->Item(1)->MappedSetterName(), NullableString("SetOrder"));
    Ptr<IDefEnum> colour = schema_->GlobalEnumerations()->Item(1);
    // Values match by their text: red had no mapped value and gets RED, green is not in the file
    // and keeps its own, and blue is not in the model and is skipped.
    EXPECT_EQ(colour->Values()->Item(1)->MappedValue(), NullableString("RED"));
    EXPECT_EQ(colour->Values()->Item(2)->MappedValue(), NullableString("Colour_green"));
    EXPECT_EQ(colour->Values()->Count(), 2);  // nothing added
    Ptr<INamespace> ns = schema_->Namespaces()->Item(1);
    // Namespaces go the other way from classes: both elements are applied in turn, so the later
    // ClassNamespace stands.
    EXPECT_EQ(ns->ClassNamespace(), NullableString("Last"));
    EXPECT_EQ(ns->SchemaAlias(), NullableString("t"));
}

TEST_F(MappingFileTest, HandEditedWindows1252FileLoads) {
    // The structural rules run over the tree the DOM read, in whatever encoding it was.
    const std::string file = Write("cp1252.xml",
                                   "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                                   "<MappingSchema Language=\"CS\">\n"
                                   "  <Class LongName=\"urn:shop Order\" MappedClassName=\"Bestellung\">\n"
                                   "    <Description>caf\xE9 \x80</Description>\n"
                                   "  </Class>\n"
                                   "</MappingSchema>\n");
    schema_->LoadMappingXML(file);
    EXPECT_EQ(order_->MappedClassName(), NullableString("Bestellung"));
    // The model holds UTF-8. Byte E9 of the file becomes C3 A9, and byte 80, the euro sign in
    // windows-1252, becomes E2 82 AC.
    EXPECT_EQ(order_->Description(), NullableString("caf\xC3\xA9 \xE2\x82\xAC"));
    const std::string bad = Write("cp1252bad.xml",
                                  "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                                  "<MappingSchema Language=\"CS\">\n  <Klass LongName=\"\xE9\"/>\n</MappingSchema>\n");
    try {
        schema_->LoadMappingXML(bad);
        ADD_FAILURE() << "accepted";
    } catch (const com::ComError& e) {
        EXPECT_NE(e.description().find("line 3: the element \"Klass\" is not allowed"), std::string::npos) << e.description();
    }
}

TEST_F(MappingFileTest, RejectedFilesChangeNothing) {
    struct Case {
        std::string what;
        std::string text;
        std::string reason;  // after "Invalid File : <file>, "
    };
    const std::string head = "<?xml version=\"1.0\"?>\n";
    // Each text breaks one rule, so the reason can be checked exactly. The stray text sits in a
    // class whose LongName does match, where a load that skipped the check would have something to
    // apply.
    const std::vector<Case> cases = {
        {"not well formed", head + "<MappingSchema Language=\"CS\">\n<Class LongName=\"a\">\n</MappingSchema>\n",
         "line 4: End tag does not match the start tag 'Class'"},
        {"wrong root", head + "<Mapping Language=\"CS\"/>\n", "line 2: the root element is \"Mapping\", not \"MappingSchema\""},
        {"unknown element", head + "<MappingSchema Language=\"CS\">\n  <Klass LongName=\"a\"/>\n</MappingSchema>\n",
         "line 3: the element \"Klass\" is not allowed in \"MappingSchema\""},
        {"misplaced element", head + "<MappingSchema Language=\"CS\">\n<Value Value=\"a\"/>\n</MappingSchema>\n",
         "line 3: the element \"Value\" is not allowed in \"MappingSchema\""},
        {"missing key", head + "<MappingSchema Language=\"CS\">\n<Class Name=\"a\"/>\n</MappingSchema>\n",
         "line 3: the element \"Class\" lacks the required attribute \"LongName\""},
        {"misspelt attribute",
         head + "<MappingSchema Language=\"CS\">\n<Class LongName=\"a\" MapedClassName=\"b\"/>\n</MappingSchema>\n",
         "line 3: the attribute \"MapedClassName\" is not allowed in \"Class\""},
        {"unknown language", head + "<MappingSchema Language=\"Cobol\"/>\n",
         "line 2: the value \"Cobol\" of the attribute \"Language\" is not one of the allowed words"},
        {"unknown collection mapping", head + "<MappingSchema Language=\"CS\" CollectionMapping=\"plural\"/>\n",
         "line 2: the value \"plural\" of the attribute \"CollectionMapping\" is not one of the allowed words"},
        {"text in a class",
         head + "<MappingSchema Language=\"CS\">\n<Class LongName=\"urn:shop Order\">stray</Class>\n</MappingSchema>\n",
         "line 3: the element \"Class\" may not hold text"},
    };
    // Taken once before the loop and compared after each case, so a load must leave the model as
    // it was even when it fails late in the file.
    const std::vector<std::string> before = Snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = Write("bad.xml", c.text);
        try {
            schema_->LoadMappingXML(file);
            ADD_FAILURE() << "accepted";
        } catch (const com::ComError& e) {
            EXPECT_EQ(e.source(), "BVSchemaLib5.Schema.1");
            const std::string prefix = "Invalid File : " + file + ", " + c.reason;
            // Only the beginning is compared, so the message may go on after the reason.
            EXPECT_EQ(e.description().substr(0, prefix.size()), prefix) << e.description();
        }
        EXPECT_EQ(Snapshot(), before);
    }
    try {
        schema_->LoadMappingXML(Path("absent.xml"));
        ADD_FAILURE() << "accepted a missing file";
    } catch (const com::ComError& e) {
        // rfind from position 0 tests whether the text starts with the prefix. What follows it for
        // a missing file is left open.
        EXPECT_EQ(e.description().rfind("Invalid File : ", 0), 0u) << e.description();
    }
}

TEST_F(MappingFileTest, FailedSaveLeavesNoPartialFile) {
    const std::string target = Path("folder");
    // A folder in the place of the target makes the save fail at the target itself, while the
    // directory around it can still be written.
    fs::create_directories(target);  // cannot be replaced by a file
    try {
        schema_->SaveMappingXML(target);
        ADD_FAILURE() << "saved over a folder";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.source(), "BVSchemaLib5.Schema.1");
        EXPECT_NE(e.description().find(target), std::string::npos) << e.description();
    }
    EXPECT_TRUE(fs::is_directory(target));
    // The walk covers dir_ alone and does not descend, so the folder made above is the one entry
    // expected. A temporary file left beside it would make two.
    std::size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1u);  // no temporary file left behind
    // Saving does not create missing parent folders; it throws instead.
    EXPECT_THROW(schema_->SaveMappingXML(Path("no/such/dir/map.xml")), com::ComError);
}

}  // namespace
}  // namespace bv::schema
