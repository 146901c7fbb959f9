// The project file: golden bytes of what is written, reading it back, the table of bad
// documents with their error chains, and how saving behaves when the disk refuses.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"
#include "platform/os/testing/temp_dir.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "wizard/project/bsw_wizard_project.h"
#include "wizard/project/register_classes.h"
#include "wizard/project/tests/project_test_util.h"

namespace bv::wizproj {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using testing::FullProject;
using testing::Golden;
using testing::ReadAll;
using testing::WriteAll;

// Turns a byte array Variant into a string, so that it can be compared directly with what ReadAll
// returns.
std::string Bytes(const Variant& v) {
    const auto& b = v.bytesVal();
    return std::string(b.begin(), b.end());
}

// The new project's document as ToXml writes it (LF, no encoding), the base of the tables.
std::string NewProjectText() { return bv::com::MakePtr<BSWWizardProject>()->ToXml(); }

// Changes the first occurrence only. If `from` is not found the test is marked as failed and the
// text comes back unchanged, so a table row cannot quietly run on an unaltered document after the
// written format changes.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// GoogleTest makes a new fixture for each test, so each starts with a directory of its own and can
// count the files in it.
class ProjectFile : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a directory.
    void SetUp() override { ASSERT_TRUE(dir.ok()); }
    // Saves with the default arguments and returns the file's bytes. The name is fixed, so a
    // second call overwrites the first file, and a test may read saved.swproj again afterwards.
    std::string Saved(BSWWizardProject& p) {
        const std::string path = dir.File("saved.swproj");
        p.ToXmlFile(path);
        return ReadAll(path);
    }
    bv::os::testing::TempDir dir;
};

TEST_F(ProjectFile, GoldenBytes) {
    // The writers are stored as functions, so each save runs inside the loop next to the
    // comparison with its golden.
    struct Row {
        const char* golden;
        std::function<std::string()> write;
    } rows[] = {
        {"new_project.swproj", [&] { return Saved(*bv::com::MakePtr<BSWWizardProject>()); }},
        {"full_project.swproj", [&] { return Saved(*FullProject()); }},
        {"full_project_to_xml.xml", [] { return FullProject()->ToXml(); }},
        {"full_project_utf16.swproj",
         [&] {
             const std::string path = dir.File("utf16.swproj");
             FullProject()->ToXmlFile(path, true, XmlFormatting_Indented, BvXmlComLib5::XmlEncoding_UTF16);
             return ReadAll(path);
         }},
    };
    for (const Row& r : rows) {
        const std::string expected = ReadAll(Golden(r.golden));
        // An empty golden would match an empty result, so it ends the test instead of letting the
        // comparison pass.
        ASSERT_FALSE(expected.empty()) << r.golden;
        EXPECT_EQ(r.write(), expected) << r.golden;
    }
    // FF FE is the byte order mark of little-endian UTF-16; checking the golden itself guards
    // against replacing it with a file in another encoding.
    EXPECT_EQ(ReadAll(Golden("full_project_utf16.swproj")).substr(0, 2), "\xFF\xFE");
    // The stream form is the file's bytes.
    EXPECT_EQ(Bytes(FullProject()->ToXmlStream(true, XmlFormatting_Indented, XmlEncoding_UTF8, EOLType_CRLF)),
              ReadAll(Golden("full_project.swproj")));
}

