// The generation run inside the test process: the static properties the templates get,
// and the shipped templates on a model with members, collections and enumerations (the
// schema reader's model has none of these yet, so it is built by hand here).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"
#include "platform/com/dispatch.h"
#include "platform/os/interrupt.h"
#include "platform/os/testing/temp_dir.h"
#include "schema/model/registration.h"
#include "tools/cmdline/console.h"
#include "tools/cmdline/generation_run.h"

namespace bv::bsw {
namespace {

using com::Variant;

// Creates an object by its ProgID and wraps it in a Variant, the form in which Get, Call and the
// property setters take their target.
Variant Create(const std::string& progId) { return Variant(com::Ptr<com::Object>(com::CreateObject(progId))); }
Variant Get(const Variant& o, std::string_view name, std::vector<Variant> args = {}) {
    return com::GetProperty(o, name, args);
}
Variant Call(const Variant& o, std::string_view name, std::vector<Variant> args = {}) {
    return com::CallMethod(o, name, args);
}

// Binary mode keeps each CR LF as written, so the expected texts can spell out the line ends. A
// file that cannot be opened reads as "", which makes a missing output fail its comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Order (id attribute, Lines collection of Line elements, status of the enumeration
// Status, a local enumeration Kind) and Line.
com::Ptr<schema::ISchema> ShopModel() {
    // Registration comes first because every object below is created by its ProgID.
    schema::RegisterSchemaModelClasses();
    Variant model = Create("BVSchemaLib5.Schema");
    // Add on a collection of the model creates the new element and returns it, to be filled in
    // afterwards.
    Variant ns = Call(Get(model, "Namespaces"), "Add");
    com::LetProperty(ns, "SchemaNamespace", "urn:shop");
    Variant classes = Get(model, "Classes");
    Variant order = Call(classes, "Add");
    com::LetProperty(order, "Name", "Order");
    // Object references are assigned with SetProperty, plain values with LetProperty, as Set and
    // Let differ in Visual Basic.
    com::SetProperty(order, "Namespace", ns);
    Variant line = Call(classes, "Add");
    com::LetProperty(line, "Name", "Line");
    com::SetProperty(line, "Namespace", ns);

    Variant status = Call(Get(model, "GlobalEnumerations"), "Add");
    com::LetProperty(status, "Name", "Status");
    com::SetProperty(status, "Namespace", ns);
    // The order matters: the expected enumeration file lists "open" before "closed".
    for (const char* v : {"open", "closed"}) com::LetProperty(Call(Get(status, "Values"), "Add"), "Value", v);
    // Kind belongs to Order and gets no values. It still has its own output file and counts as an
    // enumeration in the report.
    Variant kind = Call(Get(order, "LocalEnumerations"), "Add");
    com::LetProperty(kind, "Name", "Kind");
    com::SetProperty(kind, "Namespace", ns);

    // Attributes go the other way round from classes: each is created on its own, filled in and
    // then passed to Add.
    Variant id = Create("BVSchemaLib5.AttributePrimitive");
    com::LetProperty(id, "Name", "id");
    // With these two codes the template lists the member as "primitive string, mandatory [1..1]".
    com::LetProperty(id, "DataType", Variant(int32_t{33}));
    com::LetProperty(id, "Cardinality", Variant(int32_t{3}));
    Call(Get(order, "Attributes"), "Add", {id});
    Variant lines = Create("BVSchemaLib5.AttributeClass");
    com::LetProperty(lines, "Name", "Lines");
    // This member is listed as an element and, through the unbounded maximum, as a collection. The
    // lower bound of 1 in "[1..unbounded]" is not set here, so it comes from the model's default.
    com::LetProperty(lines, "AttributeType", Variant(int32_t{1}));
    com::LetProperty(lines, "MaxOccurs", "unbounded");
    com::SetProperty(lines, "ClassDefinition", line);
    Call(Get(order, "Attributes"), "Add", {lines});
    Variant st = Create("BVSchemaLib5.AttributeEnum");
    com::LetProperty(st, "Name", "status");
    // This code makes the member "optional" in the listing, while its bounds still read [1..1],
    // since neither is set here.
    com::LetProperty(st, "Cardinality", Variant(int32_t{4}));
    com::LetProperty(st, "DefaultValue", "open");
    com::SetProperty(st, "EnumDefinition", status);
    Call(Get(order, "Attributes"), "Add", {st});
    return com::ptr_cast<schema::ISchema>(model.objVal());
}

// Each test gets its own temporary folder, so files from one run cannot satisfy the checks of
// another. Settings gives the common values, and a test changes what it needs before it builds the
// GenerationRun.
class Run : public ::testing::Test {
protected:
    os::testing::TempDir dir{"bv_bsw_run_"};
    void SetUp() override { Console().silent = true; }
    RunSettings Settings(schema::LanguageType lang) const {
        RunSettings s;
        s.schemaFileName = BSW_SAMPLE_SCHEMA;
        s.language = lang;
        // The tests read the results by appending a file name to this same path, trailing "/"
        // included.
        s.outputDir = dir.File("out") + "/";
        s.libraryName = "Shop";
        s.baseNamespace = "com.example";
        return s;
    }
};

// Each case pairs a language with a schema kind and names keys that must and must not exist. The
// C# and XDR pair, for example, needs BaseNamespace and the XDR_ keys but no ProjDescription,
// while VB6 with DTD needs the reverse.
TEST_F(Run, StaticPropertiesFollowLanguageAndSchemaType) {
    struct Case {
        schema::LanguageType lang;
        schema::SchemaKind type;
        std::vector<std::string> present, absent;
    };
    const std::vector<Case> cases = {
        {schema::LanguageType_CPP, schema::SchemaKind_Xsd, {"SchemaType", "SampleFiles", "SchemaObject"},
         {"BaseNamespace", "VersionMajor", "XDR_IgnoreSimpleElements"}},
        {schema::LanguageType_CS, schema::SchemaKind_Xdr, {"BaseNamespace", "XDR_AllowAdditionalAttributes", "XDR_IgnoreSimpleElements"},
         {"ProjDescription"}},
        {schema::LanguageType_VB6, schema::SchemaKind_Dtd, {"ProjDescription", "VersionMajor", "VersionMinor", "VersionRevision"},
         {"BaseNamespace", "XDR_AllowAdditionalAttributes"}},
    };
    for (const auto& c : cases) {
        RunSettings s = Settings(c.lang);
        s.schemaType = c.type;
        // A new run per case starts with a new set of properties, so a key from one case cannot
        // hide an absence in the next.
        GenerationRun run(s);
        run.SetSchemaSource(ShopModel);
        run.Load();
        EXPECT_EQ(run.ErrorCode(), 0) << run.ErrorDesc();
        const auto& props = run.GetWorkspace()->StaticProperties();
        for (const auto& k : c.present) EXPECT_TRUE(props->Exists(k)) << k;
        for (const auto& k : c.absent) EXPECT_FALSE(props->Exists(k)) << k;
        EXPECT_EQ(props->Item("SampleFiles"), Variant(""));
        // The value types are part of what the templates see: these two flags are expected as
        // text, XDR_IgnoreSimpleElements as a boolean and VersionMajor as a 16-bit integer.
        EXPECT_EQ(props->Item("GenerateDocs"), Variant("false"));
        EXPECT_EQ(props->Item("OutputProjectFiles"), Variant("true"));
        if (c.type == schema::SchemaKind_Xdr) {
            EXPECT_EQ(props->Item("XDR_IgnoreSimpleElements"), Variant(false));
        }
        if (c.lang == schema::LanguageType_VB6) {
            EXPECT_EQ(props->Item("VersionMajor"), Variant(int16_t{1}));
        }
        // The properties are read before this point because Unload drops the workspace they belong
        // to.
        run.Unload();
        EXPECT_FALSE(run.GetWorkspace());
    }
}

// Runs a complete Java build on the shop model and compares whole files, so a change to the
// wording, spacing or line ends of these templates has to be repeated here.
TEST_F(Run, TemplatesListMembersCollectionsAndEnumerations) {
    RunSettings settings = Settings(schema::LanguageType_JAVA);
    settings.detailedLogging = true;  // passed as the text "true"
    GenerationRun run(settings);
    run.SetSchemaSource(ShopModel);
    run.Load();
    // An assertion that ends the test, since comparing files after a failed run would only add
    // noise.
    ASSERT_EQ(run.ErrorCode(), 0) << run.ErrorDesc();
    const std::string out = dir.File("out") + "/";
    // The mapped names, getters and setters are blank because ShopModel sets none of them.
    EXPECT_EQ(ReadFile(out + "Class_Order.txt"),
              "Class Order\r\nLanguage: Java\r\nNamespace: urn:shop\r\nClass namespace: \r\nElement: no\r\n"
              "Complex type: no\r\nAbstract: no\r\nContent: choice\r\nText allowed: no\r\nMapped name: \r\n"
              "Full name: \r\nCollection name: \r\nFile name: \r\nMembers: 3\r\n"
              "  attribute id: primitive string, mandatory [1..1]\r\n"
              "    mapped name , getter , setter \r\n"
              "  element Lines: class Line, collection [1..unbounded]\r\n"
              "    mapped name , getter , setter \r\n"
              "  attribute status: enumeration Status, optional [1..1], default \"open\"\r\n"
              "    mapped name , getter , setter \r\n"
              "Local enumeration: Kind\r\n\r\n");
    // The file is named after the class and its member. Lines is the only collection in the model,
    // hence the single one in the report.
    EXPECT_EQ(ReadFile(out + "Collection_Order.Lines.txt"),
              "Collection Order.Lines\r\nLanguage: Java\r\nHeld by: class Order\r\n"
              "Item: element Lines: class Line\r\nOccurs: 1..unbounded\r\nMember: , getter \r\n"
              "Mapped collection name: \r\n\r\n");
    EXPECT_EQ(ReadFile(out + "Enum_Status.txt"),
              "Enumeration Status\r\nLanguage: Java\r\nNamespace: urn:shop\r\nClass namespace: \r\n"
              "Mapped name: \r\nFull name: \r\nCollection name: \r\nValues: 2\r\n"
              "  open\r\n  closed\r\n\r\n");
    // A model that naming has not seen is listed under its schema names.
    EXPECT_NE(ReadFile(out + "Enum_Kind.txt").find("Enumeration Kind\r\n"), std::string::npos);
    const std::string report = ReadFile(out + "OutputReport.txt");
    // The counts follow from ShopModel: classes Order and Line, enumerations Status and the local
    // Kind, and the collection Order.Lines.
    EXPECT_NE(report.find("Classes: 2\r\nEnumerations: 2\r\nCollections: 1\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Detailed trace: yes\r\nElement filter: (none)\r\n"),
              std::string::npos)
        << report;
}

// Ctrl+C while the schema is read does not stop the read; the build stops at its first
// check and the run fails with 4.
TEST_F(Run, InterruptDuringTheReadCancelsTheBuild) {
    GenerationRun run(Settings(schema::LanguageType_CPP));
    // The source raises the interrupt itself and still returns a complete model, so the failure
    // checked below comes from the interrupt and not from a broken schema.
    run.SetSchemaSource([] {
        os::RequestInterrupt();
        return ShopModel();
    });
    run.Load();
    // The request is not tied to this run object, so it is cleared before the checks; left set, it
    // could cancel the runs of later tests.
    os::ClearInterrupt();
    EXPECT_EQ(run.ErrorCode(), kRunError);
    EXPECT_FALSE(run.ErrorDesc().empty());
    // The stream fails to open when the file does not exist, which shows that the build stopped
    // before it wrote the class.
    EXPECT_FALSE(std::ifstream(dir.File("out/Class_Order.txt")).good());
}

}  // namespace
}  // namespace bv::bsw
