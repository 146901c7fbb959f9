/*
 * Drives one Editor through the members a program calls, then reads back what it returned, threw,
 * logged or told its view. The fixture installs a headless UI host and a recording view before the
 * editor is used, so scroll bars, caret and repaints can be checked as plain values. Failures pass
 * through ErrorOf, which turns a throw into a number and text. SelectText, Find, LineLength and
 * the Cursor members count from 1, while TextPosition, FirstLine and the repaint log count from 0,
 * with the column first in TextPosition.
 */
#include "wizard/editor/editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/hresult.h"
#include "platform/com/testing/error_of.h"
#include "platform/ui/headless_ui.h"

namespace bv::editor {
namespace {

// Several sinks can write to one log, so the order of entries also shows the order in which
// listeners are called.
struct Sink : EditorEvents {
    Sink(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    // A false flag is written as '-', so (false, true) from a sink named a logs "a change -r".
    void Change(bool u, bool r) override { log.push_back(name + " change " + (u ? "u" : "-") + (r ? "r" : "-")); }
    void SelChange() override { log.push_back(name + " sel"); }
    // Held by reference: the vector must outlive the sink.
    std::vector<std::string>& log;
    std::string name;
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = com::MakePtr<ui::HeadlessUiHost>();
        ui::SetCurrentUiHost(host_);
        SetTabLength(4);
    }
    // The tab length is shared by all editors, so a test that leaves it at 64 would otherwise
    // change the next one.
    void TearDown() override {
        SetTabLength(4);
        ui::SetCurrentUiHost(nullptr);
    }
    com::Ptr<ui::HeadlessUiHost> host_;
    // Must stay above ed_, whose initialiser uses it: members are built in the order they are
    // declared.
    std::shared_ptr<RecordingView> view_ = std::make_shared<RecordingView>(640, 160);  // 10 lines
    com::Ptr<Editor> ed_ = com::MakePtr<Editor>(view_);
};

// The HRESULT and text of what f throws.
template <class F>
std::pair<com::HRESULT, std::string> ErrorOf(F&& f) {
    // Number 0 stands for "nothing was thrown". Any other error must also carry the editor's class
    // name as its source, so each caller checks that without asking.
    const com::ComError e = com::testing::ErrorOf(std::forward<F>(f));
    if (e.number() == 0) return {0, "no error"};
    EXPECT_EQ(e.source(), "BVCodePad5.Editor.1");
    return {e.number(), e.description()};
}

TEST_F(EditorTest, ArgumentChecksInTheirOrder) {
    ed_->Append("ab\r\ncdef");
    EXPECT_EQ(ed_->CursorLine(), 2);
    EXPECT_EQ(ed_->CursorCol(), 5);
    // Rows with several bad arguments fix the order: start line, end line, start column, end
    // column. {3, 9, 0, 9} is wrong in all four and reports the start line. Columns run to one
    // past the text, so "ab" takes 1 to 3 and "cdef" 1 to 5. An end line above the start line is
    // refused too, as in {2, 1, 1, 1}.
    struct Case {
        int sl, sc, el, ec;
        const char* text;
    } cases[] = {
        {0, 1, 1, 1, "Invalid lStart line"},   {3, 9, 0, 9, "Invalid lStart line"},
        {2, 1, 1, 1, "Invalid lEnd line"},     {1, 1, 3, 1, "Invalid lEnd line"},
        {1, 4, 1, 9, "Invalid lStart column"}, {1, 0, 2, 1, "Invalid lStart column"},
        {1, 3, 2, 6, "Invalid lEnd column"},   {1, 3, 2, 0, "Invalid lEnd column"},
    };
    ed_->SelectText(1, 1, 1, 2);
    for (const Case& c : cases) {
        auto [hr, text] = ErrorOf([&] { ed_->SelectText(c.sl, c.sc, c.el, c.ec); });
        EXPECT_EQ(hr, com::E_INVALIDARG);
        EXPECT_EQ(text, c.text) << c.sl << c.sc << c.el << c.ec;
        // A refused call leaves the selection and caret of the SelectText before the loop.
        EXPECT_EQ(ed_->SelectionEnd(), (TextPosition{1, 0}));
        EXPECT_EQ(ed_->CursorCol(), 2);
    }
    EXPECT_EQ(ErrorOf([&] { ed_->LineLength(0); }).second, "Invalid line");
    EXPECT_EQ(ErrorOf([&] { ed_->LineLength(3); }).second, "Invalid line");
    EXPECT_EQ(ed_->LineLength(2), 4);
    EXPECT_EQ(ErrorOf([&] { ed_->EnsureVisible(1, 4); }).second, "Invalid column");
    // Both are in and out: the search starts there, and a hit overwrites them. A miss leaves the
    // line as it was.
    int32_t line = 1, col = 1;
    EXPECT_FALSE(ed_->Find("zz", &line, &col, false, true, false));
    EXPECT_EQ(line, 1);
    EXPECT_EQ(ErrorOf([&] { ed_->Find("a", nullptr, &col, false, true, false); }),
              (std::pair<com::HRESULT, std::string>{com::E_POINTER, ""}));
    line = 3;
    EXPECT_EQ(ErrorOf([&] { ed_->Find("a", &line, &col, false, true, false); }).second, "Invalid line");
    line = 1;
    EXPECT_TRUE(ed_->Find("de", &line, &col, false, true, false));
    EXPECT_EQ(line, 2);
    EXPECT_EQ(col, 2);
}

TEST_F(EditorTest, SelectionEventsAndNullResults) {
    std::vector<std::string> log;
    Sink a(log, "a"), b(log, "b");
    ed_->Events.Attach(&a);
    ed_->Events.Attach(&b);
    // Starts non-null, so IsNull proves that the call wrote a null for the empty document.
    com::NullableString s("x");
    ed_->Text(false, &s);
    EXPECT_TRUE(s.IsNull());
    ed_->Selected(false, &s);
    EXPECT_TRUE(s.IsNull());
    // The event comes even though the selection stays empty.
    ed_->SelectText(1, 1, 1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"a sel", "b sel"}));
    EXPECT_EQ(ed_->Caret(), (TextPosition{0, 0}));
    ed_->Append("hello\tworld");
    ed_->SelectText(1, 4, 1, 2);  // reversed ends are kept, and ordered where used
    // Columns 4 and 2 are offsets 3 and 1, which in order give the two characters "el".
    ed_->Selected(false, &s);
    EXPECT_EQ(s.str(), "el");
    ed_->OverwriteSelected("EL");
    ed_->Text(false, &s);
    EXPECT_EQ(s.str(), "hELlo\tworld");
    ed_->New();
    log.clear();
    ed_->OverwriteSelected("!");
    EXPECT_TRUE(log.empty());  // no Change from the program's own edits
    // The edit raised no event but was recorded. Undo announces the selection to both sinks first,
    // then the change; "-r" means nothing is left to undo and a redo is available.
    ed_->Undo();
    EXPECT_EQ(log, (std::vector<std::string>{"a sel", "b sel", "a change -r", "b change -r"}));
    ed_->Redo();
    EXPECT_EQ(log.back(), "b change u-");
    EXPECT_THROW(ed_->Text(false, nullptr), com::ComError);
    // The sinks are locals and die before ed_, so they are detached here.
    ed_->Events.Detach(&a);
    ed_->Events.Detach(&b);
}

