/*
 * Implements two helper objects for scripts, one for files and folders and one for assorted
 * services such as GUIDs, registry lookups and new collections. Each publishes its members by name
 * through a dispatch table, and most of them pass the work on to shared helpers. Existence tests,
 * folder creation and deletion first turn the script's name into a full path based on the owner's
 * output path, while the other members don't use that folder.
 */
#include "codegen/script/file_object.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "codegen/script/script_runner.h"
#include "common/file_helpers.h"
#include "common/registry.h"
#include "helpers/bv_collection.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/vb_collection.h"
#include "platform/os/guid.h"

namespace bv::script {

namespace {

// Exactly this path exists, as a file or a folder (no pattern is ever expanded).
bool PathExists(const std::string& path) {
    // stat follows symbolic links, so a link whose target is gone counts as absent. So does a path
    // that can't be examined, for instance for lack of permission on a parent folder.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

// The table is built on the first call and lives until the program ends, which is why a reference
// can be returned. The strings are the names scripts use, so changing one breaks the scripts that
// call it.
const com::DispatchTable<FileObject>& FileObject::Table() {
    static const com::DispatchTable<FileObject> t =
        com::DispatchTable<FileObject>("FileObject")
            .Get("DoesFileExist", &FileObject::DoesFileExist)
            .Get("DoesDirExist", &FileObject::DoesDirExist)
            .Method("MkDir", &FileObject::MkDir)
            .Method("SystemPath", &FileObject::SystemPath)
            .Method("TempPath", &FileObject::TempPath)
            .Method("CodeGenPath", &FileObject::CodeGenPath)
            .Method("DeleteFile", &FileObject::DeleteFile)
            .Method("GetPathRelativeTo", &FileObject::GetPathRelativeTo);
    return t;
}

// Without an owner the base folder passed on is empty.
std::string FileObject::Resolve(const std::string& name) const {
    const std::string folder = owner_ ? owner_->OutputPath() : std::string();
    return FileHelpers::GetFullPathName(name, folder);
}

bool FileObject::DoesFileExist(const std::string& filename) const { return PathExists(Resolve(filename)); }

bool FileObject::DoesDirExist(const std::string& DirName) const { return PathExists(Resolve(DirName)); }

void FileObject::MkDir(const std::string& DirName) const { FileHelpers::CreateDirectories(Resolve(DirName)); }

std::string FileObject::SystemPath() const { return FileHelpers::GetSystemDirectory(); }

std::string FileObject::TempPath() const { return FileHelpers::GetTempPath(); }

// Asks the dynamic loader which binary holds RegisterScriptLibClasses and answers that binary's
// folder, so the function must stay linked into the module whose location is wanted. A failed
// lookup gives an empty string.
std::string FileObject::CodeGenPath() const {
    Dl_info info {};
    if (::dladdr(reinterpret_cast<void*>(&RegisterScriptLibClasses), &info) == 0 || !info.dli_fname) return {};
    std::string path = FileHelpers::GetFullPathName(info.dli_fname);
    const size_t slash = path.rfind('/');
    // The folder comes back without a trailing slash, except for the root: "/opt/x/lib.so" gives
    // "/opt/x", but "/lib.so" gives "/", where cutting at position 0 would leave nothing.
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

// Deleting a file that doesn't exist is not an error. The path is resolved inside the try so that
// a ComError from that step also gets the context, which quotes the name as the script gave it.
void FileObject::DeleteFile(const std::string& filename) const {
    try {
        const std::string path = Resolve(filename);
        if (PathExists(path)) FileHelpers::DeleteFile(path, false);
    } catch (const com::ComError& e) {
        throw e.WithContext("Failed to delete the file " + filename);
    }
}

// Both paths go to the helper as given, without being resolved against the output folder first.
std::string FileObject::GetPathRelativeTo(const std::string& SourcePath, const std::string& RelativeToPath) const {
    return FileHelpers::GetRelativePath(SourcePath, RelativeToPath);
}

const com::DispatchTable<MiscObject>& MiscObject::Table() {
    static const com::DispatchTable<MiscObject> t = com::DispatchTable<MiscObject>("MiscObject")
                                                        .Method("ConvertLongToShortPath", &MiscObject::ConvertLongToShortPath)
                                                        .Method("CreateGUID", &MiscObject::CreateGUID)
                                                        .Method("PathToTypeLib", &MiscObject::PathToTypeLib)
                                                        .Method("NewCollection", &MiscObject::NewCollection)
                                                        .Method("NewBvCollection", &MiscObject::NewBvCollection);
    return t;
}

std::string MiscObject::ConvertLongToShortPath(const com::Variant& sLongPath) const {
    return FileHelpers::ConvertLongToShortPath(sLongPath);
}

// A failure to make a GUID reaches the script as an empty string, not as an error.
std::string MiscObject::CreateGUID() const {
    try {
        return os::NewGuidString();
    } catch (const std::exception&) {
        return {};
    }
}

// The GUID and version go into the key unchanged, so they must be written as the registry has
// them: version "1.0" gives a key ending in "\1.0\0\win32". A key that isn't found raises an error
// that names it, rather than giving an empty path.
std::string MiscObject::PathToTypeLib(const std::string& TypelibGUID, const std::string& TypelibVersion) const {
    const std::string key = "SOFTWARE\\Classes\\TypeLib\\" + TypelibGUID + "\\" + TypelibVersion + "\\0\\win32";
    auto reg = com::MakePtr<Registry>();
    reg->SetClassKey(Registry::HKEY_LOCAL_MACHINE);
    reg->SetSectionKey(key);
    reg->SetValueKey("");
    if (!reg->KeyExists())
        throw com::ComError(1, "PathToTypeLib", "The path HKEY_LOCAL_MACHINE\\" + key + " could not be read");
    return com::CStr(reg->Value());
}

com::Ptr<com::Dispatch> MiscObject::NewCollection() const { return com::MakePtr<com::VbCollection>(); }

com::Ptr<com::Dispatch> MiscObject::NewBvCollection() const { return com::MakePtr<helpers::BVCollection>(); }

}  // namespace bv::script
