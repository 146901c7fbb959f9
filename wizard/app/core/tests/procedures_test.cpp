/*
 * Checks the wizard's free helper functions, which read the command line, derive file names, test
 * identifiers, show message boxes and reword file errors, along with the observable field model.
 * Tests that involve the user pass in a FakeContext: it returns an answer set beforehand and
 * records boxes, browsed folders, opened addresses and exit codes, so the test reads back what the
 * user would have met. Most tests walk a table of inputs and expected results. Message texts are
 * compared whole, so line ends and spacing count as part of the behaviour.
 */
#include "wizard/app/core/procedures.h"

#include <gtest/gtest.h>

#include "common/version.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/vb_collection.h"
#include "platform/ui/field_model.h"
#include "platform/ui/ui_host.h"
#include "wizard/app/core/command_line.h"
#include "wizard/app/core/tests/fake_context.h"

namespace bv::wizard {
namespace {

TEST(CommandLineTest, ArgumentsGiveUsageOrTheFile) {
    // When usage is asked for, the expected file is empty, even if a file name stood before or
    // after the switch. A relative name is joined to the folder given as the second argument and
    // then tidied: "../c.dtd" from "/home/u" becomes "/home/c.dtd". An unknown switch such as "/x"
    // cannot be told from an absolute Unix path, so it counts as a file.
    struct Case {
        std::vector<std::string> args;
        bool usage;
        std::string file;
    };
    const Case cases[] = {
        {{}, false, ""},
        {{"/s/a.xsd"}, false, "/s/a.xsd"},
        {{"/s/a.xsd", "/?"}, true, ""},  // anywhere, even after a file
        {{"/h"}, true, ""},
        {{"/H", "x.xsd"}, true, ""},
        {{"/s/one.xsd", "/s/two.xsd"}, false, "/s/two.xsd"},  // only the last counts
        {{"\"/My Schemas/a.xsd\""}, false, "/My Schemas/a.xsd"},
        {{"x\"/q/b.xsd\"y"}, false, "/q/b.xsd"},
        {{"\"/open/rest.xsd"}, false, "/open/rest.xsd"},  // unclosed: the rest
        {{"rel/c.swproj"}, false, "/home/u/rel/c.swproj"},
        {{"../c.dtd"}, false, "/home/c.dtd"},
        {{"/x"}, false, "/x"},
        {{"--help"}, true, ""},  // the Unix forms too
        {{"/s/a.xsd", "-h"}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        CommandLine r = ReadCommandLine(c.args, "/home/u");
        EXPECT_EQ(r.showUsage, c.usage);
        EXPECT_EQ(r.file, c.file);
    }
    EXPECT_TRUE(ReadCommandLine({"--version"}, "/home/u").showVersion);
    // Options meant for Qt have to go before the arguments are read, or their values would pass
    // for file names. "-platform" takes the next argument with it, "-style=fusion" carries its own
    // value and "-reverse" has none, which leaves just the path.
    EXPECT_EQ(WithoutQtOptions({"-platform", "offscreen", "-style=fusion", "-reverse", "/s/a.xsd"}),
              (std::vector<std::string>{"/s/a.xsd"}));
}

TEST(CommandLineTest, OneVersionForBswAndTheWizard) {
    // The version is held both as three numbers and as one text. Joining the numbers with dots
    // must give that text, so a change to one without the other fails here.
    EXPECT_EQ(std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." + std::to_string(kVersionRevision),
              kVersionText);
}

TEST(CommandLineTest, UsageBox) {
    FakeContext ctx;
    ShowUsage(ctx);
    ASSERT_EQ(ctx.boxes.size(), 1u);
    EXPECT_EQ(ctx.boxes[0].style, ui::vbOKOnly);
    EXPECT_EQ(ctx.boxes[0].text,
              "Command Line usage:\r\n"
              "   schemawright [/H][/?] <Schema Filename>\r\n"
              "        /H         - Shows this dialog\r\n"
              "        /?         - Shows this dialog\r\n"
              "        Schema or Project Filename - The full qualified name (including path) of the Schema or Project "
              "file to open (.xsd, .xdr, .dtd, .swproj file)");
}

TEST(ProceduresTest, DerivedFileNames) {
    const std::pair<const char*, const char*> projects[] = {
        {"/s/order.xsd", "/s/order.swproj"},
        {"/s/my.order.xsd", "/s/my.order.swproj"},  // the last dot of the file name
        {"/home/jane.doe/s.xsd", "/home/jane.doe/s.swproj"},  // a dot in a folder is not an extension
        {"/s/x", "/s/x.swproj"},
        {"/my.folder/x", "/my.folder/x.swproj"},
        {"a.b.xsd", "a.b.swproj"},
    };
    for (auto [in, out] : projects) EXPECT_EQ(ProjectFileName(in), out) << in;
    // The second argument picks the language, 0 to 3, and with it the middle part of the name. A
    // number outside that range gives an empty name instead of an error, so a caller has to expect
    // one.
    const std::pair<int, const char*> maps[] = {
        {0, "/o/lib_NameMapping.cs.xml"},   {1, "/o/lib_NameMapping.cpp.xml"}, {2, "/o/lib_NameMapping.java.xml"},
        {3, "/o/lib_NameMapping.vb6.xml"},  {4, ""},                            {-1, ""},
    };
    for (auto [lang, out] : maps) EXPECT_EQ(NameMappingFileName("/o/lib", lang), out) << lang;
    struct Ext {
        const char* name;
        bool has;
        const char* ext;
    };
    const Ext exts[] = {{"a.xsd", true, "xsd"}, {"a.b.SWPROJ", true, "SWPROJ"}, {"noext", false, ""}, {"a.", true, ""}};
    for (const Ext& e : exts) {
        // Starting from "old" proves that the output is overwritten even when there is no
        // extension. The return value is needed to tell "noext" from "a.", since both leave an
        // empty text but just the second has a dot.
        std::string ext = "old";
        EXPECT_EQ(FileExtension(e.name, ext), e.has) << e.name;
        EXPECT_EQ(ext, e.ext) << e.name;
    }
}

TEST(ProceduresTest, IdentifierCheck) {
    // With fix set, the characters that are not allowed are removed from the text in place, yet
    // the result is still false because the original was invalid. So "a.b" becomes "ab" and
    // returns false, while allowDot accepts it unchanged. An empty text counts as valid. No box
    // appears in this mode.
    struct Case {
        const char* text;
        bool fix, allowDot, valid;
        const char* after;
    };
    const Case cases[] = {
        {"Order-Type 1", true, false, false, "OrderType1"},
        {"Order_Type1", true, false, true, "Order_Type1"},
        {"a.b", true, true, true, "a.b"},
        {"a.b", true, false, false, "ab"},
        {"\xc3\xa9t\xc3\xa9", true, false, false, "t"},  // ASCII only: é goes
        {"", true, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FakeContext ctx;
        std::string t = c.text;
        EXPECT_EQ(CheckIdentifier(ctx, t, c.fix, c.allowDot), c.valid);
        EXPECT_EQ(t, c.after);
        EXPECT_TRUE(ctx.boxes.empty());
    }
    // Without fix the roles turn round: the text stays as it was, and the user gets a warning that
    // names it.
    FakeContext ctx;
    std::string t = "Order-Type";
    EXPECT_FALSE(CheckIdentifier(ctx, t, false, false));
    EXPECT_EQ(t, "Order-Type");
    ASSERT_EQ(ctx.boxes.size(), 1u);
    EXPECT_EQ(ctx.boxes[0].text,
              "Warning: W3006\r\n\r\nInvalid characters in 'Order-Type'\r\nValid characters are a-z A-Z 0-9 & '_'");
    EXPECT_EQ(ctx.boxes[0].topic, 3006);
}

TEST(ProceduresTest, TheThreeBoxes) {
    FakeContext ctx;
    // The fake answers No to every box. That ErrorBox returns it as well shows that the helpers
    // pass the host's answer through and do not make up their own.
    ctx.answer = ui::vbNo;
    EXPECT_EQ(WarningBox(ctx, 3003, "Overwrite?", ui::vbYesNo), ui::vbNo);
    EXPECT_EQ(ErrorBox(ctx, 2001, "Failed"), ui::vbNo);
    ASSERT_EQ(ctx.boxes.size(), 2u);
    EXPECT_EQ(ctx.boxes[0].text, "Warning: W3003\r\n\r\nOverwrite?");
    EXPECT_EQ(ctx.boxes[0].style, ui::vbInformation | ui::vbMsgBoxHelpButton | ui::vbYesNo);
    EXPECT_EQ(ctx.boxes[0].title, "Brevant XML Data Binding Wizard");
    EXPECT_EQ(ctx.boxes[0].topic, 3003);
    EXPECT_EQ(ctx.boxes[1].text, "Error: E2001\r\n\r\nFailed");
    EXPECT_EQ(ctx.boxes[1].style, ui::vbExclamation | ui::vbMsgBoxHelpButton);
    EXPECT_EQ(ctx.boxes[1].topic, 2001);
    // FatalError does not return to its caller. It shows the box, asks the context to terminate
    // with code 1 and leaves by the Terminated exception, so code after such a call is not
    // reached.
    EXPECT_THROW(FatalError(ctx, 91, "Object variable not set"), Terminated);
    ASSERT_EQ(ctx.boxes.size(), 3u);
    EXPECT_EQ(ctx.boxes[2].text,
              "Fatal Internal Error: 9999\r\n\r\n(91) Object variable not set\r\n\r\nPlease report the details to "
              "Brevant Support.");
    EXPECT_EQ(ctx.boxes[2].style, ui::vbCritical | ui::vbMsgBoxHelpButton);
    EXPECT_EQ(ctx.boxes[2].topic, 9999);
    EXPECT_EQ(ctx.terminated, std::vector<int>{1});
    // The last argument decides whether the closing request to report the details is added; with
    // false the text ends after the error's description.
    EXPECT_EQ(FatalErrorText(5, "x", false), "Fatal Internal Error: 9999\r\n\r\n(5) x");
    EXPECT_EQ(HelpFolder(ctx), "/opt/bv/bin/UserManual");
}

// An item of the project's selected elements, as the lookup reads it late bound.
class SelectedElement : public com::DispatchImpl<SelectedElement> {
public:
    explicit SelectedElement(std::string name = {}) : name_(std::move(name)) {}
    static const com::DispatchTable<SelectedElement>& Table() {
        static const auto t = com::DispatchTable<SelectedElement>("SelectedElement")
                                  .Get("ElementName_", &SelectedElement::Name)
                                  .Get("ElementName", &SelectedElement::Own);
        return t;
    }
    std::string Name() const { return name_; }
    // A decoy: "ElementName" gives the same text for each item, while "ElementName_" gives the
    // item's own name. A lookup that read the wrong property would find "SelectedElements" and
    // miss "Item".
    std::string Own() const { return "SelectedElements"; }

private:
    std::string name_;
};

TEST(ProceduresTest, LookupClearBrowseAndWeb) {
    auto col = com::MakePtr<com::VbCollection>();
    // Each item is wrapped as a Dispatch pointer in a Variant, since the lookup gets at its
    // properties by name and knows nothing of the C++ class.
    for (const char* n : {"Order", "Item"}) col->Add(com::Variant(com::Ptr<com::Dispatch>(com::MakePtr<SelectedElement>(n))));
    const com::Variant v{com::Ptr<com::Dispatch>(col)};
    EXPECT_TRUE(IsSelectedElement("Item", v));
    EXPECT_FALSE(IsSelectedElement("item", v));  // case counts
    EXPECT_FALSE(IsSelectedElement("SelectedElements", v));
    ClearCollection(v);
    EXPECT_EQ(col->Count(), 0);
    EXPECT_FALSE(IsSelectedElement("Item", v));

    FakeContext ctx;
    // No folder answer has been set yet, which stands for a cancelled dialog, and the start folder
    // comes back. A caller therefore can't tell a cancel from choosing the same folder again.
    EXPECT_EQ(BrowseFolder(ctx, 0, "Output", "/start"), "/start");  // cancelled
    ctx.folderAnswer = "/chosen";
    EXPECT_EQ(BrowseFolder(ctx, 0, "Output", "/start"), "/chosen");
    EXPECT_EQ(ctx.browsed, (std::vector<std::string>{"Output|/start", "Output|/start"}));

    for (const char* url : {"https://example.org/", "HTTP://x", "file:///etc/passwd", "javascript:alert(1)", ""})
        OpenWebAddress(ctx, url);
    EXPECT_EQ(ctx.urls, (std::vector<std::string>{"https://example.org/", "HTTP://x"}));
    ctx.failWeb = true;
    // A browser that fails to start must not disturb the wizard, so the helper keeps the error to
    // itself.
    EXPECT_NO_THROW(OpenWebAddress(ctx, "http://fails"));
}

TEST(FieldModelTest, ChangesReachObserversAndValidatorsRefuse) {
    ui::Field f;
    int heard = 0;
    const int id = f.Observe([&](const ui::Field&) { ++heard; });
    f.SetValidator(ui::DigitsOnly);
    EXPECT_TRUE(f.SetText("123"));
    EXPECT_FALSE(f.SetText("12a"));
    EXPECT_EQ(f.Text(), "123");
    f.SetSelection(1, 10);
    // The selection is cut to the text: "123" has three characters, so from position 1 at most 2
    // remain of the 10 asked for.
    EXPECT_EQ(f.SelectionLength(), 2);
    f.SetChoices({"CPP", "C#"});
    f.SetChoice(1);
    f.SetChoice(5);
    // There are two choices, 0 and 1. An index past the end clears the choice instead of keeping
    // the earlier 1.
    EXPECT_EQ(f.Choice(), -1);
    f.SetEnabled(false);
    f.SetEnabled(false);  // no change, no call
    f.SetChecked(true);
    f.SetVisible(false);
    f.RequestFocus();
    // The nine calls are the accepted text, the selection, the list of choices, two choice
    // changes, one disabling, the check mark, the visibility and the focus request. The refused
    // "12a" and the repeated SetEnabled add none.
    EXPECT_EQ(heard, 9);
    f.Unobserve(id);
    f.SetText("9");
    EXPECT_EQ(heard, 9);
}

TEST(UserFileProblemTest, NamesTheUsersFileAndTheSystemsReason) {
    struct Case {
        const char* description;
        const char* file;
        const char* told;
    } cases[] = {
        {"Failed to write 12 bytes to the file [/d/.p.swproj.1A2B3C4D.tmp], Error Code 27", "/d/p.swproj",
         "Failed to write 12 bytes to the file [/d/p.swproj], File too large"},
        {"Failed to open file [/d/p.swproj], Error Code 21", "/d/p.swproj",
         "Failed to open file [/d/p.swproj], Is a directory"},
        {"Failed to open file [/f/.x.1A2B3C4D.tmp], Error Code 20", "/f/x", "Failed to open file [/f/x], Not a directory"},
        // Someone else's temporary file, a short tag and a code without digits stay.
        {"[/d/.q.swproj.1A2B3C4D.tmp] [/d/.p.swproj.12.tmp] Error Code x", "/d/p.swproj",
         "[/d/.q.swproj.1A2B3C4D.tmp] [/d/.p.swproj.12.tmp] Error Code x"},
        {"nothing to mend", "", "nothing to mend"},
    };
    // Two things are reworded for the user: the temporary name becomes the real file, so
    // ".p.swproj.1A2B3C4D.tmp" turns into "p.swproj", and the number after "Error Code" becomes
    // the system's text for it, as 21 becomes "Is a directory". The temporary name must belong to
    // the file passed in and carry a tag of the full length, or it is left alone.
    for (const Case& c : cases) EXPECT_EQ(UserFileProblem(c.description, c.file), c.told) << c.description;
}

}  // namespace
}  // namespace bv::wizard