TEST_F(EditorTest, SelectionRepaintsTheLinesThatChangeHighlight) {
    for (int i = 0; i < 6; ++i) ed_->Append("abc\r\n");
    struct Case {
        int sl, sc, el, ec;
        const char* repaint;
    } cases[] = {
        {2, 1, 3, 1, "repaint 1-2"},  // no selection before: the new lines
        {2, 1, 5, 1, "repaint 2-4"},  // only the end moved: its old line to its new one
        {1, 1, 6, 1, "repaint 0-5"},  // both moved: the span of both
        {4, 2, 4, 2, "repaint 0-5"},  // cleared: the old selection
    };
    // Each row starts from the selection the row before it left, so the order matters. In row 2
    // the end moves from line index 2 to 4, hence "repaint 2-4".
    for (const Case& c : cases) {
        view_->log.clear();
        ed_->SelectText(c.sl, c.sc, c.el, c.ec);
        ASSERT_FALSE(view_->log.empty());
        EXPECT_EQ(view_->log.front(), c.repaint) << c.sl << "," << c.el;
    }
    // An empty selection reads as {0, 0}, not as the place given to SelectText.
    EXPECT_EQ(ed_->SelectionStart(), (TextPosition{}));
    int32_t line = 4, col = 1;
    EXPECT_TRUE(ed_->Find("bc", &line, &col, true, true, false));
    EXPECT_EQ(line, 3);
    EXPECT_EQ(col, 2);
}

