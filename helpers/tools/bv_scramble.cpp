// bv-scramble IN OUT: writes the scrambled form of the UTF-8 template IN to OUT, so the
// build can ship templates that are not plain text. Scrambling hides, it does not protect.
#include <cstdio>
#include <exception>

#include "helpers/xfile.h"
#include "platform/com/com_error.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bv-scramble IN OUT\n");
        return 2;
    }
    try {
        bv::helpers::XFile().Convert(argv[1], argv[2]);
    } catch (const bv::com::ComError& e) {
        std::fprintf(stderr, "bv-scramble: %s\n", e.description().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bv-scramble: %s\n", e.what());
        return 1;
    }
    return 0;
}
