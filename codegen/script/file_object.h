// FileObject ("File") and MiscObject ("Misc"): file and folder operations below the run's
// output folder, and small utilities, for template scripts.
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"

namespace bv::script {

class ScriptRunner;

class FileObject : public com::DispatchImpl<FileObject> {
public:
    static const com::DispatchTable<FileObject>& Table();

    void SetOwner(const com::Ptr<ScriptRunner>& owner) { owner_ = owner; }

    // True when the named file or folder exists (exactly that name; no pattern).
    bool DoesFileExist(const std::string& filename) const;
    bool DoesDirExist(const std::string& DirName) const;
    void MkDir(const std::string& DirName) const;
    std::string SystemPath() const;
    std::string TempPath() const;
    // The folder that holds this library, without a trailing "/".
    std::string CodeGenPath() const;
    // Deletes exactly the named file when it exists.
    void DeleteFile(const std::string& filename) const;
    std::string GetPathRelativeTo(const std::string& SourcePath, const std::string& RelativeToPath) const;

private:
    // `name` resolved against the owner's OutputPath.
    std::string Resolve(const std::string& name) const;
    com::Ptr<ScriptRunner> owner_;
};

class MiscObject : public com::DispatchImpl<MiscObject> {
public:
    static const com::DispatchTable<MiscObject>& Table();

    std::string ConvertLongToShortPath(const com::Variant& sLongPath) const;
    std::string CreateGUID() const;
    // The file of a registered type library, from the registry store.
    std::string PathToTypeLib(const std::string& TypelibGUID, const std::string& TypelibVersion) const;
    com::Ptr<com::Dispatch> NewCollection() const;
    com::Ptr<com::Dispatch> NewBvCollection() const;
};

}  // namespace bv::script