TEST_F(EditorTest, TabLengthIsSharedAndChecked) {
    // Created before the change, so it shows that existing editors see the new length.
    auto other = com::MakePtr<Editor>();
    EXPECT_EQ(ErrorOf([&] { ed_->SetTabLength(0); }).second, "Tab length must be between 1 and 64");
    EXPECT_EQ(ErrorOf([&] { ed_->SetTabLength(65); }).first, com::E_INVALIDARG);
    ed_->SetTabLength(64);
    EXPECT_EQ(other->TabLength(), 64);
}

TEST_F(EditorTest, FileErrors) {
    auto dir = std::filesystem::temp_directory_path() / ("bv_editor_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ed_->Append("keep");
    // The failed Open still drops the old text and applies the read-only argument, leaving one
    // empty line.
    auto [hr, text] = ErrorOf([&] { ed_->Open((dir / "missing.txt").string(), {}, true); });
    // An HRESULT built from system error code 2, file not found.
    EXPECT_EQ(static_cast<uint32_t>(hr), 0x80070002u);
    EXPECT_EQ(text, "Error opening file\nNo such file or directory");
    EXPECT_EQ(ed_->LineCount(), 1);
    EXPECT_EQ(ed_->LineLength(1), 0);
    EXPECT_TRUE(ed_->ReadOnly());
    ed_->Append("data");
    // A regular file used as a directory makes the save below fail whatever rights the user has.
    // The low half of that error is left unchecked.
    std::ofstream(dir / "plain") << "x";
    auto [hr2, text2] = ErrorOf([&] { ed_->Save((dir / "plain" / "out.txt").string()); });
    EXPECT_EQ(static_cast<uint32_t>(hr2) & 0xFFFF0000u, 0x80070000u);
    EXPECT_TRUE(text2.starts_with("Error saving file\n")) << text2;
    com::NullableString s;
    ed_->Text(false, &s);
    EXPECT_EQ(s.str(), "data");
    ed_->Save((dir / "good.txt").string());
    ed_->Open((dir / "good.txt").string());
    ed_->Text(false, &s);
    EXPECT_EQ(s.str(), "data");
    EXPECT_FALSE(ed_->ReadOnly());
    std::filesystem::remove_all(dir);
}

TEST_F(EditorTest, ReadOnlyAppendFollowsTheCaret) {
    ed_->SetFocus(true);
    ed_->New(true);
    ed_->SetReadOnly(true);
    // Append works while read-only. Thirty line ends give 31 lines, the last one empty.
    for (int i = 0; i < 30; ++i) ed_->Append("line " + std::to_string(i) + "\r\n");
    EXPECT_EQ(ed_->LineCount(), 31);
    EXPECT_EQ(ed_->CursorLine(), 31);
    // The caret is on line index 30, and 30 - 9 = 21.
    EXPECT_EQ(ed_->FirstLine(), 21);  // the caret on the last of 10 visible rows
    EXPECT_EQ(view_->caretY, 9 * 16);
    EXPECT_EQ(view_->vertical, (ScrollBarState{0, 30, 10, 21, true}));
    EXPECT_TRUE(ed_->Document().History().Empty());
}

TEST_F(EditorTest, ScrollBars) {
    for (int i = 0; i < 9; ++i) ed_->Append("\r\n");  // 10 lines fit
    EXPECT_EQ(view_->vertical, (ScrollBarState{0, 9, 10, 0, false}));
    ed_->New();
    for (int i = 0; i < 199; ++i) ed_->Append("\r\n");
    EXPECT_EQ(view_->vertical, (ScrollBarState{0, 199, 10, 190, true}));
    ed_->Append(std::string(3000, 'x'));
    EXPECT_EQ(view_->horizontal.max, 3000);  // the whole of a long line can be reached
    EXPECT_TRUE(view_->horizontal.enabled);
    EXPECT_GT(ed_->FirstColumn(), 3000 - ed_->VisibleColumns());
    // All lines fit again: the first line and column go back to 0.
    view_->Resize(640 * 8, 16 * 300);
    // Called after the view has its new size, so the editor finds 300 rows for its 200 lines and
    // disables the bar.
    ed_->Resized();
    EXPECT_EQ(ed_->FirstLine(), 0);
    EXPECT_EQ(view_->vertical, (ScrollBarState{0, 199, 300, 0, false}));
    EXPECT_EQ(view_->log.back(), "all erase");
}

TEST_F(EditorTest, ColoursAndFlags) {
    // With the top byte 0x80 the low part is a system colour index; with 0 the value is the colour
    // itself. An index out of range or another top byte is refused.
    struct Case {
        uint32_t in;
        bool ok;
        ColourRef out;
    } cases[] = {{0x0000FF, true, 0x0000FF}, {0x80000005, true, 0xFFFFFF}, {0x8000000D, true, 0x0D0D0D},
                 {0x8000001F, false, 0}, {0x01000000, false, 0}};
    for (const Case& c : cases) {
        if (c.ok) EXPECT_EQ(ed_->TranslateColour(c.in), c.out) << c.in;
        else EXPECT_EQ(ErrorOf([&] { ed_->TranslateColour(c.in); }).first, com::E_INVALIDARG) << c.in;
    }
    EXPECT_EQ(ed_->BackColor(), 0xFFFFFFu);
    ed_->SetBackColor(0x123456);
    EXPECT_EQ(ed_->BackColor(), 0x123456u);
    EXPECT_TRUE(ed_->ShowMargin());
    ed_->SetShowMargin(false);
    EXPECT_FALSE(ed_->ShowMargin());
    // The 20 pixels of page before the text stay when the margin is hidden.
    EXPECT_EQ(ed_->GetPainter().LeftMargin(), 20);
    ed_->AddIntelliGroup("obj", ".", {"a", "b"});
    ed_->AddIntelliGroup("", "", {"d"});
    // The key is name plus trigger, "obj.", and adding it again replaces the items instead of
    // joining them.
    ed_->AddIntelliGroup("obj", ".", {"c"});
    EXPECT_EQ(ed_->IntelliGroups().at("obj."), (std::vector<std::string>{"c"}));
    EXPECT_EQ(ed_->DefaultIntelliGroup(), (std::vector<std::string>{"d"}));
    EXPECT_TRUE(ed_->IsTrigger('.'));
    EXPECT_FALSE(ed_->IsTrigger('o'));
}

TEST_F(EditorTest, LateBound) {
    RegisterEditorClasses();
    com::Variant obj(com::CreateObject("BVCodePad5.Editor"));
    // -1 is the COM value for True.
    std::vector<com::Variant> args{com::Variant(int32_t{-1})};
    com::CallMethod(obj, "New", args);
    EXPECT_EQ(com::GetProperty(obj, "ReadOnly").vt(), com::VT_BOOL);
    EXPECT_EQ(com::CLng(com::GetProperty(obj, "ReadOnly")), -1);
    std::vector<com::Variant> text{com::Variant(std::string("log line"))};
    com::CallMethod(obj, "Append", text);
    EXPECT_EQ(com::CStr(com::GetProperty(obj, "Text")), "log line");
    // An integer 1 does not count as True here, nor in the AutoIndent assignment below.
    std::vector<com::Variant> one{com::Variant(int32_t{1})};
    com::CallMethod(obj, "New", one);
    EXPECT_EQ(com::CLng(com::GetProperty(obj, "ReadOnly")), 0);
    EXPECT_EQ(com::CStr(com::GetProperty(obj, "Text")), "");
    com::LetProperty(obj, "AutoIndent", com::Variant(int32_t{1}));
    EXPECT_EQ(com::CLng(com::GetProperty(obj, "AutoIndent")), 0);
    com::LetProperty(obj, "AutoIndent", com::Variant(int32_t{-1}));
    EXPECT_EQ(com::CLng(com::GetProperty(obj, "AutoIndent")), -1);
}

}  // namespace
}  // namespace bv::editor
