// The window's messages run headless: key commands from a start state to an end state,
// typed characters, the mouse on 8 by 16 cells, scrolling, completion, drag and drop and
// the spans painting gives.
#include <gtest/gtest.h>

#include <set>

#include "platform/ui/headless_ui.h"
#include "wizard/editor/editor.h"

namespace bv::editor {
namespace {

struct Counter : EditorEvents {
    void Change(bool, bool) override { ++changes; }
    void SelChange() override { ++selChanges; }
    void KeyPress(int32_t k) override { keys.push_back(k); }
    int changes = 0, selChanges = 0;
    std::vector<int32_t> keys;
};

// A state written as text with markers: '{' the selection start, '}' its end, '|' the
// caret; "\n" between lines (the document itself has CR LF).
std::string Render(Editor& ed) {
    std::string out;
    for (int32_t l = 0; l < ed.LineCount(); ++l) {
        if (l) out += "\n";
        const std::string_view t = ed.Document().Line(l).Text();
        for (int32_t c = 0; c <= static_cast<int32_t>(t.size()); ++c) {
            const TextPosition p{c, l};
            if (ed.SelectionStart() != ed.SelectionEnd()) {
                if (ed.SelectionStart() == p) out += "{";
                if (ed.SelectionEnd() == p) out += "}";
            }
            if (ed.Caret() == p) out += "|";
            if (c < static_cast<int32_t>(t.size())) out += t[static_cast<size_t>(c)];
        }
    }
    return out;
}

class EditorInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = com::MakePtr<ui::HeadlessUiHost>();
        ui::SetCurrentUiHost(host_);
        SetTabLength(4);
        ed_->Events.Attach(counter_.get());
        ed_->SetFocus(true);
    }
    void TearDown() override {
        SetTabLength(4);
        ui::SetCurrentUiHost(nullptr);
    }
    // Loads a marked state ('|' alone, or '{' ... '}' with the caret at '}').
    void Load(std::string_view marked) {
        ed_->New(false);
        std::string text;
        TextPosition pos, start, end, caret;
        bool hasStart = false, hasEnd = false, hasCaret = false;
        for (char c : marked) {
            if (c == '{') start = pos, hasStart = true;
            else if (c == '}') end = pos, hasEnd = true;
            else if (c == '|') caret = pos, hasCaret = true;
            else {
                if (c == '\n') {
                    text += "\r\n";
                    pos = {0, pos.line + 1};
                } else {
                    text += c;
                    ++pos.column;
                }
            }
        }
        ed_->Append(text);
        if (hasStart && hasEnd) ed_->SelectText(start.line + 1, start.column + 1, end.line + 1, end.column + 1);
        else if (hasCaret) ed_->SelectText(caret.line + 1, caret.column + 1, caret.line + 1, caret.column + 1);
        counter_->changes = counter_->selChanges = 0;
        view_->beeps = 0;
    }

    com::Ptr<ui::HeadlessUiHost> host_;
    std::shared_ptr<RecordingView> view_ = std::make_shared<RecordingView>(640, 160);  // 10 lines of 16 px
    com::Ptr<Editor> ed_ = com::MakePtr<Editor>(view_);
    std::unique_ptr<Counter> counter_ = std::make_unique<Counter>();
};

TEST(KeyTableTest, FiftyRowsOverTheCommandIds) {
    auto table = KeyTable();
    EXPECT_EQ(table.size(), 50u);
    std::set<std::pair<int32_t, uint32_t>> keys;
    std::set<int32_t> commands;
    for (const KeyBinding& b : table) {
        EXPECT_TRUE(keys.insert({b.key, b.modifiers}).second) << b.key << "+" << b.modifiers;
        commands.insert(static_cast<int32_t>(b.command));
        EXPECT_EQ(CommandForKey(b.key, b.modifiers), b.command);
    }
    // Every id from 32768 to 32813 but 32787.
    EXPECT_EQ(commands.size(), 45u);
    EXPECT_EQ(*commands.begin(), 32768);
    EXPECT_EQ(*commands.rbegin(), 32813);
    EXPECT_FALSE(commands.count(32787));
    EXPECT_EQ(CommandForKey('Z', kCtrl | kShift), EditorCommand::Redo);
    EXPECT_EQ(CommandForKey(vk::Back, kAlt), EditorCommand::Undo);
    EXPECT_FALSE(CommandForKey('Q', kCtrl));
    EXPECT_FALSE(CommandForKey(vk::Return, 0));
}

