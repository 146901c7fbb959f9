// The editor control's programmable face: the document, the caret and selection, the
// scroll position and the flags, with the members callers use (1-based lines and columns)
// and a dispatch table for late-bound callers ("BVCodePad5.Editor.1").
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/com/events.h"
#include "platform/com/nullable_string.h"
#include "wizard/editor/editor_command.h"
#include "wizard/editor/colour_run.h"
#include "wizard/editor/editor_view.h"
#include "wizard/editor/paint_span.h"
#include "wizard/editor/painter.h"
#include "wizard/editor/text_document.h"

namespace bv::editor {

inline constexpr const char* kEditorProgId = "BVCodePad5.Editor.1";

class EditorEvents {
public:
    virtual ~EditorEvents() = default;
    virtual void Change(bool /*canUndo*/, bool /*canRedo*/) {}
    virtual void SelChange() {}
    virtual void KeyPress(int32_t /*keyAscii*/) {}
};

// Scroll-bar requests.
enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, Track, Top, Bottom };

// Where the pointer is: over the selection, the text (elsewhere), the line-number area or
// the selection gutter (the last 20 pixels of the margin).
enum class PointerZone { Text, Selection, LineNumbers, Gutter };

// Registers "BVCodePad5.Editor.1" and "BVCodePad5.Editor".
void RegisterEditorClasses();

class Editor : public com::DispatchImpl<Editor> {
public:
    explicit Editor(std::shared_ptr<EditorView> view = nullptr);
    static const com::DispatchTable<Editor>& Table();

    com::EventSource<EditorEvents> Events;

    // --- Members, in slot order
    void New(bool readOnly = false);
    void Open(const com::NullableString& fileName, const com::NullableString& fileType = {}, bool readOnly = false);
    void Save(const std::string& fileName);
    bool Find(const std::string& exp, int32_t* line, int32_t* col, bool searchUp, bool matchCase, bool wholeWord);
    void SelectText(int32_t startLine, int32_t startCol, int32_t endLine, int32_t endCol);
    void EnsureVisible(int32_t line, int32_t col);
    void Selected(bool tabsAsSpaces, com::NullableString* out) const;
    void OverwriteSelected(const com::NullableString& text);
    int32_t CursorLine() const { return caret_.line + 1; }
    int32_t CursorCol() const { return caret_.column + 1; }
    int32_t LineCount() const { return doc_.LineCount(); }
    int32_t LineLength(int32_t line) const;
    int32_t TabLength() const;
    void SetTabLength(int32_t length);
    void StartUndoGroup() { doc_.StartUndoGroup(); }
    void EndUndoGroup() { doc_.EndUndoGroup(); }
    bool AutoIndent() const { return autoIndent_; }
    void SetAutoIndent(bool on) { autoIndent_ = on; }
    void Text(bool tabsAsSpaces, com::NullableString* out) const;
    void Undo();
    void Redo();
    bool KeepHighlight() const { return keepHighlight_; }
    void SetKeepHighlight(bool on) { keepHighlight_ = on; }
    bool ShowLineNumbers() const { return painter_.showLineNumbers; }
    void SetShowLineNumbers(bool on);
    // True: the line-number column is shown (the painter's flag clear).
    bool ShowMargin() const { return !painter_.showMargin; }
    void SetShowMargin(bool on);
    void AddIntelliGroup(const std::string& keyword, const std::string& symbol, const std::vector<std::string>& items);
    bool IntelliSense() const { return intelliSense_; }
    void SetIntelliSense(bool on) { intelliSense_ = on; }
    ColourRef BackColor() const;
    void SetBackColor(uint32_t oleColour);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    void Append(const com::NullableString& text);

