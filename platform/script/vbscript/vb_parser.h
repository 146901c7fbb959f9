// The VBScript parser: tokens to a Unit (statements, procedures, classes). Throws
// VbError with VBScript's compilation numbers (1002 "Syntax error", 1024 "Expected
// statement", ...) at the line and column of the offending token.
#pragma once

#include <memory>
#include <string>

#include "platform/script/vbscript/vb_ast.h"

namespace bv::script::vbs {

enum class ParseMode { Program, Expression };

// Parses `source` (whose first line is `firstLine`). In Expression mode the unit's body
// is one CallStmt holding the expression.
std::unique_ptr<Unit> Parse(std::string source, ParseMode mode = ParseMode::Program, int32_t firstLine = 1);

// True for the words that cannot name a variable.
bool IsReservedWord(std::string_view name) noexcept;

}  // namespace bv::script::vbs
