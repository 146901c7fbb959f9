/*
 * Splits and converts paths as plain text, without looking at the disk; GetAppPath applies
 * GetFilePath to the path that os::ProgramFile reports.
 */
#include "common/file_path.h"

#include "platform/com/com_error.h"
#include "platform/os/program_path.h"

namespace bv {

std::string GetFilePath(std::string_view file) {
    auto slash = file.rfind('/');
    if (slash == std::string_view::npos)
        throw com::ComError(1, "GetFilePath", "Failed to get the path for the file " + std::string(file));
    // A trailing "/" only loses itself: "/a/b/" gives "/a/b".
    return std::string(file.substr(0, slash));
}

std::string ToLinuxPath(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

std::string FileHelpers::GetAppPath() { return GetFilePath(os::ProgramFile()); }

}  // namespace bv