TEST_F(ProjectFile, ReadingAGoldenAndSavingItGivesTheSameBytes) {
    // Two files and two starting states make four combinations. Reading the new project into the
    // full one is the strictest, as leftovers from the old data would appear in the saved bytes.
    for (const char* name : {"new_project.swproj", "full_project.swproj"}) {
        // Read into a project that holds other data: reading replaces everything.
        for (auto start : {bv::com::MakePtr<BSWWizardProject>(), FullProject()}) {
            start->FromXmlFile(Golden(name));
            EXPECT_EQ(Saved(*start), ReadAll(Golden(name))) << name;
        }
    }
    auto p = bv::com::MakePtr<BSWWizardProject>();
    p->FromXmlFile(Golden("full_project_utf16.swproj"));
    const std::string path = dir.File("again16.swproj");
    p->ToXmlFile(path, true, XmlFormatting_Indented, BvXmlComLib5::XmlEncoding_UTF16);
    EXPECT_EQ(ReadAll(path), ReadAll(Golden("full_project_utf16.swproj")));
    // FromXml takes the document as text instead of a path. The project still holds what was read
    // from the UTF-16 file, so this too is a read over existing data.
    p->FromXml(ReadAll(Golden("full_project_to_xml.xml")));
    EXPECT_EQ(p->ToXml(), ReadAll(Golden("full_project_to_xml.xml")));
}

TEST_F(ProjectFile, ReadingReplacesEverything) {
    auto p = FullProject();
    // This pointer keeps the old collection alive after the read, so that its count can be checked
    // at the end.
    SampleXMLColPtr oldSamples = p->Output_()->SampleXML();
    p->FromXmlFile(Golden("new_project.swproj"));
    EXPECT_EQ(p->ProjectVersion(), "");
    EXPECT_FALSE(p->IsValid());
    EXPECT_FALSE(p->PostBuild());
    // DTD is the value 0, the default, and it is also what a new project writes.
    EXPECT_EQ(p->Schema()->SchemaType(), Schema_SchemaType_DTD);
    EXPECT_FALSE(p->Schema()->IsValidCollectionMapping());
    EXPECT_FALSE(p->Schema()->VB6()->IsValidCollectionMapping());
    EXPECT_EQ(p->Schema()->VB6()->Revision(), 0);
    EXPECT_FALSE(p->Output_()->IsValidOutputProjectFiles());
    EXPECT_EQ(p->Output_()->SampleXML()->Count(), 0);
    EXPECT_EQ(p->Output_()->SelectedElements()->Count(), 0);
    EXPECT_EQ(oldSamples->Count(), 2);  // the old collection was replaced, not emptied
}

TEST_F(ProjectFile, AFullProjectReadsBackEveryValue) {
    auto p = bv::com::MakePtr<BSWWizardProject>();
    p->FromXmlFile(Golden("full_project.swproj"));
    const Schema& s = *p->Schema();
    // The path holds an ampersand, angle brackets and quotes, which need escaping in an attribute,
    // and a letter outside ASCII that takes two bytes in UTF-8. Each must come back as the plain
    // character.
    EXPECT_EQ(s.FullPathName(), "/home/anne/schemas/R&D <draft> \"orders\" \xC3\xA9.xsd");
    EXPECT_EQ(s.SchemaType(), Schema_SchemaType_XSD);
    EXPECT_TRUE(s.XDRAllowAdditionalAttributes());
    EXPECT_EQ(s.CurrentLanguage(), Schema_CurrentLanguage_VB6);
    EXPECT_EQ(s.CollectionMapping(), Schema_CollectionMapping_Pluralize);
    EXPECT_EQ(s.Java()->CollectionMapping(), Schema_CollectionMapping_Pluralize);
    // The version numbers are int16: a negative value and the largest one, 32767, show that sign
    // and range survive.
    EXPECT_EQ(s.VB6()->MinorVersion(), -7);
    EXPECT_EQ(s.VB6()->Revision(), 32767);
    const Output_& o = *p->Output_();
    EXPECT_FALSE(o.OutputDateInHeaderBlock());
    EXPECT_TRUE(o.OutputProjectFiles());
    // ASSERT, because the next lines reach for item 2, which would raise an error in a shorter
    // list.
    ASSERT_EQ(o.SelectedElements()->Count(), 2);
    EXPECT_EQ(o.SelectedElements()->Item(2)->ElementName_(), "Invoice");
    // The attribute value and the element name of the same item must stay apart, though both go by
    // ElementName.
    EXPECT_EQ(o.SelectedElements()->Item(2)->ElementName(), "SelectedElements");
    EXPECT_EQ(o.SampleXML()->Item(1)->FilePath(), "/home/anne/samples/one.xml");
    // PostBuild may be null, so the test has to stop here before the pointer is followed.
    ASSERT_TRUE(p->PostBuild());
    EXPECT_TRUE(p->PostBuild()->OpenProject());
    EXPECT_FALSE(p->PostBuild()->OpenHelp());
}

