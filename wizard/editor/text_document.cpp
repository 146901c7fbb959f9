/*
 * Keeps a text as lines of bytes and addresses it by character column and line, offering reading,
 * word moves, search, editing, undo and file access. An editing method clamps and orders its
 * positions, writes undo records while the old text is still there, and then calls PlainInsert or
 * PlainDelete. These two record nothing, which lets Undo and Redo replay records through them.
 * Line changes go through EditLine, InsertLines and EraseLines, which keep the count of lines per
 * display width in step, while Touched moves back the mark for valid colouring. New or Open must
 * run first, because a fresh object has no lines.
 */
#include "wizard/editor/text_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/os/os_error.h"
#include "platform/os/temp_files.h"
#include "platform/text/case_fold.h"
#include "wizard/editor/char_class.h"

namespace bv::editor {

namespace {

// `text` with each tab replaced by the blanks that reach the next stop; `startColumn` is
// the display column the text starts at.
std::string ExpandTabs(std::string_view text, int32_t startColumn) {
    std::string out;
    out.reserve(text.size());
    const int32_t tab = TabLength();
    int32_t w = startColumn;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\t') {
            // At a tab length of 4, column 5 gives 4 - 1 = 3 blanks, and a tab that already stands
            // on a stop gives a full 4.
            const int32_t n = tab - (w % tab);
            out.append(static_cast<size_t>(n), ' ');
            w += n;
            ++i;
        } else {
            const size_t from = i;
            NextChar(text, i);
            // The character's own bytes are copied, so a byte that is not valid UTF-8 passes
            // through unchanged.
            out.append(text.substr(from, i - from));
            ++w;
        }
    }
    return out;
}

// Counts the separators and sets *lastEnd to the offset just past the last one, or npos if there
// is none, so callers must look at the count first. "a\r\nb\r\nc" gives 2 and 6. `sep` must not be
// empty, or the search would not advance.
size_t CountOf(std::string_view text, std::string_view sep, size_t* lastEnd) {
    size_t n = 0;
    size_t at = 0;
    *lastEnd = std::string_view::npos;
    while ((at = text.find(sep, at)) != std::string_view::npos) {
        ++n;
        at += sep.size();
        *lastEnd = at;
    }
    return n;
}

// Looks at the first character alone, which is enough for records of typed characters, as they
// hold one each.
bool IsAlnumText(std::string_view s) {
    size_t i = 0;
    return !s.empty() && IsAlnum(NextChar(s, i));
}

}  // namespace

// Opens a group for the records of one operation when none is current, and closes it
// afterwards unless the control holds a group open.
class TextDocument::Recording {
public:
    explicit Recording(TextDocument& doc) : doc_(doc) {
        // If a group is already current, the records go into it and this object neither opens nor
        // closes anything. Otherwise the undone steps are dropped first, since they no longer fit
        // the text after a new edit.
        if (!doc.recording_ || doc.history_.HasCurrent()) return;
        doc.history_.DropRedoTail();
        doc.history_.OpenGroup();
        implicit_ = true;
    }
    ~Recording() {
        if (implicit_ && !doc_.groupOpen_) doc_.history_.CloseCurrent();
    }
    // A copy would close the group a second time.
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

private:
    TextDocument& doc_;
    bool implicit_ = false;
};

// Reset leaves no lines at all, and the editing methods return without effect until New or Open
// has run.
TextDocument::TextDocument() : colouring_(std::make_unique<ColouringPart>()) { Reset(); }

TextDocument::~TextDocument() = default;

void TextDocument::Beep() const {
    if (beep_) beep_();
}

// Empties text, widths, marks and history together. The line end is not reset here, so New and
// Open set it themselves.
void TextDocument::Reset() {
    groupOpen_ = false;
    lines_.clear();
    lines_.shrink_to_fit();
    widths_.clear();
    // With no lines there are no old widths, so the current generation can be taken as seen.
    tabGeneration_ = TabGeneration();
    cachedLine_ = -1;
    validMark_ = -1;
    history_.Clear();
}

// Brings a position inside the text; without lines the result is {0, 0}. The line is clamped first
// because the column limit is that line's length: in "abc", {99, 0} becomes {3, 0}.
TextPosition TextDocument::Clamp(TextPosition p) const {
    if (lines_.empty()) return {};
    p.line = std::clamp<int32_t>(p.line, 0, LineCount() - 1);
    p.column = std::clamp<int32_t>(p.column, 0, LineLength(p.line));
    return p;
}

