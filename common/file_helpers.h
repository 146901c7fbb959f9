// FileHelpers: file-system helpers shared by the front ends and the engine. No state;
// every failure is a ComError (number, source, description). Paths use "/"; the split
// functions split at the last "/". Numbers called "the system error" are the Win32 codes
// of the same meaning (2 file not found, 3 path not found, 5 access denied, ...).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "common/file_path.h"
#include "platform/com/variant.h"

namespace bv::FileHelpers {

// Makes `folder` the process's current folder; the system error, source
// "GetFullPathName", "Failed to set the current dir to " + folder.
void SetCurrentDir(const std::string& folder);
// The current folder; the system error, "GetFullPathName", "Failed to get the current dir".
std::string GetCurrentDir();
// The full path of `file`, a relative name resolved against `folder` (the current folder
// when empty), "." and ".." resolved in the text. The current folder is never changed.
// A name ending in "/" keeps it (a folder to which names are appended).
// Errors: 1 "No filename specified" for an empty name; "Failed to set the current dir
// to " + folder when `folder` is not a folder; 13 "Filename to long ..." for a result
// longer than the system allows. Source "GetFullPathName".
std::string GetFullPathName(const std::string& file, const std::string& folder = {});
// The text after the last "/"; the whole path when it has none.
std::string GetFileName(std::string_view path);
// Always true; `name` as GetFileName.
bool SplitFileName(std::string_view path, std::string& name);
// True with the text before the last "/"; false with "" when there is none.
bool SplitFilePath(std::string_view path, std::string& folder);
// The text after the last "." of the last component. Error 1, source "GetFilePath",
// "Failed to get the extension for the file " + path, when there is none.
std::string GetFileExtension(std::string_view path);
bool TryGetFileExtension(std::string_view path, std::string& extension);
// True when the path exists, file or folder.
bool FileExists(const std::string& path);
// True when the path exists, folder or file.
bool DirectoryExists(const std::string& path);
// Creates every missing folder along `path`.
void CreateDirectories(const std::string& path);
// Deletes the file (a read-only one only when `force`); the underlying number, source
// "DeleteFile", "Failed to delete the file [" + path + "]" CR LF + the underlying text.
void DeleteFile(const std::string& path, bool force);
// Replaces the file with exactly `text` (through a temporary file). Errors keep the
// underlying number and source: "Failed to open the file " + path + " for update " or
// "Failed to write to the file " + path, CR LF, the underlying text ("Permission denied").
void WriteTextFile(const std::string& path, const std::string& text);
// The whole file. "Failed to open the file " + path (or "Failed to read from the file "),
// CR LF, the underlying text; the underlying number and source.
std::string ReadTextFile(const std::string& path);
// The last-write time, UTC, to the second; the system error, source "GetFileSize",
// "Failed to get the size of file " + path.
com::Date GetFileTimeStamp(const std::string& path);
// There are no short names here: the path of an existing file or folder as given; the
// system error, "ConvertLongToShortPath", "Failed to convert path " + path otherwise.
std::string ConvertLongToShortPath(const com::Variant& path);
// The folder of the system's programs ("/usr/bin").
std::string GetSystemDirectory();
// The folder for temporary files, with a trailing "/".
std::string GetTempPath();
// A new, empty file in GetTempPath() whose name starts with `prefix`; the system error,
// "GetTempFileName", "Failed to get temp file name".
std::string GetTempFileName(const std::string& prefix);
// `path` relative to `folder` ("./sub/file", "../x/file"; a trailing "/" of `path` is
// kept); the path unchanged when it has no relative form (either is not absolute).
std::string GetRelativePath(const std::string& path, const std::string& folder);
// The same for a file: its folder part made relative, then "/" and its name; the path
// unchanged when it has no folder part or no relative form.
std::string GetFileRelativePath(const std::string& file, const std::string& folder);
// Asks the user for a folder (starting at `startFolder`); 32755, "SelectDirectory",
// "Cancel was selected" when the user cancels.
std::string SelectDirectory(intptr_t ownerWindow, const std::string& title, const std::string& startFolder);
// Waits for a child process and returns its exit code. Without limit, or with a time-out
// of 0, until it ends; otherwise error 1, "WaitOnProgram", "Timed out waiting for process "
// + id + " to complete" once more than `timeoutSeconds` second boundaries have passed
// (the process keeps running). Sleeps between polls.
int32_t WaitOnProgram(pid_t processId, bool waitWithoutLimit, int32_t timeoutSeconds);

}  // namespace bv::FileHelpers