// The opening lines of an error chain. Each element that was being read adds a line in front, so
// the chain runs from the root inwards and ends with the cause.
const char* const kRoot = "Failed to process the element [BSWWizardProject]\r\n";
const char* const kSchema = "Failed to process the element [Schema]\r\n";

TEST_F(ProjectFile, BadDocuments) {
    const std::string base = NewProjectText();
    const std::string missing = dir.File("missing.swproj");
    // Structural errors carry the engine's source, while a value that cannot be converted keeps
    // the name of the converter, such as i2FromString. The element and attribute lines are put in
    // front in both cases.
    struct Row {
        const char* name;
        std::string document;  // empty: read `missing`
        int number;
        const char* source;
        std::string description;
    };
    // The rows change a new project's text in one place, so the expected error has a single cause.
    // In the order row, Output reads its SampleXML run before its SelectedElements run, so a
    // SampleXML that comes later is left over and gives 127. In the last row 40000 exceeds 32767,
    // the largest int16.
    const std::vector<Row> rows = {
        {"missing file", "", 103, "XmlObjectBase",
         "Failed to parse XML\r\nThe File [" + missing + "] could not be found\r\n"},
        {"malformed XML", Replaced(base, "</BSWWizardProject>", "</BSWWizardProjec>"), 103, "XmlObjectBase",
         "Failed to parse XML\r\n"},
        // The runtime passes over the schema-instance type and schema locations; nil is unknown here.
        {"xsi:nil", Replaced(base, " ProjectVersion", " xs:nil=\"true\" ProjectVersion"), 134, "BvXmlComLib5",
         std::string(kRoot) + "Unexpected Attribute [xs:nil] found."},
        {"an attribute not in the table", Replaced(base, "<CPP ", "<CPP Extra=\"1\" "), 134, "BvXmlComLib5",
         std::string(kRoot) + kSchema + "Failed to process the element [CPP]\r\nUnexpected Attribute [Extra] found."},
        {"no FullPathName", Replaced(base, "FullPathName=\"\" ", ""), 161, "BvXmlComLib5",
         std::string(kRoot) + kSchema + "Failed to find the required Attribute [FullPathName]"},
        {"no SchemaType", Replaced(base, "SchemaType=\"DTD\" ", ""), 160, "BvXmlComLib5",
         std::string(kRoot) + kSchema + "Failed to find the required Attribute [SchemaType]"},
        {"no CPP", Replaced(base, "<CPP DefaultClassNamespace=\"\"/>", ""), 128, "BvXmlComLib5",
         std::string(kRoot) + kSchema + "Failed to find a required element [CPP]"},
        {"SelectedElements before SampleXML",
         Replaced(base, "CreateSampleApplication=\"false\"/>",
                  "CreateSampleApplication=\"false\"><SelectedElements ElementName=\"a\"/>"
                  "<SampleXML FilePath=\"b\"/></Output>"),
         127, "BvXmlComLib5",
         std::string(kRoot) +
             "Failed to process the element [Output]\r\nFailed read all the elements held within the element "
             "[Output]. The unexpected element [SampleXML] remains un processed"},
        {"yes as a Boolean", Replaced(base, "XDRIgnoreSimpleElements=\"false\"", "XDRIgnoreSimpleElements=\"yes\""),
         108, "booleanFromString",
         std::string(kRoot) + kSchema + "Failed to read the attribute [XDRIgnoreSimpleElements] value [yes]\r\n" +
             "A Boolean Value read from an XML document was invalid [yes]. Valid values are 'true', 'false', '1', "
             "or '0'"},
        {"xsd as the schema type", Replaced(base, "SchemaType=\"DTD\"", "SchemaType=\"xsd\""), 9,
         "Schema_SchemaTypeFromString",
         std::string(kRoot) + kSchema + "Failed to read the attribute [SchemaType] value [xsd]\r\n" +
             "Unknown enumeration value for BVWizProjLib5.Schema_SchemaType [xsd]"},
        {"MajorVersion out of range", Replaced(base, "MajorVersion=\"0\"", "MajorVersion=\"40000\""), 109,
         "i2FromString",
         std::string(kRoot) + kSchema +
             "Failed to process the element [VB6]\r\nFailed to read the attribute [MajorVersion] value [40000]\r\n"
             "The value [40000] is to large to fit in a i2"},
    };
    for (const Row& r : rows) {
        std::string path = missing;
        if (!r.document.empty()) {
            path = dir.File("bad.swproj");
            WriteAll(path, r.document);
        }
        // Each row reads into a new project, so a failed read cannot influence the next row.
        auto p = bv::com::MakePtr<BSWWizardProject>();
        const bv::com::ComError e = ErrorOf([&] { p->FromXmlFile(path); });
        EXPECT_EQ(e.number(), r.number) << r.name;
        EXPECT_EQ(e.source(), r.source) << r.name;
        // The parser's reason follows; the rest is exact.
        if (r.number == 103)
            EXPECT_EQ(e.description().substr(0, r.description.size()), r.description) << r.name << "\n" << e.description();
        else
            EXPECT_EQ(e.description(), r.description) << r.name;
    }
}