void TextDocument::Touched(int32_t firstLine) {
    if (validMark_ >= firstLine) validMark_ = firstLine - 1;
}

// --- Display widths and the widest line

void TextDocument::EnsureWidths() const {
    // The tab length is shared and can change without this document being told, so widths are
    // compared by generation and rebuilt when next needed.
    if (tabGeneration_ == TabGeneration()) return;
    // Widths are derived data, so readers that are const may refresh them; the text itself is not
    // changed.
    auto& self = const_cast<TextDocument&>(*this);
    widths_.clear();
    for (TextLine& l : self.lines_) {
        l.RecomputeWidth();
        WidthAdded(l.DisplayWidth());
    }
    tabGeneration_ = TabGeneration();
}

void TextDocument::WidthAdded(int32_t w) const { ++widths_[w]; }

void TextDocument::WidthRemoved(int32_t w) const {
    // An entry is erased when its count reaches zero, so the highest key is the width of a line
    // that exists. WidestLine depends on that.
    auto it = widths_.find(w);
    if (it != widths_.end() && --it->second == 0) widths_.erase(it);
}

int32_t TextDocument::WidestLine() const {
    EnsureWidths();
    return widths_.empty() ? 0 : widths_.rbegin()->first;
}

// Runs `f` on one line and swaps its old width for the new one in the count. EnsureWidths comes
// first so that the width taken out is the one that was counted. `f` must not add or erase lines,
// as it holds a reference into lines_.
template <class F>
void TextDocument::EditLine(int32_t line, F&& f) {
    EnsureWidths();
    TextLine& l = lines_[static_cast<size_t>(line)];
    WidthRemoved(l.DisplayWidth());
    l.stateKnown = false;
    f(l);
    WidthAdded(l.DisplayWidth());
}

void TextDocument::InsertLines(int32_t at, std::vector<TextLine> lines) {
    // Must precede the counting below: a rebuild starts from lines_, which does not hold the new
    // lines yet, and would wipe their widths.
    EnsureWidths();
    for (const TextLine& l : lines) WidthAdded(l.DisplayWidth());
    lines_.insert(lines_.begin() + at, std::make_move_iterator(lines.begin()),
                  std::make_move_iterator(lines.end()));
}

void TextDocument::EraseLines(int32_t first, int32_t count) {
    EnsureWidths();
    auto b = lines_.begin() + first;
    // The widths have to be taken out while the lines still exist.
    for (auto it = b; it != b + count; ++it) WidthRemoved(it->DisplayWidth());
    lines_.erase(b, b + count);
}

// --- Reading

int32_t TextDocument::LineLength(int32_t line) const { return CharCount(Line(line).Text()); }

int32_t TextDocument::LineDisplayWidth(int32_t line) const {
    EnsureWidths();
    return Line(line).DisplayWidth();
}

// Measures the text in front of the position, so a tab counts only once the position is past it.
int32_t TextDocument::DisplayColumn(TextPosition pos) const {
    pos = Clamp(pos);
    if (lines_.empty()) return 0;
    std::string_view t = Line(pos.line).Text();
    return DisplayWidthOf(t.substr(0, ByteOffset(t, pos.column)));
}

// Turns a display column into a character column. A target inside a tab gives the tab's own
// column, and one past the line end gives the line length.
int32_t TextDocument::ColumnFromDisplayColumn(int32_t line, int32_t target) const {
    if (target <= 0) return 0;
    std::string_view t = Line(line).Text();
    const int32_t tab = TabLength();
    int32_t w = 0;
    int32_t col = 0;
    for (size_t i = 0; i < t.size(); ++col) {
        const bool isTab = t[i] == '\t';
        NextChar(t, i);
        // With a tab length of 4, a tab met at 5 ends at 5 - 1 + 4 = 8.
        const int32_t end = isTab ? w - (w % tab) + tab : w + 1;
        if (end >= target) return end == target ? col + 1 : col;
        w = end;
    }
    return col;
}

