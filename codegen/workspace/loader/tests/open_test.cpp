// Opening workspace text and files: defaults of the root, the parse-error form, the type
// errors of the typed settings, and files on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "codegen/workspace/loader/global.h"
#include "codegen/workspace/loader/tests/test_support.h"

namespace bv::wsfile {
namespace {

using testing::ErrorOf;
namespace fs = std::filesystem;

// The attributes stand in the order in which Bind ensures them. In an attribute value "<" is
// written as &lt; while ">" stays as it is, hence the different look of the two script tags.
const std::string kEmptyRoot =
    "<CodeGenWorkspace WorkspaceName=\"\" UseOptionExplicit=\"\" ExecutionStartFile=\"\" TemplateDir=\"\" "
    "OutputDir=\"\" ScriptStartTag=\"&lt;%\" ScriptEndTag=\"%>\" ScriptLanguage=\"0\" WorkspaceVersion=\"2\"/>";

TEST(OpenWorkspace, EmptyTextGivesTheNineRootAttributesWithTheirDefaults) {
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace();
    EXPECT_EQ(ws->WorkspaceName(), "");
    EXPECT_EQ(ws->ExecutionStartFile(), "");
    EXPECT_EQ(ws->TemplateDir(), "");
    EXPECT_EQ(ws->OutputDir(), "");
    EXPECT_EQ(ws->ScriptStartTag(), "<%");
    EXPECT_EQ(ws->ScriptEndTag(), "%>");
    EXPECT_EQ(ws->ScriptLanguage(), 0);
    EXPECT_EQ(ws->WorkspaceVersion(), 2);
    EXPECT_EQ(ws->TemplateFiles()->Count() + ws->DataSourceFiles()->Count() + ws->OutputFiles()->Count() +
                  ws->StaticProperties()->Count() + ws->PersistantProperties()->Count() + ws->Addins()->Count(),
              0);
    EXPECT_EQ(ws->Xml(), kEmptyRoot);
    // rfind with start position 0 can match only at the beginning, so this checks that the text
    // starts with the declaration.
    EXPECT_EQ(ws->FullXml().rfind("<?xml version=\"1.0\"?>", 0), 0u);
    EXPECT_NE(ws->FullXml().find(kEmptyRoot), std::string::npos);
    // No default for UseOptionExplicit: reading the empty value is a type mismatch.
    EXPECT_EQ(ErrorOf([&] { ws->UseOptionExplicit(); }).number(), 13);
    // The same collection object every time.
    EXPECT_EQ(ws->TemplateFiles(), ws->TemplateFiles());
}

TEST(OpenWorkspace, ParseErrorsNameTheLineAndItsText) {
    struct Case {
        const char* text;
        bool validate;
        long line;
        const char* srcText;
    } cases[] = {
        {"<CodeGenWorkspace>\n<TemplateFile>\n<x></TemplateFile></CodeGenWorkspace>", false, 3,
         "<x></TemplateFile></CodeGenWorkspace>"},
        {"", true, 1, ""},  // an empty text with validation is parsed as it is
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE CodeGenWorkspace [<!ELEMENT CodeGenWorkspace EMPTY>]>\n"
         "<CodeGenWorkspace><TemplateFile/></CodeGenWorkspace>",
         true, 3, "<CodeGenWorkspace><TemplateFile/></CodeGenWorkspace>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        com::ComError e = ErrorOf([&] { OpenCodeGenWorkspace(c.text, c.validate); });
        EXPECT_NE(e.number(), 0);
        // A parse error carries the text of the faulty line as its source, where other errors name
        // a function or the library.
        EXPECT_EQ(e.source(), c.srcText);
        std::string head = "Line " + std::to_string(c.line) + " " + c.srcText + "\r\n";
        EXPECT_EQ(e.description().substr(0, head.size()), head);
        EXPECT_GT(e.description().size(), head.size());  // the parser's reason follows
    }
}

TEST(OpenWorkspace, ValidationAsksForTheDocumentsOwnDeclarations) {
    // Without validation a DOCTYPE that the content breaks is not checked.
    const std::string invalid =
        "<!DOCTYPE CodeGenWorkspace [<!ELEMENT CodeGenWorkspace EMPTY>]><CodeGenWorkspace><x/></CodeGenWorkspace>";
    // The root is declared EMPTY but has a child; the text is well formed, which is enough when
    // validation is off.
    EXPECT_NO_THROW(OpenCodeGenWorkspace(invalid, false));
    // With it, a document without a DTD cannot be validated.
    EXPECT_NE(ErrorOf([] { OpenCodeGenWorkspace("<CodeGenWorkspace/>", true); }).number(), 0);
}

TEST(OpenWorkspace, ExistingAttributesKeepTheirValuesEvenWhenEmpty) {
    // ScriptLanguage is present but empty, which counts as present: it does not get the default
    // "0", and reading it raises 13. ScriptStartTag is absent and gets its default.
    Ptr<CodeGenWorkspace> ws =
        OpenCodeGenWorkspace("<CodeGenWorkspace ScriptEndTag=\"]]\" ScriptLanguage=\"\" WorkspaceName=\"W\" Extra=\"x\"/>");
    EXPECT_EQ(ws->ScriptStartTag(), "<%");
    EXPECT_EQ(ws->ScriptEndTag(), "]]");
    EXPECT_EQ(ws->WorkspaceName(), "W");
    EXPECT_EQ(ErrorOf([&] { ws->ScriptLanguage(); }).number(), 13);
    // Present attributes stay where they were; missing ones are added after them, in order.
    EXPECT_EQ(ws->Xml(),
              "<CodeGenWorkspace ScriptEndTag=\"]]\" ScriptLanguage=\"\" WorkspaceName=\"W\" Extra=\"x\" "
              "UseOptionExplicit=\"\" ExecutionStartFile=\"\" TemplateDir=\"\" OutputDir=\"\" "
              "ScriptStartTag=\"&lt;%\" WorkspaceVersion=\"2\"/>");
}

TEST(OpenWorkspace, TypedSettingsConvertOrFailWithTheirNumbers) {
    // Numbers ending in .5 round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Blanks around
    // a number are ignored, as is the letter case of True and False, and -1 counts as true.
    // 2147483648 is one more than an int32_t can hold, so it raises 6, while text that is no
    // number raises 13.
    struct Case {
        const char* attr;
        const char* value;
        int error;    // 0: converts
        int32_t num;  // the number (the Boolean as 0 / 1)
    } cases[] = {
        {"UseOptionExplicit", "True", 0, 1},   {"UseOptionExplicit", "fALSE", 0, 0},
        {"UseOptionExplicit", "-1", 0, 1},     {"UseOptionExplicit", "0", 0, 0},
        {"UseOptionExplicit", "yes", 13, 0},   {"UseOptionExplicit", "", 13, 0},
        {"ScriptLanguage", "1", 0, 1},         {"ScriptLanguage", " 2.5 ", 0, 2},
        {"ScriptLanguage", "3.5", 0, 4},       {"ScriptLanguage", "-7", 0, -7},
        {"ScriptLanguage", "JavaScript", 13, 0}, {"WorkspaceVersion", "2147483648", 6, 0},
        {"WorkspaceVersion", "-2147483648", 0, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attr) + "=" + c.value);
        // Opening succeeds even for a value that cannot be converted. The text is converted when
        // the setting is read, so a bad setting does not keep the workspace from being opened.
        Ptr<CodeGenWorkspace> ws =
            OpenCodeGenWorkspace(std::string("<CodeGenWorkspace ") + c.attr + "=\"" + c.value + "\"/>");
        // Brings the three typed accessors to one return type so that a single table covers them;
        // a name other than the first two is read as WorkspaceVersion.
        auto read = [&]() -> int32_t {
            if (std::string(c.attr) == "UseOptionExplicit") return ws->UseOptionExplicit() ? 1 : 0;
            if (std::string(c.attr) == "ScriptLanguage") return ws->ScriptLanguage();
            return ws->WorkspaceVersion();
        };
        if (c.error) {
            com::ComError e = ErrorOf(read);
            EXPECT_EQ(e.number(), c.error);
            // Conversion errors carry the library's own source, unlike parse errors, whose source
            // is the text of a line.
            EXPECT_EQ(e.source(), kLibrarySource);
        } else {
            EXPECT_EQ(read(), c.num);
        }
    }
}

TEST(OpenWorkspace, SettingsAreWrittenInTheirTextForms) {
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace();
    ws->SetScriptLanguage(1);
    ws->SetWorkspaceVersion(-3);
    ws->SetUseOptionExplicit(true);
    EXPECT_EQ(ws->ScriptLanguage(), 1);
    // Reads the attribute past the model, to check the stored text itself and not just that the
    // accessor can read back what the setter wrote.
    EXPECT_EQ(*ws->Node().getAttribute("ScriptLanguage"), "1");
    EXPECT_EQ(*ws->Node().getAttribute("WorkspaceVersion"), "-3");
    // The Boolean is stored as the word "True", not as 1 or -1, though reading accepts numbers
    // too.
    EXPECT_EQ(*ws->Node().getAttribute("UseOptionExplicit"), "True");
    EXPECT_TRUE(ws->UseOptionExplicit());
    ws->SetUseOptionExplicit(false);
    EXPECT_FALSE(ws->UseOptionExplicit());
}

TEST(OpenWorkspace, ARootOfAnotherNameIsBoundAllTheSame) {
    // The name of the root element is not compared with kElementName: the document element is
    // bound whatever it is called, gets the defaults and has its children collected, and keeps its
    // own name.
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace("<Other><TemplateFile FileName=\"a\"/></Other>");
    EXPECT_EQ(ws->ScriptStartTag(), "<%");
    EXPECT_EQ(ws->TemplateFiles()->Count(), 1);
    EXPECT_EQ(ws->Node().nodeName(), "Other");
}

// Gives each test a directory of its own under the system's temporary folder and removes it with
// its content afterwards.
class WorkspaceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes that run at the same time
        // out of each other's files.
        dir = fs::temp_directory_path() / ("bv_cgloader_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode returns the bytes without line-end translation. A file that cannot be opened
    // reads as an empty string.
    std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller goes on to open it.
    void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    fs::path dir;
};

TEST_F(WorkspaceFileTest, AnEmptyNameIsRefused) {
    // The empty name is rejected before a DOM document is created, so the error has this
    // function's name as its source and not the text of a line.
    com::ComError e = ErrorOf([] { OpenCodeGenWorkspaceFile(""); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.source(), "OpenCodeGenWorkspaceFile");
    EXPECT_EQ(e.description(), "No filename specified");
}

TEST_F(WorkspaceFileTest, MissingAndMalformedFilesRaiseTheParseError) {
    // A file that cannot be found makes load return false like a malformed one, so it arrives as a
    // ParseFailure with the DOM's number for a missing resource.
    EXPECT_EQ(ErrorOf([&] { OpenCodeGenWorkspaceFile((dir / "none.gws").string()); }).number(),
              xml::kErrorResourceNotFound);
    Write(dir / "bad.gws", "<CodeGenWorkspace>\n\n<TemplateFile FileName='a'>\n</CodeGenWorkspace>");
    com::ComError e = ErrorOf([&] { OpenCodeGenWorkspaceFile((dir / "bad.gws").string()); });
    EXPECT_EQ(e.description().rfind("Line 4 </CodeGenWorkspace>\r\n", 0), 0u) << e.description();
}

TEST_F(WorkspaceFileTest, SavedFileOpensWithTheSameContent) {
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace();
    ws->SetWorkspaceName("Demo");
    ws->TemplateFiles()->Add()->SetFilename("Main.gen");
    const fs::path file = dir / "w.gws";
    ws->Save(file.string());
    Ptr<CodeGenWorkspace> back = OpenCodeGenWorkspaceFile(file.string());
    EXPECT_EQ(back->WorkspaceName(), "Demo");
    ASSERT_EQ(back->TemplateFiles()->Count(), 1);
    EXPECT_EQ(back->TemplateFiles()->Item(com::Variant(1))->Filename(), "Main.gen");
    // Opening the saved file adds no attributes, as the first open already put them all in, so
    // both texts are equal.
    EXPECT_EQ(back->FullXml(), ws->FullXml());
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(WorkspaceFileTest, SaveWithFailingValidationLeavesTheFileUntouched) {
    const fs::path file = dir / "w.gws";
    // Known content that is no workspace, so that a write of any kind would show in the comparison
    // below.
    Write(file, "old");
    // Opened without validation, so the child that the DTD forbids is accepted here and found only
    // when Save is asked to validate.
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace(
        "<!DOCTYPE CodeGenWorkspace [<!ELEMENT CodeGenWorkspace EMPTY>]><CodeGenWorkspace><x/></CodeGenWorkspace>");
    com::ComError e = ErrorOf([&] { ws->Save(file.string(), true); });
    // Validation checks the document as it stands, and names the line where the faulty
    // element was read, with that line's text.
    EXPECT_EQ(e.description().rfind("Line 1 <!DOCTYPE CodeGenWorkspace ", 0), 0u) << e.description();
    EXPECT_EQ(Read(file), "old");
    // Without validation it is written, and a bound child saves the whole document too.
    Ptr<TemplateFile> t = ws->TemplateFiles()->Add();
    t->Save(file.string());
    EXPECT_NE(Read(file).find("<CodeGenWorkspace"), std::string::npos);
}

TEST_F(WorkspaceFileTest, SaveToAFolderThatIsMissingRaisesTheDomError) {
    Ptr<CodeGenWorkspace> ws = OpenCodeGenWorkspace();
    // The folder "no" does not exist and Save does not create it, so the write fails and raises an
    // error.
    com::ComError e = ErrorOf([&] { ws->Save((dir / "no" / "w.gws").string()); });
    EXPECT_NE(e.number(), 0);
}

}  // namespace
}  // namespace bv::wsfile
