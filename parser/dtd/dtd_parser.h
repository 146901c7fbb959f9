// CParser: the grammar of the DTD subset we read, filling the declaration tables.
#pragma once

#include <memory>
#include <string>

#include "parser/dtd/dtd_model.h"
#include "parser/dtd/dtd_scanner.h"
#include "parser/dtd/progress_reporter.h"

namespace bv::dtd {

class CParser {
public:
    CParser() = default;
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;

    // Reads the DTD at `path` and every external parameter entity it names. Throws
    // CDTDException ("Failed to open file: '...'") when the file cannot be read, and
    // CDTDParserException for a fault in the text. `progress` may be null.
    void ParseFile(const std::string& path, IProgressReporter* progress);

    const ElementTable& Elements() const noexcept { return m_elements; }
    const EntityTable& Entities() const noexcept { return m_entities; }
    const NotationTable& Notations() const noexcept { return m_notations; }

private:
    [[noreturn]] void Fail(const std::string& message, const CToken& offending);
    void MarkupItem();
    void ElementDecl();
    std::unique_ptr<CItem> ContentSpec();
    std::unique_ptr<CItem> MixedGroup();
    std::unique_ptr<CContainer> Group(int depth);
    std::unique_ptr<CItem> Particle(int depth);
    Occurrence ReadOccurrence();
    void AttlistDecl();
    void AttDef(CElement& element);
    void NotationNames(CAttribute& attribute);
    void EnumeratedValues(CAttribute& attribute);
    void EntityDecl();
    void EntityDef(CEntity& entity);
    void NotationDecl();

    ElementTable m_elements;
    EntityTable m_entities;
    NotationTable m_notations;
    std::string m_folder;
    std::unique_ptr<CScanner> m_scanner;
};

}  // namespace bv::dtd