Point TextDocument::PointOfPosition(TextPosition pos, TextPosition firstVisible) const {
    // firstVisible.column is a display column, unlike pos.column. Positions left of it or above it
    // give negative results.
    return {(DisplayColumn(pos) - firstVisible.column) * charWidth, (pos.line - firstVisible.line) * lineHeight};
}

std::string TextDocument::RangeText(TextPosition start, TextPosition end, bool tabsAsSpaces) const {
    if (lines_.empty()) return {};
    start = Clamp(start);
    end = Clamp(end);
    if (end < start) std::swap(start, end);
    std::string out;
    for (int32_t l = start.line; l <= end.line; ++l) {
        std::string_view t = Line(l).Text();
        // Positions count characters, so they are turned into byte offsets before cutting. Lines
        // between the first and the last are taken whole.
        const size_t from = l == start.line ? ByteOffset(t, start.column) : 0;
        const size_t to = l == end.line ? ByteOffset(t, end.column) : t.size();
        std::string_view part = t.substr(from, to - from);
        // Expansion needs the display column at which the part starts: a tab after one character
        // is worth 3 blanks, not 4.
        if (tabsAsSpaces)
            out += ExpandTabs(part, DisplayWidthOf(t.substr(0, from)));
        else
            out.append(part);
        if (l != end.line) out += lineEnd_;
    }
    return out;
}

std::string TextDocument::LineText(int32_t line, bool tabsAsSpaces) const {
    std::string_view t = Line(line).Text();
    std::string out = tabsAsSpaces ? ExpandTabs(t, 0) : std::string(t);
    // The last line has no line end of its own.
    if (line + 1 < LineCount()) out += lineEnd_;
    return out;
}

std::optional<std::string> TextDocument::WholeText(bool tabsAsSpaces) const {
    // A lone empty line means no text. Two empty lines are not caught here and give one line end.
    if (lines_.empty() || (lines_.size() == 1 && lines_[0].Length() == 0)) return std::nullopt;
    const int32_t last = LineCount() - 1;
    return RangeText({0, 0}, {LineLength(last), last}, tabsAsSpaces);
}

// The position is not clamped first, so one beyond the last line's end also counts as the end.
bool TextDocument::IsEndOfDocument(TextPosition pos) const {
    return lines_.empty() || (pos.line >= LineCount() - 1 && pos.column >= LineLength(LineCount() - 1));
}

int32_t TextDocument::IndentLength(int32_t line) const {
    std::string_view t = Line(line).Text();
    int32_t n = 0;
    while (static_cast<size_t>(n) < t.size() && IsBlank(static_cast<unsigned char>(t[n]))) ++n;
    return n;
}

// --- Word moves

namespace {
// Decodes a line so that an index into the result is a character column.
std::vector<char32_t> CharsOf(std::string_view t) {
    std::vector<char32_t> c;
    c.reserve(t.size());
    for (size_t i = 0; i < t.size();) c.push_back(NextChar(t, i));
    return c;
}
}  // namespace

void TextDocument::WordLeft(TextPosition& pos) const {
    if (lines_.empty()) return;
    pos = Clamp(pos);
    // At column 0 the move goes to the end of the previous line and stops there; on the first line
    // nothing happens.
    if (pos.column == 0) {
        if (pos.line > 0) {
            --pos.line;
            pos.column = LineLength(pos.line);
        }
        return;
    }
    const auto c = CharsOf(Line(pos.line).Text());
    // Blanks are skipped first, then one run of word characters or one run of punctuation. In
    // "foo_bar  baz" column 9 goes over the blanks to 7 and then to 0.
    int32_t col = pos.column;
    while (col > 0 && IsBlank(c[col - 1])) --col;
    if (col > 0) {
        if (!IsWordChar(c[col - 1])) {
            --col;
            while (col > 0 && !IsWordChar(c[col - 1]) && !IsBlank(c[col - 1])) --col;
        } else {
            while (col > 0 && IsWordChar(c[col - 1])) --col;
        }
    }
    pos.column = col;
}

