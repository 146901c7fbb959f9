/*
 * Does file and folder work through POSIX calls and raises failures as VB errors. Disk operations
 * test the path with the small helpers at the top, then act, and errno values become error numbers
 * in ThrowFileError. Streams that write are opened by one shared private method, while a stream
 * that reads is given the whole file at once. File and folder objects are handed out with absolute
 * paths. C++ callers use the methods directly; scripts reach the same methods by name through the
 * dispatch table, under the class name registered when the library loads.
 */
#include "platform/fso/file_system_object.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/fso/fso_error.h"
#include "platform/fso/paths.h"
#include "platform/os/read_file.h"
#include "platform/os/temp_files.h"

namespace bv::fso {
namespace {

// Follows symbolic links, so a link to a file counts as a file. An empty path or a stat that fails
// for whatever reason is just false; callers choose the error themselves.
bool StatIs(const std::string& path, mode_t type) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// Uses lstat, unlike StatIs, so a link whose target is gone still counts as existing. Copy, move
// and create therefore see that name as taken.
bool Exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && lstat(path.c_str(), &st) == 0;
}

// The whole file; throws the file error.
std::string ReadFile(const std::string& path) {
    // A folder is refused up front, so reading one is 70 and does not depend on how the read
    // itself would fail.
    if (StatIs(path, S_IFDIR)) ThrowFileError(EISDIR, path);
    std::string out;
    if (int err = os::ReadWholeFile(path, out)) ThrowFileError(err, path);
    return out;
}

// A read-only file is never replaced: 70 "Permission denied", decided by the file's mode
// bits (no write bit for its owner) as DeleteFile decides, so that root, whom the access
// check lets through, is refused too.
void RefuseReadOnly(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a read-only file is refused as well. A missing file passes,
    // since there is nothing to replace. With mode 0444 the owner's write bit is off and the call
    // throws 70.
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR))
        ThrowFileError(EACCES, path);
}

// Every path that replaces a file comes through here or through OpenForWriting.
void WriteFile(const std::string& path, const std::string& data) {
    RefuseReadOnly(path);
    try {
        os::WriteFileAtomically(path, data);
    } catch (const std::system_error& e) {
        // The code's value is passed on as an errno, so callers meet the same numbers here as from
        // the direct system calls.
        ThrowFileError(e.code().value(), path);
    }
}

// The destination of a copy or move: into the folder when it ends in "/".
std::string Destination(const std::string& source, const std::string& destination) {
    // Copying "/a/x.txt" to "/d/" gives "/d/x.txt". Without the trailing "/" the text is taken as
    // the full target name, even if a folder of that name exists.
    if (!destination.empty() && destination.back() == '/') return destination + FileName(source);
    return destination;
}

// Returning errno rather than -1 stops the nftw walk at the first entry that cannot be removed and
// carries the cause back as nftw's result.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path) == 0 ? 0 : errno; }

}  // namespace

const com::DispatchTable<FileSystemObject>& FileSystemObject::Table() {
    using F = FileSystemObject;
    // Built once, on the first call. The defaults here fill in arguments that a dispatch call
    // leaves out; C++ callers get theirs from the header, so the two sets must be changed
    // together.
    static const com::DispatchTable<F> t =
        com::DispatchTable<F>("FileSystemObject")
            .Method("FileExists", &F::FileExists)
            .Method("FolderExists", &F::FolderExists)
            .Method("CreateFolder", &F::CreateFolder)
            .Method("DeleteFile", &F::DeleteFile, com::Defaults{com::Variant(false)})
            .Method("DeleteFolder", &F::DeleteFolder, com::Defaults{com::Variant(false)})
            .Method("CopyFile", &F::CopyFile, com::Defaults{com::Variant(true)})
            .Method("MoveFile", &F::MoveFile)
            .Method("GetFile", &F::GetFile)
            .Method("GetFolder", &F::GetFolder)
            .Method("OpenTextFile", &F::OpenTextFile,
                    com::Defaults{com::Variant(int32_t{ForReading}), com::Variant(false), com::Variant(int32_t{TristateFalse})})
            .Method("CreateTextFile", &F::CreateTextFile, com::Defaults{com::Variant(true), com::Variant(false)})
            .Method("BuildPath", &F::BuildPath)
            .Method("GetParentFolderName", &F::GetParentFolderName)
            .Method("GetFileName", &F::GetFileName)
            .Method("GetBaseName", &F::GetBaseName)
            .Method("GetExtensionName", &F::GetExtensionName)
            .Method("GetAbsolutePathName", &F::GetAbsolutePathName)
            .Method("GetTempName", &F::GetTempName);
    return t;
}

