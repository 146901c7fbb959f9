/*
 * Answers property requests for a file or directory from its path alone. Sizes and dates come from
 * a fresh stat on each call, so they follow later changes on disk, and a path that has vanished
 * raises an error only then. A listing is a snapshot instead: List reads the directory once and
 * fills a collection with new File or Folder objects. Both classes publish their members through a
 * dispatch table.
 */
#include "platform/fso/file_items.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/fso/fso_error.h"
#include "platform/fso/paths.h"

namespace bv::fso {
namespace {

// Follows symbolic links, so size and date are those of the target. errno is handed on at once,
// before another call can overwrite it.
struct stat StatOrThrow(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) ThrowFileError(errno, path);
    return st;
}

}  // namespace

const com::DispatchTable<File>& File::Table() {
    static const com::DispatchTable<File> t = com::DispatchTable<File>("File")
                                                  .Get("Path", &File::Path)
                                                  .Get("Name", &File::Name)
                                                  .Get("Size", &File::Size)
                                                  .Get("DateLastModified", &File::DateLastModified)
                                                  .Get("ParentFolder", &File::ParentFolder)
                                                  .Default("Path");
    return t;
}

std::string File::Name() const { return FileName(path_); }
double File::Size() const { return static_cast<double>(StatOrThrow(path_).st_size); }
com::Date File::DateLastModified() const { return OleDateFromTime(StatOrThrow(path_).st_mtime, true); }
com::Ptr<Folder> File::ParentFolder() const {
    std::string parent = ParentFolderName(path_);
    // With no parent part in the path, the current folder stands in.
    return com::MakePtr<Folder>(parent.empty() ? CurrentFolder() : parent);
}

const com::DispatchTable<Folder>& Folder::Table() {
    static const com::DispatchTable<Folder> t = com::DispatchTable<Folder>("Folder")
                                                    .Get("Path", &Folder::Path)
                                                    .Get("Name", &Folder::Name)
                                                    .Get("DateLastModified", &Folder::DateLastModified)
                                                    .Get("ParentFolder", &Folder::ParentFolder)
                                                    .Get("IsRootFolder", &Folder::IsRootFolder)
                                                    .Get("Files", &Folder::Files)
                                                    .Get("SubFolders", &Folder::SubFolders)
                                                    .Default("Path");
    return t;
}

std::string Folder::Name() const { return FileName(path_); }
com::Date Folder::DateLastModified() const { return OleDateFromTime(StatOrThrow(path_).st_mtime, true); }
com::Ptr<Folder> Folder::ParentFolder() const {
    // Tested first, because an empty parent below would otherwise turn into the current folder.
    if (IsRootFolder()) return nullptr;
    std::string parent = ParentFolderName(path_);
    return com::MakePtr<Folder>(parent.empty() ? CurrentFolder() : parent);
}
com::Ptr<com::VbCollection> Folder::Files() const { return List(false); }
com::Ptr<com::VbCollection> Folder::SubFolders() const { return List(true); }

com::Ptr<com::VbCollection> Folder::List(bool folders) const {
    DIR* dir = opendir(path_.c_str());
    if (!dir) ThrowFileError(errno, path_);
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        // Copied, since the next readdir may overwrite the entry.
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        // d_name is a bare name; without the joined path, stat would look in the working
        // directory.
        if (stat(BuildPath(path_, name).c_str(), &st) != 0) continue;  // a dangling link
        // Files takes everything that is not a directory, and a link to a directory counts as a
        // folder.
        if (S_ISDIR(st.st_mode) == folders) names.push_back(name);
    }
    closedir(dir);
    // Byte order, so "B.txt" comes before "a.txt", and the order readdir gives doesn't matter.
    std::sort(names.begin(), names.end());
    auto list = com::MakePtr<com::VbCollection>();
    for (const auto& name : names) {
        std::string full = BuildPath(path_, name);
        com::Variant item = folders ? com::Variant(com::MakePtr<Folder>(full)) : com::Variant(com::MakePtr<File>(full));
        try {
            // Add checks the key before it inserts, so a refused call leaves the list unchanged
            // and the retry adds no second copy. With "A.txt" and "a.txt", the key in either case
            // finds "A.txt"; the other is reached by position or by a walk.
            list->Add(item, com::Variant(name));
        } catch (const com::ComError&) {
            list->Add(item);  // names that differ only in case: the later one has no key
        }
    }
    return list;
}

}  // namespace bv::fso
