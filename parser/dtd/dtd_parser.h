// CParser: the grammar of the DTD subset we read, filling the declaration tables.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // Hands the elements table over (the model builder frees each element once it is built).
    ElementTable TakeElements() noexcept { return std::move(m_elements); }
    const EntityTable& Entities() const noexcept { return m_entities; }
    const NotationTable& Notations() const noexcept { return m_notations; }

    // Where an element name was first named in a content model.
    struct Reference {
        std::string element;  // the element whose content names it
        std::string input;    // shared with every reference read from the same file
        int line = 0;
    };
    const std::map<std::string, Reference>& References() const noexcept { return m_references; }
    // Modules that could not be had locally, as the scanner warned.
    const std::vector<std::string>& Warnings() const noexcept { return m_warnings; }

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
    void NoteReference(const std::string& name);
    // A default value as XML 1.0 normalises it (3.3.3): white space characters become
    // spaces, character references and the predefined entity references their
    // characters; other types than CDATA collapse their spaces.
    std::string NormalizeDefault(const CAttribute& attribute, const CToken& literal);
    char32_t CharacterReference(std::string_view ref, const CToken& literal);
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
    struct OpenSection {
        std::string input;
        int line = 0;
        int column = 0;
    };
    std::vector<OpenSection> m_openSections;  // included sections not closed yet
    std::string m_currentElement;
    std::map<std::string, Reference> m_references;
    std::vector<std::string> m_warnings;
};

}  // namespace bv::dtd
