// The output language page on the real controller and project, with the fake parser.
#include <filesystem>

#include "platform/com/com_error.h"
#include "wizard/app/core/pages/tests/wizard_fixture.h"

namespace bv::wizard {
namespace {

// Each test starts with a running wizard and a fresh project for orders.xsd. schema_ keeps the
// schema's path, from which the tests build the names of mapping files.
class OutputLanguagePageTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        Start();
        schema_ = NewProject("orders.xsd");
    }
    // Shows the page for the project with `language` current.
    OutputLanguagePage& Show(int32_t language) {
        // The language goes into the project first, because PageShow fills the controls from
        // there.
        ProjectSchema().SetCurrentLanguage(static_cast<wizproj::Schema_CurrentLanguage>(language));
        Page4().PageShow(true);
        return Page4();
    }
    // Writes a mapping file beside the schema, where the page looks for it: the suffix
    // "_NameMapping.cs.xml" gives "orders.xsd_NameMapping.cs.xml". Returns the path so that the
    // caller can remove the file.
    std::string Mapping(const char* suffix, const std::string& text) { return Write("orders.xsd" + std::string(suffix), text); }
    std::string schema_;
};

// All rows run on one page, and their order matters: C++ and VB6 leave the base box alone, so
// their rows expect the text of the row before, "Acme" after C# and "com.acme" after Java.
TEST_F(OutputLanguagePageTest, EachLanguageShowsItsNamesCaptionsAndBoxes) {
    ProjectSchema().CSharp()->SetBaseNamespace("Acme");
    ProjectSchema().Java()->SetBasePackage("com.acme");
    struct Case {
        int32_t language;
        const char *name, *base, *caption;
        bool baseShown, vb6Shown;
    };
    const Case cases[] = {
        {0, "Liborders", "Acme", "Default C# Class Namespace", true, false},
        {1, "Liborders", "Acme", "Default C++ Class Namespace", false, false},  // base box keeps its text
        {2, "Liborders", "com.acme", "Default Java Package Name", true, false},
        {3, "Liborders", "com.acme", "VB Component Name (must be less than 16 characters)", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        OutputLanguagePage& p = Show(c.language);
        EXPECT_EQ(p.txtLibraryName.Text(), c.name);
        EXPECT_EQ(p.txtBaseNamespace.Text(), c.base);
        EXPECT_EQ(p.lblProjectName.Text(), c.caption);
        EXPECT_EQ(p.txtBaseNamespace.Visible(), c.baseShown);
        EXPECT_EQ(p.lblDefaultNamespace.Visible(), c.baseShown);
        EXPECT_EQ(p.fraVersion.Visible(), c.vb6Shown);
        EXPECT_EQ(p.txtDescription.Visible(), c.vb6Shown);
        // No mapping file exists in this test, so the names stay open for editing.
        EXPECT_TRUE(W().IsNewMappingFile);
        EXPECT_TRUE(p.txtLibraryName.Enabled());
    }
    // VB6 was shown last, yet the label still has the Java caption: a language that hides the base
    // box leaves its label unchanged.
    EXPECT_EQ(Page4().lblBaseNamespace.Text(), "Base Java Package (e.g. com.mycompany)");
}

TEST_F(OutputLanguagePageTest, EditsReachTheProjectAndTheDefaultNamespace) {
    OutputLanguagePage& p = Show(0);
    p.txtBaseNamespace.SetText("Acme");
    p.txtLibraryName.SetText("Orders");
    EXPECT_EQ(p.lblDefaultNamespace.Text(), "Default Namespace : Acme.Orders");
    p.txtBaseNamespace.SetText("");
    // An empty base also drops the dot, giving "Orders" and not ".Orders".
    EXPECT_EQ(p.lblDefaultNamespace.Text(), "Default Namespace : Orders");
    p.txtBaseNamespace.SetText("Acme");
    // Next hasn't been pressed: the edits are written to the project as they are made.
    EXPECT_EQ(ProjectSchema().CSharp()->DefaultClassNamespace(), "Orders");
    EXPECT_EQ(ProjectSchema().CSharp()->BaseNamespace(), "Acme");
    // To C++ and back: the C# names stay in the C# element.
    p.rdCPP.SetChecked(true);
    EXPECT_EQ(ProjectSchema().CurrentLanguage(), wizproj::Schema_CurrentLanguage_CPP);
    // The switch refills the name box from the C++ element, which still has the name the new
    // project gave it.
    EXPECT_EQ(p.txtLibraryName.Text(), "Liborders");
    p.txtLibraryName.SetText("CppName");
    p.rdCS.SetChecked(true);
    EXPECT_EQ(p.txtLibraryName.Text(), "Orders");
    EXPECT_EQ(p.txtBaseNamespace.Text(), "Acme");
    EXPECT_EQ(ProjectSchema().CPP()->DefaultClassNamespace(), "CppName");
    // The collection rule goes to the current language.
    p.rdPlural.SetChecked(true);
    EXPECT_EQ(ProjectSchema().CSharp()->CollectionMapping(), wizproj::Schema_CollectionMapping_Pluralize);
    // C++ still has no rule of its own, so a load for C++ would use Original.
    EXPECT_FALSE(ProjectSchema().CPP()->IsValidCollectionMapping());
}

TEST_F(OutputLanguagePageTest, ACollectionRuleOfTheLanguageIsShown) {
    ProjectSchema().Java()->SetCollectionMapping(wizproj::Schema_CollectionMapping_AppendCol);
    OutputLanguagePage& p = Show(1);
    // C++ carries no rule here, so none of the three buttons is checked; the Java rule appears
    // only once Java is chosen.
    EXPECT_FALSE(p.rdOriginal.Checked() || p.rdCol.Checked() || p.rdPlural.Checked());
    p.rdJava.SetChecked(true);
    EXPECT_TRUE(p.rdCol.Checked());
}

TEST_F(OutputLanguagePageTest, Vb6VersionZeroShowsAndStoresOne) {
    ProjectSchema().VB6()->SetMajorVersion(0);
    ProjectSchema().VB6()->SetMinorVersion(2);
    OutputLanguagePage& p = Show(3);
    EXPECT_EQ(p.txtMajor.Text(), "1");
    EXPECT_EQ(p.txtMinor.Text(), "2");
    // Showing the page is enough to change the project: the 0 set above has become 1 before any
    // edit.
    EXPECT_EQ(ProjectSchema().VB6()->MajorVersion(), 1);
    p.txtMajor.SetText("7");
    EXPECT_EQ(ProjectSchema().VB6()->MajorVersion(), 7);
    // Neither an empty box nor a zero is written, so the project keeps the last usable number, 7.
    for (const char* text : {"", "0"}) {
        p.txtMajor.SetText(text);
        EXPECT_EQ(ProjectSchema().VB6()->MajorVersion(), 7);
    }
    EXPECT_FALSE(p.txtMinor.SetText("1a"));   // digits only
    EXPECT_FALSE(p.txtMinor.SetText("12345"));  // four at most
    p.txtRevision.SetText("9999");
    EXPECT_EQ(ProjectSchema().VB6()->Revision(), 9999);
    p.txtDescription.SetText("A library");
    EXPECT_EQ(ProjectSchema().VB6()->Description(), "A library");
}

// Each row types its names, picks a language and presses Next. A rejected name must give exactly
// one warning and stop before the parser is called; an accepted one must lead to one parse and a
// model.
TEST_F(OutputLanguagePageTest, NextChecksTheNames) {
    struct Case {
        int32_t language;
        std::string base, name, warning;  // "" passes
    };
    const std::string vb6 = "Visual Basic 6 requires a Component Name which must be less than 16 characters in length.";
    auto invalid = [](const std::string& t) {
        return "Invalid characters in '" + t + "'\r\nValid characters are a-z A-Z 0-9 & '_'";
    };
    // The VB6 rows sit on both sides of the limit: 15 letters pass and 16 don't, while the same 16
    // letters pass for C#. A dot is accepted in the base, as in "com.mycompany", but not in the
    // name.
    const Case cases[] = {
        {1, "", "", "Library Name cannot be empty."},
        {3, "", "Abcdefghijklmno", ""},
        {3, "", "Abcdefghijklmnop", vb6},
        {3, "", "\xC3\xA9" "bcdefghijklmno", invalid("\xC3\xA9" "bcdefghijklmno")},  // 15 code points, not 16
        {0, "", "Abcdefghijklmnop", ""},
        {0, "com.mycompany", "Orders", ""},
        {0, "", "com.mycompany", invalid("com.mycompany")},
        {0, "", "Order Type", invalid("Order Type")},
        {0, "", "Order-Type", invalid("Order-Type")},
        {0, "", "Ord\xC3\xA9r", invalid("Ord\xC3\xA9r")},
        {0, "my base", "Orders", invalid("my base")},
        // Left in the hidden base box: still checked.
        {1, "bad-base", "Orders", invalid("bad-base")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " / " + c.base);
        ctx_.boxes.clear();
        // The model and the parser's call list are renewed for each row; otherwise an earlier
        // accepted row could satisfy or break the checks below.
        W().SetSchema(nullptr);
        parser_ = com::MakePtr<FakeParser>();
        // Starting from C# lets the base be typed while its box is shown. The row with "bad-base"
        // then switches to C++, which hides the box with the text still in it.
        OutputLanguagePage& p = Show(0);
        p.txtBaseNamespace.SetText(c.base);
        // Indexed by the project's language number: C# 0, C++ 1, Java 2, VB6 3.
        ui::Field* option[] = {&p.rdCS, &p.rdCPP, &p.rdJava, &p.rdVB6};
        option[c.language]->SetChecked(true);
        // Typed after the switch, because choosing another language refills the name box.
        p.txtLibraryName.SetText(c.name);
        const bool moved = p.PageMoveNext();
        if (c.warning.empty()) {
            EXPECT_TRUE(moved);
            EXPECT_TRUE(ctx_.boxes.empty());
            EXPECT_TRUE(W().Schema());
            EXPECT_EQ(parser_->calls.size(), 1u);
        } else {
            EXPECT_FALSE(moved);
            ASSERT_EQ(ctx_.boxes.size(), 1u);
            EXPECT_EQ(ctx_.boxes[0].text, "Warning: W3006\r\n\r\n" + c.warning);
            EXPECT_TRUE(parser_->calls.empty());
        }
    }
}

TEST_F(OutputLanguagePageTest, NextLoadsTheModelWithTheProjectsSettings) {
    OutputLanguagePage& p = Show(0);
    p.txtBaseNamespace.SetText("Acme");
    p.rdCol.SetChecked(true);
    ASSERT_TRUE(p.PageMoveNext());
    // Must hold before the first call is read; an empty list would make the index below invalid.
    ASSERT_EQ(parser_->calls.size(), 1u);
    const ParseArguments& a = parser_->calls[0].args;
    EXPECT_EQ(a.fileName, schema_);
    EXPECT_EQ(a.projectName, "Liborders");
    EXPECT_EQ(a.baseNamespace, "Acme");
    EXPECT_EQ(a.language, schema::LanguageType_CS);
    // The page's choice is stored in the project's own numbering and translated by
    // ParseArgumentsFor, so this checks the whole way from button to parser.
    EXPECT_EQ(a.collectionMapping, schema::ColMappingType_PostfixCol);
    EXPECT_EQ(a.mappingFile, schema_ + "_NameMapping.cs.xml");
    ASSERT_TRUE(a.elementsToInclude);
    EXPECT_EQ(a.elementsToInclude->Count(), 0);  // the empty filter keeps every element
    // A failed load keeps the page and leaves no model.
    parser_->script = [](parser::ParserEvents&) -> com::Ptr<schema::ISchema> {
        throw com::ComError(5, "XMLSchemaCache", "bad schema");
    };
    EXPECT_FALSE(p.PageMoveNext());
    // The first Next had stored a model; the failed second load must not leave that one in place.
    // Error 5 isn't the cancel number, so the dialog also shows its box with topic 2003.
    EXPECT_FALSE(W().Schema());
    EXPECT_EQ(ctx_.boxes.back().topic, 2003);
}

// Switching to a language whose mapping file exists must take the names from that file and disable
// the name boxes and the collection buttons. The files that give no names lock the controls too.
TEST_F(OutputLanguagePageTest, AMappingFileSuppliesTheNamesAndLocksThem) {
    const auto mapping = [](const char* ns) {
        return std::string("<MappingSchema><Namespace SchemaNamespace=\"urn:o\" ClassNamespace=\"") + ns +
               "\"/></MappingSchema>";
    };
    struct Case {
        int32_t language;
        const char* suffix;
        std::string text;
        const char *base, *name;
    };
    // C# and Java split the namespace at its last dot: "Acme.Orders.Lib" gives base "Acme.Orders"
    // and name "Lib", and "orders" gives an empty base. C++ and VB6 take the whole text as the
    // name, so "Acme.Cpp" stays in one piece and the base box keeps "kept".
    const Case cases[] = {
        {0, "_NameMapping.cs.xml", mapping("Acme.Orders.Lib"), "Acme.Orders", "Lib"},
        {2, "_NameMapping.java.xml", mapping("orders"), "", "orders"},
        {1, "_NameMapping.cpp.xml", mapping("Acme.Cpp"), "kept", "Acme.Cpp"},
        {3, "_NameMapping.vb6.xml", mapping("VbLib"), "kept", "VbLib"},
        // Unreadable or without the attribute: the names stay as they were.
        {0, "_NameMapping.cs.xml", "<MappingSchema><Namespace", "kept", "Liborders"},
        {0, "_NameMapping.cs.xml", "<MappingSchema><Namespace/></MappingSchema>", "kept", "Liborders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string file = Mapping(c.suffix, c.text);
        // Starting from another language makes the later click a real change, which is what reads
        // the mapping file.
        OutputLanguagePage& p = Show(c.language == 1 ? 0 : 1);  // first a language without a file
        p.txtBaseNamespace.SetText("kept");
        p.txtLibraryName.SetText("Liborders");
        // Every row starts from the same stored names, whatever an earlier row left in the
        // project. The last two rows depend on this, since they expect "kept" and "Liborders" to
        // survive.
        ProjectSchema().CSharp()->SetDefaultClassNamespace("Liborders");
        ProjectSchema().CSharp()->SetBaseNamespace("kept");
        ProjectSchema().Java()->SetBasePackage("kept");
        ui::Field* option[] = {&p.rdCS, &p.rdCPP, &p.rdJava, &p.rdVB6};
        option[c.language]->SetChecked(true);
        EXPECT_EQ(p.txtBaseNamespace.Text(), c.base);
        EXPECT_EQ(p.txtLibraryName.Text(), c.name);
        EXPECT_FALSE(W().IsNewMappingFile);
        for (ui::Field* f : {&p.txtBaseNamespace, &p.txtLibraryName, &p.rdOriginal, &p.rdCol, &p.rdPlural})
            EXPECT_FALSE(f->Enabled());
        // Removed so that the next row finds only its own file; a C# file left behind would also
        // be read when the C++ row starts from C#.
        std::filesystem::remove(file);
    }
}

// Anything at the mapping file's path counts as an existing mapping, even a folder that can't be
// read as one. The names stay and are locked, and the failed read doesn't end the program.
TEST_F(OutputLanguagePageTest, AFolderInTheMappingFilesPlaceLeavesTheNames) {
    std::filesystem::create_directory(schema_ + "_NameMapping.java.xml");
    ProjectSchema().Java()->SetBasePackage("com.acme");
    OutputLanguagePage& p = Show(2);
    EXPECT_EQ(p.txtBaseNamespace.Text(), "com.acme");
    EXPECT_EQ(p.txtLibraryName.Text(), "Liborders");
    EXPECT_FALSE(p.txtLibraryName.Enabled());
    EXPECT_FALSE(W().IsNewMappingFile);
    EXPECT_TRUE(ctx_.terminated.empty());
}

// The value 9 lies outside the four languages. PageShow must raise the error to its caller, with
// the same number and text that ParseArgumentsFor uses for such a value.
TEST_F(OutputLanguagePageTest, ALanguageOutOfRangeIsError1) {
    ProjectSchema().SetCurrentLanguage(static_cast<wizproj::Schema_CurrentLanguage>(9));
    try {
        Page4().PageShow(true);
        FAIL() << "no error";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), 1);
        EXPECT_EQ(e.description(), "No Language selected");
    }
}

TEST_F(OutputLanguagePageTest, TitleHelpAndTooltipsKeepTheirTexts) {
    EXPECT_EQ(Page4().PageTitle(), "Select Output Language");
    EXPECT_EQ(Page4().PageHelpID(), 1006);
    // The tips are looked up by position, so their order is checked along with their texts. The
    // first is compared as HTML, with its ampersands escaped and its lines joined by break tags;
    // the fifth is compared as plain text with its own line ends.
    const PageBase::Tooltips& tips = Page4().PageTooltips();
    ASSERT_EQ(tips.size(), 7u);
    EXPECT_EQ(TooltipHtml(tips[0].second),
              "<b>Do you want to Generate C++ code?</b><br>Click this button to generate C++ header, source and project "
              "files for:<br>- Microsoft VC++ 6.0, 7.0, 7.1 &amp; 8.0<br>- GNU g++ 3.2, 3.2.2 &amp; 3.4.1 for Linux");
    EXPECT_EQ(tips[4].second.text,
              "When accessesng a collection of elements,\r\nthe element name is used as the property that will return "
              "the collection,\r\ne.g. AddressCol getAddress()");
}

}  // namespace
}  // namespace bv::wizard
