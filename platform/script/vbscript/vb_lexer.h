// The VBScript lexer: source text to tokens. Names keep their spelling (the parser
// compares them without case); line continuations ("_" at a line end) are joined, and
// comments (' and Rem) dropped. Every token knows its 1-based line and 0-based column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/variant.h"

namespace bv::script::vbs {

enum class Tok : uint8_t {
    Name,       // an identifier or keyword (keywords are told apart by the parser)
    Number,     // value in `value` (Integer, Long or Double)
    String,
    DateLit,
    Op,         // text holds the operator: = <> <= >= < > + - * / \ ^ & ( ) , . :
    NewLine,    // end of a line
    End,        // end of the source
};

struct Token {
    Tok kind = Tok::End;
    std::string text;   // the name, the string's value or the operator
    com::Variant value; // numbers and dates
    int32_t line = 1;
    int32_t column = 0;
    bool spaceBefore = false;  // blank or line start before it (tells ".x" in With from "a.x")
};

// The tokens of `source`, ending with NewLine and End. Throws VbError (compilation) for
// an unterminated string, an invalid number or character.
std::vector<Token> Tokenize(std::string_view source, int32_t firstLine = 1);

// The text of line `line` (from 1) of `source`, without its line end.
std::string SourceLine(std::string_view source, int32_t line);

}  // namespace bv::script::vbs
