/*
 * Cuts a command line into arguments and turns hexadecimal text into a number, each in one pass
 * over UTF-8 text. Neither function keeps state between calls, and bad hexadecimal input comes
 * back as a thrown error.
 */
#include "common/string_helpers.h"

#include "platform/com/com_error.h"
#include "platform/text/utf8.h"

namespace bv::StringHelpers {

std::vector<std::string> SplitCommandLine(std::string_view line) {
    std::vector<std::string> args;
    size_t i = 0, j = 0;  // scan position and start of the current argument (bytes)
    bool quoted = false;
    auto add = [&](size_t end) {
        if (end > j) args.emplace_back(line.substr(j, end - j));
    };
    // For `a "b c" d` the blank at 1 adds a, the quote at 2 moves j to 3, the quote at 6 adds b c,
    // and the call after the loop adds d.
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' && !quoted) {
            add(i);
            j = i = i + 1;
        } else if (c == '"' && !quoted) {
            quoted = true;
            // j moves on by one character: the quote itself when it starts the argument.
            size_t k = j;
            text::DecodeUtf8(line, k);
            j = k;
            ++i;
        } else if (c == '"') {
            quoted = false;
            add(i);
            j = i = i + 1;
        } else {
            ++i;
        }
    }
    add(line.size());
    return args;
}

int32_t HexToDec(std::string_view text) {
    int64_t value = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t at = pos;
        char32_t c = text::DecodeUtf8(text, pos);
        int digit;
        if (c >= '0' && c <= '9') digit = static_cast<int>(c - '0');
        else if (c >= 'A' && c <= 'F') digit = static_cast<int>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f') digit = static_cast<int>(c - 'a' + 10);
        else
            throw com::ComError(com::vb::InvalidProcedureCall, "HexToDec",
                                "Invalid Hex char " + std::string(text.substr(at, pos - at)));
        value = value * 16 + digit;
        // Tested after each digit, so value * 16 + 15 always fits 64 bits; "80000000" gives
        // 2147483648 and throws.
        if (value > INT32_MAX) com::ThrowVbError(com::vb::Overflow, "HexToDec");
    }
    return static_cast<int32_t>(value);
}

}  // namespace bv::StringHelpers
