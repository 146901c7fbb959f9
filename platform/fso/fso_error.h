// The errors of file operations, as the file-system object raises them: 53 "File not
// found", 58 "File already exists", 70 "Permission denied", 76 "Path not found", and the
// system's own text for anything else.
#pragma once

#include <string>

namespace bv::fso {

inline constexpr const char* kSource = "Scripting.FileSystemObject";

// Throws the ComError for errno `err` met on `path`. ENOENT is "Path not found" when the
// folder that should hold `path` is missing, else "File not found".
[[noreturn]] void ThrowFileError(int err, const std::string& path);

// The VB error number ThrowFileError would use for `err` on `path`.
int FileErrorNumber(int err, const std::string& path);

}  // namespace bv::fso
