// The DTD reader on any file: it answers a schema model or a ComError, nothing else.
#include "fuzz/fuzz_input.h"
#include "parser/dtd/dtd_component.h"
#include "platform/com/com_error.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bv::dtd::RegisterDTDParserClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = bv::fuzz::WriteInput("input.dtd", data, size);
    try {
        bv::com::MakePtr<bv::dtd::CDTDParser>()->Parse(path, "Fuzz");
    } catch (const bv::com::ComError&) {
    }
    return 0;
}
