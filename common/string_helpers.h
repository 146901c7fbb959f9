// StringHelpers: splitting a program's command line into arguments, and the value of a
// hexadecimal text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bv::StringHelpers {

// The arguments of `commandLine`, in order. Only the blank separates (tabs do not); runs
// of blanks give no empty arguments. A double quote at the start of an argument opens a
// quoted part, which may hold blanks and ends at the next quote (or the end of the
// text); "" gives no argument. A quote inside an argument drops the argument's first
// character and stays in the text; callers that want none remove the quotes afterwards.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The value of the hexadecimal digits of `text` ("" gives 0). Error 6 "Overflow" when it
// leaves the signed 32-bit range; error 5 with source "HexToDec" and "Invalid Hex char "
// followed by the character for any other character.
int32_t HexToDec(std::string_view text);

}  // namespace bv::StringHelpers
