// FileSystemObject: files, folders and text streams for the engine and for scripts.
// Creatable as "Scripting.FileSystemObject". Errors are the file errors of fso_error.h.
// Names are taken literally: no wildcards are expanded.
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"
#include "platform/fso/file_items.h"
#include "platform/fso/text_stream.h"

namespace bv::fso {

class FileSystemObject : public com::DispatchImpl<FileSystemObject> {
public:
    static const com::DispatchTable<FileSystemObject>& Table();

    // True for an existing file (not a folder).
    bool FileExists(const std::string& path) const;
    // True for an existing folder.
    bool FolderExists(const std::string& path) const;
    // 58 when it exists, 76 when its parent does not.
    com::Ptr<Folder> CreateFolder(const std::string& path) const;
    // 53 when missing; 70 for a read-only file unless `force`.
    void DeleteFile(const std::string& path, bool force = false) const;
    // Deletes the folder with everything in it; 76 when missing.
    void DeleteFolder(const std::string& path, bool force = false) const;
    // A destination ending in "/" is a folder to copy into. 58 when the destination
    // exists and `overwrite` is false.
    void CopyFile(const std::string& source, const std::string& destination, bool overwrite = true) const;
    // 58 when the destination exists.
    void MoveFile(const std::string& source, const std::string& destination) const;
    com::Ptr<File> GetFile(const std::string& path) const;
    com::Ptr<Folder> GetFolder(const std::string& path) const;
    // `mode` 1 reading, 2 writing, 8 appending; `create` makes a missing file for writing
    // or appending; `format` -1 opens as Unicode (UTF-16LE).
    com::Ptr<TextStream> OpenTextFile(const std::string& path, int32_t mode = ForReading, bool create = false,
                                      int32_t format = TristateFalse) const;
    com::Ptr<TextStream> CreateTextFile(const std::string& path, bool overwrite = true, bool unicode = false) const;
    std::string BuildPath(const std::string& path, const std::string& name) const;
    std::string GetParentFolderName(const std::string& path) const;
    std::string GetFileName(const std::string& path) const;
    std::string GetBaseName(const std::string& path) const;
    std::string GetExtensionName(const std::string& path) const;
    std::string GetAbsolutePathName(const std::string& path) const;
    std::string GetTempName() const;

private:
    com::Ptr<TextStream> OpenForWriting(const std::string& path, IOMode mode, bool unicode) const;
};

// Registers "Scripting.FileSystemObject" with com::ClassRegistry (also done when the
// library is loaded).
void RegisterFsoClasses();

}  // namespace bv::fso