TEST_F(ProjectFile, AcceptedDocuments) {
    const std::string base = NewProjectText();
    // check looks at the project in memory and writtenBack at the next save, which shows that a
    // tolerated spelling is replaced by the usual one.
    struct Row {
        const char* name;
        std::string document;
        std::function<void(BSWWizardProject&)> check;
        std::string writtenBack;  // a text the next save holds
    };
    // Enumeration texts may have spaces around them and Booleans may be TRUE or 1. The root's name
    // is not checked but is kept and written back, after a CRLF as in other saved files. Namespace
    // declarations on a child are accepted and not written again.
    const std::vector<Row> rows = {
        {"spaces around an enumeration", Replaced(base, "SchemaType=\"DTD\"", "SchemaType=\" XSD \""),
         [](BSWWizardProject& p) { EXPECT_EQ(p.Schema()->SchemaType(), Schema_SchemaType_XSD); }, "SchemaType=\"XSD\""},
        {"TRUE", Replaced(base, "XDRIgnoreSimpleElements=\"false\"", "XDRIgnoreSimpleElements=\"TRUE\""),
         [](BSWWizardProject& p) { EXPECT_TRUE(p.Schema()->XDRIgnoreSimpleElements()); },
         "XDRIgnoreSimpleElements=\"true\""},
        {"1", Replaced(base, "XDRIgnoreSimpleElements=\"false\"", "XDRIgnoreSimpleElements=\" 1\""),
         [](BSWWizardProject& p) { EXPECT_TRUE(p.Schema()->XDRIgnoreSimpleElements()); },
         "XDRIgnoreSimpleElements=\"true\""},
        {"another root name", Replaced(Replaced(base, "<BSWWizardProject ", "<Project "), "</BSWWizardProject>", "</Project>"),
         [](BSWWizardProject& p) { EXPECT_EQ(p.ElementName(), "Project"); }, "\r\n<Project xmlns:xs="},
        {"comments and processing instructions",
         Replaced(Replaced(base, "<Schema ", "<!-- the schema --><?wizard keep?>\n<Schema "), "<Output ",
                  "<!-- output -->\n<Output "),
         [](BSWWizardProject& p) { EXPECT_EQ(p.Schema()->ElementName(), "Schema"); }, "<Schema FullPathName"},
        {"namespace declarations", Replaced(base, "<CPP ", "<CPP xmlns=\"\" xmlns:p=\"urn:p\" "),
         [](BSWWizardProject& p) { EXPECT_EQ(p.Schema()->CPP()->DefaultClassNamespace(), ""); },
         "<CPP DefaultClassNamespace=\"\"/>"},
        {"schema-instance type and location",
         Replaced(base, " ProjectVersion",
                  " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:type=\"BSWWizardProject\" "
                  "xsi:noNamespaceSchemaLocation=\"project.xsd\" ProjectVersion"),
         [](BSWWizardProject& p) { EXPECT_EQ(p.ProjectVersion(), ""); },
         "<BSWWizardProject xmlns:xs=\"http://www.w3.org/2001/XMLSchema-instance\" ProjectVersion"},
        {"no IsValid", Replaced(base, " IsValid=\"false\"", ""),
         [](BSWWizardProject& p) {
             // A missing IsValid gives the default False, yet its flag stays True, so the
             // attribute is written again on the next save. This sets it apart from the optional
             // properties, which are left out while their flag is off.
             EXPECT_FALSE(p.IsValid());
             EXPECT_TRUE(p.IsValidIsValid());
         },
         "ProjectVersion=\"\" IsValid=\"false\">"},
    };
    for (const Row& r : rows) {
        const std::string path = dir.File("good.swproj");
        WriteAll(path, r.document);
        auto p = bv::com::MakePtr<BSWWizardProject>();
        const bv::com::ComError e = ErrorOf([&] { p->FromXmlFile(path); });
        // Number 0 means that nothing was raised. The test stops otherwise, as the check function
        // would look at a project that was not fully read.
        ASSERT_EQ(e.number(), 0) << r.name << ": " << e.description();
        r.check(*p);
        EXPECT_NE(Saved(*p).find(r.writtenBack), std::string::npos) << r.name << "\n" << Saved(*p);
    }
}