TEST_F(EditorInputTest, KeyCommandsFromStartToEndState) {
    struct Case {
        int32_t key;
        uint32_t mods;
        const char* start;
        const char* end;
        int changes;  // Change events
    };
    const Case cases[] = {
        {vk::Left, 0, "ab|c", "a|bc", 0},
        {vk::Left, 0, "ab\n|c", "ab|\nc", 0},
        {vk::Left, 0, "a{bc}", "a|bc", 0},
        {vk::Left, kShift, "ab|c", "a}|b{c", 0},
        {vk::Right, 0, "a|bc", "ab|c", 0},
        {vk::Right, 0, "ab|\nc", "ab\n|c", 0},
        {vk::Right, 0, "{ab}c", "ab|c", 0},
        {vk::Right, kShift, "ab|\nc", "ab{\n}|c", 0},
        {vk::Up, 0, "abcdef\nab|", "ab|cdef\nab", 0},
        {vk::Up, kShift, "abcdef\nab|", "ab}|cdef\nab{", 0},
        {vk::Down, 0, "ab|cdef\nxyz", "abcdef\nxy|z", 0},
        {vk::Down, kShift, "a|b\ncd", "a{b\nc}|d", 0},
        {vk::Home, 0, "    ab|", "    |ab", 0},
        {vk::Home, 0, "    |ab", "|    ab", 0},
        {vk::Home, kShift, "  ab|", "  }|ab{", 0},
        {vk::End, 0, "|abc", "abc|", 0},
        {vk::End, kShift, "|abc", "{abc}|", 0},
        {vk::Left, kCtrl, "ab cd|", "ab |cd", 0},
        {vk::Left, kCtrl | kShift, "ab cd|", "ab }|cd{", 0},
        {vk::Right, kCtrl, "|ab cd", "ab |cd", 0},
        {vk::Right, kCtrl | kShift, "|ab cd", "{ab }|cd", 0},
        {vk::Home, kCtrl, "ab\ncd|", "|ab\ncd", 0},
        {vk::Home, kCtrl | kShift, "ab\ncd|", "}|ab\ncd{", 0},
        {vk::End, kCtrl, "|ab\ncd", "ab\ncd|", 0},
        {vk::End, kCtrl | kShift, "|ab\ncd", "{ab\ncd}|", 0},
        {'A', kCtrl, "ab\nc|d", "{|ab\ncd}", 0},
        {vk::Delete, 0, "a|bc", "a|c", 1},
        {vk::Delete, 0, "ab|\ncd", "ab|cd", 1},
        {vk::Delete, 0, "abc|", "abc|", 0},  // the end of the document: no event
        {vk::Delete, 0, "a{bc}", "a|", 1},
        {vk::Back, 0, "ab|c", "a|c", 1},
        {vk::Back, 0, "ab\n|c", "ab|c", 1},
        {vk::Back, 0, "{ab}c", "|c", 1},
        {vk::Back, kCtrl, "ab cd|", "ab |", 1},
        {vk::Tab, 0, "a|b", "a\t|b", 1},
        {vk::Tab, 0, "{ab}c", "\t|c", 1},
        {vk::Tab, kShift, "\ta|b", "\t|ab", 1},
        {vk::Tab, kShift, "|ab", "|ab", 1},
        {vk::Tab, kShift, "ab   |c", "ab  | c", 1},  // back to the tab stop, text kept
        {'U', kCtrl, "{AB}c", "{ab}|c", 1},
        {'U', kCtrl, "|AB", "a|B", 1},
        {'U', kCtrl | kShift, "a{bc}", "a{BC}|", 1},
        {'U', kCtrl | kShift, "|ab", "A|b", 1},
        {vk::F2, 0, "a|b", "a|b", 0},
        {vk::F2, kShift, "a|b", "a|b", 0},
        {vk::F2, kCtrl, "a|b", "a|b", 0},
        {vk::F2, kCtrl | kShift, "a|b", "a|b", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " key " + std::to_string(c.key) + "+" + std::to_string(c.mods));
        Load(c.start);
        EXPECT_TRUE(ed_->PreTranslateKey(c.key, c.mods));
        EXPECT_EQ(Render(*ed_), c.end);
        EXPECT_EQ(counter_->changes, c.changes);
        EXPECT_EQ(view_->beeps, 0);
    }
}

