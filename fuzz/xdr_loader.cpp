// The XDR loader on any file, with and without user elements: a tree of objects or a
// ComError, nothing else.
#include "fuzz/fuzz_input.h"
#include "parser/xdr/xdr_schema.h"
#include "platform/com/com_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = bv::fuzz::WriteInput("input.xdr", data, size);
    for (bool allowUserElements : {false, true}) {
        try {
            bv::com::MakePtr<bv::xdr::XdrSchema>()->ParseSchema(path, allowUserElements);
        } catch (const bv::com::ComError&) {
        }
    }
    return 0;
}
