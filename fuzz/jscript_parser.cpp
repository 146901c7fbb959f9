// The JScript engine's compiler on any text: a compiled function, which is never run, or a
// script error.
#include "fuzz/fuzz_input.h"
#include "platform/com/com_error.h"
#include "platform/script/js_engine.h"

namespace {

struct NeverStop : bv::script::EngineHost {
    const bv::com::ComError* StopError() override { return nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NeverStop host;
    bv::script::js::JsEngine engine(host);
    try {
        engine.CheckSyntax(std::string(bv::fuzz::Text(data, size)));
    } catch (const bv::com::ComError&) {
    }
    return 0;
}