TEST_F(EditorInputTest, ShiftRightThenShiftLeftClearsTheSelection) {
    Load("ab|\ncd");
    ed_->PreTranslateKey(vk::Right, kShift);
    EXPECT_EQ(Render(*ed_), "ab{\n}|cd");
    ed_->PreTranslateKey(vk::Left, kShift);
    EXPECT_EQ(Render(*ed_), "ab|\ncd");
    EXPECT_EQ(ed_->SelectionStart(), ed_->SelectionEnd());
}

TEST_F(EditorInputTest, DownKeepsTheDisplayColumnOverAShortLine) {
    Load("0123456789abc|\nxyz\n0123456789abc");
    ed_->Execute(EditorCommand::Home);
    for (int i = 0; i < 10; ++i) ed_->Execute(EditorCommand::Right);
    ed_->Execute(EditorCommand::Down);
    EXPECT_EQ(ed_->Caret(), (TextPosition{3, 1}));
    ed_->Execute(EditorCommand::Down);
    EXPECT_EQ(ed_->Caret(), (TextPosition{10, 2}));
}

TEST_F(EditorInputTest, TabAndBackTabOverSeveralLines) {
    Load("l0\nl1\n{l2\nl3\n}l4");
    ed_->Execute(EditorCommand::Tab);
    EXPECT_EQ(Render(*ed_), "l0\nl1\n{\tl2\n\tl3\n}|l4");
    EXPECT_EQ(counter_->changes, 1);
    ed_->Execute(EditorCommand::BackTab);
    EXPECT_EQ(Render(*ed_), "l0\nl1\n{l2\nl3\n}|l4");
    // With the end inside the last line it is indented too; the selection ends at the end
    // of the document when no line follows.
    Load("{ab\nc}d");
    ed_->Execute(EditorCommand::Tab);
    EXPECT_EQ(Render(*ed_), "{\tab\n\tcd}|");
    // One Undo takes the whole indent back.
    ed_->Execute(EditorCommand::Undo);
    EXPECT_EQ(ed_->Document().LineText(0, false), "ab\r\n");
    EXPECT_EQ(ed_->Document().LineText(1, false), "cd");
}

TEST_F(EditorInputTest, PagesWithTenVisibleLines) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "line\n";
    text += "end|";
    Load(text);
    ASSERT_EQ(ed_->VisibleLines(), 10);
    EXPECT_EQ(ed_->FirstLine(), 21);
    ed_->Execute(EditorCommand::PageUp);
    EXPECT_EQ(ed_->FirstLine(), 12);
    EXPECT_EQ(ed_->Caret().line, 21);
    EXPECT_EQ(ed_->Caret().column, 3);  // the display column is kept, within the line
    ed_->Execute(EditorCommand::PageUp);
    ed_->Execute(EditorCommand::PageUp);
    EXPECT_EQ(ed_->FirstLine(), 0);
    EXPECT_EQ(ed_->Caret().line, 9);
    ed_->Execute(EditorCommand::PageUp);  // the view cannot move: the caret goes to line 0
    EXPECT_EQ(ed_->Caret().line, 0);
    ed_->Execute(EditorCommand::PageDown);
    EXPECT_EQ(ed_->FirstLine(), 9);
    EXPECT_EQ(ed_->Caret().line, 9);
    ed_->Execute(EditorCommand::ExtendPageDown);
    EXPECT_EQ(ed_->FirstLine(), 18);
    EXPECT_EQ(ed_->SelectionStart(), (TextPosition{3, 9}));
    EXPECT_EQ(ed_->SelectionEnd(), (TextPosition{3, 18}));
    // Ctrl+Down moves the caret only when it is on the first visible row.
    ed_->Execute(EditorCommand::ScrollDown);
    EXPECT_EQ(ed_->FirstLine(), 19);
    EXPECT_EQ(ed_->Caret().line, 19);
    EXPECT_EQ(ed_->SelectionStart(), ed_->SelectionEnd());
    ed_->Execute(EditorCommand::ScrollUp);
    EXPECT_EQ(ed_->FirstLine(), 18);
    EXPECT_EQ(ed_->Caret().line, 19);
}