// With a context's tolerance switch on, the matching error of the table is skipped.
TEST_F(ProjectFile, ToleranceSwitches) {
    using Context = BvXmlComLib5::XmlSerializationContext;
    const std::string base = NewProjectText();
    // set is a pointer to the context's setter, so one loop can turn on a different switch in each
    // row. An unknown element before CPP gives 128, as a missing CPP does: the reader expects CPP
    // at that point and finds something else.
    struct Row {
        const char* name;
        std::string document;
        void (Context::*set)(bool);
        int number;  // without the switch
    } rows[] = {
        {"unknown attribute", Replaced(base, "<CPP ", "<CPP Extra=\"1\" "), &Context::SetIgnoreUnknownAttributes, 134},
        {"unknown element", Replaced(base, "<CPP ", "<Extra/><CPP "), &Context::SetIgnoreUnknownElements, 128},
        {"missing mandatory element", Replaced(base, "<CPP DefaultClassNamespace=\"\"/>", ""),
         &Context::SetIgnoreMissingMandatoryElements, 128},
    };
    for (const Row& r : rows) {
        auto p = bv::com::MakePtr<BSWWizardProject>();
        // The same project is used for the refused read and then for the tolerant one, so a failed
        // read must not stop a later one from working.
        EXPECT_EQ(ErrorOf([&] { p->FromXml(r.document); }).number(), r.number) << r.name;
        auto context = bv::com::MakePtr<Context>();
        ((*context).*r.set)(true);
        const bv::com::ComError e = ErrorOf([&] { p->FromXml(r.document, context); });
        EXPECT_EQ(e.number(), 0) << r.name << ": " << e.description();
        // The child is there even in the row whose document has no CPP: skipping the missing
        // element still leaves the project with its required child.
        EXPECT_EQ(p->Schema()->CPP()->ElementName(), "CPP") << r.name;
    }
}