void TextDocument::WordRight(TextPosition& pos) const {
    if (lines_.empty()) return;
    pos = Clamp(pos);
    const auto c = CharsOf(Line(pos.line).Text());
    const int32_t len = static_cast<int32_t>(c.size());
    // At the line end the move stops at column 0 of the next line, even if blanks follow there.
    if (pos.column >= len) {
        if (pos.line + 1 < LineCount()) {
            ++pos.line;
            pos.column = 0;
        }
        return;
    }
    // The other way round from WordLeft: the run comes first and the blanks after it, so "foo_bar
    // baz" goes from 0 to 7 and on to 9. On a blank the run is empty and just the blanks are
    // skipped.
    int32_t col = pos.column;
    if (IsWordChar(c[col])) {
        while (col < len && IsWordChar(c[col])) ++col;
    } else {
        while (col < len && !IsWordChar(c[col]) && !IsBlank(c[col])) ++col;
    }
    while (col < len && IsBlank(c[col])) ++col;
    pos.column = col;
}

void TextDocument::WordStart(TextPosition& pos) const {
    if (lines_.empty()) return;
    pos = Clamp(pos);
    const auto c = CharsOf(Line(pos.line).Text());
    int32_t col = pos.column;
    // Moves only when the position stands on a word character. The size check also keeps c[col] in
    // range at the line end, where the position stays.
    if (col > 0 && col < static_cast<int32_t>(c.size()) && IsWordChar(c[col]))
        while (col > 0 && IsWordChar(c[col - 1])) --col;
    pos.column = col;
}

void TextDocument::WordEnd(TextPosition& pos) const {
    if (lines_.empty()) return;
    pos = Clamp(pos);
    const auto c = CharsOf(Line(pos.line).Text());
    const int32_t len = static_cast<int32_t>(c.size());
    int32_t col = pos.column;
    // At the line end or on a space the position stays. Elsewhere it goes to the end of the word,
    // or one character on if there is no word.
    if (col >= len || c[col] == U' ') return;
    if (!IsWordChar(c[col]))
        ++col;
    else
        while (col < len && IsWordChar(c[col])) ++col;
    pos.column = col;
}

// --- Recording

void TextDocument::AddRecord(UndoRecord r) {
    if (!recording_) return;
    // Without a current group there is nowhere to put the record, so callers open one through
    // Recording first.
    UndoGroup* g = history_.Current();
    if (!g) return;
    history_.Add(*g, std::move(r));
}

// Must run before the text is removed, as it reads it from the document. Tabs are kept as they are
// so that Undo restores the exact bytes.
void TextDocument::RecordDeletion(TextPosition start, TextPosition end) {
    if (!recording_) return;
    AddRecord({UndoKind::Deleted, start, end, RangeText(start, end, false)});
}

// Works out where the text will end without inserting it. "X\r\nY\r\n" at {1, 1} has two breaks
// and nothing after the last, so it ends at {0, 3}. This must agree with where PlainInsert leaves
// its position, because Undo deletes from start to this end.
void TextDocument::RecordInsertion(TextPosition start, std::string_view text) {
    if (!recording_) return;
    TextPosition end = start;
    size_t lastEnd = 0;
    const size_t breaks = CountOf(text, lineEnd_, &lastEnd);
    if (breaks == 0) {
        end.column = start.column + CharCount(text);
    } else {
        end.line = start.line + static_cast<int32_t>(breaks);
        end.column = CharCount(text.substr(lastEnd));
    }
    AddRecord({UndoKind::Inserted, start, end, std::string(text)});
}

// --- Editing

void TextDocument::PlainInsert(TextPosition& pos, std::string_view text) {
    // Changes the text without recording and moves `pos` behind what was inserted.
    if (text.empty() || lines_.empty()) return;
    pos = Clamp(pos);
    Touched(pos.line);
    const size_t off = ByteOffset(Line(pos.line).Text(), pos.column);
    size_t brk = text.find(lineEnd_);
    if (brk == std::string_view::npos) {
        EditLine(pos.line, [&](TextLine& l) { l.Insert(off, text); });
        pos.column += CharCount(text);
        return;
    }
    std::string rest;
    EditLine(pos.line, [&](TextLine& l) {
        // The tail of the line is set aside before the first piece is appended; it goes behind the
        // last piece below. "X\r\nY\r\n" put after the t of "two" gives "tX", "Y" and "wo".
        rest = l.Cut(off);
        l.Append(text.substr(0, brk));
    });
    std::vector<TextLine> added;
    size_t from = brk + lineEnd_.size();
    while ((brk = text.find(lineEnd_, from)) != std::string_view::npos) {
        added.emplace_back(text.substr(from, brk - from));
        from = brk + lineEnd_.size();
    }
    std::string_view lastPiece = text.substr(from);
    std::string last(lastPiece);
    last += rest;
    added.emplace_back(last);
    // Read before the vector is moved away.
    const int32_t newLines = static_cast<int32_t>(added.size());
    InsertLines(pos.line + 1, std::move(added));
    pos.line += newLines;
    // Counts the inserted piece alone, so the position stands in front of the old tail.
    pos.column = CharCount(lastPiece);
}