TEST_F(EditorInputTest, ReadOnlyRefusesEveryTextCommandWithABeep) {
    Load("{ab}\ncd");
    ed_->Execute(EditorCommand::ToggleOverwrite);
    ed_->Execute(EditorCommand::ToggleOverwrite);
    ed_->OverwriteSelected(std::string("xy"));  // an undo step to refuse
    ed_->SelectText(1, 1, 1, 3);
    ed_->SetReadOnly(true);
    const std::string before = Render(*ed_);
    view_->beeps = 0;
    view_->clipboard = "pasted";
    const EditorCommand refused[] = {EditorCommand::Paste,     EditorCommand::DeleteBack, EditorCommand::DeleteWordBack,
                                     EditorCommand::Undo,      EditorCommand::DeleteForward, EditorCommand::Cut,
                                     EditorCommand::Tab,       EditorCommand::BackTab,    EditorCommand::Redo,
                                     EditorCommand::LowerCase, EditorCommand::UpperCase,  EditorCommand::Complete};
    for (EditorCommand c : refused) ed_->Execute(c);
    EXPECT_EQ(view_->beeps, 12);
    ed_->OnChar(U'x');
    ed_->OnChar(U'\r');
    ed_->OnChar(U'\x08');  // a control character other than CR is left alone
    EXPECT_EQ(view_->beeps, 14);
    EXPECT_EQ(Render(*ed_), before);
    EXPECT_EQ(counter_->changes, 0);
    // Moves and Copy still work.
    ed_->Execute(EditorCommand::Copy);
    EXPECT_EQ(view_->clipboard, "xy");
    ed_->Execute(EditorCommand::End);
    EXPECT_EQ(ed_->Caret(), (TextPosition{2, 0}));
    // The members stay open to the program.
    ed_->Undo();
    EXPECT_EQ(ed_->Document().Line(0).Text(), "xy");  // recording is off while read-only
}

TEST_F(EditorInputTest, TypedCharacters) {
    Load("|");
    ed_->SetAutoIndent(true);
    ed_->Execute(EditorCommand::Tab);
    for (char32_t c : std::u32string(U"\t  ab")) ed_->OnChar(c);  // a tab character is the Tab command's
    ed_->OnChar(U'\r');
    EXPECT_EQ(Render(*ed_), "\t  ab\n\t  |");
    EXPECT_EQ(counter_->keys.size(), 6u);
    EXPECT_EQ(counter_->keys[0], 9);
    EXPECT_EQ(counter_->changes, 6);
    // A selection is replaced; overwrite mode overwrites; CR in overwrite mode is Down.
    Load("a{bc}d\nxy");
    ed_->OnChar(U'Z');
    EXPECT_EQ(Render(*ed_), "aZ|d\nxy");
    ed_->Execute(EditorCommand::ToggleOverwrite);
    ed_->OnChar(U'Q');
    EXPECT_EQ(Render(*ed_), "aZQ|\nxy");
    ed_->OnChar(U'\r');
    EXPECT_EQ(Render(*ed_), "aZQ\nxy|");
    ed_->OnChar(U'\r');  // at the end of the document it breaks the line
    EXPECT_EQ(Render(*ed_), "aZQ\nxy\n|");
    // Non-ASCII characters are one column each.
    ed_->Execute(EditorCommand::ToggleOverwrite);
    ed_->OnChar(U'é');
    ed_->OnChar(U'€');
    EXPECT_EQ(ed_->Caret(), (TextPosition{2, 2}));
    EXPECT_EQ(ed_->Document().Line(2).Text(), "é€");
}

TEST_F(EditorInputTest, ClipboardLineEnds) {
    Load("{ab\ncd}");
    ed_->Execute(EditorCommand::Copy);
    EXPECT_EQ(view_->clipboard, "ab\ncd");
    Load("a|b\ncd");
    ed_->Execute(EditorCommand::Copy);  // nothing selected: the caret's line with its end
    EXPECT_EQ(view_->clipboard, "ab\n");
    for (const char* pasted : {"1\r\n2", "1\n2", "1\r2"}) {
        SCOPED_TRACE(pasted);
        Load("a|b");
        view_->clipboard = pasted;
        ed_->Execute(EditorCommand::Paste);
        EXPECT_EQ(Render(*ed_), "a1\n2|b");
        EXPECT_EQ(ed_->Document().LineText(0, false), "a1\r\n");
    }
    // One undo step takes a paste over a selection back.
    Load("{xy}z");
    view_->clipboard = "P";
    ed_->Execute(EditorCommand::Paste);
    EXPECT_EQ(Render(*ed_), "P|z");
    ed_->Execute(EditorCommand::Undo);
    EXPECT_EQ(ed_->Document().Line(0).Text(), "xyz");
    Load("{ab}c");
    ed_->Execute(EditorCommand::Cut);
    EXPECT_EQ(view_->clipboard, "ab");
    EXPECT_EQ(Render(*ed_), "|c");
}

