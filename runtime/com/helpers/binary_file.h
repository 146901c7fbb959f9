// BinaryFile: bytes written to a file, from its start, each append behind the previous.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/helpers/file_sink.h"

namespace BvXmlComHelp5 {

class CBinaryFile : public bv::com::DispatchImpl<CBinaryFile> {
public:
    void OpenFile(const std::string& filename, int32_t flags);
    void AppendByte(uint8_t data);
    // Only a one-dimensional array of bytes (any lower bound) is written; anything else
    // fails and writes nothing.
    void AppendByteArray(const bv::com::Variant& byteArrayData);
    void Close();
    FileStatus Status() const noexcept { return file_.Status(); }
    std::string Filename() const { return file_.Filename(); }

    static const bv::com::DispatchTable<CBinaryFile>& Table();

private:
    FileSink file_;
};

}  // namespace BvXmlComHelp5
