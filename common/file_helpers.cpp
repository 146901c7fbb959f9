/*
 * Wraps POSIX calls and the fso, os and ui layers in helpers that report failure as com::ComError.
 * Raw errno values go through ThrowSystem, which turns them into Win32 numbers, while the text and
 * delete functions catch a ComError from the layer below and rethrow it with the path added. The
 * splitting functions work on the text alone, whereas GetFullPathName also checks its base folder
 * on disk. GetRelativePath and GetFileRelativePath both rest on RelativePath, which compares whole
 * components of absolute paths.
 */
#include "common/file_helpers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/fso/file_system_object.h"
#include "platform/fso/paths.h"
#include "platform/os/os_error.h"
#include "platform/os/process.h"
#include "platform/os/temp_files.h"
#include "platform/ui/folder_browser.h"

namespace bv::FileHelpers {
namespace {

// `err` is an errno value. Because this never returns, a function such as GetTempFileName can end
// in a catch block without a return statement.
[[noreturn]] void ThrowSystem(int err, const char* source, const std::string& text) {
    throw com::ComError(static_cast<com::HRESULT>(os::Win32ErrorFromErrno(err)), source, text);
}

// stat follows symbolic links, so a link to a folder counts as one; a path that cannot be examined
// gives false.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Empty parts are dropped: "/a//b/" gives "a" and "b". The results are views into the text behind
// `path`, which must outlive them.
std::vector<std::string_view> Components(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return parts;
}

// `resolved` with the trailing "/" that `given` ends with: a folder written with one keeps
// it, so that names can still be appended to it directly.
std::string KeepTrailingSlash(std::string resolved, std::string_view given) {
    if (!given.empty() && given.back() == '/' && (resolved.empty() || resolved.back() != '/')) resolved += '/';
    return resolved;
}

// The relative path from the folder `from` to `to`; false when there is none.
bool RelativePath(const std::string& from, const std::string& to, std::string& out) {
    if (from.empty() || to.empty() || from.front() != '/' || to.front() != '/') return false;
    // Named strings, because the views in fa and fb point into them until `out` is built.
    std::string a = fso::AbsolutePath(from), b = fso::AbsolutePath(to);
    auto fa = Components(a), fb = Components(b);
    size_t common = 0;
    while (common < fa.size() && common < fb.size() && fa[common] == fb[common]) ++common;
    // "." stands for `from` itself when it contains `to`: from "/a" to "/a/b" gives "./b".
    // Otherwise each component of `from` past the common part becomes "..": from "/a/b" to
    // "/a/c/d", one is common, so ".." and then "/c/d" give "../c/d".
    std::string rel = common == fa.size() ? "." : "";
    for (size_t i = common; i < fa.size(); ++i) rel += rel.empty() ? ".." : "/..";
    for (size_t i = common; i < fb.size(); ++i) {
        rel += '/';
        rel += fb[i];
    }
    out = rel;
    return true;
}

}  // namespace

void SetCurrentDir(const std::string& folder) {
    if (chdir(folder.c_str()) != 0) ThrowSystem(errno, "GetFullPathName", "Failed to set the current dir to " + folder);
}

std::string GetCurrentDir() {
    std::vector<char> buf(4096);
    while (!getcwd(buf.data(), buf.size())) {
        // ERANGE only means that the buffer is too small, so it is doubled and the call repeated;
        // any other error is final.
        if (errno != ERANGE) ThrowSystem(errno, "GetFullPathName", "Failed to get the current dir");
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

std::string GetFullPathName(const std::string& file, const std::string& folder) {
    if (file.empty()) throw com::ComError(1, "GetFullPathName", "No filename specified");
    std::string base;
    if (!folder.empty()) {
        if (!IsFolder(folder)) {
            struct stat st {};
            // When stat succeeds the path exists but is no folder, and errno holds nothing useful,
            // so ENOTDIR is supplied.
            int err = stat(folder.c_str(), &st) == 0 ? ENOTDIR : errno;
            ThrowSystem(err, "GetFullPathName", "Failed to set the current dir to " + folder);
        }
        // `folder` may itself be relative, so it is made absolute against the current folder
        // before `file` is resolved against it.
        base = fso::AbsolutePath(folder, GetCurrentDir());
    } else {
        base = GetCurrentDir();
    }
    std::string full = KeepTrailingSlash(fso::AbsolutePath(file, base), file);
    // PATH_MAX counts the terminating null, so a text of exactly that length is already too long.
    if (full.size() >= PATH_MAX)
        throw com::ComError(com::vb::TypeMismatch, "GetFullPathName",
                            "Filename to long max length is 256 Path [" + folder + "] Filename [" + file + "]");
    return full;
}

std::string GetFileName(std::string_view path) {
    auto slash = path.rfind('/');
    // A path ending in "/" gives an empty name.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool SplitFileName(std::string_view path, std::string& name) {
    name = GetFileName(path);
    return true;
}

bool SplitFilePath(std::string_view path, std::string& folder) {
    auto slash = path.rfind('/');
    // "/x" and "x" both give an empty folder; only the return value, true for the first and false
    // for the second, tells them apart.
    folder = slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
    return slash != std::string_view::npos;
}

bool TryGetFileExtension(std::string_view path, std::string& extension) {
    // A "." in a folder name is no extension of the file.
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        extension.clear();
        return false;
    }
    // A trailing dot counts as an extension that is empty: "x." gives true and "". A leading dot
    // is treated like any other, so ".abc" gives "abc".
    extension = std::string(path.substr(dot + 1));
    return true;
}

std::string GetFileExtension(std::string_view path) {
    std::string ext;
    if (!TryGetFileExtension(path, ext))
        throw com::ComError(1, "GetFilePath", "Failed to get the extension for the file " + std::string(path));
    return ext;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // Any failure of stat gives false, including a folder on the way that may not be searched.
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool DirectoryExists(const std::string& path) { return FileExists(path); }

void CreateDirectories(const std::string& path) {
    fso::FileSystemObject fs;
    // A failure names the folder asked for and the one that could not be made; the
    // number and source stay those of the underlying error.
    const std::string context = "Failed to create the folder " + path;
    // Tries each prefix from the outermost inwards, so that a parent exists before its child is
    // made. The search starts at 1 to skip a leading "/": "/a/b" gives "/a", then "/a/b". Folders
    // made before a failure stay.
    for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        if (!prefix.empty()) {
            if (!FileExists(prefix)) {
                try {
                    fs.CreateFolder(prefix);
                } catch (const com::ComError& e) {
                    throw com::ComError(e.number(), e.source(),
                                        context + "\r\n" + e.description() + ": " + prefix);
                }
            } else if (!IsFolder(prefix)) {
                throw com::ComError(com::vb::PathNotFound, "CreateDirectories",
                                    context + "\r\n" + prefix + " is a file, not a folder");
            }
        }
        // The second test ends the loop at a trailing "/", whose prefix has just been handled.
        if (slash == std::string::npos || slash + 1 == path.size()) break;
    }
}

void DeleteFile(const std::string& path, bool force) {
    try {
        fso::FileSystemObject().DeleteFile(path, force);
    } catch (const com::ComError& e) {
        throw com::ComError(e.number(), "DeleteFile", "Failed to delete the file [" + path + "]\r\n" + e.description());
    }
}

void WriteTextFile(const std::string& path, const std::string& text) {
    fso::FileSystemObject fs;
    com::Ptr<fso::TextStream> stream;
    try {
        stream = fs.OpenTextFile(path, fso::ForWriting, true);
    } catch (const com::ComError& e) {
        throw e.WithContext("Failed to open the file " + path + " for update ");
    }
    try {
        stream->Write(text);
        // Close stays inside the try so that an error raised on closing is reported as a failed
        // write too.
        stream->Close();
    } catch (const com::ComError& e) {
        throw e.WithContext("Failed to write to the file " + path);
    }
}

std::string ReadTextFile(const std::string& path) {
    fso::FileSystemObject fs;
    com::Ptr<fso::TextStream> stream;
    try {
        stream = fs.OpenTextFile(path, fso::ForReading);
    } catch (const com::ComError& e) {
        throw e.WithContext("Failed to open the file " + path);
    }
    try {
        // An empty file is at its end at once and gives "" without ReadAll being called.
        std::string text = stream->AtEndOfStream() ? std::string() : stream->ReadAll();
        stream->Close();
        return text;
    } catch (const com::ComError& e) {
        throw e.WithContext("Failed to read from the file " + path);
    }
}

com::Date GetFileTimeStamp(const std::string& path) {
    struct stat st {};
    // An empty path never reaches stat, so errno would be left over from some earlier call; ENOENT
    // is used instead.
    if (path.empty() || stat(path.c_str(), &st) != 0)
        ThrowSystem(path.empty() ? ENOENT : errno, "GetFileSize", "Failed to get the size of file " + path);
    return fso::OleDateFromTime(st.st_mtime, false);
}

std::string ConvertLongToShortPath(const com::Variant& path) {
    std::string p = com::CStr(path);
    struct stat st {};
    if (p.empty() || stat(p.c_str(), &st) != 0)
        ThrowSystem(p.empty() ? ENOENT : errno, "ConvertLongToShortPath", "Failed to convert path " + p);
    return p;
}

std::string GetSystemDirectory() { return "/usr/bin"; }

std::string GetTempPath() { return os::TempFolder(); }

std::string GetTempFileName(const std::string& prefix) {
    try {
        return os::CreateTempFile(prefix, ".tmp", GetTempPath());
    } catch (const std::system_error& e) {
        ThrowSystem(e.code().value(), "GetTempFileName", "Failed to get temp file name");
    }
}

std::string GetRelativePath(const std::string& path, const std::string& folder) {
    std::string rel;
    return RelativePath(folder, path, rel) ? KeepTrailingSlash(rel, path) : path;
}

std::string GetFileRelativePath(const std::string& file, const std::string& folder) {
    std::string dir, name, rel;
    if (!SplitFilePath(file, dir)) return file;
    SplitFileName(file, name);
    // A file directly under the root, such as "/f", splits into an empty folder, which
    // RelativePath would refuse. As "/", seen from "/a", it gives ".." and the result "../f".
    if (dir.empty()) dir = "/";
    if (!RelativePath(folder, dir, rel)) return file;
    return rel + "/" + name;
}

std::string SelectDirectory(intptr_t ownerWindow, const std::string& title, const std::string& startFolder) {
    auto chosen = ui::CurrentFolderBrowser()->Browse(ownerWindow, title, ui::kBrowseFileSystemOnly, startFolder);
    if (!chosen) throw com::ComError(32755, "SelectDirectory", "Cancel was selected");
    return *chosen;
}

int32_t WaitOnProgram(pid_t processId, bool waitWithoutLimit, int32_t timeoutSeconds) {
    const std::time_t start = std::time(nullptr);
    // Declared to return int32_t, though it only throws, so that the catch block below can return
    // its result.
    auto fail = [](const std::system_error& e) -> int32_t {
        throw com::ComError(static_cast<com::HRESULT>(os::Win32ErrorFromErrno(e.code().value())), "",
                            os::ErrnoMessage(e.code().value()));
    };
    try {
        if (waitWithoutLimit || timeoutSeconds == 0) return *os::WaitForProcess(processId, -1);
        for (;;) {
            // The exit code is asked for before the clock is checked, so a process that has ended
            // is reported as such even when the time is up.
            if (auto code = os::TryGetExitCode(processId)) return *code;
            // Both times are whole seconds and the test is strict: with a limit of 5 it fires at a
            // difference of 6, which is between 5 and 6 real seconds after the start. A negative
            // limit fires on the first poll that finds the process running.
            if (std::time(nullptr) - start > timeoutSeconds)
                throw com::ComError(1, "WaitOnProgram",
                                    "Timed out waiting for process " + std::to_string(processId) + " to complete");
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    } catch (const std::system_error& e) {
        return fail(e);
    }
}

}  // namespace bv::FileHelpers