TEST_F(ProjectFile, TabsAndLineFeedsInValuesRoundTripThroughAFile) {
    auto p = bv::com::MakePtr<BSWWizardProject>();
    // An XML parser turns a raw tab or line feed in an attribute value into a space, so these must
    // be written as character references to survive. The value has a tab, a lone LF and a CRLF to
    // cover the cases.
    p->Schema()->VB6()->SetDescription("Orders\tlibrary\nsecond line\r\nthird");
    p->Schema()->SetFullPathName("/tmp/a\tb\nc.xsd");
    // A CR set into a string is kept (the preserve rule keeps it) and travels as &#13;.
    EXPECT_EQ(p->Schema()->VB6()->Description(), "Orders\tlibrary\nsecond line\r\nthird");
    const std::string text = Saved(*p);
    EXPECT_NE(text.find("Description=\"Orders&#9;library&#10;second line&#13;&#10;third\""), std::string::npos) << text;
    EXPECT_NE(text.find("FullPathName=\"/tmp/a&#9;b&#10;c.xsd\""), std::string::npos) << text;
    auto back = bv::com::MakePtr<BSWWizardProject>();
    // Reads the file that Saved has just written, so the values have gone through the disk and the
    // parser.
    back->FromXmlFile(dir.File("saved.swproj"));
    EXPECT_EQ(back->Schema()->VB6()->Description(), "Orders\tlibrary\nsecond line\r\nthird");
    EXPECT_EQ(back->Schema()->FullPathName(), "/tmp/a\tb\nc.xsd");
}

// A project file is outside input: the reader's limits hold and nothing is fetched.
TEST_F(ProjectFile, HostileDocuments) {
    const std::string base = NewProjectText();
    // Written without the XML declaration: a declaration must come first in a document, so a
    // DOCTYPE could not be put in front of the usual text.
    const std::string body = bv::com::MakePtr<BSWWizardProject>()->ToXml(false);  // room for a DOCTYPE
    // The file really exists and can be read, so if the entity were fetched, its text would turn
    // up in the project.
    const std::string secret = dir.File("secret.txt");
    WriteAll(secret, "secret-text");
    const std::string doctype = "<!DOCTYPE BSWWizardProject [<!ENTITY e SYSTEM \"" + secret + "\">]>";
    std::string deep;
    // The 100000 start tags have no end tags, so the document is also malformed. The expected text
    // shows that the depth limit stops the reader before it gets to that.
    for (int i = 0; i < 100000; ++i) deep += "<x>";
    struct Row {
        const char* name;
        std::string document;
        const char* errorText;  // in the description; null: reads
    } rows[] = {
        {"deep nesting", Replaced(base, "<CPP ", deep + "<CPP "), "nested deeper"},
        {"external entity in an attribute",
         doctype + Replaced(body, "ProjectVersion=\"\"", "ProjectVersion=\"&e;\""), "external entity"},
        {"external entity between elements", doctype + Replaced(body, "<CPP ", "&e;<CPP "), nullptr},
    };
    for (const Row& r : rows) {
        auto p = bv::com::MakePtr<BSWWizardProject>();
        const bv::com::ComError e = ErrorOf([&] { p->FromXml(r.document); });
        // XML forbids a reference to an external entity in an attribute value, so that row is a
        // parse error. Between elements the reference is allowed: the read succeeds, and the
        // file's text must not appear in what is written back.
        if (r.errorText) {
            EXPECT_EQ(e.number(), 103) << r.name;
            EXPECT_NE(e.description().find(r.errorText), std::string::npos) << r.name << ": " << e.description();
        } else {
            EXPECT_EQ(e.number(), 0) << r.name << ": " << e.description();
            EXPECT_EQ(p->ToXml().find("secret-text"), std::string::npos) << r.name;
        }
    }
    // One huge value costs its size, and comes back whole.
    auto p = bv::com::MakePtr<BSWWizardProject>();
    // 4 << 20 is 4194304 characters, all in one attribute.
    const std::string huge(4 << 20, 'p');
    p->Schema()->SetFullPathName(huge);
    p->ToXmlFile(dir.File("huge.swproj"));
    auto back = bv::com::MakePtr<BSWWizardProject>();
    back->FromXmlFile(dir.File("huge.swproj"));
    EXPECT_EQ(back->Schema()->FullPathName(), huge);
}

