/*
 * Measures text in display columns and keeps a line's bytes, buffer size and width in step through
 * each edit. Edits end in a full re-measure, because a tab's width depends on what precedes it.
 * Widths already stored stay as they were after a tab-length change until RecomputeWidth runs.
 */
#include "wizard/editor/text_line.h"

#include <atomic>

#include "wizard/editor/char_class.h"

namespace bv::editor {

namespace {
std::atomic<int32_t> g_tabLength{4};
std::atomic<uint32_t> g_tabGeneration{0};
}  // namespace

int32_t TabLength() noexcept { return g_tabLength.load(std::memory_order_relaxed); }

void SetTabLength(int32_t length) noexcept {
    if (length < 1) length = 1;
    // exchange returns the old length, so setting the same value again leaves the generation
    // alone.
    if (g_tabLength.exchange(length) != length) g_tabGeneration.fetch_add(1);
}

uint32_t TabGeneration() noexcept { return g_tabGeneration.load(std::memory_order_relaxed); }

int32_t DisplayWidthOf(std::string_view text, int32_t start) noexcept {
    const int32_t tab = TabLength();
    int32_t w = start;
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        if (b == '\t') {
            // Moves to the next tab stop, a full tab when already on one: with length 4, column 5
            // gives 8 and column 8 gives 12.
            w = w - (w % tab) + tab;
            ++i;
        } else {
            if (b < 0x80) ++i; else NextChar(text, i);
            ++w;
        }
    }
    return w - start;
}

void TextLine::SetText(std::string_view text) {
    capacity_ = static_cast<int32_t>((text.size() / 16 + 1) * 16);
    // Built aside and swapped in, so `text` may point into this line's own bytes.
    std::string s;
    s.reserve(static_cast<size_t>(capacity_) - 1);
    s.assign(text);
    text_.swap(s);
    RecomputeWidth();
}

void TextLine::Grow(size_t extra) {
    const size_t need = text_.size() + extra;
    // Reaching the capacity already grows it: 15 bytes fit in 16, while 16 bytes make it 32.
    if (need < static_cast<size_t>(capacity_)) return;
    capacity_ = static_cast<int32_t>((need / 16 + 1) * 16);
    text_.reserve(static_cast<size_t>(capacity_) - 1);
}

void TextLine::Insert(size_t at, std::string_view bytes) {
    if (bytes.empty()) return;
    Grow(bytes.size());
    text_.insert(at < text_.size() ? at : text_.size(), bytes);
    RecomputeWidth();
}

void TextLine::Erase(size_t at, size_t count) {
    if (at >= text_.size()) return;
    text_.erase(at, count);
    RecomputeWidth();
}

std::string TextLine::Cut(size_t at) {
    if (at >= text_.size()) return {};
    std::string rest = text_.substr(at);
    text_.resize(at);
    RecomputeWidth();
    return rest;
}

}  // namespace bv::editor
