// Temporary folder, names and files.
#pragma once

#include <string>
#include <string_view>

namespace bv::os {

// The folder for temporary files: $TMPDIR when it names a folder, else /tmp; always with
// a trailing "/".
std::string TempFolder();

// A new, empty file in `folder` (TempFolder() when empty) named `prefix` + six random
// characters + `suffix`; created exclusively, so no other process holds the same name.
// Returns its full path; throws std::system_error when it cannot be created.
std::string CreateTempFile(const std::string& prefix, const std::string& suffix = ".tmp",
                           const std::string& folder = {});

// A random file name of the form "radXXXXX.tmp" (five hex digits), not created.
std::string TempName();

// The name used for the temporary file that `path` is written through before it is
// renamed into place: same folder, so the rename is atomic.
std::string SiblingTempPath(const std::string& path);

// A file replaced whole: what is written goes to a temporary file in the target's folder,
// renamed over the target by Commit. Until then, and when the writer is dropped without a
// Commit (an error, an exception), the target is untouched and the temporary file is
// removed. A symbolic link is written through (the link stays a link, also one whose target
// does not exist yet); a replaced file keeps its permissions, a new one gets 0666 less the
// umask. A read-only target (no write bit for its owner) is refused, whoever runs the
// program, root included: EACCES. Errors throw std::system_error naming the path.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // The file that is replaced: `path`, or the file its links lead to.
    const std::string& target() const { return target_; }
    void Write(std::string_view bytes);
    // `durable` flushes the data to the disk before the rename, for files that must
    // survive a power loss.
    void Commit(bool durable = false);

private:
    void Discard() noexcept;
    std::string path_, target_, tmp_;
    int fd_ = -1;
};

// Throws std::system_error (EACCES) when `path`, or the file its links lead to, is a file
// without a write bit for its owner: such a file is never replaced, root included.
void RefuseReadOnlyTarget(const std::string& path);

// Writes `data` to `path` through an AtomicFile: `path` is either unchanged or holds all
// of `data`, whatever happens to the process.
void WriteFileAtomically(const std::string& path, std::string_view data, bool durable = false);

}  // namespace bv::os