TEST_F(EditorInputTest, MouseOnEightBySixteenCells) {
    Load("alpha beta\ngamma\n\tx\nlast|");
    const int32_t left = ed_->GetPainter().LeftMargin();
    ASSERT_EQ(left, 8 * 3 + 20);
    struct Hit {
        int32_t x, y;
        TextPosition caret;
    };
    const Hit hits[] = {
        {left + 0, 0, {0, 0}},        {left + 4, 0, {0, 0}},  {left + 5, 0, {1, 0}},
        {left + 8 * 3 + 2, 17, {3, 1}}, {left + 400, 17, {5, 1}},  // past the end of the line
        {left + 8 * 3, 35, {0, 2}},   // inside the tab's cells: before it
        {left + 8 * 3 + 5, 35, {1, 2}},  // at its end: after it
        {left + 8, 500, {1, 3}},      // below the text: the last line
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(std::to_string(h.x) + "," + std::to_string(h.y));
        ed_->OnMouseDown(h.x, h.y, 0);
        EXPECT_EQ(ed_->Caret(), h.caret);
        EXPECT_TRUE(ed_->MouseSelecting());
        EXPECT_TRUE(view_->timerRunning);
        ed_->OnMouseUp();
        EXPECT_FALSE(view_->timerRunning);
    }
    // Margin clicks: the line whole, all with Ctrl, nothing with Shift.
    ed_->OnMouseDown(5, 20, 0);
    EXPECT_EQ(ed_->SelectionStart(), (TextPosition{0, 1}));
    EXPECT_EQ(ed_->SelectionEnd(), (TextPosition{0, 2}));
    ed_->OnMouseUp();
    ed_->OnMouseDown(5, 55, 0);  // the last line: to its end
    EXPECT_EQ(ed_->SelectionEnd(), (TextPosition{4, 3}));
    ed_->OnMouseUp();
    ed_->OnMouseDown(5, 0, kCtrl);
    EXPECT_EQ(ed_->SelectionStart(), (TextPosition{0, 0}));
    EXPECT_EQ(ed_->SelectionEnd(), (TextPosition{4, 3}));
    ed_->OnMouseUp();
    ed_->OnMouseDown(5, 0, kShift);
    EXPECT_FALSE(ed_->MouseSelecting());
    // Pointer zones.
    ed_->OnMouseMove(2, 2);
    EXPECT_EQ(ed_->Zone(), PointerZone::LineNumbers);
    ed_->OnMouseMove(left - 5, 2);
    EXPECT_EQ(ed_->Zone(), PointerZone::Gutter);
    ed_->OnMouseMove(left + 10, 2);
    EXPECT_EQ(ed_->Zone(), PointerZone::Selection);
    ed_->SelectText(1, 1, 1, 1);
    ed_->OnMouseMove(left + 10, 2);
    EXPECT_EQ(ed_->Zone(), PointerZone::Text);
    // A double click selects the word; the caret goes to its end.
    ed_->OnMouseDown(left + 8 * 7, 0, 0);
    ed_->OnMouseUp();
    ed_->OnDoubleClick();
    EXPECT_EQ(Render(*ed_), "alpha {beta}|\ngamma\n\tx\nlast");
}

TEST_F(EditorInputTest, DragAboveAndBelowTheViewThroughTheTimer) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "row " + std::to_string(i) + "\n";
    text += "|end";
    Load(text);
    ed_->SelectText(1, 1, 1, 1);
    const int32_t left = ed_->GetPainter().LeftMargin();
    ed_->OnMouseDown(left, 16 * 5, 0);
    EXPECT_EQ(ed_->Caret(), (TextPosition{0, 5}));
    ed_->OnMouseMove(left + 8 * 2, 16 * 12);  // two rows below the view
    EXPECT_EQ(ed_->Caret().line, 7);
    ed_->OnTimer();
    EXPECT_EQ(ed_->Caret().line, 9);
    ed_->OnTimer();
    EXPECT_EQ(ed_->Caret().line, 11);
    EXPECT_EQ(ed_->FirstLine(), 2);  // the view follows
    EXPECT_EQ(ed_->SelectionStart(), (TextPosition{0, 5}));
    EXPECT_EQ(ed_->SelectionEnd(), ed_->Caret());
    ed_->OnMouseMove(left + 8 * 2, -40);  // above the view
    const int32_t line = ed_->Caret().line;
    ed_->OnTimer();
    EXPECT_EQ(ed_->Caret().line, line - 2);
    ed_->OnMouseUp();
    ed_->OnTimer();  // nothing once the button is up
    EXPECT_EQ(ed_->Caret().line, line - 2);
}

