// A place in the editor's document: 0-based line and column (a column is a character).
#pragma once

#include <compare>
#include <cstdint>

namespace bv::editor {

struct TextPosition {
    int32_t column = 0;
    int32_t line = 0;

    friend bool operator==(const TextPosition&, const TextPosition&) = default;
    friend std::strong_ordering operator<=>(const TextPosition& a, const TextPosition& b) noexcept {
        if (auto c = a.line <=> b.line; c != 0) return c;
        return a.column <=> b.column;
    }
};

}  // namespace bv::editor
