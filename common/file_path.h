// GetFilePath and GetAppPath: the folder of a file name and of the running program.
#pragma once

#include <string>
#include <string_view>

namespace bv {

// The text before the last "/" of `file` ("" for a name whose only "/" is its first
// character). Error 1, source "GetFilePath", "Failed to get the path for the file " +
// the name, when it holds no "/".
std::string GetFilePath(std::string_view file);

// A path the user wrote for Windows, for Linux: every "\" becomes "/", nothing else.
std::string ToLinuxPath(std::string_view path);

namespace FileHelpers {
// The folder of the running program's file (the host program, not a library), without a
// trailing "/".
std::string GetAppPath();
}  // namespace FileHelpers

}  // namespace bv
