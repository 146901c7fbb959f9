// Reading the lines of a template file, plain or scrambled.
#pragma once

#include <string>
#include <vector>

namespace bv::tmpl {

// The lines of the file at `path`, without their line ends, in file order. A plain file
// is UTF-8 text split at each line feed (a carriage return before it dropped; text after
// the last line feed is one more line); a leading UTF-8 byte-order mark is not text. A
// scrambled file is read by the helper library's XFile. A file that cannot be read throws
// the ComError of the failure.
std::vector<std::string> ReadTemplateLines(const std::string& path, bool scrambled);

// The splitting rule of plain files, on text already read.
std::vector<std::string> SplitTemplateLines(std::string_view text);

}  // namespace bv::tmpl
