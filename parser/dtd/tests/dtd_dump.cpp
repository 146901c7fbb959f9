/*
 * Turns the tables of a finished parse into one text that tests can compare with a plain string
 * equality. DumpTables walks elements with their attributes, then entities, then notations, and
 * hands content models to ContentText, which calls itself for nested groups. ParseAndDump puts the
 * input into a TempDir, parses it from there and returns the dump or the formatted fault. The
 * records follow the iteration order of the parser's tables, so expected texts depend on that
 * order and not on the order of declaration.
 */
#include "parser/dtd/tests/dtd_dump.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "parser/dtd/dtd_exception.h"

namespace bv::dtd::testing {
namespace {

const char* OccurrenceText(Occurrence o) {
    switch (o) {
    case Occurrence::Optional: return "?";
    case Occurrence::ZeroOrMore: return "*";
    case Occurrence::OneOrMore: return "+";
    default: return "";
    }
}

std::string Quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string List(const std::vector<std::string>& items) {
    std::string out = "(";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "|" : "") + items[i];
    return out + ")";
}

}  // namespace

std::string ContentText(const CItem* item) {
    // An element known only from an ATTLIST has no content model; the dash keeps it apart from one
    // declared EMPTY.
    if (!item) return "-";
    std::string out;
    switch (item->Kind()) {
    case ItemKind::Any: out = "ANY"; break;
    case ItemKind::Empty: out = "EMPTY"; break;
    case ItemKind::PCData: out = "#PCDATA"; break;
    case ItemKind::ElementName: out = item->Name(); break;
    // Every kind not listed above is taken to be a CContainer, so a new kind without members needs
    // its own case before this cast.
    default: {
        auto& group = static_cast<const CContainer&>(*item);
        const char* sep = item->Kind() == ItemKind::Sequence ? "," : "|";
        out = "(";
        for (std::size_t i = 0; i < group.members.size(); ++i)
            out += (i ? sep : "") + ContentText(group.members[i].get());
        out += ")";
    }
    }
    // The indicator goes after the closing parenthesis of a group as well as after a name, which
    // gives ((b|c)?,d+)* for nested groups.
    return out + OccurrenceText(item->occurrence);
}

std::string DumpTables(const CParser& parser) {
    std::string out;
    for (const auto& [name, element] : parser.Elements()) {
        out += "ELEMENT " + name + " " + ContentText(element->content.get()) + "\n";
        for (const auto& [attName, a] : element->attributes) {
            out += "  ATTRIBUTE " + attName + " ";
            switch (a->kind) {
            case AttributeKind::Named: out += a->typeName; break;
            case AttributeKind::Enumerated: out += List(a->values.values); break;
            case AttributeKind::Notation: out += "NOTATION " + List(a->notationNames); break;
            }
            switch (a->defaultKind) {
            case DefaultKind::Fixed: out += " #FIXED " + Quoted(a->defaultValue); break;
            case DefaultKind::Required: out += " #REQUIRED"; break;
            case DefaultKind::Implied: out += " #IMPLIED"; break;
            case DefaultKind::Value: out += " " + Quoted(a->defaultValue); break;
            }
            out += "\n";
        }
    }
    for (const auto& [name, e] : parser.Entities()) {
        out += std::string("ENTITY ") + (e->parameter ? "% " : "") + name;
        // Only fields with text are printed, so an empty literal looks the same as one that was
        // not given.
        if (!e->value.empty()) out += " value=" + Quoted(e->value);
        if (!e->publicLiteral.empty()) out += " public=" + Quoted(e->publicLiteral);
        if (!e->systemLiteral.empty()) out += " system=" + Quoted(e->systemLiteral);
        if (!e->notationName.empty()) out += " ndata=" + e->notationName;
        out += "\n";
    }
    for (const auto& [name, n] : parser.Notations()) {
        out += "NOTATION " + name;
        if (!n->publicLiteral.empty()) out += " public=" + Quoted(n->publicLiteral);
        if (!n->systemLiteral.empty()) out += " system=" + Quoted(n->systemLiteral);
        out += "\n";
    }
    return out;
}

std::string ParseAndDump(const std::string& text) {
    TempDir dir;
    std::string path = dir.Write("main.dtd", text);
    CParser parser;
    try {
        parser.ParseFile(path, nullptr);
    } catch (const CDTDParserException& e) {
        return "error: " + e.Message() + " | " + e.TokenText() + " @" + std::to_string(e.Line()) + ":" +
               std::to_string(e.Column());
    }
    return DumpTables(parser);
}

TempDir::TempDir() {
    // The process id separates test programs running at the same time, the counter separates
    // objects within one of them.
    static std::atomic<int> counter{0};
    m_path = (std::filesystem::temp_directory_path() /
              ("bv_dtd_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++)))
                 .string();
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing a filesystem error, which
    // must not leave a destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(m_path) / name;
    std::filesystem::create_directories(p.parent_path());
    // The unnamed stream is closed at the end of this statement, so the bytes are on file before
    // the path is returned. Binary mode keeps them unchanged.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
}

}  // namespace bv::dtd::testing
