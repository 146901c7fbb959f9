// bv-xml-check [--xml] FILE...: loads each file with the DOM as load does, without
// validation, and prints "FILE: ok" or "FILE:line:column: reason" (with --xml, the
// document's markup instead of "ok"). Exits 1 when any file fails, 2 on bad usage.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/xml/dom.h"

int main(int argc, char** argv) {
    bool printXml = false;
    int first = 1;
    if (first < argc && std::strcmp(argv[first], "--xml") == 0) {
        printXml = true;
        ++first;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: bv-xml-check [--xml] FILE...\n");
        return 2;
    }
    int failed = 0;
    for (int i = first; i < argc; ++i) {
        auto doc = bv::xml::Document::Create();
        doc->setValidateOnParse(false);
        if (!doc->load(argv[i])) {
            const auto& e = doc->parseError();
            std::printf("%s:%ld:%ld: %s\n", argv[i], e.line, e.linepos, e.reason.c_str());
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