// Joins what precedes `start` with what follows `end`, without recording. The ends may come in
// either order, and an empty range changes nothing.
void TextDocument::PlainDelete(TextPosition start, TextPosition end) {
    if (lines_.empty()) return;
    start = Clamp(start);
    end = Clamp(end);
    if (end < start) std::swap(start, end);
    if (start == end) return;
    Touched(start.line);
    const size_t from = ByteOffset(Line(start.line).Text(), start.column);
    if (start.line == end.line) {
        const size_t to = ByteOffset(Line(end.line).Text(), end.column);
        EditLine(start.line, [&](TextLine& l) { l.Erase(from, to - from); });
        return;
    }
    std::string_view endText = Line(end.line).Text();
    // A copy is needed: endText points into a line that EraseLines is about to destroy.
    std::string kept(endText.substr(ByteOffset(endText, end.column)));
    // Removes the lines after the first, up to and including the end line. The first line stays,
    // so `from` is still right for it.
    EraseLines(start.line + 1, end.line - start.line);
    EditLine(start.line, [&](TextLine& l) {
        l.Cut(from);
        l.Append(kept);
    });
}

void TextDocument::InsertText(TextPosition& pos, std::string_view text) {
    if (text.empty() || lines_.empty()) return;
    pos = Clamp(pos);
    {
        // One call makes one undo step, unless a group is already open. The record needs the
        // position as it is before PlainInsert moves it.
        Recording rec(*this);
        RecordInsertion(pos, text);
    }
    PlainInsert(pos, text);
}

void TextDocument::DeleteRange(TextPosition start, TextPosition end) {
    if (lines_.empty()) return;
    start = Clamp(start);
    end = Clamp(end);
    if (end < start) std::swap(start, end);
    // Returning here keeps steps that change nothing out of the history.
    if (IsEndOfDocument(start) || start == end) return;
    {
        Recording rec(*this);
        RecordDeletion(start, end);
    }
    PlainDelete(start, end);
}

// Typed characters are gathered into steps of one word, so "abc d" becomes "abc " and "d" and
// takes two Undos.
void TextDocument::InsertTypedChar(TextPosition& pos, char32_t ch) {
    if (lines_.empty()) return;
    pos = Clamp(pos);
    std::string s;
    AppendChar(s, ch);
    if (recording_) {
        history_.DropRedoTail();
        UndoRecord r{UndoKind::Typed, pos, {pos.column + 1, pos.line}, s};
        if (UndoGroup* cur = history_.Current()) {
            history_.Add(*cur, std::move(r));
        } else {
            // Looked up after the redo tail was dropped, so this is the last step still in effect.
            UndoGroup* last = history_.Last();
            // The new character must continue exactly where the last record ended; typing
            // elsewhere starts a new step.
            bool join = last && !last->records.empty() && last->records.back().end == pos;
            // The characters already in the step are tested, not the new one. A blank can
            // therefore end a word's step, but nothing joins after it.
            if (join)
                for (const UndoRecord& x : last->records)
                    if (x.kind != UndoKind::Typed || !IsAlnumText(x.text)) join = false;
            if (join) {
                history_.Add(*last, std::move(r));
            } else {
                history_.Add(history_.OpenGroup(), std::move(r));
                // Closed at once, or the next edit would find it current and be added to it. Later
                // characters join through Last instead.
                if (!groupOpen_) history_.CloseCurrent();
            }
        }
    }
    PlainInsert(pos, s);
}

