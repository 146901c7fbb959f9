#include "parser/naming/pluralizer.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/com/com_error.h"
#include "platform/fso/fso_error.h"
#include "platform/os/program_path.h"
#include "platform/text/case_fold.h"
#include "platform/text/utf8.h"

namespace bv::parser {

namespace {

// Trims spaces only, as the list format allows spaces around the words and the comma.
std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A line ends at LF, CR LF or a lone CR.
bool ReadLine(std::istream& in, std::string& line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = in.get()) != EOF) {
        any = true;
        if (c == '\n') return true;
        if (c == '\r') {
            if (in.peek() == '\n') in.get();
            return true;
        }
        line += static_cast<char>(c);
    }
    return any;
}

}  // namespace

std::string PluralListPath() { return os::ProgramFolder() + "/" + kPluralListFileName; }

void Pluralizer::Init(const std::string& path) {
    try {
        LoadPluralFile(path);
    } catch (const com::ComError& e) {
        throw com::ComError(e.number(), "Pluralizer.Init",
                            "Failed to load plural File " + path + "\r\n" + e.description());
    } catch (const std::exception& e) {
        throw com::ComError(com::E_FAIL, "Pluralizer.Init",
                            "Failed to load plural File " + path + "\r\n" + e.what());
    }
}

void Pluralizer::LoadPluralFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) fso::ThrowFileError(errno, path);
    std::string line;
    while (ReadLine(in, line)) {
        std::string_view rest = line;
        const size_t comma = rest.find(',');
        if (comma == std::string_view::npos || rest.find(',', comma + 1) != std::string_view::npos) continue;
        const std::string_view s = TrimSpaces(rest.substr(0, comma));
        const std::string_view p = TrimSpaces(rest.substr(comma + 1));
        if (s.empty() || p.empty()) continue;
        const std::string singular = text::LCase(s);
        const std::string plural = text::LCase(p);
        plurals_.emplace(singular, plural);
        singulars_.emplace(plural, singular);
    }
    if (in.bad()) fso::ThrowFileError(errno ? errno : EIO, path);
}

bool Pluralizer::IsAllUpperCase(std::string_view text) {
    for (char c : text)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

std::string Pluralizer::PluraliseName(std::string_view name) const {
    const size_t len = text::Utf8Length(name);
    for (size_t k = len; k >= 1; --k) {
        const std::string_view orig = text::Right(name, k);
        const auto it = plurals_.find(text::LCase(orig));
        if (it == plurals_.end()) continue;
        const std::string_view stem = name.substr(0, name.size() - orig.size());
        const std::string& repl = it->second;
        std::string out(stem);
        if (IsAllUpperCase(text::Left(orig, 1))) {
            if (IsAllUpperCase(orig)) {
                out += text::UCase(repl);
            } else {
                const size_t second = text::Utf8Offset(repl, 1);
                out += text::UCase(std::string_view(repl).substr(0, second));
                out.append(repl, second);
            }
        } else {
            out += repl;
        }
        return out;
    }
    for (size_t k = len; k >= 1; --k) {
        if (singulars_.count(text::LCase(text::Right(name, k)))) return std::string(name);
    }
    return std::string(name) + (IsAllUpperCase(name) ? "S" : "s");
}

}  // namespace bv::parser
