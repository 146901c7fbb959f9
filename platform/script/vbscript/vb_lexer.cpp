/*
 * Scans VBScript source once from left to right, choosing by the character at the current position
 * which kind of token, blank, comment or continuation to read. The scan position, line number,
 * line start and blank flag are shared between the main loop and its small lambdas, so each token
 * gets its place from the state at the moment it is pushed. Literals are converted to typed values
 * here, with signs left as separate operators. The first error ends the scan by throwing, with the
 * text of the offending line attached.
 */
#include "platform/script/vbscript/vb_lexer.h"

#include <cmath>
#include <cstdlib>

#include "platform/com/conversions.h"
#include "platform/script/vbscript/vb_errors.h"

namespace bv::script::vbs {

namespace {

// Bytes from 0x80 up count as letters, so a multi-byte character is never split. The parameter
// must be unsigned: a negative char would fail that comparison and is undefined for isalpha.
bool IsNameStart(unsigned char c) { return std::isalpha(c) || c >= 0x80; }
bool IsNameChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

bool NoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// An integer literal's kind: Integer, then Long, then Double.
com::Variant IntegerLiteral(double v) {
    // v is whole and never negative, since a minus sign is its own token: 32767 is an Integer,
    // 32768 a Long and 2147483648 a Double.
    if (v <= 32767) return com::Variant(static_cast<int16_t>(v));
    if (v <= 2147483647.0) return com::Variant(static_cast<int32_t>(v));
    return com::Variant(v);
}

}  // namespace

// Must split lines as Tokenize counts them, with CR, LF and CRLF each one line end, or errors
// would quote the wrong line. A line past the end gives an empty string.
std::string SourceLine(std::string_view source, int32_t line) {
    size_t pos = 0;
    for (int32_t l = 1; l < line; ++l) {
        size_t nl = source.find_first_of("\r\n", pos);
        if (nl == std::string_view::npos) return {};
        pos = nl + ((source[nl] == '\r' && nl + 1 < source.size() && source[nl + 1] == '\n') ? 2 : 1);
    }
    size_t end = source.find_first_of("\r\n", pos);
    return std::string(source.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
}

std::vector<Token> Tokenize(std::string_view src, int32_t firstLine) {
    std::vector<Token> out;
    int32_t line = firstLine;
    size_t lineStart = 0;
    size_t i = 0;
    bool space = true;
    auto fail = [&](int number, size_t at) {
        ThrowCompile(number, line, static_cast<int32_t>(at - lineStart), SourceLine(src, line - firstLine + 1));
    };
    // Reads the current line and lineStart, so a token has to be pushed before newline() moves
    // them on. It also clears the blank flag, which is why the NewLine branch sets it again
    // afterwards.
    auto push = [&](Tok kind, size_t at, std::string text = {}, com::Variant value = {}) {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        t.value = std::move(value);
        t.line = line;
        t.column = static_cast<int32_t>(at - lineStart);
        t.spaceBefore = space;
        out.push_back(std::move(t));
        space = false;
    };
    // Takes the index of a line end and returns the index after it, stepping over CRLF as one.
    auto newline = [&](size_t at) {
        if (src[at] == '\r' && at + 1 < src.size() && src[at + 1] == '\n') ++at;
        ++line;
        lineStart = at + 1;
        return at + 1;
    };
    auto atStatementStart = [&] {
        return out.empty() || out.back().kind == Tok::NewLine || (out.back().kind == Tok::Op && out.back().text == ":");
    };
    while (i < src.size()) {
        const char c = src[i];
        if (IsBlank(c)) {
            ++i;
            space = true;
            continue;
        }
        if (c == '\r' || c == '\n') {
            push(Tok::NewLine, i);
            i = newline(i);
            space = true;
            continue;
        }
        // Stops in front of the line end, so the next round still pushes the NewLine that ends the
        // statement.
        if (c == '\'') {
            while (i < src.size() && src[i] != '\r' && src[i] != '\n') ++i;
            continue;
        }
        // An underscore cannot start a name, so after a blank it is a continuation or an error. No
        // NewLine is pushed for a continuation, yet newline() still counts the line, keeping later
        // positions right.
        if (c == '_' && space) {
            // A continuation: "_" then blanks to the line end.
            size_t j = i + 1;
            while (j < src.size() && IsBlank(src[j])) ++j;
            if (j >= src.size() || src[j] == '\r' || src[j] == '\n') {
                if (j < src.size()) i = newline(j);
                else i = j;
                space = true;
                continue;
            }
            fail(err::InvalidCharacter, i);
        }
        if (IsNameStart(static_cast<unsigned char>(c)) || (c == '[')) {
            size_t start = i;
            std::string name;
            if (c == '[') {  // [name with blanks]
                size_t close = src.find(']', i);
                if (close == std::string_view::npos) fail(err::ExpectedIdentifier, i);
                name = std::string(src.substr(i + 1, close - i - 1));
                i = close + 1;
            } else {
                while (i < src.size() && IsNameChar(static_cast<unsigned char>(src[i]))) ++i;
                name = std::string(src.substr(start, i - start));
                // Rem is a comment only where a statement can begin; elsewhere it stays a name.
                // The bracketed form [rem] never reaches this test.
                if (NoCase(name, "rem") && atStatementStart()) {
                    while (i < src.size() && src[i] != '\r' && src[i] != '\n') ++i;
                    continue;
                }
            }
            push(Tok::Name, start, std::move(name));
            continue;
        }
        // A point directly after a name is member access, so "a.5" yields the operator, while "a
        // .5" and "(.5" yield the number 0.5.
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < src.size() && std::isdigit(static_cast<unsigned char>(src[i + 1])) &&
                                                             (out.empty() || out.back().kind != Tok::Name || space))) {
            size_t start = i;
            bool real = false;
            while (i < src.size() && std::isdigit(static_cast<unsigned char>(src[i]))) ++i;
            if (i < src.size() && src[i] == '.') {
                real = true;
                ++i;
                while (i < src.size() && std::isdigit(static_cast<unsigned char>(src[i]))) ++i;
            }
            // The exponent is taken only when a digit follows. For "1e+" the position stays on the
            // "e", which the name check below then rejects.
            if (i < src.size() && (src[i] == 'e' || src[i] == 'E')) {
                size_t j = i + 1;
                if (j < src.size() && (src[j] == '+' || src[j] == '-')) ++j;
                if (j < src.size() && std::isdigit(static_cast<unsigned char>(src[j]))) {
                    real = true;
                    i = j;
                    while (i < src.size() && std::isdigit(static_cast<unsigned char>(src[i]))) ++i;
                }
            }
            if (i < src.size() && IsNameChar(static_cast<unsigned char>(src[i]))) fail(err::ExpectedEndOfStatement, i);
            const std::string text(src.substr(start, i - start));
            const double v = std::strtod(text.c_str(), nullptr);
            if (!std::isfinite(v)) fail(err::InvalidNumber, start);
            // A point or an exponent makes a Double even of a whole value: 1.0 and 1e2 are
            // Doubles, 100 is an Integer.
            push(Tok::Number, start, text, real ? com::Variant(v) : IntegerLiteral(v));
            continue;
        }
        // An ampersand directly before h, o or a digit starts a literal, not a concatenation;
        // without a letter the base is 8, so &10 is 8.
        if (c == '&' && i + 1 < src.size() && (src[i + 1] == 'h' || src[i + 1] == 'H' || src[i + 1] == 'o' || src[i + 1] == 'O' ||
                                               std::isdigit(static_cast<unsigned char>(src[i + 1])))) {
            size_t start = i;
            const bool hex = src[i + 1] == 'h' || src[i + 1] == 'H';
            i += std::isdigit(static_cast<unsigned char>(src[i + 1])) ? 1 : 2;
            uint64_t v = 0;
            size_t digits = 0;
            while (i < src.size()) {
                const char d = src[i];
                int dv;
                if (d >= '0' && d <= '9') dv = d - '0';
                else if (hex && d >= 'a' && d <= 'f') dv = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F') dv = d - 'A' + 10;
                else break;
                if (!hex && dv > 7) break;
                v = v * (hex ? 16 : 8) + static_cast<uint64_t>(dv);
                // Checking after every digit keeps v within 32 bits, so the next 64-bit
                // multiplication cannot overflow however long the literal is.
                if (v > 0xFFFFFFFFull) fail(err::InvalidNumber, start);
                ++digits;
                ++i;
            }
            if (!digits) fail(err::InvalidNumber, start);
            if (i < src.size() && src[i] == '&') ++i;  // a Long suffix
            // The bits are read as signed: &HFFFF is the Integer -1, &H10000 the Long 65536 and
            // &HFFFFFFFF the Long -1.
            com::Variant value = v <= 0xFFFF ? com::Variant(static_cast<int16_t>(static_cast<uint16_t>(v)))
                                             : com::Variant(static_cast<int32_t>(static_cast<uint32_t>(v)));
            push(Tok::Number, start, std::string(src.substr(start, i - start)), value);
            continue;
        }
        if (c == '"') {
            size_t start = i;
            std::string s;
            ++i;
            for (;;) {
                if (i >= src.size() || src[i] == '\r' || src[i] == '\n') fail(err::UnterminatedString, start);
                if (src[i] == '"') {
                    // A doubled quote stands for one quote inside the string: "a""b" has the value
                    // a"b.
                    if (i + 1 < src.size() && src[i + 1] == '"') {
                        s.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                s.push_back(src[i++]);
            }
            push(Tok::String, start, std::move(s));
            continue;
        }
        if (c == '#') {
            size_t start = i;
            size_t close = src.find_first_of("#\r\n", i + 1);
            if (close == std::string_view::npos || src[close] != '#') fail(err::SyntaxError, start);
            const std::string text(src.substr(i + 1, close - i - 1));
            com::Variant d;
            // A failed conversion becomes a compile error at the opening mark, instead of leaving
            // as an error without a position.
            try {
                d = com::Variant(com::CDate(com::Variant(text)));
            } catch (const com::ComError&) {
                fail(err::SyntaxError, start);
            }
            i = close + 1;
            push(Tok::DateLit, start, text, d);
            continue;
        }
        {
            size_t start = i;
            std::string op(1, c);
            switch (c) {
            case '<':
                if (i + 1 < src.size() && (src[i + 1] == '>' || src[i + 1] == '=')) op.push_back(src[i + 1]);
                break;
            case '>':
                if (i + 1 < src.size() && src[i + 1] == '=') op.push_back('=');
                break;
            case '=': case '+': case '-': case '*': case '/': case '\\': case '^': case '&':
            case '(': case ')': case ',': case '.': case ':':
                break;
            default:
                fail(err::InvalidCharacter, i);
            }
            i += op.size();
            push(Tok::Op, start, std::move(op));
        }
    }
    // Pushed even if the source already ends in a line end, so the last statement always has a
    // terminator; empty source gives just NewLine and End.
    push(Tok::NewLine, i);
    push(Tok::End, i);
    return out;
}

}  // namespace bv::script::vbs
