// Request fields, the request form's checks through the terminal prompter with scripted
// input, and the form reached from a template script.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>

#include "codegen/script/request_form.h"
#include "codegen/script/tests/runner_support.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/testing/error_of.h"

namespace bv::script {
namespace {

using com::testing::ErrorOf;

// Checks how a request field gets its starting value, which typed text it accepts, and how a form
// ends when it is confirmed or cancelled. The terminal form reads its answers from an input stream
// and writes accepted text into the fields of the collection it was given, so the tests feed it a
// string stream and then read that collection. The form display is set through a free function and
// not on a form. A test that puts a local display there has to set it back to nullptr before the
// local object goes away.
TEST(RequestFields, StartingValuesAndTypes) {
    RequestFieldCol col;
    auto s = col.Add("s", "S");
    EXPECT_EQ(s->FieldType(), "String");
    EXPECT_FALSE(s->IsOptional());
    EXPECT_TRUE(s->FieldValue().IsString());
    auto u = col.Add("u", "U", "UI2");
    EXPECT_EQ(u->FieldValue().vt(), com::VT_I2);
    EXPECT_EQ(col.Add("d", "D", "Date")->FieldValue().vt(), com::VT_DATE);
    EXPECT_TRUE(col.Add("o", "O", "Date", true)->FieldValue().IsNull());
    EXPECT_EQ(com::CLng(col.Add("p", "P", "UI2", false, com::Variant(int32_t{8080}))->FieldValue()), 8080);
    EXPECT_EQ(col.Add("q", "Q", "UI2", false, com::Variant("text"))->FieldValue().strVal(), "text");

    const auto e = ErrorOf([&] { col.Add("x", "X", "string"); });
    EXPECT_EQ(e.number(), 1);
    EXPECT_EQ(e.source(), "RequestField.Init");
    EXPECT_TRUE(e.description().starts_with("The FieldType must be one of the following\r\n    String\r\n    UI1"));
    EXPECT_TRUE(e.description().ends_with("\r\n    Float"));
    EXPECT_EQ(ErrorOf([&] { col.Add("S", "again"); }).number(), 457);
    EXPECT_EQ(col.Item(com::Variant("U"))->FieldName(), "u");

    const int32_t before = col.Count();
    col.Remove(com::Variant(2));
    EXPECT_EQ(col.Count(), before - 1);
    EXPECT_EQ(col.Item(com::Variant(2))->FieldName(), "d");
}

TEST(RequestFields, FormCaptionAndCancel) {
    UserRequestForm f;
    EXPECT_EQ(f.WindowCaption(), "User Data Request Form");
    EXPECT_NE(ErrorOf([&] { f.Show(); }).number(), 0);  // no fields: nothing shown
    f.Properties()->Add("a", "A");
    // This display answers as if the user had cancelled, which Show turns into the
    // kUserCancelledForm error.
    NoTerminalRequestForm none;
    SetRequestFormDisplay(&none);
    const auto e = ErrorOf([&] { f.Show(); });
    SetRequestFormDisplay(nullptr);
    EXPECT_EQ(e.number(), kUserCancelledForm);
    EXPECT_EQ(e.source(), "UserRequestForm.Show");
    EXPECT_EQ(e.description(), "User cancelled data collection form");
}

// Without a terminal (CI, a pipe) the default display never waits for input.
TEST(RequestFields, DefaultDisplayWithoutATerminal) {
    // Skipped when both streams are a terminal, as the expectation covers the case where at least
    // one of them is not.
    if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) GTEST_SKIP() << "run on a terminal";
    EXPECT_NE(dynamic_cast<NoTerminalRequestForm*>(&CurrentRequestFormDisplay()), nullptr);
}

// One text typed for a field of the given type. Rows marked "*" check that the text is refused
// without fixing the wording.
struct CheckCase {
    const char* type;
    const char* text;
    const char* problem;  // "" when accepted; "*" for any conversion message
};

TEST(RequestFields, TextChecks) {
    // The numeric rows sit on both sides of a limit: 255 is accepted for UI1 and 256 refused, -128
    // is accepted for I1 and -129 refused.
    const CheckCase cases[] = {
        {"UI1", "255", ""},
        {"UI1", "256", "The value must be in the range 0 to 255"},
        {"UI2", "1a", "This is a numeric field it must contain only the characters (0123456789)"},
        {"UI4", "4294967295", ""},
        {"UI4", "", "*"},
        {"I1", "-128", ""},
        {"I1", "127", ""},
        {"I1", "128", "The value must be in the range -128 to 127"},
        {"I1", "-129", "The value must be in the range -128 to 127"},
        {"I2", "-32768", ""},
        {"I2", "32768", "The value must be in the range -32768 to 32767"},
        {"I4", "x", "This is a numeric field it must contain only the characters (0123456789+-)"},
        {"Float", "1.5e3", ""},
        {"Float", "1..5", "*"},
        {"String", "", ""},
    };
    for (const auto& c : cases) {
        // The field is made optional, so the empty UI4 text is refused because it does not convert
        // and not because a mandatory value is absent.
        RequestField f;
        f.Init("n", "N", c.type, true);
        const std::string got = CheckRequestText(f, c.text);
        if (std::string(c.problem) == "*") EXPECT_FALSE(got.empty()) << c.type << " " << c.text;
        else EXPECT_EQ(got, c.problem) << c.type << " " << c.text;
    }
}

TEST(RequestFields, TerminalPrompter) {
    RequestFieldCol col;
    col.Add("port", "Port", "UI1");
    col.Add("name", "Name");
    col.Add("note", "Note", "String", true, com::Variant("x"));
    col.Add("when", "When", "DateTime");
    // 256 is refused and asked again; the mandatory Name is left empty, so OK (Enter)
    // brings it up; "~" empties the optional note (null).
    std::istringstream in("256\n255\n\n~\n\nbob\n\n");
    std::ostringstream out;
    TerminalRequestForm form(in, out);
    ASSERT_TRUE(form.Display(col, "caption"));
    EXPECT_NE(out.str().find("Invalid input: The value must be in the range 0 to 255"), std::string::npos);
    EXPECT_NE(out.str().find("Field 'Name' is not optional"), std::string::npos);
    // Accepted text is stored as typed: the UI1 field now holds the string "255", not a number.
    EXPECT_EQ(col.Item(com::Variant("port"))->FieldValue().strVal(), "255");
    EXPECT_EQ(col.Item(com::Variant("name"))->FieldValue().strVal(), "bob");
    EXPECT_TRUE(col.Item(com::Variant("note"))->FieldValue().IsNull());
    // No text is entered for this field, so its value keeps the date type it started with.
    EXPECT_EQ(col.Item(com::Variant("when"))->FieldValue().vt(), com::VT_DATE);
}

// Text goes into the field as soon as it is accepted, not on OK, so a false result does not mean
// that the collection is unchanged. Here "edited" answers the field and "c" then cancels. Input
// that ends early counts as a cancel too.
TEST(RequestFields, TerminalCancelKeepsEditedValues) {
    RequestFieldCol col;
    col.Add("a", "A");
    std::istringstream in("edited\nc\n");
    std::ostringstream out;
    TerminalRequestForm form(in, out);
    EXPECT_FALSE(form.Display(col, ""));
    EXPECT_EQ(col.Item(com::Variant("a"))->FieldValue().strVal(), "edited");
    std::istringstream eof("");
    TerminalRequestForm form2(eof, out);
    EXPECT_FALSE(form2.Display(col, ""));
}

// Joins the test base with a runner and a fake owner, new for each test.
class RequestFromScript : public ::testing::Test, public testing::RunnerFixture {};

TEST_F(RequestFromScript, CancelReachesTheScript) {
    NoTerminalRequestForm none;
    SetRequestFormDisplay(&none);
    owner.scripts["t"] = Main(
        "var f = Sys.CreateUserRequestForm(); f.Properties.Add('a', 'A');"
        "try { f.Show(); } catch (e) { Sys.Output(String(e.number & 0xFFFF) + ' ' + e.description); }");
    // The script catches the error itself, so the run succeeds and its output is handed over.
    EXPECT_EQ(runner->RunScript("t", "o"), nullptr);
    // Set back before the assertion below, which would leave the test at once on failure and keep
    // a pointer to the local display.
    SetRequestFormDisplay(nullptr);
    ASSERT_EQ(owner.outputs.size(), 1u);
    EXPECT_EQ(owner.outputs[0].second, "21008 User cancelled data collection form");
}

}  // namespace
}  // namespace bv::script
