// Writing a whole file so that it is never left half written.
#ifndef BVXMLLIB5_VALUES_FILE_WRITER_H
#define BVXMLLIB5_VALUES_FILE_WRITER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

/// Writes `prefix` and then `data` as the whole content of the file `path`. A regular file
/// is written to a temporary file in its folder, which is renamed over it once every byte is
/// written: a failed write removes the temporary file and leaves the target as it was. The
/// new file keeps the mode (and, where allowed, the owner) of the file it replaces; for a
/// symbolic link the file it points to is replaced and the link stays. A FIFO or a device, and
/// every name under /dev/ or /proc/ (/dev/stdout may lead to a regular file the shell opened),
/// is written in place, and so is a file whose folder refuses a new file. A target whose mode
/// bits deny writing is refused, also for root. Returns 0, or the errno of the failure.
int WriteWholeFile(const std::string& path, const std::uint8_t* prefix, std::size_t prefixLength,
                   const std::uint8_t* data, std::size_t length);

/// For tests: makes the creation of the temporary file fail (as in a folder that refuses new
/// files), so that the in-place path can be reached also as root.
BVXML_API void SetTemporaryFileRefusedForTest(bool refused);

}  // namespace BvXmlLib5

#endif
