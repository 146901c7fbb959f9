// The editor's window messages: key commands, typed characters, the mouse, scrolling, the
// clipboard, drag and drop and the completion list. All of it works on the control state
// and edits only through the document, so it runs the same with or without a window.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "wizard/editor/char_class.h"
#include "wizard/editor/editor.h"
#include "wizard/editor/text_line.h"

namespace bv::editor {
namespace {

using C = EditorCommand;

std::pair<TextPosition, TextPosition> Ordered(TextPosition a, TextPosition b) {
    return a <= b ? std::pair{a, b} : std::pair{b, a};
}

// Where `p` lies after text from `a` to `b` was inserted (p at or after a moves).
TextPosition AfterInsert(TextPosition p, TextPosition a, TextPosition b) {
    if (p < a) return p;
    if (p.line == a.line) return {b.column + (p.column - a.column), b.line};
    return {p.column, p.line + (b.line - a.line)};
}

// Where `p` lies after the text from `a` to `b` was deleted.
TextPosition AfterDelete(TextPosition p, TextPosition a, TextPosition b) {
    if (p <= a) return p;
    if (p < b) return a;
    if (p.line == b.line) return {a.column + (p.column - b.column), a.line};
    return {p.column, p.line - (b.line - a.line)};
}

// One undo step around several edits, unless the program already opened a group.
class UndoStep {
public:
    explicit UndoStep(TextDocument& doc) : doc_(doc), own_(!doc.GroupOpen()) {
        if (own_) doc_.StartUndoGroup();
    }
    ~UndoStep() {
        if (own_) doc_.EndUndoGroup();
    }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    TextDocument& doc_;
    bool own_;
};

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

}  // namespace

// --- Line ends

std::string Editor::ToDocumentLineEnds(std::string_view text) const {
    const std::string& end = doc_.LineEnd();
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += end;
        } else if (c == '\n') {
            out += end;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Editor::ToClipboardLineEnds(std::string_view text) const {
    const std::string& end = doc_.LineEnd();
    if (end == "\n" || end.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, end.size(), end) == 0) {
            out += '\n';
            i += end.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// --- Keys

bool Editor::PreTranslateKey(int32_t key, uint32_t modifiers) {
    if (completionShown_) {
        const int32_t last = static_cast<int32_t>(completion_.size()) - 1;
        const int32_t page = std::min<int32_t>(10, last + 1);
        switch (key) {
        case vk::Tab: AcceptCompletion(); return true;
        case vk::Escape: case vk::Left: case vk::Right: HideCompletion(); break;
        case vk::Up: SetCompletionSelection(completionIndex_ - 1); return true;
        case vk::Down: SetCompletionSelection(completionIndex_ + 1); return true;
        case vk::Prior: SetCompletionSelection(completionIndex_ - page); return true;
        case vk::Next: SetCompletionSelection(completionIndex_ + page); return true;
        case vk::Home: SetCompletionSelection(0); return true;
        case vk::End: SetCompletionSelection(last); return true;
        default: break;
        }
    }
    auto command = CommandForKey(key, modifiers);
    if (!command) return false;
    Execute(*command);
    return true;
}

void Editor::Execute(EditorCommand c) {
    // Read-only refuses every command that changes text, Undo, Redo and the case changes
    // included (a log's lines must not be undone).
    if (readOnly_ && ChangesText(c)) {
        view_->Beep();
        return;
    }
    switch (c) {
    case C::SelectAll: {
        const int32_t last = doc_.LineCount() - 1;
        SetSelection({0, 0}, {doc_.LineLength(last), last});
        caret_ = {};
        CaretMoved();
        return;
    }
    case C::Copy: Copy(); return;
    case C::ToggleOverwrite:
        overwrite_ = !overwrite_;
        PlaceCaret();
        return;
    case C::F2: case C::ShiftF2: case C::CtrlF2: case C::CtrlShiftF2: return;
    case C::Undo: Undo(); return;
    case C::Redo: Redo(); return;
    case C::Complete: CompletionCheck(true); return;
    case C::Paste: case C::DeleteBack: case C::DeleteWordBack: case C::DeleteForward: case C::Cut:
    case C::Tab: case C::BackTab: case C::LowerCase: case C::UpperCase:
        Edit(c);
        return;
    default: MoveCaret(c); return;
    }
}

void Editor::MoveCaret(EditorCommand c) {
    bool extend = false;
    C move = c;
    switch (c) {
    case C::ExtendLeft: move = C::Left, extend = true; break;
    case C::ExtendRight: move = C::Right, extend = true; break;
    case C::ExtendUp: move = C::Up, extend = true; break;
    case C::ExtendDown: move = C::Down, extend = true; break;
    case C::ExtendHome: move = C::Home, extend = true; break;
    case C::ExtendEnd: move = C::End, extend = true; break;
    case C::ExtendPageUp: move = C::PageUp, extend = true; break;
    case C::ExtendPageDown: move = C::PageDown, extend = true; break;
    case C::ExtendWordLeft: move = C::WordLeft, extend = true; break;
    case C::ExtendWordRight: move = C::WordRight, extend = true; break;
    case C::ExtendDocumentStart: move = C::DocumentStart, extend = true; break;
    case C::ExtendDocumentEnd: move = C::DocumentEnd, extend = true; break;
    default: break;
    }
    const TextPosition saved = caret_, oldStart = selStart_, oldEnd = selEnd_;
    const bool hadSelection = selStart_ != selEnd_;
    if (!extend && hadSelection) {
        auto [s, e] = Ordered(selStart_, selEnd_);
        SetSelection({}, {});
        switch (move) {
        case C::Up: case C::Home: caret_.line = s.line; break;
        case C::Down: case C::End: caret_.line = e.line; break;
        case C::Left: caret_ = s; CaretMoved(); return;
        case C::Right: caret_ = e; CaretMoved(); return;
        default: break;
        }
    }
    const int32_t last = doc_.LineCount() - 1;
    bool keepDisplayColumn = false;
    auto toKeptColumn = [&] {
        caret_.column = std::min(doc_.ColumnFromDisplayColumn(caret_.line, caretVisualColumn_),
                                 doc_.LineLength(caret_.line));
    };
    switch (move) {
    case C::Left:
        if (caret_.column > 0) --caret_.column;
        else if (caret_.line > 0) caret_ = {doc_.LineLength(caret_.line - 1), caret_.line - 1};
        break;
    case C::Right:
        if (caret_.column < doc_.LineLength(caret_.line)) ++caret_.column;
        else if (caret_.line < last) caret_ = {0, caret_.line + 1};
        break;
    case C::Up:
        keepDisplayColumn = true;
        if (caret_.line > 0) --caret_.line;
        toKeptColumn();
        break;
    case C::Down:
        keepDisplayColumn = true;
        if (caret_.line < last) ++caret_.line;
        toKeptColumn();
        break;
    case C::Home: {
        const int32_t indent = doc_.IndentLength(caret_.line);
        caret_.column = caret_.column == indent ? 0 : indent;
        break;
    }
    case C::End: caret_.column = doc_.LineLength(caret_.line); break;
    case C::PageUp: keepDisplayColumn = true; PageUp(); break;
    case C::PageDown: keepDisplayColumn = true; PageDown(); break;
    case C::WordLeft: doc_.WordLeft(caret_); break;
    case C::WordRight: doc_.WordRight(caret_); break;
    case C::DocumentStart: caret_ = {}; break;
    case C::DocumentEnd: caret_ = {doc_.LineLength(last), last}; break;
    case C::ScrollUp:
        keepDisplayColumn = true;
        if (hadSelection) SetSelection({}, {});
        if (firstLine_ < 1) return;
        if (caret_.line >= firstLine_ + visibleLines_ - 1) {
            --caret_.line;
            toKeptColumn();
        }
        ScrollTo(firstLine_ - 1, firstColumn_);
        break;
    case C::ScrollDown:
        keepDisplayColumn = true;
        if (hadSelection) SetSelection({}, {});
        if (firstLine_ >= doc_.LineCount() - 1) return;
        if (caret_.line == firstLine_) {
            ++caret_.line;
            toKeptColumn();
        }
        ScrollTo(firstLine_ + 1, firstColumn_);
        break;
    default: return;
    }
    if (extend) ExtendSelection(saved, hadSelection, oldStart, oldEnd);
    if (!keepDisplayColumn) caretVisualColumn_ = doc_.DisplayColumn(caret_);
    ScrollCaretIntoView();
    PlaceCaret();
}

void Editor::PageUp() {
    const int32_t newFirst = std::max(firstLine_ - visibleLines_ + 1, 0);
    if (newFirst != firstLine_) {
        caret_.line = std::max(0, caret_.line - (firstLine_ - newFirst));
        caret_.column = std::min(doc_.ColumnFromDisplayColumn(caret_.line, caretVisualColumn_), doc_.LineLength(caret_.line));
        ScrollTo(newFirst, firstColumn_);
    } else {
        caret_.line = 0;
        caret_.column = std::min(doc_.ColumnFromDisplayColumn(0, caretVisualColumn_), doc_.LineLength(0));
    }
}

void Editor::PageDown() {
    const int32_t last = doc_.LineCount() - 1;
    const int32_t newFirst = std::min(firstLine_ + visibleLines_ - 1, last);
    if (newFirst == firstLine_) return;
    caret_.line = std::min(caret_.line + (newFirst - firstLine_), last);
    caret_.column = std::min(doc_.ColumnFromDisplayColumn(caret_.line, caretVisualColumn_), doc_.LineLength(caret_.line));
    ScrollTo(newFirst, firstColumn_);
}

void Editor::ExtendSelection(TextPosition saved, bool hadSelection, TextPosition oldStart, TextPosition oldEnd) {
    TextPosition anchor = saved;
    if (hadSelection) anchor = oldStart == saved ? oldEnd : oldStart;
    SetSelection(anchor, caret_);
}

// --- Editing commands

void Editor::DeleteSelection() {
    if (selStart_ == selEnd_) return;
    auto [s, e] = Ordered(selStart_, selEnd_);
    doc_.DeleteRange(s, e);
    caret_ = s;
    SetSelection({}, {});
}

void Editor::Edit(EditorCommand c) {
    const int32_t from = std::min({caret_.line, selStart_.line, selEnd_.line});
    const bool hasSelection = selStart_ != selEnd_;
    switch (c) {
    case C::DeleteBack:
        if (hasSelection) {
            DeleteSelection();
        } else if (caret_ != TextPosition{}) {
            TextPosition p = caret_;
            if (p.column > 0) --p.column;
            else p = {doc_.LineLength(p.line - 1), p.line - 1};
            doc_.DeleteRange(p, caret_);
            caret_ = p;
        }
        break;
    case C::DeleteWordBack: {
        DeleteSelection();
        TextPosition p = caret_;
        doc_.WordLeft(p);
        if (p != caret_) {
            doc_.DeleteRange(p, caret_);
            caret_ = p;
        }
        break;
    }
    case C::DeleteForward:
        if (hasSelection) {
            DeleteSelection();
        } else {
            if (doc_.IsEndOfDocument(caret_)) return;
            TextPosition e = caret_;
            if (e.column < doc_.LineLength(e.line)) ++e.column;
            else e = {0, e.line + 1};
            doc_.DeleteRange(caret_, e);
        }
        break;
    case C::Cut:
        if (!hasSelection) return;
        Copy();
        DeleteSelection();
        break;
    case C::Paste: Paste(); break;
    case C::Tab: TabCommand(); break;
    case C::BackTab: BackTabCommand(); break;
    case C::LowerCase: CaseCommand(true); break;
    case C::UpperCase: CaseCommand(false); break;
    default: return;
    }
    EditDone(from);
}

void Editor::EditDone(int32_t fromLine) {
    caretVisualColumn_ = doc_.DisplayColumn(caret_);
    const int32_t oldMargin = painter_.marginWidth;
    Resized();
    if (painter_.marginWidth != oldMargin) view_->RepaintAll(false);
    else view_->RepaintLines(std::min(fromLine, caret_.line), firstLine_ + visibleLines_, false);
    ScrollCaretIntoView();
    PlaceCaret();
    RaiseChange();
}

void Editor::InsertAtCaret(std::string_view text) { doc_.InsertText(caret_, text); }

void Editor::Paste() {
    UndoStep step(doc_);
    DeleteSelection();
    InsertAtCaret(ToDocumentLineEnds(view_->ClipboardText()));
}

void Editor::Copy() {
    std::string text;
    if (selStart_ != selEnd_) {
        auto [s, e] = Ordered(selStart_, selEnd_);
        text = doc_.RangeText(s, e, false);
    } else {
        text = doc_.LineText(caret_.line, false);
    }
    view_->SetClipboardText(ToClipboardLineEnds(text));
}

void Editor::TabCommand() {
    auto [s, e] = Ordered(selStart_, selEnd_);
    if (s == e) {
        InsertAtCaret("\t");
        return;
    }
    UndoStep step(doc_);
    if (s.line == e.line) {
        DeleteSelection();
        InsertAtCaret("\t");
        return;
    }
    const int32_t lastIndented = e.column > 0 ? e.line : e.line - 1;
    for (int32_t l = s.line; l <= lastIndented; ++l) {
        TextPosition p{0, l};
        doc_.InsertText(p, "\t");
    }
    TextPosition end = lastIndented + 1 < doc_.LineCount()
                           ? TextPosition{0, lastIndented + 1}
                           : TextPosition{doc_.LineLength(lastIndented), lastIndented};
    SetSelection({0, s.line}, end);
    caret_ = end;
}

void Editor::BackTabCommand() {
    auto [s, e] = Ordered(selStart_, selEnd_);
    if (s != e && s.line != e.line) {
        UndoStep step(doc_);
        const int32_t lastIndented = e.column > 0 ? e.line : e.line - 1;
        for (int32_t l = s.line; l <= lastIndented; ++l) doc_.UnindentLine(l);
        caret_ = e.column > 0 ? TextPosition{doc_.LineLength(e.line), e.line} : e;
        SetSelection({0, s.line}, caret_);
        return;
    }
    if (s != e) SetSelection({}, {});
    if (caret_.column == 0) return;
    const int32_t tab = bv::editor::TabLength();
    const int32_t dc = doc_.DisplayColumn(caret_);
    const int32_t rest = dc % tab;
    caret_.column = doc_.ColumnFromDisplayColumn(caret_.line, dc - (rest == 0 ? tab : rest));
}

void Editor::CaseCommand(bool toLower) {
    if (selStart_ != selEnd_) {
        auto [s, e] = Ordered(selStart_, selEnd_);
        doc_.ChangeCase(s, e, toLower);
        return;
    }
    if (caret_.column < doc_.LineLength(caret_.line)) {
        doc_.ChangeCase(caret_, {caret_.column + 1, caret_.line}, toLower);
        ++caret_.column;
    }
}

// --- Typed characters

void Editor::OnChar(char32_t ch) {
    Events.Raise([&](EditorEvents& s) { s.KeyPress(static_cast<int32_t>(ch)); });
    if (readOnly_) {
        if (ch >= 32 || ch == U'\r') view_->Beep();
        return;
    }
    if (ch < 32 && ch != U'\r') return;
    const bool hadSelection = selStart_ != selEnd_;
    auto [s, e] = Ordered(selStart_, selEnd_);
    const int32_t from = std::min(caret_.line, s.line);
    if (ch == U'\r') {
        if (overwrite_ && !doc_.IsEndOfDocument(caret_)) {
            MoveCaret(C::Down);
            return;
        }
        UndoStep step(doc_);
        DeleteSelection();
        const int32_t source = hadSelection ? s.line : caret_.line;
        std::string text = doc_.LineEnd();
        if (autoIndent_) {
            const int32_t indent = doc_.IndentLength(source);
            if (indent > 0) text.append(doc_.Line(source).Text().substr(0, static_cast<size_t>(indent)));
        }
        InsertAtCaret(text);
    } else if (hadSelection) {
        caret_ = doc_.ReplaceRangeByTypedChar(s, e, ch);
        SetSelection({}, {});
    } else if (overwrite_) {
        doc_.OverwriteTypedChar(caret_, ch);
    } else {
        doc_.InsertTypedChar(caret_, ch);
    }
    EditDone(from);
    if (ch != U'\r' && ch < 256 && triggers_[ch] && intelliSense_) CompletionCheck(false);
}

// --- Completion

void Editor::CompletionCheck(bool beep) {
    if (!intelliSense_) return;
    const std::vector<std::string>* group = &defaultGroup_;
    if (caret_.column > 0) {
        TextPosition w = caret_;
        doc_.WordStart(w);
        if (w.column > 0) {
            TextPosition p = w;
            doc_.WordLeft(p);
            if (p.column == 0) {
                std::string before = doc_.RangeText(p, w, false);
                if (!before.empty() && triggers_[static_cast<unsigned char>(before.back())]) group = nullptr;
            } else {
                TextPosition q = p;
                doc_.WordLeft(q);
                auto it = groups_.find(doc_.RangeText(q, w, false));
                group = it == groups_.end() ? nullptr : &it->second;
            }
        }
    }
    if (!group) {
        if (beep) view_->Beep();
        return;
    }
    ShowGroup(*group);
}

void Editor::ShowGroup(const std::vector<std::string>& items) {
    if (items.empty()) return;
    if (items.size() == 1) {
        const int32_t from = caret_.line;
        {
            UndoStep step(doc_);
            InsertAtCaret(items.front());
        }
        EditDone(from);
        return;
    }
    completion_ = items;
    std::stable_sort(completion_.begin(), completion_.end(), LessNoCase);
    completionIndex_ = 0;
    completionShown_ = true;
    const int32_t x = painter_.LeftMargin() + (caretVisualColumn_ - firstColumn_) * painter_.charWidth;
    const int32_t y = (caret_.line - firstLine_ + 1) * painter_.lineHeight;
    view_->ShowCompletion(completion_, completionIndex_, x, y);
}

void Editor::SetCompletionSelection(int32_t index) {
    if (completion_.empty()) return;
    completionIndex_ = std::clamp(index, 0, static_cast<int32_t>(completion_.size()) - 1);
    view_->SelectCompletion(completionIndex_);
}

void Editor::AcceptCompletion(int32_t index) {
    if (!completionShown_) return;
    const int32_t i = index < 0 ? completionIndex_ : index;
    if (i < 0 || i >= static_cast<int32_t>(completion_.size())) {
        HideCompletion();
        return;
    }
    // Items are taken to at most 255 characters.
    std::string item = completion_[static_cast<size_t>(i)];
    item.resize(ByteOffset(item, 255));
    HideCompletion();
    if (readOnly_) {
        view_->Beep();
        return;
    }
    const int32_t from = caret_.line;
    {
        UndoStep step(doc_);
        TextPosition w = caret_;
        doc_.WordStart(w);
        if (w != caret_) doc_.DeleteRange(w, caret_);
        caret_ = w;
        InsertAtCaret(item);
    }
    EditDone(from);
}

void Editor::HideCompletion() {
    if (!completionShown_) return;
    completionShown_ = false;
    view_->HideCompletion();
}

// --- Mouse

TextPosition Editor::HitPosition(int32_t x, int32_t y) const {
    const int32_t cw = painter_.charWidth, lh = painter_.lineHeight;
    const int32_t textX = std::max(0, x - painter_.LeftMargin());
    const int32_t dc = firstColumn_ + (textX + cw / 2 - 1) / cw;
    const int32_t line = std::clamp(std::max(y, 0) / lh + firstLine_, 0, doc_.LineCount() - 1);
    return {std::min(doc_.ColumnFromDisplayColumn(line, dc), doc_.LineLength(line)), line};
}

bool Editor::InSelection(int32_t x, int32_t y) const {
    if (selStart_ == selEnd_) return false;
    const int32_t cw = painter_.charWidth, lh = painter_.lineHeight;
    const int32_t textX = x - painter_.LeftMargin();
    if (textX < 0) return false;
    const int32_t dc = firstColumn_ + (textX + cw / 2 - 1) / cw;
    const int32_t line = std::max(y, 0) / lh + firstLine_;
    auto [s, e] = Ordered(selStart_, selEnd_);
    auto key = [](int32_t l, int32_t c) { return std::pair{l, c}; };
    const auto p = key(line, dc);
    return key(s.line, doc_.DisplayColumn(s)) <= p && p <= key(e.line, doc_.DisplayColumn(e));
}

void Editor::OnMouseDown(int32_t x, int32_t y, uint32_t modifiers) {
    HideCompletion();
    mouseX_ = x, mouseY_ = y;
    if (x >= painter_.LeftMargin()) {
        if (InSelection(x, y)) {
            StartDrag();
            return;
        }
        SetSelection({}, {});
        caret_ = HitPosition(x, y);
        CaretMoved();
    } else {
        if (modifiers & kShift) return;
        if (modifiers & kCtrl) {
            Execute(C::SelectAll);
        } else {
            const int32_t last = doc_.LineCount() - 1;
            const int32_t line = std::min(std::max(y, 0) / painter_.lineHeight + firstLine_, last);
            TextPosition end = line >= last ? TextPosition{doc_.LineLength(last), last} : TextPosition{0, line + 1};
            SetSelection({0, std::min(line, last)}, end);
            caret_ = end;
            CaretMoved();
        }
    }
    mouseSelecting_ = true;
    view_->StartSelectionTimer();
}

void Editor::OnMouseUp() {
    mouseSelecting_ = false;
    view_->StopSelectionTimer();
}

void Editor::OnMouseMove(int32_t x, int32_t y) {
    mouseX_ = x, mouseY_ = y;
    if (mouseSelecting_) {
        MouseSelect(x, y);
        return;
    }
    const int32_t textX = x - painter_.LeftMargin();
    if (textX >= 0) zone_ = InSelection(x, y) ? PointerZone::Selection : PointerZone::Text;
    else zone_ = textX < -19 ? PointerZone::LineNumbers : PointerZone::Gutter;
}

void Editor::MouseSelect(int32_t x, int32_t y) {
    const int32_t lh = painter_.lineHeight, cw = painter_.charWidth;
    const int32_t last = doc_.LineCount() - 1;
    const int32_t row = y / lh;
    int32_t line;
    if (row == 0 && y >= 0) line = std::max(caret_.line - 1, 0);
    else if (y < 0) line = std::max(caret_.line - (row == 0 ? 1 : 2), 0);
    else if (row >= visibleLines_) line = std::min(caret_.line + (row == visibleLines_ ? 1 : 2), last);
    else line = std::min(firstLine_ + row, last);
    const int32_t textX = x - painter_.LeftMargin();
    int32_t dc;
    if (textX >= 0 && textX / cw < visibleColumns_) {
        dc = firstColumn_ + (textX + cw / 2 - 1) / cw;
    } else if (textX >= 0) {
        dc = firstColumn_ + visibleColumns_ + cw;  // a character width taken as columns
    } else {
        dc = std::max(firstColumn_ - cw, 0);
        if (doc_.LineCount() > 1 && line < 1) line = 1;
    }
    line = std::min(line, last);
    dc = std::min(dc, doc_.LineDisplayWidth(line));
    const TextPosition next{doc_.ColumnFromDisplayColumn(line, dc), line};
    if (next == caret_) return;
    const TextPosition saved = caret_, oldStart = selStart_, oldEnd = selEnd_;
    caret_ = next;
    ExtendSelection(saved, oldStart != oldEnd, oldStart, oldEnd);
    caretVisualColumn_ = doc_.DisplayColumn(caret_);
    ScrollCaretIntoView(true);
    PlaceCaret();
}

void Editor::OnTimer() {
    if (!mouseSelecting_) return;
    const int32_t lh = painter_.lineHeight;
    if (mouseY_ < lh || mouseY_ / lh >= visibleLines_) MouseSelect(mouseX_, mouseY_);
}

void Editor::OnDoubleClick() {
    TextPosition s = caret_;
    doc_.WordStart(s);
    TextPosition e = s;
    doc_.WordEnd(e);
    SetSelection(s, e);
    if (caret_ != s) caret_ = e;
    CaretMoved();
}

// --- Scrolling

void Editor::OnWheel(int32_t delta, int32_t linesPerNotch) {
    if (delta == 0) return;
    int32_t by;
    if (linesPerNotch == -1) by = (delta > 0 ? -1 : 1) * std::max(visibleLines_ - 1, 1);
    else by = static_cast<int32_t>(std::lround(-static_cast<double>(delta) * linesPerNotch / 120.0));
    ScrollTo(std::clamp(firstLine_ + by, 0, doc_.LineCount()), firstColumn_);
}

void Editor::OnVScroll(ScrollRequest r, int32_t track) {
    int32_t n = firstLine_;
    switch (r) {
    case ScrollRequest::LineUp: --n; break;
    case ScrollRequest::LineDown: ++n; break;
    case ScrollRequest::PageUp: n -= visibleLines_ - 1; break;
    case ScrollRequest::PageDown: n += visibleLines_ - 1; break;
    case ScrollRequest::Track: n = track; break;
    case ScrollRequest::Top: n = 0; break;
    case ScrollRequest::Bottom: n = doc_.LineCount(); break;
    }
    ScrollTo(std::clamp(n, 0, doc_.LineCount()), firstColumn_);
}

void Editor::OnHScroll(ScrollRequest r, int32_t track) {
    const int32_t range = HorizontalRange();
    int32_t n = firstColumn_;
    switch (r) {
    case ScrollRequest::LineUp: --n; break;
    case ScrollRequest::LineDown: ++n; break;
    case ScrollRequest::PageUp: n -= visibleColumns_ - 4; break;
    case ScrollRequest::PageDown: n += visibleColumns_ - 4; break;
    case ScrollRequest::Track: n = track; break;
    case ScrollRequest::Top: n = 0; break;
    case ScrollRequest::Bottom: n = range; break;
    }
    ScrollTo(firstLine_, std::clamp(n, 0, range));
}

// --- Drag and drop

void Editor::StartDrag() {
    auto [s, e] = Ordered(selStart_, selEnd_);
    UndoStep step(doc_);
    dragStart_ = s, dragEnd_ = e;
    dragging_ = true;
    droppedOnSelf_ = false;
    // A read-only editor lets its text be copied, never moved out of it.
    const DropEffect effect = view_->DoDrag(ToClipboardLineEnds(doc_.RangeText(s, e, false)), !readOnly_);
    dragging_ = false;
    if (effect != DropEffect::Move || readOnly_) return;
    const TextPosition ds = dragStart_, de = dragEnd_;
    SetSelection(ds, de);
    doc_.DeleteRange(ds, de);
    if (droppedOnSelf_) {
        dropStart_ = AfterDelete(dropStart_, ds, de);
        dropEnd_ = AfterDelete(dropEnd_, ds, de);
        SetSelection(dropStart_, dropEnd_);
        caret_ = dropEnd_;
    } else {
        SetSelection({}, {});
        caret_ = ds;
    }
    EditDone(0);
    view_->RepaintAll(false);
}

DropEffect Editor::OnDragOver(int32_t x, int32_t y, bool ctrl) {
    if (readOnly_) return DropEffect::None;
    caret_ = HitPosition(x, y);
    CaretMoved();
    return ctrl ? DropEffect::Copy : DropEffect::Move;
}

DropEffect Editor::OnDrop(int32_t x, int32_t y, const std::string& text, bool ctrl) {
    if (readOnly_) return DropEffect::None;
    caret_ = HitPosition(x, y);
    // A drop onto the dragged text itself changes nothing.
    if (dragging_ && dragStart_ <= caret_ && caret_ <= dragEnd_) {
        CaretMoved();
        return DropEffect::None;
    }
    const int32_t from = caret_.line;
    const TextPosition a = caret_;
    {
        UndoStep step(doc_);
        InsertAtCaret(ToDocumentLineEnds(text));
    }
    const TextPosition b = caret_;
    if (dragging_) {
        dragStart_ = AfterInsert(dragStart_, a, b);
        dragEnd_ = AfterInsert(dragEnd_, a, b);
        droppedOnSelf_ = true;
        dropStart_ = a, dropEnd_ = b;
    }
    SetSelection(a, b);
    EditDone(from);
    view_->RepaintAll(false);
    return ctrl ? DropEffect::Copy : DropEffect::Move;
}

}  // namespace bv::editor
