/*
 * Turns UTF-8 text into scrambled UTF-16 bytes and back into a collection of lines. Convert reads
 * the input, drops a byte order mark, checks the encoding, scrambles and writes; Read loads the
 * bytes, unscrambles them and splits the lines. Both look up the current key on each call, so a
 * file reads back correctly only under the key it was written with. Line ends pass through Convert
 * unchanged and are interpreted only on reading.
 */
#include "helpers/xfile.h"

#include <span>

#include "platform/com/com_error.h"
#include "platform/os/os_error.h"
#include "platform/os/read_file.h"
#include "platform/os/temp_files.h"
#include "platform/text/utf8.h"

namespace bv::helpers {
namespace {

// ERROR_INVALID_DATA as an HRESULT: the input file is not text of the expected kind.
constexpr com::HRESULT kInvalidData = static_cast<com::HRESULT>(0x8007000Du);

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1) {
        size_t end = lf;
        // The comparison with start keeps an empty line from looking at a character before its own
        // beginning, which at offset 0 would be outside the text.
        if (end > start && text[end - 1] == '\r') --end;
        lines.push_back(text.substr(start, end - start));
    }
    // Text after the last line feed is a line too; when nothing follows it, no empty line is
    // added.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The 1-based line and the byte of the first place where `s` is not UTF-8; 0 when it is.
size_t FirstBadUtf8(std::string_view s, size_t& line, unsigned& byte) {
    line = 1;
    for (size_t pos = 0; pos < s.size();) {
        size_t at = pos;
        char32_t cp = text::DecodeUtf8(s, pos);
        // A genuine U+FFFD in the input decodes to the same value as a decoding error, so the
        // bytes just consumed are checked to tell them apart.
        if (cp == text::kReplacementChar && !text::IsValidUtf8(s.substr(at, pos - at))) {
            byte = static_cast<unsigned char>(s[at]);
            // Offset plus one, so that a bad first byte is not mistaken for the 0 that means
            // valid.
            return at + 1;
        }
        if (cp == '\n') ++line;
    }
    return 0;
}

}  // namespace

const com::DispatchTable<XFile>& XFile::Table() {
    static const com::DispatchTable<XFile> t = com::DispatchTable<XFile>("XFile")
                                                   .Method("Read", &XFile::Read)
                                                   .Method("Convert", &XFile::Convert);
    return t;
}

// Writes the low byte first whatever the host's byte order: U+00E9 becomes E9 00. A character
// beyond U+FFFF takes two units, hence four bytes. Scrambling waits for the complete string
// because the result depends on its length.
std::string ScrambleText(std::string_view utf8, const ScrambleKey& key) {
    std::u16string units = text::Utf8ToUtf16(utf8);
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    Scramble(std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()), key);
    return bytes;
}

// Takes the bytes by value since they are unscrambled in place; a caller that is done with them
// can move them in.
std::vector<std::string> UnscrambleLines(std::string bytes, const ScrambleKey& key) {
    Scramble(std::span(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()), key);
    std::u16string units(bytes.size() / 2, u'\0');  // an odd last byte is ignored
    // The casts to uint8_t matter: a negative char would extend its sign over the other half of
    // the unit.
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                         static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    return SplitLines(text::Utf16ToUtf8(units));
}

com::Ptr<BVCollection> XFile::Read(const std::string& fileName) const {
    std::string bytes;
    // ReadWholeFile returns 0 on success and otherwise an errno value, which supplies both the
    // HRESULT and the message.
    if (int err = os::ReadWholeFile(fileName, bytes)) {
        throw com::ComError(os::HResultFromErrno(err), kSource, "Error opening file: " + os::ErrnoMessage(err));
    }
    auto lines = com::MakePtr<BVCollection>();
    // The lines are added without a key, and the generated keys keep them in file order.
    for (auto& line : UnscrambleLines(std::move(bytes), CurrentScrambleKey()))
        lines->Add(com::Variant(std::move(line)));
    return lines;
}

void XFile::Convert(const std::string& inFileName, const std::string& outFileName) const {
    std::string text;
    if (int err = os::ReadWholeFile(inFileName, text)) {
        throw com::ComError(os::HResultFromErrno(err), kSource,
                            "Failed to read " + inFileName + ": " + os::ErrnoMessage(err));
    }
    // Left in place, the mark would become part of the first line.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    size_t line = 0;
    unsigned byte = 0;
    if (FirstBadUtf8(text, line, byte) != 0) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", byte);
        throw com::ComError(kInvalidData, kSource,
                            inFileName + ":" + std::to_string(line) + ": not UTF-8 text (byte " + hex + ")");
    }
    // The key lookup and the scrambling finish before the writer is entered, so a bad key leaves
    // the output file untouched.
    try {
        os::WriteFileAtomically(outFileName, ScrambleText(text, CurrentScrambleKey()));
    } catch (const std::system_error& e) {
        throw com::ComError(os::HResultFromErrno(e.code().value()), kSource, e.what());
    }
}

}  // namespace bv::helpers
