// The editor's document: its lines of UTF-8 bytes (kept as read, so files round-trip
// byte for byte), the line end that joins them, the text operations the control calls,
// file reading and writing, and the undo history with its grouping rules.
//
// Columns count characters (a UTF-8 sequence, or one stray byte). Positions handed in are
// clamped to the document.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wizard/editor/colouring_part.h"
#include "wizard/editor/text_line.h"
#include "wizard/editor/text_position.h"
#include "wizard/editor/undo_history.h"

namespace bv::editor {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

class TextDocument {
public:
    TextDocument();
    virtual ~TextDocument();
    TextDocument(const TextDocument&) = delete;
    TextDocument& operator=(const TextDocument&) = delete;

    // --- State
    const std::string& LineEnd() const noexcept { return lineEnd_; }
    int32_t LineCount() const noexcept { return static_cast<int32_t>(lines_.size()); }
    const TextLine& Line(int32_t i) const { return lines_.at(static_cast<size_t>(i)); }
    TextLine& MutableLine(int32_t i) { return lines_.at(static_cast<size_t>(i)); }
    ColouringPart& Colouring() noexcept { return *colouring_; }
    // The last line whose end state is known good; -1 for none.
    int32_t ColouringValidMark() const noexcept { return validMark_; }
    void SetColouringValidMark(int32_t line) noexcept { validMark_ = line; }
    int32_t CachedLine() const noexcept { return cachedLine_; }
    void SetCachedLine(int32_t line) noexcept { cachedLine_ = line; }
    int32_t WidestLine() const;
    bool UndoRecording() const noexcept { return recording_; }
    void SetUndoRecording(bool on) noexcept { recording_ = on; }
    bool GroupOpen() const noexcept { return groupOpen_; }
    const UndoHistory& History() const noexcept { return history_; }

    int32_t lineHeight = 0;
    int32_t charWidth = 0;
    bool customBackColour = false;
    uint32_t backColour = 0;

    // Called where the system would beep (Undo or Redo with nothing to do).
    void SetBeep(std::function<void()> beep) { beep_ = std::move(beep); }

    // --- Reading
    int32_t LineLength(int32_t line) const;
    int32_t LineDisplayWidth(int32_t line) const;
    int32_t DisplayColumn(TextPosition pos) const;
    int32_t ColumnFromDisplayColumn(int32_t line, int32_t displayColumn) const;
    Point PointOfPosition(TextPosition pos, TextPosition firstVisible) const;
    std::string RangeText(TextPosition start, TextPosition end, bool tabsAsSpaces) const;
    std::string LineText(int32_t line, bool tabsAsSpaces) const;
    // None when the document is one empty line.
    std::optional<std::string> WholeText(bool tabsAsSpaces) const;
    bool IsEndOfDocument(TextPosition pos) const;
    int32_t IndentLength(int32_t line) const;

    // --- Word moves
    void WordLeft(TextPosition& pos) const;
    void WordRight(TextPosition& pos) const;
    void WordStart(TextPosition& pos) const;
    void WordEnd(TextPosition& pos) const;

    // --- Editing (recorded while undo recording is on)
    void InsertText(TextPosition& pos, std::string_view text);
    void DeleteRange(TextPosition start, TextPosition end);
    void InsertTypedChar(TextPosition& pos, char32_t ch);
    void OverwriteTypedChar(TextPosition& pos, char32_t ch);
    TextPosition ReplaceRangeByTypedChar(TextPosition start, TextPosition end, char32_t ch);
    void UnindentLine(int32_t line);
    // Not recorded.
    void ChangeCase(TextPosition start, TextPosition end, bool toLower);
    void PlainInsert(TextPosition& pos, std::string_view text);
    void PlainDelete(TextPosition start, TextPosition end);

    // --- Search: no wrap; sets pos to the match's first character.
    bool Find(std::string_view pattern, TextPosition& pos, bool searchUp, bool matchCase, bool wholeWord) const;

    // --- Document
    void New();
    // 0 or a system error code (2: no such file).
    uint32_t Open(const std::string& fileName, const std::optional<std::string>& fileType = std::nullopt);
    uint32_t Save(const std::string& fileName) const;

    // --- Undo
    void StartUndoGroup();
    void EndUndoGroup();
    void Undo(TextPosition& pos);
    void Redo(TextPosition& pos);

private:
    class Recording;
    void Reset();
    void Beep() const;
    TextPosition Clamp(TextPosition p) const;
    void Touched(int32_t firstLine);
    void EnsureWidths() const;
    void WidthRemoved(int32_t w) const;
    void WidthAdded(int32_t w) const;
    // Edits a line's text keeping the widest-line figures.
    template <class F> void EditLine(int32_t line, F&& f);
    void InsertLines(int32_t at, std::vector<TextLine> lines);
    void EraseLines(int32_t first, int32_t count);
    void RecordDeletion(TextPosition start, TextPosition end);
    void RecordInsertion(TextPosition start, std::string_view text);
    void AddRecord(UndoRecord r);

    std::string lineEnd_ = "\r\n";
    std::unique_ptr<ColouringPart> colouring_;
    bool recording_ = true;
    bool groupOpen_ = false;
    UndoHistory history_;
    std::vector<TextLine> lines_;
    int32_t cachedLine_ = -1;
    int32_t validMark_ = -1;
    // Display widths with their line counts, so the widest line follows every edit.
    mutable std::map<int32_t, int32_t> widths_;
    mutable uint32_t tabGeneration_ = 0;
    std::function<void()> beep_;
};

}  // namespace bv::editor
