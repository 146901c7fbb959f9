// Path text operations of the file-system object; they never touch the disk (except
// AbsolutePath, which reads the current folder). Paths use "/".
#pragma once

#include <string>
#include <string_view>

#include "platform/com/ole_date.h"

namespace bv::fso {

// `folder` + "/" + `name`, with no doubled "/"; `name` alone when `folder` is empty.
std::string BuildPath(std::string_view folder, std::string_view name);
// The folder part: text before the last "/" (trailing "/" ignored); "/" for "/x"; "" when
// there is none.
std::string ParentFolderName(std::string_view path);
// The last component (trailing "/" ignored).
std::string FileName(std::string_view path);
// FileName without its extension.
std::string BaseName(std::string_view path);
// The text after the last "." of FileName; "" when it has none.
std::string ExtensionName(std::string_view path);
// The absolute form of `path` against the current folder (or `base` when given), with
// "." and ".." resolved in the text and doubled "/" removed; symbolic links are not
// followed. A trailing "/" is dropped except for the root.
std::string AbsolutePath(std::string_view path, std::string_view base = {});
// The current folder.
std::string CurrentFolder();

// File times as OLE dates, for the file items and their callers.
using com::OleDateFromTime;

}  // namespace bv::fso
