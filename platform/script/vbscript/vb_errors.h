// The errors of the VBScript engine: its run-time and compilation numbers with their
// texts, and the exception that carries one with the position where it happened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/com_error.h"

namespace bv::script::vbs {

constexpr const char* kRuntimeSource = "VBScript runtime error";
constexpr const char* kCompileSource = "VBScript compilation error";

// VBScript's own numbers beyond the VB run-time ones.
namespace err {
constexpr int OutOfStack = 28;
constexpr int SubNotDefined = 35;
constexpr int ObjectNotCollection = 451;
constexpr int VariableUndefined = 500;
constexpr int IllegalAssignment = 501;
constexpr int InvalidReference = 505;
constexpr int ClassNotDefined = 506;
constexpr int SyntaxError = 1002;
constexpr int ExpectedColon = 1003;
constexpr int ExpectedLParen = 1005;
constexpr int ExpectedRParen = 1006;
constexpr int ExpectedIdentifier = 1010;
constexpr int ExpectedEqual = 1011;
constexpr int ExpectedIf = 1012;
constexpr int ExpectedTo = 1013;
constexpr int ExpectedEnd = 1014;
constexpr int ExpectedFunction = 1015;
constexpr int ExpectedSub = 1016;
constexpr int ExpectedThen = 1017;
constexpr int ExpectedWend = 1018;
constexpr int ExpectedLoop = 1019;
constexpr int ExpectedNext = 1020;
constexpr int ExpectedCase = 1021;
constexpr int ExpectedSelect = 1022;
constexpr int ExpectedExpression = 1023;
constexpr int ExpectedStatement = 1024;
constexpr int ExpectedEndOfStatement = 1025;
constexpr int ExpectedInteger = 1026;
constexpr int ExpectedWhileUntil = 1027;
constexpr int ExpectedWith = 1029;
constexpr int InvalidNumber = 1031;
constexpr int InvalidCharacter = 1032;
constexpr int UnterminatedString = 1033;
constexpr int InvalidExit = 1039;
constexpr int NameRedefined = 1041;
constexpr int ExpectedIn = 1046;
constexpr int ExpectedClass = 1047;
constexpr int ExpectedProperty = 1050;
constexpr int ExpectedLetSetGet = 1049;
constexpr int MultipleDefault = 1052;
constexpr int InitTermArgs = 1053;
constexpr int PropertyNeedsArgument = 1054;
constexpr int UnexpectedNext = 1055;
}  // namespace err

// The text of a VBScript error number ("Type mismatch", "Expected 'End'"); VB's
// standard text for the numbers VBScript shares with it; empty when unknown.
std::string_view ErrorText(int number) noexcept;

// An error inside the engine: number, source and description, and once known the
// 1-based line and 0-based column of the statement (or token) where it happened.
class VbError : public com::ComError {
public:
    VbError(com::HRESULT number, std::string source, std::string description)
        : com::ComError(number, std::move(source), std::move(description)) {}
    int32_t line = 0;
    int32_t column = 0;
    std::string text;          // the source line
    bool positioned = false;
    bool fatal = false;        // a stop (time limit, cancel): On Error does not catch it
};

// A run-time error with its standard text; `detail` (a name) is added as ": 'detail'".
[[noreturn]] void ThrowRuntime(int number, std::string_view detail = {});
// A compilation error at a position of the code.
[[noreturn]] void ThrowCompile(int number, int32_t line, int32_t column, std::string text);

}  // namespace bv::script::vbs