// Writers in other processes replace the file whole: a reader sees one project or the other.
TEST_F(ProjectFile, SeveralProcessesOnOneFile) {
    const std::string path = dir.File("shared.swproj");
    // The file must exist before the writers start, or the first read could fail just because
    // nothing had been saved yet.
    FullProject()->ToXmlFile(path);
    const std::string full = ReadAll(Golden("full_project.swproj"));
    const std::string fresh = ReadAll(Golden("new_project.swproj"));
    std::vector<pid_t> writers;
    // Two children save 100 times each while this process reads 200 times.
    for (int w = 0; w < 2; ++w) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failures = 0;
            for (int i = 0; i < 100; ++i) {
                // The parity makes the writers start with different projects: at i = 0 writer 0
                // saves the new project and writer 1 the full one, and each switches with every
                // step. The file's content therefore keeps changing between the two.
                auto p = (i + w) % 2 ? FullProject() : bv::com::MakePtr<BSWWizardProject>();
                failures += ErrorOf([&] { p->ToXmlFile(path); }).number() != 0;
            }
            // _exit leaves at once, without running the fixture's destructors or the rest of the
            // test program a second time in the child. The exit status is the child's only report,
            // as an EXPECT failing there would be unknown to the parent.
            _exit(failures == 0 ? 0 : 1);
        }
        writers.push_back(child);
    }
    for (int i = 0; i < 200; ++i) {
        auto p = bv::com::MakePtr<BSWWizardProject>();
        const bv::com::ComError e = ErrorOf([&] { p->FromXmlFile(path); });
        // A file that is briefly missing or partly written would show up here as an error.
        ASSERT_EQ(e.number(), 0) << e.description();
        // Text output names no encoding, so the encoding is taken out of the goldens before
        // comparing; CRLF is asked for because the files use it. The result must equal one golden
        // as a whole, so a mixture of both projects fails.
        const std::string again = p->ToXml(true, XmlFormatting_Indented, EOLType_CRLF);
        EXPECT_TRUE(again == Replaced(full, " encoding=\"UTF-8\"", "") || again == Replaced(fresh, " encoding=\"UTF-8\"", ""));
    }
    for (pid_t child : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WIFEXITED comes first, because the exit status has a meaning only for a child that ended
        // normally.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The default-made iterator marks the end of the directory, so this counts its entries: just
    // shared.swproj after the 200 saves.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "a temporary file was left";
}

// The saves that the disk refuses leave what was there.
TEST_F(ProjectFile, ASaveOverTheFileSizeLimitFailsAndKeepsTheOldFile) {
    const std::string path = dir.File("project.swproj");
    WriteAll(path, ReadAll(Golden("new_project.swproj")));
    // The pipe carries the child's error back. The limit is set in a child because it holds for
    // the whole process and would also affect the tests that follow.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the save has to handle.
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit small {};
        // The current limits are read first, so that the hard limit is passed back unchanged and
        // just the soft one is lowered.
        getrlimit(RLIMIT_FSIZE, &small);
        // The full project has to be larger than these 512 bytes, or the save would succeed and
        // the test would fail.
        small.rlim_cur = 512;
        setrlimit(RLIMIT_FSIZE, &small);
        const bv::com::ComError e = ErrorOf([&] { FullProject()->ToXmlFile(path); });
        // The parts are joined as number|source|description, so a save that wrongly succeeds sends
        // a report starting with "0|".
        const std::string report = std::to_string(e.number()) + "|" + e.source() + "|" + e.description();
        // The file size limit does not apply to a pipe, so the report gets through even when it is
        // longer than 512 bytes.
        if (write(pipeFds[1], report.data(), report.size()) < 0) _exit(2);
        _exit(0);
    }
    // The parent has to close its own write end: read returns 0 only when no writer is left, so
    // with it open the loop below would not end.
    close(pipeFds[1]);
    std::string report;
    char buffer[512];
    // A read may return just part of the report, so the pieces are collected until the end. This
    // happens before waitpid, so the child cannot be stuck on a full pipe while the parent waits
    // for it.
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The first two characters are enough: an error such as 103 would begin with "10".
    EXPECT_NE(report.substr(0, 2), "0|") << report;
    // The old file must be unchanged byte for byte, not cut short at the limit.
    EXPECT_EQ(ReadAll(path), ReadAll(Golden("new_project.swproj")));
    const auto entries = std::distance(std::filesystem::directory_iterator(dir.path()), {});
    EXPECT_EQ(entries, 1) << "a temporary file was left";
}