    // --- The window's side
    // Translates an OLE colour: 0x00BBGGRR is kept, 0x800000nn is system colour nn.
    ColourRef TranslateColour(uint32_t oleColour) const;
    void SetFocus(bool focused);
    // The client size changed: visible lines and columns, then both bars.
    void Resized();
    // Moves the view so its first line and column are these, then the bars and caret.
    void ScrollTo(int32_t firstLine, int32_t firstColumn);
    void ScrollCaretIntoView(bool dragging = false);
    void UpdateScrollBars();
    void PlaceCaret();
    void SetSelection(TextPosition start, TextPosition end);

    // --- The window's messages, in client pixels
    void OnSize() { Resized(); }
    // Runs a key through the completion list and the key table; true when consumed.
    bool PreTranslateKey(int32_t key, uint32_t modifiers);
    void Execute(EditorCommand command);
    void OnChar(char32_t ch);
    void OnMouseDown(int32_t x, int32_t y, uint32_t modifiers);
    void OnMouseUp();
    void OnMouseMove(int32_t x, int32_t y);
    void OnDoubleClick();
    // The selection timer: scrolls while the button is held above or below the text.
    void OnTimer();
    // `delta` in eighths of a degree (120 a notch); `linesPerNotch` -1 scrolls by pages.
    void OnWheel(int32_t delta, int32_t linesPerNotch);
    void OnVScroll(ScrollRequest request, int32_t track = 0);
    void OnHScroll(ScrollRequest request, int32_t track = 0);
    void OnSetFocus() { SetFocus(true); }
    void OnKillFocus() { SetFocus(false); }
    PointerZone Zone() const noexcept { return zone_; }
    // Drag and drop onto this editor; the text has "\n", "\r\n" or "\r" between lines.
    DropEffect OnDragOver(int32_t x, int32_t y, bool ctrl);
    DropEffect OnDrop(int32_t x, int32_t y, const std::string& text, bool ctrl);
    // The completion list.
    bool CompletionShown() const noexcept { return completionShown_; }
    const std::vector<std::string>& CompletionItems() const noexcept { return completion_; }
    int32_t CompletionSelection() const noexcept { return completionIndex_; }
    void SetCompletionSelection(int32_t index);
    // Accepts the selected item (or `index`), as Tab, Enter or a double click does.
    void AcceptCompletion(int32_t index = -1);
    void HideCompletion();
    bool Overwrite() const noexcept { return overwrite_; }
    bool HasFocus() const noexcept { return hasFocus_; }
    bool MouseSelecting() const noexcept { return mouseSelecting_; }
    int32_t CaretDisplayColumn() const noexcept { return caretVisualColumn_; }

    // --- Painting: what one row of the window shows.
    std::vector<PaintSpan> PaintLine(const PaintRect& rect, int32_t line, int32_t firstColumn);
    std::vector<PaintSpan> PaintMargin(const PaintRect& rect, int32_t line, bool pastEnd) const;
    ColourRef DocumentBackground() const;
    ColourRef Colour(int index) const;