TEST_F(EditorInputTest, WheelAndScrollBarRequests) {
    std::string text;
    for (int i = 0; i < 50; ++i) text += "x\n";
    Load(text + "|");
    ed_->SelectText(1, 1, 1, 1);
    ed_->OnWheel(-120, 3);
    EXPECT_EQ(ed_->FirstLine(), 3);
    ed_->OnWheel(-240, 3);
    EXPECT_EQ(ed_->FirstLine(), 9);
    ed_->OnWheel(120, -1);  // a page a notch
    EXPECT_EQ(ed_->FirstLine(), 0);
    struct Case {
        ScrollRequest r;
        int32_t track, first;
    };
    const Case vertical[] = {{ScrollRequest::LineDown, 0, 1}, {ScrollRequest::PageDown, 0, 10},
                             {ScrollRequest::LineUp, 0, 9},   {ScrollRequest::PageUp, 0, 0},
                             {ScrollRequest::Track, 30, 30},  {ScrollRequest::Bottom, 0, 51},
                             {ScrollRequest::Top, 0, 0},      {ScrollRequest::LineUp, 0, 0}};
    for (const Case& c : vertical) {
        ed_->OnVScroll(c.r, c.track);
        EXPECT_EQ(ed_->FirstLine(), c.first);
        EXPECT_EQ(view_->vertical.pos, c.first);
    }
    Load(std::string(300, 'w') + "|");
    const int32_t vc = ed_->VisibleColumns();
    ed_->OnHScroll(ScrollRequest::Top);
    EXPECT_EQ(ed_->FirstColumn(), 0);
    ed_->OnHScroll(ScrollRequest::PageDown);
    EXPECT_EQ(ed_->FirstColumn(), vc - 4);
    ed_->OnHScroll(ScrollRequest::Bottom);
    EXPECT_EQ(ed_->FirstColumn(), 2048);
    ed_->OnHScroll(ScrollRequest::LineDown);
    EXPECT_EQ(ed_->FirstColumn(), 2048);
}