void TextDocument::OverwriteTypedChar(TextPosition& pos, char32_t ch) {
    if (lines_.empty()) return;
    pos = Clamp(pos);
    // The line break is not overwritten; at the line end the character is inserted.
    if (pos.column >= LineLength(pos.line)) {
        InsertTypedChar(pos, ch);
        return;
    }
    std::string s;
    AppendChar(s, ch);
    const TextPosition next{pos.column + 1, pos.line};
    {
        // Both records share one group, so a single Undo takes out the new character and puts the
        // old one back. They are written before the text changes, because the deletion record
        // reads it.
        Recording rec(*this);
        RecordDeletion(pos, next);
        RecordInsertion(pos, s);
    }
    PlainDelete(pos, next);
    PlainInsert(pos, s);
}

TextPosition TextDocument::ReplaceRangeByTypedChar(TextPosition start, TextPosition end, char32_t ch) {
    if (lines_.empty()) return {};
    start = Clamp(start);
    end = Clamp(end);
    if (end < start) std::swap(start, end);
    std::string s;
    AppendChar(s, ch);
    {
        Recording rec(*this);
        // With an empty range there is nothing to delete, and the call amounts to a recorded
        // insertion.
        if (start != end) RecordDeletion(start, end);
        RecordInsertion(start, s);
    }
    PlainDelete(start, end);
    TextPosition pos = start;
    PlainInsert(pos, s);
    return {start.column + 1, start.line};
}

// Takes away up to one tab length of leading blanks. The removals go through DeleteRange one
// character at a time, so each is an undo step of its own unless the caller has opened a group.
void TextDocument::UnindentLine(int32_t line) {
    if (line < 0 || line >= LineCount()) return;
    const int32_t tab = TabLength();
    int32_t removed = 0;
    while (removed < tab) {
        // Fetched anew on each pass, because DeleteRange changes the line this points into.
        std::string_view t = Line(line).Text();
        if (t.empty()) return;
        if (t[0] != ' ') break;
        DeleteRange({0, line}, {1, line});
        ++removed;
    }
    std::string_view t = Line(line).Text();
    // A tab goes only if fewer blanks than a full tab length were removed: at 4, two blanks and a
    // tab all go, while a tab after four blanks stays.
    if (removed < tab && !t.empty() && t[0] == '\t') DeleteRange({0, line}, {1, line});
}

// Changes the text without writing undo records. Characters are replaced one for one, so columns
// do not shift.
void TextDocument::ChangeCase(TextPosition start, TextPosition end, bool toLower) {
    if (lines_.empty()) return;
    start = Clamp(start);
    end = Clamp(end);
    if (end < start) std::swap(start, end);
    Touched(start.line);
    for (int32_t l = start.line; l <= end.line; ++l) {
        std::string_view t = Line(l).Text();
        const size_t from = l == start.line ? ByteOffset(t, start.column) : 0;
        const size_t to = l == end.line ? ByteOffset(t, end.column) : t.size();
        // The line is built up separately, since the two cases of a letter can differ in byte
        // length and `t` must stay readable until the end.
        std::string out(t.substr(0, from));
        for (size_t i = from; i < to;) {
            char32_t c = NextChar(t, i);
            // Values from kStrayByteBase up stand for bytes that did not decode; they have no case
            // and are written back as they were.
            if (c < kStrayByteBase) c = toLower ? text::ToLower(c) : text::ToUpper(c);
            AppendChar(out, c);
        }
        out.append(t.substr(to));
        EditLine(l, [&](TextLine& line) { line.SetText(out); });
    }
}

// --- Search

