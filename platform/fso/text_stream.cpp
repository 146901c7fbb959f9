#include "platform/fso/text_stream.h"

#include <cerrno>
#include <system_error>

#include "platform/com/com_error.h"
#include "platform/fso/fso_error.h"
#include "platform/os/temp_files.h"
#include "platform/text/utf8.h"

namespace bv::fso {
namespace {

[[noreturn]] void Throw(int number, const char* text) { throw com::ComError(number, kSource, text); }

std::string EncodeUtf16(const std::string& utf8) {
    std::u16string units = text::Utf8ToUtf16(utf8);
    std::string out = "\xFF\xFE";
    for (char16_t u : units) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

std::string DecodeUtf16(const std::string& bytes) {
    size_t start = bytes.rfind("\xFF\xFE", 0) == 0 ? 2 : 0;
    std::u16string units;
    for (size_t i = start; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    return text::Utf16ToUtf8(units);
}

}  // namespace

const com::DispatchTable<TextStream>& TextStream::Table() {
    static const com::DispatchTable<TextStream> t =
        com::DispatchTable<TextStream>("TextStream")
            .Method("ReadLine", &TextStream::ReadLine)
            .Method("ReadAll", &TextStream::ReadAll)
            .Method("Write", &TextStream::Write)
            .Method("WriteLine", &TextStream::WriteLine, com::Defaults{com::Variant("")})
            .Method("WriteBlankLines", &TextStream::WriteBlankLines)
            .Get("AtEndOfStream", &TextStream::AtEndOfStream)
            .Get("Line", &TextStream::Line)
            .Method("Close", &TextStream::Close);
    return t;
}

TextStream::TextStream(std::string path, IOMode mode, bool unicode, std::string content)
    : path_(std::move(path)), mode_(mode), unicode_(unicode) {
    text_ = unicode_ ? DecodeUtf16(content) : std::move(content);
    if (mode_ == ForAppending) {
        for (char c : text_) line_ += c == '\n';
    }
}

TextStream::~TextStream() {
    try {
        Close();
    } catch (...) {
        // A stream dropped without Close has no one to report to.
    }
}

void TextStream::RequireMode(bool writing) const {
    if (!open_ || writing != (mode_ != ForReading)) Throw(54, "Bad file mode");
}

std::string TextStream::ReadLine() {
    RequireMode(false);
    if (pos_ >= text_.size()) Throw(62, "Input past end of file");
    size_t lf = text_.find('\n', pos_);
    size_t end = lf == std::string::npos ? text_.size() : lf;
    std::string line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    pos_ = lf == std::string::npos ? text_.size() : lf + 1;
    ++line_;
    return line;
}

std::string TextStream::ReadAll() {
    RequireMode(false);
    if (pos_ >= text_.size()) Throw(62, "Input past end of file");
    std::string rest = text_.substr(pos_);
    for (char c : rest) line_ += c == '\n';
    pos_ = text_.size();
    return rest;
}

void TextStream::Write(const std::string& text) {
    RequireMode(true);
    text_ += text;
    for (char c : text) line_ += c == '\n';
}

void TextStream::WriteLine(const std::string& text) { Write(text + "\r\n"); }

void TextStream::WriteBlankLines(int32_t lines) {
    RequireMode(true);
    for (int32_t i = 0; i < lines; ++i) Write("\r\n");
}

bool TextStream::AtEndOfStream() const {
    RequireMode(false);
    return pos_ >= text_.size();
}

void TextStream::Close() {
    if (!open_) return;
    open_ = false;
    if (mode_ == ForReading) return;
    try {
        os::WriteFileAtomically(path_, unicode_ ? EncodeUtf16(text_) : text_);
    } catch (const std::system_error& e) {
        ThrowFileError(e.code().value(), path_);
    }
}

}  // namespace bv::fso