TEST_F(EditorInputTest, CompletionWithNoOneAndSeveralItems) {
    ed_->SetIntelliSense(true);
    ed_->AddIntelliGroup("", "", {"only"});
    ed_->AddIntelliGroup("obj", ".", {"Zeta", "alpha", "Beta"});
    ed_->AddIntelliGroup("one", ".", {"single"});
    ed_->AddIntelliGroup("none", ".", {});
    // Ctrl+Space at a line start: the default group of one item is inserted.
    Load("|");
    ed_->PreTranslateKey(vk::Space, kCtrl);
    EXPECT_EQ(Render(*ed_), "only|");
    EXPECT_EQ(counter_->changes, 1);
    // No group under the text before the caret: Ctrl+Space beeps.
    Load("x foo.|");
    ed_->PreTranslateKey(vk::Space, kCtrl);
    EXPECT_EQ(view_->beeps, 1);
    EXPECT_FALSE(ed_->CompletionShown());
    // Typing the trigger: a one-item group inserts, an empty one does nothing.
    Load("x |");
    for (char32_t c : std::u32string(U"one.")) ed_->OnChar(c);
    EXPECT_EQ(Render(*ed_), "x one.single|");
    Load("x |");
    for (char32_t c : std::u32string(U"none.")) ed_->OnChar(c);
    EXPECT_EQ(Render(*ed_), "x none.|");
    EXPECT_FALSE(ed_->CompletionShown());
    // Several: the sorted list below the caret; keys move in it, Tab accepts.
    Load("x |");
    for (char32_t c : std::u32string(U"obj.")) ed_->OnChar(c);
    ASSERT_TRUE(ed_->CompletionShown());
    EXPECT_EQ(view_->completionItems, (std::vector<std::string>{"alpha", "Beta", "Zeta"}));
    EXPECT_EQ(view_->completionX, ed_->GetPainter().LeftMargin() + 6 * 8);
    EXPECT_EQ(view_->completionY, 16);
    EXPECT_TRUE(ed_->PreTranslateKey(vk::End, 0));
    EXPECT_EQ(view_->completionSelected, 2);
    EXPECT_TRUE(ed_->PreTranslateKey(vk::Up, 0));
    counter_->changes = 0;
    EXPECT_TRUE(ed_->PreTranslateKey(vk::Tab, 0));
    EXPECT_EQ(Render(*ed_), "x obj.Beta|");
    EXPECT_FALSE(view_->completionShown);
    EXPECT_EQ(counter_->changes, 1);
    // The accepted item replaces the word typed so far; Escape hides without change.
    Load("x |");
    for (char32_t c : std::u32string(U"obj.")) ed_->OnChar(c);
    ed_->OnChar(U'a');
    ed_->PreTranslateKey(vk::Space, kCtrl);
    ASSERT_TRUE(ed_->CompletionShown());
    ed_->AcceptCompletion(0);
    // Word start of a caret at the line end is the caret, so what was typed stays.
    EXPECT_EQ(Render(*ed_), "x obj.aalpha|");
    Load("x obj.|al");
    ed_->PreTranslateKey(vk::Space, kCtrl);
    ed_->AcceptCompletion(2);
    EXPECT_EQ(Render(*ed_), "x obj.Zeta|al");
    Load("x |");
    for (char32_t c : std::u32string(U"obj.")) ed_->OnChar(c);
    EXPECT_FALSE(ed_->PreTranslateKey(vk::Escape, 0));
    EXPECT_FALSE(ed_->CompletionShown());
    EXPECT_EQ(Render(*ed_), "x obj.|");
}

TEST_F(EditorInputTest, DragMoveCopyAndADropOntoTheDraggedText) {
    const int32_t left = ed_->GetPainter().LeftMargin();
    auto at = [&](int32_t column, int32_t line) { return std::pair{left + column * 8, line * 16}; };
    // Move within the editor: "abc" dropped after "def".
    Load("{abc}-def");
    view_->onDrag = [&] {
        auto [x, y] = at(7, 0);
        EXPECT_EQ(ed_->OnDragOver(x, y, false), DropEffect::Move);
        return ed_->OnDrop(x, y, view_->dragged, false);
    };
    auto [x0, y0] = at(1, 0);
    ed_->OnMouseDown(x0, y0, 0);
    EXPECT_TRUE(view_->dragAllowedMove);
    EXPECT_EQ(Render(*ed_), "-def{abc}|");
    ed_->Execute(EditorCommand::Undo);  // one step
    EXPECT_EQ(ed_->Document().Line(0).Text(), "abc-def");
    // Copy with Ctrl: the source stays.
    Load("{abc}-def");
    view_->onDrag = [&] {
        auto [x, y] = at(7, 0);
        return ed_->OnDrop(x, y, view_->dragged, true);
    };
    ed_->OnMouseDown(x0, y0, 0);
    EXPECT_EQ(Render(*ed_), "abc-def{abc}|");
    // A drop onto the dragged text itself changes nothing.
    Load("{abc}-def");
    view_->onDrag = [&] {
        auto [x, y] = at(2, 0);
        return ed_->OnDrop(x, y, view_->dragged, false);
    };
    ed_->OnMouseDown(x0, y0, 0);
    EXPECT_EQ(ed_->Document().Line(0).Text(), "abc-def");
    EXPECT_EQ(counter_->changes, 0);
    // Moved out to another program: the source goes. Read-only: copy only, never moved.
    Load("x{abc}y");
    view_->onDrag = [] { return DropEffect::Move; };
    ed_->OnMouseDown(left + 8 * 2, 0, 0);
    EXPECT_EQ(Render(*ed_), "x|y");
    Load("x{abc}y");
    ed_->SetReadOnly(true);
    ed_->OnMouseDown(left + 8 * 2, 0, 0);
    EXPECT_FALSE(view_->dragAllowedMove);
    EXPECT_EQ(ed_->Document().Line(0).Text(), "xabcy");
    EXPECT_EQ(ed_->OnDrop(left, 0, "z", false), DropEffect::None);
    // Dropped text with any line end gets the document's.
    ed_->SetReadOnly(false);
    Load("ab|");
    EXPECT_EQ(ed_->OnDrop(left + 8, 0, "1\n2", false), DropEffect::Move);
    EXPECT_EQ(ed_->Document().LineText(0, false), "a1\r\n");
    EXPECT_EQ(Render(*ed_), "a{1\n2}|b");
}

