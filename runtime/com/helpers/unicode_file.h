// UnicodeFile: UTF-16 little-endian text written to a file behind the byte-order mark FF FE.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/helpers/file_sink.h"

namespace BvXmlComHelp5 {

class CUnicodeFile : public bv::com::DispatchImpl<CUnicodeFile> {
public:
    void OpenFile(const std::string& filename, int32_t flags);
    // The UTF-8 text as UTF-16 little-endian code units, no terminator.
    void AppendString(const std::string& str);
    void Close();
    FileStatus Status() const noexcept { return file_.Status(); }
    std::string Filename() const { return file_.Filename(); }

    static const bv::com::DispatchTable<CUnicodeFile>& Table();

private:
    FileSink file_;
};

}  // namespace BvXmlComHelp5
