// The VBScript parser on any text, as a program and as an expression: a syntax tree or a
// compilation error. Nothing runs.
#include "fuzz/fuzz_input.h"
#include "platform/com/com_error.h"
#include "platform/script/vbscript/vb_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bv::script::vbs;
    for (ParseMode mode : {ParseMode::Program, ParseMode::Expression}) {
        try {
            Parse(std::string(bv::fuzz::Text(data, size)), mode);
        } catch (const bv::com::ComError&) {
        }
    }
    return 0;
}
