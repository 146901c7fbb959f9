// One line of the document, without its line end: its bytes as read, the display width
// with tabs expanded, and the two colour states the colouring keeps on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace bv::editor {

struct BlockDefinition;

// The process-wide tab length (4 at first). Changing it makes every document recompute
// its display widths before it next answers one.
int32_t TabLength() noexcept;
void SetTabLength(int32_t length) noexcept;
// Counts tab-length changes, so documents know when their widths are stale.
uint32_t TabGeneration() noexcept;

// Display columns of `text` from column `start` (tab stops count from the line start).
int32_t DisplayWidthOf(std::string_view text, int32_t start = 0) noexcept;

class TextLine {
public:
    TextLine() { SetText({}); }
    explicit TextLine(std::string_view text) { SetText(text); }

    std::string_view Text() const noexcept { return text_; }
    int32_t Length() const noexcept { return static_cast<int32_t>(text_.size()); }
    // The buffer size kept in 16-byte steps, always above the length.
    int32_t Capacity() const noexcept { return capacity_; }
    int32_t DisplayWidth() const noexcept { return width_; }

    void SetText(std::string_view text);
    void Insert(size_t at, std::string_view bytes);
    void Append(std::string_view bytes) { Insert(text_.size(), bytes); }
    void Erase(size_t at, size_t count);
    // Cuts the line at `at`, giving back what followed.
    std::string Cut(size_t at);
    void RecomputeWidth() noexcept { width_ = DisplayWidthOf(text_); }

    const BlockDefinition* stateAtStart = nullptr;
    const BlockDefinition* stateAtEnd = nullptr;
    // The two states were computed for the text as it is now.
    bool stateKnown = false;

private:
    void Grow(size_t extra);
    std::string text_;
    int32_t capacity_ = 16;
    int32_t width_ = 0;
};

}  // namespace bv::editor
