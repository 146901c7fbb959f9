// The XSD front end on any file, through every pass to the named model (C++ names): a
// model or a ComError, nothing else.
#include "fuzz/fuzz_input.h"
#include "parser/xsd/parser.h"
#include "platform/com/com_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace bv::schema;
    const std::string path = bv::fuzz::WriteInput("input.xsd", data, size);
    try {
        bv::com::MakePtr<bv::parser::Parser>()->ParseXSD(path, "Fuzz", "", LanguageType_CPP, "", false, nullptr,
                                                         ColMappingType_Original);
    } catch (const bv::com::ComError&) {
    }
    return 0;
}