std::string Spans(const std::vector<PaintSpan>& spans) {
    std::string out;
    for (const PaintSpan& s : spans) {
        if (!out.empty()) out += "|";
        out += std::to_string(s.x) + "+" + std::to_string(s.width) + ":" + s.text + ":" + std::to_string(s.fore) + "/" +
               std::to_string(s.back);
    }
    return out;
}

TEST_F(EditorInputTest, SpansOfALine) {
    const PaintRect row{44, 0, 124, 16};  // ten cells from x 44
    Load("\tab|");
    // A tab expands to the next stop; white page, black text.
    EXPECT_EQ(Spans(ed_->PaintLine(row, 0, 0)), "44+48:    ab:0/16777215|92+32::0/16777215");
    // Past the line count: the page only.
    EXPECT_EQ(Spans(ed_->PaintLine(row, 5, 0)), "44+80::0/16777215");
    // A selection past the line end: the selected part white on black, one more cell.
    Load("a{b\nc}d");
    EXPECT_EQ(Spans(ed_->PaintLine(row, 0, 0)),
              "44+8:a:0/16777215|52+8:b:16777215/0|60+8::0/0|68+56::0/16777215");
    // Without focus the selection is not shown, unless keep-highlight is set.
    ed_->SetFocus(false);
    EXPECT_EQ(Spans(ed_->PaintLine(row, 0, 0)), "44+16:ab:0/16777215|60+64::0/16777215");
    ed_->SetKeepHighlight(true);
    EXPECT_EQ(Spans(ed_->PaintLine(row, 0, 0)),
              "44+8:a:0/16777215|52+8:b:16777215/0|60+8::0/0|68+56::0/16777215");
    // A long line is cut one character past the right edge; scrolled, it starts left.
    Load("0123456789abcdef|");
    EXPECT_EQ(Spans(ed_->PaintLine(row, 0, 0)), "44+88:0123456789a:0/16777215");
    EXPECT_EQ(Spans(ed_->PaintLine(row, 0, 3)), "44+88:3456789abcd:0/16777215");
    EXPECT_EQ(Spans(ed_->PaintLine(row, 0, 14)), "44+16:ef:0/16777215|60+64::0/16777215");
    EXPECT_EQ(Spans(ed_->PaintLine(row, 0, 40)), "44+80::0/16777215");
    // A custom back colour is the page.
    ed_->SetBackColor(0x123456);
    EXPECT_EQ(Spans(ed_->PaintLine(row, 5, 0)), "44+80::0/1193046");
}

TEST_F(EditorInputTest, SpansOfAKeywordAndTheMargin) {
    ed_->Document().Colouring().Language().SetFolder("tests/fixtures/CPTemplates/");
    ed_->Document().Colouring().SetFileType(std::string("col"));
    Load("if x|");
    const PaintRect row{44, 0, 124, 16};
    // "if" is in the group with foreColor 1; the rest in the context (none: defaults).
    EXPECT_EQ(Spans(ed_->PaintLine(row, 0, 0)), "44+16:if:1/16777215|60+16: x:0/16777215|76+48::0/16777215");
    // The margin: button face with the number, the separator, 20 pixels of page.
    EXPECT_EQ(Spans(ed_->PaintMargin({0, 0, 44, 16}, 0, false)),
              "0+24::0/12632256|0+8:1:8421504/12632256|23+1::0/8421504|24+20::0/16777215");
    EXPECT_EQ(Spans(ed_->PaintMargin({0, 0, 44, 16}, 1, true)),
              "0+24::0/12632256|23+1::0/8421504|24+20::0/16777215");
    ed_->SetShowLineNumbers(false);
    EXPECT_EQ(Spans(ed_->PaintMargin({0, 0, 44, 16}, 0, false)), "0+24::0/12632256|23+1::0/8421504|24+20::0/16777215");
    ed_->SetShowMargin(false);
    EXPECT_EQ(Spans(ed_->PaintMargin({0, 0, 20, 16}, 0, false)), "0+20::0/16777215");
}

}  // namespace
}  // namespace bv::editor
