// Temporary folder, names and files.
#pragma once

#include <string>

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

// Writes `data` to `path` through a temporary file in the same folder, then renames it
// over `path` (keeping the permissions of a file it replaces; a symbolic link is written
// through). `path` is either unchanged or holds all of `data`, whatever happens to the
// process; `durable` also flushes the data to the disk before the rename, for files that
// must survive a power loss. Throws std::system_error naming the path.
void WriteFileAtomically(const std::string& path, const std::string& data, bool durable = false);

}  // namespace bv::os
