// Internal to the helper library: the write-only file behind BinaryFile and UnicodeFile.
// Opened with POSIX open(2); failures carry errno as their "Error Code".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/com/helpers/file_types.h"

namespace BvXmlComHelp5 {

class FileSink {
public:
    FileSink() = default;
    ~FileSink();
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    // Fails (ComError of `className`) when a file is open already or the open fails.
    void Open(std::string_view className, const std::string& filename, int32_t flags);
    // Writes all bytes or fails with the text `format` filled with the byte count (when
    // `counted`), the file name and errno.
    void Write(std::string_view className, const void* data, std::size_t size, const char* format, bool counted);
    // Fails when no file is open.
    void Close(std::string_view className);
    // Closes without reporting anything (a failed header, the destructor).
    void Abandon() noexcept;

    void RequireOpen(std::string_view className, const char* whatFor) const;

    bool IsOpen() const noexcept { return fd_ >= 0; }
    FileStatus Status() const noexcept { return fd_ >= 0 ? FS_OPEN : FS_CLOSED; }
    const std::string& Filename() const noexcept { return filename_; }

private:
    int fd_ = -1;
    std::string filename_;
};

}  // namespace BvXmlComHelp5
