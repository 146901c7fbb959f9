/*
 * Gives Automation callers a write-only byte file by mapping member names onto methods that pass
 * the work to one FileSink. The class name goes along with each call, so the shared sink reports
 * errors under this class. OpenFile must succeed before an append or Close, and a failed append
 * leaves the file open.
 */
#include "runtime/com/helpers/binary_file.h"

#include "runtime/com/helpers/help_error.h"

namespace BvXmlComHelp5 {

namespace {
constexpr std::string_view kClass = "BinaryFile";
}

const bv::com::DispatchTable<CBinaryFile>& CBinaryFile::Table() {
    static const bv::com::DispatchTable<CBinaryFile> t =
        bv::com::DispatchTable<CBinaryFile>("BinaryFile")
            .Method("OpenFile", &CBinaryFile::OpenFile)
            .Method("AppendByte", &CBinaryFile::AppendByte)
            .Method("AppendByteArray", &CBinaryFile::AppendByteArray)
            .Method("Close", &CBinaryFile::Close)
            .Get("Status", &CBinaryFile::Status)
            .Get("Filename", &CBinaryFile::Filename);
    return t;
}

void CBinaryFile::OpenFile(const std::string& filename, int32_t flags) { file_.Open(kClass, filename, flags); }

void CBinaryFile::AppendByte(uint8_t data) {
    // Write uses the sink's descriptor unchecked, so a closed file has to be refused here.
    file_.RequireOpen(kClass, "append to it");
    file_.Write(kClass, &data, 1, "Failed to write 1 byte to the file [%s], Error Code %d", false);
}

void CBinaryFile::AppendByteArray(const bv::com::Variant& byteArrayData) {
    file_.RequireOpen(kClass, "append to it");
    // The type must be exactly an array of bytes; a one-dimensional array of length zero passes
    // and writes nothing.
    if (byteArrayData.vt() != (bv::com::VT_ARRAY | bv::com::VT_UI1) || byteArrayData.ArrayDims() != 1)
        Fail(kClass, "A Variant containing a 1 dimensional Byte Array was expected, the type supplied is not acceptable");
    const bv::com::ByteArray& bytes = byteArrayData.bytesVal();
    file_.Write(kClass, bytes.data(), bytes.size(), "Failed to write %d bytes to the file [%s], Error Code %d", true);
}

void CBinaryFile::Close() { file_.Close(kClass); }

}  // namespace BvXmlComHelp5
