// bv-dtd-tables: the elements and attributes the DTD reader reads from a DTD, one line
// each ("E name", "A element attribute default"), warnings and faults on stderr. The
// format is libxml2_dtd_tables.c's, so that compare_with_libxml2.sh can set them side by side.
#include <cstdio>
#include <iostream>
#include <string>

#include "parser/dtd/dtd_exception.h"
#include "parser/dtd/dtd_parser.h"
#include "platform/os/program_conventions.h"

namespace {

std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    static constexpr const char* kUsage = "usage: bv-dtd-tables FILE.dtd\n";
    if (argc == 2)
        if (const auto answered = bv::os::AnswerStandardArg(argv[1], "bv-dtd-tables", kUsage)) return *answered;
    if (argc != 2) {
        std::cerr << kUsage;
        return 2;
    }
    bv::dtd::CParser parser;
    try {
        parser.ParseFile(argv[1], nullptr);
    } catch (const bv::dtd::CDTDParserException& e) {
        std::cerr << e.Description() << "\n";
        return 1;
    } catch (const bv::dtd::CDTDException& e) {
        std::cerr << e.Message() << "\n";
        return 1;
    }
    for (const std::string& w : parser.Warnings()) std::cerr << "warning: " << w << "\n";
    for (const auto& [name, element] : parser.Elements()) {
        std::cout << "E " << name << "\n";
        for (const auto& [attribute, definition] : element->attributes)
            std::cout << "A " << name << " " << attribute << " " << Escaped(definition->defaultValue) << "\n";
    }
    return 0;
}