bool TextDocument::Find(std::string_view pattern, TextPosition& pos, bool searchUp, bool matchCase,
                        bool wholeWord) const {
    if (pattern.empty() || lines_.empty()) return false;
    // The caller's position is written only on a match.
    const TextPosition at = Clamp(pos);
    // Applied to the pattern and to the lines alike, so both sides are compared in the same form.
    auto fold = [matchCase](std::vector<char32_t>& v) {
        if (!matchCase)
            for (char32_t& c : v)
                if (c < kStrayByteBase) c = text::FoldCase(c);
    };
    std::vector<char32_t> pat = CharsOf(pattern);
    fold(pat);
    const int32_t m = static_cast<int32_t>(pat.size());
    // Callers make sure that the pattern fits behind `s`. For whole words the neighbours must not
    // be alphanumeric, and '_' is not, so "foo" is found in "foo_bar". The end of the searched
    // part counts as a word end, which also keeps c[s + m] in range.
    auto matchAt = [&](const std::vector<char32_t>& c, int32_t s, int32_t partEnd) {
        if (!std::equal(pat.begin(), pat.end(), c.begin() + s)) return false;
        if (!wholeWord) return true;
        if (s > 0 && IsAlnum(c[s - 1])) return false;
        return s + m == partEnd || !IsAlnum(c[s + m]);
    };
    const int32_t step = searchUp ? -1 : 1;
    // Lines are searched singly, so a match cannot span two of them, and the loop ends at the
    // first or last line without wrapping.
    for (int32_t l = at.line; l >= 0 && l < LineCount(); l += step) {
        std::vector<char32_t> c = CharsOf(Line(l).Text());
        fold(c);
        int32_t a = 0;
        int32_t b = static_cast<int32_t>(c.size());
        if (l == at.line) {
            // On the starting line, a search down begins at the column, and a search up accepts
            // only matches that end at or before it.
            if (searchUp) b = at.column; else a = at.column;
        }
        if (!searchUp) {
            for (int32_t s = a; s + m <= b; ++s)
                if (matchAt(c, s, b)) { pos = {s, l}; return true; }
        } else {
            // Starts at the rightmost place where the pattern fits. If the part is shorter than
            // the pattern, `s` is negative and the loop does not run.
            for (int32_t s = b - m; s >= a; --s)
                if (matchAt(c, s, b)) { pos = {s, l}; return true; }
        }
    }
    return false;
}

// --- Document

void TextDocument::New() {
    Reset();
    lineEnd_ = "\r\n";
    // An empty document has one empty line, not none. It is added directly, so its width is
    // counted by hand.
    lines_.emplace_back();
    WidthAdded(lines_.back().DisplayWidth());
    colouring_->SetFileType(std::nullopt);
}

// Returns 0 or a Win32 error code. The old content is dropped before the file is opened, so a
// failure to open leaves no lines at all.
uint32_t TextDocument::Open(const std::string& fileName, const std::optional<std::string>& fileType) {
    Reset();
    lineEnd_ = "\r\n";
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return os::Win32ErrorFromErrno(errno);
    struct stat st{};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // A directory can be opened for reading, so it needs its own check. The error is picked up
        // before close, which may change errno.
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return os::Win32ErrorFromErrno(err);
    }
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);

    uint32_t result = 0;
    // These variables live outside `feed` because a line, or a CR LF pair, can be split between
    // two chunks.
    std::string cur;       // the line being read
    std::string pending;   // bytes read before the first line feed decides the line end
    bool decided = false;
    bool crSeen = false;   // CR LF mode: a CR was matched as the start of a line end
    auto feed = [&](const char* p, size_t n) {
        // In LF mode a CR is ordinary text and stays in its line.
        if (lineEnd_.size() == 1) {
            const char* e = p + n;
            while (p < e) {
                const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(e - p)));
                if (!lf) { cur.append(p, e); break; }
                cur.append(p, lf);
                lines_.emplace_back(cur);
                cur.clear();
                p = lf + 1;
            }
            return;
        }
        // Only a CR that was compared and matched starts a line end: in "x\r\r\ny" the
        // second CR follows a matched CR, is not compared again, and the LF after it is
        // plain text.
        size_t seg = 0;
        for (size_t i = 0; i < n; ++i) {
            const char b = p[i];
            if (crSeen) {
                crSeen = false;
                if (b == '\n') {
                    cur.append(p + seg, i - seg);
                    // The CR is always in `cur` by now, even if it ended the chunk before: "ab\r"
                    // followed by "\ncd" gives the line "ab".
                    cur.pop_back();  // the CR
                    lines_.emplace_back(cur);
                    cur.clear();
                    seg = i + 1;
                }
            } else if (b == '\r') {
                crSeen = true;
            }
        }
        cur.append(p + seg, n - seg);
    };

    std::vector<char> chunk(65536);
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0) {
            // A read interrupted by a signal is tried again and is not an error.
            if (errno == EINTR) continue;
            result = os::Win32ErrorFromErrno(errno);
            break;
        }
        if (got == 0) break;
        if (decided) {
            feed(chunk.data(), static_cast<size_t>(got));
            continue;
        }
        // The file's first line feed, wherever it lies, sets the line end.
        const size_t before = pending.size();
        pending.append(chunk.data(), static_cast<size_t>(got));
        // The bytes before this chunk held no line feed, so the search starts at the new ones. The
        // CR looked at below may still lie in the older part.
        const size_t lf = pending.find('\n', before);
        if (lf == std::string::npos) continue;
        lineEnd_ = (lf > 0 && pending[lf - 1] == '\r') ? "\r\n" : "\n";
        decided = true;
        // Everything held back so far is split now, from the first byte on.
        feed(pending.data(), pending.size());
        std::string().swap(pending);
    }
    // Without a line feed the whole file is one line, and the line end stays CR LF.
    if (!decided) feed(pending.data(), pending.size());
    // What follows the last line end is a line too, even if empty: "a\r\n" gives "a" and "". An
    // empty file thus has one line.
    lines_.emplace_back(cur);
    // An earlier read error is kept in preference to one from close.
    if (::close(fd) != 0 && result == 0) result = os::Win32ErrorFromErrno(errno);
    for (const TextLine& l : lines_) WidthAdded(l.DisplayWidth());
    // After a read error the lines read so far stay in the document, but no file type is set.
    if (result != 0) return result;

    std::optional<std::string> type;
    if (fileType && !fileType->empty()) {
        type = *fileType;
    } else {
        const size_t slash = fileName.find_last_of("/\\");
        const size_t dot = fileName.rfind('.');
        // The dot must come after the last separator, so "a.b/c" has no type. SetFileType is then
        // called without a value.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) type = fileName.substr(dot + 1);
    }
    colouring_->SetFileType(type);
    return 0;
}