    TextDocument& Document() noexcept { return doc_; }
    const Painter& GetPainter() const noexcept { return painter_; }
    TextPosition Caret() const noexcept { return caret_; }
    TextPosition SelectionStart() const noexcept { return selStart_; }
    TextPosition SelectionEnd() const noexcept { return selEnd_; }
    int32_t FirstLine() const noexcept { return firstLine_; }
    int32_t FirstColumn() const noexcept { return firstColumn_; }
    int32_t VisibleLines() const noexcept { return visibleLines_; }
    int32_t VisibleColumns() const noexcept { return visibleColumns_; }
    const std::map<std::string, std::vector<std::string>>& IntelliGroups() const noexcept { return groups_; }
    const std::vector<std::string>& DefaultIntelliGroup() const noexcept { return defaultGroup_; }
    bool IsTrigger(unsigned char c) const noexcept { return triggers_[c]; }
    // The horizontal bar's range: all of the widest line can be reached.
    int32_t HorizontalRange() const;

private:
    // Late-bound forms: Booleans are true only as -1, strings may be null.
    void DNew(const com::Variant& readOnly);
    void DOpen(const com::Variant& fileName, const com::Variant& fileType, const com::Variant& readOnly);
    bool DFind(const std::string& exp, com::Variant& line, com::Variant& col, const com::Variant& up,
               const com::Variant& matchCase, const com::Variant& wholeWord);
    com::Variant DSelected(const com::Variant& tabs);
    void DOverwriteSelected(const com::Variant& text);
    void DSetAutoIndent(const com::Variant& v) { SetAutoIndent(IsTrue(v)); }
    com::Variant DText(const com::Variant& tabs);
    void DSetKeepHighlight(const com::Variant& v) { SetKeepHighlight(IsTrue(v)); }
    void DSetShowLineNumbers(const com::Variant& v) { SetShowLineNumbers(IsTrue(v)); }
    void DSetShowMargin(const com::Variant& v) { SetShowMargin(IsTrue(v)); }
    void DAddIntelliGroup(const std::string& keyword, const std::string& symbol, const com::VariantArray& items);
    void DSetIntelliSense(const com::Variant& v) { SetIntelliSense(IsTrue(v)); }
    int32_t DBackColor() const { return static_cast<int32_t>(BackColor()); }
    void DSetBackColor(const com::Variant& v);
    void DSetReadOnly(const com::Variant& v) { SetReadOnly(IsTrue(v)); }
    void DAppend(const com::Variant& text);
    static bool IsTrue(const com::Variant& v);
    static com::NullableString StringArg(const com::Variant& v);
    static com::Variant StringResult(const com::NullableString& s);

    [[noreturn]] void Fail(int32_t hr, const std::string& text) const;
    void CheckLine(int32_t line, const char* text) const;
    void CheckColumn(int32_t line, int32_t col, const char* text) const;
    void CaretMoved();  // visual column, into view, place
    void RaiseChange();
    void RaiseSelChange();
    void UndoOrRedo(bool redo);
    void MoveCaret(EditorCommand command);
    void PageUp();
    void PageDown();
    void Edit(EditorCommand command);
    void EditDone(int32_t fromLine);
    void DeleteSelection();
    void TabCommand();
    void BackTabCommand();
    void CaseCommand(bool toLower);
    void Paste();
    void Copy();
    void CompletionCheck(bool beep);
    void ShowGroup(const std::vector<std::string>& items);
    void InsertAtCaret(std::string_view text);
    void ExtendSelection(TextPosition saved, bool hadSelection, TextPosition oldStart, TextPosition oldEnd);
    TextPosition HitPosition(int32_t x, int32_t y) const;
    bool InSelection(int32_t x, int32_t y) const;
    void StartDrag();
    void MouseSelect(int32_t x, int32_t y);
    std::string ToDocumentLineEnds(std::string_view text) const;
    std::string ToClipboardLineEnds(std::string_view text) const;

    std::shared_ptr<EditorView> view_;
    TextDocument doc_;
    Painter painter_;
    bool readOnly_ = false, autoIndent_ = false, keepHighlight_ = false, intelliSense_ = false;
    bool hasFocus_ = false;
    TextPosition caret_, selStart_, selEnd_;
    int32_t caretVisualColumn_ = 0;
    int32_t firstLine_ = 0, firstColumn_ = 0, visibleLines_ = 0, visibleColumns_ = 0;
    std::map<std::string, std::vector<std::string>> groups_;
    std::vector<std::string> defaultGroup_;
    std::vector<std::string>* target_ = &defaultGroup_;
    std::array<bool, 256> triggers_{};

    bool overwrite_ = false, mouseSelecting_ = false;
    PointerZone zone_ = PointerZone::Text;
    int32_t mouseX_ = 0, mouseY_ = 0;
    bool dragging_ = false;
    TextPosition dragStart_, dragEnd_;
    bool droppedOnSelf_ = false;
    TextPosition dropStart_, dropEnd_;
    std::vector<std::string> completion_;
    int32_t completionIndex_ = -1;
    bool completionShown_ = false;
    std::vector<ColourRun> runs_;  // reused by PaintLine
};

}  // namespace bv::editor
