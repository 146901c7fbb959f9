/*
 * Drives TextDocument through its public methods and compares text, positions, widths and undo
 * steps with values worked out by hand. Positions are written {column, line}, with columns counted
 * in characters and not in bytes. Doc builds a document whose history is empty, so the step counts
 * in the undo tests start from zero. The tab length is shared by all documents, and the expected
 * widths assume 4 unless a test sets another value.
 */
#include "wizard/editor/text_document.h"

#include <gtest/gtest.h>

namespace bv::editor {
namespace {

// A document holding `text`, split at its "\r\n" line ends, with nothing recorded.
std::unique_ptr<TextDocument> Doc(std::string_view text) {
    auto d = std::make_unique<TextDocument>();
    d->New();
    d->SetUndoRecording(false);
    TextPosition p;
    // An empty text inserts nothing and leaves the single empty line that New made.
    d->PlainInsert(p, text);
    d->SetUndoRecording(true);
    return d;
}

// WholeText gives no value for a document without text, and the marker makes that state differ
// visibly from an empty string.
std::string All(const TextDocument& d) { return d.WholeText(false).value_or("<none>"); }

// Puts the shared tab length back to 4 when the test scope ends, also when an ASSERT leaves the
// test early; later tests count on that value.
struct TabLengthGuard {
    ~TabLengthGuard() { SetTabLength(4); }
};

TEST(TextDocument, DisplayColumnsAndCharacters) {
    // The last literal is split because "\xFFb" would be read as one longer hex escape.
    auto d = Doc("\tab\r\n\xC3\xA9\tx\r\na\xFF" "b");
    // The tab fills columns 0 to 3, then a and b take one each: 4 + 2 = 6.
    EXPECT_EQ(d->LineDisplayWidth(0), 6);
    EXPECT_EQ(d->ColumnFromDisplayColumn(0, 2), 0);  // inside the tab
    EXPECT_EQ(d->ColumnFromDisplayColumn(0, 4), 1);
    EXPECT_EQ(d->ColumnFromDisplayColumn(0, 0), 0);
    EXPECT_EQ(d->ColumnFromDisplayColumn(0, 99), 3);
    // "é" is one column, so the tab after it reaches the stop at 4.
    EXPECT_EQ(d->LineLength(1), 3);
    EXPECT_EQ(d->LineDisplayWidth(1), 5);
    EXPECT_EQ(d->DisplayColumn({2, 1}), 4);
    // The range starts at display column 1, so its tab is worth 3 blanks and not 4.
    EXPECT_EQ(d->RangeText({1, 1}, {3, 1}, true), "   x");
    // A stray byte is one column and is kept.
    EXPECT_EQ(d->LineLength(2), 3);
    EXPECT_EQ(d->RangeText({1, 2}, {2, 2}, false), "\xFF");
    EXPECT_EQ(d->WidestLine(), 6);
    d->charWidth = 7;
    d->lineHeight = 10;
    // Character column 1 lies at display column 4, after the tab. The first visible column is
    // already a display column, so x is (4 - 1) * 7 = 21.
    Point pt = d->PointOfPosition({1, 0}, {1, 0});
    EXPECT_EQ(pt.x, 21);
    EXPECT_EQ(pt.y, 0);
}

TEST(TextDocument, WholeLineAndIndentText) {
    EXPECT_FALSE(Doc("")->WholeText(false).has_value());
    // A line break alone is text: it means two empty lines, unlike the single empty line of "".
    EXPECT_EQ(Doc("\r\n")->WholeText(false), std::optional<std::string>("\r\n"));
    auto d = Doc("a\tb\r\n \t x");
    EXPECT_EQ(d->LineText(0, true), "a   b\r\n");
    EXPECT_EQ(d->LineText(1, false), " \t x");
    // Counts characters, so blank, tab, blank is 3 whatever the tab length.
    EXPECT_EQ(d->IndentLength(1), 3);
    EXPECT_EQ(d->RangeText({2, 0}, {1, 1}, false), "b\r\n ");
    EXPECT_TRUE(d->IsEndOfDocument({4, 1}));
    EXPECT_FALSE(d->IsEndOfDocument({3, 1}));
}

TEST(TextDocument, WordMoves) {
    auto d = Doc("foo_bar  baz.,qux\r\n  \xC3\xA9t\xC3\xA9 x");
    struct Case {
        const char* name;
        void (TextDocument::*move)(TextPosition&) const;
        TextPosition from, to;
    } cases[] = {
        {"right over a word and blanks", &TextDocument::WordRight, {0, 0}, {9, 0}},
        {"right over punctuation", &TextDocument::WordRight, {12, 0}, {14, 0}},
        {"right at line end", &TextDocument::WordRight, {17, 0}, {0, 1}},
        {"right over blanks", &TextDocument::WordRight, {0, 1}, {2, 1}},
        {"right over a non-ASCII word", &TextDocument::WordRight, {2, 1}, {6, 1}},
        {"right on the last line end", &TextDocument::WordRight, {7, 1}, {7, 1}},
        {"left over blanks and a word", &TextDocument::WordLeft, {9, 0}, {0, 0}},
        {"left over punctuation", &TextDocument::WordLeft, {14, 0}, {12, 0}},
        {"left at column 0", &TextDocument::WordLeft, {0, 1}, {17, 0}},
        {"left on the first line", &TextDocument::WordLeft, {0, 0}, {0, 0}},
        {"left into a non-ASCII word", &TextDocument::WordLeft, {5, 1}, {2, 1}},
        {"start inside a word", &TextDocument::WordStart, {5, 0}, {0, 0}},
        {"start on a blank", &TextDocument::WordStart, {7, 0}, {7, 0}},
        {"end inside a word", &TextDocument::WordEnd, {1, 0}, {7, 0}},
        {"end on punctuation", &TextDocument::WordEnd, {12, 0}, {13, 0}},
        {"end on a blank", &TextDocument::WordEnd, {7, 0}, {7, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextPosition p = c.from;
        ((*d).*c.move)(p);
        EXPECT_EQ(p, c.to);
    }
}

TEST(TextDocument, Find) {
    auto d = Doc("xfoo foo_bar\r\nFOO foo\r\n\xC3\x89t\xC3\xA9");
    struct Case {
        const char* pattern;
        TextPosition from;
        bool up, matchCase, wholeWord, found;
        // Equal to `from` where nothing is found, because a failed search must leave the position
        // alone.
        TextPosition at;
    } cases[] = {
        {"foo", {0, 0}, false, true, false, true, {1, 0}},
        {"foo", {0, 0}, false, true, true, true, {5, 0}},    // not inside "xfoo"; '_' ends a word
        {"foo", {6, 0}, false, true, false, true, {4, 1}},   // leftmost of the next line
        {"foo", {6, 0}, false, false, false, true, {0, 1}},
        {"foo", {5, 1}, false, true, false, false, {5, 1}},  // no wrap downwards
        {"foo", {7, 1}, true, true, false, true, {4, 1}},    // rightmost before the column
        {"foo", {3, 1}, true, true, false, true, {5, 0}},
        {"foo", {3, 0}, true, true, false, false, {3, 0}},   // no wrap upwards
        {"été", {0, 0}, false, false, false, true, {0, 2}},  // case folding per character
        {"été", {0, 0}, false, true, false, false, {0, 0}},
        {"", {0, 0}, false, true, false, false, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + (c.up ? " up" : " down"));
        TextPosition p = c.from;
        EXPECT_EQ(d->Find(c.pattern, p, c.up, c.matchCase, c.wholeWord), c.found);
        EXPECT_EQ(p, c.at);
    }
}

TEST(TextDocument, InsertDeleteAndTheColouringMark) {
    auto d = Doc("one\r\ntwo\r\nthree");
    d->SetColouringValidMark(2);
    TextPosition p{1, 1};
    d->InsertText(p, "X\r\nY\r\n");
    EXPECT_EQ(p, (TextPosition{0, 3}));
    EXPECT_EQ(All(*d), "one\r\ntX\r\nY\r\nwo\r\nthree");
    EXPECT_EQ(d->ColouringValidMark(), 0);
    d->DeleteRange({1, 1}, {0, 3});
    EXPECT_EQ(All(*d), "one\r\ntwo\r\nthree");
    d->DeleteRange({5, 2}, {5, 2});  // at the end of the document
    EXPECT_EQ(All(*d), "one\r\ntwo\r\nthree");
    // Other CRs and LFs stay inside the line.
    p = {0, 0};
    d->InsertText(p, "a\nb\r");
    EXPECT_EQ(d->LineCount(), 3);
    EXPECT_EQ(d->ColouringValidMark(), -1);
    // "a\nb\rone" is a single line of seven characters, and it is now wider than "three". Deleting
    // it below has to bring the widest width back to 5.
    EXPECT_EQ(d->WidestLine(), 7);
    d->DeleteRange({0, 0}, {0, 2});
    EXPECT_EQ(All(*d), "three");
    EXPECT_EQ(d->WidestLine(), 5);
}

TEST(TextDocument, TypingOverwriteAndReplace) {
    auto d = Doc("abc");
    TextPosition p{1, 0};
    d->OverwriteTypedChar(p, U'X');
    EXPECT_EQ(All(*d), "aXc");
    p = {3, 0};
    // At the line end there is nothing to overwrite, so the character is appended.
    d->OverwriteTypedChar(p, U'd');
    EXPECT_EQ(All(*d), "aXcd");
    EXPECT_EQ(d->ReplaceRangeByTypedChar({1, 0}, {3, 0}, U'\u00E9'), (TextPosition{2, 0}));
    EXPECT_EQ(All(*d), "a\xC3\xA9" "d");
    // One Undo takes back both the deletion and the insertion of the replacement. The two below
    // take back the "d" and the overwrite.
    d->Undo(p);
    EXPECT_EQ(All(*d), "aXcd");
    d->Undo(p);
    d->Undo(p);
    EXPECT_EQ(All(*d), "abc");
}

TEST(TextDocument, UnindentAndChangeCase) {
    struct Case {
        const char* before;
        // With a tab length of 4, up to four leading blanks go, or fewer blanks and the tab after
        // them; the six blanks therefore leave two.
        const char* after;
    } cases[] = {{"  \tx", "x"}, {"      x", "  x"}, {"\t\tx", "\tx"}, {"  ", ""}, {"x", "x"}};
    for (const auto& c : cases) {
        auto d = Doc(c.before);
        d->UnindentLine(0);
        // Column 99 is clamped to the line end. RangeText is used because it returns "" for the
        // emptied line, where All would give its marker.
        EXPECT_EQ(d->RangeText({0, 0}, {99, 0}, false), c.after) << c.before;
    }
    auto d = Doc("\xC3\xA9t\xC3\xA9 Ab\xFF");
    d->ChangeCase({0, 0}, {99, 0}, false);
    EXPECT_EQ(All(*d), "\xC3\x89T\xC3\x89 AB\xFF");
    d->ChangeCase({1, 0}, {4, 0}, true);
    EXPECT_EQ(All(*d), "\xC3\x89t\xC3\xA9 AB\xFF");
    EXPECT_TRUE(d->History().Empty());  // case changes record nothing
}

TEST(TextDocument, UndoGroupingOfTypedCharacters) {
    auto d = Doc("");
    int beeps = 0;
    d->SetBeep([&] { ++beeps; });
    TextPosition p;
    d->Undo(p);  // a fresh document
    EXPECT_EQ(beeps, 1);
    // The blank still joins "abc", but once it is in the step, "d" has to start a new one.
    for (char32_t c : std::u32string(U"abc d")) d->InsertTypedChar(p, c);
    EXPECT_EQ(d->History().Size(), 2u);  // "abc " and "d"
    d->Undo(p);
    EXPECT_EQ(All(*d), "abc ");
    d->Undo(p);
    EXPECT_EQ(All(*d), "<none>");
    d->Undo(p);
    EXPECT_EQ(beeps, 2);
    d->Redo(p);
    d->Redo(p);
    EXPECT_EQ(All(*d), "abc d");
    EXPECT_EQ(p, (TextPosition{5, 0}));
    d->Redo(p);
    EXPECT_EQ(beeps, 3);

    // Typing elsewhere starts a new step.
    p = {0, 0};
    d->InsertTypedChar(p, U'x');
    EXPECT_EQ(d->History().Size(), 3u);
    // After Undo, an edit drops the undone steps.
    d->Undo(p);
    TextPosition q{0, 0};
    d->InsertText(q, "y");
    EXPECT_EQ(d->History().Size(), 3u);
    d->Redo(p);
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(All(*d), "yabc d");
}

TEST(TextDocument, UndoGroupsAndRecordingOff) {
    auto d = Doc("abc");
    int beeps = 0;
    d->SetBeep([&] { ++beeps; });
    TextPosition p{0, 0};
    d->StartUndoGroup();
    d->InsertText(p, "1");
    d->InsertText(p, "2\r\n");
    d->Undo(p);  // a group is open: nothing
    EXPECT_EQ(All(*d), "12\r\nabc");
    EXPECT_EQ(beeps, 0);
    d->EndUndoGroup();
    d->Undo(p);
    EXPECT_EQ(All(*d), "abc");
    EXPECT_EQ(p, (TextPosition{0, 0}));
    d->SetUndoRecording(false);
    d->InsertText(p, "z");
    // With recording off, Redo returns before it reaches the beep.
    d->Redo(p);
    EXPECT_EQ(All(*d), "zabc");
    EXPECT_EQ(beeps, 0);
}

TEST(TextDocument, HistoryLimitKeepsTheCurrentGroup) {
    auto d = Doc("");
    TextPosition p;
    // Two such insertions just fill the limit, so one byte more must push out the first.
    const std::string big(kUndoHistoryLimit / 2, 'x');
    d->InsertText(p, big);
    d->InsertText(p, big);
    EXPECT_EQ(d->History().Size(), 2u);
    d->InsertText(p, "y");
    EXPECT_EQ(d->History().Size(), 2u);  // the oldest went
    EXPECT_LE(d->History().RecordedBytes(), kUndoHistoryLimit);
    d->StartUndoGroup();
    d->InsertText(p, std::string(kUndoHistoryLimit + 10, 'z'));
    d->InsertText(p, "w");
    EXPECT_EQ(d->History().Size(), 1u);  // only the open group is left
    d->EndUndoGroup();
    d->Undo(p);
    // Undo removes "z" and "w" together. What stays is both halves and the "y", limit + 1
    // characters: dropping old steps never touches the text.
    EXPECT_EQ(d->LineLength(0), static_cast<int32_t>(kUndoHistoryLimit + 1));
}

TEST(TextDocument, TabLengthChangeLeavesNoStaleWidths) {
    TabLengthGuard guard;
    auto d = Doc("\tx\r\nabcdef");
    // The lines are 5 and 6 columns wide, so the plain one is the widest until the tab grows to 8.
    // No edit happens in this test, so the widths must be refreshed by reading alone.
    EXPECT_EQ(d->WidestLine(), 6);
    SetTabLength(8);
    EXPECT_EQ(d->LineDisplayWidth(0), 9);
    EXPECT_EQ(d->WidestLine(), 9);
    SetTabLength(2);
    EXPECT_EQ(d->WidestLine(), 6);
    EXPECT_EQ(d->LineDisplayWidth(0), 3);
    EXPECT_EQ(d->ColumnFromDisplayColumn(0, 2), 1);
}

// The capacity is the next multiple of 16 above the length: 3 gives 16, exactly 16 gives 32, and
// 15 goes back to 16.
TEST(TextDocument, LineCapacityInSixteenByteSteps) {
    TextLine l("abc");
    EXPECT_EQ(l.Capacity(), 16);
    l.Append(std::string(13, 'x'));
    EXPECT_EQ(l.Length(), 16);
    EXPECT_EQ(l.Capacity(), 32);
    l.SetText(std::string(15, 'y'));
    EXPECT_EQ(l.Capacity(), 16);
}

}  // namespace
}  // namespace bv::editor