TEST_F(ProjectFile, ASaveThroughARegularFileFailsAndMakesNothing) {
    const std::string file = dir.File("plain.txt");
    WriteAll(file, "plain");
    // plain.txt is a file, so it cannot serve as the directory of the target. The error must name
    // the path that was asked for, which tells the user which save went wrong.
    const bv::com::ComError e = ErrorOf([&] { FullProject()->ToXmlFile(file + "/project.swproj"); });
    EXPECT_NE(e.number(), 0);
    EXPECT_NE(e.description().find("plain.txt/project.swproj"), std::string::npos) << e.description();
    EXPECT_EQ(ReadAll(file), "plain");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(ProjectFile, SavingWithNoEncodingIs6) {
    const std::string path = dir.File("none.swproj");
    const bv::com::ComError e = ErrorOf(
        [&] { FullProject()->ToXmlFile(path, true, XmlFormatting_Indented, BvXmlComLib5::XmlEncoding_NONE); });
    EXPECT_EQ(e.number(), 6);
    EXPECT_EQ(e.source(), "ToXmlFile");
    EXPECT_EQ(e.description(), "Encoding type XmlEncoding_NONE is not valid, select a valid encoding (ie UTF-8)");
    // The encoding is refused without leaving even an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

// As the wizard calls them: by ProgID and by name, every optional argument left out.
TEST_F(ProjectFile, LateBoundEntryPointsWithAllDefaults) {
    RegisterWizProjClasses();
    Variant project(bv::com::Ptr<bv::com::Object>(bv::com::CreateObject("BVWizProjLib5.BSWWizardProject")));
    // The arguments are named variables because the call takes a span of Variants that can be
    // changed, which a temporary could not supply.
    Variant source(Golden("full_project.swproj"));
    bv::com::CallMethod(project, "FromXmlFile", std::span<Variant>(&source, 1));
    Variant target(dir.File("late.swproj"));
    // Just the path is passed, so the file equals the golden only if the by-name call fills in the
    // same defaults as the C++ one.
    bv::com::CallMethod(project, "ToXmlFile", std::span<Variant>(&target, 1));
    EXPECT_EQ(ReadAll(dir.File("late.swproj")), ReadAll(Golden("full_project.swproj")));
    EXPECT_EQ(bv::com::CStr(bv::com::CallMethod(project, "ToXml")), ReadAll(Golden("full_project_to_xml.xml")));
    Variant fresh(bv::com::Ptr<bv::com::Object>(bv::com::CreateObject("BVWizProjLib5.BSWWizardProject")));
    // Saves to the same path again: the shorter new project must replace the full one with nothing
    // of it left at the end.
    bv::com::CallMethod(fresh, "ToXmlFile", std::span<Variant>(&target, 1));
    EXPECT_EQ(ReadAll(dir.File("late.swproj")), ReadAll(Golden("new_project.swproj")));
}

}  // namespace
}  // namespace bv::wizproj
