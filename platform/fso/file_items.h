// File and Folder: what GetFile and GetFolder answer. They hold the path; every property
// reads the disk when asked.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "platform/com/vb_collection.h"

namespace bv::fso {

class Folder;

class File : public com::DispatchImpl<File> {
public:
    static const com::DispatchTable<File>& Table();
    explicit File(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const noexcept { return path_; }
    std::string Name() const;
    double Size() const;  // bytes; a Double, as file sizes may exceed a Long
    com::Date DateLastModified() const;
    com::Ptr<Folder> ParentFolder() const;

private:
    std::string path_;
};

class Folder : public com::DispatchImpl<Folder> {
public:
    static const com::DispatchTable<Folder>& Table();
    explicit Folder(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const noexcept { return path_; }
    std::string Name() const;
    com::Date DateLastModified() const;
    // Nothing for the root.
    com::Ptr<Folder> ParentFolder() const;
    bool IsRootFolder() const { return path_ == "/"; }
    // The files and the folders directly inside, in name order, each reachable by name.
    com::Ptr<com::VbCollection> Files() const;
    com::Ptr<com::VbCollection> SubFolders() const;

private:
    com::Ptr<com::VbCollection> List(bool folders) const;
    std::string path_;
};

}  // namespace bv::fso
