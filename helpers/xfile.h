// XFile: reads and writes scrambled template files. A scrambled file is UTF-16
// little-endian text without a byte-order mark, every byte scrambled with the key of
// scramble_key.h over the length of the whole file; it has no header or checksum.
// Creatable as "BVHelperLib5.XFile".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "helpers/bv_collection.h"
#include "helpers/scramble_key.h"
#include "platform/com/dispatch_impl.h"

namespace bv::helpers {

class XFile : public com::DispatchImpl<XFile> {
public:
    static constexpr const char* kSource = "BVHelperLib5.XFile.1";
    static const com::DispatchTable<XFile>& Table();

    // The lines of the unscrambled file, in file order, added without keys. A line ends
    // at a line feed, a carriage return just before it dropped; text after the last line
    // feed is one more line. A file that cannot be opened or read throws the system
    // error as an HRESULT (0x80070002 for a missing file) with "Error opening file: "
    // and the system's text.
    com::Ptr<BVCollection> Read(const std::string& fileName) const;

    // Writes the scrambled form of the UTF-8 text file `inFileName` to `outFileName`
    // (replaced whole, through a temporary file). A UTF-8 byte-order mark is not text and
    // is dropped; input that is not UTF-8 is refused with its line and byte.
    void Convert(const std::string& inFileName, const std::string& outFileName) const;
};

// The two halves in memory. ScrambleText: UTF-8 text -> scrambled UTF-16LE bytes.
// UnscrambleLines: scrambled bytes -> the lines, split as Read splits them.
std::string ScrambleText(std::string_view utf8, const ScrambleKey& key);
std::vector<std::string> UnscrambleLines(std::string bytes, const ScrambleKey& key);

}  // namespace bv::helpers
