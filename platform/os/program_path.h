// Where the running program and a loaded library live. Templates and data files are
// found below the program's folder, in the build tree and an installed tree alike.
#pragma once

#include <string>

namespace bv::os {

// The full path of the running program's file (from /proc/self/exe); throws
// std::system_error when it cannot be read.
std::string ProgramFile();
// The folder of ProgramFile(), without a trailing "/".
std::string ProgramFolder();

// The full path of the shared library (or program) that holds `address`, e.g. the address
// of a function of that library; throws std::system_error when the loader cannot say.
std::string LibraryFile(const void* address);
// The folder of LibraryFile(address), without a trailing "/".
std::string LibraryFolder(const void* address);

}  // namespace bv::os
