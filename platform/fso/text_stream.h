// TextStream: a text file opened by the file-system object for reading, writing or
// appending. A stream for writing collects its text and puts it in place when it is
// closed (or released), through a temporary file, so a file is never left half-written.
// Text is UTF-8; a stream opened as Unicode reads and writes UTF-16LE with a byte-order
// mark. WriteLine ends lines with CR LF, as the system's text files do.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"

namespace bv::fso {

enum IOMode : int32_t { ForReading = 1, ForWriting = 2, ForAppending = 8 };
enum Tristate : int32_t { TristateUseDefault = -2, TristateTrue = -1, TristateFalse = 0 };

class TextStream : public com::DispatchImpl<TextStream> {
public:
    static const com::DispatchTable<TextStream>& Table();

    // Opens `path` (which must exist for reading; see FileSystemObject::OpenTextFile).
    // For appending, `existing` is the file's current text.
    TextStream(std::string path, IOMode mode, bool unicode, std::string content);
    ~TextStream() override;

    // The next line without its LF (and a CR before it); 62 "Input past end of file" at
    // the end.
    std::string ReadLine();
    // The rest of the text; 62 at the end.
    std::string ReadAll();
    void Write(const std::string& text);
    void WriteLine(const std::string& text = {});
    void WriteBlankLines(int32_t lines);
    bool AtEndOfStream() const;
    // 1-based number of the line the stream is at.
    int32_t Line() const noexcept { return line_; }
    // Writes the text of a stream for writing into place; errors are the file errors.
    void Close();

private:
    void RequireMode(bool writing) const;

    std::string path_;
    IOMode mode_;
    bool unicode_;
    bool open_ = true;
    std::string text_;  // reading: the whole file; writing: everything to be written
    std::size_t pos_ = 0;
    int32_t line_ = 1;
};

}  // namespace bv::fso
