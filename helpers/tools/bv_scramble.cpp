// bv-scramble IN OUT: writes the scrambled form of the UTF-8 template IN to OUT, so the
// build can ship templates that are not plain text. Scrambling hides, it does not protect.
#include <cstdio>
#include <exception>

#include "helpers/xfile.h"
#include "platform/com/com_error.h"
#include "platform/os/program_conventions.h"

int main(int argc, char** argv) {
    static constexpr const char* kUsage = "usage: bv-scramble IN OUT\n";
    if (argc == 2)
        if (const auto answered = bv::os::AnswerStandardArg(argv[1], "bv-scramble", kUsage)) return *answered;
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        bv::helpers::XFile().Convert(argv[1], argv[2]);
    } catch (const bv::com::ComError& e) {
        std::fprintf(stderr, "bv-scramble: %s\n", bv::os::WithLfLineEnds(e.description()).c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bv-scramble: %s\n", e.what());
        return 1;
    }
    return 0;
}
