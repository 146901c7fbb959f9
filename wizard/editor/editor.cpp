/*
 * Carries out the editor's members on the document and keeps the caret, selection, scroll position
 * and view in step with it. Callers pass lines and columns from 1; these are checked and turned
 * into positions from 0 before the document sees them. Changes to the text or caret end in
 * CaretMoved, which scrolls and places the caret, while repaints are requested from the view.
 * Failures leave as ComError. Late-bound calls enter through Table, and the members starting with
 * D convert Variants before calling the typed ones.
 */
#include "wizard/editor/editor.h"

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/hresult.h"
#include "platform/os/os_error.h"

namespace bv::editor {
namespace {

constexpr const char* kSource = kEditorProgId;

// The system text of a Win32 code made from an errno, found by mapping errno values back.
std::string MessageOfCode(uint32_t code) {
    // Several errno values may share one code; the first with a non-empty text supplies the
    // message.
    for (int e = 1; e < 256; ++e)
        if (os::Win32ErrorFromErrno(e) == code) {
            std::string m = os::ErrnoMessage(e);
            if (!m.empty()) return m;
        }
    return "Failed to get text for error";
}

[[noreturn]] void FileError(uint32_t code, const char* what) {
    // Packs the code into the Win32 facility of an HRESULT: code 2 gives 0x80070002.
    auto hr = static_cast<com::HRESULT>(0x80070000u | (code & 0xFFFFu));
    throw com::ComError(hr, kSource, std::string(what) + MessageOfCode(code));
}

[[noreturn]] void NoPointer() { throw com::ComError(com::E_POINTER, kSource, ""); }

// A selection keeps its direction, so its end may come before its start. Work on a range of text
// or lines needs the two sorted first.
std::pair<TextPosition, TextPosition> Ordered(TextPosition a, TextPosition b) {
    return a <= b ? std::pair{a, b} : std::pair{b, a};
}

}  // namespace

void RegisterEditorClasses() {
    com::ClassRegistry::Instance().Register(kEditorProgId, &com::MakeDispatch<Editor>);
}

namespace {
const com::LibraryRegistrar registrar(&RegisterEditorClasses);
}

// view_ is never null after this, so the members call it without a test. The beep callback holds
// `this` and therefore relies on the editor staying at the same address.
Editor::Editor(std::shared_ptr<EditorView> view) : view_(view ? std::move(view) : std::make_shared<NullView>()) {
    doc_.SetBeep([this] { view_->Beep(); });
    // Sets the line height and character width first; New calls Resized again once the document
    // has been set up.
    Resized();
    New(false);
}

// --- Helpers

void Editor::Fail(int32_t hr, const std::string& text) const { throw com::ComError(hr, kSource, text); }

void Editor::CheckLine(int32_t line, const char* text) const {
    if (line < 1 || line > doc_.LineCount()) Fail(com::E_INVALIDARG, text);
}

// One past the last character is allowed, as the caret can stand there: a line of 5 characters
// takes columns 1 to 6. The line must have passed CheckLine, because it is used as an index here.
void Editor::CheckColumn(int32_t line, int32_t col, const char* text) const {
    if (col < 1 || col > doc_.LineLength(line - 1) + 1) Fail(com::E_INVALIDARG, text);
}

void Editor::RaiseSelChange() {
    Events.Raise([](EditorEvents& s) { s.SelChange(); });
}

void Editor::RaiseChange() {
    const UndoHistory& h = doc_.History();
    // Position counts the steps that can be undone: at 2 of 3 both undo and redo are possible, at
    // 0 only redo, at 3 only undo.
    bool canUndo = !h.Empty() && h.Position() != 0;
    bool canRedo = !h.Empty() && h.Position() != h.Size();
    Events.Raise([&](EditorEvents& s) { s.Change(canUndo, canRedo); });
}

void Editor::CaretMoved() {
    // The display column comes first, since both scrolling and placing read it. Code that sets
    // caret_ directly has to call this afterwards, or the view keeps following the old column.
    caretVisualColumn_ = doc_.DisplayColumn(caret_);
    ScrollCaretIntoView();
    PlaceCaret();
}

// Repaints as few lines as the change allows and leaves the caret alone. Equal ends mean no
// selection, whatever position they name. SelChange is raised even when nothing differs.
void Editor::SetSelection(TextPosition start, TextPosition end) {
    bool had = selStart_ != selEnd_;
    auto [os, oe] = Ordered(selStart_, selEnd_);
    if (start == end) {
        if (had) {
            view_->RepaintLines(os.line, oe.line, false);
            selStart_ = selEnd_ = TextPosition{};
        }
    } else {
        auto [ns, ne] = Ordered(start, end);
        if (!had) view_->RepaintLines(ns.line, ne.line, false);
        else if (start != selStart_ && end != selEnd_)
            view_->RepaintLines(std::min(os.line, ns.line), std::max(oe.line, ne.line), false);
        else if (start != selStart_)
            view_->RepaintLines(std::min(selStart_.line, start.line), std::max(selStart_.line, start.line), false);
        else if (end != selEnd_)
            view_->RepaintLines(std::min(selEnd_.line, end.line), std::max(selEnd_.line, end.line), false);
        selStart_ = start;
        selEnd_ = end;
    }
    RaiseSelChange();
}

// --- View

ColourRef Editor::TranslateColour(uint32_t c) const {
    if ((c & 0xFF000000u) == 0) return c;
    // The system colour table is read up to index 30, so a view has to supply at least 31 entries.
    // 0x80000005 reads entry 5, while 0x8000001F is refused.
    if ((c & 0xFFFFFF00u) == 0x80000000u && (c & 0xFFu) <= 30) return view_->SystemColourTable()[c & 0xFFu];
    Fail(com::E_INVALIDARG, "Invalid colour");
}

void Editor::SetFocus(bool focused) {
    if (focused == hasFocus_) return;
    // Set before PlaceCaret, which does nothing while the focus flag is clear.
    hasFocus_ = focused;
    if (focused) PlaceCaret();
    else view_->HideCaret();
    if (selStart_ != selEnd_) {
        auto [s, e] = Ordered(selStart_, selEnd_);
        view_->RepaintLines(s.line, e.line, false);
    }
}

void Editor::Resized() {
    // A view may report a size of 0, and both values are divisors below, so they are kept at 1 or
    // more.
    painter_.lineHeight = doc_.lineHeight = std::max(1, view_->LineHeight());
    painter_.charWidth = doc_.charWidth = std::max(1, view_->CharWidth());
    // The margin has to be settled before the columns are counted, because its width is taken off
    // the client width.
    if (doc_.LineCount() > 0) painter_.UpdateMarginWidth(doc_.LineCount());
    // Only whole rows count: a height of 100 with rows of 16 gives 6.
    visibleLines_ = std::max(0, view_->ClientHeight() / painter_.lineHeight);
    visibleColumns_ = std::max(0, (view_->ClientWidth() - painter_.LeftMargin()) / painter_.charWidth);
    if (doc_.LineCount() > 0) UpdateScrollBars();
}

int32_t Editor::HorizontalRange() const { return std::max(2048, doc_.WidestLine()); }

void Editor::UpdateScrollBars() {
    const int32_t count = doc_.LineCount();
    const int32_t widest = doc_.WidestLine();
    // Once everything fits there is nothing left to scroll, so the view returns to the start
    // instead of staying shifted with a bar that cannot bring it back.
    if (firstLine_ > 0 && visibleLines_ >= count) {
        firstLine_ = 0;
        view_->RepaintAll(true);
    }
    if (firstColumn_ > 0 && visibleColumns_ >= widest) {
        firstColumn_ = 0;
        view_->RepaintAll(true);
    }
    view_->SetScrollBar(true, {0, count - 1, visibleLines_, firstLine_, visibleLines_ < count});
    view_->SetScrollBar(false, {0, HorizontalRange(), visibleColumns_, firstColumn_, visibleColumns_ < widest});
}

void Editor::ScrollTo(int32_t line, int32_t column) {
    line = std::clamp(line, 0, doc_.LineCount());
    column = std::clamp(column, 0, HorizontalRange());
    if (visibleLines_ >= doc_.LineCount()) line = firstLine_;  // lines scroll only while some are hidden
    if (visibleColumns_ >= doc_.WidestLine()) column = firstColumn_;
    int32_t dl = line - firstLine_, dc = column - firstColumn_;
    // The bars and the caret are refreshed below even without movement, since the line count or
    // the caret may have changed.
    if (dl != 0 || dc != 0) {
        view_->ScrollBy(dl, dc);
        firstLine_ = line;
        firstColumn_ = column;
        view_->RepaintAll(false);
    }
    UpdateScrollBars();
    PlaceCaret();
}

void Editor::ScrollCaretIntoView(bool dragging) {
    const int32_t vc = visibleColumns_;
    // Sideways the view jumps by a quarter of its width, at most 20 columns, so typing at the edge
    // does not scroll at each character. With 80 columns and the caret at 81, the first column
    // becomes 21, or 2 while dragging.
    const int32_t step = dragging ? 1 : std::min(vc / 4, 20);
    int32_t column = firstColumn_;
    if (caretVisualColumn_ > firstColumn_ + vc) column = caretVisualColumn_ - vc + step;
    else if (caretVisualColumn_ < firstColumn_) column = std::max(caretVisualColumn_ - step, 0);
    int32_t line = firstLine_;
    if (caret_.line < firstLine_) line = caret_.line;
    else if (caret_.line >= firstLine_ + std::max(visibleLines_, 1)) line = caret_.line - std::max(visibleLines_, 1) + 1;
    ScrollTo(line, column);
}

void Editor::PlaceCaret() {
    if (!hasFocus_) return;
    // A caret scrolled off to the left goes far outside the window; the plain formula would put it
    // over the margin.
    int32_t x = caretVisualColumn_ < firstColumn_
                    ? -1000
                    : painter_.LeftMargin() + (caretVisualColumn_ - firstColumn_) * painter_.charWidth;
    view_->PlaceCaret(x, (caret_.line - firstLine_) * painter_.lineHeight);
}

// --- Members

void Editor::New(bool readOnly) {
    // The old positions refer to text that is about to go, so selection and caret are reset before
    // the document is.
    SetSelection({}, {});
    caret_ = {};
    readOnly_ = readOnly;
    doc_.New();
    Resized();
    CaretMoved();
    view_->RepaintAll(true);
}

void Editor::Open(const com::NullableString& fileName, const com::NullableString& fileType, bool readOnly) {
    SetSelection({}, {});
    caret_ = {};
    readOnly_ = readOnly;
    std::optional<std::string> type;
    // A null type is passed on as none, which is not the same as an empty type.
    if (!fileType.IsNull()) type = fileType.str();
    uint32_t code = doc_.Open(fileName.str(), type);
    if (code != 0) {
        // FileError does not return, so the editor is first brought back to an empty document with
        // the requested read-only flag.
        New(readOnly);
        FileError(code, "Error opening file\n");
    }
    Resized();
    CaretMoved();
    view_->RepaintAll(true);
}

void Editor::Save(const std::string& fileName) {
    if (uint32_t code = doc_.Save(fileName)) FileError(code, "Error saving file\n");
}

bool Editor::Find(const std::string& exp, int32_t* line, int32_t* col, bool searchUp, bool matchCase, bool wholeWord) {
    if (!line || !col) NoPointer();
    CheckLine(*line, "Invalid line");
    CheckColumn(*line, *col, "Invalid column");
    TextPosition pos{*col - 1, *line - 1};
    if (!doc_.Find(exp, pos, searchUp, matchCase, wholeWord)) return false;
    *line = pos.line + 1;
    *col = pos.column + 1;
    return true;
}

void Editor::SelectText(int32_t startLine, int32_t startCol, int32_t endLine, int32_t endCol) {
    CheckLine(startLine, "Invalid lStart line");
    // With startLine already checked, this also keeps endLine at 1 or more, so CheckColumn can
    // index it. All checks come before the first change.
    if (endLine < startLine || endLine > doc_.LineCount()) Fail(com::E_INVALIDARG, "Invalid lEnd line");
    CheckColumn(startLine, startCol, "Invalid lStart column");
    CheckColumn(endLine, endCol, "Invalid lEnd column");
    TextPosition start{startCol - 1, startLine - 1}, end{endCol - 1, endLine - 1};
    SetSelection(start, end);
    caret_ = end;
    CaretMoved();
}

void Editor::EnsureVisible(int32_t line, int32_t col) {
    CheckLine(line, "Invalid line");
    CheckColumn(line, col, "Invalid column");
    // The view moves as it does for the caret, without moving the caret.
    TextPosition keepCaret = caret_;
    // The display column is borrowed together with the caret, as scrolling reads both.
    int32_t keepColumn = caretVisualColumn_;
    caret_ = {col - 1, line - 1};
    caretVisualColumn_ = doc_.DisplayColumn(caret_);
    ScrollCaretIntoView();
    caret_ = keepCaret;
    caretVisualColumn_ = keepColumn;
    // ScrollTo has placed the caret at the borrowed position, so it must be placed again once the
    // real one is restored.
    PlaceCaret();
    view_->RepaintAll(false);
    UpdateScrollBars();
}

void Editor::Selected(bool tabsAsSpaces, com::NullableString* out) const {
    if (!out) NoPointer();
    // No selection gives a null string, not an empty one.
    if (selStart_ == selEnd_) {
        *out = com::NullableString();
        return;
    }
    auto [s, e] = Ordered(selStart_, selEnd_);
    *out = com::NullableString(doc_.RangeText(s, e, tabsAsSpaces));
}

void Editor::OverwriteSelected(const com::NullableString& text) {
    // Null changes nothing and keeps the selection, whereas an empty string deletes the selected
    // text.
    if (text.IsNull()) return;
    if (selStart_ != selEnd_) {
        auto [s, e] = Ordered(selStart_, selEnd_);
        doc_.DeleteRange(s, e);
        caret_ = s;
        // Comes after the deletion because DeleteRange needs the old ends; left set, they would
        // point into text that is gone.
        SetSelection({}, {});
    }
    const int32_t former = caret_.line;
    const int32_t before = doc_.LineCount();
    doc_.InsertText(caret_, text.view());
    // A wider margin shifts every row, so the whole window is repainted. Otherwise the rows from
    // the insertion down suffice, and std::max keeps that range from turning round when the caret
    // is below the window.
    if (doc_.LineCount() != before && painter_.UpdateMarginWidth(doc_.LineCount())) {
        Resized();
        view_->RepaintAll(false);
    } else {
        view_->RepaintLines(former, std::max(former, firstLine_ + visibleLines_), false);
    }
    CaretMoved();
}

int32_t Editor::LineLength(int32_t line) const {
    CheckLine(line, "Invalid line");
    return doc_.LineLength(line - 1);
}

// The qualified name reaches the namespace function, where the length is kept outside the editor
// object. Unqualified, the call would find this member and recurse without end.
int32_t Editor::TabLength() const { return bv::editor::TabLength(); }

void Editor::SetTabLength(int32_t length) {
    if (length < 1 || length > 64) Fail(com::E_INVALIDARG, "Tab length must be between 1 and 64");
    bv::editor::SetTabLength(length);
    view_->RepaintAll(true);
}

void Editor::Text(bool tabsAsSpaces, com::NullableString* out) const {
    if (!out) NoPointer();
    auto t = doc_.WholeText(tabsAsSpaces);
    *out = t ? com::NullableString(std::move(*t)) : com::NullableString();
}

void Editor::UndoOrRedo(bool redo) {
    // The selection's positions may not exist after the step, so it is dropped first.
    SetSelection({}, {});
    if (redo) doc_.Redo(caret_);
    else doc_.Undo(caret_);
    painter_.UpdateMarginWidth(doc_.LineCount());
    view_->RepaintAll(true);
    CaretMoved();
    // Raised last, so listeners find the text, caret and scroll position already settled.
    RaiseChange();
}

void Editor::Undo() { UndoOrRedo(false); }
void Editor::Redo() { UndoOrRedo(true); }

void Editor::SetShowLineNumbers(bool on) {
    painter_.showLineNumbers = on;
    // The margin takes room from the text, so the visible columns have to be counted again.
    Resized();
    view_->RepaintAll(false);
}

void Editor::SetShowMargin(bool on) {
    // ShowMargin negates the painter's flag when reading, so the two negations must stay paired.
    painter_.showMargin = !on;
    Resized();
    CaretMoved();
    view_->RepaintAll(false);
}

void Editor::AddIntelliGroup(const std::string& keyword, const std::string& symbol,
                             const std::vector<std::string>& items) {
    // Keyword and symbol are joined into one key, "db" and "." into "db.", and adding the same key
    // again replaces its items. Both empty selects the default group.
    std::string key = keyword + symbol;
    if (key.empty()) {
        defaultGroup_.clear();
        target_ = &defaultGroup_;
    } else {
        std::vector<std::string>& g = groups_[key];
        g.clear();
        // A std::map does not move its elements when others are inserted, so this pointer stays
        // good as groups are added.
        target_ = &g;
        // Only the last byte of the symbol becomes a trigger: for "->" that is ">".
        if (!symbol.empty()) triggers_[static_cast<unsigned char>(symbol.back())] = true;
    }
    target_->insert(target_->end(), items.begin(), items.end());
}

ColourRef Editor::BackColor() const {
    return doc_.customBackColour ? doc_.backColour : view_->SystemColourTable()[kSysWindow];
}

void Editor::SetBackColor(uint32_t oleColour) {
    // Translated first, since an invalid colour throws and must leave the old one in place.
    // Document and painter each hold a copy, and the two are set together.
    ColourRef c = TranslateColour(oleColour);
    doc_.customBackColour = painter_.customBackColour = true;
    doc_.backColour = painter_.backColour = c;
    view_->RepaintAll(true);
}

void Editor::SetReadOnly(bool on) {
    readOnly_ = on;
    doc_.SetUndoRecording(!on);
}

void Editor::Append(const com::NullableString& text) {
    if (text.IsNull()) return;
    // Without this OverwriteSelected would replace the selected text instead of adding at the end.
    // The position below relies on the document having at least one line.
    SetSelection({}, {});
    const int32_t last = doc_.LineCount() - 1;
    caret_ = {doc_.LineLength(last), last};
    OverwriteSelected(text);
}

// --- Late binding

bool Editor::IsTrue(const com::Variant& v) {
    // An omitted optional argument arrives as VT_ERROR, so it reads as false. A numeric 1 is false
    // too.
    if (v.IsEmpty() || v.IsNull() || v.vt() == com::VT_ERROR) return false;
    return com::CLng(v) == -1;
}

com::NullableString Editor::StringArg(const com::Variant& v) {
    // Missing values become null, which Open takes as no file type and OverwriteSelected as
    // nothing to do.
    if (v.IsEmpty() || v.IsNull() || v.vt() == com::VT_ERROR) return {};
    return com::NullableString(com::CStr(v));
}

// A null string reaches late-bound callers as an empty one, as a null BSTR reads in VB.
com::Variant Editor::StringResult(const com::NullableString& s) { return com::Variant(s.str()); }

void Editor::DNew(const com::Variant& readOnly) { New(IsTrue(readOnly)); }

void Editor::DOpen(const com::Variant& fileName, const com::Variant& fileType, const com::Variant& readOnly) {
    Open(StringArg(fileName), StringArg(fileType), IsTrue(readOnly));
}

bool Editor::DFind(const std::string& exp, com::Variant& line, com::Variant& col, const com::Variant& up,
                   const com::Variant& matchCase, const com::Variant& wholeWord) {
    // Find works on local copies, so without a match the caller's Variants keep both value and
    // type.
    int32_t l = com::CLng(line), c = com::CLng(col);
    bool found = Find(exp, &l, &c, IsTrue(up), IsTrue(matchCase), IsTrue(wholeWord));
    if (found) {
        line = com::Variant(l);
        col = com::Variant(c);
    }
    return found;
}

com::Variant Editor::DSelected(const com::Variant& tabs) {
    com::NullableString s;
    Selected(IsTrue(tabs), &s);
    return StringResult(s);
}

void Editor::DOverwriteSelected(const com::Variant& text) { OverwriteSelected(StringArg(text)); }

com::Variant Editor::DText(const com::Variant& tabs) {
    com::NullableString s;
    Text(IsTrue(tabs), &s);
    return StringResult(s);
}

void Editor::DAddIntelliGroup(const std::string& keyword, const std::string& symbol, const com::VariantArray& items) {
    std::vector<std::string> texts;
    // All items are converted before the group is touched, so a conversion that throws leaves the
    // existing group as it was.
    for (const com::Variant& v : items) texts.push_back(com::CStr(v));
    AddIntelliGroup(keyword, symbol, texts);
}

// Goes through 64 bits because system colours exceed a signed 32-bit value: 2147483653 and
// -2147483643 both become 0x80000005.
void Editor::DSetBackColor(const com::Variant& v) { SetBackColor(static_cast<uint32_t>(com::CLngLng(v))); }

void Editor::DAppend(const com::Variant& text) { Append(StringArg(text)); }

const com::DispatchTable<Editor>& Editor::Table() {
    using E = Editor;
    // Built on the first call and shared by all editors. Entries name the D form where a Variant
    // has to be converted and the typed member where it does not, as with Save.
    static const com::DispatchTable<E> t =
        com::DispatchTable<E>("Editor")
            .Method("New", &E::DNew, com::Optional(1))
            .Method("Open", &E::DOpen, com::Optional(2))
            .Method("Save", &E::Save)
            .Method("Find", &E::DFind)
            .Method("SelectText", &E::SelectText)
            .Method("EnsureVisible", &E::EnsureVisible)
            .Get("Selected", &E::DSelected, com::Optional(1))
            .Put("OverwriteSelected", &E::DOverwriteSelected)
            .Get("CursorLine", &E::CursorLine)
            .Get("CursorCol", &E::CursorCol)
            .Get("LineCount", &E::LineCount)
            .Get("LineLength", &E::LineLength)
            .Get("TabLength", &E::TabLength).Put("TabLength", &E::SetTabLength)
            .Method("StartUndoGroup", &E::StartUndoGroup)
            .Method("EndUndoGroup", &E::EndUndoGroup)
            .Get("AutoIndent", &E::AutoIndent).Put("AutoIndent", &E::DSetAutoIndent)
            .Get("Text", &E::DText, com::Optional(1))
            .Method("Undo", &E::Undo)
            .Method("Redo", &E::Redo)
            .Get("KeepHighlight", &E::KeepHighlight).Put("KeepHighlight", &E::DSetKeepHighlight)
            .Get("ShowLineNumbers", &E::ShowLineNumbers).Put("ShowLineNumbers", &E::DSetShowLineNumbers)
            .Get("ShowMargin", &E::ShowMargin).Put("ShowMargin", &E::DSetShowMargin)
            .Method("AddIntelliGroup", &E::DAddIntelliGroup)
            .Get("IntelliSense", &E::IntelliSense).Put("IntelliSense", &E::DSetIntelliSense)
            .Get("BackColor", &E::DBackColor).Put("BackColor", &E::DSetBackColor)
            .Get("ReadOnly", &E::ReadOnly).Put("ReadOnly", &E::DSetReadOnly)
            .Method("Append", &E::DAppend);
    return t;
}

}  // namespace bv::editor