bool FileSystemObject::FileExists(const std::string& path) const { return StatIs(path, S_IFREG); }
bool FileSystemObject::FolderExists(const std::string& path) const { return StatIs(path, S_IFDIR); }

com::Ptr<Folder> FileSystemObject::CreateFolder(const std::string& path) const {
    if (path.empty()) com::ThrowVbError(com::vb::PathNotFound, kSource);
    // The umask narrows 0777. An existing path gives EEXIST, hence 58; a missing parent gives
    // ENOENT, which ThrowFileError turns into 76.
    if (mkdir(path.c_str(), 0777) != 0) ThrowFileError(errno, path);
    // The absolute path keeps the object pointing at the same folder if the current folder changes
    // later, as its properties read the disk when asked.
    return com::MakePtr<Folder>(AbsolutePath(path));
}

void FileSystemObject::DeleteFile(const std::string& path, bool force) const {
    struct stat st {};
    // lstat lets a link be deleted itself, even when its target is gone. A folder is reported as a
    // missing file, not deleted.
    if (path.empty() || lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        ThrowFileError(ENOENT, path);
    // unlink asks for write access to the containing folder, not to the file, so the read-only
    // rule has to be checked here. Links are exempt because only the link goes, not what it points
    // to.
    if (!force && !S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) ThrowFileError(EACCES, path);
    if (unlink(path.c_str()) != 0) ThrowFileError(errno, path);
}

void FileSystemObject::DeleteFolder(const std::string& path, bool force) const {
    (void)force;  // permissions of the entries inside decide, as they do for rm -r
    if (!StatIs(path, S_IFDIR)) com::ThrowVbError(com::vb::PathNotFound, kSource);
    // FTW_DEPTH visits the contents before their folder, which must be empty when it is removed.
    // FTW_PHYS keeps the walk from following links, so a link inside is removed and its target is
    // left alone.
    int rc = nftw(path.c_str(), &RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    // A positive result is the errno returned by RemoveEntry; -1 is nftw's own failure, with the
    // cause in errno. Entries removed before the failure stay removed.
    if (rc != 0) ThrowFileError(rc > 0 ? rc : errno, path);
}

void FileSystemObject::CopyFile(const std::string& source, const std::string& destination, bool overwrite) const {
    if (!StatIs(source, S_IFREG)) ThrowFileError(ENOENT, source);
    std::string target = Destination(source, destination);
    // Tested before `overwrite`, so a target that is a folder gives 70 whatever the flag says.
    if (StatIs(target, S_IFDIR)) ThrowFileError(EISDIR, target);
    if (!overwrite && Exists(target)) ThrowFileError(EEXIST, target);
    // Must be read before WriteFile, after which the target exists in either case. A replaced file
    // does not get the source's mode.
    const bool replacing = Exists(target);
    WriteFile(target, ReadFile(source));
    // A new copy takes the source's permissions (a script stays executable).
    struct stat st {};
    if (!replacing && stat(source.c_str(), &st) == 0) chmod(target.c_str(), st.st_mode & 07777);
}

void FileSystemObject::MoveFile(const std::string& source, const std::string& destination) const {
    if (!Exists(source)) ThrowFileError(ENOENT, source);
    std::string target = Destination(source, destination);
    // rename would silently replace an existing file, so the target is checked first. Moving a
    // file onto itself also ends here, with 58.
    if (Exists(target)) ThrowFileError(EEXIST, target);
    if (rename(source.c_str(), target.c_str()) == 0) return;
    // Only a regular file can be carried across file systems by copying; a folder fails with the
    // error of the rename.
    if (errno != EXDEV || !StatIs(source, S_IFREG)) ThrowFileError(errno, target);
    WriteFile(target, ReadFile(source));  // another file system: copy, then delete
    if (unlink(source.c_str()) != 0) ThrowFileError(errno, source);
}

com::Ptr<File> FileSystemObject::GetFile(const std::string& path) const {
    if (!StatIs(path, S_IFREG)) ThrowFileError(ENOENT, path);
    return com::MakePtr<File>(AbsolutePath(path));
}

com::Ptr<Folder> FileSystemObject::GetFolder(const std::string& path) const {
    if (!StatIs(path, S_IFDIR)) com::ThrowVbError(com::vb::PathNotFound, kSource);
    return com::MakePtr<Folder>(AbsolutePath(path));
}

com::Ptr<TextStream> FileSystemObject::OpenForWriting(const std::string& path, IOMode mode, bool unicode) const {
    if (path.empty()) com::ThrowVbError(com::vb::PathNotFound, kSource);
    if (StatIs(path, S_IFDIR)) ThrowFileError(EISDIR, path);
    const std::string parent = ParentFolderName(path);
    // A bare name such as "x.txt" has no parent text, so the current folder is the one checked.
    const std::string folder = parent.empty() ? std::string(".") : parent;
    if (!StatIs(folder, S_IFDIR)) com::ThrowVbError(com::vb::PathNotFound, kSource);
    // The text is put in place on Close through a temporary file beside it: both the file
    // and its folder must be writable, and that is best known now.
    RefuseReadOnly(path);
    // A new file needs only a writable folder; an existing one must be writable itself too.
    if ((Exists(path) && access(path.c_str(), W_OK) != 0) || access(folder.c_str(), W_OK) != 0)
        ThrowFileError(EACCES, path);
    // Only appending loads the old text, to hand it to the stream. For writing, the stream starts
    // empty while the old file stays on disk for now.
    std::string existing = mode == ForAppending && Exists(path) ? ReadFile(path) : std::string();
    if (!Exists(path)) {
        // The file exists from the moment it is opened, empty until the stream closes.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL makes the open fail with EEXIST, so 58, if the file appeared after the check
        // above.
        if (fd < 0) ThrowFileError(errno, path);
        close(fd);
    }
    return com::MakePtr<TextStream>(path, mode, unicode, std::move(existing));
}

com::Ptr<TextStream> FileSystemObject::OpenTextFile(const std::string& path, int32_t mode, bool create,
                                                    int32_t format) const {
    if (mode != ForReading && mode != ForWriting && mode != ForAppending)
        com::ThrowVbError(com::vb::InvalidProcedureCall, kSource);
    // Only TristateTrue selects Unicode; other values are accepted and open the file as
    // non-Unicode.
    const bool unicode = format == TristateTrue;
    // `create` plays no part in reading: a missing file fails in ReadFile even when it is true.
    if (mode == ForReading) return com::MakePtr<TextStream>(path, ForReading, unicode, ReadFile(path));
    if (!create && !Exists(path)) ThrowFileError(ENOENT, path);
    return OpenForWriting(path, static_cast<IOMode>(mode), unicode);
}

com::Ptr<TextStream> FileSystemObject::CreateTextFile(const std::string& path, bool overwrite, bool unicode) const {
    if (!overwrite && Exists(path)) ThrowFileError(EEXIST, path);
    return OpenForWriting(path, ForWriting, unicode);
}

std::string FileSystemObject::BuildPath(const std::string& path, const std::string& name) const {
    // The fso:: prefix is needed: a plain BuildPath would find this method first and call itself
    // without end.
    return fso::BuildPath(path, name);
}
std::string FileSystemObject::GetParentFolderName(const std::string& path) const { return ParentFolderName(path); }
std::string FileSystemObject::GetFileName(const std::string& path) const { return FileName(path); }
std::string FileSystemObject::GetBaseName(const std::string& path) const { return BaseName(path); }
std::string FileSystemObject::GetExtensionName(const std::string& path) const { return ExtensionName(path); }
std::string FileSystemObject::GetAbsolutePathName(const std::string& path) const { return AbsolutePath(path); }
std::string FileSystemObject::GetTempName() const { return os::TempName(); }

void RegisterFsoClasses() {
    com::ClassRegistry::Instance().Register("Scripting.FileSystemObject", &com::MakeDispatch<FileSystemObject>);
}

namespace {
// Its constructor runs during static initialization, so the class can be created by name without
// an explicit call to RegisterFsoClasses.
const com::LibraryRegistrar registrar(&RegisterFsoClasses);
}

}  // namespace bv::fso
