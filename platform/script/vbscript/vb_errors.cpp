/*
 * Turns error numbers into VBScript's texts and throws them as VbError. Both throwing functions
 * take their text from ErrorText, which falls back on the object layer's table. A run-time error
 * leaves without a position, which the evaluator adds as the error passes the failing statement; a
 * compilation error carries its position from the start.
 */
#include "platform/script/vbscript/vb_errors.h"

namespace bv::script::vbs {

std::string_view ErrorText(int number) noexcept {
    switch (number) {
    case 28: return "Out of stack space";
    case 35: return "Sub or Function not defined";
    case 91: return "Object variable not set";
    case 451: return "Object not a collection";
    case 500: return "Variable is undefined";
    case 501: return "Illegal assignment";
    case 505: return "Invalid or unqualified reference";
    case 506: return "Class not defined";
    case 1001: return "Out of memory";
    case 1002: return "Syntax error";
    case 1003: return "Expected ':'";
    case 1005: return "Expected '('";
    case 1006: return "Expected ')'";
    case 1010: return "Expected identifier";
    case 1011: return "Expected '='";
    case 1012: return "Expected 'If'";
    case 1013: return "Expected 'To'";
    case 1014: return "Expected 'End'";
    case 1015: return "Expected 'Function'";
    case 1016: return "Expected 'Sub'";
    case 1017: return "Expected 'Then'";
    case 1018: return "Expected 'Wend'";
    case 1019: return "Expected 'Loop'";
    case 1020: return "Expected 'Next'";
    case 1021: return "Expected 'Case'";
    case 1022: return "Expected 'Select'";
    case 1023: return "Expected expression";
    case 1024: return "Expected statement";
    case 1025: return "Expected end of statement";
    case 1026: return "Expected integer constant";
    case 1027: return "Expected 'While' or 'Until'";
    case 1029: return "Expected 'With'";
    case 1031: return "Invalid number";
    case 1032: return "Invalid character";
    case 1033: return "Unterminated string constant";
    case 1039: return "Invalid 'exit' statement";
    case 1041: return "Name redefined";
    case 1046: return "Expected 'In'";
    case 1047: return "Expected 'Class'";
    case 1049: return "Expected Let or Set or Get in property declaration";
    case 1050: return "Expected 'Property'";
    case 1052: return "Cannot have multiple default property/method in a Class";
    case 1053: return "Class initialize or terminate do not have arguments";
    case 1054: return "Property Set or Let must have at least one argument";
    case 1055: return "Unexpected 'Next'";
    case 5017: return "Syntax error in regular expression";
    // Numbers that are not VBScript's own, or need no wording of their own, take the shared text;
    // an empty answer is possible, so callers must allow for it.
    default: return com::VbErrorText(number);
    }
}

void ThrowRuntime(int number, std::string_view detail) {
    std::string_view text = ErrorText(number);
    // An unknown number still gets a description, so a script never sees an empty one from here.
    std::string description = text.empty() ? "Unknown runtime error" : std::string(text);
    // Number 500 with detail "x" reads "Variable is undefined: 'x'".
    if (!detail.empty()) description += ": '" + std::string(detail) + "'";
    throw VbError(number, kRuntimeSource, std::move(description));
}

void ThrowCompile(int number, int32_t line, int32_t column, std::string text) {
    VbError e(number, kCompileSource, std::string(ErrorText(number)));
    e.line = line;
    e.column = column;
    e.text = std::move(text);
    // Marks the position as final: Evaluator::Position leaves such an error alone, where it would
    // otherwise put the line of the running statement over it.
    e.positioned = true;
    throw e;
}

}  // namespace bv::script::vbs
