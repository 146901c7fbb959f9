// bv-xml-check [--xml] FILE...: loads each file with the DOM as load does, without
// validation, and prints "FILE: ok" or, on standard error, "FILE:line:column: reason" (with --xml, the
// document's markup instead of "ok"). Exits 1 when any file fails, 2 on bad usage.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/os/program_conventions.h"
#include "platform/xml/dom.h"

int main(int argc, char** argv) {
    static constexpr const char* kUsage = "usage: bv-xml-check [--xml] FILE...\n";
    bool printXml = false;
    int first = 1;
    // Options come before the files; "--" ends them, so a file may be called "--help".
    for (; first < argc && argv[first][0] == '-'; ++first) {
        if (std::strcmp(argv[first], "--") == 0) {
            ++first;
            break;
        }
        if (const auto answered = bv::os::AnswerStandardArg(argv[first], "bv-xml-check", kUsage)) return *answered;
        if (std::strcmp(argv[first], "--xml") != 0) {
            std::fprintf(stderr, "bv-xml-check: unknown option '%s'\n%s", argv[first], kUsage);
            return 2;
        }
        printXml = true;
    }
    if (first >= argc) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    int failed = 0;
    for (int i = first; i < argc; ++i) {
        auto doc = bv::xml::Document::Create();
        doc->setValidateOnParse(false);
        if (!doc->load(argv[i])) {
            const auto& e = doc->parseError();
            std::fflush(stdout);  // the lines stay in file order on a shared terminal or pipe
            std::fprintf(stderr, "%s:%ld:%ld: %s\n", argv[i], e.line, e.linepos, e.reason.c_str());
            ++failed;
        } else if (printXml) {
            std::string x = doc->xml();
            std::fwrite(x.data(), 1, x.size(), stdout);
            std::fputc('\n', stdout);
        } else {
            std::printf("%s: ok\n", argv[i]);
        }
    }
    return failed ? 1 : 0;
}
