// errno in the forms the system's callers expect: the Win32 error number of the same
// meaning (callers test for "file not found" = 2 and the like), the HRESULT made from it,
// and the system's message text.
#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace bv::os {

// The Win32 error code with the meaning of `err` (ENOENT -> 2, ENOTDIR -> 3, EACCES -> 5,
// EEXIST -> 80, ...); errno values without one map to 31 (ERROR_GEN_FAILURE).
uint32_t Win32ErrorFromErrno(int err) noexcept;

// 0x80070000 + (Win32 code AND 0xFFFF), as HRESULT_FROM_WIN32 forms it.
int32_t HResultFromErrno(int err) noexcept;

// The system's text for `err` (strerror_r).
std::string ErrnoMessage(int err);

// A std::system_error for `err` whose what() is "<what>: <message>".
[[noreturn]] void ThrowErrno(int err, const std::string& what);

}  // namespace bv::os
