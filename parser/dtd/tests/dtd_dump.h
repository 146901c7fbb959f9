// The declaration tables as canonical text, for tests and golden files: one line per
// element (its content model written as DTD text), per attribute, entity and notation.
#pragma once

#include <string>

#include "parser/dtd/dtd_parser.h"

namespace bv::dtd::testing {

std::string ContentText(const CItem* item);
std::string DumpTables(const CParser& parser);

// Parses the DTD text `text` (written to a file of its own) and dumps it; a fault comes
// back as "error: " + message + " | " + token + " @line:column".
std::string ParseAndDump(const std::string& text);

// A folder below the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    // Writes `bytes` to Path()/name (making its folders) and answers the full path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};

}  // namespace bv::dtd::testing
