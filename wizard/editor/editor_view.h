// The window an editor draws into, as the editor sees it. The control's widget implements
// it; NullView does nothing and RecordingView keeps what was asked, for headless use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "wizard/editor/painter.h"

namespace bv::editor {

// What a drag or drop did with the text.
enum class DropEffect { None, Copy, Move };

struct ScrollBarState {
    int32_t min = 0;
    int32_t max = 0;
    int32_t page = 0;
    int32_t pos = 0;
    bool enabled = false;  // bars are disabled, never hidden, when not needed
    bool operator==(const ScrollBarState&) const = default;
};

class EditorView {
public:
    virtual ~EditorView() = default;
    // Repaints document lines first..last (inclusive) where they lie in the view.
    virtual void RepaintLines(int32_t firstLine, int32_t lastLine, bool erase) = 0;
    virtual void RepaintAll(bool erase) = 0;
    // Moves the window contents by whole lines and columns (positive: towards the end).
    virtual void ScrollBy(int32_t lines, int32_t columns) = 0;
    virtual void SetScrollBar(bool vertical, const ScrollBarState& state) = 0;
    virtual void PlaceCaret(int32_t x, int32_t y) = 0;
    virtual void HideCaret() = 0;
    virtual void Beep() = 0;
    virtual int32_t ClientWidth() const = 0;
    virtual int32_t ClientHeight() const = 0;
    virtual int32_t CharWidth() const = 0;
    virtual int32_t LineHeight() const = 0;
    virtual SystemColours SystemColourTable() const = 0;

    // The clipboard's text, with "\n" between lines.
    virtual void SetClipboardText(const std::string& /*text*/) {}
    virtual std::string ClipboardText() const { return {}; }
    // Runs a drag of `text` ("\n" between lines) to its end; a drop on this editor arrives
    // as the editor's OnDrop before it returns.
    virtual DropEffect DoDrag(const std::string& /*text*/, bool /*allowMove*/) { return DropEffect::None; }
    // The 20 ms selection timer.
    virtual void StartSelectionTimer() {}
    virtual void StopSelectionTimer() {}
    // The completion list: items in the order shown, the selected one, and where its top
    // left corner goes (client pixels: the caret's column, just below its line).
    virtual void ShowCompletion(const std::vector<std::string>& /*items*/, int32_t /*selected*/, int32_t /*x*/,
                                int32_t /*y*/) {}
    virtual void SelectCompletion(int32_t /*selected*/) {}
    virtual void HideCompletion() {}
};

// A view of 640 by 480 pixels in 8 by 16 cells that draws nothing.
class NullView : public EditorView {
public:
    void RepaintLines(int32_t, int32_t, bool) override {}
    void RepaintAll(bool) override {}
    void ScrollBy(int32_t, int32_t) override {}
    void SetScrollBar(bool, const ScrollBarState&) override {}
    void PlaceCaret(int32_t, int32_t) override {}
    void HideCaret() override {}
    void Beep() override {}
    int32_t ClientWidth() const override { return 640; }
    int32_t ClientHeight() const override { return 480; }
    int32_t CharWidth() const override { return 8; }
    int32_t LineHeight() const override { return 16; }
    SystemColours SystemColourTable() const override;
};

// Keeps the last bars and caret and a log of the calls, with a size the test chooses.
class RecordingView : public NullView {
public:
    RecordingView(int32_t width = 640, int32_t height = 480) : width_(width), height_(height) {}
    void RepaintLines(int32_t first, int32_t last, bool erase) override;
    void RepaintAll(bool erase) override;
    void ScrollBy(int32_t lines, int32_t columns) override;
    void SetScrollBar(bool vertical, const ScrollBarState& state) override;
    void PlaceCaret(int32_t x, int32_t y) override;
    void HideCaret() override;
    void Beep() override;
    int32_t ClientWidth() const override { return width_; }
    int32_t ClientHeight() const override { return height_; }
    void Resize(int32_t width, int32_t height) { width_ = width, height_ = height; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }
    std::string ClipboardText() const override { return clipboard; }
    DropEffect DoDrag(const std::string& text, bool allowMove) override;
    void StartSelectionTimer() override { timerRunning = true; }
    void StopSelectionTimer() override { timerRunning = false; }
    void ShowCompletion(const std::vector<std::string>& items, int32_t selected, int32_t x, int32_t y) override;
    void SelectCompletion(int32_t selected) override { completionSelected = selected; }
    void HideCompletion() override { completionShown = false; }

    ScrollBarState vertical, horizontal;
    int32_t caretX = 0, caretY = 0;
    bool caretShown = false;
    int beeps = 0;
    std::vector<std::string> log;  // "repaint 0-3", "all erase", "scroll 1,0" ...
    bool logging = true;           // off for long runs
    std::string clipboard;
    bool timerRunning = false;
    // A drag: what was dragged, whether a move was allowed, and what the drop does: the
    // test's function runs in the drag (to drop on this editor) and gives the effect.
    std::string dragged;
    bool dragAllowedMove = false;
    std::function<DropEffect()> onDrag;
    std::vector<std::string> completionItems;
    int32_t completionSelected = -1, completionX = 0, completionY = 0;
    bool completionShown = false;

private:
    int32_t width_, height_;
};

}  // namespace bv::editor