uint32_t TextDocument::Save(const std::string& fileName) const {
    size_t total = 0;
    for (const TextLine& l : lines_) total += static_cast<size_t>(l.Length()) + lineEnd_.size();
    std::string data;
    data.reserve(total);
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Line ends go between lines, not after the last one, which matches how Open splits them.
        if (i) data += lineEnd_;
        data.append(lines_[i].Text());
    }
    // Written through a temporary file renamed over the target, so a failure at any step
    // leaves the old file whole.
    try {
        os::WriteFileAtomically(fileName, data);
    } catch (const std::system_error& e) {
        return os::Win32ErrorFromErrno(e.code().value());
    }
    return 0;
}

// --- Undo

void TextDocument::StartUndoGroup() {
    if (!recording_) return;
    history_.DropRedoTail();
    // Groups do not nest: a second call while one is open goes on with the same group, and one
    // EndUndoGroup closes it.
    if (!groupOpen_) history_.OpenGroup();
    groupOpen_ = true;
}

void TextDocument::EndUndoGroup() {
    if (!recording_) return;
    groupOpen_ = false;
    history_.CloseCurrent();
}

void TextDocument::Undo(TextPosition& pos) {
    if (!recording_) return;
    if (history_.Empty()) { Beep(); return; }
    // While a group is open, Undo does nothing and does not beep.
    if (history_.HasCurrent()) return;
    if (history_.Position() == 0) { Beep(); return; }
    // The position is the number of steps in effect, so after stepping back it is the index of the
    // one to undo.
    history_.SetPosition(history_.Position() - 1);
    const UndoGroup& g = history_.Group(history_.Position());
    // Backwards, because the positions in a record are right only for the text as it was just
    // after that record.
    for (auto it = g.records.rbegin(); it != g.records.rend(); ++it) {
        pos = it->start;
        if (it->kind == UndoKind::Deleted)
            PlainInsert(pos, it->text);
        else
            PlainDelete(it->start, it->end);
    }
}

void TextDocument::Redo(TextPosition& pos) {
    if (!recording_) return;
    if (history_.Empty() || history_.Position() >= history_.Size()) { Beep(); return; }
    if (history_.HasCurrent()) return;
    // The first undone step is the one at the position itself. Its records run forwards, and the
    // position moves on afterwards.
    const UndoGroup& g = history_.Group(history_.Position());
    for (const UndoRecord& r : g.records) {
        // A repeated deletion leaves `pos` here, while a repeated insertion moves it behind the
        // text.
        pos = r.start;
        if (r.kind == UndoKind::Deleted)
            PlainDelete(r.start, r.end);
        else
            PlainInsert(pos, r.text);
    }
    history_.SetPosition(history_.Position() + 1);
}

}  // namespace bv::editor
