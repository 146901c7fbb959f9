#include "runtime/com/helpers/unicode_file.h"

#include "runtime/com/helpers/help_error.h"
#include "runtime/com/helpers/utf16_bytes.h"

namespace BvXmlComHelp5 {

namespace {
constexpr std::string_view kClass = "UnicodeFile";
}

const bv::com::DispatchTable<CUnicodeFile>& CUnicodeFile::Table() {
    static const bv::com::DispatchTable<CUnicodeFile> t =
        bv::com::DispatchTable<CUnicodeFile>("UnicodeFile")
            .Method("OpenFile", &CUnicodeFile::OpenFile)
            .Method("AppendString", &CUnicodeFile::AppendString)
            .Method("Close", &CUnicodeFile::Close)
            .Get("Status", &CUnicodeFile::Status)
            .Get("Filename", &CUnicodeFile::Filename);
    return t;
}

void CUnicodeFile::OpenFile(const std::string& filename, int32_t flags) {
    file_.Open(kClass, filename, flags);
    static const unsigned char bom[2] = {0xFF, 0xFE};
    try {
        file_.Write(kClass, bom, sizeof bom, "Failed to write the unicode header to the file [%s], Error Code %d",
                    false);
    } catch (...) {
        file_.Abandon();
        throw;
    }
}

void CUnicodeFile::AppendString(const std::string& str) {
    file_.RequireOpen(kClass, "append to it");
    const bv::com::ByteArray bytes = Utf16LeBytes(str);
    file_.Write(kClass, bytes.data(), bytes.size(), "Failed to write %d byte to the file [%s], Error Code %d", true);
}

void CUnicodeFile::Close() { file_.Close(kClass); }

}  // namespace BvXmlComHelp5
