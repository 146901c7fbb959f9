// GetFilePath and GetAppPath: the folder of a file name and of the running program;
// ToLinuxPath: a path a user brought from Windows, made a path here.
#pragma once

#include <string>
#include <string_view>

namespace bv {

// The text before the last "/" of `file` ("" for a name whose only "/" is its first
// character). Error 1, source "GetFilePath", "Failed to get the path for the file " +
// the name, when it holds no "/".
std::string GetFilePath(std::string_view file);

// A user-given path (workspace files, templates, the command line) with every "\" turned
// into "/", and nothing else changed: only "/" separates folders here. A drive letter,
// a UNC prefix or a name's case stay as they are ("C:\a" becomes "C:/a").
std::string ToLinuxPath(std::string_view path);

namespace FileHelpers {
// The folder of the running program's file (the host program, not a library), without a
// trailing "/".
std::string GetAppPath();
}  // namespace FileHelpers

}  // namespace bv
